#pragma once

#include <GLES2/gl2.h>

#include "engine/platform/desktop/Letterbox.h"

namespace engine {

// Shows a frame of fixed size in a window of any size. While the two sizes agree the engine draws
// straight into the window; once they differ it draws into an offscreen target of the frame's size
// (colour, depth and stencil), which is then drawn scaled and centred into the window before each
// swap. The engine never sees the difference: between frames the target is the bound framebuffer,
// and presenting restores every piece of GL state it touches.
class ScaledFrame
{
public:
    ScaledFrame() = default;
    ~ScaledFrame();
    ScaledFrame(const ScaledFrame&) = delete;
    ScaledFrame& operator=(const ScaledFrame&) = delete;

    // Chooses direct or offscreen drawing for this letterbox and binds the framebuffer the next
    // frame draws into. Called between frames.
    void configure(const Letterbox& box);
    bool isOffscreen() const { return framebuffer_ != 0; }
    // Draws the finished frame into the window; the caller swaps, then binds the target again.
    void present();
    void bindTarget() const;

private:
    bool createTarget(const Size& frame);
    void destroyTarget();
    bool createProgram();

    Letterbox box_;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint depthStencil_ = 0;
    GLuint stencil_ = 0;
    GLuint program_ = 0;
    GLuint quad_ = 0;
    GLint textureUniform_ = -1;
};

} // namespace engine
