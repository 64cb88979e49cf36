#pragma once

#include <GLES2/gl2.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/base/Object.h"

namespace engine {

class Texture2D;

// A linked vertex and fragment shader pair.
//
// The engine binds the vertex attributes to fixed slots before linking, so that every program
// reads the renderer's vertex layout (see Vertex.h):
//   attribute vec4 a_position;   slot 0, points in the world (the renderer transforms on the CPU)
//   attribute vec4 a_color;      slot 1, premultiplied colour
//   attribute vec2 a_texCoord;   slot 2
// and sets these uniforms when they are present:
//   uniform mat4 u_mvpMatrix;    the projection of the current target (points to clip space)
//   uniform sampler2D u_texture; texture unit 0, the texture of the batch
// The stock vertex shader (kDefaultVertexShader) hands the fragment shader
//   varying vec4 v_color;        premultiplied
//   varying vec2 v_texCoord;
// so that a custom fragment shader can be paired with it. Further samplers are attached with
// setTexture() and bound whenever the program draws.
//
// A program that fails to compile or link gives null from the factories and one log line.
class GLProgram : public Object
{
public:
    enum Attribute : GLuint { kAttributePosition = 0, kAttributeColor = 1, kAttributeTexCoord = 2 };

    static const char* const kDefaultVertexShader;

    static GLProgram* createWithSources(const std::string& vertexSource,
                                        const std::string& fragmentSource);
    // Reads both sources through FileUtils; null when either is missing.
    static GLProgram* createWithFiles(const std::string& vertexFile,
                                      const std::string& fragmentFile);

    bool init(const std::string& vertexSource, const std::string& fragmentSource);

    GLuint getProgram() const { return program_; }
    // Makes the program current and binds its extra textures.
    void use();

    // Location of a uniform by name, looked up once; -1 when the program has none of that name.
    GLint getUniformLocation(std::string_view name);

    // Uniform setters by name; they make the program current. A missing name does nothing.
    void setUniform(std::string_view name, int value);
    void setUniform(std::string_view name, float value);
    void setUniform(std::string_view name, float x, float y);
    void setUniform(std::string_view name, float x, float y, float z);
    void setUniform(std::string_view name, float x, float y, float z, float w);
    void setUniform(std::string_view name, const glm::mat4& value);

    // Attaches a texture to a sampler uniform on a unit above 0; the program holds it and binds it
    // each time it draws. Null detaches.
    void setTexture(std::string_view samplerName, unsigned unit, Texture2D* texture);

    // Sets u_mvpMatrix unless it already holds this projection (by the renderer's generation).
    void setProjection(const glm::mat4& projection, uint64_t generation);

protected:
    GLProgram() = default;
    ~GLProgram() override;

private:
    struct BoundTexture
    {
        unsigned unit;
        GLint location;
        Ref<Texture2D> texture;
    };

    GLuint program_ = 0;
    GLint mvpLocation_ = -1;
    uint64_t projectionGeneration_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
    std::vector<BoundTexture> textures_;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

} // namespace engine
