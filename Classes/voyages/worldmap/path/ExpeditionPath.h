#pragma once

#include <vector>

#include "engine/scene/Node.h"

class CDashedCurve;
namespace engine {
class Sprite;
}

// Hears where the front end of a route is, when the route is done, and how opaque it is.
class ExpeditionPathDelegate
{
public:
    virtual ~ExpeditionPathDelegate() = default;
    virtual void onExpeditionPathUpdated(const engine::Vec2& point, float angle, bool reversed) = 0;
    virtual void onExpeditionPathCompleted() = 0;
    virtual void onExpeditionPathOpacityChanged(uint8_t opacity) = 0;
};

// The dashed route of a voyage on the chart. On the way out it grows from the home port to the
// destination over half the voyage; then it shrinks back over the other half, and when it is gone
// the world map is told that the voyage is home. A preview route is drawn whole, in black, and
// never moves.
class ExpeditionPath : public engine::Node
{
public:
    static ExpeditionPath* create(const std::vector<engine::Vec2>& points, int portId,
                                  bool preview);

    int getPortID() const { return portId_; }
    ExpeditionPathDelegate* getDelegate() const { return delegate_; }
    void setDelegate(ExpeditionPathDelegate* delegate) { delegate_ = delegate; }
    bool isPreview() const { return preview_; }
    bool isAccelerated() const { return accelerated_; }
    CDashedCurve* getCurve() const { return curve_.get(); }

    // Seconds of game time for one leg.
    void setDuration(double seconds);
    void setProgress(float progress);
    // Turns the route homeward; the ship on it is told that its outward leg is over.
    void setReversed(bool reversed);
    bool isReversed() const;
    // A sped-up voyage runs the rest of its leg this many times faster.
    void setTimeFactor(float factor);

    void setOpacity(uint8_t opacity) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    ExpeditionPath() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    using engine::Node::init;
    bool init(const std::vector<engine::Vec2>& points, int portId, bool preview);

    void onExpeditionPathCompleted();
    void reportFront();

    int portId_ = 0;
    ExpeditionPathDelegate* delegate_ = nullptr;
    bool accelerated_ = false;
    bool preview_ = false;
    engine::Ref<CDashedCurve> background_;
    engine::Ref<CDashedCurve> curve_;
};

// The little ship that sails at the front end of a route. It can be tapped.
class ExpeditionShip : public engine::Node, public ExpeditionPathDelegate
{
public:
    // shipId is the design object of the ship's kind.
    static ExpeditionShip* create(int shipId, int portId);

    int getPortID() const { return portId_; }
    int getShipID() const { return shipId_; }
    engine::Sprite* getSprite() const { return sprite_.get(); }

    // Points in the parent's coordinates. A touch that began on the ship and ends on it is a tap.
    bool onTouchBegan(const engine::Vec2& point);
    bool onTouchEnded(const engine::Vec2& point);

    void onExpeditionPathUpdated(const engine::Vec2& point, float angle, bool reversed) override;
    void onExpeditionPathCompleted() override;
    void onExpeditionPathOpacityChanged(uint8_t opacity) override;

private:
    ExpeditionShip() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    using engine::Node::init;
    bool init(int shipId, int portId);

    int portId_ = 0;
    int shipId_ = 0;
    engine::Ref<engine::Sprite> sprite_;
    bool armed_ = false;
};
