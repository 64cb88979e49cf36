// The frames of the full island: what one costs, where its time goes, what it reads and writes
// while nothing happens, and the moments that cost more: a window opening, collecting every
// building's yield, and the first frame after a long absence.

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Figures.h"
#include "GameRun.h"
#include "Island.h"
#include "RecordedFrame.h"
#include "engine/base/Counters.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/hud/InterfaceModel.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/camera/CCMapParallax.h"
#include "map/controller/MapController.h"

namespace bench {
namespace {

// At 1/60 s a frame, these are 4, 5 and 2 seconds of game time.
constexpr int kSettleFrames = 240;
constexpr int kMeasuredFrames = 300;
constexpr int kIdleFrames = 120;
// The figure logic_ms_250 carries this number in its name, so the two have to change together.
constexpr int kFewObjects = 250;
constexpr double kThirtyDays = 30 * 24 * 3600.0;

// Gives the wall time of the work and puts its result in ok. The time comes back even when the
// work failed, so a caller has to look at ok before using it.
double secondsOf(const std::function<bool()>& work, bool& ok)
{
    const auto begin = std::chrono::steady_clock::now();
    ok = work();
    glFinish(); // what GL still owes belongs to the frame
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Times of a run of frames.
struct Sample
{
    std::vector<double> frame, logic, drawCalls;
};

// Adds one entry per frame to each list and stops at the first frame that fails. That frame has a
// time but no logic or draw call entry, so a sample is of use only when this returns true.
bool sampleFrames(GameRun& game, int count, Sample& sample)
{
    const engine::Director& director = engine::Director::shared();
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        sample.frame.push_back(secondsOf([&] { return game.frame(); }, ok));
        if (!ok) return false;
        // The director holds the times of the latest frame only, so they are read before the next
        // one is drawn. Logic here means update and visit; submission and swap are left out.
        const engine::FrameTimes& times = director.getLastFrameTimes();
        sample.logic.push_back(times.update + times.visit);
        sample.drawCalls.push_back(director.getRenderer()->getDrawCallsThisFrame());
    }
    return true;
}

// Whatever the start put up (the daily bonus, a story dialog) goes, as a player would close it.
void clearScreen(GameRun& game)
{
    // Closing one window can let the next in the queue appear, so each round is followed by a
    // second of frames. An empty screen ends the loop only from the second round on: the first
    // always waits its 60 frames, in case something is still about to show.
    for (int i = 0; i < 20; ++i) {
        auto& windows = WindowsQueueController::sharedController();
        auto& dialogs = DialogsQueueController::sharedController();
        if (!windows.activeWindowExists() && !dialogs.activeDialogExists()) {
            if (i > 0) break;
        }
        if (windows.activeWindowExists()) windows.closeCurrentWindow();
        if (dialogs.activeDialogExists()) dialogs.removeCurrentDialog();
        for (int f = 0; f < 60; ++f) game.frame();
    }
    // The rasterizer works behind the frames; what it still owes for these is not the next
    // step's cost.
    glFinish();
}

void zoomOut()
{
    // The smallest zoom brings the most of the map into one frame. Without a view or a camera
    // nothing happens.
    MapView* view = MapController::sharedController()->getView();
    if (CCMapParallax* camera = view ? view->getMapParallax() : nullptr)
        camera->autozoom(camera->getMinZoom(), 0);
}

// What the cached textures take on the GPU side (in system memory, with Mesa's software driver).
double cachedTextureMegabytes()
{
    // An estimate that takes four bytes a pixel whatever the texture's format: 2048 by 1024 pixels
    // count as 8 MB.
    double bytes = 0;
    engine::TextureCache& cache = engine::TextureCache::shared();
    for (const std::string& key : cache.getCachedKeys())
        if (const engine::Texture2D* texture = cache.getTextureForKey(key))
            bytes += 4.0 * texture->getPixelsWide() * texture->getPixelsHigh();
    return bytes / (1024 * 1024);
}

// The pointer is borrowed from the model's list and is null when no object of the type stands on
// the island.
CMapObjectStatic* firstOfType(kObjectType type)
{
    MapModel* model = MapController::sharedController()->getModel();
    for (const auto& object : model->getObjects())
        if (object->getBuildType() == type) return object.get();
    return nullptr;
}

// The slowest window's building: the opener's call and the frames until it stands, beyond what
// an idle frame costs.
double slowestWindow(GameRun& game, double idleFrame, std::string& slowest)
{
    InterfaceController* hud = InterfaceController::sharedController();
    struct Opener
    {
        const char* name;
        std::function<void()> open;
    };
    // The buildings are looked up when an opener runs, not when the list is made, so no pointer is
    // kept across the frames between two windows.
    const std::vector<Opener> openers{
        {"shop", [hud] { hud->openShopWindow(0); }},
        {"bank", [hud] { hud->openBankWindow(); }},
        {"achievements", [hud] { hud->openAchievementsListWindow(); }},
        {"expeditions", [hud] { hud->openExpeditionListWindow(); }},
        {"exit", [hud] { hud->openExitGameWindow(); }},
        {"castle", [hud] { hud->openCastleWindow(firstOfType(kObjectTypeCastle)); }},
        {"storage", [hud] { hud->openStorageWindow(firstOfType(kObjectTypeStorage)); }},
        {"deal", [hud] { hud->openDealWindow(firstOfType(kObjectTypeProduction)); }},
        {"upgrade", [hud] { hud->openUpgradeWindow(firstOfType(kObjectTypeDwelling)); }},
        {"barrack", [hud] { hud->openBarrackWindow(firstOfType(kObjectTypeBarrack)); }},
    };
    double worst = 0;
    for (const Opener& opener : openers) {
        bool ok = true;
        const double call = secondsOf(
            [&] {
                opener.open();
                return true;
            },
            ok);
        // Only the dearest of the twelve frames counts, and only its part above an idle frame.
        // With an idle frame of 10 ms, an opener of 4 ms and frames of 12, 30 and 11 ms, the
        // longest excess is 20 ms and the window costs 24 ms.
        double longest = 0;
        engine::FrameTimes dearest;
        std::string frames;
        // One frame, its milliseconds added to a list of them.
        const auto timedFrame = [&](std::string& list) {
            const double frame = secondsOf([&] { return game.frame(); }, ok);
            char item[16];
            std::snprintf(item, sizeof item, " %.0f", frame * 1000);
            list += item;
            return frame;
        };
        for (int i = 0; i < 12; ++i) {
            const double frame = timedFrame(frames);
            if (frame - idleFrame > longest) {
                longest = frame - idleFrame;
                dearest = engine::Director::shared().getLastFrameTimes();
                // The measured swap is replaced by what remains of the frame, so that the four
                // parts add up to the whole with glFinish included. A 30 ms frame with 5 of
                // update, 8 of visit and 7 of submission leaves 10.
                dearest.swap = frame - dearest.update - dearest.visit - dearest.submit;
            }
        }
        const double spent = call + longest;
        std::string steady;
        // These six frames show what the window costs once it stands. They are printed but do not
        // enter the result.
        for (int i = 0; i < 6; ++i) timedFrame(steady);
        std::printf("bench: window %s frames (ms):%s, then%s\n", opener.name, frames.c_str(),
                    steady.c_str());
        // Where it went: the opener, and the dearest frame's update, visit (GL submissions
        // apart), submissions, and the swap with what GL still owed at the frame's end.
        std::printf("bench: window %s %.2f ms (opener %.2f, frame +%.2f: update %.2f, visit "
                    "%.2f, submit %.2f, swap %.2f), %.0f MB\n",
                    opener.name, spent * 1000, call * 1000, longest * 1000, dearest.update * 1000,
                    dearest.visit * 1000, dearest.submit * 1000, dearest.swap * 1000,
                    residentMegabytes());
        if (spent > worst) {
            worst = spent;
            slowest = opener.name;
        }
        // The window has to be gone before the next opener runs, or its frames would be charged to
        // that one too.
        clearScreen(game);
    }
    return worst;
}

bool screenshot(const std::string& path)
{
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    const int w = static_cast<int>(view->getFrameSize().width);
    const int h = static_cast<int>(view->getFrameSize().height);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Rows are read without padding, to match a buffer of exactly width by height by 4 bytes:
    // 3,686,400 for a frame of 1280 by 720.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    engine::Image image;
    return image.initWithRawData(pixels.data(), w, h, false) && image.saveToFile(path, true);
}

} // namespace

// Runs the whole measurement in an order that matters: the idle and full-island frames come first,
// because opening windows, collecting, the month away and thinning each change the state that
// later steps see. The figures are written only at the very end, so a run that stops partway
// returns 1 and adds none.
int measureFrames(const std::string& folder)
{
    std::string error;
    // The island is not filled here. The save under the folder decides what is measured, and
    // measureIsland reports its size below.
    auto game = GameRun::start(folder + "/save", 1280, 720, error);
    auto shown = [] {
        return MapController::sceneLoaded() && MapController::sharedController()->getIsReady();
    };
    // Waits for at most 7200 frames, two minutes of game time. The test asks whether the scene is
    // loaded before it turns to the map controller.
    if (!game || !game->runUntil(shown, 60 * 120)) {
        std::fprintf(stderr, "bench: the island was not shown: %s\n", error.c_str());
        return 1;
    }
    std::printf("bench: shown, %.0f MB (peak %.0f MB)\n", residentMegabytes(),
                peakResidentMegabytes());
    for (int i = 0; i < kSettleFrames; ++i) game->frame();
    std::printf("bench: settled, %.0f MB, %.0f MB of it in the texture cache\n",
                residentMegabytes(), cachedTextureMegabytes());
    clearScreen(*game);
    std::printf("bench: cleared, %.0f MB\n", residentMegabytes());
    zoomOut();
    for (int i = 0; i < 60; ++i) game->frame();
    const IslandSize island = measureIsland();
    std::printf("bench: island of %d objects, %d settlers, %d ready deals, %.0f MB\n",
                island.objects, island.settlers, island.readyDeals, residentMegabytes());

    // Reading, writing and uploading in frames where nothing happens: the most in any one.
    double idleIo = 0;
    for (int i = 0; i < kIdleFrames; ++i) {
        const engine::CounterSnapshot before = engine::CounterSnapshot::take();
        game->frame();
        const engine::CounterSnapshot spent = engine::CounterSnapshot::take() - before;
        // The three counts are added within a frame and the largest sum is kept: two statements
        // and one file opened in the same frame make 3. A mean would hide a single busy frame.
        idleIo = std::max(idleIo, static_cast<double>(spent.sqlStatements + spent.fileOpens +
                                                      spent.textureUploads));
    }

    Sample full;
    if (!sampleFrames(*game, kMeasuredFrames, full)) {
        std::fprintf(stderr, "bench: the island stopped\n");
        return 1;
    }
    // The result is not looked at, so a picture that cannot be saved does not end the run.
    screenshot(folder + "/island.png");
    {
        // The recorder exists for this one frame, after the timed sample, so recording cannot slow
        // the frames measured above. The block also frees the recorded pictures before the windows
        // are timed.
        FrameRecorder recorder;
        game->frame();
        RecordedFrame frame;
        if (!recorder.finish(folder + "/frame.rec", frame)) return 1;
        std::printf("bench: recorded %zu batches, %zu quads, %zu pictures\n", frame.batches.size(),
                    frame.quadCount(), frame.pictures.size());
        // Which pictures break the frame into batches, the most often first: where the draw calls
        // go.
        std::map<uint32_t, int> batchesOf;
        for (const RecordedFrame::Batch& batch : frame.batches) ++batchesOf[batch.texture];
        // The count stands first in the pair so that sorting goes by it, and the reverse iterators
        // put the largest in front: 12 batches of one texture come before 3 of another.
        std::vector<std::pair<int, uint32_t>> ranked;
        for (const auto& [name, count] : batchesOf) ranked.emplace_back(count, name);
        std::sort(ranked.rbegin(), ranked.rend());
        for (size_t i = 0; i < ranked.size() && i < 25; ++i) {
            const engine::Texture2D* texture = engine::Texture2D::findByName(ranked[i].second);
            const std::string key =
                texture ? engine::TextureCache::shared().getKeyForTexture(texture) : "";
            std::printf("bench:   %3d batches of %s\n", ranked[i].first,
                        key.empty() ? (ranked[i].second ? "(a texture of its own)" : "(no texture)")
                                    : key.c_str());
        }
    }
    std::printf("bench: recorded, peak %.0f MB\n", peakResidentMegabytes());

    std::string slowest;
    // The median serves as the idle frame's cost, so a few slow frames in the sample hardly shift
    // what the windows are compared with.
    const double window = slowestWindow(*game, median(full.frame), slowest);
    std::printf("bench: slowest window %s, %.0f MB\n", slowest.c_str(), residentMegabytes());

    // Both commit counts start from this snapshot: the one read right after the call, and the
    // total read once the collect has been shown.
    const engine::CounterSnapshot beforeCollect = engine::CounterSnapshot::take();
    // The collect is over once every bar has run and every drop has landed on its counter.
    const int ready = measureIsland().readyDeals;
    MapController::sharedController()->collectAllDeals();
    const uint64_t atOnce = (engine::CounterSnapshot::take() - beforeCollect).commits;
    int collectFrames = 0;
    // Gives the collect at most 1200 frames, twenty seconds of game time. Running out of them is
    // no failure; the figures are then taken as they stand.
    game->runUntil(
        [&] {
            ++collectFrames;
            return measureIsland().collecting == 0 &&
                   !InterfaceController::sharedController()->getModel()->anyResourceDropping();
        },
        60 * 20);
    std::printf("bench: %llu commits at the tap, the collect shown over %d frames\n",
                static_cast<unsigned long long>(atOnce), collectFrames);
    // One more second of frames, so that commits made shortly after the last drop still enter the
    // total.
    for (int i = 0; i < 60; ++i) game->frame();
    const double commits =
        static_cast<double>((engine::CounterSnapshot::take() - beforeCollect).commits);
    std::printf("bench: collected %d ready deals in %.0f commits, %.0f MB\n",
                ready - measureIsland().readyDeals, commits, residentMegabytes());

    // The first frames back after a month away, the coming back itself included.
    double catchUp = 0;
    if (!game->goAway(kThirtyDays)) {
        std::fprintf(stderr, "bench: the game did not go to the background\n");
        return 1;
    }
    bool ok = true;
    catchUp = secondsOf([&] { return game->comeBack() && game->frame(); }, ok);
    // The largest time is kept, not the median, because the work put off during the absence may
    // fall in one of the later frames. The loop ends at the first frame that fails.
    for (int i = 0; i < 30 && ok; ++i)
        catchUp = std::max(catchUp, secondsOf([&] { return game->frame(); }, ok));
    if (!ok) {
        std::fprintf(stderr, "bench: the game did not come back after a month\n");
        return 1;
    }
    std::printf("bench: back after a month, %.0f MB\n", residentMegabytes());
    clearScreen(*game);

    thinIsland(kFewObjects);
    // Two seconds of game time, longer than the one-second fade, so that the objects taken away no
    // longer cost anything in the sample.
    for (int i = 0; i < 120; ++i) game->frame();
    Sample few;
    if (!sampleFrames(*game, kMeasuredFrames, few)) {
        std::fprintf(stderr, "bench: the thinned island stopped\n");
        return 1;
    }

    // Times are held in seconds and become milliseconds or frames here: 0.05 s is 50 ms, or 3
    // frames of 1/60 s. A logic time of 4 ms gives a share of 0.24. The lines are appended, so
    // figures already in the file stay.
    writeFigures(folder + "/figures.txt", {{"frame_ms", median(full.frame) * 1000},
                                           {"logic_ms", median(full.logic) * 1000},
                                           {"logic_share", median(full.logic) / kFrameSeconds},
                                           {"logic_ms_250", median(few.logic) * 1000},
                                           {"draw_calls", median(full.drawCalls)},
                                           {"idle_io", idleIo},
                                           {"collect_all_commits", commits},
                                           {"window_open_frames", window / kFrameSeconds},
                                           {"catch_up_frames", catchUp / kFrameSeconds},
                                           {"rss_mb", peakResidentMegabytes()}});
    return 0;
}

} // namespace bench
