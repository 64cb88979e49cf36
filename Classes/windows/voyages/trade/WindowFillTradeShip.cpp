/*
 * Shows the traders' crates and carries out loading and sending. The controller's view() copies
 * the crates and the bonus from CTradersModel into the window's model, builds the view from them,
 * then starts observing the traders and ticking the timer. A load click passes from the detail
 * plate through the view to the controller, whose action_ works from pendingPackIndex_ and ends in
 * loadPendingPack. Events from the traders come back to the controller, which redraws a crate or
 * collects the bonus and closes. Crate indices are shared by the cells, the window's model and
 * CTradersModel, so they must stay in step. Removing the window undoes the observing and the
 * ticking.
 */
#include "windows/voyages/trade/WindowFillTradeShip.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/windows/WindowBody.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// Text group of the send button's caption; the title and the two captions are looked up in the
// group below.
const char* const kGroup = "fill_trade_ship_window";
const char* const kTextGroup = "wait_trade_ship_window";
constexpr engine::Color4B kRewardColour{255, 240, 100, 255};
constexpr int kTextZ = 3;

ManagerResources& resources()
{
    return ManagerResources::sharedManager();
}

// Half the content size is a point in the node's own space, so the result doesn't depend on the
// node's anchor.
Vec2 centreOf(const Node& node)
{
    const Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// Gives the tutorial focus its radius, taken from the bounding box rather than the content size.
float largerSide(const Node& node)
{
    const Size size = node.getBoundingBox().size;
    return std::max(size.width, size.height);
}

} // namespace

// The pointers are borrowed: the model keeps ownership, and cells hold them for as long as the
// view lives. view() therefore empties the model only when there is no current view.
std::vector<STradePack*> WindowFillTradeShipModel::getTradePackArr() const
{
    std::vector<STradePack*> packs;
    for (const auto& pack : packs_) packs.push_back(pack.get());
    return packs;
}

// --- the view

// The crates in a grid on the left; on the right the time left, the detail of the crate picked
// and the bonus of a full load; the send button on the lower edge.
bool WindowFillTradeShipView::build()
{
    // The send button comes first because its height is part of the frame's inner height below.
    ButtonSpec send;
    send.type = kButtonTypeBig;
    send.width = 0.4f * kWidth;
    send.fontSize = 10;
    send.caption = text("send_ship_btn", kGroup, "Отправить корабль");
    send.callback = buttonAction([this] { onSendShipItemPressed(); });
    sendItem_ = createButton(send);
    if (!sendItem_) return false;

    FrameSpec look;
    look.innerSize = Size(kWidth, 160 + sendItem_->getContentSize().height);
    look.title = text("label_header", kTextGroup, "ПОГРУЗКА");
    WindowFrame* frame = addWindowFrame(*this, look);
    if (!frame) return false;
    frame->fillWithTexture(
        engine::TextureCache::shared().addImage("interface/patterns/pattern_red.png"));
    const Size size = frame->getContentSize();
    sendItem_->setAnchorPoint({0.5f, 0.5f});
    // Centred on the frame's lower edge, so half of the button hangs below it. The menu sits at
    // the origin, which lets the button use frame coordinates.
    sendItem_->setPosition(size.width / 2, 0);
    engine::Menu* menu = engine::Menu::create({sendItem_.get()});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    frame->addChild(menu, 5);

    LabelStyle style;
    style.size = 10;
    const struct
    {
        const char* key;
        const char* fallback;
        float height;
    } captions[] = {{"dicr1", "Торговый корабль отходит через:", 0.93f},
                    {"dicr2", "Выполни доставку и получишь:", 0.38f}};
    for (const auto& caption : captions) {
        if (Label* label = createLabel(text(caption.key, kTextGroup, caption.fallback), style)) {
            label->setPosition(size.width * 0.73f, size.height * caption.height);
            frame->addChild(label, kTextZ);
        }
    }
    // The timer label is placed relative to the clock, so without the picture there is no label
    // either; setTimeLeft and the timer hint both check for that.
    if (Sprite* clock = Sprite::create("resources/icons/time.png")) {
        clock_ = clock;
        clock->setPosition(size.width * 0.68f, size.height * 0.85f);
        frame->addChild(clock, kTextZ);
        style.size = 12;
        timerLabel_ = createLabel("--:--", style);
        if (timerLabel_) {
            timerLabel_->setAnchorPoint({0, 0.5f});
            // The label starts 0.55 of the clock's width to the right of the clock's position: for
            // a clock 20 wide, 11 units.
            timerLabel_->setPosition(clock->getPositionX() + 0.55f * clock->getContentSize().width,
                                     clock->getPositionY());
            frame->addChild(timerLabel_.get(), kTextZ);
        }
    }
    // The bonus plate is optional: when it can't be made the window still opens, and code that
    // uses rewardNode_ checks it.
    rewardNode_ = createRewardNode();
    if (rewardNode_) {
        rewardNode_->setPosition(size.width * 0.51f, size.height * 0.1f);
        frame->addChild(rewardNode_.get(), kTextZ);
    }
    createPackInfoNode(*frame);
    createPackCells(*frame);
    return true;
}

// The bonus: a picture per resource (a question mark for one that is only rolled) and its amount.
Node* WindowFillTradeShipView::createRewardNode()
{
    engine::Scale9Sprite* plate =
        engine::Scale9Sprite::create("interface/window/expedition/rounded_rect.png");
    if (!plate) return nullptr;
    const Size size(175, 50);
    plate->setContentSize(size);
    plate->setAnchorPoint({0, 0});
    Node* row = Node::create();
    LabelStyle style;
    style.size = 12;
    style.color = kRewardColour;
    const ResBundle& reward = model().getRewardSendShip();
    // Running pen position along the row. A certain reward with a picture 40 wide moves it by 0.8
    // * 40 = 32, an amount 20 wide takes it to 52, and the gap to 59.5.
    float x = 0;
    for (unsigned i = 0; i < reward.size(); ++i) {
        const ResPack& pack = reward[i];
        // A rate below 100 means the resource may not come, so the question mark replaces its
        // picture and is drawn at full scale.
        const bool rolled = pack.getRate() < 100;
        const float scale = rolled ? 1.0f : 0.7f;
        Sprite* picture = Sprite::create(
            rolled ? "window/leaderboards/question_mark_icon.png"
                   : "resources/images/" + resources().getResourceAdminName(pack.getResourceID()) +
                         ".png");
        // Without a picture the amount is left out too, and the pen stays put, so no hole appears
        // in the row.
        if (!picture) continue;
        picture->setScale(scale);
        picture->setAnchorPoint({0, 0.5f});
        picture->setPosition(x, 0);
        row->addChild(picture);
        // Kept by resource so that collectRevenue can start each flight from the matching picture.
        rewardPictures_[pack.getResourceID()] = picture;
        x += (scale + 0.1f) * picture->getContentSize().width;
        if (Label* amount = createLabel(std::to_string(pack.getResourceAmount()), style)) {
            amount->setAnchorPoint({0, 0.5f});
            amount->setPosition(x, 0);
            row->addChild(amount);
            x += amount->getContentSize().width;
        }
        x += 7.5f;
    }
    // Takes off the gap after the last entry; the lower bound keeps an empty bundle at 0 instead
    // of -7.5. A pen at 59.5 gives a width of 52, and the row starts at 87.5 - 26 = 61.5 on the
    // plate.
    const float width = std::max(0.0f, x - 7.5f);
    row->setPosition(size.width / 2 - width / 2, size.height / 2);
    plate->addChild(row);
    return plate;
}

void WindowFillTradeShipView::createPackInfoNode(Node& frame)
{
    info_ = CTradePackInfoNode::create(this);
    if (!info_) return;
    const Size size = frame.getContentSize();
    info_->setPosition(size.width * 0.51f, size.height * 0.45f);
    // Starts with no crate picked; the first tap on a cell fills the plate.
    info_->fillInfoByPack(nullptr, 0);
    frame.addChild(info_.get(), kTextZ);
}

void WindowFillTradeShipView::createPackCells(Node& frame)
{
    Node* grid = Node::create();
    const Size size = frame.getContentSize();
    grid->setPosition(size.width * 0.03f, size.height * 0.08f);
    frame.addChild(grid, kTextZ);
    const std::vector<STradePack*> packs = model().getTradePackArr();
    // Crates beyond kShownPacks remain in the model but get no cell.
    const size_t shown = std::min(packs.size(), WindowFillTradeShipModel::kShownPacks);
    for (size_t i = 0; i < shown; ++i) {
        // A slot without a resource is skipped but keeps its index, leaving a gap in the grid.
        // Renumbering the cells would make a click name the wrong crate to the model and the
        // traders.
        if (packs[i]->resourceID <= 0) continue;
        CTradePackItemNode* cell = CTradePackItemNode::create(this);
        if (!cell) continue;
        const unsigned index = static_cast<unsigned>(i);
        cell->setPackIndex(static_cast<int>(index));
        cell->fillItemByPack(packs[i]);
        const Size cellSize = cell->getContentSize();
        // Three columns filled from the top row down, as y grows upwards: index 0 is at column 0,
        // row 2, and index 4 at column 1, row 1. The casts keep the subtraction signed.
        cell->setPosition(cellSize.width * static_cast<float>(index % 3),
                          cellSize.height * static_cast<float>(2 - static_cast<int>(index / 3)));
        grid->addChild(cell, static_cast<int>(index));
        cells_[index] = cell;
    }
}

// Returns null for an index that got no cell, so callers must check the result.
CTradePackItemNode* WindowFillTradeShipView::getPackCell(unsigned index) const
{
    const auto found = cells_.find(index);
    return found == cells_.end() ? nullptr : found->second.get();
}

engine::Sprite* WindowFillTradeShipView::getRewardPicture(int resourceId) const
{
    const auto found = rewardPictures_.find(resourceId);
    return found == rewardPictures_.end() ? nullptr : found->second.get();
}

void WindowFillTradeShipView::setTimeLeft(int seconds)
{
    if (timerLabel_) timerLabel_->setString(secondsToString(seconds));
}

void WindowFillTradeShipView::onItemClick(STradePack* pack, unsigned index)
{
    if (info_) info_->fillInfoByPack(pack, index);
    CGuildTradeTutorialController::shared()->finishStep(kGuildTutorialStepPack);
}

void WindowFillTradeShipView::onLoadPackClick(STradePack* pack, unsigned index)
{
    observer().onWindowEventFillPackClick(pack, index);
    CGuildTradeTutorialController::shared()->finishStep(kGuildTutorialStepLoad);
}

void WindowFillTradeShipView::onSendShipItemPressed()
{
    observer().onWindowEventSendShipClick();
    CGuildTradeTutorialController::shared()->finishStep(kGuildTutorialStepSend);
}

void WindowFillTradeShipView::updatePackInfoNode(STradePack* pack, unsigned index)
{
    // The crate may have no cell, while the plate is refilled in any case and so switches to this
    // crate.
    if (CTradePackItemNode* cell = getPackCell(index)) cell->fillItemByPack(pack);
    if (info_) info_->fillInfoByPack(pack, index);
}

void WindowFillTradeShipView::collectTradePackDrop(const ResBundle& reward)
{
    for (unsigned i = 0; i < reward.size(); ++i) {
        const ResPack& pack = reward[i];
        // Each resource starts from its own place on the plate, or from the middle of the window
        // when there is no plate.
        const Vec2 from = info_ ? info_->getResourceDropPos(pack.getResourceID()) : centreOf(*this);
        if (InterfaceController::exists())
            InterfaceController::sharedController()->collectResourceDrop(pack, from, 0);
        playLoadEffect(i, from);
    }
}

// The i-th burst reuses the i-th pair of emitters, started afresh.
void WindowFillTradeShipView::playLoadEffect(size_t index, const Vec2& worldPoint)
{
    Node* frame = getBackground();
    if (!frame) return;
    // Pairs are made on first need and stay children of the frame. A first reward of two resources
    // makes two pairs, and the next load reuses both.
    if (index >= effects_.size()) {
        engine::ParticleSystem* circle =
            engine::ParticleSystem::create("particles/drop_circle.plist");
        engine::ParticleSystem* stars =
            engine::ParticleSystem::create("particles/drop_stars.plist");
        if (!circle || !stars) return;
        frame->addChild(circle, 10);
        frame->addChild(stars, 10);
        effects_.emplace_back(circle, stars);
    }
    // The emitters are children of the frame, so the world point has to be brought into its space.
    const Vec2 at = frame->convertToNodeSpace(worldPoint);
    for (engine::ParticleSystem* particles :
         {effects_[index].first.get(), effects_[index].second.get()}) {
        particles->setPosition(at);
        particles->resetSystem();
    }
}

// Sends the bonus from its pictures on the plate. An entry whose resource has no picture there is
// passed over, as it has no starting point.
void WindowFillTradeShipView::collectRevenue()
{
    if (!InterfaceController::exists()) return;
    const ResBundle& reward = model().getRewardSendShip();
    for (unsigned i = 0; i < reward.size(); ++i) {
        Sprite* picture = getRewardPicture(reward[i].getResourceID());
        if (!picture) continue;
        InterfaceController::sharedController()->collectResourceDrop(reward[i], centreOf(*picture),
                                                                     0.5f);
    }
}

void WindowFillTradeShipView::focusOn(Node& node, float radius)
{
    // The request is remembered first, so that a window still opening can carry it out later from
    // openAnimationEnded. The node's world position is read only once the window is open, and the
    // request is then dropped so that it isn't repeated.
    pendingFocus_ = &node;
    pendingRadius_ = radius;
    if (!isOpen()) return;
    CFocusController& focus = CFocusController::sharedController();
    focus.showFocus(kFocusModeWindows);
    focus.setFocusPos(centreOf(node));
    focus.setFocusRadius(radius);
    pendingFocus_ = nullptr;
}

void WindowFillTradeShipView::openAnimationEnded()
{
    // focusOn tests isOpen() again, so the base class handles the end of the opening before the
    // pending focus is tried.
    CWindowView::openAnimationEnded();
    if (pendingFocus_) focusOn(*pendingFocus_, pendingRadius_);
}

// Clears the hints of all steps before showing one, so at most one arrow is up. The pending focus
// goes as well, or an earlier step's node would be lit when the window opens. A step without a
// case here just leaves the hints cleared.
void WindowFillTradeShipView::showHintByTutorStep(EGuildTutorialStep step)
{
    CTradePackItemNode* first = getPackCell(0);
    if (info_) info_->deactiveHint();
    if (first) first->deactiveHint();
    hint_.clear();
    pendingFocus_ = nullptr;
    switch (step) {
    case kGuildTutorialStepPack:
        // The first slot may have been skipped for lack of a resource; then there is nothing to
        // point at.
        if (!first) break;
        first->activeHint();
        focusOn(*first->getPicture(), largerSide(*first->getPicture()));
        break;
    case kGuildTutorialStepLoad:
        if (!info_) break;
        info_->activeHint();
        // The focus is centred on the load button but takes its radius from the larger picture box
        // side.
        focusOn(*info_->getLoadItem(), largerSide(*info_->getPictureBox()));
        break;
    case kGuildTutorialStepTimer:
        if (!timerLabel_) break;
        // From the left of the clock, so that the caption above stays clear.
        hint_.show(*timerLabel_->getParent(),
                   clock_ ? Vec2(clock_->getBoundingBox().getMinX(), clock_->getPositionY())
                          : timerLabel_->getPosition(),
                   nullptr, kHintArrowLeft);
        focusOn(*timerLabel_, largerSide(*timerLabel_));
        break;
    case kGuildTutorialStepReward:
        if (!rewardNode_) break;
        // The plate is the arrow's parent, so half its size is its centre in the right space. With
        // no target given, the hint ties itself to no control.
        hint_.show(*rewardNode_, rewardNode_->getContentSize().toVec2() / 2, nullptr);
        focusOn(*rewardNode_, largerSide(*rewardNode_) / 2);
        break;
    case kGuildTutorialStepSend:
        // The position is relative to the button's parent, the menu, so the arrow is added there.
        // Passing the button as target makes it the one control that can be pressed. It needs no
        // null check, since build() fails without it.
        hint_.show(*sendItem_->getParent(), sendItem_->getPosition(), sendItem_.get());
        focusOn(*sendItem_, largerSide(*sendItem_) / 2);
        break;
    default:
        break;
    }
}

// --- the controller

WindowFillTradeShipController::WindowFillTradeShipController()
    : action_(
          [this] {
              // The cost is worked out from pendingPackIndex_ when the action asks for it, so the
              // index must be set before run(). An index with no crate gives an empty cost.
              ResBundle cost;
              if (const STradePack* pack = model().getPack(pendingPackIndex_))
                  cost.addResource(ResPack(pack->resourceID, pack->amount));
              return cost;
          },
          [this] { loadPendingPack(); }, {false, kAfterPurchaseAct})
{}

bool WindowFillTradeShipController::tradersInPort()
{
    return CTradersModel::shared()->getState() == kTradersStateInPort;
}

WindowFillTradeShipView* WindowFillTradeShipController::view()
{
    // An existing view is returned as it is: refilling the model would free the crates its cells
    // point to, and the observer would be added a second time.
    if (currentView()) return currentView();
    model().removeAllPack();
    std::vector<CTradePack> packs;
    CTradersModel* traders = CTradersModel::shared();
    traders->fetchTradePacks(packs);
    for (const CTradePack& trade : packs) {
        auto pack = std::make_unique<STradePack>();
        pack->resourceID = trade.resourceId;
        pack->amount = trade.amount;
        pack->loaded = trade.loaded;
        // The single price of a trade becomes a bundle of one entry, the form that the plate, the
        // drops and addResources all work with.
        pack->reward.addResource(ResPack(trade.priceResourceId, trade.price));
        model().addTradePack(std::move(pack));
    }
    // Crates and bonus must be in the model before the view is made, because build() reads both
    // while laying out the window.
    model().setRewardSendShip(traders->getReward());
    WindowFillTradeShipView* built = existingOrNewView();
    if (!built) return nullptr;
    // Registered only once the view exists, so a failed build leaves nothing behind. The update is
    // keyed by this, which removeAnimationEnded uses to stop it.
    engine::Director::shared().getScheduler().scheduleUpdate([this](float) { updateTimer(); }, this,
                                                             0);
    traders->addObserver(this);
    CGuildTradeTutorialController::shared()->finishStep(kGuildTutorialStepGuild);
    return built;
}

void WindowFillTradeShipController::updateTimer()
{
    if (WindowFillTradeShipView* shown = currentView())
        shown->setTimeLeft(static_cast<int>(CTradersModel::shared()->getTimer() + 0.5));
}

void WindowFillTradeShipController::onWindowEventFillPackClick(STradePack* pack, unsigned index)
{
    // One load at a time: a second click while the action is busy would change pendingPackIndex_
    // under it.
    if (!pack || action_.isBusy() || !currentView()) return;
    // The index and the pointer must name the same crate, since the pointer is checked here but
    // the index alone is used from now on.
    if (model().getPack(index) != pack || pack->loaded) return;
    pendingPackIndex_ = index;
    action_.run();
}

void WindowFillTradeShipController::loadPendingPack()
{
    WindowFillTradeShipView* shown = currentView();
    STradePack* pack = model().getPack(pendingPackIndex_);
    // Everything is checked again because the action calls this on its own terms: by then the
    // window may be gone, the crate loaded or the ship away. Nothing has been taken from the
    // player at this point, so returning costs nothing.
    if (!shown || !pack || pack->loaded || !tradersInPort()) return;
    resources().subtractResource(pack->resourceID, pack->amount);
    shown->collectTradePackDrop(pack->reward);
    resources().addResources(pack->reward);
    // Tells the traders by index, after payment and reward are done. The window's own copy of the
    // flag is set in onEventTradePackLoaded, not here.
    CTradersModel::shared()->setResPackLoaded(pendingPackIndex_);
}

void WindowFillTradeShipController::onEventTradePackLoaded(unsigned index)
{
    STradePack* pack = model().getPack(index);
    if (!pack) return;
    // The flag is set before the redraw, as the cell and the plate are both filled from this
    // crate.
    pack->loaded = true;
    if (WindowFillTradeShipView* shown = currentView()) shown->updatePackInfoNode(pack, index);
}

void WindowFillTradeShipController::onWindowEventSendShipClick()
{
    CTradersModel* traders = CTradersModel::shared();
    if (!tradersInPort()) return;
    // With a full load there is nothing to ask, and the window stays up so that
    // onEventTradersDeparted can send the bonus flying before closing it. Otherwise this window
    // closes and the confirmation takes over.
    if (traders->isAllLoaded()) {
        traders->completeTradeRequest();
        return;
    }
    onEventClose();
    if (InterfaceController::exists())
        InterfaceController::sharedController()->openConfirmSendShipWindow();
}

void WindowFillTradeShipController::onEventTradersDeparted()
{
    WindowFillTradeShipView* shown = currentView();
    if (!shown) return;
    // The bonus is read again because collectRevenue takes its entries from the model, which still
    // holds the bundle from when the window was built.
    model().setRewardSendShip(CTradersModel::shared()->getReward());
    // The flights need pictures on screen, so a window that isn't open is closed without them.
    if (shown->isOpen()) shown->collectRevenue();
    onEventClose();
}

void WindowFillTradeShipController::showHintByTutorStep(EGuildTutorialStep step)
{
    if (WindowFillTradeShipView* shown = currentView()) shown->showHintByTutorStep(step);
}

// Traders that left while the window waited its turn or opened take it away at once.
void WindowFillTradeShipController::openAnimationEnded(CWindowView& view)
{
    Base::openAnimationEnded(view);
    // Just the current view counts: the end of another view's animation must not close this one.
    if (&view == currentView() && !tradersInPort()) onEventClose();
}

void WindowFillTradeShipController::removeAnimationBegan(CWindowView& view)
{
    // Cancelled as soon as closing starts, so that a load still waiting in the action is dropped
    // with the window.
    if (&view == currentView()) action_.cancel();
    Base::removeAnimationBegan(view);
}

void WindowFillTradeShipController::removeAnimationEnded(CWindowView& view)
{
    // Undoes what view() set up; otherwise the traders and the scheduler would go on calling the
    // controller with no window to update. The view is compared before the base class deals with
    // its removal.
    if (&view == currentView()) {
        CTradersModel::shared()->removeObserver(this);
        engine::Director::shared().getScheduler().unscheduleUpdate(this);
        action_.cancel();
    }
    Base::removeAnimationEnded(view);
}
