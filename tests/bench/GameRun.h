#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Clock.h"
#include "engine/math/Geometry.h"

namespace host {
class DataFolder;
class GameView;
class InputMapper;
class JavaRuntime;
class Window;
} // namespace host

namespace bench {

constexpr double kFrameSeconds = 1.0 / 60;

// The real game in this process, started as the desktop host starts it (data folder, window,
// JVM, renderer class) but on a clock of our own, so that a frame is 1/60 s of game time however
// long it takes to draw.
class GameRun
{
public:
    static std::unique_ptr<GameRun> start(const std::string& dataFolder, int width, int height,
                                          std::string& error, double unixTime = 1.7e9);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // One frame of 1/60 s, or of the game time given; false once the game stopped or failed.
    bool frame(double seconds = kFrameSeconds);
    // Frames until the test holds, at most `limit` of them.
    bool runUntil(const std::function<bool()>& test, int limit);
    // To the background while the clock jumps, as when the window was minimised; then back.
    bool goAway(double seconds);
    bool comeBack();
    // A finger down and up at a frame pixel (from the top left), a frame each, as a player taps.
    bool tap(engine::Vec2 point);
    // The back key, then a frame.
    bool back();

    engine::ManualClock& clock() { return clock_; }
    // The desktop's mouse, touches and keys, mapped onto the game's frame as the host maps them.
    host::InputMapper& input() { return *input_; }

private:
    GameRun() = default;

    engine::ManualClock clock_{1.7e9};
    std::unique_ptr<host::DataFolder> folder_;
    std::unique_ptr<host::Window> window_;
    std::unique_ptr<host::JavaRuntime> java_;
    std::unique_ptr<host::GameView> game_;
    std::unique_ptr<host::InputMapper> input_;
};

} // namespace bench
