/*
 * Builds the round button from a ship on a circle and a timer plate, and rebuilds it in place
 * whenever it is given another port. While on stage it is bound to its port's voyage through
 * ExpeditionController, whose ticks fill the time label. When the voyage ends, the time gives way
 * to an accept caption, a hint arrow appears and update() starts to flare the mark at a fixed
 * pace. Rebuilding undoes that, so a caller has to report the end again for a ship that is already
 * back.
 */
#include "voyages/expeditions/panel/ExpeditionMenuItem.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectExtras.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "interface/common/UIStyle.h"
#include "interface/widgets/ShadowLayer.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/hints/CHintController.h"

namespace {

constexpr float kTimeTextSize = 7.5f;
constexpr float kAcceptTextSize = 6;
// Seconds between two flares of the mark.
constexpr float kMarkInterval = 10;

engine::Label* timerLabel(const std::string& text, float size)
{
    LabelStyle style;
    style.size = size;
    style.hAlignment = engine::TextHAlignment::kCenter;
    engine::Label* label = createLabel(text, style);
    if (label) label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

// Shrinks a picture to fit inside a box, never growing it.
void squeezeNode(engine::Node* node, const engine::Size& box)
{
    const engine::Size size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // A 96 by 60 picture in a 48 by 48 box gets min(1, 0.5, 0.8) = 0.5. The smaller ratio keeps
    // the proportions, and the 1 keeps small pictures at their own size.
    node->setScale(std::min({1.0f, box.width / size.width, box.height / size.height}));
}

} // namespace

engine::Sprite* createPortShipSprite(int portID)
{
    const ObjectPortConfig* port = ManagerObjectPort::getPortInfo(portID);
    if (!port) return nullptr;
    const int shipId = ManagerObject::getObjectID(kObjectTypeShip, port->getMinShipClassNum());
    if (shipId == 0) return nullptr;
    const std::string frame = ManagerObject::getObjectAdminName(shipId) + ".png";
    // The frame is looked up first, so a ship without a picture yields null, which the button
    // answers with a bare circle.
    if (!engine::SpriteFrameCache::shared().getSpriteFrameByName(frame)) return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame);
}

ExpeditionMenuItem* ExpeditionMenuItem::create(int portID, engine::MenuCallback callback)
{
    auto* item = new ExpeditionMenuItem();
    // The base is set up without pictures because initWithPortID supplies them. If either step
    // fails, release() gives up the one reference that new created; on success the autorelease
    // pool takes it over.
    if (!item->MenuItemSprite::init(nullptr, nullptr, nullptr, std::move(callback)) ||
        !item->initWithPortID(portID)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

// Builds the button afresh for a port, dropping what the previous port left: its pictures, its
// accept caption and its mark's rhythm. A port without a known ship still gets its circle.
bool ExpeditionMenuItem::initWithPortID(int portID)
{
    engine::TextureCache& textures = engine::TextureCache::shared();
    engine::Texture2D* circle = textures.addImage("quest/circle.png");
    engine::Texture2D* timer = textures.addImage("interface/bg_timer.png");
    // Checked before anything is torn down, so a failed load leaves the button as it was.
    if (!circle || !timer) return false;
    const bool wasBound = bound_;
    // Has to come before portId_ changes: unbind() uses the stored port, and with the new one the
    // old binding would remain.
    if (wasBound) unbind();
    setNormalImage(nullptr);
    setSelectedImage(nullptr);
    for (engine::Node* old :
         {static_cast<engine::Node*>(timerBackground_.get()),
          static_cast<engine::Node*>(acceptLabel_.get()), static_cast<engine::Node*>(mark_.get())})
        if (old) old->removeFromParent();
    acceptLabel_ = nullptr;
    // The time label is a child of the plate and leaves the scene with it, so dropping the
    // reference is enough.
    timeLabel_ = nullptr;
    markInterval_ = 0;
    markTimer_ = 0;
    portId_ = portID;

    const engine::Size circleSize = circle->getContentSize();
    const engine::Size timerSize = timer->getContentSize();
    // With a 60 by 60 circle and a 50 by 20 plate the button is 60 by 76. The plate fills the
    // lowest 20 units and the circle starts at 16, so the two overlap by a fifth of the plate's
    // height.
    const engine::Size size{std::max(circleSize.width, timerSize.width),
                            circleSize.height + 0.8f * timerSize.height};
    timerBackground_ = engine::Sprite::createWithTexture(timer);
    timerBackground_->setAnchorPoint({0.5f, 0});
    timerBackground_->setPosition(size.width / 2, 0);
    addChild(timerBackground_.get(), -1);

    const engine::Vec2 centre{size.width / 2, size.height - circleSize.height / 2};
    normalCircle_ = engine::Sprite::createWithTexture(circle);
    selectedCircle_ = engine::Sprite::createWithTexture(circle);
    for (engine::Sprite* face : {normalCircle_.get(), selectedCircle_.get()}) {
        // Each face needs a ship sprite of its own, since a node can have just one parent.
        if (engine::Sprite* ship = createPortShipSprite(portID)) {
            squeezeNode(ship, {0.8f * circleSize.width, 0.8f * circleSize.height});
            ship->setPosition(circleSize.width / 2, circleSize.height / 2);
            face->addChild(ship);
        }
    }
    // The images sit at the item's origin: a holder each puts its circle where it belongs.
    engine::Node* normal = engine::Node::create();
    engine::Node* selected = engine::Node::create();
    normal->setContentSize(size);
    selected->setContentSize(size);
    normalCircle_->setPosition(centre);
    selectedCircle_->setPosition(centre);
    // The pressed look is the same circle, a tenth larger.
    selectedCircle_->setScale(1.1f);
    normal->addChild(normalCircle_.get());
    selected->addChild(selectedCircle_.get());
    setNormalImage(normal);
    setSelectedImage(selected);
    setContentSize(size);

    timeLabel_ = timerLabel("", kTimeTextSize);
    if (timeLabel_) {
        timeLabel_->setPosition(timerSize.width / 2, 0.57f * timerSize.height);
        timerBackground_->addChild(timeLabel_.get());
    }
    if ((mark_ = engine::ParticleSystem::create("particles/mark.plist"))) {
        mark_->setPosition(centre);
        mark_->setScale(0.5f);
        // The mark is kept silent here; update() sets it off with resetSystem() once the voyage
        // has ended.
        mark_->stopSystem();
        addChild(mark_.get(), 10);
    }
    // Bound again only if it was bound before, and not until the labels exist. A button that is
    // still being created waits for onEnter.
    if (wasBound) bind();
    return true;
}

void ExpeditionMenuItem::bind()
{
    // bound_ keeps bind and unbind in pairs, so a repeated call neither registers the button twice
    // nor removes it twice.
    if (bound_) return;
    ExpeditionController::sharedController()->bindExpeditionDelegate(portId_, this);
    bound_ = true;
}

void ExpeditionMenuItem::unbind()
{
    if (!bound_) return;
    ExpeditionController::sharedController()->unbindExpeditionDelegate(portId_, this);
    bound_ = false;
}

void ExpeditionMenuItem::onEnter()
{
    MenuItemSprite::onEnter();
    scheduleUpdate();
    bind();
}

void ExpeditionMenuItem::onExit()
{
    unbind();
    unscheduleUpdate();
    MenuItemSprite::onExit();
}

void ExpeditionMenuItem::onExpeditionTimerTick(const CExpedition* expedition)
{
    // Once the voyage has ended timeLabel_ is null, so late ticks stop here.
    if (!isVisible() || !timeLabel_ || !expedition) return;
    timeLabel_->setString(secondsToString(static_cast<int>(expedition->timeLeft())));
}

void ExpeditionMenuItem::onExpeditionEnded()
{
    // The end can be reported both by the panel's event and by its updateShipItem; an existing
    // caption means the change has already been made.
    if (acceptLabel_) return;
    // The member is emptied at once so that ticks stop writing, while the old label stays on the
    // plate as its child, fades for half a second and removes itself.
    if (engine::Ref<engine::Label> old = std::move(timeLabel_))
        old->runAction(engine::Sequence::create(
            {engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()}));
    acceptLabel_ =
        timerLabel(getLocalizedText("button_accept", "expedition", "Accept"), kAcceptTextSize);
    if (acceptLabel_) {
        const engine::Size timer = timerBackground_->getContentSize();
        acceptLabel_->setPosition(0.5f * timer.width, 0.57f * timer.height);
        acceptLabel_->setOpacity(0);
        timerBackground_->addChild(acceptLabel_.get());
        acceptLabel_->runAction(engine::Sequence::create(
            {engine::FadeTo::create(0.3f, 255),
             engine::CallFunc::create([this] { showHint(false); }, this)}));
    }
    markInterval_ = kMarkInterval;
}

void ExpeditionMenuItem::update(float dt)
{
    // The interval is zero until the voyage ends, and no time is gathered before that, so the
    // first flare comes a full ten seconds after the end.
    if (markInterval_ <= 0) return;
    markTimer_ += dt;
    if (markTimer_ < markInterval_) return;
    markTimer_ = 0;
    if (mark_) mark_->resetSystem();
}

// An endless arrow stays: only the tutorial may put another one up.
void ExpeditionMenuItem::showHint(bool tutorial)
{
    // A bounce count of zero means endless. If the tutorial's arrow is up when the accept caption
    // finishes fading in, the plain hint leaves it untouched.
    if (hintArrow_ && hintArrow_->getBouncesCount() < 1 && !tutorial) return;
    if (!hintArrow_) {
        hintArrow_ = HintArrow::createWithDirection(kHintArrowLeft);
        if (!hintArrow_) return;
        hintArrow_->setObserver(this);
        addChild(hintArrow_.get(), 10);
    }
    hintArrow_->setPosition(0, getContentSize().height / 2);
    // An arrow that is already up is reused with new settings: endless for the tutorial, four
    // bounces otherwise.
    hintArrow_->setBouncesCount(tutorial ? 0 : 4);
    if (tutorial) {
        hintArrow_->setLabelText("");
        // Registers the button as an allowed touch target, so that the tutorial's touch handling
        // lets taps on it through.
        CHintController::sharedController().addTouchHandler(this);
        CFocusController& focus = CFocusController::sharedController();
        focus.showFocus(kFocusModeHud);
        focus.setFocusPos(
            convertToWorldSpace({getContentSize().width / 2, getContentSize().height / 2}));
        // The scale widens the focus but does not narrow it: a button 60 wide gives a radius of
        // 108 at scale 1.2 and 90 at scale 0.8.
        focus.setFocusRadius(1.5f * getContentSize().width * std::max(1.0f, getScale()));
    } else {
        hintArrow_->setLabelText(getLocalizedText("progress", "arrow", ""));
    }
    hintArrow_->startAnimation();
}

void ExpeditionMenuItem::onEndHintArrowAnimation(HintArrow* arrow)
{
    // Only the current arrow is let go, so a late report from another one does not drop it; the
    // next showHint then makes a new arrow.
    if (arrow == hintArrow_.get()) hintArrow_ = nullptr;
}
