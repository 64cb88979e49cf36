/*
 * Walks an object along a list of map points and keeps one child sprite playing the animation that
 * fits what it does. Each step takes the first point off the path, picks a facing and an
 * animation, and chains a move with a call back into the same method, until the path is empty and
 * the state turns idle. While idle, every frame's update asks the subclass's idle hook for
 * something to do, which normally sets a new path and makes the object busy again. Moves run as
 * actions on the node and animations as actions on the sprite, so stopping a walk does not stop
 * the picture.
 */
#include "map/objects/live/CMapObjectLive.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/Sprite.h"
#include "map/animation/CAnimationManager.h"

using engine::Vec2;

namespace {

// The old sprite fades out more slowly than its successor fades in, so the two overlap during a
// change.
constexpr float kOldSpriteFade = 0.1f;
constexpr float kNewSpriteFade = 0.05f;

// Any other value, kDirectionNone included, counts as facing the top.
bool facesBottom(int direction)
{
    return direction == kDirectionDownLeft || direction == kDirectionDownRight;
}

bool facesLeft(int direction)
{
    return direction == kDirectionDownLeft || direction == kDirectionUpLeft;
}

// The inverse of the two tests above: left and not bottom gives kDirectionUpLeft.
kDirection facingOf(bool left, bool bottom)
{
    if (left) return bottom ? kDirectionDownLeft : kDirectionUpLeft;
    return bottom ? kDirectionDownRight : kDirectionUpRight;
}

// A fresh copy of a named animation, whose delay the caller may change without touching anyone
// else's. The walkers' art comes from the object animation store; an animation the engine's cache
// holds under that name (one put together in code) serves when the store has none.
engine::Animation* copyOfAnimation(const std::string& name)
{
    engine::Animation* master = CAnimationManager::sharedManager().getAnimation(name);
    if (!master) master = engine::AnimationCache::shared().getAnimation(name);
    return master ? master->clone() : nullptr;
}

} // namespace

// The sprite's end callback holds this object as a bare pointer, so it must not run once the
// object is gone, even if the sprite is still referenced elsewhere.
CMapObjectLive::~CMapObjectLive()
{
    if (animationSprite_) animationSprite_->stopAllActions();
}

// The state stays kMapObjectLiveStateNone, so the idle hook is not asked until a walk or animation
// ends or someone sets the state.
bool CMapObjectLive::init(const std::string& name, float walkSpeed, float runSpeed)
{
    if (!Node::init()) return false;
    name_ = name;
    walkSpeed_ = walkSpeed;
    runSpeed_ = runSpeed;
    current_.loops = 0;
    current_.flipX = false;
    return true;
}

void CMapObjectLive::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void CMapObjectLive::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void CMapObjectLive::update(float)
{
    if (state_ == kMapObjectLiveStateIdle) processIdleState();
}

// The delegate hears of the walk when the path is already set but before the first step. An empty
// path leaves the object idle at once.
void CMapObjectLive::runWithPath(const std::vector<Vec2>& path, CCMapObjectLiveDelegate* delegate)
{
    setPath(path);
    setObjectLiveDelegate(delegate);
    if (delegate) delegate->runWithPathActionBegan(this);
    // Drops the move in progress together with its chained callback; otherwise two chains would
    // take points from the same path.
    stopAllActions();
    moveWithFinishAction();
}

// Expects the target to be off the path already, so that path_.front() is the leg after this one.
// A step right followed by a leg down-left gives kDirectionDownRight: the side comes from the
// step, the bottom from the next leg.
kDirection CMapObjectLive::stepFacing(const Vec2& from, const Vec2& to) const
{
    const kDirection facing = CCGrid::findDirection(from, to);
    if (facing != kDirectionNone || to == from || path_.empty()) return facing;
    const kDirection next = CCGrid::findDirection(to, path_.front());
    if (next > kDirectionDownRight) return facing;
    if (to.x != from.x) return facingOf(to.x < from.x, facesBottom(next));
    // For a vertical step the roles swap: y from 0 to 10 before a leg down-left gives
    // kDirectionUpLeft.
    return facingOf(facesLeft(next), !(to.y > from.y));
}

// The side is not part of the name, since the flip covers it: a running step down-right gives
// "run_bottom".
std::string CMapObjectLive::stepAnimationName(kDirection facing) const
{
    return std::string(isRunning_ ? "run_" : "walk_") + (facesBottom(facing) ? "bottom" : "top");
}

void CMapObjectLive::moveWithFinishAction()
{
    // The walk animation is left looping here; it goes on until another one replaces it.
    if (path_.empty()) {
        state_ = kMapObjectLiveStateIdle;
        return;
    }
    // Copied, because erasing the front point would invalidate a reference to it.
    const Vec2 target = path_.front();
    path_.erase(path_.begin());
    const float speed = isRunning_ ? runSpeed_ : walkSpeed_;
    // A distance of 150 at speed 75 takes 2 seconds.
    const float duration = speed > 0 ? getPosition().distance(target) / speed : kStepWithoutSpeed;

    const kDirection facing = stepFacing(getPosition(), target);
    // Without a facing the previous animation simply carries on.
    if (facing != kDirectionNone) {
        const bool flip = facing == kDirectionUpRight || facing == kDirectionDownRight;
        addAnimation(stepAnimationName(facing), flip, -1, kDefaultFrameDelay);
    }
    runAction(engine::Sequence::create(
        {engine::MoveTo::create(duration, target),
         engine::CallFunc::create(engine::CallFunc::Plain([this] { moveWithFinishAction(); }))}));
    direction_ = facing;
    state_ = kMapObjectLiveStateBusy;
    // Makes a walker visible again that an idle hook had hidden with opacity 0.
    setOpacity(255);
}

// Resetting the loops lets a request for the same animation with, say, 3 loops start anew instead
// of being taken for the one still running.
void CMapObjectLive::onEndAnimation()
{
    state_ = kMapObjectLiveStateIdle;
    current_.loops = 0;
}

// Callbacks and selector are not compared, so a request that differs only in them is ignored and
// the earlier ones stay in force.
bool CMapObjectLive::sameAsCurrent(const std::string& name, bool flipX, int loops,
                                   float delay) const
{
    return name == current_.name && loops == current_.loops && flipX == current_.flipX &&
           delay == current_.delay;
}

void CMapObjectLive::addAnimation(const std::string& name, bool flipX, int loops, float delay,
                                  engine::CallFunc* startCallback, engine::CallFunc* endCallback)
{
    if (name.empty() || sameAsCurrent(name, flipX, loops, delay)) return;
    playAnimation(name, flipX, loops, delay, startCallback, endCallback, nullptr, nullptr);
}

void CMapObjectLive::addAnimation(const std::string& name, bool flipX, int loops, Selector selector,
                                  CMapObjectLive* target, float delay)
{
    if (name.empty() || sameAsCurrent(name, flipX, loops, delay)) return;
    playAnimation(name, flipX, loops, delay, nullptr, nullptr, selector, target);
}

// Replays the current animation from its start with all its loops; a factor of 2 doubles the time
// of each frame. Before the first animation the factor is just stored.
void CMapObjectLive::setFramesDelayFactor(float factor)
{
    if (factor == framesDelayFactor_) return;
    framesDelayFactor_ = factor;
    if (current_.name.empty()) return;
    // playAnimation overwrites current_ while still using its arguments, so they must come from a
    // copy, which also keeps the callbacks alive.
    const CurrentAnimation again = current_;
    playAnimation(again.name, again.flipX, again.loops, again.delay, again.startCallback.get(),
                  again.endCallback.get(), again.selector, again.target);
}

engine::Animation* CMapObjectLive::replaceAnimationSprite(const std::string& name, bool flipX)
{
    const bool replacing = animationSprite_ != nullptr;
    // Stopping the actions also cancels the pending end callback, so an interrupted finite
    // animation never reports its end. The old sprite stays a child until it has faded and removes
    // itself.
    if (replacing) {
        animationSprite_->stopAllActions();
        animationSprite_->runAction(engine::Sequence::create(
            {engine::FadeTo::create(kOldSpriteFade, 0), engine::RemoveSelf::create()}));
        animationSprite_ = nullptr;
    }
    engine::Animation* animation = copyOfAnimation(name_ + "_" + name);
    // By now the old sprite has been let go, so a missing animation leaves the object without a
    // picture.
    if (!animation || animation->getFrames().empty()) return nullptr;

    engine::Sprite* sprite =
        engine::Sprite::createWithSpriteFrame(animation->getFrames().front().spriteFrame.get());
    if (!sprite) return nullptr;
    const engine::Size size = sprite->getContentSize();
    sprite->setPosition(Vec2(size.width / 2, size.height / 2));
    sprite->setFlippedX(flipX);
    addChild(sprite);
    // The very first sprite appears at full opacity; a replacement fades in.
    if (replacing) {
        sprite->setOpacity(0);
        sprite->runAction(engine::FadeTo::create(kNewSpriteFade, 255));
    }
    setContentSize(size);
    animationSprite_ = sprite;
    return animation;
}

void CMapObjectLive::playAnimation(const std::string& name, bool flipX, int loops, float delay,
                                   engine::CallFunc* startCallback, engine::CallFunc* endCallback,
                                   Selector selector, CMapObjectLive* target)
{
    engine::Ref<engine::Animation> animation = replaceAnimationSprite(name, flipX);
    if (animation) {
        // The speed comes from the animation's own delay times the factor; the delay argument is
        // merely remembered for sameAsCurrent.
        animation->setDelayPerUnit(animation->getDelayPerUnit() * framesDelayFactor_);
        std::vector<engine::FiniteTimeAction*> play;
        // Both callbacks sit inside the repeated sequence, so with 3 loops each fires 3 times.
        if (startCallback) play.push_back(startCallback);
        play.push_back(engine::Animate::create(animation.get()));
        if (endCallback) play.push_back(endCallback);
        engine::ActionInterval* once = engine::Sequence::create(play);
        if (loops < 0) {
            animationSprite_->runAction(engine::RepeatForever::create(once));
        } else {
            engine::FiniteTimeAction* body =
                loops > 1 ? static_cast<engine::FiniteTimeAction*>(
                                engine::Repeat::create(once, static_cast<unsigned>(loops)))
                          : once;
            // With a selector, onEndAnimation is not called, so the selector has to see to the
            // state itself. The target is held as a bare pointer and must live until then.
            engine::CallFunc* after =
                selector && target ? engine::CallFunc::create(engine::CallFunc::Plain(
                                         [target, selector] { (target->*selector)(); }))
                                   : engine::CallFunc::create(
                                         engine::CallFunc::Plain([this] { onEndAnimation(); }));
            animationSprite_->runAction(engine::Sequence::create({body, after}));
        }
    }
    current_.name = name;
    current_.loops = loops;
    current_.flipX = flipX;
    current_.delay = delay;
    current_.startCallback = startCallback;
    current_.endCallback = endCallback;
    current_.selector = selector;
    current_.target = target;
    // A finite animation without art counts as finished at once, so nobody waits for its end. This
    // comes after current_ is filled, as onEndAnimation resets the loops.
    if (!animation && loops >= 0) onEndAnimation();
}

// Passes the value on to the current sprite; one that is being replaced keeps its own fade.
void CMapObjectLive::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (animationSprite_) animationSprite_->setOpacity(opacity);
}

engine::Rect CMapObjectLive::getObjectRect() const
{
    const engine::Size& size = getContentSize();
    const Vec2 origin(getPositionX() - getAnchorPoint().x * size.width,
                      getPositionY() - getAnchorPoint().y * size.height);
    return engine::Rect(origin, engine::Size(size.width * getScaleX(), size.height * getScaleY()));
}

bool CMapObjectLive::isInRect(const engine::Rect& rect) const
{
    return rect.containsPoint(getPosition());
}

bool CMapObjectLive::onTouchBegan(engine::Touch* touch)
{
    if (!touch || !getTouchEnabled() || !isVisible()) return false;
    return touchInContent(touch);
}

bool CMapObjectLive::onTouchEnded(engine::Touch* touch)
{
    if (!touch || !getTouchEnabled() || !isVisible()) return false;
    return touchInContent(touch);
}
