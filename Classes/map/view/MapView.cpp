/*
 * Builds the island's scene and moves its ships and camera. Creation goes through node(), whose
 * init calls createWorld: the tile map is loaded first, then the parallax that carries it, and
 * init fails when either is missing. The ships controller and the parallax are observed between
 * onEnter and onExit, the traders' model from the end of createWorld until destruction. Ships and
 * objects are children of the map and live in map points, converted from grid cells where needed,
 * while bubbles are children of the view itself.
 */
#include "map/view/MapView.h"

#include <cmath>

#include "core/sound/SoundTypes.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "interface/controller/InterfaceController.h"
#include "interface/widgets/ShadowLayer.h"
#include "map/grid/CCGrid.h"
#include "map/intro/CIntroBattle.h"
#include "map/objects/static/CMapObjectStatic.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr size_t kBatchCapacity = 29;
constexpr float kObjectScrollSeconds = 1.0f;
// These positions are grid cells, not map points, and must pass through CCGrid before a node can
// be placed on them.
const Vec2 kFirstCameraCell(9, 41);
const Vec2 kShipAnchor(0.2f, 0.2f);
const Vec2 kArrivedShipStart(24, 60);
const Vec2 kArrivedShipMooring(17, 47);
const Vec2 kArrivedShipCamera(17, 50);
// The traders' ship comes in from the open sea to the guild's pier and leaves the other way.
const Vec2 kTradeShipStart(30, 83);
const Vec2 kTradeShipMooring(25, 69);
const Vec2 kTradeShipLeave(34, 91);
const Vec2 kTradeShipCamera(27, 63);

} // namespace

MapView* MapView::node(MapViewDelegate* delegate, MapModel* model)
{
    // The pointer's type picks the init that takes a delegate and a model.
    bool (MapView::*init)(MapViewDelegate*, MapModel*) = &MapView::init;
    MapView* view = engine::createBy<MapView>(init, delegate, model);
    // A view without a model is still returned; it just has nothing to observe or make visible.
    if (!view || !model) return view;
    model->setObserver(view);
    model->setMapObjectsVisibility(true);
    engine::log("%s\t::\t%s", "initialized", "MapModel");
    return view;
}

bool MapView::init(MapViewDelegate* delegate, MapModel* model)
{
    if (!Layer::init()) return false;
    setModel(model);
    setTouchMode(engine::TouchMode::kAllAtOnce);
    setTouchEnabled(true);
    // Needed before createWorld, which sizes the frame texture from it.
    screenSize_ = engine::Director::shared().getWinSizeInPixels();
    setViewObserver(delegate);
    createWorld();
    // createWorld returns nothing, so a null map_ is how its failure is seen here, whether the
    // tile map or the parallax was at fault.
    if (!map_) return false;
    engine::log("%s\t::\t%s", "initialized", "MapView");
    return true;
}

MapView::~MapView()
{
    // Matches the addObserver at the end of createWorld. Leaving the stage does not end this
    // observation, so traders' events can reach a view that is not on stage.
    CTradersModel::shared()->removeObserver(this);
}

CMapObjectStatic* MapView::getPortObject() const
{
    return portObject_.get();
}

void MapView::setPortObject(CMapObjectStatic* port)
{
    portObject_ = port;
}

CMapObject* MapView::getTouchedObject() const
{
    return touchedObject_.get();
}

// The sheets of the objects, then the ground, the rocks along the top and the shore's border.
bool MapView::createMap()
{
    engine::FileUtils& files = engine::FileUtils::shared();
    // Sheets are numbered from 0 without gaps: the first missing number ends the loop, so object_5
    // is not loaded when object_4 is absent.
    for (int i = 0;; ++i) {
        const std::string sheet = "object/object_" + std::to_string(i) + ".plist";
        if (!files.isFileExist(sheet)) break;
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
    }
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("locationMap/map.tmx");
    if (!map) return false;
    map_ = map;
    map_->setAnchorPoint(Vec2::ZERO);
    map_->setPosition(Vec2::ZERO);
    mapSize_ = map_->getContentSize();
    map_->setTextureFiltering(true);
    // The order matters from here on. The grid is laid out from the map's size before
    // generateRocks marks cells in it, and both generators read mapSize_ or add children to map_.
    CCGrid::sharedGrid().generateMapGrid(mapSize_);
    generateRocks();
    generateBorder();
    return true;
}

void MapView::generateRocks()
{
    const engine::ValueMap config =
        engine::FileUtils::shared().getValueMapFromFile("configs/rocksConfig.plist");
    // The blocked cells are read before the picture is loaded, so the grid knows about the rocks
    // even when their art is missing.
    if (const engine::Value* tiles = config.find("rocksTiles"); tiles && tiles->isVector())
        CCGrid::sharedGrid().readTilesFromDictionary(tiles->asVector(), kCCMapGridCellTypeRocks);

    engine::SpriteBatchNode* batch =
        engine::SpriteBatchNode::create("locationMap/rocks.png", kBatchCapacity);
    if (!batch || !batch->getTexture()) return;
    const Size texture = batch->getTexture()->getContentSize();
    // Guards the division below.
    if (texture.width <= 0) return;
    // Rounded up so that the row covers the whole width: a map 1000 wide with a picture 300 wide
    // gives ceil(3.33) = 4 rocks, at 0, 300, 600 and 900, the last one reaching past the edge.
    const int count = static_cast<int>(std::ceil(mapSize_.width / texture.width));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* rock = engine::Sprite::createWithTexture(batch->getTexture());
        if (!rock) continue;
        // With the anchor at 0.4 of the height, two fifths of each rock lie below the row's base
        // line and the rest above it.
        rock->setAnchorPoint(Vec2(0, 0.4f));
        rock->setPosition(Vec2(texture.width * static_cast<float>(i), 0));
        batch->addChild(rock);
    }
    batch->setContentSize(Size(mapSize_.width, texture.height));
    batch->setPosition(Vec2(0, mapSize_.height));
    map_->addChild(batch, 1, kMapChildTagRocks);
}

// The shore's art comes in pieces that carry their own offsets in the sheet.
void MapView::generateBorder()
{
    // Either sheet may be absent or unreadable; it is skipped and the other is still tried.
    engine::FileUtils& files = engine::FileUtils::shared();
    for (int i = 0; i < 2; ++i) {
        const std::string name = "locationMap/border_" + std::to_string(i);
        if (!files.isFileExist(name + ".plist")) continue;
        const engine::ValueMap sheet = files.getValueMapFromFile(name + ".plist");
        const engine::Value* frames = sheet.find("frames");
        if (!frames || !frames->isMap()) continue;
        engine::SpriteBatchNode* batch =
            engine::SpriteBatchNode::create(name + ".png", kBatchCapacity);
        if (!batch) continue;
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(name + ".plist");
        engine::Sprite* last = nullptr;
        for (const auto& [frameName, frame] : frames->asMap()) {
            engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(frameName);
            if (!piece) continue;
            piece->setAnchorPoint(Vec2::ZERO);
            // Every piece sits at the same origin, because the offsets in the sheet already put it
            // in its place. Moving a piece here would break the outline.
            piece->setPosition(Vec2::ZERO);
            batch->addChild(piece);
            last = piece;
        }
        // The size of the last piece made stands for the whole batch, so a sheet that gave no
        // piece, or one without an area, is not added to the map.
        if (!last || last->getContentSize().width == 0 || last->getContentSize().height == 0)
            continue;
        batch->setContentSize(last->getContentSize());
        batch->setAnchorPoint(Vec2::ZERO);
        batch->setPosition(Vec2::ZERO);
        map_->addChild(batch, 0, kMapChildTagBorder);
    }
}

// Leaves map_ null on failure, which init relies on. The observer, the timers and the frame
// texture are set up only once both map and parallax exist.
void MapView::createWorld()
{
    if (!createMap()) {
        engine::log("the island's tile map \"locationMap/map.tmx\" did not load");
        return;
    }
    std::vector<ParallaxLayerConfig> configs;
    configs.emplace_back(-4, -1.3056f,
                         std::vector<std::string>{"locationMap/staticBackgroundParallaxLayer.png"});
    configs.emplace_back(-3, -0.4096f,
                         std::vector<std::string>{"locationMap/movedParallaxLayer1.png"});
    configs.emplace_back(-2, -0.256f,
                         std::vector<std::string>{"locationMap/movedParallaxLayer2_0.png",
                                                  "locationMap/movedParallaxLayer2_1.png"});
    configs.emplace_back(-1, 0.1f,
                         std::vector<std::string>{"locationMap/movedParallaxLayer3_0.png",
                                                  "locationMap/movedParallaxLayer3_1.png"});
    // The tile map joins the parallax as one of its layers, at depth 0 in front of the four
    // picture layers, so it is not added to the view directly.
    configs.emplace_back(0, 0.0f, std::vector<engine::Node*>{map_.get()});
    CCMapParallax* parallax = CCMapParallax::createWithLayerConfigs(configs);
    if (!parallax) {
        // Dropping the map makes init report the failure, though the map itself did load.
        map_ = nullptr;
        return;
    }
    mapParallax_ = parallax;
    mapParallax_->setAnchorPoint(Vec2::ZERO);
    addChild(mapParallax_.get(), 0);
    scheduleUpdate();
    schedule([this](float) { refreshFlora(); }, "refreshFlora", kFloraInterval);
    const float scale = engine::Director::shared().getContentScaleFactor();
    // The window size is in pixels and the texture is made in points: 1135 pixels at a scale of 2
    // give 567.5, cut to 567.
    frameTexture_ = engine::RenderTexture::create(std::floor(screenSize_.width / scale),
                                                  std::floor(screenSize_.height / scale));
    CTradersModel::shared()->addObserver(this);
}

// May run more than once in a view's life. The observers are added again each time, as onExit
// takes them away, but an ambient sound that already exists is kept. Every entry also sends the
// camera to the first cell with a scroll time of zero.
void MapView::onEnter()
{
    Layer::onEnter();
    CShipsController::sharedController()->addDelegate(this);
    if (mapParallax_) mapParallax_->addObserver(this);
    if (map_) {
        const struct
        {
            kSoundType type;
            float attenuation;
            float radius;
            float heightShare;
            engine::Ref<CSoundNode>* node;
        } ambiances[] = {{kSoundAmbientPort, 125, 175, 0.25f, &portAmbiance_},
                         {kSoundAmbientForest, 200, 250, 0.7f, &forestAmbiance_}};
        for (const auto& ambiance : ambiances) {
            if (*ambiance.node) continue;
            CSoundNode* sound = CSoundNode::create(ambiance.type);
            if (!sound) continue;
            sound->setAttenuationDistance(ambiance.attenuation);
            sound->setSourceRadius(ambiance.radius);
            // Sounds stand in the middle of the map's width and at a share of its height, so on a
            // map 1000 high the port is heard from 250 and the forest from 700.
            sound->setPosition(mapSize_.width * 0.5f, mapSize_.height * ambiance.heightShare);
            map_->addChild(sound);
            *ambiance.node = sound;
        }
    }
    autoscrollToGridPos(kFirstCameraCell, 0);
}

void MapView::onExit()
{
    // The observers go before the base class leaves the stage, in the reverse order of onEnter.
    if (mapParallax_) mapParallax_->removeObserver(this);
    CShipsController::sharedController()->removeDelegate(this);
    Layer::onExit();
}

void MapView::update(float)
{
    mapObjectsReorder();
    // Marks the stored picture as stale, so getLastFrameTexture draws again at most once per
    // update, however often it is asked.
    frameDirty_ = true;
    // Traders already in port when the island comes up lie at the pier from the start.
    if (!tradeShip_ && CTradersModel::shared()->getState() == kTradersStateInPort)
        tradeShip_ = addTradeShip(this, kTradeShipMooring);
}

// Makes a ship in its arriving state at a grid cell and puts it on the map. The result is null
// without a map or when the ship cannot be made. A caller that wants another state or a fade sets
// it afterwards, in the same call, before a frame is drawn.
ObjectTradeShip* MapView::addTradeShip(IObjectTradeShipDelegate* delegate, const Vec2& grid)
{
    if (!map_) return nullptr;
    ObjectTradeShip* ship = ObjectTradeShip::create(delegate);
    if (!ship) return nullptr;
    ship->startArrive();
    ship->setAnchorPoint(kShipAnchor);
    ship->setPosition(CCGrid::sharedGrid().convertGridToMapPos(grid));
    map_->addChild(ship, kMapZOrderFlying);
    return ship;
}

void MapView::onEventTradersArrived()
{
    // A ship already at the pier, perhaps put there by update, makes the event a no-op, so there
    // is never a second one.
    if (tradeShip_) return;
    tradeShip_ = addTradeShip(this, kTradeShipStart);
    if (!tradeShip_) return;
    runArrivalMoves(tradeShip_.get(), kTradeShipStart, kTradeShipMooring, 3.0f, 3.0f, false);
    autoscrollToGridPos(kTradeShipCamera, 1.8f);
}

// The ship at the pier fades away and a laden one sails off in its place.
void MapView::onEventTradersDeparted()
{
    if (!tradeShip_) return;
    // The local reference takes the ship over from the member. The map keeps the ship as a child
    // until RemoveSelf ends the fade.
    engine::Ref<ObjectTradeShip> moored = std::move(tradeShip_);
    // Stops an arrival that may still be running, which would otherwise go on moving the ship and
    // changing its opacity during the fade.
    moored->stopAllActions();
    moored->runAction(
        engine::Sequence::create({engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()}));
    // No delegate is given, so clicks on the departing ship are not passed to this view.
    ObjectTradeShip* leaving = addTradeShip(nullptr, kTradeShipMooring);
    if (leaving) {
        leaving->startLeave();
        leaving->setOpacity(0);
        CCGrid& grid = CCGrid::sharedGrid();
        // Two sequences run side by side. The move waits 0.3 s and takes 4 s, ending at 4.3 s,
        // while the fades add up to 0.5 + 2.6 + 0.5 = 3.6 s. The ship is therefore removed while
        // still under way, before it reaches the leaving cell.
        leaving->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.3f),
             engine::EaseIn::create(
                 engine::MoveTo::create(4.0f, grid.convertGridToMapPos(kTradeShipLeave)), 3.0f)}));
        leaving->runAction(engine::Sequence::create(
            {engine::FadeTo::create(0.5f, 255), engine::DelayTime::create(2.6f),
             engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()}));
    }
    autoscrollToGridPos(kTradeShipCamera, 1.8f);
}

void MapView::onTradeShipClick()
{
    if (viewObserver_) viewObserver_->onTradeShipClick();
}

void MapView::onDialogHidden(int)
{
    // Passes the news on to the intro, which may be waiting for its dialog to close.
    if (introBattle_) introBattle_->onDialogHidden();
}

// Starts the intro at most once per view. If it cannot be made, the observer still hears of a
// beginning and an end, so that whatever waits for the intro can go on.
void MapView::createFakeMovie()
{
    if (introBattle_) return;
    introBattle_ = CIntroBattle::create(this);
    if (introBattle_) {
        introBattle_->start();
    } else if (viewObserver_) {
        viewObserver_->onIntroBegan();
        viewObserver_->onIntroEnded();
    }
}

// Puts the object on the map only. Listing it in the model is left to the caller, whereas
// removeObject undoes both.
void MapView::addMapObject(CMapObjectStatic* object, bool scroll)
{
    if (!object || !map_) return;
    map_->addChild(object);
    if (scroll) autoscrollToMapPos(object->getPosition(), kObjectScrollSeconds);
}

void MapView::addMapWindow(CMapWindow* window)
{
    if (!window) return;
    const engine::Size size = getContentSize();
    window->setAnchorPoint({0.5f, 0.5f});
    window->setPosition(size.width / 2, size.height / 2);
    // A child of the view and not of the map, so scrolling the map does not carry the window
    // along.
    addChild(window, kMapZOrderMapWindow);
}

void MapView::removeObject(CMapObjectStatic* object)
{
    if (!object) return;
    // The model's list and the map may hold the last references, so this one keeps the object
    // alive until both have let go.
    engine::Ref<CMapObjectStatic> hold = object;
    if (model_) model_->removeMapObject(object);
    if (map_ && object->getParent() == map_.get()) map_->removeChild(object, true);
}

// Goes through the map's current transform, so the result holds only until the map next scrolls.
// Without a map the point comes back unchanged, as it does in the opposite conversion.
Vec2 MapView::convertMapToScreenPos(const Vec2& mapPoint) const
{
    return map_ ? map_->convertToWorldSpace(mapPoint) : mapPoint;
}

Vec2 MapView::convertScreenToMapPos(const Vec2& worldPoint) const
{
    return map_ ? map_->convertToNodeSpace(worldPoint) : worldPoint;
}

void MapView::autoscrollToMapPos(const Vec2& mapPoint, float seconds)
{
    if (!mapParallax_ || !map_) return;
    // The parallax wants a world point, so the map point is converted with the map's position at
    // the moment of the call.
    mapParallax_->scrollToWorldPos(convertMapToScreenPos(mapPoint), seconds);
}

void MapView::autoscrollToGridPos(const Vec2& gridPoint, float seconds)
{
    autoscrollToMapPos(CCGrid::sharedGrid().convertGridToMapPos(gridPoint), seconds);
}

// The clear circle of the focus fits the object: as wide as half its width, or tall enough for
// most of its height.
void MapView::showFocusOnMapObject(CMapObjectStatic* object)
{
    if (!object || !map_) return;
    const Size size = object->getContentSize();
    const Vec2 world = object->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    // Remembered in map points, which stay with the object when the map scrolls, while the focus
    // controller is given the world point.
    focusPosition_ = convertScreenToMapPos(world);
    // The larger of the two shares wins: an object 200 by 100 compares 100 with 70 and gets 100,
    // one 100 by 200 compares 50 with 140 and gets 140.
    focusRadius_ = size.width * 0.5f >= size.height * 0.7f ? size.width * 0.5f : size.height * 0.7f;
    CFocusController& focus = CFocusController::sharedController();
    focus.showFocus(kFocusModeMap);
    focus.setFocusPos(world);
    focus.setFocusRadius(focusRadius_);
}

engine::RenderTexture* MapView::getLastFrameTexture()
{
    if (!frameTexture_) return nullptr;
    if (frameDirty_) {
        engine::Renderer* renderer = engine::Director::shared().getRenderer();
        // With no renderer the previous picture is returned and stays marked stale, so the next
        // call tries again.
        if (!renderer) return frameTexture_.get();
        frameTexture_->beginWithClear(*renderer, engine::Color4F(0, 0, 0, 0));
        frameTexture_->render(*renderer, this);
        frameTexture_->end();
        frameDirty_ = false;
    }
    return frameTexture_.get();
}

// Sails in from the open sea, fades in on the way and moors at the port; the camera follows.
// Only the voyage's ship reports its mooring: the island was stopped for it, not for the traders.
void MapView::runArrivalMoves(engine::Node* ship, const Vec2& fromGrid, const Vec2& toGrid,
                              float moveSeconds, float easeRate, bool reportMooring)
{
    CCGrid& grid = CCGrid::sharedGrid();
    ship->setAnchorPoint(kShipAnchor);
    ship->setPosition(grid.convertGridToMapPos(fromGrid));
    // Hidden until the fade, which begins at 1.9 s and ends at 2.4 s. The move starts at 1.5 s, so
    // the ship is already sailing when it appears.
    ship->setOpacity(0);
    ship->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.9f), engine::FadeTo::create(0.5f, 255)}));
    // Captured by the callback below, so the view cannot be destroyed while the mooring report is
    // still pending.
    engine::Ref<MapView> self = this;
    std::vector<engine::FiniteTimeAction*> moves{
        engine::DelayTime::create(1.5f),
        engine::EaseOut::create(
            engine::MoveTo::create(moveSeconds, grid.convertGridToMapPos(toGrid)), easeRate)};
    // Placed last in the sequence, so it fires when the move ends: for the voyage's ship at 1.5 +
    // 4 = 5.5 s.
    if (reportMooring)
        moves.push_back(engine::CallFunc::create([self] { self->onShipMooredToPort(); }, this));
    ship->runAction(engine::Sequence::create(moves));
}

void MapView::acceptArrivedShip()
{
    CMapObjectStatic* ship = model_ ? model_->getArrivedShip() : nullptr;
    // Must precede stopMapActivity: without a ship on the map no mooring would follow to resume
    // the activity.
    if (!ship || !map_) return;
    InterfaceController::sharedController()->stopMapActivity();
    // Start position and zero opacity are set before the ship joins the map, so it does not show
    // up at its old place first.
    runArrivalMoves(ship, kArrivedShipStart, kArrivedShipMooring, 4.0f, 2.0f, true);
    map_->addChild(ship, kMapZOrderFlying);
    autoscrollToGridPos(kArrivedShipCamera, 1.8f);
}

void MapView::onShipMooredToPort()
{
    // Resumed before the ship is looked up, so the island wakes even if the ship has left the
    // model during the voyage in.
    InterfaceController::sharedController()->resumeMapActivity();
    CMapObjectStatic* ship = model_ ? model_->getArrivedShip() : nullptr;
    if (!ship) return;
    // TODO(ObjectShip): openExpeditionRevenueWindow(the arrived ship's port id)
}

// Fades the ship out and takes it off the map, but leaves it in the model. The model must still
// hold it at the time of this call, so call removeObjectShip afterwards; in the other order
// nothing is found and the ship stays on the map.
void MapView::removeArrivedShip()
{
    CMapObjectStatic* ship = model_ ? model_->getArrivedShip() : nullptr;
    if (!ship) return;
    ship->runAction(
        engine::Sequence::create({engine::FadeTo::create(0.8f, 0), engine::RemoveSelf::create()}));
}
