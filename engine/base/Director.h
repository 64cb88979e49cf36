#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Geometry.h"

namespace engine {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Posted after every drawn frame, before the buffers are swapped.
inline constexpr const char* kNotificationAfterDraw = "EVENT_WILL_CLEAR_GLBUFFER";

// Where the last frame's time went, in seconds of the steady clock: the scheduler's tick, the visit
// of the scene with the renderer's batching (its GL submissions apart), and the swap.
struct FrameTimes
{
    double update = 0;
    double visit = 0;
    double submit = 0; // inside visit: the renderer handing batches to GL
    double swap = 0;
};

// Runs the frames: owns the scheduler (and through it the action manager), the touch and key
// dispatchers, and the stack of scenes. One frame: functions queued from other threads, the
// scheduler's tick (skipped while paused), a pending scene change, the glyph atlases' new rows, the
// drawing, the after-draw notification, the swap, and the drain of the frame thread's release
// pool.
//
// Changing the scene is always deferred: replaceScene, pushScene and popScene are called from
// inside the old scene's callbacks, so the switch happens after the frame's updates and before it
// draws. The director lives for the process.
class Director
{
public:
    static Director& shared();

    // --- the surface (owned by the host). A second native start tests getOpenGLView first.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The renderer that visits pass through to the nodes (owned by its creator).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // --- scenes
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Pops the running scene; popping the last one ends the director.
    void popScene();
    Scene* getRunningScene() const { return runningScene_.get(); }
    size_t getSceneCount() const { return scenes_.size(); }

    // --- the loop. mainLoop measures dt with the clock; mainLoop(dt) runs one frame with the given
    // step (the headless driver and the tests own time that way).
    void mainLoop();
    void mainLoop(float dt);
    // A flag, not a count: one resume ends any number of pauses. While paused the scheduler does
    // not tick (no updates, timers or actions), but the frame is still drawn.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stopped, frames draw nothing and tick nothing; the next frame after a start has dt 0.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    const FrameTimes& getLastFrameTimes() const { return frameTimes_; }
    // Keeps on screen what the last frame drew, for a frame in which nothing shown changes; asked
    // during the frame's update (and forgotten after it), the frame then neither draws nor swaps,
    // and waits out its interval instead, as a swap to a paced screen would. A scene change, or
    // a first frame, draws whatever was asked.
    void keepLastFrame() { keepLastFrame_ = true; }
    // Says that only this rectangle of the window, in points, changes in this frame; asked during
    // the frame's update (and forgotten after it), several asks adding up. Where the view keeps
    // its last frame, the frame clears and draws inside the rectangles alone, leaving the rest as
    // it was; elsewhere, and on a scene change or a first frame, it draws whole. Asks that overlap
    // are drawn as one; apart, each is drawn by itself, so that two small parts far from each
    // other do not draw all that lies between them.
    void redrawOnly(const Rect& worldRect);
    // Asks that the next frame draw the whole window, whatever its update asks to keep or to
    // redraw in part, as a picture taken of that frame needs.
    void drawWholeNextFrame() { drawWhole_ = true; }
    // Ends after the current frame: the scenes exit and are released and the view is told to end.
    void end();
    bool isEnded() const { return ended_; }

    // --- sizes. The window size in points is the design size (the frame size when there is
    // none); in pixels it is that times the content scale factor.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    // Where the window's points land in the bound framebuffer, in pixels.
    Rect getViewPortInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScaleFactor_; }
    // Between interface coordinates (points, y down) and scene coordinates (points, y up).
    Vec2 convertToGL(const Vec2& uiPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    Scheduler& getScheduler() const { return *scheduler_; }
    ActionManager& getActionManager() const { return *actionManager_; }
    TouchDispatcher& getTouchDispatcher() const { return *touchDispatcher_; }
    KeypadDispatcher& getKeypadDispatcher() const { return *keypadDispatcher_; }

private:
    Director();
    ~Director() = delete; // lives for the process: singletons' destructors may still reach it
    float measureDeltaTime();
    void drawScene(float dt);
    void setNextScene();
    void purge();

    GLView* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;

    std::vector<Ref<Scene>> scenes_;
    Ref<Scene> runningScene_;
    Ref<Scene> nextScene_;
    bool cleanupRunningScene_ = false;

    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool endRequested_ = false;
    bool nextDeltaTimeZero_ = true;
    bool keepLastFrame_ = false;
    bool drawWhole_ = false;
    std::vector<Rect> redrawRects_;
    double animationInterval_ = 1.0 / 60;
    float deltaTime_ = 0;
    uint64_t totalFrames_ = 0;
    FrameTimes frameTimes_;
    float contentScaleFactor_ = 1;
    double lastFrameTime_ = 0; // seconds on the frame clock
};

} // namespace engine
