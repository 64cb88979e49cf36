/*
 * Checks the choice of screen class by itself, then starts the whole game through AppDelegate and
 * drives it frame by frame. The fixture prepares a data folder, a fake device, a GL screen and a
 * video player that ends at once, all before a test launches the app. The tests then run the
 * director's main loop until the loading screen is gone, and look at the files, tables, loaders
 * and notifications that result.
 */
#include "core/startup/AppDelegate.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/common/GameFunctions.h"
#include "core/db/DataBaseManager.h"
#include "core/tables/base/BaseManager.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Label.h"
#include "online/android/IntroVideoPlayer.h"
#include "support/common/DataFolder.h"
#include "support/common/FakeDevice.h"
#include "support/common/GLTestContext.h"

namespace {

TEST(ScreenClass, FollowsTheFrameWidthAndTheLargestTexture)
{
    // The widest class needs both a width of 2048 and textures of 4096; with 2048 textures the
    // same width falls back to scale 2. The lower bound lies between 480 and 481. Below it only
    // the plain prefix is searched and no design resolution is used.
    const struct
    {
        float width;
        int maxTexture;
        std::vector<std::string> paths;
        float scale;
        bool design;
    } cases[] = {
        {2048, 4096, {"P/", "P/ipadhd", "ipadhd"}, 4, true},
        {2048, 2048, {"P/", "P/ipad", "ipad"}, 2, true},
        {1920, 4096, {"P/", "P/ipad", "ipad"}, 2, true},
        {1024, 4096, {"P/", "P/ipad", "ipad"}, 2, true},
        {481, 2048, {"P/", "P/ipad", "ipad"}, 2, true},
        {480, 4096, {"P/"}, 1, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.width);
        const ScreenClass screen = chooseScreenClass(entry.width, entry.maxTexture, "P/");
        EXPECT_EQ(screen.searchPaths, entry.paths);
        EXPECT_FLOAT_EQ(screen.contentScale, entry.scale);
        EXPECT_EQ(screen.designResolution, entry.design);
    }
}

// The desktop's player: it plays nothing and reports each video ended on the next tick.
class InstantPlayer final : public CIntroVideoPlayer
{
public:
    bool init() { return true; }
    void playIntro(const char* path, bool flag) override
    {
        // The path is copied into a string, so the record does not depend on the caller's pointer.
        played.emplace_back(path, flag);
        scheduleEndOfVideo();
    }
    void pause() override {}
    void resume() override {}

    std::vector<std::pair<std::string, bool>> played;
};

// The game as the host starts it, on the baked content, in a data folder of its own.
class GameStart : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion: without a GL context SetUp ends here and the test body does not run.
        ASSERT_TRUE(screen_.ready()) << screen_.error();
        engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
        player_ = engine::createWith<InstantPlayer>();
        // Installed before any test launches the app, so that both start-up videos land in the
        // player's list.
        CIntroVideoPlayer::setShared(player_);
        screen_.attachToDirector();
    }

    // Frames until the loading screen has gone, at most a minute of them. The loading screen is
    // written to build/screenshots/ once its bar is half full, and its last words are kept.
    bool runUntilAssembled()
    {
        bool pictured = false;
        // A minute of game frames, and more while the pictures still load on a busy machine.
        const auto start = std::chrono::steady_clock::now();
        // The loop gives up only when both limits are passed: 3600 frames, a minute of game time
        // at 1/60 each, and 60 seconds on the clock. Fast frames alone cannot end it while loading
        // threads are still busy.
        for (int frame = 0;
             frame < 3600 || std::chrono::steady_clock::now() - start < std::chrono::seconds(60);
             ++frame) {
            // Past the frame limit only real time matters, so each further frame sleeps a little
            // instead of spinning.
            if (frame >= 3600) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine::Director::shared().mainLoop(1.0f / 60);
            CGameLayer* layer = app_.gameLayer();
            // Until the game layer exists, a missing loading screen means nothing; only after that
            // does its absence count as finished.
            if (!layer) continue;
            CLoadingLayer* loading = layer->loadingLayer();
            if (!loading) return true;
            // Copied every frame, because the label goes away together with the loading screen.
            if (loading->progressLabel()) lastWords_ = loading->progressLabel()->getString();
            loaders_ = loading->loaderTypes();
            // This is the eased value the bar shows, not the loaders' own progress, so the picture
            // has a bar filled past the middle.
            if (!pictured && loading->displayedProgress() > 0.5) {
                const std::string folder = CORVANE_BUILD_DIR "/screenshots/";
                std::filesystem::create_directories(folder);
                screen_.savePng(folder + "loading-screen.png");
                pictured = true;
            }
        }
        return false;
    }

    // Members are destroyed in reverse order: app_ goes first, while the player, the GL screen and
    // the data folder still exist.
    ScopedDataFolder folder_;
    FakeDevice& device_ = FakeDevice::install();
    // Width 1024 falls in the scale 2 class, so the window is 768 / 2 = 384 points high.
    testsupport::SceneRenderer screen_{1024, 768};
    engine::Ref<InstantPlayer> player_;
    std::string lastWords_;
    std::vector<kLoaderType> loaders_;
    AppDelegate app_;
};

TEST_F(GameStart, FirstStartPlaysBothVideosLoadsEveryTableAndAssemblesTheScene)
{
    // Planted before the launch, which must delete it.
    folder_.write("Corvane.db", "an old save");
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    EXPECT_FALSE(folder_.exists("Corvane.db"));
    EXPECT_TRUE(folder_.exists("external"));
    const std::string external = folder_.path() + "external/";
    // The external folder comes before the bundled one, so a file found there takes precedence.
    EXPECT_EQ(engine::FileUtils::shared().getSearchPaths(),
              (std::vector<std::string>{external, external + "ipad/", "ipad/"}));
    EXPECT_FLOAT_EQ(engine::Director::shared().getContentScaleFactor(), 2);
    EXPECT_EQ(engine::Director::shared().getWinSize().height, 384);
    EXPECT_DOUBLE_EQ(app_.getAnimationInterval(), 1.0 / 60);
    // No server: the player plays offline from the start.
    EXPECT_EQ(app_.authorizationState(), kAuthorizationState::kFailed);

    ASSERT_TRUE(runUntilAssembled());
    EXPECT_EQ(lastWords_, "Loading: 100%");
    // Offline: no data packages; the asset packs find nothing recorded, then the pictures load.
    EXPECT_EQ(loaders_, (std::vector<kLoaderType>{kLoaderTypeAssetPacks, kLoaderTypeTextures}));
    EXPECT_EQ(player_->played, (std::vector<std::pair<std::string, bool>>{
                                   {"video/vt_intro.mp4", false}, {"video/cv_intro.mp4", true}}));
    EXPECT_EQ(CCBaseManager::mainStateValue("database_loaded"), 1);
    EXPECT_EQ(getCurrentXPLevel(), 1);
    Json::Value tables;
    // SQLite's own bookkeeping tables are left out, so the count covers the game's tables only.
    ASSERT_TRUE(CDataBaseManager::shared()->makeQuery(
        "select name from sqlite_master where type = 'table' and name not like 'sqlite_%';",
        &tables));
    // One table per manager: adding or removing a manager changes both numbers.
    EXPECT_EQ(tables.size(), 47u);
    EXPECT_EQ(CCBaseManager::managers().size(), 47u);
    EXPECT_TRUE(folder_.exists("corvane_config.db"));
}

TEST_F(GameStart, BackgroundAndForegroundPauseTheGameAndTellTheirListeners)
{
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    ASSERT_TRUE(runUntilAssembled());
    std::vector<std::string> heard;
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    // Observers are added after the start-up, so its notifications are not heard. The two
    // active-state names are watched to show that these calls do not send them. The lambda copies
    // name, which changes on each turn, but refers to heard.
    for (const char* name : {"applicationDidEnterBackground", "applicationWillEnterForeground",
                             "applicationResignActive", "applicationBecomeActive"})
        center.addObserver(static_cast<const void*>(this), name,
                           [&heard, name](engine::Object*) { heard.emplace_back(name); });

    app_.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::shared().isPaused());
    EXPECT_FALSE(engine::Director::shared().isAnimating());
    app_.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_TRUE(engine::Director::shared().isAnimating());
    EXPECT_EQ(heard, (std::vector<std::string>{"applicationDidEnterBackground",
                                               "applicationWillEnterForeground"}));
    // The observers hold a reference to the local list, so they have to go before the test
    // returns.
    center.removeAllObservers(this);
}

} // namespace
