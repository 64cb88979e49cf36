#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/clock/Timer.h"
#include "core/common/GameFunctions.h"
#include "core/db/DataBaseManager.h"
#include "core/tables/base/BaseManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "interface/controller/InterfaceController.h"
#include "support/common/DataFolder.h"
#include "support/common/GLTestContext.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "voyages/worldmap/view/WorldMapView.h"

namespace worldmap_test {

// The shipped world on a real GL surface: the baked tables and art, a first start's save at the
// given player level, the game clock on a hand-driven wall clock, and the world map's chart in a
// running scene.
class ChartHarness
{
public:
    // A layout, when given, is read in place of the shipped one. The frame is in pixels.
    explicit ChartHarness(int level = 1, const std::string& layout = "", int width = 1024,
                          int height = 768)
        : screen_(width, height)
    {
        if (!layout.empty()) folder_.write("configs/worldmap_layout.plist", layout);
        std::filesystem::create_directories(CORVANE_BUILD_DIR "/screenshots");
        // As the game sets up a phone of this size: 384 points high, pictures at twice that.
        engine::FileUtils& files = engine::FileUtils::shared();
        files.setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
        files.setSearchPaths({folder_.path(), "ipad"});
        screen_.attachToDirector();
        engine::Director::shared().getOpenGLView()->setDesignResolutionSize(
            512, 384, engine::ResolutionPolicy::kFixedHeight);
        engine::Director::shared().setContentScaleFactor(2);
        engine::Random::seed(7);
        EXPECT_TRUE(CDataBaseManager::shared()->openDataBase("corvane_config.db"));
        prepareDataTables();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        setCurrentXPLevel(level);
        scene_ = engine::Scene::create();
        screen_.runScene(*scene_, 0);
        Timer::run();
        map().initialize();
        if (WorldMapView* view = map().getView()) scene_->addChild(view);
        frames(1);
    }

    bool ready() const { return screen_.ready() && map().getView(); }
    testsupport::SceneRenderer& screen() { return screen_; }
    engine::Scene& scene() { return *scene_; }
    static WorldMapController& map() { return *WorldMapController::sharedController(); }
    static WorldMapView& view() { return *map().getView(); }

    // Frames of 1/60 s; the wall clock, and so the game clock, moves with them.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock_.advance(1.0 / 60);
            screen_.runScene(*scene_, 1);
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * 60) + 1); }
    // One frame that covers a long stay away.
    void away(double seconds)
    {
        clock_.advance(seconds);
        screen_.runScene(*scene_, 1);
    }
    // The HUD's quest column, built with the HUD, starts the first story quest; a player on the
    // chart has long finished the tutorial that it would run, and has the chart unlocked.
    static void finishTutorial()
    {
        setWorldMapLocked(false);
        InterfaceController::sharedController();
        if (!TutorialController::active()) return;
        TutorialController::activateTutorialStep(19, 0); // the last step ends it for good
        TutorialController::deactivateTutorialStep();
    }
    // As the HUD's world-map button does.
    void showMap()
    {
        finishTutorial();
        InterfaceController::sharedController()->openWorldMap();
        seconds(1.1f);
        EXPECT_EQ(view().getViewState(), kWorldMapViewStateShown);
    }
    void hideMap()
    {
        InterfaceController::sharedController()->closeWorldMap();
        seconds(0.5f);
        EXPECT_EQ(view().getViewState(), kWorldMapViewStateHidden);
    }

    // A finger that comes down at one point and lifts at another, in scene points.
    static void drag(engine::Vec2 from, engine::Vec2 to)
    {
        engine::Touch touch(1, from);
        std::vector<engine::Touch*> touches{&touch};
        auto& dispatcher = engine::Director::shared().getTouchDispatcher();
        dispatcher.touchesBegan(touches);
        touch.moveTo(to);
        dispatcher.touchesMoved(touches);
        dispatcher.touchesEnded(touches);
    }
    static void tap(engine::Vec2 at) { drag(at, at); }
    // Where a node's centre is on the screen.
    static engine::Vec2 onScreen(const engine::Node& node)
    {
        return node.convertToWorldSpace(node.getContentSize().toVec2() / 2);
    }

    engine::ManualClock& clock() { return clock_; }

private:
    engine::ManualClock clock_;
    ScopedDataFolder folder_;
    testsupport::SceneRenderer screen_;
    engine::Ref<engine::Scene> scene_;
};

} // namespace worldmap_test
