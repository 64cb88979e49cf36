/*
 * Shows the cargo ship of the visiting traders and reports taps on it to a delegate. Arriving and
 * leaving only swap the texture of the one ship sprite; no movement is started here. A tap is
 * reported when press and release both fall on the ship.
 */
#include "map/objects/kinds/ObjectTradeShip.h"

#include <string>

using engine::Vec2;

namespace {

const char* const kShipName = "cargo";

std::string shipPicture(const char* suffix)
{
    // The suffix completes the path, as in "ships/cargo_0.png".
    return std::string("ships/") + kShipName + suffix;
}

} // namespace

ObjectTradeShip* ObjectTradeShip::create(IObjectTradeShipDelegate* delegate)
{
    return engine::createBy<ObjectTradeShip>(&ObjectTradeShip::initWithDelegate, delegate);
}

bool ObjectTradeShip::initWithDelegate(IObjectTradeShipDelegate* delegate)
{
    if (!Node::init()) return false;
    ship_ = engine::Sprite::create(shipPicture("_0.png"));
    // Without the first picture creation fails, before the delegate is stored.
    if (!ship_) return false;
    delegate_ = delegate;
    setContentSize(ship_->getContentSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ship_->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    addChild(ship_.get());
    setCascadeOpacityEnabled(true);
    return true;
}

bool ObjectTradeShip::showPicture(const char* suffix)
{
    return ship_ && ship_->setTexture(shipPicture(suffix));
}

void ObjectTradeShip::startArrive()
{
    showPicture("_0.png");
}

void ObjectTradeShip::startLeave()
{
    showPicture("_1.png");
}

bool ObjectTradeShip::onTouchBegan(const Vec2& point)
{
    // Each press overwrites the flag, so one that misses the ship also clears an earlier press.
    touchStarted_ = getBoundingBox().containsPoint(point);
    return touchStarted_;
}

bool ObjectTradeShip::onTouchEnded(const Vec2& point)
{
    if (!touchStarted_) return false;
    touchStarted_ = false;
    // Sliding off before release cancels the tap, and the delegate hears nothing.
    if (!getBoundingBox().containsPoint(point)) return false;
    // The release is accepted even when there is no delegate to tell.
    if (delegate_) delegate_->onTradeShipClick();
    return true;
}
