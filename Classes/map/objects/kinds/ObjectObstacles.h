#pragma once

#include "core/sound/SoundTypes.h"
#include "interface/popups/CPopupNoResources.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "voyages/achievements/AchievementIDs.h"

class ObjectLiveSettler;

// The clutter of the island: plants, garbage, trees and stumps go with one tap, big trees and big
// stones through a paid, timed deal. All of them stand in locked areas too and take the locked
// look there; none can be moved or hidden.
class Obstacle : public CMapObjectStatic
{
public:
    bool canBeLocked() const override { return true; }
    // Taken off the island in any way: a work sound still playing ends.
    void onObjectRemoved() override;
    bool isCleared() const { return cleared_; }

protected:
    // Leaves the island and the save; a tree leaves its successor (such as a stump) in its place.
    void disappear(bool replaced);
    // The looped work sound, stopped as often as it was started.
    void playWorkSound(kSoundType sound);
    void stopWorkSound();

    bool cleared_ = false;

private:
    kSoundType workSound_ = kSoundNone;
    int workSoundPlays_ = 0;

protected:
    ~Obstacle() override;
};

// How one kind of small obstacle is cleared: the picture on its collect bar, how high the bar
// stands, what the settler does, the sound of the work, the achievement it counts toward, and
// whether something grows in its place.
struct ClearingStyle
{
    const char* barPicture = nullptr; // null: the icon of the yield's main resource
    float barHeight = 1.5f;
    kSoundType workSound = kSoundNone;
    int achievement = 0;
    bool replaced = false;
};

// A small obstacle, cleared with one tap: the clearing costs what its first deal costs (a settler
// and some time, often a little of a resource), a settler walks over and works while the collect
// bar fills, and then the drop is credited and the obstacle goes. When something is missing, the
// player is offered to buy it for crystals first.
class SmallObstacle : public Obstacle, public IPopupNoResourcesDelegate
{
public:
    void startDeal(int deal) override;
    bool handleInteraction() override;
    // A clearing saved half done completes on loading.
    void restoreAction(kObjectActiveAction type, int number, int elapsed) override;
    void onWorkerEmployed(CMapObjectLive*) override {}
    void onWorkerArrived(CMapObjectLive* settler) override;
    void addCollectBar(int resourceId) override;
    void collectProgressIsFinished() override;
    // What the missing-resources offer calls once the player has bought what was missing.
    void onMissingResourcesPurchased() override;
    void onDialogHidden(int dialogId) override;
    void update(float dt) override;

    bool isPopupPending() const { return popup_ != nullptr; }

protected:
    ~SmallObstacle() override;

    virtual ClearingStyle style() const = 0;
    // What the settler does at the obstacle.
    virtual void runWorkAnimation(CMapObjectLive* settler) const = 0;

private:
    engine::Ref<CPopupNoResources> popup_;
};

class ObjectPlant : public SmallObstacle
{
public:
    engine::Vec2 getApproachPoint() const override { return {1, 0}; }

protected:
    ClearingStyle style() const override;
    void runWorkAnimation(CMapObjectLive* settler) const override;
};

// Garbage comes as stones, chests, boxes and masts, told apart by the admin name.
enum kGarbageKind : int {
    kGarbageOther = 0,
    kGarbageStone = 1,
    kGarbageChest = 2,
    kGarbageBox = 3,
    kGarbageMast = 4,
};

class ObjectGarbage : public SmallObstacle
{
public:
    static kGarbageKind kindForAdminName(const std::string& name);

    void onObjectCreated() override;
    engine::Vec2 getApproachPoint() const override { return {1, 0}; }
    kGarbageKind getGarbageKind() const { return kind_; }

protected:
    ClearingStyle style() const override;
    void runWorkAnimation(CMapObjectLive* settler) const override;

private:
    kGarbageKind kind_ = kGarbageOther;
};

class ObjectTree : public SmallObstacle
{
public:
    engine::Vec2 getApproachPoint() const override { return {0.5f, 0}; }

protected:
    ClearingStyle style() const override;
    void runWorkAnimation(CMapObjectLive* settler) const override;
};

class ObjectStump : public SmallObstacle
{
public:
    engine::Vec2 getApproachPoint() const override;

protected:
    ClearingStyle style() const override;
    void runWorkAnimation(CMapObjectLive* settler) const override;
};

// A big obstacle, cleared by an ordinary timed deal bought in the object-action window. Its drop
// is credited without a tap when the deal ends.
class BigObstacle : public Obstacle
{
public:
    bool handleInteraction() override;
    void onDealBegan() override;
    void onDealFinished(int deal) override;
    void onWorkerArrived(CMapObjectLive* settler) override;
    void update(float dt) override;

protected:
    virtual void onCleared() {}
    virtual bool replacedWhenCleared() const = 0;
    // What an arrived settler does at the obstacle.
    virtual void work(ObjectLiveSettler* settler) = 0;
};

class ObjectBigTree : public BigObstacle
{
public:
    bool handleInteraction() override;
    engine::Vec2 getApproachPoint() const override { return {0.8f, 0.5f}; }

protected:
    void onCleared() override;
    bool replacedWhenCleared() const override { return true; }
    void work(ObjectLiveSettler* settler) override;
};

class ObjectBigStone : public BigObstacle
{
public:
    bool handleInteraction() override;
    engine::Vec2 getApproachPoint() const override { return {2, 0}; }

protected:
    void onCleared() override;
    bool replacedWhenCleared() const override { return false; }
    void work(ObjectLiveSettler* settler) override;
};
