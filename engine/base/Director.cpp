/*
 * Runs the program one frame at a time. mainLoop(dt) takes in work from other threads, then
 * drawScene ticks the scheduler, applies a pending scene change, draws and swaps. Calls made from
 * callbacks mostly leave a mark, such as nextScene_, keepLastFrame_ or endRequested_, which the
 * frame consumes at a fixed point, so a callback never has its scene torn down beneath it. scenes_
 * is the stack as asked for and runningScene_ the scene that has entered; they can differ until
 * setNextScene runs. After purge, ended_ makes both mainLoop overloads return at once.
 */
#include "engine/base/Director.h"

#include <chrono>
#include <thread>
#include <utility>

#include <glm/mat4x4.hpp>

#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontCache.h"

namespace engine {

Director& Director::shared()
{
    static Director* director = new Director(); // lives for the process
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>())
{
    // Actions step before every other update, so that updates see where the actions put things.
    ActionManager* actions = actionManager_.get();
    // Capturing the raw pointer is sound because the director, which owns the manager, is never
    // destroyed.
    scheduler_->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions,
                               kPrioritySystem);
}

void Director::setOpenGLView(GLView* view)
{
    view_ = view;
}

// --- scenes

void Director::runWithScene(Scene* scene)
{
    // Starts the first scene only; with one already running or pending the call is ignored.
    if (!scene || runningScene_ || nextScene_) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (scenes_.empty()) {
        runWithScene(scene);
        return;
    }
    // The stack lets go of the old scene here, but runningScene_ holds it until the switch.
    // Replacing A by B and then by C within one tick leaves C pending, and B never enters.
    scenes_.back() = scene;
    nextScene_ = scene;
    cleanupRunningScene_ = true;
}

void Director::pushScene(Scene* scene)
{
    if (!scene) return;
    scenes_.push_back(scene);
    nextScene_ = scene;
    // The covered scene stays on the stack and may return, so it exits without cleanup.
    cleanupRunningScene_ = false;
}

void Director::popScene()
{
    if (scenes_.empty()) return;
    scenes_.pop_back();
    // The popped scene is still held by runningScene_, so it lives until purge makes it exit.
    if (scenes_.empty()) {
        end();
        return;
    }
    nextScene_ = scenes_.back();
    cleanupRunningScene_ = true;
}

void Director::setNextScene()
{
    // The move empties nextScene_, so a change asked for by the callbacks below is kept for the
    // next frame.
    Ref<Scene> next = std::move(nextScene_);
    // The old scene is held to the end of the switch: it goes only after the new one entered.
    Ref<Scene> old = runningScene_;
    const bool cleanup = std::exchange(cleanupRunningScene_, false);
    // A push followed by a pop in the same tick ends at the scene already running, which then
    // neither exits nor enters again.
    if (old == next) return;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (cleanup) old->cleanup();
    }
    // Set before onEnter, so that code run from there already finds the new scene as the running
    // one.
    runningScene_ = next;
    next->onEnter();
    if (runningScene_ == next) next->onEnterTransitionDidFinish();
}

// --- the loop

void Director::mainLoop()
{
    if (ended_) return;
    mainLoop(measureDeltaTime());
}

float Director::measureDeltaTime()
{
    const double now = Clock::monotonic(); // replaceable: tests and the driver own time
    float dt = 0;
    // The flag starts true because lastFrameTime_ is still 0 on the first frame, and the
    // difference would be the clock's whole reading. A clock that steps back gives 0, not a
    // negative step.
    if (nextDeltaTimeZero_)
        nextDeltaTimeZero_ = false;
    else
        dt = static_cast<float>(std::max(0.0, now - lastFrameTime_));
    lastFrameTime_ = now;
    return dt;
}

void Director::mainLoop(float dt)
{
    if (ended_) return;
    // Work handed over by other threads (the host's callbacks, decoded textures) arrives also
    // while paused.
    scheduler_->runFunctionsFromOtherThreads();
    TextureCache::shared().update();
    if (animating_) drawScene(dt);
    // Comes after the drawing, so the frame that asked to end is completed, and before the drain,
    // so objects autoreleased while ending are dropped in this same frame.
    if (endRequested_) purge();
    ReleasePool::current().drain();
}

void Director::drawScene(float dt)
{
    using Steady = std::chrono::steady_clock;
    auto seconds = [](Steady::time_point from, Steady::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    const Steady::time_point begin = Steady::now();
    deltaTime_ = paused_ ? 0 : dt;
    if (!paused_) scheduler_->update(dt);
    if (nextScene_) {
        setNextScene();
        // What the old scene's update asked to keep or redraw in part refers to a picture that is
        // no longer wanted.
        keepLastFrame_ = false;
        redrawRects_.clear();
    }
    const Steady::time_point updated = Steady::now();
    // Taking the requests out here limits them to one frame; any made later, while drawing, count
    // for the next.
    std::vector<Rect> redrawRects = std::exchange(redrawRects_, {});
    const bool keep = std::exchange(keepLastFrame_, false);
    if (std::exchange(drawWhole_, false)) {
        redrawRects.clear();
    } else if (keep && totalFrames_ > 0) {
        // A kept frame still counts, but posts no after-draw notification.
        ++totalFrames_;
        frameTimes_ = FrameTimes{seconds(begin, updated), 0, 0, 0};
        // With an interval of 1/60 s and an update of 3 ms this waits about 13.7 ms; if the
        // interval has already passed it returns at once.
        std::this_thread::sleep_until(begin + std::chrono::duration<double>(animationInterval_));
        return;
    }

    // Cleared first, since without a renderer or scene the previous frame's value would be
    // subtracted from visit below.
    frameTimes_.submit = 0;
    if (renderer_ && runningScene_) {
        const Rect viewport = getViewPortInPixels();
        const bool partial =
            !redrawRects.empty() && totalFrames_ > 0 && view_ && view_->keepsLastFrame();
        // Glyphs the tick's labels brought go to GL before anything of the frame is drawn.
        FontCache::shared().updateTextures();
        renderer_->beginFrame(getWinSize(), viewport);
        if (partial) {
            // The whole tree is visited once per rectangle, so each further rectangle costs
            // another visit.
            for (const Rect& rect : redrawRects) {
                renderer_->pushScissor(rect);
                renderer_->clear(Color4F(0, 0, 0, 1), true);
                runningScene_->visit(*renderer_, glm::mat4(1.0f), 0);
                renderer_->popScissor();
            }
        } else {
            renderer_->clear(Color4F(0, 0, 0, 1), false);
            runningScene_->visit(*renderer_, glm::mat4(1.0f), 0);
        }
        renderer_->endFrame();
        frameTimes_.submit = renderer_->getSubmitSecondsThisFrame();
    }
    const Steady::time_point drawn = Steady::now();
    NotificationCenter::shared().postNotification(kNotificationAfterDraw);
    if (view_) view_->swapBuffers();
    ++totalFrames_;
    frameTimes_.update = seconds(begin, updated);
    // Submission happens inside this span and is taken out so as not to count twice: 5 ms with 2
    // ms of submitting gives a visit of 3 ms.
    frameTimes_.visit = seconds(updated, drawn) - frameTimes_.submit;
    frameTimes_.swap = seconds(drawn, Steady::now());
}

void Director::redrawOnly(const Rect& worldRect)
{
    // An ask that overlaps others takes them in, and the grown rectangle may overlap more.
    Rect merged = worldRect;
    // Each merge restarts the scan, as the erase invalidates the iterator and the grown rectangle
    // may reach ones already passed. With x 0-10, y 20-30 and x 20-30, y 5-30 stored, an ask of x
    // 5-25, y 0-10 misses the first, merges with the second into x 5-30, y 0-30, and then meets
    // the first. It ends because every merge shortens the list.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = redrawRects_.begin(); it != redrawRects_.end(); ++it) {
            if (!it->intersectsRect(merged)) continue;
            merged = merged.unionWith(*it);
            redrawRects_.erase(it);
            grew = true;
            break;
        }
    }
    redrawRects_.push_back(merged);
}

void Director::pause()
{
    paused_ = true;
}

void Director::resume()
{
    // A resume without a pause must not zero the next step, which would lose a frame's time.
    if (!paused_) return;
    paused_ = false;
    nextDeltaTimeZero_ = true; // the time spent paused is not one long frame
}

void Director::stopAnimation()
{
    animating_ = false;
}

void Director::startAnimation()
{
    animating_ = true;
    nextDeltaTimeZero_ = true;
}

void Director::end()
{
    endRequested_ = true;
}

void Director::purge()
{
    endRequested_ = false;
    ended_ = true;
    nextScene_ = nullptr;
    if (Ref<Scene> scene = runningScene_) {
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    runningScene_ = nullptr;
    scenes_.clear();
    // view_ is cleared before the call, so code reached from end() finds no view.
    if (GLView* view = std::exchange(view_, nullptr)) view->end();
}

// --- sizes

Size Director::getWinSize() const
{
    return view_ ? view_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const
{
    return getWinSize() * contentScaleFactor_;
}

Rect Director::getViewPortInPixels() const
{
    return view_ ? view_->getViewPortRect() : Rect{Vec2::ZERO, getWinSizeInPixels()};
}

Size Director::getVisibleSize() const
{
    return view_ ? view_->getVisibleSize() : getWinSize();
}

Vec2 Director::getVisibleOrigin() const
{
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setContentScaleFactor(float scale)
{
    // Zero or a negative scale is ignored and the former one stays.
    if (scale > 0) contentScaleFactor_ = scale;
}

Vec2 Director::convertToGL(const Vec2& uiPoint) const
{
    // The flip is its own inverse, so convertToUI uses the same formula: at height 320, y 20
    // becomes 300 and 300 becomes 20.
    return {uiPoint.x, getWinSize().height - uiPoint.y};
}

Vec2 Director::convertToUI(const Vec2& glPoint) const
{
    return {glPoint.x, getWinSize().height - glPoint.y};
}

} // namespace engine
