#pragma once

#include <string>

#include "RecordedFrame.h"

namespace bench {

// Draws a recorded frame's quads again, each frame to a window of the recorded size with a swap
// and a finish, and gives the median seconds per frame; a negative number when the window or
// its drawing could not be made (with error set).
//
// The floor keeps one ready buffer for each batch and draws them with bare GL and one small
// program. The other goes through SDL's own renderer on the same driver, with the same textures
// and its own batching.
double replayOnBareGL(const RecordedFrame& frame, int frames, std::string& error);
double replayThroughSdl(const RecordedFrame& frame, int frames, std::string& error);

} // namespace bench
