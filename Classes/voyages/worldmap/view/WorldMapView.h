#pragma once

#include <map>
#include <vector>

#include "engine/scene/Layer.h"
#include "interface/windows/CMapWindow.h"
#include "map/camera/CCMapParallax.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/hints/HintChain.h"
#include "voyages/worldmap/EnemySpot.h"
#include "voyages/worldmap/WorldMapInterfaces.h"
#include "voyages/worldmap/WorldMapPort.h"
#include "voyages/worldmap/view/SpotNodes.h"

class ExpeditionPath;
class ExpeditionShip;
class WorldMapModel;
namespace engine {
class Sprite;
class ValueMap;
} // namespace engine

// Where the world map is in its fade in and out.
enum kWorldMapViewState : int {
    kWorldMapViewStateHidden = 0,
    kWorldMapViewStateShowing = 1,
    kWorldMapViewStateShown = 2,
    kWorldMapViewStateHiding = 3,
};

// The sea chart above the island: a zoomable camera over the chart picture, the home port, a node
// for every spot that the layout file places, the routes and ships of the voyages under way, and
// the selection of one spot with a black preview of the way there. It routes the player's taps to
// ships, spots and the home port, and shows, hides and redraws spot nodes as the spots change.
class WorldMapView : public engine::Layer,
                     public WorldMapModelDelegate,
                     public IWorldMapSpotNodeObserver,
                     public IWorldMapPortObserver,
                     public IEnemySpotObserver,
                     public IMapParallaxObserver,
                     public IMapWindowObserver,
                     public HintArrowObserver,
                     public IHintChainObserver
{
public:
    static WorldMapView* node(WorldMapViewDelegate* observer, WorldMapModel* model);

    WorldMapViewDelegate* getViewObserver() const { return viewObserver_; }
    void setViewObserver(WorldMapViewDelegate* observer) { viewObserver_ = observer; }
    WorldMapModel* getModel() const { return model_.get(); }
    void setModel(WorldMapModel* model);
    // Nothing sets it.
    engine::Size getMapSize() const { return mapSize_; }
    const engine::Size& getScreenSize() const { return screenSize_; }
    const engine::Size& getCellSize() const { return cellSize_; }
    kWorldMapViewState getViewState() const { return viewState_; }
    // On the chart.
    const engine::Vec2& getMainPortPos() const { return mainPortPos_; }

    // Makes a node for every spot of "configs/worldmap_layout.plist".
    void loadWorldMapLayout();

    void showMap();
    void hideMap();
    void viewIsShowed();
    void viewIsHidden();
    // The HUD's zoom button: between the closest and the widest view.
    void changeScale();

    // --- voyages
    void onExpeditionStarted(int portId);
    void onExpeditionFinished(int portId);
    void speedupExpedition(int portId, float factor);
    void openExpeditionProgressWindow(int portId);
    // Puts a bubble over the chart, in place of the one open.
    void showMapWindow(CMapWindow* window);
    bool closeMapWindow();
    CMapWindow* getMapWindow() const { return mapWindow_.get(); }
    void onEventMapWindowClose(CMapWindow* window) override;
    void showHintOnExpedition(int portId);

    // --- selection
    void selectSpotWithID(int objectId);
    void selectSpotNode(CWorldMapSpotNode* node);
    void unselectSpot();

    void onWorldMapSpotTouched(int objectId, kWorldMapSpotType type) override;
    void onWorldMapPortUpdated(const CWorldMapPort& port) override;
    void onEnemySpotUpdated(const CEnemySpot& spot) override;
    void onEventMapTransformed() override;
    // The routes come back once a hint's arrow is done, unless a spot is selected.
    void onEndHintArrowAnimation(HintArrow* arrow) override;
    // Arrows, and in the tutorial the focus, on the spots a hint step asks for.
    void onHintChainAdvanced(const CHintChainStep& step) override;

    void onEnter() override;
    void onExit() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void handleTouchesBegan(const std::vector<engine::Touch*>& touches);
    void handleTouchesMoved(const std::vector<engine::Touch*>& touches);
    void handleTouchesEnded(const std::vector<engine::Touch*>& touches);

    // --- what is on the chart
    using SpotNodes = std::map<int, engine::Ref<CWorldMapSpotNode>>;
    const SpotNodes& getSpotNodes() const { return spotNodes_; }
    CWorldMapSpotNode* getSpotNode(int objectId) const;
    CWorldMapSpotNode* getSelectedNode() const { return selectedNode_.get(); }
    const std::vector<engine::Ref<ExpeditionPath>>& getRoutes() const { return routes_; }
    const std::vector<engine::Ref<ExpeditionShip>>& getShips() const { return ships_; }
    ExpeditionPath* getPreviewRoute() const { return previewRoute_.get(); }
    CCMapParallax* getCamera() const { return camera_.get(); }
    engine::Sprite* getChart() const { return chart_.get(); }
    int getPendingHintPort() const { return pendingHintPort_; }
    CWorldMapSpotNode* getHintTouchNode() const { return hintTouchNode_.get(); }

    // --- spot nodes
    CWorldMapSpotNode* createPortNodeFromDict(const engine::ValueMap& entry);
    CWorldMapSpotNode* createEventPortNodeFromDict(const engine::ValueMap& entry);
    CWorldMapSpotNode* createEnemySpotNodeFromDict(const engine::ValueMap& entry);
    void showSpotNodes();
    void hideSpotNodes();
    void showPortNode(CWorldMapSpotNode* node);
    void showEventPortNode(CWorldMapSpotNode* node);
    void showEnemySpotNode(CWorldMapSpotNode* node);
    void hideSpotNode(CWorldMapSpotNode* node);
    void destroySpotNodes();

    // --- routes
    ExpeditionPath* createPath(int portId, bool preview);
    void destroyPath(int portId);
    void destroyPathes();
    void destroyFakePath();
    void showPathes(bool visible);

private:
    WorldMapView() = default;
    ~WorldMapView() override;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    using engine::Layer::init;
    bool init(WorldMapViewDelegate* observer, WorldMapModel* model);

    void centreOnHomePort();
    // Fills the node from the model and puts it on the chart; false when the entry is unusable.
    bool placeNode(CWorldMapSpotNode& node, const engine::ValueMap& entry);
    void addSpotNode(CWorldMapSpotNode* node);
    void fadeInNode(CWorldMapSpotNode& node);
    void attachToChart(CWorldMapSpotNode& node);
    // Draws the voyage under way to the port, where it has got to by now.
    void restoreRoute(int portId);
    static void setIslandVisible(bool visible);
    // The nodes a hint step points at, and those it falls back on when none qualifies.
    void collectHintTargets(kHintType type, std::vector<CWorldMapSpotNode*>& targets,
                            std::vector<CWorldMapSpotNode*>& fallbacks) const;
    void setHintTouchNode(CWorldMapSpotNode* node);
    engine::Vec2 chartPoint(const engine::Vec2& gridPoint) const;
    engine::Vec2 toChart(const engine::Vec2& worldPoint) const;

    WorldMapViewDelegate* viewObserver_ = nullptr;
    engine::Ref<WorldMapModel> model_;
    engine::Size mapSize_;
    engine::Size screenSize_;
    engine::Size cellSize_;
    kWorldMapViewState viewState_ = kWorldMapViewStateHidden;
    engine::Vec2 mainPortPos_;
    float focusRadius_ = 0;
    engine::Vec2 focusPoint_;
    SpotNodes spotNodes_;
    engine::Ref<CWorldMapSpotNode> hintTouchNode_;
    engine::Ref<CWorldMapSpotNode> selectedNode_;
    int selectedZOrder_ = 0;
    std::vector<engine::Ref<ExpeditionPath>> routes_;
    std::vector<engine::Ref<ExpeditionShip>> ships_;
    engine::Ref<ExpeditionPath> previewRoute_;
    engine::Ref<CCMapParallax> camera_;
    engine::Ref<engine::Sprite> chart_;
    int pendingHintPort_ = 0;
    engine::Ref<CMapWindow> mapWindow_;
};
