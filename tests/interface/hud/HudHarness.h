/*
 * Builds the HUD on loaded tables and managers, then lets a test step the scene, tap the screen
 * and read back counters and played sounds. SetUp depends on its order: the resource path is set
 * before the tables are prepared, and the managers are loaded and initialised before the HUD
 * controller is asked for its view. After SetUp the scene advances only through frames and
 * seconds.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/sound/SoundManager.h"
#include "core/tables/base/BaseManager.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/hud/InterfaceModel.h"
#include "interface/hud/InterfaceView.h"
#include "interface/windows/WindowsQueueController.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"
#include "tests/interface/InterfaceHarness.h"

// The shipped tables and art on a real GL surface of 1024 x 768 pixels (a HUD scale of 1.2), with
// the HUD built as the game builds it, between the world and the window queue.
class HudTest : public TableTest
{
protected:
    // A failed ASSERT leaves SetUp early, and GoogleTest then skips the test body, so tests can
    // use view_ without checking it.
    void SetUp() override
    {
        TableTest::SetUp();
        ASSERT_TRUE(screen_.ready()) << screen_.error();
        engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
        ASSERT_TRUE(engine::FileUtils::shared().isFileExist("configs/resource.plist"))
            << "bake the resources first";
        prepareDataTables();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        // The log is given sounds_, the list that plays searches.
        CSoundManager::shared()->setChannels(std::make_unique<interface_test::SoundLog>(sounds_));
        scene_ = engine::Scene::create();
        screen_.runScene(*scene_, 0);
        hud_ = InterfaceController::sharedController();
        view_ = hud_->getView();
        ASSERT_NE(view_, nullptr);
        scene_->addChild(view_);
        scene_->addChild(WindowsQueueController::sharedController().getView());
        hud_->addWindowsOverlay(scene_);
        scene_->addChild(DialogsQueueController::sharedController().getView());
        frames(1);
    }

    void frames(int count) { screen_.runScene(*scene_, count); }
    // Adding a half rounds to the nearest frame, so 0.35 s makes 21 frames even if the product
    // falls slightly short.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // Press and release happen at one point with no frame between them; a test steps the scene
    // itself to see what follows.
    static void tap(engine::Vec2 at)
    {
        engine::Touch touch(1, at);
        std::vector<engine::Touch*> touches{&touch};
        auto& dispatcher = engine::Director::shared().getTouchDispatcher();
        dispatcher.touchesBegan(touches);
        dispatcher.touchesEnded(touches);
    }

    std::string counter(int resourceId) const
    {
        engine::Label* label = view_->getCounterLabel(resourceId);
        // A missing label gives a readable mismatch instead of a null dereference.
        return label ? label->getString() : "(none)";
    }

    int plays(const std::string& part) const
    {
        int count = 0;
        // Matches part of a path, and each hit adds one, so repeated plays are counted separately.
        for (const auto& path : sounds_) count += path.find(part) != std::string::npos;
        return count;
    }

    static ManagerResources& resources() { return ManagerResources::sharedManager(); }

    testsupport::SceneRenderer screen_{1024, 768};
    engine::Ref<engine::Scene> scene_;
    InterfaceController* hud_ = nullptr;
    InterfaceView* view_ = nullptr;
    std::vector<std::string> sounds_;
};
