/*
 * Redraws a stone wall as its neighbours change. Each frame update() reads the pattern and passes
 * it to updateFenceSegment(), which compares its weight with the last one drawn and then sets the
 * side walls and the main picture. createWalls() has to run first, as it also fills in the file
 * names that the straight pictures use.
 */
#include "map/objects/kinds/ObjectStoneFence.h"

#include "map/grid/CCGrid.h"
#include "map/objects/kinds/NextCopy.h"

namespace {

// The walls get no position of their own, so these anchors alone place them. A negative x puts the
// whole sprite to the right of the segment's origin.
const engine::Vec2 kLeftWallAnchor(0.2f, 0.12f);
const engine::Vec2 kRightWallAnchor(-0.21f, 0.13f);
// Patterns that draw as one straight piece instead of the pillar.
constexpr int kAlongRightWall = 101;
constexpr int kAlongLeftWall = 1010;

} // namespace

void ObjectStoneFence::onObjectCreated()
{
    CMapObjectStatic::onObjectCreated();
    createWalls();
}

void ObjectStoneFence::onUpgradeFinished()
{
    CMapObjectStatic::onUpgradeFinished();
    offerNextCopy(*this, false);
}

void ObjectStoneFence::update(float dt)
{
    CMapObjectStatic::update(dt);
    pattern_ = NeighbourPattern::read(CCGrid::sharedGrid().convertMapToGridPos(getPosition()),
                                      kObjectTypeStoneFence);
    updateFenceSegment();
}

void ObjectStoneFence::updateFenceSegment()
{
    const int weight = pattern_.weight();
    if (weight == currentTotalWeight_) return;
    // Returns without recording the weight, so a weight that still differs is drawn once the state
    // is back to none.
    if (getCurrentState() != kMapObjectStateNone) {
        if (leftWallSprite_) leftWallSprite_->setVisible(false);
        if (rightWallSprite_) rightWallSprite_->setVisible(false);
        return;
    }
    if (rightWallSprite_) rightWallSprite_->setVisible(pattern_.flags[kDirectionDownRight]);
    if (leftWallSprite_) leftWallSprite_->setVisible(pattern_.flags[kDirectionDownLeft]);
    // Only a full pair counts as straight. A wall end with the single weight 1 falls through to
    // the pillar, unlike a road's dead end.
    if (weight == kAlongRightWall)
        changeImage(rightWallFileName_, false);
    else if (weight == kAlongLeftWall)
        changeImage(leftWallFileName_, false);
    else
        changeImage(std::string("stone_fence_2") + (pattern_.flags[kDirectionUpRight] ? "_2" : "") +
                        ".png",
                    false);
    currentTotalWeight_ = weight;
}

void ObjectStoneFence::createWalls()
{
    // Either wall being present, even one given through a setter, stops the creation, so a second
    // call adds no duplicates.
    if (leftWallSprite_ || rightWallSprite_) return;
    leftWallFileName_ = getAdminName() + "_left_2.png";
    rightWallFileName_ = getAdminName() + "_right_2.png";
    const auto wall = [this](const std::string& frame, const engine::Vec2& anchor) {
        engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
        // A missing frame gives an empty reference, which is why updateFenceSegment() tests each
        // wall before use.
        if (!sprite) return sprite;
        sprite->setAnchorPoint(anchor);
        addChild(sprite.get());
        sprite->setVisible(false);
        return sprite;
    };
    leftWallSprite_ = wall(leftWallFileName_, kLeftWallAnchor);
    rightWallSprite_ = wall(rightWallFileName_, kRightWallAnchor);
}
