#pragma once

#include "core/data/ResBundle.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "interface/widgets/ProgressWidgets.h"
#include "map/icons/FloatingIcon.h"

// A ship back from a voyage, rocking on the swell as it sails into the port. It carries the
// voyage's revenue; when the revenue is collected what fits goes to the counters, the rest waits
// in the extra amounts, and the voyage is completed. A plain node, so that fading it in shows the
// ship and never a backing rectangle.
class ObjectShip : public engine::Node, public CollectProgressBarDelegate
{
public:
    // Null when the port has no record or its ship has no picture.
    static ObjectShip* create(int portId);

    ObjectShip() = default;

    virtual int getPortID() const { return portId_; }
    // Both in the parent's space; a touch counts only while the floating icon is shown.
    virtual bool onTouchBegan(const engine::Vec2& point);
    virtual bool onTouchEnded(const engine::Vec2& point);
    void collectProgressIsFinished() override;
    virtual bool initWithPortID(int portId);

    void addFloatingIcon();
    void removeFloatingIcon();
    void addCollectBar();
    void removeCollectBar();
    // True when nothing of the revenue would fit.
    bool checkDropOverage() const;

    const ResBundle& getRevenue() const { return revenue_; }
    engine::Sprite* getShipSprite() const { return ship_.get(); }
    CollectProgressBar* getCollectBar() const { return collectBar_.get(); }

private:
    int portId_ = 0;
    engine::Ref<engine::Sprite> ship_;
    engine::Ref<CollectProgressBar> collectBar_;
    engine::Ref<FloatingIcon> floatingIcon_;
    ResBundle revenue_;
    bool touchStarted_ = false;
};
