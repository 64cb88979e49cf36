#pragma once

#include "engine/base/Object.h"

// The game's clock. Once a frame, ahead of every other game update, it measures the wall time
// since the previous frame, and every timed action of the game (buildings, ships, expeditions,
// settlers, traders, progress bars) advances by that instead of the engine's frame delta. The
// first frame after a pause or a stay in the background thus covers the whole gap, and every timer
// catches up at once. It also counts the hours played, for the achievement that reports them.
class Timer : public engine::Object
{
public:
    // The per-frame priority: before the game's own updates.
    static constexpr int kUpdatePriority = -100;
    // The achievement that counts whole hours played.
    static constexpr int kHoursPlayedAchievement = 27;

    static Timer* sharedTimer();
    // Starts the clock the first time; the scene assembly calls it just before building the scene.
    static void run();
    // Seconds of the current frame; 0 before the first run.
    static double getElapsedTime();
    static double getSessionTime();

    void update(float engineDelta);
    void onApplicationBecameActive();
    void onApplicationBecameInactive();

    bool isInitialized() const { return initialized_; }
    // Whole hours played over every session, the value reported each frame.
    int playedHours() const { return static_cast<int>((sessionTime_ + storedPlayTime_) / 3600.0); }
    bool isPaused() const { return paused_; }

    // One frame measured at the given wall time (seconds); update() passes the current time.
    void tick(double now);

private:
    Timer() = default;
    void initialize();

    bool initialized_ = false;
    bool paused_ = true;
    double sessionStart_ = 0;
    double lastFrame_ = 0;
    double elapsed_ = 0;
    double sessionTime_ = 0;
    double storedPlayTime_ = 0;
    double clockAtStart_ = 0;
};
