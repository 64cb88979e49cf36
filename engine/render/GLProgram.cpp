/*
 * Compiles, links and drives one vertex and fragment shader pair. The factories pass source text
 * to init(), which builds the GL program, fixes its attribute slots and looks up the projection
 * uniform. After that the setters go through getUniformLocation(), which remembers what GL
 * answered, and make the program current before they write, because glUniform calls act on the
 * current program. Program and texture binds go through GLStateCache, so its record has to match
 * the real GL state.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/FileUtils.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Passes colour and texture coordinate through and applies only the projection. Its varying names
// and types are the ones a custom fragment shader has to declare to link with it.
const char* const GLProgram::kDefaultVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

namespace {

// Compiles one stage; 0 (and the compiler's log) when it fails.
GLuint compile(GLenum stage, const std::string& source)
{
    // From here on the shader object belongs to this function until it is returned; the failure
    // path deletes it.
    GLuint shader = glCreateShader(stage);
    // A fragment shader without a default float precision gets one, as GLES requires it.
    const char* parts[] = {"precision mediump float;\n", source.c_str()};
    // A source with its own precision line keeps it. One with a #version line is left alone too,
    // since that directive has to come before any other code and a prefix would push it down.
    const bool hasPrecision = source.find("precision ") != std::string::npos ||
                              source.find("#version") != std::string::npos;
    const bool fragment = stage == GL_FRAGMENT_SHADER;
    if (fragment && !hasPrecision)
        glShaderSource(shader, 2, parts, nullptr);
    else
        glShaderSource(shader, 1, &parts[1], nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // Zero-filled, so an empty log prints as an empty string; a longer one is cut to fit.
    char details[1024] = {};
    glGetShaderInfoLog(shader, sizeof details, nullptr, details);
    log("%s shader does not compile: %s", fragment ? "fragment" : "vertex", details);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GLProgram* GLProgram::createWithSources(const std::string& vertexSource,
                                        const std::string& fragmentSource)
{
    return createWith<GLProgram>(vertexSource, fragmentSource);
}

GLProgram* GLProgram::createWithFiles(const std::string& vertexFile,
                                      const std::string& fragmentFile)
{
    std::string vertexSource;
    std::string fragmentSource;
    auto& files = FileUtils::shared();
    if (!files.getContents(vertexFile, vertexSource) ||
        !files.getContents(fragmentFile, fragmentSource)) {
        log("shader files missing: %s, %s", vertexFile.c_str(), fragmentFile.c_str());
        return nullptr;
    }
    return createWithSources(vertexSource, fragmentSource);
}

bool GLProgram::init(const std::string& vertexSource, const std::string& fragmentSource)
{
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    // The fragment stage is compiled only after the vertex stage succeeded, so a failure logs once
    // and fragment == 0 covers both cases.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute slots take effect at the next link, so they must be bound before glLinkProgram;
    // otherwise the linker picks its own.
    glBindAttribLocation(program_, kAttributePosition, "a_position");
    glBindAttribLocation(program_, kAttributeColor, "a_color");
    glBindAttribLocation(program_, kAttributeTexCoord, "a_texCoord");
    glLinkProgram(program_);
    // The shaders are still attached, so GL only marks them for deletion and frees them along with
    // the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char details[1024] = {};
        glGetProgramInfoLog(program_, sizeof details, nullptr, details);
        log("shader program does not link: %s", details);
        // program_ stays set here and the destructor deletes it.
        return false;
    }
    mvpLocation_ = glGetUniformLocation(program_, "u_mvpMatrix");
    GLint sampler = glGetUniformLocation(program_, "u_texture");
    if (sampler >= 0) {
        // The sampler value is stored in the program, so setting it once here is enough, but the
        // program has to be current first.
        GLStateCache::useProgram(program_);
        glUniform1i(sampler, 0);
    }
    return true;
}

GLProgram::~GLProgram()
{
    // Zero when a stage failed to compile, as no program was created then.
    if (program_) GLStateCache::deleteProgram(program_);
}

void GLProgram::use()
{
    GLStateCache::useProgram(program_);
    // Sampler uniforms stay with the program, but texture units are shared by all programs, so the
    // textures are bound again on each use.
    for (const BoundTexture& bound : textures_)
        GLStateCache::bindTexture2D(bound.texture->getName(), bound.unit);
}

GLint GLProgram::getUniformLocation(std::string_view name)
{
    auto found = uniforms_.find(name);
    if (found != uniforms_.end()) return found->second;
    // GL needs a terminated string, which a string_view does not promise, hence the copy. A result
    // of -1 is stored as well, so a missing name is asked for only once.
    std::string key(name);
    GLint location = glGetUniformLocation(program_, key.c_str());
    uniforms_.emplace(std::move(key), location);
    return location;
}

// An integer literal selects this overload: a float uniform needs 1.0f, because GL rejects
// glUniform1i on it.
void GLProgram::setUniform(std::string_view name, int value)
{
    GLint location = getUniformLocation(name);
    if (location < 0) return;
    GLStateCache::useProgram(program_);
    glUniform1i(location, value);
}

void GLProgram::setUniform(std::string_view name, float value)
{
    GLint location = getUniformLocation(name);
    if (location < 0) return;
    GLStateCache::useProgram(program_);
    glUniform1f(location, value);
}

void GLProgram::setUniform(std::string_view name, float x, float y)
{
    GLint location = getUniformLocation(name);
    if (location < 0) return;
    GLStateCache::useProgram(program_);
    glUniform2f(location, x, y);
}

void GLProgram::setUniform(std::string_view name, float x, float y, float z)
{
    GLint location = getUniformLocation(name);
    if (location < 0) return;
    GLStateCache::useProgram(program_);
    glUniform3f(location, x, y, z);
}

void GLProgram::setUniform(std::string_view name, float x, float y, float z, float w)
{
    GLint location = getUniformLocation(name);
    if (location < 0) return;
    GLStateCache::useProgram(program_);
    glUniform4f(location, x, y, z, w);
}

void GLProgram::setUniform(std::string_view name, const glm::mat4& value)
{
    GLint location = getUniformLocation(name);
    if (location < 0) return;
    // Custom drawing may set the matrix itself; the renderer's projection then has to go in again.
    if (location == mvpLocation_) projectionGeneration_ = 0;
    GLStateCache::useProgram(program_);
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void GLProgram::setTexture(std::string_view samplerName, unsigned unit, Texture2D* texture)
{
    // The unit is emptied before any check, so null detaches, and an unknown sampler name also
    // leaves the unit without a texture.
    std::erase_if(textures_, [unit](const BoundTexture& bound) { return bound.unit == unit; });
    // Unit 0 is kept for u_texture, which leaves units 1 to 3 with a limit of 4.
    if (!texture || unit == 0 || unit >= GLStateCache::kMaxTextureUnits) return;
    GLint location = getUniformLocation(samplerName);
    if (location < 0) return;
    GLStateCache::useProgram(program_);
    glUniform1i(location, static_cast<GLint>(unit));
    textures_.push_back({unit, location, texture});
}

void GLProgram::setProjection(const glm::mat4& projection, uint64_t generation)
{
    // Generation 0 stands for no projection set yet, so a caller passing 0 to a new program would
    // have its matrix skipped.
    if (mvpLocation_ < 0 || generation == projectionGeneration_) return;
    projectionGeneration_ = generation;
    GLStateCache::useProgram(program_);
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, glm::value_ptr(projection));
}

} // namespace engine
