#pragma once

#include <string>

#include "core/sound/SoundTypes.h"
#include "map/objects/kinds/BuildingParts.h"

// A building that runs deals on the player's order and keeps their yield until it is tapped:
// the trades of the island and the military camps. Workers go inside while a deal runs; an idle
// building dozes. The trade or camp it is follows from its admin name and picks its tap sound.
class DealBuilding : public RevenueBuilding
{
public:
    void onObjectLoaded() override;
    void startIdleStateAnimation() override;
    void stopIdleStateAnimation() override;
    void onHiddenStateApplied() override;
    bool canBeHidden() const override { return true; }
    bool handleInteraction() override;
    void onDealBegan() override;
    void onDealFinished(int deal) override;
    void onUpgradeBegan() override;
    void onUpgradeFinished() override;
    void onWorkerArrived(CMapObjectLive* settler) override;
    engine::Vec2 getApproachPoint() const override { return {1, 0}; }
    void creditCollect() override;
    void collectProgressIsFinished() override;
    void showDealRevenue() override;

    int getArrivedCount() const { return arrived_; }
    engine::ParticleSystem* getIdleParticles() const { return idleParticles_.get(); }

protected:
    ~DealBuilding() override;

    virtual kSoundType tapSound() const = 0;
    virtual void showNoSpacePopup() const = 0;
    // Whether the tutorial keeps a tap on a running action from offering the speed-up.
    virtual bool tutorialHoldsRunningTap() const { return false; }
    // Whether the tutorial keeps an idle tap from opening the deal window.
    virtual bool tutorialHoldsIdleTap() const { return false; }
    // What a full collect adds to the achievements.
    virtual void onRevenueCollected() {}

private:
    void scheduleParticle(float dt);

    int arrived_ = 0;
    engine::Ref<engine::ParticleSystem> idleParticles_;
};

// The trades: they yield produced resources into the warehouse, and the tutorial teaches the
// whole round of a deal on one of them, holding each action still until the player speeds it up.
enum kProduction : int {
    kProductionNone = 0,
    kProductionBinder = 1,
    kProductionBrewery = 2,
    kProductionCarpenter = 3,
    kProductionCoalmine = 4,
    kProductionCottonPlant = 5,
    kProductionFarm = 6,
    kProductionFisher = 7,
    kProductionJeweler = 8,
    kProductionLumberjack = 9,
    kProductionMarblePlant = 10,
    kProductionOremine = 11,
    kProductionSawmill = 12,
    kProductionStonemason = 13,
    kProductionTailor = 14,
};

class ObjectProduction : public DealBuilding
{
public:
    static kProduction kindForAdminName(const std::string& name);

    void onObjectCreated() override;
    int getObjectProductionType() const override { return kind_; }
    void onDealBegan() override;
    void onDealFinished(int deal) override;
    void onUpgradeBegan() override;
    void onUpgradeFinished() override;
    void onWorkerArrived(CMapObjectLive* settler) override;
    void onTutorialStepActivated(int task) override;
    void onTutorialStepCompleted(int task) override;

protected:
    kSoundType tapSound() const override;
    void showNoSpacePopup() const override;
    bool tutorialHoldsRunningTap() const override;
    bool tutorialHoldsIdleTap() const override;
    void onRevenueCollected() override;

private:
    // Freezes the action just begun when the tutorial's step asks for it to be started.
    void holdForTutorial(kQTaskType startTask, bool grade);
    void clearStoredStart();

    kProduction kind_ = kProductionNone;
};

// The camps: they train military resources, which the barracks hold.
enum kMilitaryType : int {
    kMilitaryNone = 0,
    kMilitaryArcher = 1,
    kMilitarySwordsman = 2,
    kMilitaryStriker = 3,
    kMilitaryTrooper = 4,
    kMilitaryMortar = 5,
};

class ObjectMilitary : public DealBuilding
{
public:
    static kMilitaryType kindForAdminName(const std::string& name);

    void onObjectCreated() override;
    kMilitaryType getMilitaryType() const { return kind_; }

protected:
    kSoundType tapSound() const override;
    void showNoSpacePopup() const override;

private:
    kMilitaryType kind_ = kMilitaryNone;
};
