/*
 * Runs one step of the benchmark, chosen by name, and returns an exit code. The steps share
 * nothing but the folder: seed makes the save that start and start-floor open, start lists the
 * pictures that start-floor decodes, and the two replays read a recorded frame from it. So seed
 * has to come before start, and start before start-floor. Measuring steps leave their results
 * through record, while progress and errors go to the console.
 */
#include "Roles.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "Figures.h"
#include "GameRun.h"
#include "Island.h"
#include "RecordedFrame.h"
#include "Replay.h"
#include "core/db/DataBaseManager.h"
#include "core/startup/AppDelegate.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "host/native/DataFolder.h"
#include "host/native/Host.h"
#include "host/native/JavaRuntime.h"
#include "host/native/Window.h"
#include "map/controller/MapController.h"

namespace bench {

int measureFrames(const std::string& folder); // IslandFrames.cpp

namespace {

// The least that seed accepts for objects and settlers; the count of ready deals is asked for but
// not checked.
constexpr int kObjects = 1000;
constexpr int kSettlers = 41;
constexpr int kReadyDeals = 100;
constexpr int kReplayFrames = 120;
// The island is shown within this many frames of a start, also a first one with its loading.
constexpr int kStartFrames = 60 * 120;

// One place for the path, so that seed, start and startFloor work on the same save.
std::string saveFolder(const std::string& folder)
{
    return folder + "/save";
}

void record(const std::string& folder, const Figures& figures)
{
    writeFigures(folder + "/figures.txt", figures);
}

// The controller is asked only once the scene is loaded. This is a later point than the one seed
// waits for, which is the loaded scene alone.
bool islandShown()
{
    return MapController::sceneLoaded() && MapController::sharedController()->getIsReady();
}

// A first start on a fresh save, filled into the full island before it shuts down in order.
int seed(const std::string& folder)
{
    std::string error;
    auto game = GameRun::start(saveFolder(folder), 1280, 720, error);
    if (!game) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return 1;
    }
    // Bounded by a number of frames, so a start that hangs in loading ends with an error instead
    // of running on.
    if (!game->runUntil(&MapController::sceneLoaded, kStartFrames)) {
        std::fprintf(stderr, "bench: the island never loaded\n");
        return 1;
    }
    const IslandSize size = fillIsland(kObjects, kSettlers, kReadyDeals);
    record(folder, {{"island_objects", size.objects},
                    {"island_settlers", size.settlers},
                    {"island_locked_areas", size.lockedAreas}});
    std::printf("bench: island of %d objects, %d settlers, %d locked areas, %d ready deals\n",
                size.objects, size.settlers, size.lockedAreas, size.readyDeals);
    // Lets the game run on a little with the filled island before the shutdown, which comes when
    // game goes out of scope.
    for (int i = 0; i < 10; ++i) game->frame();
    // More objects or settlers than asked for are fine, but a single area still locked makes the
    // seed fail.
    return size.objects >= kObjects && size.settlers >= kSettlers && size.lockedAreas == 0 ? 0 : 1;
}

// Where a start's CPU went: what came before its first frame, the frames that drew (and how much
// of that the frame thread spent; the rest is the rasterizer's and the picture decoder's threads)
// and those that kept the last picture, and the dearest frames by number.
class StartTrace
{
public:
    // Launch to the end of the first frame.
    void launched()
    {
        // The CPU total so far counts as the cost of the launch, with no earlier reading taken
        // off; the same reading is where the first frame's share begins.
        launch_ = last_ = cpuSeconds();
        lastOwn_ = frameThreadSeconds();
        lastWall_ = std::chrono::steady_clock::now();
    }
    // Charges everything since the previous call to the frame that just ended, so it must be
    // called once after each frame and on the frame thread. If the total goes from 2.00 to 2.03 s,
    // the frame cost 30 ms.
    void frameEnded()
    {
        const double now = cpuSeconds();
        const engine::FrameTimes& times = engine::Director::shared().getLastFrameTimes();
        // A frame that neither visited the scene nor swapped has kept the last picture.
        const bool drawn = times.visit > 0 || times.swap > 0;
        (drawn ? drawnSeconds_ : keptSeconds_) += now - last_;
        const double own = frameThreadSeconds();
        if (drawn) drawnOwnSeconds_ += own - lastOwn_;
        // Moved on for kept frames too; otherwise their time would be added to the next drawn one.
        lastOwn_ = own;
        ++(drawn ? drawn_ : kept_);
        const auto wall = std::chrono::steady_clock::now();
        // The index is the size before the push, so frames are numbered from 0.
        frames_.push_back({now - last_, std::chrono::duration<double>(wall - lastWall_).count(),
                           frames_.size(), drawn});
        last_ = now;
        lastWall_ = wall;
    }
    void print() const
    {
        std::printf("bench: %.2f s CPU to the first frame; %d frames drawn in %.2f s (%.2f s on "
                    "the frame thread), %d kept in %.2f s\n",
                    launch_, drawn_, drawnSeconds_, drawnOwnSeconds_, kept_, keptSeconds_);
        // Sorted in a copy, since the trace itself stays in the order of the frames.
        std::vector<Frame> dearest = frames_;
        std::sort(dearest.begin(), dearest.end(),
                  [](const Frame& a, const Frame& b) { return a.seconds > b.seconds; });
        // Prints the 12 dearest frames, or fewer when the trace is shorter.
        for (size_t i = 0; i < dearest.size() && i < 12; ++i)
            std::printf("bench:   frame %zu %s %.1f ms CPU in %.1f ms\n", dearest[i].index,
                        dearest[i].drawn ? "drawn" : "kept", dearest[i].seconds * 1000,
                        dearest[i].wall * 1000);
    }

private:
    struct Frame
    {
        double seconds, wall;
        size_t index;
        bool drawn;
    };
    // CPU time of the calling thread, user and system together. RUSAGE_THREAD is a Linux
    // extension.
    static double frameThreadSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        auto seconds = [](const timeval& t) {
            // Whole seconds plus microseconds: 2 s and 500000 us make 2.5.
            return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
        };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }

    // The names with last hold the readings at the end of the previous frame; the others add up
    // over the whole trace.
    double launch_ = 0, last_ = 0, lastOwn_ = 0, drawnSeconds_ = 0, drawnOwnSeconds_ = 0,
           keptSeconds_ = 0;
    std::chrono::steady_clock::time_point lastWall_;
    int drawn_ = 0, kept_ = 0;
    std::vector<Frame> frames_;
};

// A later start, from launch to the island shown, in CPU seconds of every thread.
int start(const std::string& folder)
{
    std::string error;
    auto game = GameRun::start(saveFolder(folder), 1280, 720, error);
    StartTrace trace;
    trace.launched();
    // The condition doubles as the hook at the end of a frame. Its first call is passed over, as
    // no frame is counted for it, and exchange clears the flag in the same step.
    const bool shown = game && game->runUntil(
                                   [&trace, first = true]() mutable {
                                       if (!std::exchange(first, false)) trace.frameEnded();
                                       return islandShown();
                                   },
                                   kStartFrames);
    if (!shown) {
        std::fprintf(stderr, "bench: the island was not shown: %s\n", error.c_str());
        return 1;
    }
    // Read before the trace is printed and the pictures are listed, so that neither counts towards
    // the start.
    const double spent = cpuSeconds();
    trace.print();
    std::printf("bench: the island was shown after %llu frames\n",
                static_cast<unsigned long long>(engine::Director::shared().getTotalFrames()));
    // One path on each line for startFloor. Cached keys that don't name an existing file are left
    // out, because it couldn't decode them from a file.
    std::ofstream pictures(folder + "/pictures.txt");
    for (const std::string& key : engine::TextureCache::shared().getCachedKeys())
        if (engine::FileUtils::shared().isFileExist(key)) pictures << key << '\n';
    record(folder, {{"start_cpu_s", spent}});
    return 0;
}

// What no start can do without: the JVM, a GL window, the database open and read, and the same
// pictures decoded.
int startFloor(const std::string& folder)
{
    std::string error;
    // Each step is tried only if the one before it succeeded, so a null java covers a failure in
    // any of the three, and error holds the reason.
    auto data = host::DataFolder::open(saveFolder(folder), error);
    auto window = data ? host::Window::open(1280, 720, false, error) : nullptr;
    host::LaunchOptions options;
    options.dataFolder = saveFolder(folder);
    auto java = window
                    ? host::JavaRuntime::start(
                          host::javaSettings(options, host::findGamePaths(), data->path()), error)
                    : nullptr;
    if (!java) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return 1;
    }
    engine::FileUtils::shared().setWritablePath(data->path());
    CDataBaseManager* save = CDataBaseManager::shared();
    // SQLite puts off reading the file until the first statement; the query makes it read the
    // schema, so that this cost is part of the floor.
    if (!save->openDataBase(AppDelegate::kDataBase) ||
        !save->makeQuery("SELECT count(*) FROM sqlite_master")) {
        std::fprintf(stderr, "bench: the save did not open\n");
        return 1;
    }
    // Without the list from an earlier start the loop doesn't run and the floor is recorded with 0
    // pictures.
    std::ifstream pictures(folder + "/pictures.txt");
    int decoded = 0;
    for (std::string path; std::getline(pictures, path);) {
        // Made anew for each path, so only one decoded picture is held at a time. One that fails
        // to decode isn't counted in start_pictures.
        engine::Image image;
        if (image.initWithImageFile(path)) ++decoded;
    }
    record(folder, {{"start_floor_cpu_s", cpuSeconds()}, {"start_pictures", decoded}});
    return 0;
}

// Loads the recorded frame and times it in one of the two ways; the figure's key tells which, so
// both results can stand side by side.
int replay(const std::string& folder, bool throughSdl)
{
    RecordedFrame frame;
    if (!frame.load(folder + "/frame.rec")) {
        std::fprintf(stderr, "bench: no recorded frame\n");
        return 1;
    }
    std::string error;
    const double seconds = throughSdl ? replayThroughSdl(frame, kReplayFrames, error)
                                      : replayOnBareGL(frame, kReplayFrames, error);
    // Both ways report failure as a negative time, so zero still counts as a result.
    if (seconds < 0) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return 1;
    }
    // From seconds to milliseconds: 0.0042 is recorded as 4.2.
    record(folder, {{throughSdl ? "sdl_ms" : "floor_ms", seconds * 1000}});
    return 0;
}

} // namespace

// Returns 0 on success, 1 when a step in this code fails and 2 for an unknown name; for frames it
// passes on what measureFrames returns.
int runRole(const std::string& role, const std::string& folder)
{
    if (role == "seed") return seed(folder);
    if (role == "start") return start(folder);
    if (role == "start-floor") return startFloor(folder);
    if (role == "frames") return measureFrames(folder);
    if (role == "floor") return replay(folder, false);
    if (role == "sdl") return replay(folder, true);
    std::fprintf(stderr, "bench: no role %s\n", role.c_str());
    return 2;
}

} // namespace bench
