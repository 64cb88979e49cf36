/*
 * Runs a voyage's route on the game clock and lets a ship follow it. An update advances the curve,
 * reports its front point to the delegate, and at the end of a leg either turns the curve back or
 * closes the voyage with the world map. The ship is such a delegate and plans no movement of its
 * own: its position, fade and opacity come from the route.
 */
#include "voyages/worldmap/path/ExpeditionPath.h"

#include "core/clock/Timer.h"
#include "core/tables/objects/ManagerObject.h"
#include "engine/actions/ActionInterval.h"
#include "engine/sprite/Sprite.h"
#include "map/drawing/CDashedCurve.h"
#include "voyages/worldmap/WorldMapController.h"

namespace {

constexpr float kShipScale = 0.4f;

DashedCurveConfig routeConfig(const std::vector<engine::Vec2>& points, engine::Color4B color)
{
    DashedCurveConfig config;
    config.color = color;
    config.thickness = 0.75f;
    config.length = 2.5f;
    config.gap = 3.0f;
    config.borderWidth = 0;
    config.points = points;
    return config;
}

} // namespace

ExpeditionPath* ExpeditionPath::create(const std::vector<engine::Vec2>& points, int portId,
                                       bool preview)
{
    return engine::createWith<ExpeditionPath>(points, portId, preview);
}

// A real route lies on a faint copy of itself drawn whole, so that the way ahead shows. It starts
// empty at the home port; a preview has no time and so stays whole.
bool ExpeditionPath::init(const std::vector<engine::Vec2>& points, int portId, bool preview)
{
    if (points.empty() || !Node::init()) return false;
    portId_ = portId;
    preview_ = preview;
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    if (!preview) {
        background_ = CDashedCurve::createWithConfig(routeConfig(points, {255, 255, 255, 100}));
        if (!background_) return false;
        background_->setProgress(1);
        addChild(background_.get());
    }
    curve_ = CDashedCurve::createWithConfig(routeConfig(
        points, preview ? engine::Color4B{0, 0, 0, 255} : engine::Color4B{255, 255, 255, 255}));
    if (!curve_) return false;
    // The route drives its curve on the game clock; the curve must not run on its own as well.
    curve_->unscheduleUpdate();
    if (background_) background_->unscheduleUpdate();
    curve_->setStatic(false);
    if (!preview) curve_->setProgress(0);
    addChild(curve_.get(), 1);
    scheduleUpdate();
    return true;
}

void ExpeditionPath::onEnter()
{
    // onExit stops the updates, so a route put back into the tree has to start them again.
    Node::onEnter();
    scheduleUpdate();
}

void ExpeditionPath::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ExpeditionPath::setDuration(double seconds)
{
    if (curve_) curve_->setDuration(seconds);
}

void ExpeditionPath::reportFront()
{
    if (delegate_ && curve_)
        delegate_->onExpeditionPathUpdated(curve_->getExtremePoint(),
                                           curve_->getExtremePointAngle(), curve_->isReversed());
}

void ExpeditionPath::update(float)
{
    if (!curve_) return;
    // The callbacks below can drop the last outside reference to this route; the hold keeps it
    // alive until update returns.
    engine::Ref<ExpeditionPath> hold = this;
    curve_->update(static_cast<float>(Timer::getElapsedTime()));
    reportFront();
    // Without a duration a route is not taken as finished, whatever isDone says.
    if (preview_ || !curve_->isDone() || curve_->getDuration() <= 0) return;
    // The outward end turns the curve directly and not through this class's setReversed, so the
    // delegate hears of no completion and the ship does not fade out at the destination.
    if (curve_->isReversed())
        onExpeditionPathCompleted();
    else
        curve_->setReversed(true);
}

// The route is back at the home port: the ship has arrived and the world map drops both.
void ExpeditionPath::onExpeditionPathCompleted()
{
    // Stopped first, so that no later frame ends the same voyage again. The delegate is told
    // before the world map, which drops the route and its ship.
    unscheduleUpdate();
    if (delegate_) delegate_->onExpeditionPathCompleted();
    WorldMapController::sharedController()->finishExpedition(portId_);
}

void ExpeditionPath::setProgress(float progress)
{
    if (!curve_) return;
    curve_->setProgress(progress);
    reportFront();
}

void ExpeditionPath::setReversed(bool reversed)
{
    if (!curve_) return;
    curve_->setReversed(reversed);
    if (delegate_) delegate_->onExpeditionPathCompleted();
}

bool ExpeditionPath::isReversed() const
{
    return curve_ && curve_->isReversed();
}

void ExpeditionPath::setTimeFactor(float factor)
{
    if (!curve_) return;
    // Compared before the new factor is set. The mark stays once made: going from 2 to 3 sets it,
    // and going back to 2 does not clear it.
    if (factor > curve_->getSpeedFactor()) accelerated_ = true;
    curve_->setSpeedFactor(factor);
}

void ExpeditionPath::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    // The delegate need not be a child of the route, so the opacity is passed on to it explicitly.
    if (delegate_) delegate_->onExpeditionPathOpacityChanged(opacity);
}

// --- the ship

ExpeditionShip* ExpeditionShip::create(int shipId, int portId)
{
    return engine::createWith<ExpeditionShip>(shipId, portId);
}

bool ExpeditionShip::init(int shipId, int portId)
{
    if (!Node::init()) return false;
    const ObjectInfo* info = ManagerObject::getObjectInfo(shipId);
    if (!info) return false;
    sprite_ = engine::Sprite::create("worldMap/ships/" + info->adminName + ".png");
    if (!sprite_) return false;
    shipId_ = shipId;
    portId_ = portId;
    const engine::Size size = sprite_->getContentSize();
    // The node takes the shown size, since taps are tested against its bounding box: a picture of
    // 100 by 50 gives 40 by 20, with the sprite centred at 20, 10.
    setContentSize({size.width * kShipScale, size.height * kShipScale});
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    sprite_->setScale(kShipScale);
    sprite_->setPosition(getContentSize().toVec2() / 2);
    // Invisible until the route passes on an opacity.
    sprite_->setOpacity(0);
    addChild(sprite_.get());
    return true;
}

bool ExpeditionShip::onTouchBegan(const engine::Vec2& point)
{
    armed_ = getBoundingBox().containsPoint(point);
    return armed_;
}

bool ExpeditionShip::onTouchEnded(const engine::Vec2& point)
{
    if (!armed_) return false;
    // Cleared whatever the outcome, so a second end without a new beginning is no tap.
    armed_ = false;
    return getBoundingBox().containsPoint(point);
}

void ExpeditionShip::onExpeditionPathUpdated(const engine::Vec2& point, float, bool)
{
    setPosition(point);
}

void ExpeditionShip::onExpeditionPathCompleted()
{
    if (sprite_) sprite_->runAction(engine::FadeTo::create(0.3f, 0));
}

void ExpeditionShip::onExpeditionPathOpacityChanged(uint8_t opacity)
{
    if (sprite_) sprite_->setOpacity(opacity);
}
