#pragma once

namespace engine {
class GLProgram;
}

// The interface's own shader programs.
namespace shaders {

inline constexpr const char* kGrayscaleKey = "kShaderGrayScale";

// The vertex stage of untextured programs: the position to clip space, the vertex colour on to
// the fragment stage as v_color.
extern const char* const kPositionColorVertex;

// Draws a textured node in grey, keeping its shape and transparency: the look of what cannot be
// used. Built once and shared through the program cache.
engine::GLProgram* getGrayscaleShader();

// The animated sea behind the sea battle: a water texture lit through two drifting normal maps.
// A new program on each call; the caller sets uResolution, uTime, waterTexture and normalTexture.
engine::GLProgram* getWaterShader();

} // namespace shaders
