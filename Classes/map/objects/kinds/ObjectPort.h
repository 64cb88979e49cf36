#pragma once

#include <vector>

#include "map/objects/static/CMapObjectStatic.h"

// A grand building raised grade by grade with scaffolds standing around it while the workers
// build: each arriving worker climbs the first free scaffold and works there. The scaffolds
// appear with the first worker and go when the grade is done.
class ScaffoldBuilding : public CMapObjectStatic
{
public:
    struct ScaffoldSpot
    {
        float x;
        float y;
        int picture;
    };

    // Where the scaffolds of a grade stand, in the building's own coordinates.
    virtual std::vector<ScaffoldSpot> scaffoldSpots(int grade) const = 0;
    void addScaffolds();
    void removeScaffolds();

    bool needEllipse() const override { return false; }
    // The picture of the grade, or of the one before while a grade is being built.
    std::string getImageFileName() const override;
    void onUpgradeBegan() override;
    void onWorkerArrived(CMapObjectLive* settler) override;

    struct Scaffold
    {
        engine::Ref<engine::Sprite> sprite;
        bool occupied = false;
    };
    const std::vector<Scaffold>& getScaffolds() const { return scaffolds_; }
    int getArrivedCount() const { return arrived_; }

protected:
    ~ScaffoldBuilding() override;
    // Whether a worker fades in on the scaffold rather than appearing at once.
    virtual bool workersFadeIn() const { return false; }
    // The grade the achievements count: one less while a grade is still being built.
    int finishedGrade() const;

    int arrived_ = 0;

private:
    std::vector<Scaffold> scaffolds_;
};

// The port, where ships are built, repaired and moored. At grade 0 it lies broken and a tap offers
// its repair; afterwards a tap opens the ships in store.
class ObjectPort : public ScaffoldBuilding
{
public:
    std::vector<ScaffoldSpot> scaffoldSpots(int grade) const override;
    engine::Vec2 getApproachPoint() const override { return {0, 7}; }
    bool handleInteraction() override;
    void onUpgradeFinished() override;
    void onObjectLoaded() override;

protected:
    bool workersFadeIn() const override { return true; }
};

// The castle, seat of the island; its window shows what each grade brings.
class ObjectStatic : public ScaffoldBuilding
{
public:
    std::vector<ScaffoldSpot> scaffoldSpots(int grade) const override;
    engine::Vec2 getApproachPoint() const override { return {0, getTileRectangleSize().height}; }
    bool handleInteraction() override;
    void onUpgradeFinished() override;
    void onObjectLoaded() override;
};
