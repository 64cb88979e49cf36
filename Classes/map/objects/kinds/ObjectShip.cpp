/*
 * Puts a returned ship on screen and pays out its revenue. Creation picks the picture from the
 * port's record and copies the voyage's revenue; the floating icon, the collect bar and the payout
 * all work from that copy. A touch is accepted while the icon is up, and
 * collectProgressIsFinished() splits the revenue into what fits and what does not before
 * completing the expedition.
 */
#include "map/objects/kinds/ObjectShip.h"

#include <algorithm>

#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "interface/controller/InterfaceController.h"
#include "map/icons/FloatingIcon.h"
#include "map/objects/kinds/BuildingParts.h"
#include "voyages/expeditions/ExpeditionController.h"

using engine::Vec2;

namespace {

constexpr int kLargestShipClass = 5;
constexpr float kRockTime = 1.5f;
constexpr float kRockDegrees = 1;
constexpr float kFadeTime = 0.3f;
constexpr int kOverShipZ = 100;
constexpr float kFlightDelay = 0.3f;

} // namespace

ObjectShip* ObjectShip::create(int portId)
{
    return engine::createBy<ObjectShip>(&ObjectShip::initWithPortID, portId);
}

bool ObjectShip::initWithPortID(int portId)
{
    const ObjectPortConfig* port = ManagerObjectPort::getPortInfo(portId);
    if (!port || !Node::init()) return false;
    // Classes above the largest share its picture: a port asking for class 7 would get class 5.
    const int shipClass = std::min(port->getMinShipClassNum(), kLargestShipClass);
    const std::string& name =
        ManagerObject::getObjectAdminName(ManagerObject::getObjectID(kObjectTypeShip, shipClass));
    ship_ = engine::Sprite::create("ships/" + name + "_0.png");
    if (!ship_) return false;
    setContentSize(ship_->getContentSize());
    // Makes the anchor count, so that setPosition() places the middle of the ship.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ship_->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    // The two turns cancel out, so each three second cycle swings one degree out and back and the
    // angle never drifts.
    ship_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateBy::create(kRockTime, kRockDegrees),
                                  engine::RotateBy::create(kRockTime, -kRockDegrees)})));
    addChild(ship_.get());
    portId_ = portId;
    // Without a controller the revenue stays empty and the ship is still created.
    if (const ExpeditionController* voyages = ExpeditionController::sharedController())
        revenue_ = voyages->getExpeditionRevenue(portId);
    setCascadeOpacityEnabled(true);
    return true;
}

bool ObjectShip::onTouchBegan(const Vec2& point)
{
    if (!floatingIcon_) return false;
    touchStarted_ = getBoundingBox().containsPoint(point);
    return touchStarted_;
}

bool ObjectShip::onTouchEnded(const Vec2& point)
{
    if (!touchStarted_) return false;
    // Cleared before the test, so one press gives at most one accepted release, even when the
    // finger has slid off the ship.
    touchStarted_ = false;
    return getBoundingBox().containsPoint(point);
}

void ObjectShip::addFloatingIcon()
{
    // An icon already shown is kept and only has its type set again, so repeated calls neither
    // stack icons nor restart the fade.
    if (!floatingIcon_) {
        FloatingIcon* icon = FloatingIcon::create();
        if (!icon) return;
        icon->setOpacity(0);
        icon->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height));
        icon->runAction(engine::FadeTo::create(kFadeTime, 255));
        addChild(icon, kOverShipZ);
        floatingIcon_ = icon;
    }
    floatingIcon_->setIconType(kObjectIconResource, revenue_.getMainResourceID());
}

void ObjectShip::removeFloatingIcon()
{
    if (!floatingIcon_) return;
    // The fading icon stays a child until RemoveSelf takes it out. The reference is dropped at
    // once, so new touches stop counting during the fade and addFloatingIcon() can make a fresh
    // icon meanwhile.
    floatingIcon_->runAction(engine::Sequence::create(
        {engine::FadeTo::create(kFadeTime, 0), engine::RemoveSelf::create()}));
    floatingIcon_ = nullptr;
}

void ObjectShip::addCollectBar()
{
    // Any earlier bar goes first, so the ship never shows two.
    removeCollectBar();
    const std::string icon =
        "resources/icons/" +
        ManagerResources::sharedManager().getResourceAdminName(revenue_.getMainResourceID()) +
        ".png";
    collectBar_ = CollectProgressBar::create(icon.c_str(), this);
    if (!collectBar_) return;
    collectBar_->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height));
    addChild(collectBar_.get(), kOverShipZ);
}

void ObjectShip::removeCollectBar()
{
    if (!collectBar_) return;
    collectBar_->removeFromParent();
    collectBar_ = nullptr;
}

bool ObjectShip::checkDropOverage() const
{
    // Empty revenue reports false, as there is nothing that could fail to fit.
    if (revenue_.empty()) return false;
    const ResBundle overage = ManagerResources::sharedManager().getOverage(revenue_);
    // Amounts are compared entry by entry: revenue of 50 with an overage of 50 gives true, while
    // an overage of 20 gives false because 30 would still fit.
    if (overage.size() != revenue_.size()) return false;
    for (unsigned i = 0; i < revenue_.size(); ++i)
        if (overage[i].getResourceAmount() != revenue_[i].getResourceAmount()) return false;
    return true;
}

void ObjectShip::collectProgressIsFinished()
{
    auto& resources = ManagerResources::sharedManager();
    // Taken before anything is added, since adding resources uses up the room it measures. For
    // revenue of 50 with room for 30, overage is 20 and fits is 30.
    const ResBundle overage = resources.getOverage(revenue_);
    const ResBundle fits = revenue_ - overage;
    [[maybe_unused]] const Vec2 from = convertToWorldSpace(
        collectBar_ ? collectBar_->getPosition()
                    : Vec2(getContentSize().width / 2, getContentSize().height / 2));
    for (unsigned i = 0; i < fits.size(); ++i) {
        // A resource with no room leaves nothing to credit, so it gets no flying drop either.
        if (fits[i].getResourceAmount() <= 0) continue;
        InterfaceController::sharedController()->collectResourceDrop(fits[i], from, kFlightDelay);
        resources.addResource(fits[i]);
    }
    revenue_.clear();
    if (!overage.empty()) {
        // The ship keeps the part that did not fit, so getRevenue() afterwards returns the 20 of
        // the example, or nothing when all of it fitted.
        revenue_ = overage;
        resources.addExtraResource(overage);
    }
    if (ExpeditionController* voyages = ExpeditionController::sharedController())
        voyages->completeExpedition(portId_);
}
