/*
 * Shows one ship slot and turns its state into a single offered action. updateContent() is the
 * centre: it first checks the lock, then has selectAccessibleEvent() pick the event, and from that
 * event builds the title, button, price and timer plate. Presses from the menu or from the touch
 * methods meet in onMenuItemPressed(), which passes them to the handler. While the plate is on
 * stage it is bound to its ship and, during a voyage, to the expedition, whose ticks refresh only
 * the time and the price. A change of state shows only after updateContent() runs again.
 */
#include "voyages/ships/plate/CShipFrame.h"

#include <climits>
#include <cmath>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "engine/render/GLProgramCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/Shaders.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/ships/ShipsController.h"

namespace {

// Titles and button captions are looked up in this text group, while the lock texts in addLock()
// are looked up without one.
constexpr const char* kGroup = "ship_frame";
const engine::Color4B kBlack{0, 0, 0, 255};
// The button's width as a share of the plate's.
constexpr float kButtonShare = 0.92f;
// The crystal beside a speed-up's price.
constexpr float kPriceIconScale = 0.75f;

// What each event shows and whether its button may be pressed.
struct EventLook
{
    const char* title;
    const char* button;
    // Colour depends on the event alone. Whether the button is greyed or can be pressed also
    // depends on the speed-up flags, so updateContent() decides that.
    kButtonColor color;
};

// A selectable ship and one barred by the world map share the same look; updateContent() greys and
// disables the second.
EventLook lookOf(kShipFrameEvent event)
{
    switch (event) {
    case kShipFrameEventSelect:
    case kShipFrameEventSelectLocked:
        return {"label_ready", "button_select", kButtonColorGreen};
    case kShipFrameEventUnselect:
        return {"label_selected", "button_unselect", kButtonColorGreen};
    case kShipFrameEventBuild:
        return {"label_empty_slot", "button_build", kButtonColorYellow};
    case kShipFrameEventRepair:
        return {"label_wrecked", "button_repair", kButtonColorRed};
    case kShipFrameEventAccept:
        return {"label_waiting", "button_accept", kButtonColorGreen};
    case kShipFrameEventSpeedupExpedition:
        return {"label_on_way", "button_speedup", kButtonColorBlue};
    case kShipFrameEventSpeedupBuild:
        return {"label_under_construction", "button_speedup", kButtonColorBlue};
    case kShipFrameEventSpeedupRepair:
        return {"label_under_repair", "button_speedup", kButtonColorBlue};
    case kShipFrameEventNone:
        break;
    }
    return {"label_locked", "", kButtonColorGreen};
}

bool isSpeedup(kShipFrameEvent event)
{
    // This relies on the order of the enum: the three speed-up events have the highest values, 7
    // to 9. An event added after them would be taken for a speed-up and given a price and a timer.
    return event >= kShipFrameEventSpeedupExpedition;
}

engine::Label* plateLabel(const std::string& text, float size, const engine::Color4B& colour,
                          float width = 0)
{
    LabelStyle style;
    style.size = size;
    style.color = colour;
    style.box = {width, 0};
    style.hAlignment = engine::TextHAlignment::kCenter;
    engine::Label* label = createLabel(text, style);
    // Labels are placed by their centre, which the row arithmetic in showPrice() depends on.
    if (label) label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

// The normal program is set back explicitly because the paper, picture and title outlive a lock
// and must regain their colour. Null is allowed, as optional parts may not have been created.
void drawGrey(engine::Node* node, bool grey)
{
    if (!node) return;
    node->setGLProgram(
        grey ? shaders::getGrayscaleShader()
             : engine::GLProgramCache::shared().get(engine::GLProgramCache::kTextureColor));
}

} // namespace

CShipFrame* CShipFrame::create(int shipID, int uniqueID)
{
    auto* frame = new CShipFrame();
    if (!frame->init(shipID, uniqueID)) {
        frame->release();
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

// Both bindings were made with this object's address, so they have to end before it is destroyed.
CShipFrame::~CShipFrame()
{
    unwatchShip();
    unwatchExpedition();
}

bool CShipFrame::init(int shipID, int uniqueID)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(shipID);
    const std::string frame = ManagerObject::getObjectAdminName(shipID) + ".png";
    // The picture's frame is checked here because the sprite made from it below is used without a
    // null test. The ship sheet must therefore be in the cache before any plate is created.
    if (!info || !Node::init() || !engine::SpriteFrameCache::shared().getSpriteFrameByName(frame))
        return false;
    paper_ = engine::Sprite::create("interface/window/paper_frame.png");
    if (!paper_) return false;
    shipId_ = shipID;
    uniqueId_ = uniqueID;
    // The ids and the level are set before updateContent() at the end of init(), which reads them
    // through addLock().
    requiredLevel_ = info->getUserXPLevel();
    const engine::Size size = paper_->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    paper_->setPosition(size.width / 2, size.height / 2);
    addChild(paper_.get());

    picture_ = engine::Sprite::createWithSpriteFrameName(frame);
    picture_->setPosition(size.width / 2, 0.55f * size.height);
    addChild(picture_.get(), 1);

    menu_ = engine::Menu::create();
    menu_->setTouchPriority(kTouchPriorityWindowMenu);
    // With the menu at the plate's origin, the positions of its items are plate coordinates too.
    menu_->setPosition(0, 0);
    addChild(menu_.get(), 10);

    // The timer plate is optional; without it the ship plate still works but shows no time. It
    // starts hidden at scale 0, so its first appearance grows from nothing.
    if ((timerPlate_ = engine::Sprite::create("bg_extra_item_plate.png"))) {
        timerPlate_->setAnchorPoint({0.5f, 0.1f});
        timerPlate_->setPosition(size.width / 2, 0.25f * size.height);
        timerPlate_->setScale(0);
        timerPlate_->setVisible(false);
        addChild(timerPlate_.get(), 5);
        timerLabel_ = plateLabel("", 7, {255, 255, 255, 255});
        if (timerLabel_) {
            timerLabel_->setPosition(timerPlate_->getContentSize().width / 2,
                                     timerPlate_->getContentSize().height / 2);
            timerPlate_->addChild(timerLabel_.get());
        }
    }
    title_ = plateLabel("", 7, kBlack);
    if (title_) {
        title_->setPosition(size.width / 2, 0.87f * size.height);
        addChild(title_.get(), 2);
    }
    if (uniqueId_ > 0) watchShip();
    updateContent();
    return true;
}

// A kind is locked below its level, or while a building it needs is missing.
bool CShipFrame::addLock()
{
    lockText_.clear();
    // The level comes first, and buildings are looked at only once it is reached, so a plate names
    // one obstacle at a time.
    if (getCurrentXPLevel() < requiredLevel_) {
        lockText_ = getLocalizedText("level_constraint", nullptr, "Level {level}");
        replaceAllSubStr(lockText_, "{level}", std::to_string(requiredLevel_));
    } else {
        for (const GradeDependency& dependency :
             ManagerObjectRelations::getGradeDependencies(shipId_, 1)) {
            // Buildings count from the required grade upwards. If two of grade 3 are needed and
            // one of grade 5 is owned, 1 is less than 2 and the kind stays locked, with 3 put in
            // for the grade.
            const int owned = ManagerMapObjectState::sharedManager().getObjectsCount(
                dependency.getObjectID(), dependency.getParam1(), INT_MAX);
            if (owned >= dependency.getParam2()) continue;
            lockText_ = getLocalizedText("build_dependency_single", nullptr, "{name} {grade}");
            replaceAllSubStr(lockText_, "{name}",
                             getObjectLocalizedName(dependency.getObjectID(), ""));
            replaceAllSubStr(lockText_, "{grade}", std::to_string(dependency.getParam1()));
            // Only the first unmet dependency is shown.
            break;
        }
    }
    // The text doubles as the verdict, so a branch that finds an obstacle must leave it non-empty.
    locked_ = !lockText_.empty();
    // The method runs on each refresh, so the old label goes first; otherwise labels would pile up
    // on one another.
    if (lockLabel_) {
        lockLabel_->removeFromParent();
        lockLabel_ = nullptr;
    }
    if (locked_ && (lockLabel_ = plateLabel(lockText_, 7, kBlack, 0.7f * getContentSize().width))) {
        lockLabel_->setPosition(paper_->getContentSize().width / 2,
                                0.12f * paper_->getContentSize().height);
        addChild(lockLabel_.get(), 3);
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(paper_.get()), static_cast<engine::Node*>(picture_.get()),
          static_cast<engine::Node*>(title_.get())})
        drawGrey(node, locked_);
    return locked_;
}

void CShipFrame::selectAccessibleEvent()
{
    const CShip* ship =
        uniqueId_ > 0 ? CShipsController::sharedController()->getShip(uniqueId_) : nullptr;
    // Without a ship the slot is empty and building is the one thing to offer.
    if (!ship) {
        event_ = kShipFrameEventBuild;
        return;
    }
    // A running build or repair decides the event before the voyage, the wreck or the loading is
    // considered.
    switch (ship->getShipActionType()) {
    case kShipActionRepair:
        event_ = kShipFrameEventSpeedupRepair;
        return;
    case kShipActionBuild:
        event_ = kShipFrameEventSpeedupBuild;
        return;
    case kShipActionIdle:
        break;
    }
    // The old voyage's binding is dropped before its id is replaced. When the ship is back home,
    // the branch below returns without reaching watchExpedition(), so nothing else here would end
    // it.
    if (ship->getExpeditionID() != expeditionId_) unwatchExpedition();
    expeditionId_ = ship->getExpeditionID();
    if (expeditionId_ < 1) {
        // The order sets the priority. A wreck offers repair even if the ship is loaded, and a
        // loaded ship can still be unselected while the world map is locked.
        if (ship->getBrokenFlag() > 0)
            event_ = kShipFrameEventRepair;
        else if (loaded_)
            event_ = kShipFrameEventUnselect;
        else if (worldMapLocked())
            event_ = kShipFrameEventSelectLocked;
        else
            event_ = kShipFrameEventSelect;
        return;
    }
    if (!ExpeditionController::sharedController()->expeditionEnded(expeditionId_)) {
        event_ = kShipFrameEventSpeedupExpedition;
        watchExpedition(expeditionId_);
    } else {
        // The binding to an ended voyage may remain, but its ticks are ignored because the event
        // is no longer a speed-up.
        event_ = kShipFrameEventAccept;
    }
}

void CShipFrame::updateContent()
{
    // The old button is disabled and hidden at once, so it takes no press during the 0.1 seconds
    // before it leaves the menu.
    if (engine::Ref<engine::MenuItemSprite> old = std::move(button_)) {
        old->setEnabled(false);
        old->setVisible(false);
        old->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f), engine::RemoveSelf::create()}));
    }
    if (plateItem_) {
        plateItem_->removeFromParent();
        plateItem_ = nullptr;
    }
    // These parts belonged to the old button and must not be laid out again on the new one.
    caption_ = priceLabel_ = nullptr;
    priceIcon_ = nullptr;
    // No real price is -1, so the next showPrice() can't return early and leave the new label
    // empty.
    shownPrice_ = -1;
    priceResource_ = 0;
    // A locked plate keeps this value, which makes both tick handlers ignore it and sends the
    // timer plate away below.
    event_ = kShipFrameEventNone;
    const bool locked = addLock();
    if (!locked) {
        selectAccessibleEvent();
        const CShip* ship = CShipsController::sharedController()->getShip(uniqueId_);
        const CExpedition* voyage =
            ExpeditionController::sharedController()->getExpedition(expeditionId_);
        // The flag is taken from whatever the timer belongs to: the voyage for an expedition, the
        // ship for a build or repair.
        const bool spedUp =
            (event_ == kShipFrameEventSpeedupExpedition && voyage &&
             voyage->getAcceleratedFlag()) ||
            ((event_ == kShipFrameEventSpeedupBuild || event_ == kShipFrameEventSpeedupRepair) &&
             ship && ship->getAcceleratedFlag());
        // Grey does not always mean disabled. The unselect button is grey yet can be pressed,
        // while a locked selection and an action already sped up are both grey and dead.
        greyed_ = event_ == kShipFrameEventSelectLocked || event_ == kShipFrameEventUnselect ||
                  (isSpeedup(event_) && spedUp);
        buttonEnabled_ = event_ != kShipFrameEventSelectLocked && !(isSpeedup(event_) && spedUp);
        const EventLook look = lookOf(event_);
        ButtonSpec plan;
        plan.caption = getLocalizedText(look.button, kGroup, look.button);
        plan.color = look.color;
        // Narrower than the plate, so that the buttons of plates side by side stand apart.
        plan.width = kButtonShare * getContentSize().width;
        plan.grey = greyed_;
        plan.callback = [this](engine::MenuItem*) { onMenuItemPressed(); };
        button_ = createButton(plan);
        if (button_) {
            button_->setPosition(getContentSize().width / 2, button_->getContentSize().height / 2);
            menu_->addChild(button_.get());
            // The caption is searched for before the price label joins the button's children, so
            // the price can't be mistaken for it.
            for (engine::Node* child : button_->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child)) caption_ = label;
        }
        // An invisible item as large as the plate makes a press anywhere on it act like the
        // button. It lies at order -1, beneath the button.
        MenuItemImageConfig plate;
        plate.normal = "interface/button/btn_opacity.png";
        plate.callback = [this](engine::MenuItem*) { onMenuItemPressed(); };
        plateItem_ = createMenuItemImage(plate);
        if (plateItem_) {
            plateItem_->setContentSize(getContentSize());
            plateItem_->setAnchorPoint({0, 0});
            plateItem_->setPosition(0, 0);
            plateItem_->setOpacity(0);
            menu_->addChild(plateItem_.get(), -1);
        }
        // Disabling the menu stops the button and the plate-sized item together.
        menu_->setEnabled(buttonEnabled_);
        if (isSpeedup(event_) && button_) {
            priceResource_ = ManagerResources::sharedManager().getCrystalResourceID();
            const ResourceInfo* crystal =
                ManagerResources::sharedManager().getResourceInfo(priceResource_);
            priceLabel_ = plateLabel("", 9, {255, 255, 255, 255});
            if (crystal)
                priceIcon_ =
                    engine::Sprite::create("resources/icons/" + crystal->getNameAdmin() + ".png");
            for (engine::Node* node : {static_cast<engine::Node*>(priceLabel_.get()),
                                       static_cast<engine::Node*>(priceIcon_.get())})
                if (node) {
                    drawGrey(node, greyed_);
                    button_->addChild(node, 2);
                }
            // If the voyage or the ship can't be found, the price shown is 1 until a tick brings
            // the real one.
            showPrice(event_ == kShipFrameEventSpeedupExpedition
                          ? (voyage ? voyage->getSpeedupPrice() : 1)
                          : (ship ? ship->getSpeedupPrice() : 1));
        }
        if (title_) title_->setString(getLocalizedText(look.title, kGroup, look.title));
    } else if (title_) {
        title_->setString(getLocalizedText("label_locked", kGroup, "Locked"));
    }

    // From here on locked plates are handled too, so a timer left from before the lock is taken
    // away.
    if (!timerPlate_) return;
    // A shrink still running would end in Hide and make a timer that has just been shown vanish.
    timerPlate_->stopAllActions();
    // The plate stands on the button, which is drawn over it, so that its time shows whole.
    timerPlate_->setAnchorPoint({0.5f, 0.1f});
    // The button rests on the plate's lower edge, so its height is also its top. With a button 30
    // high and a timer plate 20 high, the anchor at 0.1 puts the timer from 28 to 48, with 2 units
    // behind the button.
    if (button_) timerPlate_->setPositionY(button_->getContentSize().height);
    if (isSpeedup(event_)) {
        timerPlate_->setVisible(true);
        timerPlate_->runAction(engine::ScaleTo::create(0.3f, 1));
    } else {
        // Hiding comes after the shrink in the sequence, or the shrink would not be seen.
        timerPlate_->runAction(
            engine::Sequence::create({engine::ScaleTo::create(0.3f, 0), engine::Hide::create()}));
    }
}

// The caption, the price and the crystal sit as one centred row in the button.
void CShipFrame::showPrice(int price)
{
    // Ticks call this repeatedly, so the row is laid out again only when the price changes, which
    // may change the label's width.
    if (!button_ || !priceLabel_ || price == shownPrice_) return;
    shownPrice_ = price;
    priceLabel_->setString(std::to_string(price));
    const float gap = 3;
    // The caption may have been shrunk to fit its button.
    const float captionWidth =
        caption_ ? caption_->getContentSize().width * caption_->getScaleX() : 0;
    const float priceWidth = priceLabel_->getContentSize().width;
    const float iconWidth = priceIcon_ ? priceIcon_->getContentSize().width * kPriceIconScale : 0;
    // For a caption of 40, a price of 12 and a crystal of 16 drawn at 12, the total is 40 + 3 + 12
    // + 3 + 12 = 70. In a button 100 wide the row starts at 15, the centres fall at 35, 64 and 79,
    // and 15 is left at the right.
    const float total = captionWidth + gap + priceWidth + (priceIcon_ ? gap + iconWidth : 0);
    const engine::Size size = button_->getContentSize();
    float x = (size.width - total) / 2;
    const float y = size.height / 2;
    if (caption_) caption_->setPosition(x + captionWidth / 2, y);
    x += captionWidth + gap;
    priceLabel_->setPosition(x + priceWidth / 2, y);
    x += priceWidth + gap;
    if (priceIcon_) {
        priceIcon_->setScale(kPriceIconScale);
        priceIcon_->setPosition(x + iconWidth / 2, y);
    }
}

void CShipFrame::showTimer(double secondsLeft)
{
    if (!timerPlate_) return;
    // The growth is started only from the hidden state; without this test each tick would start it
    // anew.
    if (!timerPlate_->isVisible()) {
        timerPlate_->setVisible(true);
        timerPlate_->runAction(engine::ScaleTo::create(0.3f, 1));
    }
    // The fraction is cut off, so 59.9 seconds left reads as 59.
    if (timerLabel_) timerLabel_->setString(secondsToString(static_cast<int>(secondsLeft)));
}

void CShipFrame::onExpeditionTimerTick(const CExpedition* expedition)
{
    // A tick counts only while the plate offers this speed-up. Ticks never change the event, so
    // when the voyage ends updateContent() has to be called for the accept button to appear.
    if (!expedition || event_ != kShipFrameEventSpeedupExpedition) return;
    showTimer(expedition->timeLeft());
    showPrice(expedition->getSpeedupPrice());
}

void CShipFrame::onEventShipTimerTick(const CShip* ship)
{
    if (!ship || (event_ != kShipFrameEventSpeedupBuild && event_ != kShipFrameEventSpeedupRepair))
        return;
    showTimer(ship->timeLeft());
    showPrice(ship->getSpeedupPrice());
}

void CShipFrame::onMenuItemPressed()
{
    // The lock is tested on its own because buttonEnabled_ keeps its last value when a plate
    // becomes locked.
    if (!handler_ || !buttonEnabled_ || locked_) return;
    playSound(kSoundButtonPress);
    switch (event_) {
    case kShipFrameEventSelect:
        handler_->onEventSelectShip(uniqueId_);
        break;
    case kShipFrameEventUnselect:
        handler_->onEventUnselectShip(uniqueId_);
        break;
    case kShipFrameEventBuild:
        // An empty slot has no unique id to give, so the kind is passed instead.
        handler_->onEventBuildShip(shipId_);
        break;
    case kShipFrameEventRepair:
        handler_->onEventRepairShip(shipId_, uniqueId_);
        break;
    case kShipFrameEventAccept:
        handler_->onEventAcceptShip(expeditionId_);
        break;
    case kShipFrameEventSpeedupExpedition:
        // The handler receives the price the player was looking at when pressing, not one worked
        // out afresh.
        handler_->onEventSpeedupExpedition(expeditionId_, shownPrice_);
        break;
    case kShipFrameEventSpeedupBuild:
    case kShipFrameEventSpeedupRepair:
        handler_->onEventSpeedupShipAction(uniqueId_, shownPrice_);
        break;
    case kShipFrameEventSelectLocked:
    case kShipFrameEventNone:
        break;
    }
}

bool CShipFrame::containsTouch(engine::Touch* touch) const
{
    // The touch is brought into the plate's own coordinates, so the test holds wherever the plate
    // has been moved or scrolled.
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    return engine::Rect(engine::Vec2::ZERO, getContentSize()).containsPoint(local);
}

bool CShipFrame::onTouchBegan(engine::Touch* touch)
{
    return buttonEnabled_ && !locked_ && containsTouch(touch);
}

bool CShipFrame::onTouchMoved(engine::Touch*)
{
    // Movement is ignored; whether a touch is a press depends on where it begins and where it
    // ends.
    return false;
}

bool CShipFrame::onTouchEnded(engine::Touch* touch)
{
    // Lifting the finger outside the plate cancels the press. The lock isn't tested here because
    // onMenuItemPressed() does that.
    if (!buttonEnabled_ || !containsTouch(touch)) return false;
    onMenuItemPressed();
    return true;
}

void CShipFrame::setShipUniqueID(int uniqueID)
{
    if (uniqueID == uniqueId_) return;
    // The old ship must be let go before the id changes, since unwatchShip() unbinds by the
    // current uniqueId_. An id of 0 leaves the slot empty and unwatched.
    unwatchShip();
    uniqueId_ = uniqueID;
    if (uniqueId_ > 0) watchShip();
    updateContent();
}

void CShipFrame::watchShip()
{
    // The flag makes repeated calls harmless: init() already binds, and onEnter() calls this again
    // when the plate is added to the scene.
    if (watchingShip_ || uniqueId_ < 1) return;
    CShipsController::sharedController()->bindShipDelegate(uniqueId_, this);
    watchingShip_ = true;
}

void CShipFrame::unwatchShip()
{
    if (!watchingShip_) return;
    CShipsController::sharedController()->unbindShipDelegate(uniqueId_, this);
    watchingShip_ = false;
}

void CShipFrame::watchExpedition(int portID)
{
    // One voyage is watched at a time. The same id changes nothing, and a new one first releases
    // the old.
    if (watchedExpedition_ == portID) return;
    unwatchExpedition();
    ExpeditionController::sharedController()->bindExpeditionDelegate(portID, this);
    watchedExpedition_ = portID;
}

void CShipFrame::unwatchExpedition()
{
    if (watchedExpedition_ < 1) return;
    // Unbinding uses the id that was bound, which need not equal expeditionId_.
    ExpeditionController::sharedController()->unbindExpeditionDelegate(watchedExpedition_, this);
    watchedExpedition_ = 0;
}

void CShipFrame::onEnter()
{
    Node::onEnter();
    // Restores the bindings that onExit() dropped, so a plate taken off the scene and put back
    // goes on ticking.
    if (uniqueId_ > 0) watchShip();
    if (expeditionId_ > 0 && event_ == kShipFrameEventSpeedupExpedition)
        watchExpedition(expeditionId_);
}

void CShipFrame::onExit()
{
    // A plate that is off the scene receives no ticks, even if someone still holds a reference to
    // it.
    unwatchShip();
    unwatchExpedition();
    Node::onExit();
}

void CShipFrame::showHintArrow(bool endless)
{
    // A locked plate is given no button, so there is nothing for the arrow to point at.
    if (!button_) return;
    HintArrow* arrow = HintArrow::createWithDirection(kHintArrowDown);
    if (!arrow) return;
    // A bounce count of 0 stands for bouncing without end.
    if (endless) arrow->setBouncesCount(0);
    // The button's position is its centre, so adding half its height gives its top edge: for a
    // height of 30, 15 + 15 = 30.
    arrow->setPosition(button_->getPositionX(),
                       button_->getPositionY() + button_->getContentSize().height / 2);
    addChild(arrow, 10);
    arrow->startAnimation();
}
