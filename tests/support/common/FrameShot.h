#pragma once

// The frame just drawn, written to a PNG file, for the programs that play the real game (the
// driver's screenshots, the monkey's picture of a fault). Call it once a frame is drawn and
// before it is swapped, as from an after-draw notification.

#include <GLES2/gl2.h>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"

namespace frameshot {

inline bool saveDrawnFrame(const std::string& path)
{
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    if (!view) return false;
    const int w = static_cast<int>(view->getFrameSize().width);
    const int h = static_cast<int>(view->getFrameSize().height);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    engine::Image image;
    return image.initWithRawData(bottomUp.data(), w, h, false) && image.saveToFile(path, true);
}

} // namespace frameshot
