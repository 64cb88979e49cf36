#pragma once

#include <chrono>
#include <string>

namespace soak {

// What must hold in every frame of a long play, and the record of how long each level took.
// The watch reads the player's amounts from the resource manager and the level from the
// experience the player holds, and prints a line for every level reached and one for the
// tutorial's end.
class Watch
{
public:
    explicit Watch(double gameStart);

    // Checks the frame just run; false (with the reason) once an amount went below zero.
    bool check(double gameNow, std::string& error);

    int level() const { return level_; }
    // The machine's seconds since the watch began.
    double realSeconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
    }
    // The game time since the first start, as H:MM:SS.
    static std::string clockText(double seconds);

private:
    void reachLevel(int level, double gameNow);

    double gameStart_;
    double levelGameStart_;
    std::chrono::steady_clock::time_point levelRealStart_;
    std::chrono::steady_clock::time_point realStart_;
    int level_ = 0;
    bool tutorialDone_ = false; // its line printed
};

} // namespace soak
