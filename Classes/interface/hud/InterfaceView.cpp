/*
 * Builds the HUD's panels for the island and for the world chart and slides them on and off the
 * screen. worldMapShown_ decides which of the two sets hideInterface and showInterface move.
 * onEnter fills the counters from the model and starts listening to the map state and the hints,
 * and onExit stops that. Button presses play a sound and go on to the delegate, which does the
 * real work. Touches that no panel claims are passed on to whatever lies below the HUD.
 */
#include "interface/hud/InterfaceView.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/controller/InterfaceViewDelegate.h"
#include "interface/hud/InterfaceModel.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/widgets/UIBadgeNode.h"
#include "map/state/MapStatePlate.h"
#include "voyages/hints/CHintController.h"

namespace {

constexpr float kFocusSeconds = 0.3f;
// Sea kept clear between the voyage panel and the chart's spots.
constexpr float kChartPanelGap = 8;
constexpr float kCornerOutSeconds = 0.5f;
// As long as the strips take to slide in.
constexpr float kStripTuckSeconds = 0.25f;

// Moves a node after stopping what it was doing.
void slide(engine::Node* node, float duration, const engine::Vec2& to)
{
    // Panels that were not built may be passed in as null. The stop below matters because two
    // moves running on one node would fight over its position.
    if (!node) return;
    node->stopAllActions();
    node->runAction(engine::MoveTo::create(duration, to));
}

// Hit test in the node's own space, so its scale and position are already accounted for and the
// plain content size is the right measure. Edges count as inside. A missing or hidden node is
// never hit, but a hidden parent is not noticed.
bool containsWorld(engine::Node* node, const engine::Vec2& world)
{
    if (!node || !node->isVisible()) return false;
    const engine::Vec2 local = node->convertToNodeSpace(world);
    const engine::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

} // namespace

InterfaceView* InterfaceView::node(InterfaceViewDelegate* delegate, InterfaceModel* model)
{
    return engine::createWith<InterfaceView>(delegate, model);
}

InterfaceView::~InterfaceView() = default;

bool InterfaceView::init(InterfaceViewDelegate* delegate, InterfaceModel* model)
{
    if (!Layer::init()) return false;
    model_ = model;
    delegate_ = delegate;
    interfaceHidden_ = false;
    worldMapShown_ = false;
    scale_ = windowScale();
    screen_ = engine::Director::shared().getWinSize();
    setContentSize(screen_);

    createNodeTopLeft();
    createNodeLeft();
    createNodeTop();
    createNodeTopRight();
    createNodeRight();
    createNodeBottomLeft();
    createNodeBottomRight();
    createWMNodeBottomLeft();
    createWMNodeBottomRight();
    // These five panels are required; top_ and bottomRight_, for instance, are used further on
    // without a null check. The side panels and the chart's corners may be missing, and the code
    // that moves them allows for that.
    if (!topLeft_ || !top_ || !topRight_ || !bottomLeft_ || !bottomRight_) {
        engine::log("the HUD's panels are missing; the HUD is not built");
        return false;
    }
    setMapStatePlate(MapStatePlate::create());
    if (mapStatePlate_) {
        // The edit-mode banner comes down below the top panel's counters, not over them.
        mapStatePlate_->setShownTop(screen_.height - top_->getContentSize().height * scale_);
        addChild(mapStatePlate_, 4);
    }

    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchPriority(kTouchPriorityHud);
    // Calls the override below, which also enables the menus, so it has to come after the panels
    // are created.
    setTouchEnabled(true);

    curtains_ = CurtainsLayer::create();
    if (curtains_) addChild(curtains_, 1000);
    // Drops collected inside a window fly on this layer, which the scene keeps above the windows.
    windowsOverlay_ = engine::Layer::create();
    shadow_ = CShadowLayer::create();
    if (shadow_) {
        // The shadow starts fully clear, hidden and without touches, so it covers nothing until
        // showShadow.
        shadow_->setOpacity(0);
        shadow_->setVisible(false);
        shadow_->setPosition({0, 0});
        shadow_->setTouchEnabled(false);
        addChild(shadow_, 1000);
    }
    // Hidden until the controller's first offer check, which follows at once.
    setFreeGoldVisible(false);
    return true;
}

void InterfaceView::onEnter()
{
    Layer::onEnter();
    if (model_) {
        // Counters are redrawn on each enter, so the labels match whatever the model has come to
        // hold in the meantime.
        for (int id : model_->getDisplayedResourceIDs()) updateDisplayedResourceInfo(id);
    }
    updateXPLevelLabel();
    updateGoodLevelLabel();
    updateWorldMapLock();
    MapStateController::addObserver(this);
    CHintController::sharedController().addObserver(this);
}

void InterfaceView::onExit()
{
    // Undoes the two registrations of onEnter, so that neither sender keeps a pointer to a HUD
    // that has left the scene.
    MapStateController::removeObserver(this);
    CHintController::sharedController().removeObserver(this);
    Layer::onExit();
}

// The HUD's own menus follow its touches; the world map's panels keep theirs.
void InterfaceView::setTouchEnabled(bool enabled)
{
    Layer::setTouchEnabled(enabled);
    for (engine::Menu* menu :
         {topMenu_.get(), topRightMenu_.get(), rightMenu_.get(), bottomLeftMenu_.get(),
          bottomRightMenu_.get(), movedMenu_.get(), movementMenu_.get()}) {
        if (menu) menu->setEnabled(enabled);
    }
}

engine::Sprite* InterfaceView::getPanel(const std::string& name) const
{
    // An unknown name gives null, so callers have to check.
    auto it = panels_.find(name);
    return it == panels_.end() ? nullptr : it->second.get();
}

// --- showing and hiding

void InterfaceView::hideInterface(float duration)
{
    // Open options and info popups are closed first, as they belong to panels that are about to
    // leave.
    hideExtraOptions();
    closeInfos();
    const float s = scale_;
    const float W = screen_.width, H = screen_.height;
    // Gives a zero size for a missing panel, so that its target can be worked out before slide
    // skips it.
    auto size = [](engine::Node* node) {
        return node ? node->getContentSize() : engine::Size::ZERO;
    };
    // Only the set in use is moved, so the flag must still tell what is on screen when this is
    // called. The expeditions panel belongs to both sets.
    if (worldMapShown_) {
        slide(wmBottomLeft_, duration,
              {-size(wmBottomLeft_).width * s, -size(wmBottomLeft_).height * s});
        slide(wmBottomRight_, duration,
              {W + size(wmBottomRight_).width * s, -size(wmBottomRight_).height * s});
        hideExpeditionsPlate(duration);
    } else {
        slide(topRight_, duration, {W + 2 * size(topRight_).width, H + size(topRight_).height});
        // The null check is needed here in spite of the one in slide, because right_'s own y is
        // read for the argument before slide runs. The same holds for left_ and questPlate_.
        if (right_) slide(right_, duration, {W + size(right_).width * s, right_->getPositionY()});
        hideExpeditionsPlate(duration);
        slide(topLeft_, duration, {-size(topLeft_).width * s, H + size(topLeft_).height * s});
        if (left_) slide(left_, duration, {-size(left_).width * s, left_->getPositionY()});
        if (questPlate_)
            slide(questPlate_, duration,
                  {-2 * size(questPlate_).width, questPlate_->getPositionY()});
        slide(bottomLeft_, duration, {-size(bottomLeft_).width, -size(bottomLeft_).height});
        if (hideInterfaceButton_) {
            hideInterfaceButton_->stopAllActions();
            // Half a turn marks the hidden state on the button; showInterface turns it back to 0.
            hideInterfaceButton_->runAction(engine::RotateTo::create(duration, 180));
        }
        // The bottom-right corner stays half in sight, so that its show button can be reached.
        const engine::Size corner = size(bottomRight_);
        // The corner first leaves entirely and then comes part of the way back, which takes two
        // durations. On a screen 1000 wide, a 200 by 100 corner at scale 1 goes to {1200, -100}
        // and then to {1112, -45}.
        bottomRight_->stopAllActions();
        bottomRight_->runAction(engine::Sequence::create(
            {engine::MoveTo::create(duration, {W + corner.width * s, -corner.height * s}),
             engine::MoveTo::create(duration,
                                    {W + 0.56f * corner.width * s, -0.45f * corner.height * s})}));
        closeResourcesList();
        slide(top_, duration, {top_->getPositionX(), H + 2 * size(top_).height * s});
        moveStrips(duration, extraMenuOpen_);
    }
    interfaceHidden_ = true;
}

void InterfaceView::showInterface(float duration)
{
    // The HUD must not come back over a scripted scene. A request made while the curtains are in
    // is dropped and not remembered; hideCurtains shows the HUD itself.
    if (curtains_ && curtains_->isShown()) return;
    const float W = screen_.width, H = screen_.height;
    if (worldMapShown_) {
        slide(wmBottomLeft_, duration, {0, 0});
        slide(wmBottomRight_, duration, {W, 0});
        showExpeditionsPlate(duration);
    } else {
        // In the shown state the corner panels sit exactly on the screen's corners, while the side
        // panels keep their own y and only change x.
        slide(bottomLeft_, duration, {0, 0});
        slide(bottomRight_, duration, {W, 0});
        slide(topLeft_, duration, {0, H});
        if (left_) slide(left_, duration, {0, left_->getPositionY()});
        if (questPlate_) slide(questPlate_, duration, {0, questPlate_->getPositionY()});
        slide(topRight_, duration, {W, H});
        if (right_) slide(right_, duration, {W, right_->getPositionY()});
        showExpeditionsPlate(duration);
        if (hideInterfaceButton_) {
            hideInterfaceButton_->stopAllActions();
            hideInterfaceButton_->runAction(engine::RotateTo::create(duration, 0));
        }
        closeResourcesList();
        slide(top_, duration, {top_->getPositionX(), H});
    }
    // Cleared before moveStrips, which reads it to choose the strips' height.
    interfaceHidden_ = false;
    if (!worldMapShown_) moveStrips(duration, extraMenuOpen_);
}

// A hide leaves the island's bottom-right corner half in sight for its show button. While the
// chart is shown that button does nothing, and the corner would peek out from under the chart's
// own whenever that slides away (for a sea battle, a returning ship's window): it goes wholly out.
void InterfaceView::setIsWorldMapShown(bool shown)
{
    worldMapShown_ = shown;
    // Going back to the island moves nothing here; the next showInterface brings the corner back
    // to the screen's edge.
    if (!shown || !bottomRight_) return;
    const engine::Size corner = bottomRight_->getContentSize() * scale_;
    slide(bottomRight_, kCornerOutSeconds, {screen_.width + corner.width, -corner.height});
}

void InterfaceView::setStripsTucked(bool tucked)
{
    // A repeated call must not restart a slide that is already under way.
    if (tucked == stripsTucked_) return;
    stripsTucked_ = tucked;
    // While the chart is shown the state is only remembered, and it takes effect with the next
    // moveStrips.
    if (!worldMapShown_) moveStrips(kStripTuckSeconds, extraMenuOpen_);
}

// Both strips go to the x of their state and the y of the current mode, lowered out of sight
// while the HUD is hidden or a popup stands over them.
void InterfaceView::moveStrips(float duration, bool toShownX)
{
    struct Strip
    {
        engine::Node* node;
        float shownX;
        kExtraMenuMode mode;
    };
    for (const Strip& strip :
         {Strip{movedMenuNode_.get(), movedShownX_, kExtraMenuModeActions},
          Strip{movementMenuNode_.get(), movementShownX_, kExtraMenuModeEdit}}) {
        if (!strip.node) continue;
        // The strip of the current mode lies at 0 and the other at stripHiddenY_, so changing the
        // mode swaps the two.
        float y = extraMenuMode_ == strip.mode ? 0 : stripHiddenY_;
        // Lowered by its own height on top of that: a tucked strip 60 high goes from 0 to -60.
        if (interfaceHidden_ || stripsTucked_) y -= strip.node->getContentSize().height;
        slide(strip.node, duration, {toShownX ? strip.shownX : stripHiddenX_, y});
    }
}

void InterfaceView::showCurtains()
{
    // The curtains report false when they are already in, so a second call does not run the hide
    // again.
    if (!curtains_ || !curtains_->showCurtains()) return;
    hideInterface(0.5f);
}

void InterfaceView::hideCurtains()
{
    // The curtains have to go first: that clears their shown state, without which showInterface
    // would return at once.
    if (!curtains_ || !curtains_->hideCurtains()) return;
    showInterface(0.5f);
}

void InterfaceView::showShadow()
{
    if (!shadow_) return;
    // init leaves the shadow invisible, and show alone is not relied on to change that.
    shadow_->setVisible(true);
    shadow_->show();
}

void InterfaceView::hideShadow()
{
    if (!shadow_) return;
    shadow_->hide();
    // The focus shrinks to nothing along with the shadow, so that none is left over for the next
    // time.
    shadow_->scaleFocus(0, kFocusSeconds);
}

void InterfaceView::showFocus(const engine::Vec2& point, float radius)
{
    if (!shadow_) return;
    shadow_->setFocusPos(point);
    // Starts from 0 so that the focus grows out of the new point, whatever radius the last one
    // had. The shadow itself is not shown here; that takes showShadow.
    shadow_->setFocusRadius(0);
    shadow_->scaleFocus(radius, kFocusSeconds);
}

void InterfaceView::hideFocus()
{
    if (shadow_) shadow_->scaleFocus(0, kFocusSeconds);
}

void InterfaceView::showExpeditionsPlate(float duration)
{
    if (!expeditionPanel_) return;
    expeditionPanel_->stopAllActions();
    expeditionPanel_->runAction(
        engine::MoveTo::create(duration, {screen_.width, expeditionPanel_->getPositionY()}));
}

void InterfaceView::hideExpeditionsPlate(float duration)
{
    if (!expeditionPanel_) return;
    // The list of items is closed before the panel leaves.
    expeditionPanel_->hideItems();
    expeditionPanel_->stopAllActions();
    const float away = screen_.width + 2 * expeditionPanel_->getContentSize().width;
    expeditionPanel_->runAction(
        engine::MoveTo::create(duration, {away, expeditionPanel_->getPositionY()}));
}

// Taken from where the chart's panels stand once they have slid in, as the chart opens while
// they are still on their way. The corner panels fall from the frame's edges towards the middle,
// so half their height counts as taken; the voyage panel takes the frame's right side from its
// button's left edge while it shows a voyage.
engine::Rect InterfaceView::getChartFreeRect() const
{
    float bottom = 0;
    // The taller of the two corners counts. With heights of 120 and 160 at scale 1, bottom becomes
    // 80.
    for (const engine::Node* corner : {wmBottomLeft_.get(), wmBottomRight_.get()})
        if (corner) bottom = std::max(bottom, corner->getContentSize().height * scale_ / 2);
    float right = screen_.width;
    const CExpeditionInfoPanel* panel = expeditionPanel_.get();
    if (panel && !panel->getItems().empty()) {
        const float width = panel->getContentSize().width * panel->getScaleX();
        // Only the part of the panel left of its anchor reaches into the screen. On a screen of
        // 1000 by 600, a panel 200 wide with its anchor at 0.5 takes 100 plus the gap of 8, so
        // right is 892 and, with bottom at 80, the result is {0, 80, 892, 520}.
        right -= panel->getAnchorPoint().x * width + kChartPanelGap;
    }
    // Clamped, so that a very small screen gives an empty rectangle and not a negative size.
    return {0, bottom, std::max(right, 0.0f), std::max(screen_.height - bottom, 0.0f)};
}

void InterfaceView::closeInfos()
{
    if (questPlate_) questPlate_->hideAllInfo();
    if (expeditionPanel_) expeditionPanel_->hideItems();
}

// --- touches

bool InterfaceView::onTouchBegan(engine::Touch* touch)
{
    // This happens for each touch that reaches the HUD, whether or not it is claimed below.
    // Returning true claims the touch; false lets it go on to the map.
    hideExtraOptions();
    const engine::Vec2 at = touch->getLocation();
    if (containsWorld(leftArrow_, at)) setArrowPressed(leftArrow_, true);
    if (containsWorld(rightArrow_, at)) setArrowPressed(rightArrow_, true);
    if (containsWorld(top_, at)) return true;
    // Must be tested before the list is closed, or a tap on a row would close the list it was
    // meant for.
    if (listState_ != kResourcesListClosed && listContains(at)) return true;
    closeResourcesList();
    if (containsWorld(topLeft_, at)) return true;
    if (containsWorld(topRight_, at)) {
        // The whole top-right panel acts as the arrow's button, so a touch anywhere on it lights
        // the arrow.
        setArrowPressed(rightArrow_, true);
        return true;
    }
    // Info popups close only for a touch that missed all the panels above; one on the top panel or
    // in a corner leaves them open.
    closeInfos();
    return false;
}

void InterfaceView::onTouchMoved(engine::Touch* touch)
{
    const engine::Vec2 at = touch->getLocation();
    // The arrows follow the finger: sliding off releases them and sliding back presses them again.
    setArrowPressed(leftArrow_, containsWorld(leftArrow_, at));
    setArrowPressed(rightArrow_, containsWorld(rightArrow_, at));
}

void InterfaceView::onTouchEnded(engine::Touch* touch)
{
    setArrowPressed(leftArrow_, false);
    setArrowPressed(rightArrow_, false);
    const engine::Vec2 at = touch->getLocation();
    // Rows can be picked only once the list is fully open. A touch claimed while it was still
    // opening picks a row only if the list is open by the time the finger lifts.
    if (listState_ == kResourcesListOpen && listContains(at)) {
        pickListRow(at);
        return;
    }
    // A touch that began on the panel but ended elsewhere counts as cancelled.
    if (!containsWorld(top_, at)) return;
    // Measured in the panel's own space: on a panel 400 wide, x 150 is the left half and x 250 the
    // right.
    const bool leftHalf = top_->convertToNodeSpace(at).x < top_->getContentSize().width / 2;
    // Each half toggles its own list. A tap on the half whose list is out closes it, and a tap on
    // the other half asks for that side's list.
    if (leftHalf) {
        if (listMode_ == kResourcesListModeLeft)
            closeResourcesList();
        else
            openLeftResourcesList();
    } else {
        if (listMode_ == kResourcesListModeRight)
            closeResourcesList();
        else
            openRightResourcesList();
    }
}

// --- presses

void InterfaceView::press(void (InterfaceViewDelegate::*event)(), bool closesInfos)
{
    playSound(kSoundButtonPress);
    // The sound plays even without a delegate. The event runs before the popups close, so the
    // delegate still finds them open.
    if (delegate_ && event) (delegate_->*event)();
    if (closesInfos) closeInfos();
}

void InterfaceView::clickStorage()
{
    // Asks for the touch state itself, so a press that does not come through the menus is ignored
    // too while the HUD is disabled.
    if (!isTouchEnabled()) return;
    engine::log("Storage button pressed");
    press(&InterfaceViewDelegate::onStorageButtonPressed);
}

void InterfaceView::clickBank()
{
    press(&InterfaceViewDelegate::clickBank);
}

void InterfaceView::clickShop()
{
    press(&InterfaceViewDelegate::clickShop);
}

void InterfaceView::clickCollectAll()
{
    press(&InterfaceViewDelegate::clickCollectAll, true);
}

void InterfaceView::clickFreeGold()
{
    press(&InterfaceViewDelegate::clickFreeGold);
    // The badge goes on the press itself, whatever the delegate makes of it.
    hideFreeGoldBadge();
}

void InterfaceView::onVTItemPressed()
{
    press(&InterfaceViewDelegate::onEventOpenVTCenter, true);
}

void InterfaceView::clickWorldMap()
{
    if (worldMapShown_) return;
    // The chart does not open over an active window. Without a controller there is no window to
    // ask about, and the press goes through.
    if (InterfaceController::exists() &&
        InterfaceController::sharedController()->activeWindowExists())
        return;
    press(&InterfaceViewDelegate::onEventOpenWorldMap);
}

void InterfaceView::clickCloseWorldMap()
{
    // The flag is cleared below, so a quick second press ends here.
    if (!worldMapShown_) return;
    playSound(kSoundButtonPress);
    // The order matters: hideInterface must still see the flag set to slide out the chart's
    // panels, and the delegate must find it cleared, so that a showInterface from there brings in
    // the island's. This is why press is not used here.
    hideInterface(0.5f);
    worldMapShown_ = false;
    if (delegate_) delegate_->clickCloseWorldMap();
}

void InterfaceView::clickExpeditionList()
{
    press(&InterfaceViewDelegate::clickExpeditionList);
}

void InterfaceView::clickHideObjects()
{
    engine::log("Click Hide Objects");
    press(&InterfaceViewDelegate::clickHideObjects, true);
}

void InterfaceView::onSwitchInterfaceItemPressed()
{
    // While the chart is shown this button does nothing, as the call would otherwise move the
    // chart's panels.
    if (worldMapShown_) return;
    if (interfaceHidden_)
        showInterface(0.3f);
    else
        hideInterface(0.3f);
}

void InterfaceView::clickScale()
{
    engine::log("ClickScale");
    press(&InterfaceViewDelegate::clickScale);
}

void InterfaceView::clickScreenshot()
{
    press(&InterfaceViewDelegate::clickScreenshot);
}

void InterfaceView::clickSetup()
{
    press(&InterfaceViewDelegate::clickSetup);
}

void InterfaceView::clickGameCenter()
{
    press(&InterfaceViewDelegate::clickGameCenter);
}

void InterfaceView::clickAchievements()
{
    engine::log("Click Achievements");
    press(&InterfaceViewDelegate::clickAchievements);
}

void InterfaceView::clickMapStateMove()
{
    // The presses that change the map's mode close the quest and expedition popups once the
    // delegate has been called.
    press(&InterfaceViewDelegate::clickMapMoveMode, true);
}

void InterfaceView::clickMapStateStorage()
{
    press(&InterfaceViewDelegate::clickMapStorageMode, true);
}

void InterfaceView::clickMapStateSell()
{
    press(&InterfaceViewDelegate::clickMapSellMode, true);
}
