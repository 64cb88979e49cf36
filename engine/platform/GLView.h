#pragma once

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Geometry.h"

namespace engine {

// How the design size maps onto the frame. kFixedHeight keeps the design height and takes the
// width from the frame's aspect.
enum class ResolutionPolicy { kNone, kExactFit, kNoBorder, kShowAll, kFixedHeight, kFixedWidth };

// The surface the engine draws on, given by the host: a window with a GLES 2 context on the
// desktop. The frame size is the drawable size in pixels, fixed at launch; the host scales it to
// the window. Touches reach the engine through the handle* calls with the host's pixel coordinates
// (y down).
class GLView
{
public:
    virtual ~GLView() = default;

    virtual void swapBuffers() = 0;
    virtual bool isOpenGLReady() const = 0;
    virtual void end() = 0;
    // Shows or hides the on-screen keyboard where there is one.
    virtual void setIMEKeyboardState(bool open) { (void)open; }
    // Whether the buffer the next frame draws into still holds the frame shown last, so that a
    // frame may draw only what changed. A window's swap may hand back any buffer: not unless known.
    virtual bool keepsLastFrame() const { return false; }

    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(float width, float height);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size, or the frame size when no design resolution is set.
    Size getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    const Rect& getViewPortRect() const { return viewPort_; }
    // Sets the GL view-port in design units (and the scissor box for clipping).
    void setViewPortInPoints(float x, float y, float w, float h);
    void setScissorInPoints(float x, float y, float w, float h);

    // Touches in frame pixels, y down; ids are stable while a finger is down.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& points);
    // The back key (Escape on the desktop).
    void handleBackKey();
    // A point in frame pixels (y down) in scene points (y up).
    Vec2 framePixelsToPoints(const Vec2& pixels) const;

protected:
    void updateDesignResolution();

    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::kNone;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Rect viewPort_;

private:
    enum class TouchPhase { kBegan, kMoved, kEnded, kCancelled };
    void handleTouches(TouchPhase phase, const std::vector<int>& ids,
                       const std::vector<Vec2>& points);

    std::vector<Touch> touches_; // the fingers that are down
};

} // namespace engine
