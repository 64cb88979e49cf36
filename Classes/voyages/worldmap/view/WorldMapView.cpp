/*
 * Builds the sea chart, fades it in and out, and decides what a tap on it means. The camera node
 * carries the chart picture and the chart carries the spot nodes, so one opacity, scale or move on
 * the camera applies to them together. The layout is read after init(), because the size of a grid
 * cell comes from the chart picture. showMap() and hideMap() start a fade that ends in
 * viewIsShowed() or viewIsHidden(), and viewState_ follows these four steps. Spots are kept in
 * spotNodes_ by object id, and touches are turned into chart coordinates before ships and the home
 * port are tested.
 */
#include "voyages/worldmap/view/WorldMapView.h"

#include <algorithm>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/hud/InterfaceView.h"
#include "interface/widgets/ShadowLayer.h"
#include "map/controller/MapController.h"
#include "map/view/MapView.h"
#include "voyages/hints/CHintController.h"
#include "voyages/worldmap/WorldMapModel.h"
#include "voyages/worldmap/path/ExpeditionPath.h"

using engine::ValueMap;
using engine::Vec2;

namespace {

constexpr const char* kLayoutFile = "configs/worldmap_layout.plist";
// Used twice, and both must agree: showMap() zooms to it, and centreOnHomePort() divides by it to
// work out where the port will end up.
constexpr float kShownZoom = 2.0f;
constexpr float kFarZoom = 4.0f;
// In chart units, so the square grows on the screen as the chart is zoomed in.
constexpr float kHomePortTapSide = 16;
constexpr int kSpotZOrder = 10;
// Where the picture of the home port stands. Taps are tested around mainPortPos_, which comes from
// the layout file, so a change to one of them needs the other to match.
const Vec2 kHomePortPosition{235.25f, 233.25f};

// Two numbers of a layout entry, such as [x, y]; false when the entry is not that.
bool readPair(const ValueMap& map, const char* key, Vec2& out)
{
    const engine::Value* value = map.find(key);
    if (!value || !value->isVector() || value->asVector().size() < 2) return false;
    const engine::ValueVector& pair = value->asVector();
    out = {static_cast<float>(pair[0].asInt()), static_cast<float>(pair[1].asInt())};
    return true;
}

} // namespace

WorldMapView* WorldMapView::node(WorldMapViewDelegate* observer, WorldMapModel* model)
{
    WorldMapView* view = engine::createWith<WorldMapView>(observer, model);
    if (!view) return nullptr;
    // The model reports to one observer, and a view made later for the same model takes the place
    // of this one. The destructor allows for that.
    if (model) model->setObserver(view);
    engine::log("%s\t::\t%s", "initialized", "WorldMapView");
    return view;
}

WorldMapView::~WorldMapView()
{
    // The hint controller was given this node as a touch handler, so it is taken back before the
    // nodes go.
    setHintTouchNode(nullptr);
    destroySpotNodes();
    if (!model_) return;
    for (const auto& [id, port] : model_->getPorts()) port->removeObserver(this);
    for (const auto& [id, port] : model_->getEventPorts()) port->removeObserver(this);
    for (const auto& [id, spot] : model_->getEnemySpots()) spot->removeObserver(this);
    // Another view may have registered since, and its registration must stay.
    if (model_->getObserver() == this) model_->setObserver(nullptr);
}

void WorldMapView::setModel(WorldMapModel* model)
{
    model_ = model;
}

bool WorldMapView::init(WorldMapViewDelegate* observer, WorldMapModel* model)
{
    if (!Layer::init()) return false;
    model_ = model;
    viewObserver_ = observer;
    screenSize_ = engine::Director::shared().getWinSize();

    camera_ = CCMapParallax::create("worldMap/world_map_bkg.jpg");
    if (!camera_) return false;
    camera_->placeAt(screenSize_.toVec2() / 2);
    // Opacity starts at zero and cascades, so fading the camera alone fades the chart and the home
    // port with it.
    camera_->setOpacity(0);
    camera_->setMinZoom(1.0f);
    camera_->setCascadeOpacityEnabled(true);
    addChild(camera_.get());

    chart_ = engine::Sprite::create("worldMap/world_map.png");
    if (!chart_) return false;
    chart_->setPosition(camera_->getContentSize().toVec2() / 2);
    chart_->setCascadeOpacityEnabled(true);
    camera_->addChild(chart_.get());

    if (engine::Sprite* home = engine::Sprite::create("worldMap/ports/main.png")) {
        home->setPosition(kHomePortPosition);
        home->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        home->setScale(0.5f);
        home->setCascadeOpacityEnabled(true);
        LabelStyle style;
        style.size = 9;
        style.color = {0, 0, 0, 255};
        if (engine::Label* title =
                createLabel(getLocalizedText("main_port_title", nullptr, ""), style)) {
            const engine::Size size = home->getContentSize();
            title->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            title->setPosition(0.474f * size.width, 0.17f * size.height);
            home->addChild(title);
        }
        chart_->addChild(home);
    }
    // The view stays hidden until showMap(), and takes no touches until the fade in has ended in
    // viewIsShowed().
    setVisible(false);
    setTouchEnabled(false);
    return true;
}

// --- layout

// The header (grid and home port) must be whole, or nothing is laid out; an entry without its
// admin name or grid point is skipped.
void WorldMapView::loadWorldMapLayout()
{
    const ValueMap layout = engine::FileUtils::shared().getValueMapFromFile(kLayoutFile);
    if (layout.empty()) return;
    Vec2 grid, main;
    if (!readPair(layout, "grid_size", grid) || !readPair(layout, "main_grid_point", main) ||
        grid.x <= 0 || grid.y <= 0) {
        engine::log("%s: the grid size or the home port is missing; no spots are laid out",
                    kLayoutFile);
        return;
    }
    const engine::Size chart = chart_ ? chart_->getContentSize() : screenSize_;
    // A chart 480 wide with a grid 48 wide gives cells 10 wide, so grid x 5 lies at chart x 50.
    // The check above keeps zero out of this division.
    cellSize_ = {chart.width / grid.x, chart.height / grid.y};
    // chartPoint() multiplies by cellSize_, so the cell size has to be set first. The same holds
    // for the spots placed below.
    mainPortPos_ = chartPoint(main);

    using Factory = CWorldMapSpotNode* (WorldMapView::*)(const ValueMap&);
    const std::pair<const char*, Factory> lists[] = {
        {"ports", &WorldMapView::createPortNodeFromDict},
        {"event_ports", &WorldMapView::createEventPortNodeFromDict},
        {"enemy_spots", &WorldMapView::createEnemySpotNodeFromDict},
    };
    for (const auto& [key, factory] : lists) {
        const engine::Value* list = layout.find(key);
        if (!list) continue;
        for (const engine::Value& entry : list->asVector()) {
            // A null entry ends its list, and whatever follows it is not read. An entry of another
            // wrong kind is merely passed over.
            if (entry.isNull()) break;
            if (!entry.isMap()) continue;
            addSpotNode((this->*factory)(entry.asMap()));
        }
    }
}

void WorldMapView::addSpotNode(CWorldMapSpotNode* node)
{
    if (!node) return;
    // Keeps the node alive through the observer's call and the removal of an older node, until the
    // map holds it.
    engine::Ref<CWorldMapSpotNode> hold = node;
    const int id = node->getObjectID();
    // The observer hears of the spot before it is in the map, so getSpotNode() called from there
    // does not yet return this node.
    if (viewObserver_) viewObserver_->onSpotBeganExistence(id);
    // When two entries give the same id, the later one wins and the earlier node leaves the chart.
    if (auto old = spotNodes_.find(id); old != spotNodes_.end() && old->second != node)
        old->second->removeFromParent();
    spotNodes_[id] = node;
}

Vec2 WorldMapView::chartPoint(const Vec2& gridPoint) const
{
    return {gridPoint.x * cellSize_.width, gridPoint.y * cellSize_.height};
}

Vec2 WorldMapView::toChart(const Vec2& worldPoint) const
{
    return chart_ ? chart_->convertToNodeSpace(worldPoint) : worldPoint;
}

bool WorldMapView::placeNode(CWorldMapSpotNode& node, const ValueMap& entry)
{
    const engine::Value* name = entry.find("name_admin");
    Vec2 grid;
    if (!name || !readPair(entry, "grid_pos", grid)) {
        engine::log("%s: a spot without its name or grid point is skipped", kLayoutFile);
        return false;
    }
    // The layout names a spot by its admin name, and this turns the name into the object id. The
    // factories look the spot up in the model by that id, so they call placeNode() first.
    node.setObjectID(ManagerObject::getObjectID(name->asString()));
    node.setGridPos(grid);
    node.setPosition(chartPoint(grid));
    // Spots stay out of sight while the chart fades in; viewIsShowed() brings them on through
    // showSpotNodes().
    node.setVisible(false);
    if (chart_) chart_->addChild(&node, kSpotZOrder);
    return true;
}

// Route points of a port entry, in grid units; pairs that are not pairs are skipped.
static std::vector<Vec2> readRoute(const ValueMap& entry)
{
    std::vector<Vec2> points;
    const engine::Value* list = entry.find("path_points");
    if (!list) return points;
    for (const engine::Value& point : list->asVector()) {
        const engine::ValueVector& pair = point.asVector();
        if (!point.isVector() || pair.size() < 2) continue;
        points.emplace_back(static_cast<float>(pair[0].asInt()),
                            static_cast<float>(pair[1].asInt()));
    }
    return points;
}

CWorldMapSpotNode* WorldMapView::createPortNodeFromDict(const ValueMap& entry)
{
    CPortNode* node = CPortNode::create(this);
    if (!node) return nullptr;
    if (!placeNode(*node, entry)) return nullptr;
    const int id = node->getObjectID();
    // A port that the model does not know still gets its place and its route, but no level, name
    // or grade from here.
    if (const CWorldMapPort* port = model_ ? model_->getPortWithID(id) : nullptr) {
        node->setResourceID(port->getResourceID());
        node->setTargetLevel(port->getUserLevelRequired());
        node->setDisplayedName(getObjectLocalizedName(id, ""));
        node->setReputationGrade(port->getReputationGrade());
    }
    // The route comes from the layout and not from the model, so it is set in either case.
    node->setGridPathPoints(readRoute(entry));
    return node;
}

CWorldMapSpotNode* WorldMapView::createEventPortNodeFromDict(const ValueMap& entry)
{
    CEventPortNode* node = CEventPortNode::create(this);
    if (!node) return nullptr;
    if (!placeNode(*node, entry)) return nullptr;
    const int id = node->getObjectID();
    if (const CWorldMapPort* port = model_ ? model_->getPortWithID(id) : nullptr) {
        node->setTargetLevel(port->getUserLevelRequired());
        node->setDisplayedName(getObjectLocalizedName(id, ""));
    }
    node->setGridPathPoints(readRoute(entry));
    return node;
}

CWorldMapSpotNode* WorldMapView::createEnemySpotNodeFromDict(const ValueMap& entry)
{
    CEnemySpotNode* node = CEnemySpotNode::create(this);
    if (!node) return nullptr;
    if (!placeNode(*node, entry)) return nullptr;
    if (const CEnemySpot* spot =
            model_ ? model_->getEnemySpotWithID(node->getObjectID()) : nullptr) {
        node->setEnemyType(spot->getEnemyType());
        node->setTargetLevel(spot->getUserLevelRequired());
    }
    return node;
}

void WorldMapView::destroySpotNodes()
{
    // The map is emptied before the observer is called. A callback that looks up a spot finds
    // none, and one that changes spotNodes_ cannot upset this loop.
    SpotNodes nodes = std::move(spotNodes_);
    spotNodes_.clear();
    for (auto& [id, node] : nodes) {
        node->removeFromParent();
        if (viewObserver_) viewObserver_->onSpotEndedExistence(id);
    }
}

CWorldMapSpotNode* WorldMapView::getSpotNode(int objectId) const
{
    auto it = spotNodes_.find(objectId);
    return it != spotNodes_.end() ? it->second.get() : nullptr;
}

// --- showing and hiding

void WorldMapView::showMap()
{
    viewState_ = kWorldMapViewStateShowing;
    setVisible(true);
    if (!camera_) return;
    // A fade out may still be running, and its last step would hide the map that is now being
    // opened.
    camera_->stopAllActions();
    camera_->setOpacity(0);
    camera_->placeAt(screenSize_.toVec2() / 2);
    // Set before centreOnHomePort(), which measures where the chart lies on the screen at the
    // present scale.
    camera_->setScale(kFarZoom);
    centreOnHomePort();
    camera_->runAction(
        engine::Sequence::create({engine::FadeTo::create(0.5f, 255),
                                  engine::CallFunc::create([this] { viewIsShowed(); }, this)}));
    camera_->autozoom(kShownZoom, 1.0f);
    if (CHintController::getCurrentHintType() == kHintTypeOpenWorldMap)
        CHintController::sharedController().advanceHintChain(kHintTypeOpenWorldMap);
}

// The chart opens on the home port, set in the middle of what the HUD leaves free, so that the
// ports around it show whole and clear of the HUD. The zoom keeps the point under the screen's
// centre where it is, so that point is put there now, far out, and the zoom does the rest.
void WorldMapView::centreOnHomePort()
{
    if (!camera_ || !chart_) return;
    const engine::Vec2 centre = screenSize_.toVec2() / 2;
    engine::Rect free(Vec2::ZERO, screenSize_);
    if (const InterfaceView* hud = InterfaceController::sharedController()->getView())
        free = hud->getChartFreeRect();
    // With a 480 by 320 screen and a free area centred on (240, 180), the offset is (0, -20) / 2,
    // so the point 10 below the port goes under the centre. At zoom 2 the port then stands 20
    // above the centre, at 180.
    const Vec2 underCentre = kHomePortPosition + (centre - free.center()) / kShownZoom;
    // Moves the camera by the gap between the screen's centre and the place where that chart point
    // lies now.
    camera_->placeAt(camera_->getPosition() + centre - chart_->convertToWorldSpace(underCentre));
}

void WorldMapView::viewIsShowed()
{
    setTouchEnabled(true);
    viewState_ = kWorldMapViewStateShown;
    showSpotNodes();
    // Done at the end of the fade, since the island still shows through a half faded chart.
    setIslandVisible(false);
    // A hint asked for on a port can wait in pendingHintPort_ until the chart is up; zero means
    // that none is waiting.
    if (pendingHintPort_ != 0) showHintOnExpedition(pendingHintPort_);
}

void WorldMapView::hideMap()
{
    viewState_ = kWorldMapViewStateHiding;
    unselectSpot();
    hideSpotNodes();
    closeMapWindow();
    destroyPathes();
    // The island comes back before the fade starts, so that it is there to be seen behind the
    // fading chart.
    setIslandVisible(true);
    setTouchEnabled(false);
    // Without a camera there is no fade to end in viewIsHidden(), so it is called directly.
    if (!camera_) {
        viewIsHidden();
        return;
    }
    // Drops a fade in that has not ended; its viewIsShowed() would turn touches on again while the
    // map closes.
    camera_->stopAllActions();
    camera_->runAction(
        engine::Sequence::create({engine::FadeTo::create(0.4f, 0),
                                  engine::CallFunc::create([this] { viewIsHidden(); }, this)}));
    camera_->autozoom(kFarZoom, 1.0f);
    const engine::Size content = camera_->getContentSize();
    camera_->scrollToWorldPos(camera_->convertToWorldSpace(content.toVec2() / 2), 1.0f);
}

// The island is not drawn while the chart covers it.
void WorldMapView::setIslandVisible(bool visible)
{
    if (!MapController::sceneLoaded()) return;
    if (MapView* island = MapController::sharedController()->getView()) island->setVisible(visible);
}

void WorldMapView::viewIsHidden()
{
    viewState_ = kWorldMapViewStateHidden;
    setVisible(false);
}

void WorldMapView::changeScale()
{
    if (!camera_) return;
    const float t = camera_->getTargetScale();
    const float low = camera_->getMinZoom();
    const float high = camera_->getMaxZoom();
    // With limits 1 and 3, a target of 2 goes to 3, while 3 goes back to 1 and 0.5 goes up to 1.
    // Anything outside the range from low up to, but not including, high ends at low.
    const float target = (t >= 0 && t < low) ? low : (t >= low && t < high) ? high : low;
    camera_->autozoom(target, 1.0f);
    if (InterfaceView* hud = InterfaceController::sharedController()->getView())
        hud->updateScaleItems(target <= 1.0f   ? kScaleMode100
                              : target == high ? kScaleMode50
                                               : kScaleMode100);
}

void WorldMapView::onEnter()
{
    Layer::onEnter();
    if (camera_) camera_->addObserver(this);
    // Registered while the view is in a running scene and removed in onExit(), so the shared
    // controller does not keep calling a view that has left.
    CHintController::sharedController().addObserver(this);
}

void WorldMapView::onExit()
{
    CHintController::sharedController().removeObserver(this);
    if (camera_) camera_->removeObserver(this);
    Layer::onExit();
}

// The tutorial's focus circle stays on its spot while the chart moves and zooms.
void WorldMapView::onEventMapTransformed()
{
    CFocusController& focus = CFocusController::sharedController();
    if (!camera_ || focus.getActiveFocusMode() != kFocusModeWorldMap) return;
    // The radius is kept for camera scale 1 and the point in the camera's own coordinates, so both
    // are worked out afresh from the present transform. A radius of 40 becomes 80 at scale 2.
    focus.setTargetFocusRadius(focusRadius_ * camera_->getScale());
    focus.setTargetFocusPos(camera_->convertToWorldSpace(focusPoint_));
}

void WorldMapView::onEndHintArrowAnimation(HintArrow*)
{
    if (!selectedNode_) showPathes(true);
}

// --- touches

void WorldMapView::onTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    handleTouchesBegan(touches);
}

void WorldMapView::onTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    handleTouchesMoved(touches);
}

void WorldMapView::onTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    handleTouchesEnded(touches);
}

void WorldMapView::handleTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    if (camera_) camera_->handleTouchesBegan(touches);
    // The camera has been given the touches already; ships react to a single finger, not to a
    // pinch.
    if (touches.size() != 1) return;
    const Vec2 point = toChart(touches.front()->getLocation());
    // The loop runs over a copy, so a ship's handler may change ships_ without breaking it.
    const std::vector<engine::Ref<ExpeditionShip>> ships = ships_;
    for (const auto& ship : ships)
        if (ship->onTouchBegan(point)) break;
}

void WorldMapView::handleTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    if (camera_) camera_->handleTouchesMoved(touches);
}

// A ship opens its voyage's progress, a spot its window, the home port closes the chart, and a
// tap on open water drops the selection. A pan or pinch belongs to the camera alone.
void WorldMapView::handleTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    if (touches.empty()) return;
    // A tap can close the map or open a window, and this reference keeps the view alive until the
    // method returns.
    engine::Ref<WorldMapView> hold = this;
    if (camera_ && camera_->handleTouchesEnded(touches)) return;
    engine::Touch* touch = touches.front();
    const Vec2 point = toChart(touch->getLocation());
    const std::vector<engine::Ref<ExpeditionShip>> ships = ships_;
    for (const auto& ship : ships) {
        // Ships are asked before spots, so a ship lying over a port gets the tap.
        if (ship->onTouchEnded(point)) {
            openExpeditionProgressWindow(ship->getPortID());
            return;
        }
    }
    const SpotNodes nodes = spotNodes_;
    for (const auto& [id, node] : nodes)
        if (node->onTouchEnded(touch)) return;
    // The square is centred on the port: with the port at (100, 100) it runs from 92 to 108 both
    // ways.
    const engine::Rect home{mainPortPos_ - Vec2{kHomePortTapSide / 2, kHomePortTapSide / 2},
                            {kHomePortTapSide, kHomePortTapSide}};
    // The finger must have come down in the square as well as left it there, so a touch that
    // slides onto the port does not close the chart.
    if (home.containsPoint(point) && home.containsPoint(toChart(touch->getStartLocation()))) {
        InterfaceController::sharedController()->closeWorldMap();
        return;
    }
    unselectSpot();
}
