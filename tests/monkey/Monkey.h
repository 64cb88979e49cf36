#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace monkey {

// Where a run stands, in memory that the supervisor shares with the game process it started: the
// step under way, a beat for every frame (a hang stops it), the game's clock for the next start,
// and what the step does. A start whose live objects grew past the bound leaves its figures here
// for the supervisor to compare with a fresh start on its save (Growth.h), which leaves its own.
struct Progress
{
    std::atomic<int64_t> step{0};
    std::atomic<uint64_t> beats{0};
    std::atomic<double> unixTime{1.7e9};
    char action[160] = {};
    std::atomic<bool> grew{false};
    std::atomic<int64_t> growth{0};
    std::atomic<int64_t> endLowest{0};
    std::atomic<int64_t> freshLowest{-1}; // -1: the fresh start never showed the island alone
};

struct RunSettings
{
    uint64_t seed = 1;
    int64_t steps = 100000;
    std::string dataFolder;
    int width = 1280;
    int height = 720;
    // Most growth of live objects outside the scene that a start may show (Checks.h).
    int64_t growthBound = 1000;
    // Print the live objects by class with each report, and how each class grew since the last.
    bool census = false;
};

// How a start of the game ended, as the game process's exit code.
enum StartEnd : int {
    kStepsDone = 0,
    kPlayerLeft = 3, // the monkey said yes to leaving the game: start again and go on
    kFaultFound = 4, // a check failed; the reason is printed
};

// Starts the game on the data folder and plays steps `first` up to the run's last, each drawn
// from the seed and the step at which the start began, so that the same seed plays the same run.
// Checks after every step that no resource is negative and that the game still answers, and at
// the end that live objects did not grow. Returns a StartEnd; a crash ends the process instead.
int playOneStart(const RunSettings& settings, Progress& progress, int64_t first, int start);

// Starts the game on the data folder with no input at the clock where the run stands, and writes
// to `progress.freshLowest` the lowest count of live objects outside the scene while the island
// shows on its own (what the start opens is read on or sent back). Returns a StartEnd.
int sampleFreshStart(const RunSettings& settings, Progress& progress);

} // namespace monkey
