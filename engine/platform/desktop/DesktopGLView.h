#pragma once

#include "engine/platform/GLView.h"
#include "engine/platform/desktop/ScaledFrame.h"

struct SDL_Window;

namespace engine {

// The surface of the desktop host: the host's SDL window, whose GLES 2 context is current on the
// frame thread. The frame keeps the size it had at launch; when the window's drawable size
// differs, the frame is drawn scaled and centred into it.
class DesktopGLView final : public GLView
{
public:
    // The window the host opened. The renderer's init makes its view for it; without one (a test
    // that only drives the entry points) the view draws nowhere.
    static void setHostWindow(SDL_Window* window);
    static SDL_Window* getHostWindow();

    DesktopGLView(SDL_Window* window, Size frame);
    ~DesktopGLView() override = default;

    void swapBuffers() override;
    bool isOpenGLReady() const override { return window_ != nullptr; }
    bool keepsLastFrame() const override;
    // Asks the host to shut down after this frame.
    void end() override;
    bool isEndRequested() const { return endRequested_; }

    // The window's drawable size in pixels; takes effect from the next frame.
    void setWindowSize(Size drawable);
    const Letterbox& getLetterbox() const { return letterbox_; }

private:
    SDL_Window* window_;
    Letterbox letterbox_;
    ScaledFrame scaledFrame_;
    bool endRequested_ = false;
    bool targetChanged_ = false; // since the last swap
};

} // namespace engine
