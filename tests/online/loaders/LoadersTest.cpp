/*
 * Checks two things: the timer by which a loader estimates progress from an expected duration, and
 * the texture loader that fills the shared texture cache. The timer test feeds frame steps by
 * hand, so no real time passes. The texture test copies one small picture under several expected
 * names and keeps updating the cache until the loader leaves its loading state. The cache outlives
 * each loader, so it is emptied before a second loader starts.
 */
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "online/loaders/TexturesLoader.h"
#include "support/common/DataFolder.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

namespace {

// The base loader with only its timer: it reports no progress of its own.
class TimedLoader final : public ILoaderProtocol
{
public:
    explicit TimedLoader(double expected) { setExpectedDuration(expected); }
    void startLoading() override { setLoaderState(kLoaderStateLoading); }
    double getLoadingProgress() override { return 0; }
};

} // namespace

TEST(LoaderTimer, GrowsWithTimeWhileLoadingUpToTheExpectedDuration)
{
    TimedLoader idle(40);
    idle.update(10);
    EXPECT_DOUBLE_EQ(idle.getTimerProgress(), 0); // not started

    TimedLoader loader(40);
    loader.startLoading();
    // 1200 steps of 1/60 s make 20 s of the expected 40, hence 0.5; the tolerance absorbs the
    // float rounding summed over the steps.
    for (int frame = 0; frame < 20 * 60; ++frame) loader.update(1.0f / 60);
    EXPECT_NEAR(loader.getTimerProgress(), 0.5, 1e-4);
    // Another 30 s brings the total to 50 s, past the expected 40, so the value must stop at
    // exactly 1.
    for (int frame = 0; frame < 30 * 60; ++frame) loader.update(1.0f / 60);
    EXPECT_DOUBLE_EQ(loader.getTimerProgress(), 1.0);
    loader.setLoaderState(kLoaderStateCompleted);
    loader.update(5);
    EXPECT_DOUBLE_EQ(loader.getTimerProgress(), 1.0);

    // With an expected duration of 0 there is no ratio to form: progress stays 0 and the text
    // stays empty.
    TimedLoader unknown(0);
    unknown.startLoading();
    unknown.update(3);
    EXPECT_DOUBLE_EQ(unknown.getTimerProgress(), 0);
    EXPECT_EQ(unknown.getProgressString(), "");
}

TEST(TexturesLoader, WithNothingToLoadIsDoneAtOnce)
{
    ScopedDataFolder folder;
    EXPECT_EQ(CTexturesLoader::textureNames().size(), 23u);
    CTexturesLoader loader;
    EXPECT_TRUE(loader.init());
    loader.startLoading();
    EXPECT_EQ(loader.getLoaderState(), kLoaderStateCompleted);
    EXPECT_DOUBLE_EQ(loader.getLoadingProgress(), 1.0);
}

// The present pictures load off the frame thread; each arrival counts once, and the loader is
// done with the last.
TEST(TexturesLoader, CountsThePicturesThatArriveAndSkipsTheMissing)
{
    testsupport::SceneRenderer screen(64, 64);
    ASSERT_TRUE(screen.ready()) << screen.error();
    ScopedDataFolder folder;
    const std::string picture = testsupport::writeSolid("texture.png", 8, 8, {10, 20, 30, 255});
    const auto& names = CTexturesLoader::textureNames();
    // Four of the 23 names, the first and the last among them, so each arrival is worth a quarter.
    for (const std::string& name : {names[0], names[12], names[22], names[11]}) {
        // copy_file does not create missing folders, and a name may contain some.
        std::filesystem::create_directories(std::filesystem::path(folder.file(name)).parent_path());
        std::filesystem::copy_file(picture, folder.file(name));
    }

    auto loader = std::make_unique<CTexturesLoader>();
    loader->startLoading();
    EXPECT_EQ(loader->getLoaderState(), kLoaderStateLoading);
    EXPECT_DOUBLE_EQ(loader->getLoadingProgress(), 0);
    // At most 200 rounds of 5 ms: a load that never ends fails the checks below and does not hang
    // the run.
    for (int frame = 0; frame < 200 && loader->getLoaderState() == kLoaderStateLoading; ++frame) {
        engine::TextureCache::shared().update();
        const double progress = loader->getLoadingProgress();
        // Quarters are exact in binary, so comparing with == is sound here.
        EXPECT_TRUE(progress == 0 || progress == 0.25 || progress == 0.5 || progress == 0.75 ||
                    progress == 1.0)
            << progress;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(loader->getLoaderState(), kLoaderStateCompleted);
    EXPECT_DOUBLE_EQ(loader->getLoadingProgress(), 1.0);
    EXPECT_NE(engine::TextureCache::shared().getTextureForKey(folder.file(names[22])), nullptr);

    // A loader that goes before its pictures arrive leaves nothing behind to call.
    std::filesystem::remove(folder.file(names[0]));
    // Pictures still in the cache would spare the second loader its wait, and there would be no
    // pending load to abandon.
    engine::TextureCache::shared().removeAllTextures();
    loader = std::make_unique<CTexturesLoader>();
    loader->startLoading();
    loader.reset();
    for (int frame = 0; frame < 50; ++frame) engine::TextureCache::shared().update();
}
