#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace host {

// The game's window: resizable, with a current GLES 2 context (through EGL), vsync and a stencil
// buffer. The frame size is the drawable size in pixels when the window opens, so the picture is
// sharp on high-density screens; it stays fixed when the window is resized later.
class Window
{
public:
    // Opens the window; on failure returns null and sets error to one line for the player.
    static std::unique_ptr<Window> open(int width, int height, bool fullscreen, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};

} // namespace host
