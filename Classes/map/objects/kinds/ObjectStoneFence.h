#pragma once

#include <string>

#include "engine/sprite/Sprite.h"
#include "map/objects/kinds/NeighbourPattern.h"
#include "map/objects/static/CMapObjectStatic.h"

// A stone wall segment. Beside its two wall pieces it swaps its own picture with the pattern: a
// wall running only along one axis draws as that axis' piece, anything else as the pillar, with a
// cap when a wall joins it from the upper right. The look is only redrawn when the pattern
// changes, and not while the wall is being edited.
class ObjectStoneFence : public CMapObjectStatic
{
public:
    void onObjectCreated() override;
    bool canBeHidden() const override { return true; }
    void onUpgradeFinished() override;
    bool needEllipse() const override { return false; }
    void update(float dt) override;

    engine::Sprite* getLeftWallSprite() const { return leftWallSprite_.get(); }
    void setLeftWallSprite(engine::Sprite* sprite) { leftWallSprite_ = sprite; }
    engine::Sprite* getRightWallSprite() const { return rightWallSprite_.get(); }
    void setRightWallSprite(engine::Sprite* sprite) { rightWallSprite_ = sprite; }
    int getCurrentTotalWeight() const { return currentTotalWeight_; }
    void setCurrentTotalWeight(int weight) { currentTotalWeight_ = weight; }
    const std::string& getRightWallFileName() const { return rightWallFileName_; }
    void setRightWallFileName(const std::string& name) { rightWallFileName_ = name; }
    const std::string& getLeftWallFileName() const { return leftWallFileName_; }
    void setLeftWallFileName(const std::string& name) { leftWallFileName_ = name; }

    int getTotalWeight() const { return pattern_.weight(); }
    void updateFenceSegment();
    void createWalls();

private:
    engine::Ref<engine::Sprite> leftWallSprite_;
    engine::Ref<engine::Sprite> rightWallSprite_;
    int currentTotalWeight_ = 0;
    std::string rightWallFileName_;
    std::string leftWallFileName_;
    NeighbourPattern pattern_;
};
