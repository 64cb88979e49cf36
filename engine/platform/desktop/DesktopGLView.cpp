#include "engine/platform/desktop/DesktopGLView.h"

#include <cstring>

#include <GLES2/gl2.h>
#include <SDL.h>

namespace engine {
namespace {

SDL_Window* hostWindow = nullptr;

} // namespace

void DesktopGLView::setHostWindow(SDL_Window* window)
{
    hostWindow = window;
}

SDL_Window* DesktopGLView::getHostWindow()
{
    return hostWindow;
}

DesktopGLView::DesktopGLView(SDL_Window* window, Size frame) : window_(window)
{
    setFrameSize(frame.width, frame.height);
    letterbox_ = Letterbox{frame, frame};
}

void DesktopGLView::swapBuffers()
{
    if (!window_) return;
    scaledFrame_.present();
    // Swapping a pixel buffer (the offscreen video driver's surface) does nothing, and a software
    // rasterizer that is never flushed keeps every frame's commands and vertices queued: hundreds
    // of megabytes within seconds. The flush hands each frame over; a window's swap would anyway.
    glFlush();
    SDL_GL_SwapWindow(window_);
    scaledFrame_.bindTarget();
    targetChanged_ = false;
}

// A frame drawn offscreen to be scaled stays in its target; the offscreen video driver draws into
// a single pixel buffer, which its swap leaves as it was. A window's buffers are another matter.
bool DesktopGLView::keepsLastFrame() const
{
    if (!window_ || targetChanged_) return false;
    if (scaledFrame_.isOffscreen()) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") == 0;
}

void DesktopGLView::end()
{
    endRequested_ = true;
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void DesktopGLView::setWindowSize(Size drawable)
{
    if (drawable == letterbox_.window || drawable.empty()) return;
    letterbox_.window = drawable;
    if (!window_) return;
    scaledFrame_.configure(letterbox_);
    targetChanged_ = true; // a new target holds nothing yet
}

} // namespace engine
