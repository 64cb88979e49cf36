/*
 * Builds the two rope pieces of a fence post when it enters the scene and shows or hides them as
 * links change. The link flags are stored apart from the sprites, so link() and unlink() work
 * before or after createSegments().
 */
#include "map/objects/kinds/ObjectRopeFence.h"

#include "core/tables/objects/ManagerObject.h"
#include "engine/sprite/SpriteFrameCache.h"

ObjectRopeFence* ObjectRopeFence::create()
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(std::string("rope_fence"));
    return info ? createWithObjectInfo<ObjectRopeFence>(info) : nullptr;
}

void ObjectRopeFence::onEnter()
{
    CMapObjectStatic::onEnter();
    createSegments();
}

void ObjectRopeFence::createSegments()
{
    setCascadeOpacityEnabled(true);
    const auto segment = [this](const char* side, const engine::Vec2& anchor, bool visible,
                                engine::Ref<engine::Sprite>& slot) {
        if (slot) return; // made on the first entry into the scene
        // A frame of the object sheets when they hold it, else the picture file of that name.
        const std::string name = getAdminName() + side;
        // Nothing sets a position, so the anchors alone place the pieces: -0.2 lifts the top one a
        // fifth of its height above the post's origin.
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::shared().getSpriteFrameByName(name))
            slot = engine::Sprite::createWithSpriteFrame(frame);
        else
            slot = engine::Sprite::create("object/" + name);
        // With no picture the slot stays empty, and the next entry into the scene tries again.
        if (!slot) return;
        slot->setAnchorPoint(anchor);
        slot->setVisible(visible);
        slot->setCascadeOpacityEnabled(true);
        addChild(slot.get());
    };
    segment("_right_2.png", engine::Vec2(0.5f, 0.3f), leftLinked_, leftSegment_);
    segment("_left_2.png", engine::Vec2(0.5f, -0.2f), topLinked_, topSegment_);
}

void ObjectRopeFence::setLinked(kDirection direction, bool linked)
{
    // The flag is set even without a sprite, since createSegments() reads it for the first
    // visibility.
    if (direction == kDirectionDownLeft) {
        leftLinked_ = linked;
        if (leftSegment_) leftSegment_->setVisible(linked);
    } else if (direction == kDirectionUpLeft) {
        topLinked_ = linked;
        if (topSegment_) topSegment_->setVisible(linked);
    }
}
