/*
 * Shows a small window that offers to open a map area for gold or for crystals, and carries out
 * the purchase. The controller's setTargetAreaID puts the area's costs and availability into the
 * model before the view exists, and build() draws the buttons and prices from it. A press goes
 * from the button through the observer to unlock(), which checks reach and funds afresh, opens the
 * area, charges the chosen currency and closes the window. After the closing animation the
 * controller resets its target.
 */
#include "windows/shop/unlock/WindowUnlockArea.h"

#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/stats/StatTables.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/CDialogBase.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowFrame.h"
#include "map/controller/MapController.h"
#include "map/utils/MapUtils.h"
#include "online/statistics/StatisticsManager.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;

namespace {

const char* const kGroup = "window_unlock_area";
const Size kFrameSize(187.5f, 80);
const engine::Color4B kPale{255, 240, 100, 255};

ManagerResources& resources()
{
    return ManagerResources::sharedManager();
}

} // namespace

bool WindowUnlockAreaView::build()
{
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!frame) return false;
    frame->setContentSize(kFrameSize);
    // The scale applies to the frame and everything in it, so all positions below are in unscaled
    // frame units.
    frame->setScale(windowScale());
    if (Sprite* cloth = spriteWithRepeatableTexture(
            engine::TextureCache::shared().addImage("interface/patterns/pattern_red.png"),
            frame->getInnerRect().size)) {
        const engine::Rect inner = frame->getInnerRect();
        cloth->setTextureRect(engine::Rect(0, 0, inner.size.width, inner.size.height));
        cloth->setAnchorPoint({0, 0});
        cloth->setPosition(inner.origin);
        frame->addChild(cloth, -1);
        // The frame's own background is switched off only when the cloth is there to take its
        // place.
        frame->disableBackground();
    }
    createBackground(frame);
    const Size size = frame->getContentSize();

    if (Node* header = createWindowHeader(kFrameSize.width, kWindowHeaderTypeSmall, true)) {
        header->setAnchorPoint({0.5f, 0});
        header->setPosition(size.width / 2, size.height);
        frame->addChild(header, -1);
        LabelStyle title;
        title.size = 10;
        title.color = {251, 214, 100, 255};
        if (Label* label = createLabel(text("label_header", kGroup), title)) {
            label->setPosition(header->getContentSize().width / 2,
                               windowHeaderTitleHeight(*header));
            header->addChild(label, 4);
        }
    }

    // This decides the grey look alone. The callback is set either way, and unlock() asks the map
    // again when a press comes through.
    const bool available = model().getAvailabilityFlag() != 0;
    // The item's tag tells the two currencies apart, so both buttons share one handler.
    auto press = [this](engine::MenuItem* item) {
        if (item->getTag() == kTagGold)
            observer().onUnlockForGoldItemPressed();
        else
            observer().onUnlockForCrystalItemPressed();
    };
    std::vector<engine::MenuItem*> items;
    // Gold takes the left half and crystals the right: on a frame 187.5 wide the buttons are
    // centred at 46.875 and 140.625.
    for (int tag : {kTagGold, kTagCrystal}) {
        ButtonSpec look;
        look.caption = text("button_unlock", kGroup);
        look.color = tag == kTagGold ? kButtonColorGreen : kButtonColorBlue;
        look.innerWidth = 0.25f * kFrameSize.width;
        look.grey = !available;
        engine::MenuItem* button = nullptr;
        look.callback = [this, press](engine::MenuItem* item) {
            playSound(kSoundButtonPress);
            // The sound plays at each press, but the press counts only while the window is fully
            // open, so taps during its opening or closing buy nothing.
            if (getWindowState() == kWindowStateOpen) press(item);
        };
        button = createButton(look);
        // Without a button its cost caption is left out too, as the caption takes its x from the
        // button.
        if (!button) continue;
        button->setTag(tag);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(size.width * (tag == kTagGold ? 0.25f : 0.75f), size.height * 0.25f);
        items.push_back(button);
        (tag == kTagGold ? gold_ : crystal_) = button;

        LabelStyle cost;
        cost.size = 8;
        cost.color = kPale;
        if (Label* label = createLabel(text("label_cost", kGroup), cost)) {
            label->setPosition(button->getPositionX(), size.height * 0.75f);
            frame->addChild(label, 2);
        }
    }
    // The x fractions must match those of the buttons above. On a frame 80 high each column has
    // its caption at 60, its price at 44 and its button at 20.
    addPrice(*frame, resources().getGoldResourceID(), model().getGoldCost(), size.width * 0.25f);
    addPrice(*frame, resources().getCrystalResourceID(), model().getCrystalCost(),
             size.width * 0.75f);
    engine::Menu* menu = engine::Menu::create(items);
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    frame->addChild(menu, 3);
    return true;
}

// The currency's icon and the price, centred as a pair on x; red while the player has less.
void WindowUnlockAreaView::addPrice(Node& frame, int resourceId, int price, float x)
{
    LabelStyle style;
    style.size = 9;
    // Made before the layout, since the pair is centred by the measured width of the text.
    Label* amount = createLabel(std::to_string(price), style);
    Sprite* icon =
        Sprite::create("resources/icons/" + resources().getResourceAdminName(resourceId) + ".png");
    if (!amount) return;
    // Having exactly the price is enough, the same test as in unlock(). The comparison is made
    // once, when the window is built.
    showAmountLacking(*amount, resources().getAmount(resourceId) < price, kPale);
    const float iconWidth = icon ? icon->getContentSize().width : 0;
    // For a text 20 wide and an icon 10 wide around x = 100, the icon starts at 85 and the text at
    // 85 + 11 = 96, which leaves a gap of 1. Without an icon the text is centred alone.
    const float left = x - (amount->getContentSize().width + iconWidth) / 2;
    const float y = frame.getContentSize().height * 0.55f;
    if (icon) {
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(left, y);
        frame.addChild(icon, 2);
    }
    amount->setAnchorPoint({0, 0.5f});
    amount->setPosition(left + iconWidth * 1.1f, y);
    frame.addChild(amount, 2);
}

WindowUnlockAreaController::WindowUnlockAreaController()
    : goldId_(resources().getGoldResourceID()),
      crystalId_(resources().getCrystalResourceID())
{}

void WindowUnlockAreaController::setTargetAreaID(int areaId)
{
    // The target is fixed while a view is up, since its prices and buttons were drawn from the
    // model; set the area before opening the window.
    if (currentView()) return;
    const std::string name = getAreaObjectName(areaId);
    const ObjectInfo* area = ManagerObject::getObjectInfo(name);
    // For an area without object info the model keeps its previous values.
    if (!area) return;
    // The price of opening an area is the cost of grade 1 of its object.
    const ResBundle& cost = ManagerObject::getGradeCost(area->objectId, 1);
    model().setArea(areaId, area->getUserXPLevel(), cost.getResourceAmount(goldId_),
                    cost.getResourceAmount(crystalId_),
                    MapController::sharedController()->canUnlockArea(areaId) ? 1 : 0);
}

void WindowUnlockAreaController::onUnlockForGoldItemPressed()
{
    unlock(false);
}

void WindowUnlockAreaController::onUnlockForCrystalItemPressed()
{
    unlock(true);
}

// A notice while the area is out of reach, the bank when the price is not there, else the area
// opens and only the chosen currency is charged.
void WindowUnlockAreaController::unlock(bool forCrystals)
{
    WindowUnlockAreaView* shown = currentView();
    // The area and the price are copied before anything is opened or closed, so a later change of
    // the model cannot affect this purchase.
    const int areaId = model().getTargetAreaID();
    const int currency = forCrystals ? crystalId_ : goldId_;
    const int price = forCrystals ? model().getCrystalCost() : model().getGoldCost();
    // Reach is tested before funds, so a player who cannot open the area yet gets the notice and
    // is not sent to the bank. The window stays open in this case.
    if (!MapController::sharedController()->canUnlockArea(areaId)) {
        if (CDialogBase* notice = CDialogBase::create("info_unknown_action", nullptr))
            DialogsQueueController::sharedController().addDialogToQueue(notice);
        return;
    }
    // With a price of 50, an amount of 49 leads to the bank and 50 goes through.
    if (resources().getAmount(currency) < price) {
        if (shown) shown->removeWindow();
        InterfaceController::sharedController()->openBankWindow();
        return;
    }
    MapController::sharedController()->unlockArea(areaId);
    // Charged before the event below is filled in, so balanceSpend is what remains: 70 crystals
    // less a price of 50 are logged as 20.
    resources().subtractResource(currency, price);
    // Purchases for gold are not logged here.
    if (forCrystals) {
        SStatExchange spent;
        spent.source = EExchangeSource::kUnlockArea;
        spent.location = "-";
        spent.receiveName = getAreaObjectName(areaId);
        spent.spendName = "crystal";
        spent.receiveAmount = 1;
        spent.spendAmount = price;
        spent.balanceSpend = resources().getAmount(crystalId_);
        spent.balanceReceive = 0;
        spent.actionGrade = 1;
        CStatisticsManager::sharedManager()->logSpendHardEvent(spent);
    }
    if (shown) shown->removeWindow();
}

void WindowUnlockAreaController::removeAnimationEnded(CWindowView& view)
{
    // The base call comes first because setTargetAreaID does nothing as long as there is a current
    // view.
    Base::removeAnimationEnded(view);
    setTargetAreaID(0);
}
