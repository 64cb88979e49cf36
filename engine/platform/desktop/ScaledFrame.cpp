/*
 * Routes a frame through an offscreen texture when its size differs from the window's, then copies
 * it scaled into the window. configure() builds or drops the target between frames, present()
 * draws the texture into framebuffer 0 and leaves that bound for the swap, and bindTarget() then
 * sends the next frame to the texture. A nonzero framebuffer_ is the switch these share: at zero,
 * present() and bindTarget() do nothing and drawing goes straight to the window. The GL calls need
 * the context that owns these objects to be current.
 */
#include "engine/platform/desktop/ScaledFrame.h"

#include <GLES2/gl2ext.h>
#include <array>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// createProgram() binds the shader inputs to these two slots, and SavedState saves exactly these
// two, so a further attribute would need saving as well.
constexpr GLuint kPosition = 0;
constexpr GLuint kTexCoord = 1;

// Positions are already in clip space, so no matrix is needed; the viewport set in present() does
// the scaling and centring.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main()
{
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_frame;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_frame, v_texCoord);
}
)";

// Returns 0 on failure after logging the driver's message, cut to fit 512 bytes with its
// terminator; the failed shader is already deleted then.
GLuint compile(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 512> text{};
        glGetShaderInfoLog(shader, text.size(), nullptr, text.data());
        engine::log("frame scaling shader: %s", text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// One vertex attribute as the engine left it.
struct SavedAttribute
{
    GLint enabled = 0, size = 4, type = GL_FLOAT, normalized = 0, stride = 0, buffer = 0;
    void* pointer = nullptr;

    // Records the buffer along with the pointer, because with a buffer bound the pointer is only
    // an offset into it.
    void save(GLuint index)
    {
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    }
    void restore(GLuint index) const
    {
        // glVertexAttribPointer ties the attribute to whichever buffer is bound at that moment, so
        // the saved buffer has to be bound first.
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
        glVertexAttribPointer(index, size, static_cast<GLenum>(type),
                              normalized ? GL_TRUE : GL_FALSE, stride, pointer);
        if (enabled)
            glEnableVertexAttribArray(index);
        else
            glDisableVertexAttribArray(index);
    }
};

// The GL state that presenting changes, saved before and put back after.
struct SavedState
{
    GLint program = 0, activeTexture = GL_TEXTURE0, texture = 0, arrayBuffer = 0;
    std::array<GLint, 4> viewport{};
    std::array<GLfloat, 4> clearColor{};
    GLboolean scissor = GL_FALSE, blend = GL_FALSE, depth = GL_FALSE, stencil = GL_FALSE,
              cull = GL_FALSE;
    SavedAttribute position, texCoord;

    void save()
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The 2D texture binding belongs to the active unit. The engine's unit is recorded above,
        // then unit 0 is selected, since that is the one present() samples from.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor.data());
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        position.save(kPosition);
        texCoord.save(kTexCoord);
    }
    static void setEnabled(GLenum capability, GLboolean on)
    {
        if (on)
            glEnable(capability);
        else
            glDisable(capability);
    }
    void restore() const
    {
        // Restoring an attribute changes the array buffer binding, so the engine's own binding is
        // put back only after both attributes.
        position.restore(kPosition);
        texCoord.restore(kTexCoord);
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glUseProgram(static_cast<GLuint>(program));
        // Unit 0 is still active here and gets its texture back before the engine's unit is
        // selected again; in the other order the texture could land on the wrong unit.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        setEnabled(GL_SCISSOR_TEST, scissor);
        setEnabled(GL_BLEND, blend);
        setEnabled(GL_DEPTH_TEST, depth);
        setEnabled(GL_STENCIL_TEST, stencil);
        setEnabled(GL_CULL_FACE, cull);
    }
};

} // namespace

ScaledFrame::~ScaledFrame()
{
    // The program and the quad outlive individual targets, so destroyTarget() leaves them and they
    // are released here.
    destroyTarget();
    if (program_) glDeleteProgram(program_);
    if (quad_) glDeleteBuffers(1, &quad_);
}

void ScaledFrame::configure(const Letterbox& box)
{
    // Compared before box_ is overwritten. The target depends only on the frame size, so a window
    // resize alone keeps the texture and merely changes where present() draws it.
    bool sameFrame = box.frame == box_.frame;
    box_ = box;
    // Equal sizes need no copy, and an empty window has nothing to draw into; both go back to
    // framebuffer 0.
    if (box.isIdentity() || box.window.empty()) {
        destroyTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (!framebuffer_ || !sameFrame) {
        // The old names are deleted before createTarget() overwrites them. The program is built at
        // the first need and reused for later targets.
        destroyTarget();
        if (!createTarget(box.frame) || (!program_ && !createProgram())) {
            // Without a target the frame is drawn unscaled into the window's corner.
            destroyTarget();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
    }
    // createTarget() leaves its framebuffer bound, but a kept target may not be bound at this
    // point.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

// Leaves the new framebuffer bound, and on failure leaves the partial objects in the members for
// configure() to destroy. The engine's texture binding is put back.
bool ScaledFrame::createTarget(const Size& frame)
{
    auto width = static_cast<GLsizei>(frame.width);
    auto height = static_cast<GLsizei>(frame.height);
    glGenTextures(1, &texture_);
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // A null pointer allocates storage with undefined contents, so the first frame has to draw
    // every pixel it relies on.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GLES 2 samples a texture whose sides are not powers of two only without mipmaps and with
    // clamped edges; the default filter and wrap modes would make it read as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);

    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions && std::strstr(extensions, "GL_OES_packed_depth_stencil")) {
        // One packed buffer serves both attachment points. Without the extension the other branch
        // attaches a stencil buffer only.
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil_);
    } else {
        glGenRenderbuffers(1, &stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) log("cannot scale the frame: no offscreen target");
    return complete;
}

void ScaledFrame::destroyTarget()
{
    // Deleting the bound framebuffer makes GL fall back to framebuffer 0. Zeroing the names
    // afterwards makes a second call harmless and turns isOffscreen() false.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    framebuffer_ = texture_ = depthStencil_ = stencil_ = 0;
}

bool ScaledFrame::createProgram()
{
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram.
    glBindAttribLocation(program_, kPosition, "a_position");
    glBindAttribLocation(program_, kTexCoord, "a_texCoord");
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here and lives until the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program_);
        // Back to zero, so that a later configure() tries again instead of using a dead name.
        program_ = 0;
        return false;
    }
    textureUniform_ = glGetUniformLocation(program_, "u_frame");

    // A strip over the whole view-port: x, y, u, v.
    const std::array<GLfloat, 16> corners = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1};
    GLint boundBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &boundBuffer);
    glGenBuffers(1, &quad_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    // Texture row v = 0 meets the bottom of the view-port at y = -1; both count from the bottom,
    // so the picture stays upright.
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(boundBuffer));
    return true;
}

void ScaledFrame::present()
{
    if (!framebuffer_) return;
    SavedState saved;
    saved.save();

    // The texture must not be sampled while it is also the draw target, so the window's
    // framebuffer is bound first.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scissor test would also cut glClear, and the engine's blending, depth, stencil or
    // culling could drop or tint parts of the copy.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, static_cast<GLsizei>(box_.window.width),
               static_cast<GLsizei>(box_.window.height));
    glClearColor(0, 0, 0, 1);
    // Paints the bars anew each time, since a window's back buffer has no defined contents after a
    // swap.
    glClear(GL_COLOR_BUFFER_BIT);

    // GL counts rows from the bottom; the letterbox from the top.
    Rect shown = box_.picture();
    // Example: an 800x600 frame in a 1200x1000 window scales by 1.5 to 1200x900 with its top at
    // 50, so its bottom edge is at 950 from the top and the view-port starts at 1000 - 950 = 50.
    glViewport(static_cast<GLint>(shown.origin.x),
               static_cast<GLint>(box_.window.height - shown.getMaxY()),
               static_cast<GLsizei>(shown.size.width), static_cast<GLsizei>(shown.size.height));
    glUseProgram(program_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(textureUniform_, 0);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    // Each corner is four floats, 16 bytes: the position at offset 0, the texture coordinate at
    // offset 8.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), nullptr);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat),
                          reinterpret_cast<void*>(2 * sizeof(GLfloat)));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    saved.restore();
}

void ScaledFrame::bindTarget() const
{
    if (framebuffer_) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

} // namespace engine
