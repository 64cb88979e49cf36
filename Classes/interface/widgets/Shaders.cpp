#include "interface/widgets/Shaders.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"

namespace {

constexpr const char* kGrayscaleFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 colour = texture2D(u_texture, v_texCoord);
    float gray = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = v_color * vec4(gray, gray, gray, colour.a);
}
)";

// The ripples catch a light from the upper left, as everything in the game is lit. It is one
// direction for the whole sea: a light placed in framebuffer pixels squares lengths of
// hundreds of pixels, which overflows where floats are half precision and left a dark disc in
// the frame's corner.
constexpr const char* kWaterFragment = R"(
precision highp float;
varying vec4 v_color;
uniform vec2 uResolution;
uniform float uTime;
uniform sampler2D waterTexture;
uniform sampler2D normalTexture;
void main()
{
    vec2 t = gl_FragCoord.xy / uResolution;
    vec4 water = texture2D(waterTexture, fract(t));
    vec4 n1 = texture2D(normalTexture, fract(t.yx));
    vec4 n2 = texture2D(normalTexture, fract(t + uTime * vec2(0.05, -0.05)));
    vec3 normal = -normalize(2.0 * (n1 * n2).rgb - 1.0);
    const vec3 light = vec3(-0.70710678, 0.70710678, 0.0);
    vec3 intensity = vec3(1.2) + 0.5 * vec3(dot(normal, light));
    gl_FragColor = vec4(water.rgb * intensity, 1.0);
}
)";

} // namespace

namespace shaders {

const char* const kPositionColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvpMatrix;
varying vec4 v_color;
void main()
{
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
}
)";

engine::GLProgram* getGrayscaleShader()
{
    auto& cache = engine::GLProgramCache::shared();
    if (engine::GLProgram* cached = cache.get(kGrayscaleKey)) return cached;
    engine::GLProgram* program = engine::GLProgram::createWithSources(
        engine::GLProgram::kDefaultVertexShader, kGrayscaleFragment);
    if (program) cache.add(program, kGrayscaleKey);
    return program;
}

engine::GLProgram* getWaterShader()
{
    return engine::GLProgram::createWithSources(kPositionColorVertex, kWaterFragment);
}

} // namespace shaders
