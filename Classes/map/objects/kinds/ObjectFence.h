#pragma once

#include "engine/sprite/Sprite.h"
#include "map/objects/kinds/NeighbourPattern.h"
#include "map/objects/static/CMapObjectStatic.h"

// A wooden fence post whose two wall pieces reach toward the fences beside it: the left wall
// toward the lower-left neighbour, the right wall toward the lower-right one. While the fence is
// being placed, moved, stored or sold both walls are hidden, so the footprint reads clearly.
class ObjectFence : public CMapObjectStatic
{
public:
    void onObjectCreated() override;
    bool canBeHidden() const override { return true; }
    void onUpgradeFinished() override;
    bool needEllipse() const override { return false; }
    void update(float dt) override;

    int getTotalWeight() const { return pattern_.weight(); }
    void updateFenceSegment();
    void createWalls();
    engine::Sprite* getLeftWall() const { return leftWall_.get(); }
    engine::Sprite* getRightWall() const { return rightWall_.get(); }

private:
    NeighbourPattern pattern_;
    int lastWeight_ = 0;
    engine::Ref<engine::Sprite> leftWall_;
    engine::Ref<engine::Sprite> rightWall_;
};
