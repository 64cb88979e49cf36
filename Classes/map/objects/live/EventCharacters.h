#pragma once

#include "core/data/ResBundle.h"
#include "map/icons/CMapObjectLiveCloud.h"
#include "map/objects/live/CMapObjectLiveWalkers.h"

// The reward an event character carries in a cloud over its head for a while: the cloud, the
// time it appeared and how long it stays, and the crediting when the player taps it.
class EventReward
{
public:
    // Replaces any earlier cloud with a new one over the owner, showing the reward.
    void attach(CMapObjectLive* owner, const ResPack& reward, float lifetime);
    bool expired() const;
    // Credits what fits below the limits (the rest is lost), with the drop sparkle on the owner.
    void credit(CMapObjectLive* owner);
    // Takes the touch when the cloud does or the owner's own test hits.
    bool hits(CMapObjectLive* owner, engine::Touch* touch, bool began) const;
    void removeCloud(bool animated);
    CMapObjectLiveCloud* getCloud() const { return cloud_.get(); }
    const ResPack& getReward() const { return reward_; }

private:
    ResPack reward_;
    float lifetime_ = 0;
    double appeared_ = 0;
    engine::Ref<CMapObjectLiveCloud> cloud_;
    engine::Ref<engine::Node> dropCircle_;
    engine::Ref<engine::Node> dropStars_;
};

// The dancing little man of the spring festival: he dances on one spot with a reward in his cloud
// and vanishes when it has not been taken in time.
class ObjectLivePatrick : public CMapObjectLivePerson
{
public:
    enum State {
        kWaiting = 0,
        kRemoved = 1,
        kCollected = 2,
    };

    static ObjectLivePatrick* create(const ResPack& reward, float lifetime);

    void processIdleState() override {}
    virtual void collectProgressIsFinished();
    void removeObject();
    State getPatrickState() const { return state_; }
    const EventReward& getEventReward() const { return reward_; }

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;

private:
    EventReward reward_;
    State state_ = kWaiting;
};

// A rabbit that hops about the island and, during an event, carries a reward for a while; when
// the reward runs out it keeps hopping.
class ObjectLiveRabbit : public CMapObjectLivePerson
{
public:
    enum RewardState {
        kRewardNone = 0,
        kRewardCarrying = 1,
        kRewardCollected = 3,
    };

    static ObjectLiveRabbit* create();

    void addEventDrop(const ResPack& reward, float lifetime);
    virtual RewardState getStateRabbitReward() const { return rewardState_; }
    const EventReward& getEventReward() const { return reward_; }

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;

private:
    void collect();

    EventReward reward_;
    RewardState rewardState_ = kRewardNone;
};
