#pragma once

#include <string>

#include "map/objects/kinds/BuildingParts.h"

// The places on the island worth exploring: a rune cave, a broken tower, a wrecked ship, a mage
// tower and a statue of Poseidon. Which one an object is follows from its admin name and decides
// how its explorers work and which achievement an exploration counts toward. Each exploration is
// a deal bought in the object-action window; its drop is left to chance, pack by pack, and may
// hold the artefact an active quest is looking for here.
enum kAnomalyKind : int {
    kAnomalyKindNone = 0,
    kAnomalyKindRuneCave = 1,
    kAnomalyKindDestroyedTower = 2,
    kAnomalyKindDestroyedShip = 3,
    kAnomalyKindMageTower = 4,
    kAnomalyKindPoseidon = 5,
};

class ObjectAnomaly : public RevenueBuilding
{
public:
    static kAnomalyKind kindForAdminName(const std::string& name);
    // Whether a pack of the given rate drops on a draw of 0..99: rate 0 still drops on 0.
    static bool packDrops(int rate, unsigned draw) { return static_cast<int>(draw) <= rate; }

    void onObjectCreated() override;
    void onObjectLoaded() override;
    bool canBeLocked() const override { return true; }
    void onObjectLocked() override;
    void onObjectUnlocked() override;
    bool canBeHidden() const override { return true; }
    bool handleInteraction() override;
    void onDealBegan() override;
    // Draws the exploration's drop in place of the base's whole revenue.
    void onDealFinished(int deal) override;
    void onUpgradeBegan() override;
    // Opening the place leaves its grade revenue waiting to be collected.
    void onUpgradeFinished() override;
    void onWorkerArrived(CMapObjectLive* settler) override;
    engine::Vec2 getApproachPoint() const override { return {1.3f, 0.3f}; }
    // The statue shows whether it has been opened; the others have one picture.
    std::string getImageFileName() const override;
    void creditCollect() override;
    void collectProgressIsFinished() override;
    void showDealRevenue() override;

    kAnomalyKind getAnomalyKind() const { return kind_; }

private:
    kAnomalyKind kind_ = kAnomalyKindNone;
};

// The festive tree: upgraded through the action window, and at its highest grade a source of
// revenue by itself. It is never sold.
class ObjectChristmasTree : public CMapObjectStatic
{
public:
    void onObjectLoaded() override;
    bool canEnterState(kMapObjectState state) const override;
    bool canBeHidden() const override { return true; }
    // Pays and runs the deal of a grade, animated, without reporting it: the collect does that.
    void startDeal(int deal) override;
    bool handleInteraction() override;
    void onDealBegan() override;
    void onUpgradeBegan() override;
    // Each finished grade gives its revenue at once.
    void onUpgradeFinished() override;
    // One picture per grade up to the third; a grade being built shows the one before.
    std::string getImageFileName() const override;
    void creditCollect() override;
    void collectProgressIsFinished() override;
    void addSpeedUpWindow() override;
    void showDealRevenue() override;
};
