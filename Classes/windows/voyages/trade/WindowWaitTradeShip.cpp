/*
 * Builds the window shown while the traders' ship is on its way and sells its early arrival for
 * crystals. The controller gives the model the picture names before the view is built, then a
 * per-frame update reads the traders' timer, prices the remaining time and passes both to the
 * view. A press goes through the view's check of the shown price to the controller, which closes
 * the window, checks again and takes payment before it hurries the ship. The scheduled update and
 * the observer registration belong to the controller and end with the current view's removal
 * animation.
 */
#include "windows/voyages/trade/WindowWaitTradeShip.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/popups/CrystalPayment.h"
#include "interface/windows/WindowBody.h"
#include "voyages/traders/GuildTradeTutorial.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;

namespace {

const char* const kGroup = "wait_trade_ship_window";
constexpr engine::Color4B kGold{225, 221, 33, 255};
constexpr float kPictureGap = 10;

ManagerResources& resources()
{
    return ManagerResources::sharedManager();
}

// The comparison is strict, so a player holding exactly the price can pay.
bool crystalsShort(int price)
{
    return resources().getAmount(resources().getCrystalResourceID()) < price;
}

} // namespace

int WindowWaitTradeShipModel::speedUpPrice(double secondsLeft, double crystalTime)
{
    // Covers a zero crystalTime before the division below, and charges one crystal for any
    // remainder that a single crystal covers.
    if (crystalTime <= 0 || secondsLeft <= crystalTime) return 1;
    // Adding 0.5 before the cast rounds to the nearest whole crystal: with 60 seconds per crystal,
    // 150 seconds give 2.5 + 0.5 = 3, while 80 seconds give 1.83, cut to 1.
    return std::max(1, static_cast<int>(secondsLeft / crystalTime + 0.5));
}

// The countdown on top, the wanted goods in the middle and the speed-up on the lower edge.
bool WindowWaitTradeShipView::build()
{
    // The button comes first because the height of its face goes into the frame's height below: a
    // face 40 high makes the inner height 135.
    if (!speedUp_.build(text("speed_up_btn", kGroup, "Ускорить корабль"), 10, kMinButtonContent,
                        buttonAction([this] { onSpeedUpItemPressed(); })))
        return false;
    FrameSpec look;
    look.innerSize = Size(kWidth, 95 + speedUp_.getNormalFace()->getHeight());
    look.title = text("label_header", kGroup, "ПОГРУЗКА");
    WindowFrame* frame = addWindowFrame(*this, look);
    if (!frame) return false;
    frame->fillWithTexture(
        engine::TextureCache::shared().addImage("interface/patterns/pattern_red.png"));
    const Size size = frame->getContentSize();

    engine::MenuItemSprite* item = speedUp_.getItem();
    item->setAnchorPoint({0.5f, 0.5f});
    // With a centred anchor and y = 0 the button straddles the frame's lower edge, half of it
    // hanging below.
    item->setPosition(size.width / 2, 0);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    frame->addChild(menu, 5);

    if (Node* timer = createTimerNode()) {
        timer->setPosition(size.width * 0.5f, size.height * 0.9f);
        frame->addChild(timer, 3);
    }
    resources_ = createResourcesNode();
    if (resources_) {
        resources_->setPosition(size.width * 0.5f, size.height * 0.4f);
        frame->addChild(resources_, 3);
    }
    return true;
}

// One LabelStyle serves both labels, so each field that differs is set again before the second
// one. The clock is centred at x = 84 and the time starts at 94.5; its box of 110 ends at 204.5,
// inside the plate's 210.
Node* WindowWaitTradeShipView::createTimerNode()
{
    Node* plate = Node::create();
    plate->setContentSize(Size(210, 110));
    plate->setAnchorPoint({0.5f, 0.5f});
    LabelStyle style;
    style.size = 12;
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.box = Size(210, 35);
    if (Label* caption =
            createLabel(text("discr_text", kGroup, "Корабль торговца прибудет через:"), style)) {
        caption->setPosition(210 * 0.5f, 110 * 0.35f);
        plate->addChild(caption);
    }
    if (Sprite* clock = Sprite::create("resources/icons/time.png")) {
        clock->setPosition(210 * 0.4f, 110 * 0.3f);
        plate->addChild(clock);
    }
    style.size = 15;
    style.hAlignment = engine::TextHAlignment::kLeft;
    style.box = Size(110, 25);
    // Starts empty; updateTimeLabel() fills it on the controller's update.
    timeLabel_ = createLabel("", style);
    if (timeLabel_) {
        timeLabel_->setAnchorPoint({0, 0.5f});
        timeLabel_->setPosition(210 * 0.45f, 110 * 0.3f);
        plate->addChild(timeLabel_.get());
    }
    return plate;
}

// The pictures of what the traders will ask for, in a row under the title.
Node* WindowWaitTradeShipView::createResourcesNode()
{
    engine::Scale9Sprite* plate =
        engine::Scale9Sprite::create("interface/window/expedition/rounded_rect.png");
    if (!plate) return nullptr;
    const Size size(175, 70);
    plate->setContentSize(size);
    plate->setAnchorPoint({0.5f, 0.5f});
    LabelStyle title;
    title.size = 12;
    title.color = kGold;
    if (Label* caption = createLabel(text("label_resources", kGroup, "Требуется"), title)) {
        caption->setPosition(size.width * 0.5f, size.height * 0.85f);
        plate->addChild(caption);
    }
    Node* row = Node::create();
    float x = 0;
    for (const std::string& name : model().getResourcesName()) {
        Sprite* picture = Sprite::create("resources/images/" + name + ".png");
        // A picture that can't be created is left out and takes no room in the row.
        if (!picture) continue;
        picture->setAnchorPoint({0, 0.5f});
        picture->setPosition(x, 0);
        row->addChild(picture);
        x += picture->getContentSize().width + kPictureGap;
    }
    // The loop leaves one gap after the last picture, which is taken off here to centre the row:
    // two pictures 40 wide give x = 100 and width 90, so the row starts at 87.5 - 45 = 42.5. With
    // no pictures x - kPictureGap is -10, and max() holds the width at 0.
    const float width = std::max(0.0f, x - kPictureGap);
    row->setContentSize(Size(width, 0));
    row->setPosition(size.width / 2 - width / 2, size.height * 0.4f);
    plate->addChild(row);
    return plate;
}

void WindowWaitTradeShipView::updateTimeLabel(long seconds)
{
    const kWindowState state = getWindowState();
    // Updates that come in any other state are dropped, so the time and the price stay as last
    // shown while the window goes away.
    if (state != kWindowStateOpening && state != kWindowStateOpen) return;
    if (timeLabel_) timeLabel_->setString(secondsToString(static_cast<int>(seconds)));
    speedUp_.setPrice(model().getPrice());
}

// Judges by the price on the button, the one the player saw. When crystals are short the window is
// removed here and the controller isn't told of the click; otherwise the controller makes its own
// check against the model's price.
void WindowWaitTradeShipView::onSpeedUpItemPressed()
{
    if (crystalsShort(getShownPrice())) {
        removeWindow();
        if (InterfaceController::exists())
            InterfaceController::sharedController()->openBankWindow();
        return;
    }
    observer().onWindowEventSpeedUpClick();
}

bool WindowWaitTradeShipController::tradersAway()
{
    return CTradersModel::shared()->getState() == kTradersStateOnTheWay;
}

// A view that already exists is returned as it is, without refetching the packs or scheduling a
// second update. For a new one the model is filled first, since createResourcesNode() reads the
// names while the view is being built.
WindowWaitTradeShipView* WindowWaitTradeShipController::view()
{
    if (currentView()) return currentView();
    model().setPrice(0);
    // Seconds that one crystal buys, read once per opening; updateTime() divides by it.
    crystalTime_ = resources().crystalsToTime(1);
    std::vector<CTradePack> packs;
    CTradersModel::shared()->fetchTradePacks(packs);
    std::vector<std::string> names;
    std::vector<int> seen;
    for (const CTradePack& pack : packs) {
        // Keeps the first pack of each resource and skips ids of zero or less: packs with ids 5,
        // 0, 5, 7 leave the names of 5 and 7, in that order.
        if (pack.resourceId <= 0 ||
            std::find(seen.begin(), seen.end(), pack.resourceId) != seen.end())
            continue;
        seen.push_back(pack.resourceId);
        names.push_back(resources().getResourceAdminName(pack.resourceId));
    }
    model().setResourcesName(std::move(names));
    WindowWaitTradeShipView* built = existingOrNewView();
    // The update is registered under this as its key, by which removeAnimationEnded() takes it off
    // again. Without a view nothing is scheduled.
    if (built)
        engine::Director::shared().getScheduler().scheduleUpdate([this](float) { updateTime(); },
                                                                 this, 0);
    return built;
}

void WindowWaitTradeShipController::updateTime()
{
    WindowWaitTradeShipView* shown = currentView();
    if (!shown) return;
    const double left = CTradersModel::shared()->getTimer();
    // The price uses the fractional time left, while the label gets whole seconds, cut down. The
    // model is set first because updateTimeLabel() reads the price from it.
    model().setPrice(WindowWaitTradeShipModel::speedUpPrice(left, crystalTime_));
    shown->updateTimeLabel(static_cast<long>(left));
}

// Arrivals are reported to the window from here on. One that happened earlier is caught by the
// state check in openAnimationEnded().
void WindowWaitTradeShipController::openAnimationBegan(CWindowView& view)
{
    CGuildTradeTutorialController::shared()->finishStep(kGuildTutorialStepWait);
    Base::openAnimationBegan(view);
    CTradersModel::shared()->addObserver(this);
}

// Traders that arrived while the window waited its turn or opened take it away at once.
void WindowWaitTradeShipController::openAnimationEnded(CWindowView& view)
{
    Base::openAnimationEnded(view);
    if (&view == currentView() && !tradersAway()) onEventClose();
}

// The window closes whatever the outcome. The price is the one from the latest updateTime(), which
// may differ from the one on the button.
void WindowWaitTradeShipController::onWindowEventSpeedUpClick()
{
    onEventClose();
    // If the traders are no longer on their way there is nothing to speed up, so no crystals are
    // taken.
    if (!tradersAway()) return;
    const int price = model().getPrice();
    if (crystalsShort(price)) {
        if (InterfaceController::exists())
            InterfaceController::sharedController()->openBankWindow();
        return;
    }
    // The ship is hurried only after the payment went through; a refused payment leaves the timer
    // alone.
    if (!payCrystals(price)) return;
    CTradersModel::shared()->accelerate();
}

void WindowWaitTradeShipController::removeAnimationEnded(CWindowView& view)
{
    // Only the current view's removal ends the subscription and the countdown; another view
    // passing through here must leave them running. The test and the cleanup come before the base
    // call, which is handed the same view.
    const bool current = &view == currentView();
    if (current) {
        CTradersModel::shared()->removeObserver(this);
        engine::Director::shared().getScheduler().unscheduleUpdate(this);
    }
    Base::removeAnimationEnded(view);
}
