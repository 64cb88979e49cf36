/*
 * Saves one rendered frame to disk on request. The object listens for the after-draw notification
 * during its whole lifetime, and each notification runs take(), which returns at once unless a
 * path is waiting.
 */
#include "Shot.h"

#include <GLES2/gl2.h>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"

namespace soak {

Shot::Shot()
{
    engine::NotificationCenter::shared().addObserver(this, engine::kNotificationAfterDraw,
                                                     [this](engine::Object*) { take(); });
}

Shot::~Shot()
{
    // The registered lambda captures this, so it must not outlive the object.
    engine::NotificationCenter::shared().removeObserver(this, engine::kNotificationAfterDraw);
}

void Shot::take()
{
    if (pending_.empty()) return;
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    // Without a view the path stays pending, and a later frame is tried.
    if (!view) return;
    const int w = static_cast<int>(view->getFrameSize().width);
    const int h = static_cast<int>(view->getFrameSize().height);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Rows are packed without padding, matching the w * h * 4 buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    engine::Image image;
    if (image.initWithRawData(bottomUp.data(), w, h, false)) image.saveToFile(pending_, true);
    // Cleared even when saving failed, so a request gets one attempt.
    pending_.clear();
}

} // namespace soak
