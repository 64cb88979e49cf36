#pragma once

#include "map/objects/static/CMapObjectStatic.h"

// The capacity buildings. Each built warehouse raises the limit of every produced resource, each
// built barracks the limit of every military resource, by a capacity that grows with the grade.
// The limits are not stored: they are the sum over the buildings standing on the island, added as
// each is loaded or finished and taken back as it is sold or stored.
class CapacityBuilding : public CMapObjectStatic
{
public:
    virtual int getCapacityForGrade(int grade) const = 0;
    // Moves every affected limit by the capacity of the new grade less that of the old one.
    void updateResourcesLimit(int newGrade, int oldGrade) const;

    void onObjectLoaded() override;
    void onObjectRestored() override;
    void onObjectRemoved() override;
    bool canBeHidden() const override { return true; }
    void onUpgradeBegan() override;
    void onWorkerArrived(CMapObjectLive* settler) override;

protected:
    // The grade whose capacity counts now: a grade still being built does not.
    int builtGrade() const;
    virtual std::vector<int> affectedResources() const = 0;
    // Achievements of a building that stands built.
    virtual void countBuilt() const;
};

// The warehouse: room for every produced resource but the currencies, prosperity and experience.
class ObjectStorage : public CapacityBuilding
{
public:
    int getCapacityForGrade(int grade) const override;
    bool handleInteraction() override;
    void onUpgradeFinished() override;
    engine::Vec2 getApproachPoint() const override { return {2, 0}; }

protected:
    std::vector<int> affectedResources() const override;
    void countBuilt() const override;
};

// The barracks: room for the military resources. It cannot be put into the warehouse.
class ObjectBarrack : public CapacityBuilding
{
public:
    int getCapacityForGrade(int grade) const override;
    bool canEnterState(kMapObjectState state) const override;
    bool handleInteraction() override;
    void onUpgradeFinished() override;
    engine::Vec2 getApproachPoint() const override { return {1, 0}; }
    bool needEllipse() const override { return false; }

protected:
    std::vector<int> affectedResources() const override;
};
