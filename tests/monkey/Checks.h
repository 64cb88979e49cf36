#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace monkey {

// The first resource whose amount or extra amount is below zero, as "gold -5"; empty when none
// is. Both the live amounts and the rows the save holds are read.
std::optional<std::string> negativeResource();

// Whether the island shows on its own: no window on screen or waiting, no dialog, no world map.
// Only then do two counts of live objects compare.
bool quietIsland();

// What a tap can change on screen: the buttons a finger can press (their boxes, as
// driver::shownButtons lists them), the window and
// the dialog line on top, and whether the world map shows. Timers and moving settlers leave it
// alone, so that a screen that ignores every tap keeps one signature.
uint64_t screenSignature(const std::vector<engine::Rect>& buttons);

// What a player sees, for a fault's report: the window and dialog on top, the world map, the
// number of buttons and the texts shown.
std::string describeScreen();

// Counts the scene's nodes, the running scene and everything under it.
int64_t sceneNodeCount();

// Notices a game that stops answering: frames that draw nothing, or taps that change nothing on
// screen, for longer than any window takes to come or go.
class DeadEndWatch
{
public:
    // Frames that draw nothing are only a fault when they go on for this much game time.
    static constexpr double kSilentSeconds = 10;
    // Taps and back keys in a row that left the screen as it was, over at least this much game
    // time; half of them land on buttons.
    static constexpr int kIgnoredTaps = 400;
    static constexpr double kIgnoredSeconds = 120;

    void frameDrawn(uint64_t drawCalls, double seconds);
    // After a tap or a back key and the frames that followed it.
    void tapped(uint64_t signature, double gameTime);
    // After anything else that may change the screen (a drag, an absence).
    void moved(uint64_t signature);
    // Why the game looks stuck; empty while it answers.
    std::optional<std::string> fault() const;

private:
    int silentFrames_ = 0;
    double silentSeconds_ = 0;
    uint64_t signature_ = 0;
    int ignoredTaps_ = 0;
    double ignoredSince_ = 0;
    double lastTap_ = 0;
};

} // namespace monkey
