#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

class CWindowView;
class PromptFrame;

// What a window tells its controller as it opens and closes. The view that ended is named, so a
// controller that has since built another view drops only the one that closed.
class IWindowViewDelegate
{
public:
    virtual ~IWindowViewDelegate() = default;
    virtual void openAnimationBegan(CWindowView& view) { (void)view; }
    virtual void openAnimationEnded(CWindowView& view) { (void)view; }
    virtual void removeAnimationBegan(CWindowView& view) { (void)view; }
    virtual void removeAnimationEnded(CWindowView& view) = 0;
};

enum kCCWindowViewAnimationType : int {
    kCCWindowViewAnimationNone = 0,
    kCCWindowViewAnimationScale = 1,
    kCCWindowViewAnimationSlide = 2,
    kCCWindowViewAnimationFade = 3,
};

enum kWindowState : int {
    kWindowStateClosed = 0,
    kWindowStateOpening = 1,
    kWindowStateOpen = 2,
    kWindowStateClosing = 3,
};

// The base of every modal window: a full-screen layer that takes every touch while it is on screen,
// holds the window's body in the middle, plays the open and close animations and sounds, closes on
// a tap outside the body, and reports each change of state to its controller. The window queue
// puts it on screen; the controller lets it go once it has closed.
class CWindowView : public engine::Layer
{
public:
    CWindowView();
    using Layer::init;
    bool init(IWindowViewDelegate* delegate);

    // Makes the node the window's body, centred: its scale is the open scale, and its outer
    // rectangle (a frame's, else its content box) is what counts as inside the window.
    void createBackground(engine::Node* node);

    // Closes the window with its animation; only an open window closes, so a second press, or one
    // during the opening, is ignored, and windowWillClose runs exactly once per showing. A window
    // that must stay (one the player cannot leave) refuses it through mayClose. Not virtual: every
    // way of closing (a button, the header, a tap outside, the back key) takes this one path.
    void removeWindow();
    // Takes the window away whatever its state: closes it when open, or as soon as it has opened.
    void dismiss();

    // A window that comes by itself while the player is busy with something else (a celebration
    // that pays as it closes) must be seen first: for the given seconds after it stands open, the
    // closes the player did not aim at it (a tap outside, the back key, the game going away) do
    // nothing. Its own buttons still work.
    void holdAgainstStrayCloses(float seconds);
    bool isHeldAgainstStrayCloses() const { return strayHold_; }
    // A close from outside the window: ignored while the window is held against stray closes.
    void closeFromOutside();

    // A window pushed over this one keeps it on screen but out of reach of touches.
    void setCovered(bool covered);
    bool isCovered() const { return covered_; }

    engine::Node* getBackground() const { return background_.get(); }
    void setBackground(engine::Node* node) { background_ = node; }
    kWindowState getWindowState() const { return state_; }
    bool isOpen() const { return state_ == kWindowStateOpen; }
    const engine::Size& getScreenSize() const { return screenSize_; }
    IWindowViewDelegate* getWindowViewDelegate() const { return delegate_; }
    void setWindowViewDelegate(IWindowViewDelegate* delegate) { delegate_ = delegate; }
    kCCWindowViewAnimationType getAnimationType() const { return animationType_; }
    void setAnimationType(kCCWindowViewAnimationType type) { animationType_ = type; }
    double getAnimationTime() const { return animationTime_; }
    void setAnimationTime(double seconds) { animationTime_ = seconds; }
    float getMaxScale() const { return maxScale_; }
    void setMaxScale(float scale) { maxScale_ = scale; }
    bool getCloseByTapOutside() const { return closeByTapOutside_; }
    void setCloseByTapOutside(bool close) { closeByTapOutside_ = close; }
    const engine::Rect& getActiveRect() const { return activeRect_; }
    void setActiveRect(const engine::Rect& rect) { activeRect_ = rect; }
    const engine::Rect& getOuterRect() const { return outerRect_; }
    const engine::Rect& getInnerRect() const { return innerRect_; }
    bool getViewLocked() const { return viewLocked_; }
    void setViewLocked(bool locked) { viewLocked_ = locked; }

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // A menu callback for a window button: the press sound, then the action, but only while the
    // window is open.
    engine::MenuCallback buttonAction(std::function<void()> action);

    // The body of a question: a frame 210 points wide with room for a message over a row of
    // answers, its header and title. Null when its art is missing.
    PromptFrame* addPromptFrame(const std::string& title);

protected:
    ~CWindowView() override;

    // Subclasses that override these call the base first.
    virtual void openAnimationBegan();
    virtual void openAnimationEnded();
    virtual void removeAnimationBegan();
    virtual void removeAnimationEnded();
    // Asked before an open window starts closing; false keeps it on screen.
    virtual bool mayClose() const { return true; }
    // The window's own closing work, on the step from open to closing.
    virtual void windowWillClose() {}

private:
    void runAnimation(bool opening);
    void fitOnScreen();
    bool isOutside(engine::Touch* touch) const;

    engine::Ref<engine::Node> background_;
    kWindowState state_ = kWindowStateClosed;
    engine::Size screenSize_;
    IWindowViewDelegate* delegate_ = nullptr;
    kCCWindowViewAnimationType animationType_ = kCCWindowViewAnimationScale;
    double animationTime_ = 0.2;
    float maxScale_ = 1.0f;
    bool closeByTapOutside_ = true;
    engine::Rect activeRect_;
    engine::Rect outerRect_;
    engine::Rect innerRect_;
    bool viewLocked_ = false;
    bool covered_ = false;
    bool closeWhenOpen_ = false;
    bool strayHold_ = false;
    std::vector<engine::Ref<engine::Node>> menusSwitchedOff_;
    std::unique_ptr<PromptFrame> prompt_;
};
