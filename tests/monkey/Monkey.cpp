#include "Monkey.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "../bench/GameRun.h"
#include "../support/common/FrameShot.h"
#include "../support/common/SyntheticInput.h"
#include "Checks.h"
#include "Growth.h"
#include "SceneQuery.h"
#include "engine/base/Counters.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Object.h"
#include "engine/base/ObjectCensus.h"
#include "engine/base/Random.h"
#include "engine/platform/GLView.h"
#include "host/native/Host.h"
#include "host/native/InputMapper.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/controller/MapController.h"
#include "map/view/MapModel.h"
#include "windows/buildings/exit/WindowExitGame.h"

namespace monkey {
namespace {

// Half the distance between a pinch's fingers before it starts, in frame pixels.
constexpr float kPinchSpread = 100;
constexpr SDL_FingerID kPinchFingers[2] = {1, 2};
// How often the run says where it stands.
constexpr int64_t kReportEvery = 500;
// The longest absence: a long weekend away.
constexpr double kLongestAbsence = 3 * 24 * 3600;
// Most of the times the game asks whether to leave, the monkey stays (each leave is a restart).
constexpr double kLeaveChance = 0.03;
// Drawing a frame is most of a step's cost, under the sanitizers most of all. Where no finger
// acts, frames are longer: a pause goes by in frames of 1/15 s, and a moving finger is seen 30
// times a second, as on a slow phone. Presses, releases and the frames after them stay 1/60 s.
constexpr double kPauseFrame = 4 * bench::kFrameSeconds;
constexpr double kMotionFrame = 2 * bench::kFrameSeconds;

// Every class with its live objects, to compare two moments by class.
void printCensus(const char* moment);

// Why a frame or an action stopped: the game failed, or it was asked to leave.
enum class Stop { kNone, kFailed, kLeft };

class Monkey
{
public:
    Monkey(const RunSettings& settings, Progress& progress, int64_t first, bench::GameRun& run)
        : settings_(settings),
          progress_(progress),
          run_(run),
          chance_(settings.seed * 0x9e3779b97f4a7c15ull + static_cast<uint64_t>(first)),
          started_(run.clock().unixTime())
    {}

    int play(int64_t first);

private:
    // The start's summary; live objects that grew too much leave their figures in `progress_`.
    int endOfStart(int64_t first, int64_t last, int end);
    // One step: draws an action and does it, with a short pause after it, as a hand would.
    Stop step();
    std::optional<std::string> check();

    Stop frame(double seconds = bench::kFrameSeconds);
    Stop frames(int count);
    // Game time with no input, in frames of at most kPauseFrame.
    Stop pause(double seconds);
    // A finger along its path for `over` frames' worth of game time: moveTo(t) from just after
    // the start (t > 0) to the end (t = 1), with a frame after each move, at most kMotionFrame
    // apart.
    Stop along(int over, const std::function<void(float)>& moveTo);
    Stop tap(engine::Vec2 point);
    Stop drag(engine::Vec2 from, engine::Vec2 to, int over);
    Stop pinch(engine::Vec2 centre, float scale, int over);
    Stop back();
    Stop away(double seconds);
    // Draws one more frame and writes it to the file, so that a fault's screen can be looked at.
    bool screenshot(const std::string& path);

    void mouse(Uint32 type, engine::Vec2 point);
    void finger(Uint32 type, SDL_FingerID id, engine::Vec2 point);
    void say(const char* format, ...) __attribute__((format(printf, 2, 3)));

    double unit() { return std::uniform_real_distribution<double>(0, 1)(chance_); }
    int between(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(chance_);
    }
    engine::Vec2 anywhere();
    engine::Vec2 inside(const engine::Rect& box);
    std::optional<engine::Vec2> islandObject();
    void reportCensus();

    const RunSettings& settings_;
    Progress& progress_;
    bench::GameRun& run_;
    std::mt19937_64 chance_;
    double started_;
    DeadEndWatch deadEnd_;
    // The buttons a finger can press, as the last step left the screen (no frame since).
    std::optional<std::vector<engine::Rect>> buttons_;
    LiveObjectWatch live_;
    std::map<std::string, int64_t> lastCensus_;
};

Stop stopOf(bool ran)
{
    if (ran) return Stop::kNone;
    return host::stopWasRequested() || engine::Director::shared().isEnded() ? Stop::kLeft
                                                                            : Stop::kFailed;
}

engine::Size frameSize()
{
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    return view ? view->getFrameSize() : engine::Size(1280, 720);
}

int Monkey::play(int64_t first)
{
    for (int64_t at = first; at < settings_.steps; ++at) {
        progress_.step = at;
        Stop stop = step();
        if (stop == Stop::kLeft) return endOfStart(first, at, kPlayerLeft);
        std::optional<std::string> fault =
            stop == Stop::kFailed ? "the game stopped on an error (see the lines above)" : check();
        if (fault) {
            std::fprintf(stderr, "monkey: seed %llu, step %lld (%s): %s\n",
                         static_cast<unsigned long long>(settings_.seed),
                         static_cast<long long>(at), progress_.action, fault->c_str());
            std::fprintf(stderr, "monkey: the screen: %s\n", describeScreen().c_str());
            const std::string shot = settings_.dataFolder + "/fault.png";
            if (stop == Stop::kNone && screenshot(shot))
                std::fprintf(stderr, "monkey: its picture is %s\n", shot.c_str());
            return kFaultFound;
        }
        if (quietIsland()) live_.add(at, engine::Object::liveCount(), sceneNodeCount());
        if (at % kReportEvery == kReportEvery - 1) {
            // Both counts, so that this line compares with the samples' summary, which is of the
            // objects outside the scene.
            const int64_t live = engine::Object::liveCount();
            std::printf("monkey: step %lld, %.0f s of play, %lld live objects, %lld outside the "
                        "scene\n",
                        static_cast<long long>(at), run_.clock().unixTime() - started_,
                        static_cast<long long>(live),
                        static_cast<long long>(live - sceneNodeCount()));
            if (settings_.census) reportCensus();
            std::fflush(stdout); // a long run's log is read while it runs
        }
    }
    return endOfStart(first, settings_.steps - 1, kStepsDone);
}

// A start that the player left is checked as one that ran to the run's end, or the growth of
// its live objects would go unseen.
int Monkey::endOfStart(int64_t first, int64_t last, int end)
{
    std::printf("monkey: steps %lld to %lld, live objects on the island alone: %s\n",
                static_cast<long long>(first), static_cast<long long>(last),
                live_.summary().c_str());
    if (settings_.census) printCensus("the end of the start");
    if (live_.growth() > settings_.growthBound) {
        std::printf("monkey: that is more than %lld; the island alone ended holding %lld, to be "
                    "compared with a fresh start on the save\n",
                    static_cast<long long>(settings_.growthBound),
                    static_cast<long long>(live_.endLowest()));
        progress_.growth = live_.growth();
        progress_.endLowest = live_.endLowest();
        progress_.grew = true;
    }
    return end;
}

std::optional<std::string> Monkey::check()
{
    if (auto negative = negativeResource()) return "a negative amount: " + *negative;
    return deadEnd_.fault();
}

Stop Monkey::step()
{
    const double pick = unit();
    Stop stop = Stop::kNone;
    bool tapped = true;
    auto* current = WindowsQueueController::sharedController().getCurrentWindow();
    std::vector<engine::Rect> buttons;
    if (dynamic_cast<WindowExitGameView*>(current) && unit() >= kLeaveChance) {
        say("back: stay in the game");
        stop = back();
    } else if (pick < 0.50 &&
               !(buttons = buttons_ ? *std::move(buttons_) : driver::shownButtons()).empty()) {
        const engine::Rect& box =
            buttons[static_cast<size_t>(between(0, static_cast<int>(buttons.size()) - 1))];
        engine::Vec2 at = inside(box);
        say("tap %.0f %.0f: a button", at.x, at.y);
        stop = tap(at);
    } else if (pick < 0.58) {
        std::string why;
        std::optional<engine::Vec2> at = driver::pointForHint(why);
        if (!at) at = driver::pointForDialog(why);
        if (!at) at = anywhere();
        say("tap %.0f %.0f: the hint or the dialog", at->x, at->y);
        stop = tap(*at);
    } else if (pick < 0.66) {
        engine::Vec2 at = islandObject().value_or(anywhere());
        say("tap %.0f %.0f: on the island", at.x, at.y);
        stop = tap(at);
    } else if (pick < 0.78) {
        engine::Vec2 at = anywhere();
        say("tap %.0f %.0f", at.x, at.y);
        stop = tap(at);
    } else if (pick < 0.87) {
        engine::Vec2 from = anywhere(), to = anywhere();
        int over = between(2, 30);
        say("drag %.0f %.0f %.0f %.0f over %d", from.x, from.y, to.x, to.y, over);
        stop = drag(from, to, over);
        tapped = false;
    } else if (pick < 0.92) {
        engine::Vec2 centre = anywhere();
        float scale = static_cast<float>(std::exp2(unit() * 2 - 1));
        int over = between(3, 20);
        say("pinch %.0f %.0f %.2f over %d", centre.x, centre.y, scale, over);
        stop = pinch(centre, scale, over);
        tapped = false;
    } else if (pick < 0.96) {
        say("back");
        stop = back();
    } else if (pick < 0.98) {
        int count = between(1, 180);
        say("wait %d", count);
        stop = pause(count * bench::kFrameSeconds);
        tapped = false;
    } else {
        double seconds = std::exp(unit() * std::log(kLongestAbsence));
        say("away %.0f s", seconds);
        stop = away(seconds);
        tapped = false;
    }
    buttons_.reset();
    if (stop == Stop::kNone) stop = frames(between(0, 3));
    if (stop != Stop::kNone) return stop;
    buttons_ = driver::shownButtons();
    const uint64_t signature = screenSignature(*buttons_);
    if (tapped)
        deadEnd_.tapped(signature, run_.clock().unixTime());
    else
        deadEnd_.moved(signature);
    return Stop::kNone;
}

void Monkey::say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(progress_.action, sizeof progress_.action, format, args);
    va_end(args);
}

engine::Vec2 Monkey::anywhere()
{
    engine::Size size = frameSize();
    return {static_cast<float>(unit() * size.width), static_cast<float>(unit() * size.height)};
}

// Somewhere in the middle of a button, not only its centre.
engine::Vec2 Monkey::inside(const engine::Rect& box)
{
    return {static_cast<float>(box.getMinX() + box.size.width * (0.2 + 0.6 * unit())),
            static_cast<float>(box.getMinY() + box.size.height * (0.2 + 0.6 * unit()))};
}

// The middle of a building, tree or decoration that stands on the frame.
std::optional<engine::Vec2> Monkey::islandObject()
{
    if (!driver::islandShown()) return std::nullopt;
    MapModel* model = MapController::sharedController()->getModel();
    if (!model || model->getObjects().empty()) return std::nullopt;
    const auto& objects = model->getObjects();
    const auto& object =
        objects[static_cast<size_t>(between(0, static_cast<int>(objects.size()) - 1))];
    engine::Rect box = driver::frameBoxOf(*object);
    engine::Size size = frameSize();
    engine::Vec2 at(box.getMidX(), box.getMidY());
    if (at.x < 0 || at.y < 0 || at.x >= size.width || at.y >= size.height) return std::nullopt;
    return at;
}

Stop Monkey::frame(double seconds)
{
    const uint64_t drawn = engine::Counters::shared().drawCalls;
    const bool ran = run_.frame(seconds);
    deadEnd_.frameDrawn(engine::Counters::shared().drawCalls - drawn, seconds);
    ++progress_.beats;
    progress_.unixTime = run_.clock().unixTime();
    return stopOf(ran);
}

Stop Monkey::frames(int count)
{
    for (int i = 0; i < count; ++i)
        if (Stop stop = frame(); stop != Stop::kNone) return stop;
    return Stop::kNone;
}

Stop Monkey::pause(double seconds)
{
    const int count = static_cast<int>(std::ceil(seconds / kPauseFrame));
    for (int i = 0; i < count; ++i)
        if (Stop stop = frame(seconds / count); stop != Stop::kNone) return stop;
    return Stop::kNone;
}

Stop Monkey::along(int over, const std::function<void(float)>& moveTo)
{
    const double seconds = over * bench::kFrameSeconds;
    const int moves = static_cast<int>(std::ceil(seconds / kMotionFrame - 1e-9));
    for (int i = 1; i <= moves; ++i) {
        moveTo(static_cast<float>(i) / static_cast<float>(moves));
        if (Stop stop = frame(seconds / moves); stop != Stop::kNone) return stop;
    }
    return Stop::kNone;
}

void Monkey::mouse(Uint32 type, engine::Vec2 point)
{
    run_.input().handle(synthetic::mouseEvent(type, point));
}

// A finger on the window's touch screen: its place is a fraction of the window.
void Monkey::finger(Uint32 type, SDL_FingerID id, engine::Vec2 point)
{
    engine::Size size = frameSize();
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = point.x / size.width;
    event.tfinger.y = point.y / size.height;
    event.tfinger.pressure = 1;
    run_.input().handle(event);
}

Stop Monkey::tap(engine::Vec2 point)
{
    mouse(SDL_MOUSEBUTTONDOWN, point);
    if (Stop stop = frame(); stop != Stop::kNone) return stop;
    mouse(SDL_MOUSEBUTTONUP, point);
    return frame();
}

Stop Monkey::drag(engine::Vec2 from, engine::Vec2 to, int over)
{
    mouse(SDL_MOUSEBUTTONDOWN, from);
    if (Stop stop = frame(); stop != Stop::kNone) return stop;
    if (Stop stop = along(over, [&](float t) { mouse(SDL_MOUSEMOTION, from + (to - from) * t); });
        stop != Stop::kNone)
        return stop;
    mouse(SDL_MOUSEBUTTONUP, to);
    return frame();
}

Stop Monkey::pinch(engine::Vec2 centre, float scale, int over)
{
    auto place = [&](float spread, int side) {
        return centre + engine::Vec2(side == 0 ? -spread : spread, 0);
    };
    for (int side = 0; side < 2; ++side)
        finger(SDL_FINGERDOWN, kPinchFingers[side], place(kPinchSpread, side));
    if (Stop stop = frame(); stop != Stop::kNone) return stop;
    float spread = kPinchSpread;
    Stop stop = along(over, [&](float t) {
        spread = kPinchSpread * (1 + (scale - 1) * t);
        for (int side = 0; side < 2; ++side)
            finger(SDL_FINGERMOTION, kPinchFingers[side], place(spread, side));
    });
    if (stop != Stop::kNone) return stop;
    for (int side = 0; side < 2; ++side)
        finger(SDL_FINGERUP, kPinchFingers[side], place(spread, side));
    return frame();
}

Stop Monkey::back()
{
    run_.input().handle(synthetic::backKeyEvent(SDL_KEYDOWN));
    return frame();
}

// As when the window is minimised and restored later: fingers lift, the game goes to the
// background, time passes all at once, and it comes back.
Stop Monkey::away(double seconds)
{
    run_.input().cancelAll();
    if (!run_.goAway(seconds) || !run_.comeBack()) return stopOf(false);
    return frame();
}

std::string readableName(const std::string& mangled)
{
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name ? name : mangled;
    std::free(name);
    return readable;
}

void printCensus(const char* moment)
{
    std::printf("monkey: census of %s:", moment);
    for (const auto& [name, count] : engine::ObjectCensus::byClass())
        std::printf(" %s %lld;", readableName(name).c_str(), static_cast<long long>(count));
    std::printf("\n");
}

// The most numerous classes, and those that grew most since the last report.
void Monkey::reportCensus()
{
    constexpr size_t kShown = 12;
    std::vector<std::pair<std::string, int64_t>> now = engine::ObjectCensus::byClass();
    std::vector<std::pair<int64_t, std::string>> grown;
    for (const auto& [name, count] : now) {
        auto last = lastCensus_.find(name);
        int64_t before = last == lastCensus_.end() ? 0 : last->second;
        if (count != before) grown.emplace_back(count - before, name);
    }
    std::sort(grown.begin(), grown.end(), std::greater<>());
    std::printf("monkey: census, most numerous:");
    for (size_t i = 0; i < now.size() && i < kShown; ++i)
        std::printf(" %s %lld;", readableName(now[i].first).c_str(),
                    static_cast<long long>(now[i].second));
    std::printf("\nmonkey: census, grown since the last report:");
    for (size_t i = 0; i < grown.size() && i < kShown && grown[i].first > 0; ++i)
        std::printf(" %s +%lld;", readableName(grown[i].second).c_str(),
                    static_cast<long long>(grown[i].first));
    std::printf("\n");
    lastCensus_ = std::map<std::string, int64_t>(now.begin(), now.end());
}

bool Monkey::screenshot(const std::string& path)
{
    bool written = false;
    engine::NotificationCenter::shared().addObserver(
        this, engine::kNotificationAfterDraw, [&](engine::Object*) {
            if (!written) written = frameshot::saveDrawnFrame(path);
        });
    const bool ran = run_.frame();
    engine::NotificationCenter::shared().removeObserver(this, engine::kNotificationAfterDraw);
    return ran && written;
}

} // namespace

int playOneStart(const RunSettings& settings, Progress& progress, int64_t first, int start)
{
    if (settings.census) engine::ObjectCensus::start();
    engine::Random::seed(settings.seed + static_cast<uint64_t>(start));
    std::string error;
    std::unique_ptr<bench::GameRun> run = bench::GameRun::start(
        settings.dataFolder, settings.width, settings.height, error, progress.unixTime);
    if (!run) {
        std::fprintf(stderr, "monkey: seed %llu, start %d at step %lld: %s\n",
                     static_cast<unsigned long long>(settings.seed), start,
                     static_cast<long long>(first), error.c_str());
        return kFaultFound;
    }
    int end = Monkey(settings, progress, first, *run).play(first);
    run.reset();
    return end;
}

// Frames with no input that a fresh start gets to show the island on its own, and the quiet
// frames sampled then: loading and the first moves of the island's people settle in a second.
constexpr int kFreshFrames = 1800;
constexpr size_t kFreshSamples = 120;
// What the fresh start opens over the island is closed this often: a dialog read on, a window
// sent back.
constexpr int kFreshBackEvery = 60;

int sampleFreshStart(const RunSettings& settings, Progress& progress)
{
    if (settings.census) engine::ObjectCensus::start();
    engine::Random::seed(settings.seed);
    std::string error;
    std::unique_ptr<bench::GameRun> run = bench::GameRun::start(
        settings.dataFolder, settings.width, settings.height, error, progress.unixTime);
    if (!run) {
        std::fprintf(stderr, "monkey: a fresh start on the save: %s\n", error.c_str());
        return kFaultFound;
    }
    LiveObjectWatch fresh;
    for (int frame = 1; frame <= kFreshFrames && fresh.samples().size() < kFreshSamples; ++frame) {
        if (!run->frame()) {
            std::fprintf(stderr, "monkey: a fresh start on the save stopped at frame %d\n", frame);
            return kFaultFound;
        }
        ++progress.beats;
        if (quietIsland())
            fresh.add(frame, engine::Object::liveCount(), sceneNodeCount());
        else if (driver::islandShown() && frame % kFreshBackEvery == 0) {
            std::string why;
            std::optional<engine::Vec2> line = driver::pointForDialog(why);
            if (!(line ? run->tap(*line) : run->back())) return kFaultFound;
        }
    }
    std::printf("monkey: a fresh start on the save, live objects on the island alone: %s\n",
                fresh.summary().c_str());
    if (settings.census) printCensus("the fresh start");
    progress.freshLowest = fresh.samples().empty() ? -1 : fresh.lowest();
    run.reset();
    return kStepsDone;
}

} // namespace monkey
