// The world map view's spots, routes and selection: what the chart shows as spots change and
// voyages come and go.
#include "voyages/worldmap/view/WorldMapView.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/voyages/ManagerExpedition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/sprite/Sprite.h"
#include "interface/controller/InterfaceController.h"
#include "map/controller/MapController.h"
#include "map/drawing/CDashedCurve.h"
#include "map/utils/MapUtils.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/hints/CHintController.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "voyages/worldmap/WorldMapModel.h"
#include "voyages/worldmap/path/ExpeditionPath.h"
#include "windows/voyages/progress/CWindowExpeditionProgress.h"

using engine::Vec2;

namespace {

constexpr int kSpotZOrder = 10;
constexpr int kSelectedZOrder = 100;
constexpr int kRouteZOrder = -1;
constexpr int kShipZOrder = 50;
constexpr int kMapWindowZOrder = 1000;
constexpr int kShipArrowZOrder = 10;
constexpr int kShipArrowBounces = 4;
constexpr float kRouteFadeSeconds = 0.3f;
constexpr float kNodeFadeSeconds = 0.5f;

// Opacity is zeroed first so that the fade starts from nothing. Running actions are left alone, so
// a caller whose node is already fading has to stop them itself, as restoreRoute does.
void fadeIn(engine::Node& node, float seconds)
{
    node.setOpacity(0);
    node.runAction(engine::FadeTo::create(seconds, 255));
}

// Serves both routes_ and ships_, whose items each know their port. A port that is not in the list
// gives that list's own end(), so compare the result with the same list.
template <class List>
auto findByPort(List& list, int portId)
{
    return std::find_if(list.begin(), list.end(),
                        [portId](const auto& item) { return item->getPortID() == portId; });
}

// Null means the spot has no route, which is the case for enemy spots, and createPath then draws
// nothing. The pointer refers to the node's own points and must not outlive the node.
const std::vector<Vec2>* routePoints(const CWorldMapSpotNode& node)
{
    if (auto* port = dynamic_cast<const CPortNode*>(&node)) return &port->getGridPathPoints();
    if (auto* event = dynamic_cast<const CEventPortNode*>(&node))
        return &event->getGridPathPoints();
    return nullptr;
}

} // namespace

// --- showing and hiding the nodes

void WorldMapView::showSpotNodes()
{
    // The loop runs over a copy, so a change to spotNodes_ during one of the calls can't
    // invalidate the iteration.
    const SpotNodes nodes = spotNodes_;
    for (const auto& [id, node] : nodes) {
        switch (node->getType()) {
        case kWorldMapSpotTypePort:
            showPortNode(node.get());
            break;
        case kWorldMapSpotTypeEventPort:
            showEventPortNode(node.get());
            break;
        case kWorldMapSpotTypeEnemySpot:
            showEnemySpotNode(node.get());
            break;
        }
    }
}

void WorldMapView::hideSpotNodes()
{
    const SpotNodes nodes = spotNodes_;
    for (const auto& [id, node] : nodes) hideSpotNode(node.get());
}

void WorldMapView::fadeInNode(CWorldMapSpotNode& node)
{
    // A hide that is still running ends in engine::Hide, which would make the node vanish again
    // after this fade. It has to be stopped before the node is made visible.
    node.stopAllActions();
    node.setOpacity(0);
    node.setVisible(true);
    node.runAction(engine::FadeTo::create(kNodeFadeSeconds, 255));
}

void WorldMapView::attachToChart(CWorldMapSpotNode& node)
{
    // A node that already has a parent keeps its place and z-order, so calling this on every
    // showing costs nothing.
    if (node.getParent() || !chart_) return;
    node.setPosition(chartPoint(node.getGridPos()));
    chart_->addChild(&node, kSpotZOrder);
}

void WorldMapView::showPortNode(CWorldMapSpotNode* node)
{
    if (viewState_ != kWorldMapViewStateShown || !node) return;
    if (!dynamic_cast<CPortNode*>(node) || node->isLocked()) return;
    if (!model_ || !model_->getPortWithID(node->getObjectID())) return;
    // A port that is already visible doesn't blink when it is updated. The route is still restored
    // below, because a voyage may be under way whether or not the node needed a fade.
    if (!node->isVisible()) fadeInNode(*node);
    restoreRoute(node->getObjectID());
}

void WorldMapView::showEventPortNode(CWorldMapSpotNode* node)
{
    if (viewState_ != kWorldMapViewStateShown || !node) return;
    // A quest can hold an event port back even when the node itself is unlocked. Nothing is
    // attached to the chart until all of these checks have passed.
    if (objectLockedByQuest(node->getObjectID())) return;
    if (!dynamic_cast<CEventPortNode*>(node) || node->isLocked()) return;
    if (!model_ || !model_->getPortWithID(node->getObjectID())) return;
    attachToChart(*node);
    fadeInNode(*node);
    restoreRoute(node->getObjectID());
}

void WorldMapView::showEnemySpotNode(CWorldMapSpotNode* node)
{
    if (viewState_ != kWorldMapViewStateShown || !node) return;
    if (!dynamic_cast<CEnemySpotNode*>(node) || node->isLocked()) return;
    if (!model_ || !model_->getEnemySpotWithID(node->getObjectID())) return;
    attachToChart(*node);
    fadeInNode(*node);
}

void WorldMapView::hideSpotNode(CWorldMapSpotNode* node)
{
    if (!node) return;
    // Unselecting drops the reference held by selectedNode_, so this one keeps the node alive
    // until the end of the method.
    engine::Ref<CWorldMapSpotNode> hold = node;
    // The selection goes before the early return, so a spot that is locked or already invisible is
    // unselected as well.
    if (node == selectedNode_) unselectSpot();
    if (node->isLocked() || !node->isVisible()) return;
    node->stopAllActions();
    // With the chart on screen the node fades for 0.1 s and is then hidden. Otherwise nobody would
    // see the fade, and it is hidden at once.
    if (viewState_ == kWorldMapViewStateShown)
        node->runAction(
            engine::Sequence::create({engine::FadeTo::create(0.1f, 0), engine::Hide::create()}));
    else
        node->setVisible(false);
}

// A voyage stored as under way gets its route where the ship is by now: out to the port in the
// first half of the voyage, and homeward in the second. A sped-up voyage is left to its HUD item.
void WorldMapView::restoreRoute(int portId)
{
    const ExpeditionState* state = ManagerExpedition::sharedManager().getExpeditionState(portId);
    if (!state || state->getExpeditionStartTime() == 0 || state->getAcceleratedFlag()) return;
    // createPath appends without looking for an existing route, so this check keeps repeated
    // showings of a port from stacking a second route and ship on the chart.
    if (findByPort(routes_, portId) != routes_.end()) return;
    const CWorldMapPort* port = model_ ? model_->getPortWithID(portId) : nullptr;
    ExpeditionPath* route = createPath(portId, false);
    if (!route || !port) return;
    // createPath has just started its own shorter fade. Without the stop, two fades would set the
    // opacity at the same time.
    route->stopAllActions();
    fadeIn(*route, kNodeFadeSeconds);
    const double elapsed = getCurrentUnixTime() - state->getExpeditionStartTime();
    const double half = port->getExpeditionDuration() / 2.0;
    // A voyage without a duration would divide by zero below. Its route stays on the chart with
    // the progress it was created with.
    if (half <= 0) return;
    // With a duration of 600, half is 300. At 150 elapsed the ship is on its way out at 150 / 300
    // = 0.5. At 450 the route is reversed and the progress is 2 - 1.5 = 0.5, falling to 0 at 600
    // when the ship is home.
    if (elapsed <= half) {
        route->setProgress(static_cast<float>(elapsed / half));
    } else {
        route->setReversed(true);
        route->setProgress(static_cast<float>(2.0 - elapsed / half));
    }
}

// --- what the spots report

// An event port unlocked while the chart is up stays hidden until the chart is shown again.
void WorldMapView::onWorldMapPortUpdated(const CWorldMapPort& port)
{
    CWorldMapSpotNode* node = getSpotNode(port.getObjectID());
    if (!node) return;
    engine::Ref<CWorldMapSpotNode> hold = node;
    if (port.getIsLocked() || port.getDeactivatedFlag() != 0) {
        // The order matters: hideSpotNode returns early for a locked node, so locking first would
        // leave the spot on the chart.
        hideSpotNode(node);
        node->setLocked(true);
    } else {
        // Unlocking comes before showing, since showPortNode refuses a locked node. It also
        // refuses anything but a CPortNode, which is why an event port is not shown from here.
        node->setLocked(false);
        showPortNode(node);
    }
    // The resource and the grade are refreshed for locked ports too, so the node is up to date
    // when it is unlocked later.
    if (auto* portNode = dynamic_cast<CPortNode*>(node)) {
        portNode->setResourceID(port.getResourceID());
        portNode->setReputationGrade(port.getReputationGrade());
    }
}

void WorldMapView::onEnemySpotUpdated(const CEnemySpot& spot)
{
    auto* node = dynamic_cast<CEnemySpotNode*>(getSpotNode(spot.getObjectID()));
    if (!node) return;
    engine::Ref<CWorldMapSpotNode> hold = node;
    // A spot without an enemy is treated just like a locked one. As with ports, hiding has to come
    // before the lock.
    if (spot.getIsLocked() || spot.getEnemyType() == kEnemyTypeNone) {
        hideSpotNode(node);
        node->setLocked(true);
    } else {
        node->setLocked(false);
        showEnemySpotNode(node);
    }
    node->setEnemyType(spot.getEnemyType());
}

// --- routes

ExpeditionPath* WorldMapView::createPath(int portId, bool preview)
{
    CWorldMapSpotNode* node = getSpotNode(portId);
    if (!node || node->isLocked() || !chart_) return nullptr;
    const std::vector<Vec2>* grid = routePoints(*node);
    if (!grid) return nullptr;
    std::vector<Vec2> points;
    points.reserve(grid->size());
    for (const Vec2& point : *grid) points.push_back(chartPoint(point));
    engine::Ref<ExpeditionPath> route = ExpeditionPath::create(points, portId, preview);
    if (!route) return nullptr;
    if (preview) {
        // There is one preview at a time: the old one fades out while the new one fades in. The
        // preview is kept out of routes_, so showPathes and destroyPath don't touch it.
        destroyFakePath();
        previewRoute_ = route;
        fadeIn(*route, kRouteFadeSeconds);
        chart_->addChild(route.get(), kRouteZOrder);
        return route.get();
    }
    const CWorldMapPort* port = WorldMapController::sharedController()->getPortWithID(portId);
    if (!port) return nullptr;
    // The route is sailed twice, out and back, so one pass takes half the voyage: a duration of
    // 600 gives 300 each way.
    route->setDuration(port->getExpeditionDuration() / 2.0);
    const int shipKind = ManagerObject::getObjectID(kObjectTypeShip, port->getShipClassRequired());
    // The ship is a child of the chart, not of the route, and so needs its own entry in ships_. If
    // it can't be created the route is drawn without it.
    if (ExpeditionShip* ship = ExpeditionShip::create(shipKind, portId)) {
        chart_->addChild(ship, kShipZOrder);
        route->setDelegate(ship);
        ships_.emplace_back(ship);
    }
    fadeIn(*route, kRouteFadeSeconds);
    chart_->addChild(route.get(), kRouteZOrder);
    routes_.push_back(route);
    return route.get();
}

void WorldMapView::destroyPath(int portId)
{
    // The item leaves the list before it leaves the chart, and the local reference keeps it alive
    // in between. Route and ship are looked up separately because a route can exist without a
    // ship. A port with neither is ignored.
    if (auto route = findByPort(routes_, portId); route != routes_.end()) {
        engine::Ref<ExpeditionPath> hold = *route;
        routes_.erase(route);
        hold->removeFromParent();
    }
    if (auto ship = findByPort(ships_, portId); ship != ships_.end()) {
        engine::Ref<ExpeditionShip> hold = *ship;
        ships_.erase(ship);
        hold->removeFromParent();
    }
}

void WorldMapView::destroyPathes()
{
    // Both lists are emptied before any node is removed, so code that runs during the removal
    // finds no half-cleared list. The clear() calls are there because a moved-from container isn't
    // guaranteed to be empty.
    const auto routes = std::move(routes_);
    const auto ships = std::move(ships_);
    routes_.clear();
    ships_.clear();
    for (const auto& route : routes) route->removeFromParent();
    for (const auto& ship : ships) ship->removeFromParent();
}

void WorldMapView::destroyFakePath()
{
    // The member is given up at once, so createPath can store the next preview while this one is
    // still fading. RemoveSelf takes the old one off the chart when the fade ends.
    engine::Ref<ExpeditionPath> preview = std::move(previewRoute_);
    if (!preview) return;
    preview->stopAllActions();
    preview->runAction(engine::Sequence::create(
        {engine::FadeTo::create(kRouteFadeSeconds, 0), engine::RemoveSelf::create()}));
}

// Fades the lines of the real voyages only; their ships and the preview keep their opacity.
// Earlier fades are stopped so that quick selecting and unselecting ends in the state asked for
// last.
void WorldMapView::showPathes(bool visible)
{
    for (const auto& route : routes_) {
        route->stopAllActions();
        route->runAction(engine::FadeTo::create(kRouteFadeSeconds, visible ? 255 : 0));
    }
}

void WorldMapView::onExpeditionStarted(int portId)
{
    createPath(portId, false);
}

void WorldMapView::onExpeditionFinished(int portId)
{
    destroyPath(portId);
}

void WorldMapView::speedupExpedition(int portId, float factor)
{
    if (auto route = findByPort(routes_, portId); route != routes_.end())
        (*route)->setTimeFactor(factor);
}

// --- selection

void WorldMapView::selectSpotWithID(int objectId)
{
    // Tapping the selected spot again must not restart the preview and the camera move. An unknown
    // id, by contrast, clears the old selection and selects nothing.
    if (selectedNode_ && selectedNode_->getObjectID() == objectId) return;
    unselectSpot();
    if (CWorldMapSpotNode* node = getSpotNode(objectId)) selectSpotNode(node);
}

// The selected spot comes to the front and into view, with the way there drawn in black.
void WorldMapView::selectSpotNode(CWorldMapSpotNode* node)
{
    if (node == selectedNode_) return;
    unselectSpot();
    if (!node) return;
    // The z-order is saved before the node is raised, and unselectSpot puts it back: a spot
    // attached at 10 goes to 100 and returns to 10.
    selectedZOrder_ = node->getLocalZOrder();
    selectedNode_ = node;
    if (chart_ && node->getParent() == chart_.get()) chart_->reorderChild(node, kSelectedZOrder);
    // The real routes fade out so that only the preview is seen. An enemy spot has no points for a
    // preview, so while it is selected no route shows at all.
    showPathes(false);
    createPath(node->getObjectID(), true);
    if (camera_) {
        camera_->autozoom(2.0f, 1.0f);
        camera_->scrollToWorldPos(node->convertToWorldSpaceAR(Vec2::ZERO), 1.0f);
    }
}

void WorldMapView::unselectSpot()
{
    // The member is emptied first, so further calls return at the next line. That lets hiding,
    // window closing and taps all call this without checking for a selection.
    engine::Ref<CWorldMapSpotNode> node = std::move(selectedNode_);
    if (!node) return;
    if (engine::Node* parent = node->getParent()) parent->reorderChild(node.get(), selectedZOrder_);
    destroyFakePath();
    showPathes(true);
}

// --- taps

void WorldMapView::onWorldMapSpotTouched(int objectId, kWorldMapSpotType type)
{
    if (TutorialController::active() && !TutorialController::objectAllowed(objectId)) return;
    // A tap on a hinted spot moves its step of the chain on; the enemy steps too, or nothing
    // would ever end the battle chain.
    CHintController& hints = CHintController::sharedController();
    const kHintType step = CHintController::getCurrentHintType();
    const std::vector<int>& hinted = hints.getHintedObjectIDs();
    const bool hintedSpot = std::find(hinted.begin(), hinted.end(), objectId) != hinted.end();
    if (hintedSpot && (step == kHintTypeSelectPort || step == kHintTypeSelectExpedition ||
                       (step >= kHintTypeSelectEnemy && step <= kHintTypeSelectNavy)))
        hints.advanceHintChain(step);
    if (type == kWorldMapSpotTypeEnemySpot) {
        InterfaceController::sharedController()->openEnemySpotWindow(objectId);
        selectSpotWithID(objectId);
        return;
    }
    ExpeditionController& expeditions = *ExpeditionController::sharedController();
    // With a voyage under way or just back there are three outcomes: a sped-up route ignores the
    // tap, any other route leads to the progress window, and an ended voyage without a route
    // leaves the world map so that its ship can be received.
    if (expeditions.getExpedition(objectId)) {
        auto route = findByPort(routes_, objectId);
        if (route != routes_.end()) {
            if ((*route)->isAccelerated()) return;
            unselectSpot();
            closeMapWindow();
            CWorldMapSpotNode* node = getSpotNode(objectId);
            if (node && !node->isLocked()) openExpeditionProgressWindow(objectId);
        } else if (expeditions.expeditionEnded(objectId)) {
            InterfaceController::sharedController()->closeWorldMap();
            if (MapController::sceneLoaded())
                MapController::sharedController()->acceptArrivedShip(objectId);
        }
        return;
    }
    if (type == kWorldMapSpotTypePort)
        InterfaceController::sharedController()->openExpeditionWindow(objectId);
    else
        InterfaceController::sharedController()->openEventPortWindow(objectId);
    selectSpotWithID(objectId);
}

// --- the window over the chart and hints

void WorldMapView::openExpeditionProgressWindow(int portId)
{
    // The old window closes even if the voyage has ended, so an ended voyage leaves no window over
    // the chart.
    closeMapWindow();
    if (ExpeditionController::sharedController()->expeditionEnded(portId)) return;
    showMapWindow(CWindowExpeditionProgress::create(portId));
}

void WorldMapView::showMapWindow(CMapWindow* window)
{
    if (!window) return;
    closeMapWindow();
    // A negative anchor puts the window to the right of the screen's centre. If it is 100 wide and
    // the centre is at 240, its left edge stands at 260.
    window->setAnchorPoint({-0.2f, 0.5f});
    window->setPosition(screenSize_.toVec2() / 2);
    window->setLocalZOrder(kMapWindowZOrder);
    window->setDelegate(this);
    mapWindow_ = window;
    addChild(window);
}

bool WorldMapView::closeMapWindow()
{
    // A copy and not a move: onEventMapWindowClose compares the closing window with mapWindow_,
    // which therefore has to stay set until then. The copy also keeps the window alive during
    // close().
    engine::Ref<CMapWindow> window = mapWindow_;
    if (!window) return false;
    window->close();
    return true;
}

void WorldMapView::onEventMapWindowClose(CMapWindow* window)
{
    // The selection ends with any closing window, but only the current one is taken off the view
    // here. The member is cleared before the removal.
    unselectSpot();
    if (!window || window != mapWindow_) return;
    engine::Ref<CMapWindow> closing = std::move(mapWindow_);
    closing->removeFromParent();
}

void WorldMapView::showHintOnExpedition(int portId)
{
    if (viewState_ != kWorldMapViewStateShown) {
        // The port is only remembered while the chart is not fully shown, because there is nothing
        // to point at yet.
        pendingHintPort_ = portId;
        return;
    }
    auto ship = findByPort(ships_, portId);
    if (ship == ships_.end()) return;
    // The ship is held by reference, so the iterator isn't needed once the window calls below have
    // run.
    engine::Ref<ExpeditionShip> held = *ship;
    openExpeditionProgressWindow(portId);
    if (HintArrow* arrow = HintArrow::createWithDirection(kHintArrowDown)) {
        const engine::Size size = held->getContentSize();
        // The arrow hangs just above the ship and moves with it as its child: for a ship of 40 by
        // 20 it stands at (20, 24).
        arrow->setPosition(0.5f * size.width, 1.2f * size.height);
        arrow->setBouncesCount(kShipArrowBounces);
        held->addChild(arrow, kShipArrowZOrder);
        arrow->startAnimation();
    }
    pendingHintPort_ = 0;
    if (camera_) camera_->scrollToWorldPos(held->convertToWorldSpaceAR(Vec2::ZERO), 0.5f);
}
