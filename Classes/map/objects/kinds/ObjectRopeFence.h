#pragma once

#include "engine/sprite/Sprite.h"
#include "map/grid/CCGrid.h"
#include "map/objects/static/CMapObjectStatic.h"

// One post of the rope fence a locked area lays along its border. A post draws the rope toward the
// next post: the left segment when linked down left, the top one when linked up left. The fence
// fades as a whole, so its segments take its opacity.
class ObjectRopeFence : public CMapObjectStatic
{
public:
    // A post of the design named "rope_fence"; null when the tables have none.
    static ObjectRopeFence* create();

    bool needEllipse() const override { return false; }
    void onEnter() override;

    engine::Sprite* getLeftSegment() const { return leftSegment_.get(); }
    void setLeftSegment(engine::Sprite* sprite) { leftSegment_ = sprite; }
    engine::Sprite* getTopSegment() const { return topSegment_.get(); }
    void setTopSegment(engine::Sprite* sprite) { topSegment_ = sprite; }

    // Directions down left (the left segment) and up left (the top one); others draw nothing.
    void link(kDirection direction) { setLinked(direction, true); }
    void unlink(kDirection direction) { setLinked(direction, false); }
    bool isLeftLinked() const { return leftLinked_; }
    bool isTopLinked() const { return topLinked_; }
    void createSegments();

private:
    void setLinked(kDirection direction, bool linked);

    engine::Ref<engine::Sprite> leftSegment_;
    engine::Ref<engine::Sprite> topSegment_;
    bool topLinked_ = false;
    bool leftLinked_ = false;
};
