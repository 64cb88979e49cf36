#pragma once

#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Object.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "map/grid/CCGrid.h"
#include "map/objects/base/CMapObject.h"

class CMapObjectLive;

enum kMapObjectLiveState {
    kMapObjectLiveStateNone = 0,
    kMapObjectLiveStateIdle = 1,
    kMapObjectLiveStateBusy = 2,
};

// Told when a walk that someone sent a live object on begins and when it ends.
class CCMapObjectLiveDelegate
{
public:
    virtual ~CCMapObjectLiveDelegate() = default;
    virtual void runWithPathActionBegan(CMapObjectLive* object) = 0;
    virtual void runWithPathActionEnded(CMapObjectLive* object) = 0;
};

// Whatever walks the island: settlers, the story's persons, animals. A walk is a list of map points
// taken one move at a time, each step choosing a facing and the matching walk or run animation;
// the art faces left and right-facing steps are mirrored. Between walks and animations the object
// is idle, and each kind's idle hook decides, every frame, what it does next.
class CMapObjectLive : public CMapObject, public PathFinderDelegate
{
public:
    // Frames of the walk loop; only identifies the animation, the store sets the real speed.
    static constexpr float kDefaultFrameDelay = 0.03f;
    // A step when the speed is not above 0.
    static constexpr float kStepWithoutSpeed = 0.1f;

    // Makes a walker of kind T and initialises it; null when that fails.
    template <class T>
    static T* createWithName(const std::string& name, float walkSpeed, float runSpeed)
    {
        bool (CMapObjectLive::*init)(const std::string&, float, float) = &CMapObjectLive::init;
        return engine::createBy<T>(init, name, walkSpeed, runSpeed);
    }

    virtual const std::vector<engine::Vec2>& getPath() const { return path_; }
    virtual void setPath(const std::vector<engine::Vec2>& path) { path_ = path; }
    virtual CCMapObjectLiveDelegate* getObjectLiveDelegate() const { return delegate_; }
    virtual void setObjectLiveDelegate(CCMapObjectLiveDelegate* delegate) { delegate_ = delegate; }
    virtual kDirection getDirection() const { return direction_; }
    virtual float getWalkSpeed() const { return walkSpeed_; }
    virtual float getRunSpeed() const { return runSpeed_; }
    virtual bool getIsRunning() const { return isRunning_; }
    virtual float getFramesDelayFactor() const { return framesDelayFactor_; }
    virtual kMapObjectLiveState getState() const { return state_; }
    virtual void setState(kMapObjectLiveState state) { state_ = state; }
    // Walks the points in order, telling the delegate (when given) first.
    virtual void runWithPath(const std::vector<engine::Vec2>& path,
                             CCMapObjectLiveDelegate* delegate);
    // One step of the walk; the move's end calls it again, so an override sees every step.
    virtual void moveWithFinishAction();
    // True when the rectangle holds the object's position.
    virtual bool isInRect(const engine::Rect& rect) const;
    // What an idle object does, asked every frame while the state is idle.
    virtual void processIdleState() = 0;
    using engine::Node::init;
    virtual bool init(const std::string& name, float walkSpeed, float runSpeed);
    virtual void onEndAnimation();

    void setIsRunning(bool running) { isRunning_ = running; }
    // Changes the speed of the running animation at once.
    void setFramesDelayFactor(float factor);
    const std::string& getObjectName() const { return name_; }
    engine::Sprite* getAnimationSprite() const { return animationSprite_.get(); }
    const std::string& getCurrentAnimationName() const { return current_.name; }
    engine::Rect getObjectRect() const;

    // Plays "<object name>_<name>"; loops -1 repeats for ever, 0 and 1 play once, more repeat that
    // often; finite plays end in onEndAnimation. Same name, loops, flip and delay as the running
    // one: the animation just goes on.
    void addAnimation(const std::string& name, bool flipX, int loops, float delay,
                      engine::CallFunc* startCallback = nullptr,
                      engine::CallFunc* endCallback = nullptr);
    // As above, but each finite play ends in a call of the selector instead of onEndAnimation
    // after the callbacks.
    using Selector = void (CMapObjectLive::*)();
    void addAnimation(const std::string& name, bool flipX, int loops, Selector selector,
                      CMapObjectLive* target, float delay);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void setOpacity(uint8_t opacity) override;
    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;

    CMapObjectLive() = default;

protected:
    ~CMapObjectLive() override;

    // The walk animation of a step's facing: "walk_" or "run_" with "bottom" or "top".
    std::string stepAnimationName(kDirection facing) const;
    // A step's facing, using the next leg when the step itself runs straight across or up.
    kDirection stepFacing(const engine::Vec2& from, const engine::Vec2& to) const;

private:
    struct CurrentAnimation
    {
        std::string name;
        int loops = 0;
        bool flipX = false;
        float delay = kDefaultFrameDelay;
        engine::Ref<engine::CallFunc> startCallback;
        engine::Ref<engine::CallFunc> endCallback;
        Selector selector = nullptr;
        CMapObjectLive* target = nullptr;
    };

    bool sameAsCurrent(const std::string& name, bool flipX, int loops, float delay) const;
    // Swaps in a sprite of the named animation's first frame and returns the animation's copy, or
    // null when it is missing or empty.
    engine::Animation* replaceAnimationSprite(const std::string& name, bool flipX);
    void playAnimation(const std::string& name, bool flipX, int loops, float delay,
                       engine::CallFunc* startCallback, engine::CallFunc* endCallback,
                       Selector selector, CMapObjectLive* target);

    std::string name_;
    float walkSpeed_ = 0;
    float runSpeed_ = 0;
    bool isRunning_ = false;
    kDirection direction_ = kDirectionNone;
    kMapObjectLiveState state_ = kMapObjectLiveStateNone;
    std::vector<engine::Vec2> path_;
    CCMapObjectLiveDelegate* delegate_ = nullptr;
    float framesDelayFactor_ = 1.0f;
    CurrentAnimation current_;
    engine::Ref<engine::Sprite> animationSprite_;
};
