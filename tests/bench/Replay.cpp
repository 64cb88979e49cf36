/*
 * Draws a recorded frame over and over in a hidden window and takes the median time of a frame,
 * once with plain GL calls and once through SDL's renderer. Both ways open their window with
 * openWindow, upload the pictures, turn the batches into a ready form ahead of time and pass only
 * the drawing itself to timeFrames. Batches name textures as the recording did, so each way keeps
 * a map from the recorded name to the texture it made. The frame must carry its pixels, as one
 * read by RecordedFrame::load does; the one that finish gives back has none.
 */
#include "Replay.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace bench {
namespace {

// These frames are drawn like the others but not timed, so that the costs of first use stay out of
// the median.
constexpr int kWarmUpFrames = 20;

// Takes the values by copy because nth_element reorders them. An even count gives the upper of the
// two middle values: of 120 it is the 61st smallest. With no values the result is -1, which
// callers read as a failure.
double median(std::vector<double> values)
{
    if (values.empty()) return -1;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// Runs the drawing `frames` times after a warm-up and gives the median seconds of one.
template <class Draw>
double timeFrames(int frames, Draw draw)
{
    std::vector<double> seconds;
    // With 120 frames asked for, 140 are drawn and the last 120 are timed.
    for (int i = 0; i < kWarmUpFrames + frames; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        draw();
        // GL may only queue the commands, so without this wait the clock would stop before the
        // drawing was done. It acts on the current context, which is why the SDL way also has to
        // run on a GL driver.
        glFinish();
        if (i >= kWarmUpFrames)
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    return median(seconds);
}

struct WindowCloser
{
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using Window = std::unique_ptr<SDL_Window, WindowCloser>;

// Gives null and sets the error when the video system or the window can't be made. The caller adds
// the flags its way of drawing needs.
Window openWindow(const RecordedFrame& frame, Uint32 flags, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // As the game's window asks; set after the video start, which resets them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Hidden, yet of the recorded size in pixels, so that the drawing covers as many pixels as the
    // recorded frame did.
    Window window(SDL_CreateWindow("replay", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   frame.pixelsWide, frame.pixelsHigh, SDL_WINDOW_HIDDEN | flags));
    if (!window) error = SDL_GetError();
    return window;
}

const char* const kVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
})";
const char* const kTexturedShader = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); })";
const char* const kColourShader = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() { gl_FragColor = v_color; })";

// The compile status isn't read here; a shader that failed to compile makes the link fail, and
// link reports that with 0.
GLuint compile(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Builds a program from the common vertex shader and the given fragment shader and sets its
// uniforms once, since they stay the same for the whole replay.
GLuint link(const char* fragment, const RecordedFrame& frame)
{
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    // Locations take effect only at the next link, so they are bound before it. Both programs get
    // the same three, and the drawing can set its attributes without asking which program is in
    // use.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return 0;
    // Uniforms are set on the program in use, so this has to come before them.
    glUseProgram(program);
    // The orthographic projection of the design size onto clip space.
    const float w = frame.pointsWide, h = frame.pointsHigh;
    // Listed column by column, as GL reads it; the last column moves the origin to the bottom left
    // corner. With 960 points across, x = 0 gives -1, x = 480 gives 0 and x = 960 gives 1.
    const float projection[16] = {2 / w, 0, 0,           0, 0,  2 / h, 0, 0,
                                  0,     0, -1.f / 1024, 0, -1, -1,    0, 1};
    glUniformMatrix4fv(glGetUniformLocation(program, "u_projection"), 1, GL_FALSE, projection);
    // The colour program has no such uniform; its location is then -1, which GL ignores.
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return program;
}

// Translates the recorded GL factor for SDL's custom blend modes. GL_ONE_MINUS_SRC_ALPHA has no
// case of its own and takes the default, as does any factor not listed.
SDL_BlendFactor sdlFactor(uint32_t gl)
{
    switch (gl) {
    case GL_ZERO:
        return SDL_BLENDFACTOR_ZERO;
    case GL_ONE:
        return SDL_BLENDFACTOR_ONE;
    case GL_SRC_COLOR:
        return SDL_BLENDFACTOR_SRC_COLOR;
    case GL_ONE_MINUS_SRC_COLOR:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case GL_SRC_ALPHA:
        return SDL_BLENDFACTOR_SRC_ALPHA;
    case GL_DST_COLOR:
        return SDL_BLENDFACTOR_DST_COLOR;
    case GL_ONE_MINUS_DST_COLOR:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case GL_DST_ALPHA:
        return SDL_BLENDFACTOR_DST_ALPHA;
    case GL_ONE_MINUS_DST_ALPHA:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    default:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    }
}

} // namespace

double replayOnBareGL(const RecordedFrame& frame, int frames, std::string& error)
{
    Window window = openWindow(frame, SDL_WINDOW_OPENGL, error);
    if (!window) return -1;
    SDL_GLContext context = SDL_GL_CreateContext(window.get());
    if (!context) {
        error = SDL_GetError();
        return -1;
    }
    // A swap that waited for the display would put the refresh interval into the times.
    SDL_GL_SetSwapInterval(0);
    const GLuint textured = link(kTexturedShader, frame);
    const GLuint coloured = link(kColourShader, frame);
    if (!textured || !coloured) {
        error = "the replay's programs did not link";
        return -1;
    }
    std::map<uint32_t, GLuint> textures;
    for (const RecordedFrame::Picture& picture : frame.pictures) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // Reads width x height x 4 bytes from the picture, so its pixels must match its size.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, picture.rgba.data());
        // GL's default minifying filter expects mipmaps, and none are uploaded. OpenGL ES 2 also
        // needs clamping for sizes that aren't powers of two; without either a texture would count
        // as incomplete.
        const GLint filter = picture.linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        textures[picture.name] = name;
    }
    // All that one draw call needs, resolved before the timing so that the timed loop does no
    // lookups or uploads.
    struct Ready
    {
        GLuint vertices, indices, texture, program;
        GLsizei count;
        GLenum source, destination;
    };
    std::vector<Ready> ready;
    for (const RecordedFrame::Batch& batch : frame.batches) {
        Ready r{};
        glGenBuffers(1, &r.vertices);
        glGenBuffers(1, &r.indices);
        glBindBuffer(GL_ARRAY_BUFFER, r.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(engine::V3F_C4B_T2F)),
                     batch.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.indices);
        // Two bytes for an index: 100 quads have 600 indices and take 1200 bytes.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * 2),
                     batch.indices.data(), GL_STATIC_DRAW);
        auto found = textures.find(batch.texture);
        // A batch whose picture is missing gets texture 0 but keeps the textured program, because
        // the program is chosen by the recorded name.
        r.texture = found == textures.end() ? 0 : found->second;
        r.program = batch.texture ? textured : coloured;
        r.count = static_cast<GLsizei>(batch.indices.size());
        r.source = batch.blendSource;
        r.destination = batch.blendDestination;
        ready.push_back(r);
    }
    glViewport(0, 0, frame.pixelsWide, frame.pixelsHigh);
    glEnable(GL_BLEND);
    for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
    constexpr GLsizei stride = sizeof(engine::V3F_C4B_T2F);
    const double seconds = timeFrames(frames, [&] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Drawn in the recorded order, since blending makes the result depend on it.
        for (const Ready& r : ready) {
            glUseProgram(r.program);
            glBindTexture(GL_TEXTURE_2D, r.texture);
            glBlendFunc(r.source, r.destination);
            glBindBuffer(GL_ARRAY_BUFFER, r.vertices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.indices);
            // The pointer call ties the attribute to the array buffer bound at that moment, so it
            // has to be repeated after each bind. Three floats are given for a vec4, and GL fills
            // in w = 1.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(engine::V3F_C4B_T2F, x)));
            // Normalized, so that a colour byte of 255 reaches the shader as 1.0.
            glVertexAttribPointer(
                1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                reinterpret_cast<const void*>(offsetof(engine::V3F_C4B_T2F, color)));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(engine::V3F_C4B_T2F, u)));
            // With an index buffer bound the pointer is an offset into it; null means from its
            // start.
            glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_SHORT, nullptr);
        }
        SDL_GL_SwapWindow(window.get());
    });
    // Has to happen while the window still exists; the textures, buffers and programs go with the
    // context.
    SDL_GL_DeleteContext(context);
    return seconds;
}

double replayThroughSdl(const RecordedFrame& frame, int frames, std::string& error)
{
    // Hints are read when the renderer is created, so both must be set before that.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // SDL turns its batching off by default when a driver is asked for by name, so it is asked for
    // as well.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Window window = openWindow(frame, 0, error);
    if (!window) return -1;
    // Declared after the window so that it is destroyed before it.
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED), SDL_DestroyRenderer);
    if (!renderer) {
        error = SDL_GetError();
        return -1;
    }
    std::map<uint32_t, SDL_Texture*> textures;
    for (const RecordedFrame::Picture& picture : frame.pictures) {
        // ABGR8888 names the order within a 32-bit value; on a little-endian machine the bytes lie
        // as R, G, B, A, just as they were recorded.
        SDL_Texture* texture =
            SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                              picture.width, picture.height);
        // A picture that SDL can't hold is passed over, and its batches are then drawn with their
        // vertex colours alone.
        if (!texture) continue;
        SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
        // Filtered as the game filters it; SDL's default is the nearest texel.
        SDL_SetTextureScaleMode(texture,
                                picture.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        textures[picture.name] = texture;
    }
    // The same geometry in SDL's terms, made once: pixels from the top left.
    struct Ready
    {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // Pixels for each design point: 1280 pixels over 640 points give 2.
    const float sx = static_cast<float>(frame.pixelsWide) / frame.pointsWide;
    const float sy = static_cast<float>(frame.pixelsHigh) / frame.pointsHigh;
    std::vector<Ready> ready;
    for (const RecordedFrame::Batch& batch : frame.batches) {
        Ready r;
        auto found = textures.find(batch.texture);
        r.texture = found == textures.end() ? nullptr : found->second;
        const SDL_BlendFactor source = sdlFactor(batch.blendSource);
        const SDL_BlendFactor destination = sdlFactor(batch.blendDestination);
        // The same factors serve colour and alpha, as glBlendFunc applies them in the GL way.
        r.blend = SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source,
                                             destination, SDL_BLENDOPERATION_ADD);
        // Recorded y grows upwards and SDL's grows downwards. In a window 720 pixels high with sy
        // = 2, y = 100 becomes 720 - 200 = 520.
        for (const engine::V3F_C4B_T2F& v : batch.vertices)
            r.vertices.push_back({{v.x * sx, static_cast<float>(frame.pixelsHigh) - v.y * sy},
                                  {v.color.r, v.color.g, v.color.b, v.color.a},
                                  {v.u, v.v}});
        // Widened from 16 bits, because SDL_RenderGeometry takes int indices here.
        r.indices.assign(batch.indices.begin(), batch.indices.end());
        ready.push_back(std::move(r));
    }
    for (const Ready& r : ready)
        if (r.texture) SDL_SetTextureBlendMode(r.texture, r.blend);
    const double seconds = timeFrames(frames, [&] {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        for (const Ready& r : ready) {
            // The blend mode belongs to the texture in SDL, and batches with different blending
            // may share one, so it is set again before each draw. Untextured geometry uses the
            // renderer's own mode.
            if (r.texture)
                SDL_SetTextureBlendMode(r.texture, r.blend);
            else
                SDL_SetRenderDrawBlendMode(renderer.get(), r.blend);
            SDL_RenderGeometry(renderer.get(), r.texture, r.vertices.data(),
                               static_cast<int>(r.vertices.size()), r.indices.data(),
                               static_cast<int>(r.indices.size()));
        }
        // Sends the batched drawing on its way; the finish in timeFrames then waits for it.
        SDL_RenderPresent(renderer.get());
    });
    // Freed while the renderer they belong to is still alive.
    for (auto& [name, texture] : textures) SDL_DestroyTexture(texture);
    return seconds;
}

} // namespace bench
