#pragma once

#include "map/objects/kinds/BuildingParts.h"

// A house for residents. Once built it pays rent by itself: its deal of the current grade runs
// without being asked, the rent waits as a floating icon, and the next deal starts as soon as the
// rent is collected. Finishing the first grade brings its residents to the island; taking the
// house away sends them off again.
class ObjectDwelling : public RevenueBuilding
{
public:
    // A random produced resource, or "food" when none is produced.
    static int selectRandomResource();

    void onObjectRestored() override;
    void onObjectRemoved() override;
    void onObjectLoaded() override;
    bool canBeHidden() const override { return true; }
    // Pays and runs the rent deal without reporting it to the quests: the collect does that.
    void startDeal(int deal) override;
    bool handleInteraction() override;
    void onDealBegan() override;
    void onUpgradeBegan() override;
    void onUpgradeFinished() override;
    void onWorkerArrived(CMapObjectLive* settler) override;
    engine::Vec2 getApproachPoint() const override { return {1, 0}; }
    void creditCollect() override;
    void collectProgressIsFinished() override;
    void addSpeedUpWindow() override;
    void showDealRevenue() override;
    void onTutorialStepActivated(int task) override;
    void onTutorialStepCompleted(int task) override;

private:
    void inviteResidents();
    void clearStoredStart();
};
