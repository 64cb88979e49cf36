/*
 * Runs the popup that builds a ship or repairs one, from its layout to the payment. init() settles
 * the mode and loads the cost, on which the texts, the expenses and the final step all depend. A
 * press goes through onExecuteItemPressed() to action_, which calls act() once the cost is
 * settled, and act() ends in close(). A tap outside the frame reaches close() directly. acted_
 * lets the work be done only once.
 */
#include "windows/voyages/ship/CWindowShip.h"

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "voyages/hints/CHintController.h"
#include "voyages/ships/ShipsController.h"
#include "windows/buildings/common/BuildingWindowParts.h"

using engine::Size;
using engine::Vec2;

namespace {

const char* const kGroup = "window_ship";
// The popup takes every touch before the windows beneath it; its button comes one step earlier.
constexpr int kPopupTouchPriority = -178;
constexpr int kButtonTouchPriority = -179;
constexpr uint8_t kShadeOpacity = 128;
constexpr float kShadeTime = 0.3f;
constexpr float kButtonRemoveDelay = 0.1f;
constexpr int kBuildAct = 1;

} // namespace

// The cost is read through a function and not copied, because pendingCost_ is still empty at this
// point and is filled only in init().
CWindowShip::CWindowShip()
    : action_([this] { return pendingCost_; }, [this] { act(); }, {true, kAfterPurchaseAct})
{}

CWindowShip::~CWindowShip() = default;

CWindowShip* CWindowShip::create(int shipObjectId, int uniqueId)
{
    return engine::createWith<CWindowShip>(shipObjectId, uniqueId);
}

bool CWindowShip::init(int shipObjectId, int uniqueId)
{
    if (!Layer::init()) return false;
    if (!ManagerObject::getObjectInfo(shipObjectId)) {
        engine::log("CWindowShip: no ship kind %d", shipObjectId);
        return false;
    }
    shipObjectId_ = shipObjectId;
    // An id of 0 or less means a new ship, so -3 is stored as 0 while 7 stays 7. This must be set
    // before the first isRepair() below, which tests it.
    uniqueId_ = uniqueId > 0 ? uniqueId : 0;
    // Loaded before the plate is made, since createShipFrame() draws the expenses from it. A
    // repair and a build take their costs from different bundles.
    pendingCost_ = ManagerObjectResBundles::getResBundle(
        shipObjectId, isRepair() ? kObjectResBundleRepair : kObjectResBundleGrade, kBuildAct);

    engine::Node* plate = createShipFrame();
    frame_ = WindowFrame::create(kWindowFrameTypeDefault);
    if (!plate || !frame_) return false;
    const Size screen = engine::Director::shared().getWinSize();
    // The frame is sized around the plate, so the plate has to exist first. It is then centred in
    // the inner rect, which need not start at the frame's origin.
    frame_->setInnerSize(plate->getContentSize());
    frame_->setAnchorPoint({0.5f, 0.5f});
    frame_->setPosition(screen.width / 2, screen.height / 2);
    addChild(frame_);
    const engine::Rect inner = frame_->getInnerRect();
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(inner.getMidX(), inner.getMidY());
    frame_->addChild(plate, 1);

    // Starts fully transparent and is faded up to about half by onEnter(). The popup works without
    // it.
    shade_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), screen.width, screen.height);
    if (shade_) addChild(shade_, -1);
    addHeader();
    return true;
}

// The plate: the ship on the left with its name above, the expenses on the right and the button
// under them.
engine::Node* CWindowShip::createShipFrame()
{
    engine::Sprite* plate = engine::Sprite::create("interface/window/plate_deal.png");
    if (!plate) return nullptr;
    const Size size = plate->getContentSize();
    const std::string& adminName = ManagerObject::getObjectAdminName(shipObjectId_);
    if (engine::Sprite* ship = createSprite(adminName + ".png")) {
        squeezeNode(ship, Size(size.width * 0.4f, size.height * 0.8f));
        ship->setPosition(size.width * 0.24f, size.height * 0.45f);
        plate->addChild(ship, 1);
    }
    LabelStyle nameStyle;
    nameStyle.size = 8;
    nameStyle.color = {67, 24, 18, 255};
    if (engine::Label* name = createLabel(getObjectLocalizedName(shipObjectId_, ""), nameStyle)) {
        name->setAnchorPoint({0.5f, 0.5f});
        name->setPosition(size.width * 0.25f, size.height * 0.85f);
        plate->addChild(name, 1);
    }
    if (!pendingCost_.empty()) {
        ExpensesSpec expenses;
        expenses.caption = text("label_expenses", kGroup);
        expenses.plate = size;
        addExpenses(plate, pendingCost_, expenses);
    }

    ButtonSpec look;
    look.caption = text(isRepair() ? "button_repair" : "button_build", "default");
    look.width = size.width * 0.5f;
    look.callback = [this](engine::MenuItem*) { onExecuteItemPressed(); };
    engine::MenuItemSprite* button = createButton(look);
    // Without a button the plate is given up, and init() fails with it.
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(size.width * 0.73f, size.height * 0.2f);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setTouchPriority(kButtonTouchPriority);
    menu->setPosition(0, 0);
    plate->addChild(menu, 3);
    executeItem_ = button;
    return plate;
}

// The header's close button lies outside the frame, so a tap on it is a tap outside: it closes
// this popup and nothing beneath.
void CWindowShip::addHeader()
{
    const Size size = frame_->getContentSize();
    engine::Node* header = createWindowHeader(size.width, kWindowHeaderTypeSmall, true);
    if (!header) return;
    header->setAnchorPoint({0.5f, 0});
    header->setPosition(size.width / 2, size.height);
    frame_->addChild(header, -1);
    LabelStyle style;
    style.size = 12.5f;
    style.color = {255, 244, 97, 255};
    style.maxWidth = windowHeaderTitleWidth(size.width, kWindowHeaderTypeSmall);
    const char* key = isRepair() ? "button_repair" : "button_build";
    if (engine::Label* title = createLabel(text(key, "default"), style)) {
        const Size headerSize = header->getContentSize();
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(headerSize.width * 0.5f, windowHeaderTitleHeight(*header));
        header->addChild(title, 1);
    }
}

void CWindowShip::onEnter()
{
    Layer::onEnter();
    setTouchEnabled(true);
    if (shade_) {
        shade_->stopAllActions();
        shade_->runAction(engine::FadeTo::create(kShadeTime, kShadeOpacity));
    }
    // The arrow is shown only for a repair while the current quest task is an upgrade or a repair,
    // and only if there isn't one already.
    const kQTaskType task = CHintController::sharedController().getQTaskType();
    if (isRepair() && executeItem_ && !hintArrow_ &&
        (task == kQTaskTypeUpgrade || task == kQTaskTypeRepair)) {
        // Given in the button's own coordinates: for a face of 100 by 40 the arrow stands at 50,
        // 60, which is 20 above the top edge.
        const Size face = executeItem_->getContentSize();
        hintArrow_ = addHintArrow(*executeItem_, {face.width / 2, face.height * 1.5f},
                                  kHintArrowDown, false);
    }
}

void CWindowShip::onExit()
{
    if (shade_) shade_->runAction(engine::FadeTo::create(kShadeTime, 0));
    // action_ calls back into this popup, so a purchase still being waited for must not reach
    // act() after the popup has left the screen.
    action_.cancel();
    // The arrow goes with the children, and hintArrow_ is a plain pointer, so it is cleared next.
    // Only init() builds the children, so each showing needs a new popup.
    removeAllChildren(true);
    hintArrow_ = nullptr;
    Layer::onExit();
}

void CWindowShip::registerWithTouchDispatcher()
{
    // The mode, the swallowing and the priority have to be set before the base class registers the
    // layer with them.
    setTouchMode(engine::TouchMode::kOneByOne);
    setSwallowsTouches(true);
    setTouchPriority(kPopupTouchPriority);
    Layer::registerWithTouchDispatcher();
}

bool CWindowShip::onTouchBegan(engine::Touch* touch)
{
    (void)touch;
    // Claiming each touch is what keeps it from the windows beneath and brings its end to
    // onTouchEnded().
    return true;
}

// A tap closes the popup only when it both starts and ends outside the frame.
void CWindowShip::onTouchEnded(engine::Touch* touch)
{
    const Size screen = engine::Director::shared().getWinSize();
    const Vec2 inView = touch->getLocationInView();
    if (inView.x < 0 || inView.y < 0 || inView.x > screen.width || inView.y > screen.height) return;
    if (frame_) {
        // The rectangle is in the frame's own coordinates, hence the origin at 0, 0 and the
        // conversion of both points. A drag from the frame to the shade, or the other way, leaves
        // the popup open.
        const engine::Rect own(0, 0, frame_->getContentSize().width,
                               frame_->getContentSize().height);
        if (own.containsPoint(frame_->convertToNodeSpace(touch->getStartLocation())) ||
            own.containsPoint(frame_->convertToNodeSpace(touch->getLocation())))
            return;
    }
    close();
}

void CWindowShip::close()
{
    // Leaving the parent may drop the last reference, so the popup holds itself until the function
    // ends.
    engine::Ref<CWindowShip> keep(this);
    IWindowShipDelegate* delegate = delegate_;
    // Forgotten before the call, so a delegate that calls close() again from its handler isn't
    // told twice.
    delegate_ = nullptr;
    if (delegate) delegate->onWindowShipClosed();
    removeFromParent(true);
}

void CWindowShip::onExecuteItemPressed()
{
    if (action_.isBusy() || acted_) return;
    playSound(kSoundButtonPress);
    action_.run();
}

void CWindowShip::act()
{
    if (acted_) return;
    acted_ = true;
    engine::Ref<CWindowShip> keep(this);
    CShipsController& fleet = *CShipsController::sharedController();
    ManagerResources& resources = ManagerResources::sharedManager();
    // A repair is paid first and then started. A build is paid only when buildShip() returns an id
    // above 0; a refused one costs nothing, yet the popup closes all the same.
    if (isRepair()) {
        resources.subtractResources(pendingCost_);
        fleet.repairShip(uniqueId_);
    } else if (fleet.buildShip(shipObjectId_) > 0) {
        resources.subtractResources(pendingCost_);
    }
    if (executeItem_) {
        // Hidden at once but removed a moment later, as act() may be running from this button's
        // own callback.
        executeItem_->setVisible(false);
        executeItem_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kButtonRemoveDelay), engine::RemoveSelf::create()}));
    }
    close();
}
