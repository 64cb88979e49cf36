#pragma once

#include "interface/popups/CPopupNoResources.h"
#include "map/objects/kinds/BuildingParts.h"

// The island's one fruit tree. It is never cleared: it grows fruit in a timed deal, its picture
// following the growth, shows the ripe fruit as a floating icon, and a settler picks it in a few
// seconds. It bears nothing until the first harvest has been made (in the tutorial, or by the
// flag that harvest leaves), nor while its area is still locked.
class ObjectMango : public RevenueBuilding, public IPopupNoResourcesDelegate
{
public:
    bool initWithObjectInfo(const ObjectInfo* info) override;

    void onObjectRestored() override;
    void onObjectLoaded() override;
    bool canEnterState(kMapObjectState state) const override;
    bool canBeLocked() const override { return true; }
    void onObjectLocked() override;
    void onObjectUnlocked() override;
    bool handleInteraction() override;
    void onDealBegan() override;
    void onDealFinished(int deal) override;
    void onUpgradeFinished() override;
    void onWorkerArrived(CMapObjectLive* settler) override;
    engine::Vec2 getApproachPoint() const override { return {1, 0}; }
    bool collect() override { return false; }
    // "%s_%d_2.png": stages 1 to 3 while the fruit grows, 4 when it is ripe or nothing grows.
    std::string getImageFileName() const override;
    void creditCollect() override;
    void collectProgressIsFinished() override;
    void showDealRevenue() override;
    void onTutorialStepActivated(int task) override;
    void onTutorialStepCompleted(int task) override;
    void onMissingResourcesPurchased() override;
    void onDialogHidden(int dialogId) override;
    void update(float dt) override;

    int getMangoGrade() const { return imageStage_; }
    bool isUnlocked() const { return unlocked_; }
    // The picture's stage for a growth: 4 when nothing grows.
    static int stageForProgress(double progress, float duration);

protected:
    ~ObjectMango() override;

private:
    int imageStage_ = 1;
    bool unlocked_ = false;
    engine::Ref<CPopupNoResources> popup_;
};
