#pragma once

#include <string>
#include <vector>

#include "core/sound/SoundNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "interface/dialogs/CDialogBase.h"
#include "map/camera/CCMapParallax.h"
#include "map/hints/MapHintPlacement.h"
#include "map/objects/kinds/ObjectTradeShip.h"
#include "map/view/MapModel.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/traders/TradersModel.h"

class CIntroBattle;

// What the island view asks of its owner: flora to grow, the traders' ship tapped, the intro's
// start and end, and the small map window to close before a touch goes on.
class MapViewDelegate
{
public:
    virtual ~MapViewDelegate() = default;
    virtual void generateTree() = 0;
    virtual void generatePlant() = 0;
    virtual void generateGarbage() = 0;
    virtual void onTradeShipClick() = 0;
    virtual void onIntroBegan() = 0;
    virtual void onIntroEnded() = 0;
    virtual bool closeMapWindow() = 0;
};

// Node tags of the tile map's children; they decide how each child is sorted.
enum kMapChildTag {
    kMapChildTagRocks = 1,
    kMapChildTagBorder = 2,
    kMapChildTagPlaced = 4,
    kMapChildTagLockedArea = 10,
    kMapChildTagLockFence = 11,
    kMapChildTagSettler = 12,
    kMapChildTagAlbatross = 13,
    kMapChildTagWalker = 14,
};

// Fixed drawing orders on the tile map.
enum kMapZOrder {
    kMapZOrderRoad = 0,
    kMapZOrderUnlockButtons = 100000,
    kMapZOrderFlying = 100001,
    kMapZOrderEdited = 100002,
    kMapZOrderMapWindow = 200000,
};

// The island's layer. It lays the tile map inside the parallax camera, hands touches to the camera
// first and then to the object under the finger (only the edited one during an edit, only
// buildings while a mode runs), sorts the map's children back to front and hides what is off
// screen every frame, follows the camera's zoom for the HUD, the sound and the floating icons,
// regrows flora while the player is away, brings in the ship back from a voyage and the
// traders' ship, and places the quest hints.
class MapView : public engine::Layer,
                public MapModelDelegate,
                public IDialogBaseDelegate,
                public IMapParallaxObserver,
                public IShipControllerDelegate,
                public IObjectTradeShipDelegate,
                public ITradersObserver
{
public:
    static constexpr float kFloraInterval = 10.0f;
    static constexpr int kGarbagePeriod = 14400;
    static constexpr int kTreePeriod = 7200;
    static constexpr int kPlantPeriod = 5400;

    // Null (and nothing kept) when the island cannot be built.
    static MapView* node(MapViewDelegate* delegate, MapModel* model);
    using engine::Layer::init;
    virtual bool init(MapViewDelegate* delegate, MapModel* model);

    virtual MapViewDelegate* getViewObserver() const { return viewObserver_; }
    virtual void setViewObserver(MapViewDelegate* observer) { viewObserver_ = observer; }
    virtual MapModel* getModel() const { return model_.get(); }
    virtual void setModel(MapModel* model) { model_ = model; }
    virtual engine::TMXTiledMap* getMap() const { return map_.get(); }
    virtual void setMap(engine::TMXTiledMap* map) { map_ = map; }
    virtual CCMapParallax* getMapParallax() const { return mapParallax_.get(); }
    virtual void setMapParallax(CCMapParallax* parallax) { mapParallax_ = parallax; }
    virtual engine::Size getMapSize() const { return mapSize_; }
    virtual void setMapSize(const engine::Size& size) { mapSize_ = size; }
    virtual engine::Size getScreenSize() const { return screenSize_; }
    virtual void setScreenSize(const engine::Size& size) { screenSize_ = size; }
    virtual engine::Vec2 getParameterPoint() const { return parameterPoint_; }
    virtual void setParameterPoint(const engine::Vec2& point) { parameterPoint_ = point; }
    virtual CMapObjectStatic* getPortObject() const;
    virtual void setPortObject(CMapObjectStatic* port);
    void onTradeShipClick() override;

    // --- objects and windows
    void addMapObject(CMapObjectStatic* object, bool scroll);
    void removeObject(CMapObjectStatic* object);
    // A bubble in the middle of the view, over everything on the island.
    void addMapWindow(CMapWindow* window);
    engine::Vec2 convertMapToScreenPos(const engine::Vec2& mapPoint) const;
    engine::Vec2 convertScreenToMapPos(const engine::Vec2& worldPoint) const;
    void autoscrollToMapPos(const engine::Vec2& mapPoint, float seconds);
    void autoscrollToGridPos(const engine::Vec2& gridPoint, float seconds);
    void showFocusOnMapObject(CMapObjectStatic* object);
    // The island as last drawn, rendered again only after a frame went by.
    engine::RenderTexture* getLastFrameTexture();
    CMapObject* getTouchedObject() const;
    // Plays the sea battle of a first start; the observer hears when it begins and ends.
    void createFakeMovie();
    CIntroBattle* getIntroBattle() const { return introBattle_.get(); }
    // The red-sailed ship of the intro's battle, moored off the port once the battle has run.
    engine::Sprite* getRedSailsSprite() const { return redSailsSprite_.get(); }
    void setRedSailsSprite(engine::Sprite* sprite) { redSailsSprite_ = sprite; }

    // --- the ship back from a voyage
    void acceptArrivedShip();
    void onShipMooredToPort();
    void removeArrivedShip();

    // --- the traders' ship: sails in when they arrive, out laden when they leave
    void onEventTradersArrived() override;
    void onEventTradersDeparted() override;
    void onEventTradePackLoaded(unsigned) override {}
    ObjectTradeShip* getTradeShip() const { return tradeShip_.get(); }

    // --- hints
    // Arrows for the hint controller's current task; the number of candidates found.
    int showHintAtObjects(const HintTask& task);
    // Arrows with focus on what a tutorial step names; the number of objects marked.
    int showTutorialHint(int taskType, const std::vector<int>& objectIds,
                         const std::vector<engine::Vec2>& tiles);
    void showHintAtPort();
    // What hint placement knows of each placed static object, in the model's order.
    std::vector<HintCandidate> describeObjectsForHints() const;
    void addHintArrowToObject(CMapObjectStatic* object, bool withFocus);

    // --- every frame and on camera changes
    void mapObjectsReorder();
    void refreshFlora();
    void onEventMapTransformed() override;

    // Back to front: rows further down draw later, and within a row columns further right.
    static int calculateZOrder(int x, int k, int y);
    // The HUD's zoom button state for a camera scale: 1 zoomed in, 0 normal, 2 zoomed out.
    static int hudScaleModeForZoom(float scale);
    // How often a kind of flora grows after `elapsed` seconds, for a period.
    static int floraGrowthCount(double elapsed, int period);

    // --- node, touches and observers
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void handleTouchesBegan(const std::vector<engine::Touch*>& touches);
    void handleTouchesMoved(const std::vector<engine::Touch*>& touches);
    void handleTouchesEnded(const std::vector<engine::Touch*>& touches);

    void onDialogShown(int) override {}
    void onDialogHidden(int) override;
    void onEventShipBuildStarted(int, int) override {}
    void onEventShipRepairStarted(int, int) override {}
    void onEventShipBuildEnded(int, int) override {}
    void onEventShipRepairEnded(int, int) override {}
    void onEventShipActionAccelerated(int, int) override {}

protected:
    MapView() = default;
    ~MapView() override;

private:
    void createWorld();
    bool createMap();
    void generateRocks();
    void generateBorder();
    void sortChild(engine::Node* child, const engine::Rect& visible);
    void growFlora(const char* key, int period, void (MapViewDelegate::*generate)(), int now);
    void releaseTouchedObject();
    engine::Rect visibleMapRect() const;
    void runArrivalMoves(engine::Node* ship, const engine::Vec2& fromGrid,
                         const engine::Vec2& toGrid, float moveSeconds, float easeRate,
                         bool reportMooring);
    // The traders' ship at its mooring, empty; null when it cannot be drawn.
    ObjectTradeShip* addTradeShip(IObjectTradeShipDelegate* delegate, const engine::Vec2& grid);

    MapViewDelegate* viewObserver_ = nullptr;
    engine::Ref<MapModel> model_;
    engine::Ref<engine::TMXTiledMap> map_;
    engine::Ref<CCMapParallax> mapParallax_;
    engine::Size mapSize_;
    engine::Size screenSize_;
    engine::Vec2 parameterPoint_;
    engine::Ref<CMapObjectStatic> portObject_;
    class HintActions;
    friend class HintActions;

    engine::Vec2 focusPosition_;
    float focusRadius_ = 0;
    engine::Ref<engine::RenderTexture> frameTexture_;
    bool frameDirty_ = true;
    engine::Ref<CMapObject> touchedObject_;
    engine::Ref<CSoundNode> portAmbiance_;
    engine::Ref<CSoundNode> forestAmbiance_;
    engine::Ref<engine::Sprite> redSailsSprite_;
    engine::Ref<CIntroBattle> introBattle_;
    engine::Ref<ObjectTradeShip> tradeShip_;

    template <class T, class Init, class... Args>
    friend T* engine::createBy(Init, Args&&...);
};
