#pragma once

#include <string>

#include "map/objects/static/CMapObjectStatic.h"

// The places on the island worth exploring: a rune cave, a broken tower, a wrecked ship, a mage
// tower and a statue of Poseidon. Which one an object is follows from its admin name and decides
// how its explorers work and which achievement an exploration counts toward.
enum kAnomalyKind : int {
    kAnomalyKindNone = 0,
    kAnomalyKindRuneCave = 1,
    kAnomalyKindDestroyedTower = 2,
    kAnomalyKindDestroyedShip = 3,
    kAnomalyKindMageTower = 4,
    kAnomalyKindPoseidon = 5,
};

class ObjectAnomaly : public CMapObjectStatic
{
public:
    static kAnomalyKind kindForAdminName(const std::string& name);

    void onObjectCreated() override;
    bool canBeLocked() const override { return true; }
    bool canBeHidden() const override { return true; }
    engine::Vec2 getApproachPoint() const override { return {1.3f, 0.3f}; }
    // The statue shows whether it has been opened; the others have one picture.
    std::string getImageFileName() const override;

    kAnomalyKind getAnomalyKind() const { return kind_; }

private:
    kAnomalyKind kind_ = kAnomalyKindNone;
};

// The festive tree: upgraded through the action window, and at its highest grade a source of
// revenue by itself. It is never sold.
class ObjectChristmasTree : public CMapObjectStatic
{
public:
    bool canEnterState(kMapObjectState state) const override;
    bool canBeHidden() const override { return true; }
    // One picture per grade up to the third; a grade being built shows the one before.
    std::string getImageFileName() const override;
};
