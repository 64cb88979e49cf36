#pragma once

#include "map/objects/kinds/NeighbourPattern.h"
#include "map/objects/static/CMapObjectStatic.h"

// A road tile that joins up with the roads around it. Every frame it reads its four neighbours and
// picks the picture of that pattern; while it is being placed it shows no joins, and its
// neighbours join it only once it is down. Stone roads share the class but never join, since no
// neighbour counts as a plain road for them.
class ObjectRoad : public CMapObjectStatic
{
public:
    bool canBeLocked() const override { return true; }
    void onUpgradeFinished() override;
    std::string getImageFileName() const override;
    bool needEllipse() const override { return false; }
    void update(float dt) override;

    int getTotalWeight() const { return pattern_.weight(); }

private:
    // A road not yet looked at draws as the straight piece.
    NeighbourPattern pattern_{{1, 0, 1, 0}};
};
