/*
 * Ties the island's model and view to the rest of the game through one shared controller. Callers
 * ask it to add, remove or show things, and it passes them to the model, which keeps the lists,
 * and to the view, which gives access to the map node and the camera. loadScene fills the map and
 * starts the per-frame update; startIntro leads through its two callbacks to startGame, which sets
 * quests, achievements and production going. Many entry points quietly do nothing while the view,
 * the model or a node they need is not there.
 */
#include "map/controller/MapController.h"

#include "core/db/DataBaseManager.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "interface/controller/InterfaceController.h"
#include "map/icons/FloatingIconsController.h"
#include "map/objects/live/EventCharacters.h"
#include "map/objects/live/Fauna.h"
#include "map/objects/live/StoryPersons.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "online/android/DeviceInfo.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/quests/CQuestController.h"

using engine::Rect;
using engine::Vec2;

namespace {

constexpr float kSettlerLeaveSeconds = 0.5f;

} // namespace

bool MapController::sceneLoaded_ = false;
float MapController::scaleFactor_ = 1.0f;

// Created on first use and never deleted here, so the pointer stays valid until the process ends.
MapController* MapController::sharedController()
{
    static MapController* shared = new MapController();
    return shared;
}

MapController::MapController()
{
    // The model comes first because the view is handed a pointer to it. When sharedController()
    // runs this constructor its static is still being initialised, so nothing reached from here
    // may call sharedController() again.
    model_ = MapModel::create();
    view_ = MapView::node(this, model_.get());
    engine::log("%s\t::\t%s", "initialized", "MapController");
}

MapController::~MapController() = default;

bool MapController::sceneLoaded()
{
    return sceneLoaded_;
}

void MapController::loadScene()
{
    if (sceneLoaded_) return; // a second load would lay every saved object twice
    readWaterData();
    lockMap();
    readSavedData();
    createFauna();
    loadPersonages();
    sceneLoaded_ = true;
    // Scheduled last, so no frame update runs over a scene that is only partly filled.
    engine::Director::shared().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this,
                                                             0);
}

void MapController::startIntro()
{
    CAchievementsController::sharedController().pause();
    if (view_) {
        view_->createFakeMovie(); // calls onIntroBegan and, once both dialogs have gone,
                                  // onIntroEnded
    } else {
        // With no view there is no film to call these, yet both must run: startGame, reached from
        // onIntroEnded, is what resumes the achievements paused above.
        onIntroBegan();
        onIntroEnded();
    }
}

// Undoes the pauses of startIntro and onIntroBegan.
void MapController::startGame()
{
    CAchievementsController::sharedController().resume();
    CQuestController::startQueueProcessing();
    isReady_ = true;
    unlockBackBtn();
    ManagerResources& resources = ManagerResources::sharedManager();
    const int food = resources.getResourceID("food");
    if (food > 0) resources.setProductionActive(food, true);
    SettlersController::sharedController().runMiniDealsSpawn();
}

void MapController::onIntroBegan()
{
    InterfaceController::sharedController()->showCurtains();
    CQuestController::pauseQueueProcessing();
}

void MapController::onIntroEnded()
{
    // First, because it resumes the achievements controller that startIntro paused, before the
    // next line sets a value there.
    startGame();
    setAchievementValue(kAchievementRaiseLevel, 1);
    SettlersController::sharedController().inviteSettler(kSettlerTypeResident);
    InterfaceController::sharedController()->hideCurtains();
    setIntroPassed(true);
}

// Buildings may add or remove objects while they update, so the walk goes over a copy and skips
// what was taken off on the way.
void MapController::update(float)
{
    if (!model_) return;
    updating_.assign(model_->getObjects().begin(), model_->getObjects().end());
    const unsigned long revision = model_->getObjectsRevision();
    for (const auto& object : updating_) {
        // The costly search runs only once the list has changed during this walk. As long as the
        // revision stays the same, every object of the copy is known to be present.
        if (model_->getObjectsRevision() != revision) {
            const auto& now = model_->getObjects();
            if (std::find(now.begin(), now.end(), object) == now.end()) continue;
        }
        // Objects get 0 and not the frame's time, so they can't measure elapsed time by this
        // argument.
        object->update(0);
    }
    updating_.clear();
}

void MapController::addMapObject(CMapObjectStatic* object, bool scroll)
{
    if (!object || !view_ || !model_) return;
    view_->addMapObject(object, scroll);
    model_->addMapObject(object);
    // Puts the object one above the map's height in z order, 51 for a map 50 high. This applies
    // only if the view made the map itself its parent.
    if (engine::TMXTiledMap* map = view_->getMap(); map && object->getParent() == map)
        map->reorderChild(object, static_cast<int>(view_->getMapSize().height) + 1);
}

// The model is told at once, while the node stays on screen until its fade ends and then removes
// itself. An object that is neither static nor live only fades.
void MapController::removeMapObject(CMapObject* object)
{
    if (!object) return;
    object->runAction(engine::Sequence::create(
        {engine::FadeTo::create(kRemoveFadeSeconds, 0), engine::RemoveSelf::create()}));
    if (!model_) return;
    if (auto* placed = dynamic_cast<CMapObjectStatic*>(object))
        model_->removeMapObject(placed);
    else if (auto* walker = dynamic_cast<CMapObjectLive*>(object))
        model_->removeObjectLive(walker);
}

// Accepts null, so callers pass the result of create() straight in. Without a free path cell the
// object goes neither into the model nor onto the map.
void MapController::addMapObjectLive(CMapObjectLive* object)
{
    if (!object || !view_ || !view_->getMap() || !model_) return;
    CMapGridCell* cell = CCGrid::sharedGrid().getRandomPathEnabledCell(object);
    if (!cell) return;
    object->setPosition(cell->mapPosition);
    // The middle of the lower edge stands on the cell's position, so a walker's feet and not its
    // centre are on the cell.
    object->setAnchorPoint(Vec2(0.5f, 0));
    model_->addObjectLive(object);
    view_->getMap()->addChild(object);
    object->setState(kMapObjectLiveStateIdle);
}

void MapController::addMapChild(engine::Node* node)
{
    engine::TMXTiledMap* map = view_ ? view_->getMap() : nullptr;
    if (!node || !map) return;
    // Keeps the node alive between leaving its old parent, which may hold the last reference, and
    // joining the map.
    engine::Ref<engine::Node> hold = node;
    Vec2 world = node->getPosition();
    if (engine::Node* parent = node->getParent()) {
        // Must be read while the node still has its parent, whose transform it needs. A node
        // without a parent is taken to have its position in world space already.
        world = parent->convertToWorldSpace(node->getPosition());
        node->removeFromParent(false);
    }
    node->setPosition(map->convertToNodeSpace(world));
    map->addChild(node);
}

void MapController::addObjectToQueue(CMapObjectStatic* object)
{
    if (model_) model_->addObjectToObjectsQueue(object);
}

void MapController::removeObjectFromQueue(CMapObjectStatic* object)
{
    if (model_) model_->removeObjectFromObjectsQueue(object);
}

const std::vector<engine::Ref<CMapObjectStatic>>& MapController::getObjectsQueue() const
{
    // The method returns a reference, so the empty answer has to be an object that outlives the
    // call.
    static const std::vector<engine::Ref<CMapObjectStatic>> none;
    return model_ ? model_->getObjectsQueue() : none;
}

void MapController::changeObjectsVisibility()
{
    // With no objects the flag is not switched either, so the next call with objects still starts
    // from the old state.
    if (!model_ || model_->getObjects().empty()) return;
    const bool visible = !model_->getMapObjectsVisibility();
    model_->setMapObjectsVisibility(visible);
    // A copy, so that an object which changes the model's list while showing or hiding can't break
    // the walk.
    const std::vector<engine::Ref<CMapObjectStatic>> objects = model_->getObjects();
    for (const auto& object : objects) {
        if (visible)
            object->showObject();
        else
            object->hideObject();
    }
    if (visible)
        FloatingIconsController::sharedController().show();
    else
        FloatingIconsController::sharedController().hide(false);
}

bool MapController::getObjectsVisibility() const
{
    return model_ && model_->getMapObjectsVisibility();
}

// One player action, so one write to the save: the yields, the resources and the quests'
// progress go in together or not at all.
void MapController::collectAllDeals()
{
    if (!model_) return;
    // The copy keeps the walk valid if collect() changes the list, and its references keep each
    // object alive until the end. Nothing may return between beginTransaction and
    // commitTransaction, or the transaction would stay open.
    const std::vector<engine::Ref<CMapObjectStatic>> objects = model_->getObjects();
    CDataBaseManager::shared()->beginTransaction();
    for (const auto& object : objects)
        if (!object->getDealRevenue().empty()) object->collect();
    CDataBaseManager::shared()->commitTransaction();
}

ResBundle MapController::getReadyDealsReward() const
{
    ResBundle reward;
    if (!model_) return reward;
    for (const auto& object : model_->getObjects()) {
        // Mango objects and those with a collect bar don't count towards this sum. collectAllDeals
        // goes by the revenue alone, so the two need not cover the same objects.
        if (object->getBuildType() == kObjectTypeMango || object->getCollectBar()) continue;
        const ResBundle& revenue = object->getDealRevenue();
        for (unsigned i = 0; i < revenue.size(); ++i) reward.addResource(revenue[i]);
    }
    return reward;
}

// Time left on the running deals, shortest first, in three lists: 1 for fishing, 2 for farms, 0
// for everything else, other production buildings included. A deal of 300 with 120 done gives 180.
// Until loadScene has finished, all three lists are empty.
std::array<std::vector<float>, 3> MapController::getTimeDeal() const
{
    constexpr int kFishingProduction = 7;
    constexpr int kFarmProduction = 6;
    std::array<std::vector<float>, 3> lists;
    if (!sceneLoaded_ || !model_) return lists;
    for (const auto& object : model_->getObjects()) {
        if (object->getActiveActionType() != kObjectActiveActionDeal ||
            object->getActionDuration() <= 0)
            continue;
        size_t list = 0;
        if (object->getBuildType() == kObjectTypeProduction) {
            if (object->getObjectProductionType() == kFishingProduction) list = 1;
            if (object->getObjectProductionType() == kFarmProduction) list = 2;
        }
        lists[list].push_back(
            static_cast<float>(object->getActionDuration() - object->getActionProgressTime()));
    }
    for (auto& list : lists) std::sort(list.begin(), list.end());
    return lists;
}

// Steps through minimum, 1 and maximum and then starts over. With 0.7 and 2, a target of 0.5 gives
// 0.7, 0.7 gives 1, 1.5 gives 2, and 2 gives 0.7 again. A negative target also gives the minimum.
float MapController::nextZoomStep(float target, float minimum, float maximum)
{
    if (target >= 0 && target < minimum) return minimum;
    if (target >= minimum && target < 1.0f) return 1.0f;
    if (target >= 1.0f && target < maximum) return maximum;
    return minimum;
}

void MapController::changeScale()
{
    CCMapParallax* camera = view_ ? view_->getMapParallax() : nullptr;
    if (!camera || camera->isZoomLocked()) return;
    // Goes by the target and not the present scale, so a second press during the zoom moves on to
    // the next step.
    camera->autozoom(
        nextZoomStep(camera->getTargetScale(), camera->getMinZoom(), camera->getMaxZoom()),
        kZoomButtonSeconds);
}

void MapController::setMapScrollLocked(bool locked)
{
    if (CCMapParallax* camera = view_ ? view_->getMapParallax() : nullptr)
        camera->setScrollLocked(locked);
}

void MapController::setMapZoomLocked(bool locked)
{
    if (CCMapParallax* camera = view_ ? view_->getMapParallax() : nullptr)
        camera->setZoomLocked(locked);
}

// The island zooms out onto its port before the world map covers it.
void MapController::switchToWorldMap()
{
    CCMapParallax* camera = view_ ? view_->getMapParallax() : nullptr;
    CMapObjectStatic* port = view_ ? view_->getPortObject() : nullptr;
    if (!camera || !port || !view_->getMap()) return;
    const Vec2 world = view_->getMap()->convertToWorldSpace(port->getObjectCenter());
    // Before the scroll, because scrollToWorldPos works out the way for the target scale that
    // autozoom sets.
    camera->autozoom(kWorldMapScale, 1.0f);
    camera->scrollToWorldPos(world, 1.0f);
}

void MapController::switchFromWorldMap()
{
    CCMapParallax* camera = view_ ? view_->getMapParallax() : nullptr;
    CMapObjectStatic* port = view_ ? view_->getPortObject() : nullptr;
    if (!camera || !port || !view_->getMap()) return;
    // Set at once, so that the zoom in starts from the scale at which switchToWorldMap ends. The
    // port's world point must be taken after this, since it depends on the scale.
    camera->setScale(kWorldMapScale);
    const Vec2 world = view_->getMap()->convertToWorldSpace(port->getObjectCenter());
    camera->autozoom(1.0f, 2.0f);
    // Time 0 brings the camera to the port immediately; only the zoom is seen. The place is worked
    // out for the target scale 1 requested just before.
    camera->scrollToWorldPos(world, 0);
}

Vec2 MapController::convertScreenToMapPos(const Vec2& point) const
{
    return view_ ? view_->convertScreenToMapPos(point) : point;
}

Rect MapController::convertScreenToMapRect(const Rect& rect) const
{
    // Converts two opposite corners and takes the size from their difference, so width and height
    // follow the scale of the conversion. If that halves distances, 100 x 60 comes back as 50 x
    // 30.
    if (!view_) return rect;
    const Vec2 origin = view_->convertScreenToMapPos(rect.origin);
    const Vec2 corner = view_->convertScreenToMapPos(Vec2(rect.getMaxX(), rect.getMaxY()));
    return Rect(origin.x, origin.y, corner.x - origin.x, corner.y - origin.y);
}

engine::RenderTexture* MapController::getViewFrameTexture() const
{
    return view_ ? view_->getLastFrameTexture() : nullptr;
}

void MapController::acceptArrivedShip(int portId)
{
    // One returned ship at a time: a second one is ignored until removeArrivedShip has run.
    if (!view_ || !model_ || model_->getArrivedShip()) return;
    engine::Ref<ObjectShip> ship = ObjectShip::create(portId);
    if (!ship) {
        engine::log("MapController: no returned ship for port %d", portId);
        return;
    }
    // The ship goes into the model before the view is told, since the view's call carries no ship.
    // removeArrivedShip goes the other way round, so the view finishes while the model still has
    // it.
    model_->addObjectShip(ship);
    view_->acceptArrivedShip();
}

void MapController::removeArrivedShip()
{
    if (!view_ || !model_) return;
    view_->removeArrivedShip();
    model_->removeObjectShip();
}

void MapController::onTradeShipClick()
{
    InterfaceController::sharedController()->openFillTradeShipWindow();
}

void MapController::upgradeTradeGuildPort(bool full)
{
    // Both sprites must exist, as exactly one of the two is to be visible afterwards.
    if (!pierSprite_ || !pierFullSprite_) return;
    pierFullSprite_->setVisible(full);
    pierSprite_->setVisible(!full);
}

void MapController::upgradeTradeGuildTribune()
{
    if (tribune_) tribune_->startUpgrade();
}

void MapController::onShipRepaired(int)
{
    engine::Sprite* sails = view_ ? view_->getRedSailsSprite() : nullptr;
    if (!sails) return;
    // If the texture can't be loaded, the sails keep the one they have.
    if (engine::Texture2D* texture = engine::TextureCache::shared().addImage("movie/red_sails.png"))
        sails->setTexture(texture);
}

void MapController::onExpeditionBegan()
{
    if (engine::Sprite* sails = view_ ? view_->getRedSailsSprite() : nullptr)
        sails->runAction(engine::FadeTo::create(0.5f, 0));
}

// Every settler comes ashore at the same cell, by the first houses.
void MapController::onEventSettlerAdded(ObjectLiveSettler* settler)
{
    engine::TMXTiledMap* map = view_ ? view_->getMap() : nullptr;
    const CMapGridCell* entry =
        CCGrid::sharedGrid().getCellAtGridPoint(Vec2(kSettlerEntryColumn, kSettlerEntryRow));
    if (!settler || !map || !entry) return;
    settler->setPosition(entry->mapPosition);
    // onEventSettlerRemoved leaves a settler at opacity 0, so one that is added again would
    // otherwise stay invisible.
    settler->setOpacity(255);
    settler->setTag(kMapChildTagSettler);
    settler->setAnchorPoint(Vec2(0.5f, 0));
    map->addChild(settler);
}

void MapController::onEventSettlerRemoved(ObjectLiveSettler* settler)
{
    if (!settler) return;
    settler->runAction(engine::Sequence::create(
        {engine::FadeTo::create(kSettlerLeaveSeconds, 0), engine::RemoveSelf::create()}));
}

bool MapController::closeMapWindow()
{
    if (!model_) return false;
    // Holds the window through close(), which may lead back to onEventMapWindowClose, where the
    // model lets go of it.
    engine::Ref<CMapWindow> window = model_->getMapWindow();
    if (!window) return false;
    window->close();
    return true;
}

void MapController::addMapWindow(CMapWindow* window)
{
    if (!window || !model_ || !view_) return;
    // The old window has to go before setMapWindow, because onEventMapWindowClose acts only on the
    // window the model currently holds.
    closeMapWindow();
    window->setDelegate(this);
    model_->setMapWindow(window);
    view_->addMapWindow(window);
}

void MapController::onEventMapWindowClose(CMapWindow* window)
{
    // A close from a window other than the current one is ignored, so it can't clear the current
    // one from the model.
    if (!model_ || model_->getMapWindow() != window) return;
    // The model and the parent both let go of the window below, so this reference keeps it valid
    // until the last call on it is done.
    engine::Ref<CMapWindow> closing = window;
    model_->setMapWindow(nullptr);
    window->setDelegate(nullptr);
    window->removeFromParent(true);
}

// Six passes give 4 turtles, 5 crabs, 5 rabbits and 6 albatrosses, fewer if an object can't be
// created or finds no free cell. Rabbits are also kept in rabbits_, even one that found no cell.
void MapController::createFauna()
{
    for (int pass = 0; pass < 6; ++pass) {
        if (pass <= 3) addMapObjectLive(ObjectLiveTurtle::create());
        if (pass != 5) {
            addMapObjectLive(ObjectLiveCrab::create());
            engine::Ref<ObjectLiveRabbit> rabbit = ObjectLiveRabbit::create();
            if (rabbit) {
                rabbits_.push_back(rabbit);
                addMapObjectLive(rabbit.get());
            }
        }
        addMapObjectLive(ObjectLiveAlbatross::create());
    }
}

void MapController::loadPersonages()
{
    // From here on, later activations reach onPersonageActivated by themselves; the loop places
    // those whose saved flag, such as "princess_active", is already set.
    ManagerPersonage::sharedManager().setDelegate(this);
    for (const char* name : {"counselor", "princess", "officer"})
        if (CDTMainState::getValueForKey((std::string(name) + "_active").c_str()))
            onPersonageActivated(0, name);
}

// An unknown name does nothing. There is no check for a person already on the map, so each call
// with a known name tries to place another one.
void MapController::onPersonageActivated(int, const std::string& name)
{
    if (name == "counselor")
        addMapObjectLive(ObjectLiveCounselor::create());
    else if (name == "princess")
        addMapObjectLive(ObjectLivePrincess::create());
    else if (name == "officer")
        addMapObjectLive(ObjectLiveHero::create());
}

void MapController::createPatrick(const ResPack& reward, float lifetime)
{
    // A null from create() is harmless here, as addMapObjectLive returns at once for it.
    addMapObjectLive(ObjectLivePatrick::create(reward, lifetime));
}
