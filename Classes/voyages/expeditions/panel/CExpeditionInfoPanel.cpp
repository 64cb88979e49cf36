/*
 * Keeps one row item per running voyage and a single button that mirrors the first of them.
 * ExpeditionController events add, reorder and remove items, and updateShipItem then points the
 * button at the new front. A tap either acts on a lone voyage or toggles the row. The row moves
 * between closed, animating and open, with runningAnimations_ counting the slides whose end has
 * not been reported yet. When the hint chain reaches its final step, the button gets the arrow if
 * a hinted port is among the items.
 */
#include "voyages/expeditions/panel/CExpeditionInfoPanel.h"

#include <algorithm>

#include "core/utils/NodeTree.h"
#include "engine/actions/ActionInterval.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "voyages/hints/CHintController.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"

namespace {

// The button is made before any voyage is known; this port stands in until one sails.
constexpr int kPlaceholderPortID = 2;
constexpr float kItemGap = 5;
// Seconds of extra delay per item, so the third item (index 2) sets off 0.1 s after the first.
constexpr float kStagger = 0.05f;
constexpr float kMoreFadeSeconds = 0.2f;

} // namespace

CExpeditionInfoPanel* CExpeditionInfoPanel::create()
{
    return engine::createWith<CExpeditionInfoPanel>();
}

bool CExpeditionInfoPanel::init()
{
    if (!Node::init()) return false;
    button_ = ExpeditionMenuItem::create(kPlaceholderPortID,
                                         [this](engine::MenuItem*) { onButtonPressed(); });
    if (!button_) return false;
    // Stays hidden until onExpeditionStarted brings the first voyage.
    button_->setVisible(false);
    const engine::Size size = button_->getContentSize();
    setContentSize(size);
    button_->setAnchorPoint({0.5f, 0.5f});
    button_->setPosition(size.width / 2, size.height / 2);
    menu_ = engine::Menu::create({button_.get()});
    menu_->setTouchPriority(kTouchPriorityWindowMenu);
    menu_->setPosition(0, 0);
    addChild(menu_.get(), 1);
    // The extra mark is optional: without its picture init still succeeds, which is why each use
    // of more_ tests it for null.
    if ((more_ = engine::Sprite::create("interface/hud/btn_extra_menu.png"))) {
        more_->setPosition(size.width / 2, 1.1f * size.height);
        more_->setVisible(false);
        addChild(more_.get(), 2);
    }
    return true;
}

// The stored voyages are restored from here, so that the panel hears of each of them.
void CExpeditionInfoPanel::onEnter()
{
    Node::onEnter();
    CHintController::sharedController().addObserver(this);
    ExpeditionController* expeditions = ExpeditionController::sharedController();
    expeditions->addDelegate(this);
    expeditions->initialize();
}

void CExpeditionInfoPanel::onExit()
{
    CHintController::sharedController().removeObserver(this);
    ExpeditionController::sharedController()->removeDelegate(this);
    Node::onExit();
}

CExpeditionInfoItemNode* CExpeditionInfoPanel::findItem(int portID) const
{
    // The port ID is the key of the row; onExpeditionStarted refuses a second item for the same
    // port, so the first match is the sole one.
    for (const auto& item : items_)
        if (item->getPortID() == portID) return item.get();
    return nullptr;
}

void CExpeditionInfoPanel::onExpeditionStarted(const CExpedition* expedition)
{
    // A voyage may be announced again when the panel re-enters the scene and calls initialize();
    // the lookup keeps it from getting a second item.
    if (!expedition || findItem(expedition->getPortID())) return;
    addNode(const_cast<CExpedition*>(expedition));
    button_->setVisible(true);
    updateShipItem();
    if (items_.size() >= 2 && more_) more_->setVisible(true);
}

void CExpeditionInfoPanel::onExpeditionEnded(int portID)
{
    // The button changes only if it is showing this port, while the voyage's own item is told
    // whatever its place in the row.
    if (button_->getPortID() == portID) button_->onExpeditionEnded();
    if (CExpeditionInfoItemNode* item = findItem(portID)) item->onExpeditionEnded();
}

void CExpeditionInfoPanel::onExpeditionCompleted(int portID)
{
    const auto found = std::find_if(items_.begin(), items_.end(), [portID](const auto& item) {
        return item->getPortID() == portID;
    });
    if (found != items_.end()) {
        (*found)->removeFromParent();
        items_.erase(found);
    }
    // The front item may be the one just removed, so the button is pointed at the new front. With
    // an empty row this call does nothing and the next line hides the button.
    updateShipItem();
    if (items_.empty()) button_->setVisible(false);
    if (items_.size() <= 1 && more_) more_->setVisible(false);
}

void CExpeditionInfoPanel::onExpeditionAccelerated(int) {}

void CExpeditionInfoPanel::onExpeditionsReordered(const std::vector<CExpedition*>& expeditions)
{
    // The new row is built from the existing items in the given order. Null entries and voyages
    // without an item are skipped, and items whose voyage is not in the list leave the scene.
    // items_ is replaced last because it is still needed for the lookup and the clean-up.
    std::vector<engine::Ref<CExpeditionInfoItemNode>> row;
    for (const CExpedition* expedition : expeditions)
        if (CExpeditionInfoItemNode* item =
                expedition ? findItem(expedition->getPortID()) : nullptr)
            row.emplace_back(item);
    for (const auto& item : items_)
        if (std::find(row.begin(), row.end(), item) == row.end()) item->removeFromParent();
    items_ = std::move(row);
    updateShipItem();
}

// The button always shows the voyage that comes home first.
void CExpeditionInfoPanel::updateShipItem()
{
    if (items_.empty()) return;
    // The button is taken off the old voyage before it is rebuilt, so that ticks of that voyage no
    // longer write into its time label. Moving watched_ out keeps the voyage alive for the call.
    if (engine::Ref<CExpedition> previous = std::move(watched_))
        previous->removeDelegate(button_.get());
    CExpeditionInfoItemNode* first = items_.front().get();
    button_->initWithPortID(first->getPortID());
    // initWithPortID drops the accept caption, so for a ship that is already back the ended look
    // has to be put on again after it.
    if (first->getReadyAccept()) button_->onExpeditionEnded();
    watched_ = first->getCurrentData();
    if (watched_) watched_->addDelegate(button_.get());
}

void CExpeditionInfoPanel::addNode(CExpedition* expedition)
{
    CExpeditionInfoItemNode* item = CExpeditionInfoItemNode::create();
    if (!item) return;
    item->initWithData(expedition);
    const engine::Vec2 centre{getContentSize().width / 2, getContentSize().height / 2};
    item->setPosition(centre);
    item->setHidePos(button_->getPosition());
    item->setDelegate(this);
    // Items start transparent in the middle of the panel, behind the button, until the row is
    // opened.
    utils::setOpacityRecursive(item, 0);
    items_.emplace_back(item);
    // The item is already in items_, so the first one gets z-order -1, the second -2 and so on:
    // earlier items are drawn over later ones, and all of them lie below the button's menu at 1.
    addChild(item, -static_cast<int>(items_.size()));
}

void CExpeditionInfoPanel::openItems()
{
    if (state_ != kExpeditionPanelClosed) return;
    state_ = kExpeditionPanelAnimating;
    engine::Vec2 position = button_->getPosition();
    const size_t count = std::min(items_.size(), kMaxOpenItems);
    for (size_t i = 0; i < count; ++i) {
        // Positions add up leftwards from the button: with items 60 wide the first lands 65 to its
        // left, the second 130.
        position.x -= items_[i]->getContentSize().width + kItemGap;
        // Counted before the slide starts, so that an end reported at once would still find its
        // own count.
        ++runningAnimations_;
        items_[i]->openToPosition(position, kStagger * static_cast<float>(i));
    }
    if (more_) more_->runAction(engine::FadeTo::create(kMoreFadeSeconds, 0));
    // With no items nothing will report an end, so the state is settled here instead of staying on
    // animating.
    if (runningAnimations_ == 0) state_ = kExpeditionPanelOpen;
}

void CExpeditionInfoPanel::hideItems()
{
    if (state_ != kExpeditionPanelOpen) return;
    state_ = kExpeditionPanelAnimating;
    const size_t count = std::min(items_.size(), kMaxOpenItems);
    for (size_t i = 0; i < count; ++i) {
        // Items that are not out, such as one added while the row was open, are left alone and not
        // counted.
        if (items_[i]->getState() != kExpeditionItemShown) continue;
        ++runningAnimations_;
        items_[i]->hide();
    }
    if (more_) {
        // A fade-out from openItems may still be running and would pull against the fade-in.
        more_->stopAllActions();
        more_->runAction(engine::FadeTo::create(kMoreFadeSeconds, 255));
    }
    if (runningAnimations_ == 0) state_ = kExpeditionPanelClosed;
}

void CExpeditionInfoPanel::onEndShowAnimation(CExpeditionInfoItemNode*)
{
    // The last slide to end settles the state; the test for zero keeps a surplus report from
    // taking the count negative.
    if (runningAnimations_ > 0 && --runningAnimations_ == 0) state_ = kExpeditionPanelOpen;
}

void CExpeditionInfoPanel::onEndHideAnimation(CExpeditionInfoItemNode*)
{
    if (runningAnimations_ > 0 && --runningAnimations_ == 0) state_ = kExpeditionPanelClosed;
}

void CExpeditionInfoPanel::onButtonPressed()
{
    // With several voyages the tap toggles the row, and a tap during the slides does nothing. A
    // lone voyage is acted on directly, without opening a row.
    if (items_.size() != 1) {
        if (state_ == kExpeditionPanelClosed)
            openItems();
        else if (state_ == kExpeditionPanelOpen)
            hideItems();
        return;
    }
    playSound(kSoundButtonPress);
    actOn(items_.front().get());
}

void CExpeditionInfoPanel::onClickItem(CExpeditionInfoItemNode* item)
{
    // Acting on the item can lead to its removal from items_, so a reference is held until the
    // method returns.
    engine::Ref<CExpeditionInfoItemNode> hold(item);
    playSound(kSoundButtonPress);
    hideItems();
    actOn(item);
}

// A ship that is back comes into the island's port; one at sea is shown on the chart.
void CExpeditionInfoPanel::actOn(CExpeditionInfoItemNode* item)
{
    const int portID = item->getPortID();
    if (item->getReadyAccept()) {
        // Has no effect unless the chain stands at its final step, so it can be called for any
        // ship that is back.
        CHintController::sharedController().advanceHintChain(kHintTypeFinal);
        InterfaceController::sharedController()->closeWorldMap();
        // TODO(MapController): acceptArrivedShip(portID) brings the ship into the port.
        (void)portID;
        return;
    }
    // During the tutorial a tap on a ship still at sea does nothing.
    if (TutorialController::active()) return;
    WorldMapController* chart = WorldMapController::sharedController();
    if (!chart) return;
    if (InterfaceController::sharedController()->isWorldMapShown())
        chart->showExpeditionWindow(portID);
    else
        chart->showHintOnExpedition(portID);
}

void CExpeditionInfoPanel::onHintChainAdvanced(const CHintChainStep& step)
{
    // The step passed in is the one just reached. In the chains that CHintController builds, the
    // final step belongs to the tutorial's expedition chain alone.
    if (step.getHintType() != kHintTypeFinal) return;
    const std::vector<int>& hinted = CHintController::sharedController().getHintedObjectIDs();
    for (const auto& item : items_) {
        if (std::find(hinted.begin(), hinted.end(), item->getPortID()) != hinted.end()) {
            // One arrow on the button is enough, however many hinted ports are in the row, so the
            // search ends at the first match.
            button_->showHint(TutorialController::active());
            return;
        }
    }
}
