/*
 * Builds a small framed bubble for one voyage and keeps its bar, time and price in step with the
 * voyage's timer. create() runs init(), which lays out the parts and, as its last step, binds the
 * bubble to the ExpeditionController. From then on onExpeditionTimerTick() sets price_, and a
 * press on the button spends that same figure. Closing goes through close(), whose closing_ flag
 * makes later ticks, presses and closes do nothing, and onExit() ends the binding. The bar, the
 * time label and the button may be absent when a part cannot be made, so later code tests each
 * before use.
 */
#include "windows/voyages/progress/CWindowExpeditionProgress.h"

#include <algorithm>
#include <array>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/LayerColor.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ProgressTimer.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/PriceButton.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/windows/WindowFrame.h"
#include "online/statistics/StatisticsManager.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/expeditions/panel/ExpeditionMenuItem.h"
#include "voyages/hints/CHintController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapPort.h"

namespace {

// In the frame's own units, before init() scales the frame by windowScale().
const engine::Size kFrameSize{160, 50};
const engine::Color4B kFrameColor{64, 25, 16, 255};
const engine::Color4B kTitleColor{251, 214, 100, 255};
const engine::Color4B kRevenueColor{255, 240, 100, 255};
constexpr float kCloseDelay = 0.1f;
constexpr int kMenuPriority = -145;
constexpr int kHintZ = 10;
// The bar and the reward keep this far from the frame's right border.
constexpr float kEdgeGap = 3;
// The ship's height as a share of the frame's inner height: it stays under the bar.
constexpr float kShipHeightShare = 0.7f;
// The time over the bar, in front of the ship and the button's menu.
constexpr int kTimeZ = 3;

LabelStyle textStyle(float size, const engine::Color4B& colour)
{
    LabelStyle style;
    style.size = size;
    style.color = colour;
    return style;
}

// Where the bar and the reward row begin: what lies left of it is the ship's.
float shipRoom(const engine::Size& frame)
{
    // The shorter side decides: a 160 by 50 frame gives 0.9 * 50 = 45, so the bar and the reward
    // row start at x 45.
    return 0.9f * std::min(frame.width, frame.height);
}

// Places a node after the previous one on a row, returning the x where the next one starts.
float placeOnRow(engine::Node* parent, engine::Node* node, float x, float y, float advance)
{
    // The left middle is the anchor, so x is the node's left edge and y the row's centre line. The
    // caller's advance has to cover the node's width and the gap after it.
    node->setAnchorPoint({0, 0.5f});
    node->setPosition(x, y);
    parent->addChild(node);
    return x + advance;
}

} // namespace

CWindowExpeditionProgress* CWindowExpeditionProgress::create(int portID)
{
    auto* bubble = new CWindowExpeditionProgress();
    if (!bubble->init(portID)) {
        // Nothing has been bound yet when init() fails, so a plain delete is enough. On success
        // the pool holds the only reference, and the caller must add the bubble to a parent or
        // retain it.
        delete bubble;
        return nullptr;
    }
    bubble->autorelease();
    return bubble;
}

CWindowExpeditionProgress::~CWindowExpeditionProgress()
{
    // Only the tutorial branch of onEnter() registers the button, so the flag keeps this from
    // removing a handler that was never added.
    if (touchTargetRegistered_ && speedup_.getItem())
        CHintController::sharedController().removeTouchHandler(speedup_.getItem());
}

int CWindowExpeditionProgress::speedupPrice(double secondsLeft, int crystalTime)
{
    // The first test also keeps a zero rate out of the division. With a crystalTime of 60, 150
    // seconds give 2.5, cut to 2 crystals, while 60 seconds or fewer cost 1.
    if (crystalTime <= 0 || secondsLeft <= crystalTime) return 1;
    return std::max(1, static_cast<int>(secondsLeft / crystalTime));
}

bool CWindowExpeditionProgress::init(int portID)
{
    if (!Layer::init()) return false;
    portID_ = portID;

    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!frame) return false;
    frame->setContentSize(kFrameSize);
    frame->setColor(kFrameColor);
    frame->setAnchorPoint({0, 0});
    frame->setPosition(0, 0);
    frame->setScale(windowScale());
    addChild(frame, -1);
    // Unscaled, like the positions of all the frame's children below; the frame's scale then
    // applies to them together.
    const engine::Size size = frame->getContentSize();

    if (engine::Node* header = createWindowHeader(size.width, kWindowHeaderTypeSmall, true)) {
        header->setAnchorPoint({0.5f, 0});
        header->setPosition(size.width / 2, size.height);
        frame->addChild(header, -1);
        const std::string name =
            getObjectLocalizedName(portID_, ManagerObject::getObjectAdminName(portID_).c_str());
        LabelStyle titleStyle = textStyle(11, kTitleColor);
        titleStyle.maxWidth = windowHeaderTitleWidth(size.width, kWindowHeaderTypeSmall);
        if (engine::Label* title = createLabel(name, titleStyle)) {
            const engine::Size headerSize = header->getContentSize();
            title->setPosition(0.5f * headerSize.width, windowHeaderTitleHeight(*header));
            header->addChild(title, 1);
        }
    }
    buildProgressBar(frame);

    engine::Menu* menu = engine::Menu::create({});
    menu->setTouchPriority(kMenuPriority);
    menu->setPosition(0, 0);
    frame->addChild(menu, 2);

    // The ship sails in the left part of the frame, under its border; the bar and the reward
    // share the rest.
    if (engine::Sprite* ship = createPortShipSprite(portID_)) {
        // The room runs from the inner left edge to shipRoom(). With an inner edge at x 5 and
        // shipRoom() at 45 it is 40 wide, and the ship stands centred on x 25.
        const engine::Rect inner = frame->getInnerRect();
        const float room = shipRoom(size) - inner.getMinX();
        squeezeNode(ship, {room, inner.size.height * kShipHeightShare});
        ship->setAnchorPoint({0.5f, 0});
        ship->setPosition(inner.getMinX() + room / 2, inner.getMinY());
        frame->addChild(ship, 1);
    }
    buildRevenueRow(frame);
    buildSpeedupButton(frame);
    // The menu sits at the frame's origin, so the position that buildSpeedupButton() gave the item
    // in frame coordinates still holds inside it.
    if (speedup_.getItem()) menu->addChild(speedup_.getItem());

    // The layer itself is not scaled, so its size has to be the frame's size after scaling.
    const engine::Size bubbleSize{size.width * frame->getScale(), size.height * frame->getScale()};
    setContentSize(bubbleSize);
    shade_ = engine::LayerColor::create({0, 0, 0, 0}, bubbleSize.width, bubbleSize.height);
    addChild(shade_.get(), -1);

    // Read before the binding, so that even a tick sent while binding would find the rate; with a
    // rate of 0 speedupPrice() answers 1 for any time left.
    crystalTime_ = ManagerResources::sharedManager().crystalsToTime(1);
    ExpeditionController::sharedController()->bindExpeditionDelegate(portID_, this);
    return true;
}

void CWindowExpeditionProgress::buildProgressBar(WindowFrame* frame)
{
    const engine::Size frameSize = frame->getContentSize();
    engine::Sprite* back =
        engine::Sprite::create("interface/window/window_upgrade_progress_bkg.png");
    engine::Sprite* fill = engine::Sprite::create("interface/window/window_upgrade_progress.png");
    // Without either picture there is no bar and no time label, and ticks then update only the
    // price.
    if (!back || !fill) return;
    const engine::Rect inner = frame->getInnerRect();
    const float left = shipRoom(frameSize);
    // With an inner right edge at 155 and left at 45, the room is 155 - 3 - 45 = 107. A picture
    // 150 wide is then scaled to about 0.71, and one narrower than the room keeps its width.
    const float room = inner.getMaxX() - kEdgeGap - left;
    // Only narrowed, so that the bar keeps its height; the time stands on the frame over it, in
    // its own proportions.
    back->setScaleX(std::min(1.0f, room / std::max(1.0f, back->getContentSize().width)));
    // Centred between the same two bounds: for 45 and 152 that is x 98.5.
    back->setPosition((left + inner.getMaxX() - kEdgeGap) / 2, 0.65f * frameSize.height);
    const engine::Size backSize = back->getContentSize();
    const engine::Vec2 middle{backSize.width / 2, backSize.height / 2};
    progressBar_ = engine::ProgressTimer::create(fill);
    progressBar_->setType(engine::ProgressTimer::Type::kBar);
    // A midpoint at x 0 and a change rate along x alone make the bar grow from left to right. As a
    // child of the background it is narrowed along with it.
    progressBar_->setMidpoint({0, 0});
    progressBar_->setBarChangeRate({1, 0});
    progressBar_->setPercentage(0);
    progressBar_->setPosition(middle);
    back->addChild(progressBar_.get());
    if (engine::Sprite* shine =
            engine::Sprite::create("interface/window/window_upgrade_progress_blick.png")) {
        shine->setPosition(middle);
        back->addChild(shine, 1);
    }
    frame->addChild(back);
    // Empty until the first tick writes the time.
    if ((timeLabel_ = createLabel("", textStyle(8.5f, {255, 255, 255, 255})))) {
        timeLabel_->setPosition(back->getPosition());
        frame->addChild(timeLabel_.get(), kTimeZ);
    }
}

void CWindowExpeditionProgress::buildRevenueRow(WindowFrame* frame)
{
    const engine::Size frameSize = frame->getContentSize();
    CWorldMapPort* port = ExpeditionController::sharedController()->findPort(portID_);
    if (!port) return;
    // The reward is worked out for at least one ship, so a missing voyage or one with no ships
    // attached still shows what a single ship would bring.
    int ships = 1;
    if (const CExpedition* voyage =
            ExpeditionController::sharedController()->getExpedition(portID_))
        ships = std::max<int>(1, static_cast<int>(voyage->getAttachedShips().size()));
    const ResBundle revenue = port->calculateRevenue(ships);
    if (revenue.empty()) return;

    // One row, shrunk when it would run into the frame's right border.
    engine::Node* row = engine::Node::create();
    const float y = 0;
    // x is the pen of the row: it moves on by each part's width and the gap after it, and stays
    // put when a part could not be made.
    float x = 0;
    if (engine::Label* caption =
            createLabel(text("label_revenue", "default", "Revenue:"), textStyle(8, kRevenueColor)))
        x = placeOnRow(row, caption, x, y, caption->getContentSize().width + 2.5f);

    ManagerResources& resources = ManagerResources::sharedManager();
    std::vector<int> order;
    resources.sortByPriority(revenue.resourceIds(), order);
    for (int id : order) {
        if (!resources.isDroppableResource(id)) continue;
        const std::string iconFile =
            "resources/icons/" + resources.getResourceAdminName(id) + ".png";
        // An amount whose icon is missing still goes on the row.
        if (engine::Sprite* icon = engine::Sprite::create(iconFile))
            x = placeOnRow(row, icon, x, y, 1.1f * icon->getContentSize().width);
        const std::string amount = std::to_string(revenue.getResourceAmount(id));
        if (engine::Label* label = createLabel(amount, textStyle(8, kRevenueColor)))
            x = placeOnRow(row, label, x, y, label->getContentSize().width + 7.5f);
    }
    // Takes back the gap after the last amount, and the floor of 1 keeps the division below valid.
    // A pen at 147.5 means a width of 140, which in a room of 107 is shrunk to about 0.76.
    const float width = std::max(1.0f, x - 7.5f);
    const float left = shipRoom(frameSize);
    const float room = frame->getInnerRect().getMaxX() - kEdgeGap - left;
    row->setScale(std::min(1.0f, room / width));
    row->setPosition(left, 0.3f * frameSize.height);
    frame->addChild(row);
}

void CWindowExpeditionProgress::buildSpeedupButton(engine::Node* frame)
{
    const engine::Size frameSize = frame->getContentSize();
    if (!speedup_.build(text("button_speedup", "window_expedition", "Speed up"), 10,
                        kMinButtonContentWidth,
                        [this](engine::MenuItem*) { onSpeedupItemPressed(); }))
        return;
    engine::MenuItemSprite* item = speedup_.getItem();
    // With the anchor at 0.8 of its height and y at 0, four fifths of the button hang below the
    // frame's lower edge.
    item->setAnchorPoint({0.5f, 0.8f});
    item->setPosition(frameSize.width / 2, 0);

    // The pictures start 0.35 of the button's width from the centre, short of its edge at 0.5, and
    // lie below the menu in z. For a button 100 wide, 15 units of each are thus covered by it.
    const float half = 0.35f * item->getContentSize().width;
    for (bool mirrored : {false, true}) {
        engine::Sprite* decor = engine::Sprite::create("interface/window/bottom_decor.png");
        if (!decor) break;
        decor->setFlippedX(mirrored);
        decor->setAnchorPoint({mirrored ? 0.f : 1.f, 0.95f});
        decor->setPosition(frameSize.width / 2 + (mirrored ? half : -half), 0);
        frame->addChild(decor, 1);
    }
}

void CWindowExpeditionProgress::onExpeditionTimerTick(const CExpedition* expedition)
{
    if (!expedition || closing_) return;
    const double duration = expedition->getExpeditionDuration();
    // The duration divides the time left below, so a voyage without one is skipped.
    if (duration <= 0) return;
    const double left = expedition->timeLeft();
    const int price = speedupPrice(left, crystalTime_);
    // price_ starts at 0 and speedupPrice() never goes below 1, so the first tick to get here
    // fills in the blank price. Later ticks touch the label only when the figure changes.
    if (price != price_) {
        price_ = price;
        speedup_.setPrice(price);
    }
    if (left <= 0) {
        close();
        return;
    }
    // A voyage of 600 seconds with 150 left stands at (1 - 0.25) * 100 = 75 percent.
    if (progressBar_) progressBar_->setPercentage(static_cast<float>((1 - left / duration) * 100));
    if (timeLabel_) timeLabel_->setString(secondsToString(static_cast<int>(left)));
}

void CWindowExpeditionProgress::close()
{
    if (closing_) return;
    // Set before anything else runs, so a close() called again from the steps below returns at
    // once.
    closing_ = true;
    // Keeps the bubble alive to the end of the function, even if the base close or the hint chain
    // drops the last other reference.
    engine::Ref<CWindowExpeditionProgress> hold(this);
    CMapWindow::close();
    if (CHintController::getCurrentHintType() == kHintTypeSpeedupExpedition)
        CHintController::sharedController().advanceHintChain(kHintTypeSpeedupExpedition);
    // The bubble stays in the scene for the short delay, still bound, and closing_ discards the
    // ticks of that time. Removing it then runs onExit(), which unbinds it.
    runAction(engine::Sequence::create({engine::DelayTime::create(kCloseDelay),
                                        engine::Hide::create(), engine::RemoveSelf::create()}));
}

void CWindowExpeditionProgress::onSpeedupItemPressed()
{
    if (closing_) return;
    engine::Ref<CWindowExpeditionProgress> hold(this);
    if (speedup_.getItem()) speedup_.getItem()->setEnabled(false);
    playSound(kSoundButtonPress);
    ManagerResources& resources = ManagerResources::sharedManager();
    // Charges the price last shown on the button instead of working out a new one.
    const ResPack price(resources.getCrystalResourceID(), price_, 0, 100);
    const bool lacking = resources.getShortage(price).getResourceAmount() > 0;
    const int port = portID_;
    // Closing comes before either outcome, so ticks caused by the speed-up find closing_ set and
    // cannot close the bubble a second time.
    close();
    if (lacking) {
        InterfaceController::sharedController()->openBankWindow();
        return;
    }
    ExpeditionController& voyages = *ExpeditionController::sharedController();
    const CExpedition* voyage = voyages.getExpedition(port);
    // Read before the speed-up, which may change or end the voyage; the log needs the time that
    // was bought. Without a voyage it records 1 second.
    const double left = voyage ? voyage->timeLeft() : 1;
    voyages.speedupExpedition(port, price);
    logSpending(price.getResourceAmount(), left);
}

void CWindowExpeditionProgress::logSpending(int price, double secondsLeft) const
{
    ManagerResources& resources = ManagerResources::sharedManager();
    SStatExchange exchange;
    exchange.spendName = "crystal";
    exchange.spendAmount = price;
    exchange.receiveName = ManagerObject::getObjectAdminName(portID_);
    // What was bought is recorded in whole seconds: 89.7 becomes 89.
    exchange.receiveAmount = static_cast<int>(secondsLeft);
    exchange.location = "-";
    exchange.source = EExchangeSource::kExpedition;
    // The caller logs after the speed-up, so this is the crystal amount at that point and not the
    // one before it.
    exchange.balanceSpend = resources.getAmount(resources.getCrystalResourceID());
    exchange.balanceReceive = 0;
    exchange.actionGrade = 1;
    CStatisticsManager::sharedManager()->logSpendHardEvent(exchange);
}

void CWindowExpeditionProgress::onEnter()
{
    CMapWindow::onEnter();
    if (CHintController::getCurrentHintType() != kHintTypeSpeedupExpedition || !speedup_.getItem())
        return;
    HintArrow* arrow = HintArrow::createWithDirection(kHintArrowDown);
    if (!arrow) return;
    const engine::Size item = speedup_.getItem()->getContentSize();
    // In the button's own coordinates, half its height above its top edge.
    arrow->setPosition(item.width / 2, 1.5f * item.height);
    speedup_.getItem()->addChild(arrow, kHintZ);
    hintArrow_ = arrow;
    if (TutorialController::active()) {
        arrow->setBouncesCount(0);
        CHintController::sharedController().addTouchHandler(speedup_.getItem());
        // Remembered for the destructor, which takes the handler off again.
        touchTargetRegistered_ = true;
        CFocusController& focus = CFocusController::sharedController();
        focus.showFocus(kFocusModeWindows);
        // The button's centre is given in its own coordinates and has to be converted, because the
        // focus is not one of its children.
        focus.setFocusPos(
            speedup_.getItem()->convertToWorldSpace({item.width / 2, item.height / 2}));
        // Half the longer side, so a button of 80 by 30 gets a radius of 40.
        focus.setFocusRadius(std::max(item.width, item.height) / 2);
    }
    arrow->startAnimation();
}

void CWindowExpeditionProgress::onExit()
{
    // Unbound first, so no tick reaches a bubble whose children are being removed. Once out of the
    // scene it is empty and unbound, and showing the voyage again takes a new bubble.
    ExpeditionController::sharedController()->unbindExpeditionDelegate(portID_, this);
    removeAllChildren(true);
    CMapWindow::onExit();
}
