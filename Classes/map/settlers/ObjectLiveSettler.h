#pragma once

#include <memory>

#include "core/tables/island/CDTSettlers.h"
#include "interface/notifications/CNotificationCenter.h"
#include "map/icons/CMapObjectLiveCloud.h"
#include "map/objects/live/CMapObjectLiveWalkers.h"
#include "map/settlers/CSettlerDealInfo.h"

class CMapObjectStatic;

// What a settler is doing on its way or at its goal.
enum kSettlerActionType {
    kSettlerActionNone = 0,
    kSettlerActionGoingToWork = 1,
    kSettlerActionSit = 2,
    kSettlerActionPiss = 3,
    kSettlerActionEat = 4,
    kSettlerActionLay = 5,
    kSettlerActionSneezing = 6,
    kSettlerActionCatchingBee = 7,
    kSettlerActionPeace = 8,
    kSettlerActionClapping = 11,
    kSettlerActionFinishingOtherWork = 12,
};

// The last work a settler did, which decides how it ends its shift.
enum kSettlerAnimationType {
    kSettlerAnimationNone = 0,
    kSettlerAnimationBuilding = 1,
    kSettlerAnimationTree = 2,
    kSettlerAnimationFlower = 3,
    kSettlerAnimationGather = 4,
    kSettlerAnimationGarbage = 5,
    kSettlerAnimationClapping = 6,
    kSettlerAnimationInside = 7,
};

enum kSettlerEmploymentRate {
    kSettlerEmploymentFree = 0,
    kSettlerEmploymentEmployed = 2,
};

// One of the island's settlers: the workforce of every building and clearing, and otherwise an
// idle crowd that sits on benches, eats under lanterns, lies in the grass or sneezes. A resident
// stays until told to leave; a guest leaves when its stay is over. A settler may carry a small
// trade in a cloud over its head, and claps while the island celebrates.
class ObjectLiveSettler : public CMapObjectLivePerson,
                          public ISettlerDataProtocol,
                          public INotificationObserver
{
public:
    static constexpr int kTag = 14;
    static constexpr float kWalkSpeed = 9.5f;
    static constexpr float kRunSpeed = 100.0f;
    static constexpr float kAnimationDelay = 0.03f;
    // The hammer meets the beam this far into the build animation.
    static constexpr float kBuildSoundDelay = 0.36f;
    static constexpr float kStopClappingDelay = 3.0f;
    // Workers standing inside a building are drawn above its picture.
    static constexpr int kInsideZ = 50;
    // The celebration events of the HUD's notification center.
    static constexpr int kEventCelebrationBegan = 0;
    static constexpr int kEventCelebrationEnded = 1;

    static ObjectLiveSettler* create();
    using CMapObjectLivePerson::init;
    bool init(const std::string& name, float walkSpeed, float runSpeed) override;

    virtual kSettlerActionType getActionType() const { return actionType_; }
    virtual void setActionType(kSettlerActionType type) { actionType_ = type; }
    virtual kSettlerAnimationType getLastAnimationType() const { return lastAnimationType_; }
    virtual void setLastAnimationType(kSettlerAnimationType type) { lastAnimationType_ = type; }
    virtual bool getIsBusy() const { return isBusy_; }
    virtual void setIsBusy(bool busy) { isBusy_ = busy; }
    virtual kSettlerEmploymentRate getEmploymentRate() const { return employmentRate_; }
    int getSettlerID() const override { return settlerID_; }
    void setSettlerID(int id) override { settlerID_ = id; }
    int getSettlerArrivalTime() const override { return arrivalTime_; }
    void setSettlerArrivalTime(int time) override { arrivalTime_ = time; }
    int getSettlerDealTime() const override { return dealTime_; }
    void setSettlerDealTime(int time) override { dealTime_ = time; }
    int getSettlerGuestFlag() const override { return guestFlag_; }
    void setSettlerGuestFlag(int flag) override { guestFlag_ = flag; }
    int getSettlerBanishedFlag() const override { return banishedFlag_; }
    void setSettlerBanishedFlag(int flag) override { banishedFlag_ = flag; }
    virtual double getMaxResidenceDuration() const { return maxResidenceDuration_; }
    virtual void setMaxResidenceDuration(double seconds) { maxResidenceDuration_ = seconds; }
    virtual int getIsFlipBuilding() const { return isFlipBuilding_; }
    virtual void setIsFlipBuilding(int flip) { isFlipBuilding_ = flip; }
    // Celebration events of the HUD: 0 starts the applause, 1 ends it.
    void handleNotification(INotificationCenter* center, int event,
                            engine::Object* object) override;
    void onCelebrationEvent(int event);

    void setEmploymentRate(kSettlerEmploymentRate rate);
    double getResidenceTime() const { return residenceTime_; }
    void setResidenceTime(double seconds) { residenceTime_ = seconds; }
    bool isLeaving() const { return leaving_; }
    bool isExpiring() const { return expiring_; }
    bool isHalted() const { return halted_; }
    bool isClapping() const { return clapping_; }
    int getClapCounter() const { return clapCounter_; }
    CMapObjectStatic* getAttachedObject() const { return attached_; }
    // Called by the object when it lets the settler go.
    void forgetAttachedObject(const CMapObjectStatic* object)
    {
        if (attached_ == object) attached_ = nullptr;
    }
    // Forgets the bench or lantern it used; the object's side is cleared as well.
    void detachFromObject();

    // --- work
    bool checkMapObjectsQueue();
    void processResidenceExpiry();
    void runBuildingAnimation();
    void runTreeAnimation();
    void runFlowerAnimation();
    void runGatherAnimation();
    void runGarbageAnimation();
    void runFinishBuildingAnimation();
    void runFinishOtherWorkAnimation();
    void onEndFinishAnimation();
    void runClappingAnimation();
    void scheduleStopClapping();
    void halt();
    void idle();
    // Climbs rows up while the corner it stands on has no walkable edge.
    void exitObstructions();

    // --- the small trade
    void attachMiniDeal(const CSettlerDealInfo& deal);
    void removeMiniDeal();
    const CSettlerDealInfo* getMiniDeal() const { return miniDeal_.get(); }
    double getMiniDealTimeLeft() const { return miniDealTimeLeft_; }
    void showCloud();
    void hideCloud();
    CMapObjectLiveCloud* getCloud() const { return cloud_.get(); }

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;
    void runWithPath(const std::vector<engine::Vec2>& path,
                     CCMapObjectLiveDelegate* delegate) override;
    void moveWithFinishAction() override;
    void processIdleState() override;
    void onEndAnimation() override;
    void setContentSize(const engine::Size& size) override;

protected:
    ~ObjectLiveSettler() override;

private:
    void onBuildAnimationLoop();
    void playSoundBuild();
    void runWorkAnimation(const char* name, bool flip, float delay, kSettlerAnimationType type,
                          bool withBuildSound = false);
    void playActivity();
    void attachTo(CMapObjectStatic* object);

    int settlerID_ = 0;
    int arrivalTime_ = 0;
    int dealTime_ = 0;
    int guestFlag_ = 0;
    int banishedFlag_ = 0;
    kSettlerActionType actionType_ = kSettlerActionNone;
    kSettlerAnimationType lastAnimationType_ = kSettlerAnimationNone;
    bool isBusy_ = false;
    kSettlerEmploymentRate employmentRate_ = kSettlerEmploymentFree;
    double maxResidenceDuration_ = 0;
    int isFlipBuilding_ = 0;
    double residenceTime_ = 0;
    bool leaving_ = false;
    bool expiring_ = false;
    bool halted_ = false;
    bool clapping_ = false;
    int clapCounter_ = 0;
    CMapObjectStatic* attached_ = nullptr; // the object holds the settler, not the other way
    std::unique_ptr<CSettlerDealInfo> miniDeal_;
    double miniDealTimeLeft_ = 0;
    engine::Ref<CMapObjectLiveCloud> cloud_;
    bool placeCloud_ = false;
};
