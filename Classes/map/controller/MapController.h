#pragma once

#include <array>
#include <map>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/tables/quests/ManagerPersonage.h"
#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "map/settlers/SettlersController.h"
#include "map/view/MapModel.h"
#include "map/view/MapView.h"

class ObjectLiveRabbit;

// The island map as the rest of the game sees it. It builds the island from the save, drives
// every placed building once a frame, adds and removes objects and walkers, keeps the buildings
// waiting for workers, locks and unlocks areas, regrows flora, moves the camera for the world map
// and answers what the HUD asks about running and finished deals. Main thread only.
class MapController : public MapViewDelegate,
                      public ISettlersControllerDelegate,
                      public ManagerPersonageDelegate,
                      public engine::Object,
                      public IMapWindowObserver
{
public:
    static constexpr int kSettlerEntryColumn = 9;
    static constexpr int kSettlerEntryRow = 42;
    static constexpr float kRemoveFadeSeconds = 1.0f;
    static constexpr float kZoomButtonSeconds = 0.5f;
    static constexpr float kWorldMapScale = 0.7f;

    static MapController* sharedController();

    // --- the scene and the start of play
    // Water, locked areas, the saved objects, the animals and the story's persons, in that order;
    // then the per-frame update starts.
    void loadScene();
    static bool sceneLoaded();
    void startIntro();
    void startGame();
    void onIntroBegan() override;
    void onIntroEnded() override;
    virtual bool getIsReady() const { return isReady_; }
    virtual void setIsReady(bool ready) { isReady_ = ready; }
    virtual MapView* getView() const { return view_.get(); }
    virtual void setView(MapView* view) { view_ = view; }
    virtual MapModel* getModel() const { return model_.get(); }
    virtual void setModel(MapModel* model) { model_ = model; }
    virtual void update(float dt);

    // --- objects
    // Adds the object to the island (scrolling to it when asked) and to the model's list.
    void addMapObject(CMapObjectStatic* object, bool scroll);
    // Fades the object out and takes it off the island; static objects and walkers alike.
    void removeMapObject(CMapObject* object);
    // Puts the walker on a random walkable cell.
    void addMapObjectLive(CMapObjectLive* object);
    // Moves a node into the tile map where it stands on screen.
    void addMapChild(engine::Node* node);
    // A settler arrives at the island's landing cell, and fades out when it leaves.
    void onEventSettlerAdded(ObjectLiveSettler* settler) override;
    void onEventSettlerRemoved(ObjectLiveSettler* settler) override;
    void addObjectToQueue(CMapObjectStatic* object);
    void removeObjectFromQueue(CMapObjectStatic* object);
    const std::vector<engine::Ref<CMapObjectStatic>>& getObjectsQueue() const;
    void changeObjectsVisibility();
    bool getObjectsVisibility() const;
    void collectAllDeals();
    ResBundle getReadyDealsReward() const;
    // Seconds left of every running deal: other buildings, fishers, farms; each ascending.
    std::array<std::vector<float>, 3> getTimeDeal() const;

    // --- locked areas
    bool canUnlockArea(int areaId) const;
    bool unlockArea(int areaId);
    void lockArea(int) {}
    bool showHintOnLockedArea(int areaId);
    void onUnlockAreaButtonPressed(engine::Object* sender);
    engine::MenuItem* getUnlockButton(int areaId) const;

    // --- camera
    void changeScale();
    // Where the zoom button takes a camera aiming at `target` between `minimum` and `maximum`.
    static float nextZoomStep(float target, float minimum, float maximum);
    void setMapScrollLocked(bool locked);
    void setMapZoomLocked(bool locked);
    void switchToWorldMap();
    void switchFromWorldMap();
    engine::Vec2 convertScreenToMapPos(const engine::Vec2& point) const;
    engine::Rect convertScreenToMapRect(const engine::Rect& rect) const;
    engine::RenderTexture* getViewFrameTexture() const;
    static void setScaleFactor(float scale) { scaleFactor_ = scale; }
    static float getScaleFactor() { return scaleFactor_; }

    // --- ships and traders
    // The ship back from the voyage to the port sails in and moors; once it has, the revenue
    // window opens. Nothing while a returned ship is already there.
    void acceptArrivedShip(int portId);
    void removeArrivedShip();
    void onTradeShipClick() override;
    void upgradeTradeGuildPort(bool full);
    void upgradeTradeGuildTribune();
    void onShipRepaired(int shipId);
    void onExpeditionBegan();

    // --- hints
    void showHintAtPort();
    void showHintAtObjectById(int objectId, bool focus);
    int showHintAtObjects();
    // The first placed object of the id, scanning the occupied cells column by column.
    CMapObjectStatic* findFirstObjectById(int objectId) const;

    // --- the island's animals and persons
    // Four turtles, five crabs, five rabbits and six albatrosses.
    void createFauna();
    // The story's persons the player has met.
    void loadPersonages();
    void onPersonageActivated(int personageId, const std::string& name) override;
    const std::vector<engine::Ref<ObjectLiveRabbit>>& getRabbitArr() const { return rabbits_; }
    // The festival's dancer with his reward, for `lifetime` seconds.
    void createPatrick(const ResPack& reward, float lifetime);

    // --- flora, one object per call
    void generateTree() override;
    void generatePlant() override;
    void generateGarbage() override;
    bool closeMapWindow() override;

    // --- the bubble over the island: one at a time, the one open closes first
    void addMapWindow(CMapWindow* window);
    void onEventMapWindowClose(CMapWindow* window) override;

protected:
    MapController();
    ~MapController() override;

private:
    void readWaterData();
    void lockMap();
    void readSavedData();
    void createUnlockButtonForLock(CCMapLock* lock);
    void generateFlora(kObjectType type, const char* timeKey);
    void placeTribunePiers();

    bool isReady_ = false;
    // The objects a frame's update walks; kept, so that a frame allocates no list of its own.
    std::vector<engine::Ref<CMapObjectStatic>> updating_;
    engine::Ref<MapView> view_;
    engine::Ref<MapModel> model_;
    static bool sceneLoaded_;
    static float scaleFactor_;
    engine::Ref<engine::Menu> unlockMenu_;
    std::map<int, engine::Ref<engine::MenuItem>> unlockButtons_;
    std::vector<engine::Ref<ObjectLiveRabbit>> rabbits_;
    engine::Ref<CMapObjectStatic> tradeGuild_;
    engine::Ref<CMapObjectStatic> tribune_;
    engine::Ref<engine::Sprite> pierSprite_;
    engine::Ref<engine::Sprite> pierFullSprite_;
};
