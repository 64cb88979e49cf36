#include "core/startup/LoadingLayer.h"

#include <filesystem>

#include <GLES2/gl2.h>

#include "StartupFixture.h"
#include "engine/base/Counters.h"
#include "engine/base/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "online/loaders/ObbResourcesLoader.h"
#include "support/common/FakeDevice.h"
#include "support/common/TestPictures.h"

namespace {

const engine::Color4B kBarColour(250, 200, 0, 255);

// A loader whose state and progress the test scripts; it counts what the screen asked of it.
class ScriptedLoader final : public ILoaderProtocol
{
public:
    struct Calls
    {
        int starts = 0;
        int updates = 0;
        float lastDelta = 0;
    };

    ScriptedLoader(Calls& calls, bool accepts = true) : calls_(calls), accepts_(accepts) {}

    bool init() override { return accepts_; }
    void startLoading() override
    {
        ++calls_.starts;
        setLoaderState(kLoaderStateLoading);
    }
    double getLoadingProgress() override { return progress; }
    void update(float dt) override
    {
        ++calls_.updates;
        calls_.lastDelta = dt;
    }
    std::string getProgressString() const override { return text; }

    double progress = 0;
    std::string text;

private:
    Calls& calls_;
    bool accepts_;
};

class RecordingObserver final : public ILoadingLayerObserver
{
public:
    void onLoadingCompleted() override { ++completed; }
    bool onLoadingFailed(kLoaderType type) override
    {
        failed.push_back(type);
        return stopOnFailure;
    }

    int completed = 0;
    std::vector<kLoaderType> failed;
    bool stopOnFailure = false;
};

class LoadingLayerTest : public StartupTest
{
protected:
    CLoadingLayer& makeScreen()
    {
        layer_ = CLoadingLayer::create();
        layer_->setObserver(&observer_);
        root_->addChild(layer_);
        return *layer_;
    }

    ScriptedLoader& add(CLoadingLayer& screen, kLoaderType type, ScriptedLoader::Calls& calls,
                        bool accepts = true)
    {
        auto loader = std::make_unique<ScriptedLoader>(calls, accepts);
        ScriptedLoader& kept = *loader;
        screen.addLoader(type, std::move(loader));
        return kept;
    }

    void putPicture(const std::string& from, const std::string& name)
    {
        std::filesystem::create_directories(
            std::filesystem::path(folder_.file(name)).parent_path());
        std::filesystem::copy_file(from, folder_.file(name));
    }

    // Starts a screen whose one loader, the textures, stands at half, and plays the fade-in, the
    // frame rising and the bar closing on the half. The progress frame is a picture of the given
    // colour, the bar one of kBarColour.
    ScriptedLoader& standAtHalf(ScriptedLoader::Calls& calls, const engine::Color4B& frameColour)
    {
        putPicture(testsupport::writeSolid("bg.png", 200, 20, frameColour),
                   "loader/progress_bg.png");
        putPicture(testsupport::writeSolid("bar.png", 180, 10, kBarColour),
                   "loader/progress_bar.png");
        CLoadingLayer& screen = makeScreen();
        ScriptedLoader& textures = add(screen, kLoaderTypeTextures, calls);
        screen.startLoading();
        textures.progress = 0.5;
        frames(240);
        return textures;
    }

    engine::Ref<CLoadingLayer> layer_;
    RecordingObserver observer_;
};

} // namespace

TEST_F(LoadingLayerTest, KeepsOneLoaderOfEachKindInOrderAndDropsThoseThatRefuse)
{
    CLoadingLayer& screen = makeScreen();
    ScriptedLoader::Calls calls;
    add(screen, kLoaderTypeAssetPacks, calls);
    add(screen, kLoaderTypeTextures, calls);
    add(screen, kLoaderTypeNone, calls);
    add(screen, static_cast<kLoaderType>(5), calls);
    ScriptedLoader::Calls newer;
    add(screen, kLoaderTypeAssetPacks, newer);
    add(screen, kLoaderTypeExpansionFile, calls, false);
    EXPECT_EQ(screen.loaderTypes(),
              (std::vector<kLoaderType>{kLoaderTypeTextures, kLoaderTypeAssetPacks,
                                        kLoaderTypeExpansionFile}));

    screen.startLoading();
    EXPECT_EQ(screen.loaderTypes(),
              (std::vector<kLoaderType>{kLoaderTypeTextures, kLoaderTypeAssetPacks}));
    EXPECT_EQ(screen.currentLoaderIndex(), 0);
    frames(1);
    EXPECT_EQ(calls.starts, 1); // the textures
    frames(3);
    EXPECT_EQ(newer.starts, 0); // still loading the textures
}

// From 0 the shown value closes a tenth of the gap each frame; in single precision it equals 1
// after about 165 frames, and only then is the observer told, once.
TEST_F(LoadingLayerTest, WithoutLoadersCompletesOnceTheEasedBarReachesTheEnd)
{
    CLoadingLayer& screen = makeScreen();
    screen.startLoading();
    int frame = 0;
    while (observer_.completed == 0 && frame < 400) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(observer_.completed, 1);
    EXPECT_GE(frame, 160);
    EXPECT_LE(frame, 170);
    EXPECT_EQ(screen.currentLoaderIndex(), -1);
    EXPECT_EQ(screen.progressLabel()->getString(), "Loading: 100%");
    frames(30);
    EXPECT_EQ(observer_.completed, 1);
}

// While a loader holds still and the bar has arrived, frames keep the picture already shown;
// the next step of the bar, and a text of the loader's own, are drawn again.
TEST_F(LoadingLayerTest, DrawsOnlyTheFramesInWhichTheScreenChanges)
{
    ScriptedLoader::Calls calls;
    ScriptedLoader& textures = standAtHalf(calls, {90, 60, 30, 255});
    auto drawn = [] { return engine::Counters::shared().drawCalls.load(); };
    const uint64_t before = drawn();
    const uint64_t framesBefore = engine::Director::shared().getTotalFrames();
    frames(20);
    EXPECT_EQ(drawn(), before);
    EXPECT_EQ(engine::Director::shared().getTotalFrames(), framesBefore + 20);
    EXPECT_GT(calls.updates, 240) << "a kept frame still runs its updates";

    textures.progress = 0.6;
    frames(2); // the loader's progress is read after the bar's step, which shows it a frame on
    EXPECT_GT(drawn(), before);
    frames(240);
    const uint64_t settled = drawn();
    textures.text = "Unpacking";
    frames(2);
    EXPECT_GT(drawn(), settled);
    EXPECT_EQ(layer_->progressLabel()->getString(), "Unpacking");
}

// Once the screen stands, a step of the bar draws again only around the progress frame: a mark
// put on the screen elsewhere stays, while the bar's new end shows.
TEST_F(LoadingLayerTest, AStandingScreenRedrawsOnlyAroundWhatMoves)
{
    putPicture(testsupport::writeSolid("back.png", kWidth, kHeight, {40, 80, 120, 255}),
               "loader/background.jpg");
    ScriptedLoader::Calls calls;
    ScriptedLoader& textures = standAtHalf(calls, {0, 0, 0, 0});
    const engine::Color4B background(40, 80, 120, 255), bar = kBarColour;
    const auto near = [](const engine::Color4B& actual, const engine::Color4B& expected) {
        return testsupport::nearWithin(actual, expected, 24); // the bar's ends are filtered
    };
    // The frame has risen to stand centred 20 points above the bottom edge, the bar in it, the
    // label over the bar's middle.
    const int barY = 20, barLeft = kWidth / 2 - 90;
    EXPECT_PRED2(near, screen_.pixel(barLeft + 20, barY), bar);
    EXPECT_PRED2(near, screen_.pixel(barLeft + 160, barY), background);

    const engine::Color4B mark(255, 0, 255, 255);
    glEnable(GL_SCISSOR_TEST);
    glScissor(10, kHeight - 20, 8, 8);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    textures.progress = 1;
    frames(30);
    EXPECT_PRED2(near, screen_.pixel(barLeft + 160, barY), bar)
        << testsupport::describe(screen_.pixel(barLeft + 160, barY));
    EXPECT_PRED2(near, screen_.pixel(14, kHeight - 16), mark)
        << testsupport::describe(screen_.pixel(14, kHeight - 16));
}

TEST_F(LoadingLayerTest, DrivesEachLoaderThroughItsStatesAndShowsItsProgress)
{
    CLoadingLayer& screen = makeScreen();
    ScriptedLoader::Calls first;
    ScriptedLoader::Calls second;
    ScriptedLoader& packs = add(screen, kLoaderTypeAssetPacks, first);
    ScriptedLoader& textures = add(screen, kLoaderTypeTextures, second);
    screen.startLoading();

    frames(1);
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(second.starts, 0);
    packs.progress = 0.5;
    packs.text = "Unpacking 2 of 4";
    frames(2, 0.25f);
    EXPECT_EQ(first.updates, 2);
    EXPECT_FLOAT_EQ(first.lastDelta, 0.25f);
    EXPECT_DOUBLE_EQ(screen.targetProgress(), 0.25); // half of the first of two
    EXPECT_EQ(screen.progressLabel()->getString(), "Unpacking 2 of 4");

    packs.setLoaderState(kLoaderStateCompleted);
    packs.text.clear();
    packs.progress = 1;
    frames(2);
    EXPECT_EQ(second.starts, 1);
    EXPECT_DOUBLE_EQ(screen.targetProgress(), 0.5);
    textures.progress = 1;
    textures.setLoaderState(kLoaderStateCompleted);
    frames(300);
    EXPECT_EQ(observer_.completed, 1);
    EXPECT_FLOAT_EQ(screen.progressBar() ? screen.progressBar()->getPercentage() : 100, 100);
}

TEST_F(LoadingLayerTest, AFailedLoaderIsReportedAndTheObserverDecidesWhetherToGoOn)
{
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stop" : "go on");
        CLoadingLayer& screen = makeScreen();
        observer_ = RecordingObserver();
        observer_.stopOnFailure = stop;
        ScriptedLoader::Calls packages;
        ScriptedLoader::Calls textures;
        add(screen, kLoaderTypeDataPackages, packages).setLoaderState(kLoaderStateFailed);
        add(screen, kLoaderTypeTextures, textures);
        screen.startLoading();
        frames(2);
        EXPECT_EQ(observer_.failed, std::vector<kLoaderType>{kLoaderTypeDataPackages});
        EXPECT_EQ(textures.starts, stop ? 0 : 1);
        if (stop) {
            EXPECT_EQ(screen.currentLoaderIndex(), -1);
            frames(70); // the fade-out, then the screen removes itself
            EXPECT_EQ(screen.getParent(), nullptr);
            EXPECT_EQ(observer_.completed, 0);
        }
        layer_->removeFromParent();
    }
}

TEST_F(LoadingLayerTest, SpeaksTheSystemLanguageAndFallsBackToTheDefaultLogo)
{
    const struct
    {
        const char* language;
        const char* word;
    } cases[] = {{"ru", "Загрузка"},    {"de", "Lädt"},     {"fr", "Chargement"},
                 {"it", "Caricamento"}, {"es", "Cargando"}, {"pt", "Loading"}};
    for (const auto& entry : cases) EXPECT_EQ(loadingWordFor(entry.language), entry.word);

    putPicture(testsupport::writeSolid("logo.png", 40, 20, {200, 0, 0, 255}), "loader/logo_en.png");
    putPicture(testsupport::writeSolid("background.png", 600, 384, {0, 90, 160, 255}),
               "loader/background.jpg");
    device_.locale = "de";
    CLoadingLayer& screen = makeScreen();
    ASSERT_NE(screen.logo(), nullptr);
    EXPECT_EQ(screen.loadingWord(), "Lädt");
    EXPECT_FALSE(screen.logo()->isVisible());
    screen.startLoading();
    frames(120); // the fade-in, the pause and the bounce
    EXPECT_TRUE(screen.logo()->isVisible());
    EXPECT_FLOAT_EQ(screen.logo()->getScale(), 1);
    EXPECT_EQ(screen.progressLabel()->getString().rfind("Lädt: ", 0), 0u);
}

// The expansion-file loader is dropped when the file is on the device; when it is missing the
// loader stays, and without the Java download it waits idle, reporting no progress.
TEST_F(LoadingLayerTest, ExpansionFileLoaderRunsOnlyWhileTheFileIsMissing)
{
    FakeDevice& device = FakeDevice::install();
    CLoadingLayer& present = makeScreen();
    present.addLoader(kLoaderTypeExpansionFile);
    present.startLoading();
    EXPECT_TRUE(present.loaderTypes().empty());

    device.obbPresent = false;
    CObbResourcesLoader loader;
    EXPECT_TRUE(loader.init());
    loader.startLoading();
    EXPECT_EQ(loader.getLoaderState(), kLoaderStateIdle);
    EXPECT_DOUBLE_EQ(loader.getLoadingProgress(), 0);
    EXPECT_EQ(loader.getLoaderState(), kLoaderStateIdle);
}

// While it loads the screen takes every touch; once it starts to fade away, the game beneath
// gets them.
TEST_F(LoadingLayerTest, TakesTouchesUntilItBeginsToLeave)
{
    CLoadingLayer& screen = makeScreen();
    frames(1);
    const engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
    EXPECT_TRUE(touches.isRegistered(&screen));
    screen.hide();
    EXPECT_FALSE(touches.isRegistered(&screen));
    EXPECT_EQ(screen.getParent(), root_.get()) << "still fading";
}

// The fade-in shows the background at the screen's opacity, upright and in place, from a picture
// of the screen drawn once: each frame of it is one draw call.
TEST_F(LoadingLayerTest, FadesInAsTheBackgroundAtTheScreensOpacity)
{
    putPicture(testsupport::writeQuadrants("back.png", 384), "loader/background.jpg");
    putPicture(testsupport::writeSolid("frame.png", 200, 20, {90, 60, 30, 255}),
               "loader/progress_bg.png"); // with the label in it, below the bottom edge
    CLoadingLayer& screen = makeScreen(); // its picture, 384 high, is scaled to 768
    frames(29);
    const auto drawn = [] { return engine::Counters::shared().drawCalls.load(); };
    const uint64_t before = drawn();
    frames(1);
    EXPECT_EQ(drawn() - before, 1u);
    const uint8_t opacity = screen.getDisplayedOpacity();
    ASSERT_GT(opacity, 100);
    ASSERT_LT(opacity, 160);
    const auto faded = [opacity](const engine::Color4B& colour) {
        const auto times = [opacity](uint8_t channel) {
            return static_cast<uint8_t>((channel * opacity + 127) / 255);
        };
        return engine::Color4B(times(colour.r), times(colour.g), times(colour.b), 255);
    };
    const auto near = [](engine::Color4B actual, const engine::Color4B& expected) {
        actual.a = 255; // the frame may have no alpha of its own
        return testsupport::nearWithin(actual, expected, 3);
    };
    const struct
    {
        int x, y;
        engine::Color4B colour;
    } points[] = {{192, 576, testsupport::kTopLeft},
                  {576, 576, testsupport::kTopRight},
                  {192, 192, testsupport::kBottomLeft},
                  {576, 192, testsupport::kBottomRight},
                  {900, 400, {0, 0, 0, 255}}};
    for (const auto& point : points)
        EXPECT_PRED2(near, screen_.pixel(point.x, point.y), faded(point.colour))
            << point.x << ", " << point.y << ": "
            << testsupport::describe(screen_.pixel(point.x, point.y));

    frames(40); // faded in: drawn as it stands
    EXPECT_EQ(screen.getDisplayedOpacity(), 255);
    EXPECT_PRED2(near, screen_.pixel(192, 576), testsupport::kTopLeft)
        << testsupport::describe(screen_.pixel(192, 576));
}
