#pragma once

#include <string>

#include <glm/mat4x4.hpp>

#include "engine/math/Geometry.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace testsupport {

// A hidden SDL window with a GLES 2 context (8 stencil bits), made current, for tests that draw.
// With SDL_VIDEODRIVER=offscreen it needs no display.
class GLTestContext
{
public:
    GLTestContext(int width, int height);
    ~GLTestContext();
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    bool ready() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_;
    int height_;
    std::string error_;
};

// The test window as the director's view. Swapping does nothing, so that the last frame stays in
// the back buffer to be read, and a frame may draw over it; a test may say it does not.
class OffscreenView : public engine::GLView
{
public:
    explicit OffscreenView(const GLTestContext& context);
    void swapBuffers() override {}
    bool isOpenGLReady() const override { return ready_; }
    void end() override { ended_ = true; }
    bool ended() const { return ended_; }
    bool keepsLastFrame() const override { return keepsLastFrame_; }
    void setKeepsLastFrame(bool keeps) { keepsLastFrame_ = keeps; }

private:
    bool ready_;
    bool ended_ = false;
    bool keepsLastFrame_ = true;
};

// Draws a tree as a frame would, onto the window's framebuffer at one point per pixel, and reads
// the result back. Each frame runs the texture cache's frame work, lets the glyph atlases take
// their new rows, clears to the background, visits the root, sends the batches and drains the
// release pool.
class SceneRenderer
{
public:
    SceneRenderer(int width, int height);

    bool ready() const { return context_.ready(); }
    const std::string& error() const { return context_.error(); }
    engine::Renderer& renderer() { return renderer_; }
    OffscreenView& view() { return view_; }

    void setBackground(const engine::Color4B& colour) { background_ = colour; }
    void render(engine::Node& root, int frames = 1);
    // The same through the director: the scene runs for the given frames of dt seconds each, with
    // its updates and actions.
    void runScene(engine::Scene& scene, int frames, float dt = 1.f / 60);
    // Puts the test window and renderer on the director, for code that runs its own scenes; then
    // frames go through the director's main loop.
    void attachToDirector();
    // A pixel of the last frame, x and y from the bottom left.
    engine::Color4B pixel(int x, int y) const;
    // The last frame as a PNG, rows from the top.
    bool savePng(const std::string& path) const;

private:
    GLTestContext context_;
    engine::Renderer renderer_;
    OffscreenView view_{context_};
    engine::Color4B background_{0, 0, 0, 255};
};

// Channels within a tolerance, for comparing blended pixels.
bool nearWithin(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance);
inline bool near(const engine::Color4B& actual, const engine::Color4B& expected)
{
    return nearWithin(actual, expected, 3);
}
std::string describe(const engine::Color4B& colour);

} // namespace testsupport
