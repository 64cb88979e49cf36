/*
 * Passes requests about the world map on to the model or the view, after checking that the part
 * exists. Lookups find no spot until initialize() has filled the model; it also starts the frame
 * update that restocks ports and brings enemies back. The view reports which spots have nodes, and
 * that list filters what the fetch methods return. A sea battle starts in runShipsBattle() and its
 * view answers through onShipsBattleEnded(), while completeShipsBattle() separately settles the
 * quests and the cooldown.
 */
#include "voyages/worldmap/WorldMapController.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "interface/controller/InterfaceController.h"
#include "map/state/MapStateController.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/battle/CShipsBattleView.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/worldmap/WorldMapModel.h"
#include "voyages/worldmap/view/WorldMapView.h"

namespace {

constexpr int kHighestReputationGrade = 5;
constexpr int kBattleZOrder = 10;
constexpr float kBattleFadeSeconds = 0.5f;
constexpr float kHudSwitchSeconds = 0.3f;

} // namespace

WorldMapController* WorldMapController::sharedController()
{
    // Made on the first call and kept through a plain pointer, so no destructor runs for it when
    // the program's statics are torn down.
    static WorldMapController* shared = new WorldMapController();
    return shared;
}

WorldMapController::WorldMapController()
{
    // The model has to come first, because the view is built with a pointer to it.
    setModel(WorldMapModel::create());
    setView(WorldMapView::node(this, model_.get()));
}

WorldMapController::~WorldMapController()
{
    engine::Director::shared().getScheduler().unscheduleUpdate(this);
}

void WorldMapController::setView(WorldMapView* view)
{
    view_ = view;
}

void WorldMapController::setModel(WorldMapModel* model)
{
    model_ = model;
}

// The spot objects exist, with the view as their observer, before the layout makes their nodes;
// each starts marked as changed, so the first frame tells the view every spot's state.
void WorldMapController::initialize()
{
    // Without a model the flag stays unset, so a later call can still do the work once a model is
    // there.
    if (initialized_ || !model_) return;
    initialized_ = true;
    WorldMapView* view = view_.get();
    model_->createPorts(view);
    model_->createEventPorts(view);
    model_->createEnemySpots(view);
    if (view) view->loadWorldMapLayout();
    // Voyages look ports up through this callback, which also finds event ports and gives null for
    // an unknown id.
    ExpeditionController::sharedController()->setPortSource(
        [this](int portId) { return getPortWithID(portId); });
    // The object passes itself as the key under which the destructor unschedules the update; the
    // callback captures it and must not outlive it.
    engine::Director::shared().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this,
                                                             0);
}

void WorldMapController::update(float)
{
    // A pause loses no time: both passes compare stored times with the clock, so a restock or an
    // enemy that fell due meanwhile comes on the first frame after the pause.
    if (!model_ || refreshPaused_) return;
    model_->updatePorts();
    model_->updateEnemySpots();
}

void WorldMapController::show()
{
    if (!view_) return;
    MapStateController::resetActiveState();
    view_->showMap();
}

void WorldMapController::close()
{
    if (view_) view_->hideMap();
}

void WorldMapController::changeScale()
{
    if (view_) view_->changeScale();
}

bool WorldMapController::worldMapOpened() const
{
    return view_ && view_->getViewState() == kWorldMapViewStateShown;
}

// Not simply the opposite of worldMapOpened(): a view state that is neither shown nor hidden makes
// both false. Without a view the map counts as closed.
bool WorldMapController::worldMapClosed() const
{
    return !view_ || view_->getViewState() == kWorldMapViewStateHidden;
}

bool WorldMapController::closeMapWindow()
{
    return view_ && view_->closeMapWindow();
}

CWorldMapPort* WorldMapController::getPortWithID(int objectId) const
{
    return model_ ? model_->getPortWithID(objectId) : nullptr;
}

CEnemySpot* WorldMapController::getEnemySpotWithID(int objectId) const
{
    return model_ ? model_->getEnemySpotWithID(objectId) : nullptr;
}

bool WorldMapController::isPresent(int objectId) const
{
    return std::find(presentSpots_.begin(), presentSpots_.end(), objectId) != presentSpots_.end();
}

void WorldMapController::fetchExistingPorts(std::vector<const CWorldMapPort*>& out) const
{
    out.clear();
    if (!model_) return;
    // Walking the model's map instead of the list of present spots gives the ascending order: with
    // 7 and 3 reported in that order, the result is 3, 7. The pointers are borrowed from the
    // model, which keeps the ports.
    for (const auto& [id, port] : model_->getPorts())
        if (isPresent(id)) out.push_back(port.get());
}

void WorldMapController::fetchExistingEnemySpots(std::vector<const CEnemySpot*>& out) const
{
    out.clear();
    if (!model_) return;
    for (const auto& [id, spot] : model_->getEnemySpots())
        if (isPresent(id)) out.push_back(spot.get());
}

void WorldMapController::unlockSpotsForLevel(int level)
{
    if (model_) model_->unlockSpotsForLevel(level);
}

void WorldMapController::selectSpotWithID(int objectId)
{
    if (view_) view_->selectSpotWithID(objectId);
}

void WorldMapController::unselectSpot()
{
    if (view_) view_->unselectSpot();
}

void WorldMapController::runExpedition(int portId)
{
    if (view_) view_->onExpeditionStarted(portId);
}

void WorldMapController::finishExpedition(int portId)
{
    if (view_) view_->onExpeditionFinished(portId);
}

void WorldMapController::speedupExpedition(int portId, float timeFactor)
{
    if (view_) view_->speedupExpedition(portId, timeFactor);
}

void WorldMapController::consumePortResources(int portId, int amount)
{
    if (model_) model_->consumePortResources(portId, amount);
}

// An event port counts towards the explored ports on every voyage, since only ports of kind 28
// keep the explored mark. Grades only ever rise.
void WorldMapController::completeExpedition(int portId)
{
    CWorldMapPort* port = getPortWithID(portId);
    if (!port) return;
    // The mark is set before the achievement advances, so a port that keeps it counts once, on its
    // first collected voyage.
    if (port->getExploredFlag() <= 0) {
        model_->setPortExplored(portId);
        advanceAchievement(kAchievementExplorePorts, 1);
    }
    const int grade = port->getReputationGrade();
    if (grade == kHighestReputationGrade) return;
    const uint32_t roll = engine::Random::next32() % 100u;
    // The chance is a fraction: 0.25 gives a threshold of 25, and the rolls 0 to 24 out of 0 to 99
    // succeed. A chance of 0 never succeeds and 1 always does. The cast drops any part of a
    // percent.
    const auto threshold = static_cast<uint32_t>(port->getRepGradeRiseChance() * 100.0);
    // One voyage raises the grade by one step at most. The model looks only among its ordinary
    // ports, so for an event port a successful roll changes nothing.
    if (roll < threshold) model_->setReputationGrade(portId, grade + 1);
}

void WorldMapController::deactivateEventPort(int portId)
{
    if (!model_) return;
    const auto& eventPorts = model_->getEventPorts();
    // An id that belongs to an ordinary port is not found here and is ignored.
    if (auto it = eventPorts.find(portId); it != eventPorts.end()) it->second->deactivatePort();
}

void WorldMapController::showExpeditionWindow(int portId)
{
    if (!view_) return;
    view_->openExpeditionProgressWindow(portId);
    view_->selectSpotWithID(portId);
}

void WorldMapController::showHintOnExpedition(int portId)
{
    if (!view_) return;
    // The hint is drawn on the chart, so the map is opened first unless it is already fully shown.
    if (view_->getViewState() != kWorldMapViewStateShown)
        InterfaceController::sharedController()->openWorldMap();
    view_->showHintOnExpedition(portId);
}

void WorldMapController::runShipsBattle(int spotId)
{
    // One battle at a time: a second request is ignored while a battle view is held.
    if (!model_ || battleView_) return;
    const CEnemySpot* spot = model_->getEnemySpotWithID(spotId);
    if (!spot) return;
    InterfaceController::sharedController()->hideInterface(kHudSwitchSeconds, 0);
    battleView_ = CShipsBattleView::create(this, spot);
    if (battleView_ && view_) {
        view_->addChild(battleView_.get(), kBattleZOrder);
    } else if (!battleView_) {
        // Without the mini-game the victory is immediate, and nothing else would bring the HUD
        // back.
        InterfaceController::sharedController()->showInterface(kHudSwitchSeconds, 0);
        completeShipsBattle(spotId);
    }
}

void WorldMapController::onShipsBattleEnded(int spotId)
{
    // Moving the reference out frees the member at once, so a new battle can start while the old
    // view still fades. The local reference keeps that view alive until its closing actions are
    // attached.
    if (engine::Ref<CShipsBattleView> battle = std::move(battleView_)) {
        battle->runAction(
            engine::Sequence::create({engine::FadeTo::create(kBattleFadeSeconds, 0),
                                      engine::Hide::create(), engine::RemoveSelf::create()}));
    }
    InterfaceController::sharedController()->openExpeditionRevenueWindow(spotId);
}

void WorldMapController::completeShipsBattle(int spotId)
{
    CEnemySpot* spot = getEnemySpotWithID(spotId);
    if (!spot) return;
    // Read before completeBattle(), which clears the type.
    const kEnemyType enemy = spot->getEnemyType();
    if (enemy == kEnemyTypePirates)
        CQuestController::updateQuestState(kQTaskTypeSmashPirates, spotId, 1, 1);
    else if (enemy == kEnemyTypeNavyFleet)
        CQuestController::updateQuestState(kQTaskTypeSmashNavyFleet, spotId, 1, 1);
    // Counts for either kind of enemy, so one victory can advance two kinds of quest task.
    CQuestController::updateQuestState(kQTaskTypeSmashAnyEnemy, spotId, 1, 1);
    spot->completeBattle();
}

void WorldMapController::onSpotBeganExistence(int objectId)
{
    // Keeps each id in the list once, even when the view reports a spot again.
    if (!isPresent(objectId)) presentSpots_.push_back(objectId);
}

void WorldMapController::onSpotEndedExistence(int objectId)
{
    presentSpots_.erase(std::remove(presentSpots_.begin(), presentSpots_.end(), objectId),
                        presentSpots_.end());
}
