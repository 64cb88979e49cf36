/*
 * Gives two event characters a reward that the player can tap until its time runs out. EventReward
 * keeps the cloud, the clock and the crediting, while each character holds a state that its update
 * and touch methods check before using the reward. The dancer bounces first, is credited
 * afterwards and then leaves the map; the rabbit is credited at once and hops on.
 */
#include "map/objects/live/EventCharacters.h"

#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/particles/ParticleSystem.h"
#include "interface/controller/InterfaceController.h"
#include "map/controller/MapController.h"

using engine::Vec2;

namespace {

constexpr int kTag = 14;
constexpr float kCloudScale = 0.75f;
constexpr int kDanceLoops = 500;
constexpr float kDanceDelay = 0.03f;
constexpr int kParticlesZ = 10;

// The little jump of a collected character, then what follows.
engine::ActionInterval* bounceThen(std::function<void()> then)
{
    // The callback runs after 0.3 seconds, and not at all if the owner's actions are stopped
    // before. The scales are absolute, so the character ends at 1.0 whatever it had before.
    return engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f),
         engine::CallFunc::create(engine::CallFunc::Plain(std::move(then)))});
}

// The slot keeps the effect for reuse: a second call restarts it instead of adding another child.
// If the file cannot be loaded the slot stays null and nothing is shown.
void playDrop(engine::Ref<engine::Node>& slot, const char* file, engine::Node* owner)
{
    if (auto* running = dynamic_cast<engine::ParticleSystem*>(slot.get())) {
        running->resetSystem();
    } else if (engine::ParticleSystem* made = engine::ParticleSystem::create(file)) {
        owner->addChild(made, kParticlesZ);
        slot = made;
    }
    if (slot) {
        // Placed anew on each call, as the owner's size changes with its animation.
        const engine::Size size = owner->getContentSize();
        slot->setPosition(Vec2(size.width / 2, size.height));
    }
}

} // namespace

// --- the reward

void EventReward::attach(CMapObjectLive* owner, const ResPack& reward, float lifetime)
{
    // Removed without animation, so that the old and the new cloud are never seen together.
    removeCloud(false);
    reward_ = reward;
    lifetime_ = lifetime;
    // Clock time rather than a sum of frame times, so the reward ages even while the owner gets no
    // updates.
    appeared_ = engine::Clock::unixTime();
    cloud_ = CMapObjectLiveCloud::create();
    // Without a cloud the reward still stands: it expires normally and can be taken by tapping the
    // character.
    if (!cloud_) return;
    const engine::Size size = owner->getContentSize();
    // The cloud's bottom middle sits on the owner's top middle: for an owner of 40 by 60 that is
    // (20, 60).
    cloud_->setAnchorPoint(Vec2(0.5f, 0));
    cloud_->setPosition(Vec2(size.width / 2, size.height));
    cloud_->setBaseScale(kCloudScale);
    cloud_->setIconType(kCloudIconResource, reward.getResourceID());
    owner->addChild(cloud_.get());
    cloud_->show();
}

// With a lifetime of 60, a reward attached at 1000 is expired from 1060 on.
bool EventReward::expired() const
{
    return engine::Clock::unixTime() - appeared_ >= lifetime_;
}

void EventReward::credit(CMapObjectLive* owner)
{
    auto& resources = ManagerResources::sharedManager();
    const ResPack overage = resources.getOverage(reward_);
    // A reward of 50 with an overage of 20 credits 30.
    const ResPack fits(reward_.getResourceID(),
                       reward_.getResourceAmount() - overage.getResourceAmount());
    playDrop(dropCircle_, "particles/drop_circle.plist", owner);
    playDrop(dropStars_, "particles/drop_stars.plist", owner);
    // The sparkle has already started, so a tap gets an answer even when the stores are full.
    if (fits.getResourceAmount() <= 0) return;
    const engine::Size size = owner->getContentSize();
    InterfaceController::sharedController()->collectResourceDrop(
        fits, owner->convertToWorldSpace(Vec2(size.width / 2, size.height)), 0.5f);
    resources.addResource(fits);
}

bool EventReward::hits(CMapObjectLive* owner, engine::Touch* touch, bool began) const
{
    if (cloud_ && (began ? cloud_->onTouchBegan(touch) : cloud_->onTouchEnded(touch))) return true;
    // The qualified calls bypass the virtual ones on purpose: the characters' overrides call hits,
    // so a virtual call would recurse without end.
    return began ? owner->CMapObjectLive::onTouchBegan(touch)
                 : owner->CMapObjectLive::onTouchEnded(touch);
}

// The reference is dropped even while the cloud is still hiding, so a second call does nothing and
// touches no longer reach it.
void EventReward::removeCloud(bool animated)
{
    if (!cloud_) return;
    if (animated)
        cloud_->hide(true);
    else
        cloud_->removeFromParent();
    cloud_ = nullptr;
}

// --- the dancer

ObjectLivePatrick* ObjectLivePatrick::create(const ResPack& reward, float lifetime)
{
    ObjectLivePatrick* patrick = createWithName<ObjectLivePatrick>("patrick", 8.0f, 75.0f);
    if (!patrick) return nullptr;
    patrick->setTag(kTag);
    // Played before the reward is attached, because the first frame sets the content size by which
    // the cloud is placed.
    patrick->addAnimation("lepricon_dance_bottom", false, kDanceLoops, kDanceDelay);
    // Set after addAnimation, which would leave the state idle if the art were missing.
    patrick->setState(kMapObjectLiveStateBusy);
    ResPack carried = reward;
    carried.setRate(100);
    patrick->reward_.attach(patrick, carried, lifetime);
    return patrick;
}

void ObjectLivePatrick::update(float dt)
{
    CMapObjectLivePerson::update(dt);
    // Only a waiting dancer can expire; one tapped at the last moment finishes his bounce and
    // still pays.
    if (state_ == kWaiting && reward_.expired()) removeObject();
}

void ObjectLivePatrick::removeObject()
{
    // Set first, so that neither touches nor the expiry check act on him again.
    state_ = kRemoved;
    if (engine::Sprite* sprite = getAnimationSprite()) sprite->stopAllActions();
    reward_.removeCloud(true);
    if (MapController::sceneLoaded())
        MapController::sharedController()->removeMapObject(this);
    else
        removeFromParent();
}

bool ObjectLivePatrick::onTouchBegan(engine::Touch* touch)
{
    if (!getAnimationSprite() || state_ != kWaiting) return false;
    return reward_.hits(this, touch, true);
}

bool ObjectLivePatrick::onTouchEnded(engine::Touch* touch)
{
    if (state_ != kWaiting || !reward_.hits(this, touch, false)) return false;
    // The state changes before the bounce, so further taps during it cannot credit the reward
    // twice.
    state_ = kCollected;
    reward_.removeCloud(true);
    // Crediting can wait for the bounce because the empty idle hook never starts a walk that would
    // stop it.
    runAction(bounceThen([this] { collectProgressIsFinished(); }));
    return true;
}

void ObjectLivePatrick::collectProgressIsFinished()
{
    reward_.credit(this);
    removeObject();
    // removeObject has set kRemoved; this tells a taken reward from one that ran out.
    state_ = kCollected;
}

// --- the rabbit

ObjectLiveRabbit* ObjectLiveRabbit::create()
{
    // The rabbit gets neither animation nor idle state here, so it stays still until someone sends
    // it walking or sets it idle.
    ObjectLiveRabbit* rabbit = createWithName<ObjectLiveRabbit>("rabbit", 10.5f, 75.0f);
    if (rabbit) rabbit->setTag(kTag);
    return rabbit;
}

// A second call replaces the reward and restarts its time.
void ObjectLiveRabbit::addEventDrop(const ResPack& reward, float lifetime)
{
    ResPack carried = reward;
    carried.setRate(100);
    reward_.attach(this, carried, lifetime);
    rewardState_ = kRewardCarrying;
}

void ObjectLiveRabbit::update(float dt)
{
    CMapObjectLivePerson::update(dt);
    if (rewardState_ == kRewardCarrying && reward_.expired()) {
        reward_.removeCloud(true);
        rewardState_ = kRewardNone;
    }
}

bool ObjectLiveRabbit::onTouchBegan(engine::Touch* touch)
{
    return rewardState_ == kRewardCarrying && reward_.hits(this, touch, true);
}

bool ObjectLiveRabbit::onTouchEnded(engine::Touch* touch)
{
    if (rewardState_ != kRewardCarrying || !reward_.hits(this, touch, false)) return false;
    collect();
    return true;
}

void ObjectLiveRabbit::collect()
{
    // The rabbit may set off on its next hop at any moment, which stops its actions, so the
    // reward is credited at once and the bounce is only for the eye.
    rewardState_ = kRewardCollected;
    reward_.credit(this);
    reward_.removeCloud(true);
    // Back to none, so the rabbit can be given another reward later.
    rewardState_ = kRewardNone;
    runAction(bounceThen([] {}));
}
