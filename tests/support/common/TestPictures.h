#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace testsupport {

// A folder of this process's own under the temporary folder, made on first use.
const std::string& scratchFolder();

// The colours of writeQuadrants, as seen with the picture upright.
inline constexpr engine::Color4B kTopLeft{255, 0, 0, 255};
inline constexpr engine::Color4B kTopRight{0, 255, 0, 255};
inline constexpr engine::Color4B kBottomLeft{0, 0, 255, 255};
inline constexpr engine::Color4B kBottomRight{255, 255, 255, 255};

// Writes a square PNG split into four coloured quadrants and returns its full path.
std::string writeQuadrants(const std::string& name, int size);
// Writes a PNG of one colour (straight, not premultiplied) and returns its full path.
std::string writeSolid(const std::string& name, int width, int height,
                       const engine::Color4B& colour);
// Writes text to a file in the scratch folder and returns its full path.
std::string writeText(const std::string& name, const std::string& text);

} // namespace testsupport
