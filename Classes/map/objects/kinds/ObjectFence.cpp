/*
 * Joins fence posts visually by showing a wall piece toward each lower neighbour that is also a
 * fence. The two sprites are made once when the object is created; from then on each update reads
 * the neighbours into pattern_ and updateFenceSegment turns that into visibility.
 */
#include "map/objects/kinds/ObjectFence.h"

#include "map/grid/CCGrid.h"
#include "map/objects/kinds/NextCopy.h"

namespace {

// Where each wall piece hangs from the post.
const engine::Vec2 kLeftWallAnchor(0.2f, 0.12f);
const engine::Vec2 kRightWallAnchor(-0.21f, 0.13f);

} // namespace

void ObjectFence::onObjectCreated()
{
    CMapObjectStatic::onObjectCreated();
    createWalls();
}

void ObjectFence::onUpgradeFinished()
{
    CMapObjectStatic::onUpgradeFinished();
    offerNextCopy(*this, false);
}

void ObjectFence::update(float dt)
{
    CMapObjectStatic::update(dt);
    // Read again on every update from the current position, so a moved post or a changed neighbour
    // needs no notice to be seen.
    pattern_ = NeighbourPattern::read(CCGrid::sharedGrid().convertMapToGridPos(getPosition()),
                                      kObjectTypeFence);
    updateFenceSegment();
}

void ObjectFence::updateFenceSegment()
{
    const bool editing = getCurrentState() != kMapObjectStateNone;
    if (leftWall_) leftWall_->setVisible(!editing && pattern_.flags[kDirectionDownLeft]);
    if (rightWall_) rightWall_->setVisible(!editing && pattern_.flags[kDirectionDownRight]);
    lastWeight_ = pattern_.weight();
}

void ObjectFence::createWalls()
{
    // The object is created again each time it enters the scene; its walls only once.
    if (leftWall_ || rightWall_) return;
    const auto wall = [this](const char* side, const engine::Vec2& anchor) {
        // An admin name "post" gives "object/post_left_2.png".
        engine::Ref<engine::Sprite> sprite =
            engine::Sprite::create("object/" + getAdminName() + side);
        // Without a picture the wall stays null, which is why updateFenceSegment tests each one. A
        // created wall stays hidden until the first update has read the neighbours.
        if (!sprite) return sprite;
        sprite->setAnchorPoint(anchor);
        sprite->setVisible(false);
        addChild(sprite.get());
        return sprite;
    };
    leftWall_ = wall("_left_2.png", kLeftWallAnchor);
    rightWall_ = wall("_right_2.png", kRightWallAnchor);
}
