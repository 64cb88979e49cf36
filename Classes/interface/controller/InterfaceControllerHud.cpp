// What the HUD controller passes on to its view, the maps and the window queue: showing and
// hiding the HUD, switching to the world map and back, and stopping touches while something else
// has the player's attention.
#include "core/common/GameFunctions.h"
#include "core/sound/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "interface/controller/InterfaceController.h"
#include "interface/hud/InterfaceView.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/controller/MapController.h"
#include "map/view/MapView.h"
#include "voyages/hints/CHintController.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "voyages/worldmap/view/WorldMapView.h"

namespace {
// Opening the chart uses this both as the length of the HUD's moves and as the delay before it
// returns: out from 0 to 0.5 s, back in from 0.5 to 1 s.
constexpr float kWorldMapSwitchSeconds = 0.5f;
// Shared by showInterface and hideInterface, so that either of them can cancel the other's waiting
// move.
constexpr int kDelayedMoveTag = 0x4d0e;

} // namespace

// With no view the answer is false, so stopActivity and resumeActivity then act on the island.
bool InterfaceController::isWorldMapShown() const
{
    return view_ && view_->getIsWorldMapShown();
}

// During the tutorial the chart opens only for the step that sends a ship out.
void InterfaceController::onEventOpenWorldMap()
{
    if (!view_ || worldMapLocked() || !Tutorial::accessToWorldMapNeeded() ||
        view_->getIsWorldMapShown())
        return;
    // Has to come before the delayed showInterface below: hideInterface cancels a waiting move, so
    // in the other order the HUD would stay hidden.
    hideInterface(kWorldMapSwitchSeconds);
    // The stop locks the HUD and the resume after it unlocks it again. Swapped, they would leave
    // the HUD deaf to touches on the world map.
    stopMapActivity();
    resumeWorldMapActivity();
    CHintController::sharedController().endHintChainStep(kHintTypeOpenWorldMap);
    if (MapController::sceneLoaded()) MapController::sharedController()->switchToWorldMap();
    CSoundManager::shared()->playSound(kSoundWorldMapOpen, false, 1);
    WorldMapController::sharedController()->show();
    showInterface(kWorldMapSwitchSeconds, kWorldMapSwitchSeconds);
    // From here on the guard at the top turns further calls away, and stopActivity and
    // resumeActivity pick the world map.
    view_->setIsWorldMapShown(true);
}

// The reverse switch, with the same rule: the world map is stopped before the island is resumed,
// because both calls set the HUD's touches and the last one decides.
void InterfaceController::clickCloseWorldMap()
{
    WorldMapController::sharedController()->close();
    if (MapController::sceneLoaded()) MapController::sharedController()->switchFromWorldMap();
    showInterface(kWorldMapSwitchSeconds, kWorldMapSwitchSeconds);
    stopWorldMapActivity();
    resumeMapActivity();
}

// Goes in through the view and not straight to clickCloseWorldMap above, which leaves the view's
// shown flag as it is.
void InterfaceController::closeWorldMap()
{
    if (view_) view_->clickCloseWorldMap();
}

// A delayed move replaces one still waiting, so that a show right after a hide wins.
void InterfaceController::showInterface(float duration, float delay)
{
    if (!view_) return;
    // Done for an immediate move as well. After hideInterface(0.5, 2), a showInterface(0.5) one
    // second later would otherwise be undone when the old hide fires.
    view_->stopActionByTag(kDelayedMoveTag);
    if (delay <= 0) {
        view_->showInterface(duration);
        return;
    }
    // The closure holds its own reference, so the move reaches the view it was asked for even if
    // the controller has been given another one during the delay.
    engine::Ref<InterfaceView> view = view_;
    auto* move = engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFunc::create([view, duration] { view->showInterface(duration); })});
    move->setTag(kDelayedMoveTag);
    view_->runAction(move);
}

// The mirror of showInterface: same tag, same cancelling, so of two calls in a row the later one
// decides where the HUD ends up.
void InterfaceController::hideInterface(float duration, float delay)
{
    if (!view_) return;
    view_->stopActionByTag(kDelayedMoveTag);
    if (delay <= 0) {
        view_->hideInterface(duration);
        return;
    }
    engine::Ref<InterfaceView> view = view_;
    auto* move = engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFunc::create([view, duration] { view->hideInterface(duration); })});
    move->setTag(kDelayedMoveTag);
    view_->runAction(move);
}

void InterfaceController::openExtraMenu(kExtraMenuMode mode)
{
    if (!view_) return;
    view_->openExtraMenu(mode);
    view_->closeInfos();
}

void InterfaceController::closeExtraMenu()
{
    if (!view_) return;
    view_->closeExtraMenu();
    view_->closeInfos();
}

void InterfaceController::showCurtains()
{
    if (view_) view_->showCurtains();
}

void InterfaceController::hideCurtains()
{
    if (view_) view_->hideCurtains();
}

namespace {

// The island's view takes no touches while another scene covers it.
void setIslandTouches(bool enabled)
{
    // Without a loaded scene there is no island to switch, and the callers still go on to lock or
    // unlock the HUD.
    if (!MapController::sceneLoaded()) return;
    if (MapView* island = MapController::sharedController()->getView())
        island->setTouchEnabled(enabled);
}

} // namespace

// No count of stops is kept here, so a single resumeMapActivity answers several stops in a row.
void InterfaceController::stopMapActivity()
{
    setIslandTouches(false);
    lockInterface();
}

void InterfaceController::resumeMapActivity()
{
    setIslandTouches(true);
    unlockInterface();
}

void InterfaceController::stopWorldMapActivity()
{
    // The world map's view may not exist; the HUD is locked either way.
    if (WorldMapView* worldMap = WorldMapController::sharedController()->getView())
        worldMap->setTouchEnabled(false);
    lockInterface();
}

void InterfaceController::resumeWorldMapActivity()
{
    if (WorldMapView* worldMap = WorldMapController::sharedController()->getView())
        worldMap->setTouchEnabled(true);
    unlockInterface();
}

// The scene is chosen anew at each call. A stop made on the island and a resume made after the
// chart has opened therefore reach different scenes, and the island stays without touches until
// resumeMapActivity runs.
void InterfaceController::stopActivity()
{
    if (isWorldMapShown())
        stopWorldMapActivity();
    else
        stopMapActivity();
}

void InterfaceController::resumeActivity()
{
    if (isWorldMapShown())
        resumeWorldMapActivity();
    else
        resumeMapActivity();
}

// Covers the HUD's view alone; the maps are switched by the activity methods above and the window
// on top by lockActiveWindow.
void InterfaceController::lockInterface()
{
    if (view_) view_->setTouchEnabled(false);
}

void InterfaceController::unlockInterface()
{
    if (view_) view_->setTouchEnabled(true);
}

void InterfaceController::lockActiveWindow()
{
    WindowsQueueController::sharedController().lockCurrentWindow();
}

void InterfaceController::unlockActiveWindow()
{
    WindowsQueueController::sharedController().unlockCurrentWindow();
}

void InterfaceController::closeActiveWindow()
{
    WindowsQueueController::sharedController().closeCurrentWindow();
}

bool InterfaceController::activeWindowExists() const
{
    return WindowsQueueController::sharedController().activeWindowExists();
}

void InterfaceController::showShadowLayer()
{
    if (view_) view_->showShadow();
}

void InterfaceController::hideShadowLayer()
{
    if (view_) view_->hideShadow();
}

void InterfaceController::addWindowsOverlay(engine::Node* parent)
{
    if (!parent || !view_ || !view_->getWindowsOverlay()) return;
    // An overlay that already has a parent stays where it is, so it must be detached before
    // another window can take it.
    if (view_->getWindowsOverlay()->getParent()) return;
    parent->addChild(view_->getWindowsOverlay());
}

void InterfaceController::showHintAtShopButton(bool endless)
{
    if (view_) view_->showHintAtShopButton(endless);
}

void InterfaceController::showHintAtMapButton(bool endless)
{
    if (view_) view_->showHintAtWorldMapButton(endless);
}

void InterfaceController::showHintOnLevelXP()
{
    if (view_) view_->showHintOnLevelXP();
}

void InterfaceController::showHintOnLevelGood()
{
    if (view_) view_->showHintOnLevelGood();
}
