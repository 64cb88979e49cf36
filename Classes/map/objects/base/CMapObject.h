#pragma once

#include "engine/scene/Node.h"
#include "interface/common/ITouchHandler.h"

// Everything that stands or walks on the island: a node that the map view may hand touches to.
// Taking touches can be switched off (while an object is being removed, or during story scenes);
// the base takes none, the kinds decide what a touch hits.
class CMapObject : public engine::Node, public ITouchHandler
{
public:
    virtual bool getTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool onTouchBegan(engine::Touch*) override { return false; }
    bool onTouchMoved(engine::Touch*) override { return false; }
    bool onTouchEnded(engine::Touch*) override { return false; }

protected:
    // Whether a touch, in node space, lies on the node's own rectangle (edges included).
    bool touchInContent(engine::Touch* touch) const;

private:
    bool touchEnabled_ = true;
};
