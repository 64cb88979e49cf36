#pragma once

#include <vector>

#include "engine/base/Object.h"
#include "voyages/worldmap/WorldMapInterfaces.h"

class CEnemySpot;
class CShipsBattleView;
class CWorldMapPort;
class WorldMapModel;
class WorldMapView;

// The one way into the world map for the rest of the game: the HUD opens and closes it, voyages
// report to it, the voyage windows list its spots and start sea battles, a level-up unlocks spots.
// It owns the spot objects (the model) and the chart that draws them (the view), refreshes the
// spots once a frame and runs the sea battle at an enemy spot.
class WorldMapController : public engine::Object,
                           public WorldMapViewDelegate,
                           public IShipsBattleViewDelegate
{
public:
    static WorldMapController* sharedController();

    // Builds the spots, lays out the chart and starts the per-frame refresh. Called once by the
    // scene assembly; a second call does nothing.
    void initialize();
    virtual void update(float dt);

    WorldMapView* getView() const { return view_.get(); }
    void setView(WorldMapView* view);
    WorldMapModel* getModel() const { return model_.get(); }
    void setModel(WorldMapModel* model);
    CShipsBattleView* getBattleView() const { return battleView_.get(); }

    // --- the chart on screen
    void show();
    void close();
    void changeScale();
    bool worldMapOpened() const;
    bool worldMapClosed() const;
    // Closes the small window open over the chart; false when there was none.
    bool closeMapWindow();

    // --- spots
    CWorldMapPort* getPortWithID(int objectId) const;
    CEnemySpot* getEnemySpotWithID(int objectId) const;
    // Ports of kind 28 and enemy spots that stand on the chart, in ascending object id.
    void fetchExistingPorts(std::vector<const CWorldMapPort*>& out) const;
    void fetchExistingEnemySpots(std::vector<const CEnemySpot*>& out) const;
    const std::vector<int>& getPresentSpots() const { return presentSpots_; }
    // While paused no spot changes, so that an open list of ports stays as it was built.
    void pausePortsUpdate() { refreshPaused_ = true; }
    void runPortsUpdate() { refreshPaused_ = false; }
    bool portsUpdatePaused() const { return refreshPaused_; }
    void unlockSpotsForLevel(int level);
    void selectSpotWithID(int objectId);
    void unselectSpot();

    // --- voyages
    void runExpedition(int portId);
    void finishExpedition(int portId);
    void speedupExpedition(int portId, float timeFactor);
    void consumePortResources(int portId, int amount);
    // Explores the port and may raise its reputation after a collected voyage.
    void completeExpedition(int portId);
    void deactivateEventPort(int portId);
    void showExpeditionWindow(int portId);
    void showHintOnExpedition(int portId);

    // --- the sea battle at an enemy spot
    void runShipsBattle(int spotId);
    // Reports the victory to the quests and lets the spot cool down.
    void completeShipsBattle(int spotId);
    void onShipsBattleEnded(int spotId) override;

    void onSpotBeganExistence(int objectId) override;
    void onSpotEndedExistence(int objectId) override;

private:
    WorldMapController();
    ~WorldMapController() override;

    bool isPresent(int objectId) const;

    engine::Ref<WorldMapView> view_;
    engine::Ref<WorldMapModel> model_;
    engine::Ref<CShipsBattleView> battleView_;
    std::vector<int> presentSpots_;
    bool refreshPaused_ = false;
    bool initialized_ = false;
};
