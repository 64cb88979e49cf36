#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "Shot.h"
#include "Watch.h"
#include "core/data/ResBundle.h"
#include "engine/math/Geometry.h"

namespace bench {
class GameRun;
}
class CMapObjectStatic;
class CQTask;
class CQuest;
class ObjectInfo;

namespace soak {

// The file in the run's folder that keeps the game clock the save was played to.
inline constexpr const char* kClockFile = "clock";

// The frame time while the bot only looks on, as on a slow phone.
inline constexpr double kSlowFrame = 0.1;

// How far the bot plays, and how long it may take.
struct Goal
{
    int level = 30;
    bool storyEnd = true;       // every story quest closed, besides the level
    double gameHours = 24 * 90; // game time after which the run gives up
    // Game time without any quest moving on after which the bot calls it a dead end.
    double stuckHours = 12;
    bool trace = false; // every action on stderr
    std::string folder; // where a failing run leaves its last picture
};

// A patient player who follows the quests. It reads the active quests and their tasks and does
// what they ask the way a player does: it taps the dialogs on, follows the hint arrows, presses
// the buttons of the windows it opens, taps buildings to collect and to open their windows, and
// keeps its workshops busy. It waits on the game clock by going away and coming back when
// nothing is left to do now. It never buys anything; crystals it spends are those the game gave.
class Bot
{
public:
    Bot(bench::GameRun& game, const Goal& goal);

    // Plays until the goal is reached (0) or the run fails (1), saying why on stderr.
    int play();

private:
    enum class Outcome { kActed, kWaiting, kCannot };

    bool goalReached() const;
    // Game time since the bot began.
    double gameNow() const;
    // Runs frames and checks each of them; false once the game or a check failed.
    bool frames(int count);
    bool pass(double seconds);
    // Frames of the time given; only the last may be drawn, and none when drawLast is false.
    bool run(int count, double frameSeconds, bool drawLast = true);
    bool tapAt(engine::Vec2 point, const std::string& what);
    bool back();
    void trace(const std::string& what) const;

    // One decision of the player; false once the run failed.
    bool step();
    bool decide();
    bool screenStep(bool& acted);
    bool questStep(bool& acted);
    bool economyStep(bool& acted);
    bool buildMakers(bool& acted);
    // The amount the errands want made: what they lack and what they still count.
    int wantedMade(int resource) const;
    const ObjectInfo* makerOf(int resource) const;
    void addInputsWanted();
    bool makeRoom(const ResBundle& yield, bool& acted);
    bool waitForTime();

    Outcome actOn(const CQuest& quest, const CQTask& task, std::string& note);
    Outcome build(int objectId, std::string& note);
    Outcome upgrade(CMapObjectStatic& object, std::string& note);
    Outcome buildNeeds(int objectId, int grade, std::string& note);
    Outcome startDeal(CMapObjectStatic& object, int deal, std::string& note);
    Outcome speedUp(int objectId, bool deal, int act, std::string& note);
    Outcome openLand(int territoryId, std::string& note);
    Outcome voyage(int portId, std::string& note);
    Outcome battle(int spotId, std::string& note);
    Outcome searchAnomaly(int objectId, std::string& note);
    Outcome shipyard(int shipId, bool repair, std::string& note);
    int shipOfClass(int shipClass) const;
    Outcome askHint(const CQuest& quest, std::string& note);
    // Opens the building's window with a tap on it and waits until it stands.
    bool openWindowOf(CMapObjectStatic& object);
    bool drag(engine::Vec2 pan, const std::string& what);
    static engine::Vec2 spiralStep(int step);
    // Taps an island object or a sea chart's spot by its name, dragging the map to it first.
    bool tapObject(const std::string& name, std::string& note);
    bool waitForWindow();

    // The progress of every quest in one number: closed quests and units done.
    long progressMark() const;
    // Prints a line whenever fewer story quests are left than before.
    void noteStory();
    void reportDeadEnd();
    void traceStatus();
    // The next frame, kept in the run's folder under the name.
    void keepPicture(const std::string& name);
    void keepClock() const;

    bench::GameRun& game_;
    Goal goal_;
    Watch watch_;
    Shot shot_;
    double gameStart_;
    std::string error_;
    // What the current errand lacks; the workshops make it first and spend none of it.
    ResBundle wanted_;
    // What the collect tasks still count. The workshops make it first too, but spend of it
    // freely: a task counts what is collected, not what is held, and a full store of it must be
    // spent before any more of it can come in.
    ResBundle collecting_;
    // The goods that the workshops of what the errands want made lack for it, down the chain.
    // They are made first too, and spent only on what the errands want made.
    ResBundle inputs_;
    // The objects that the active quests' tasks name.
    std::set<int> errandObjects_;
    // Per quest number: what the bot last found in its way, and when it last asked for a hint.
    std::map<int, std::string> notes_;
    // Per good: what the bot last found in the way of another workshop for it.
    std::map<std::string, std::string> makerNotes_;
    std::map<int, double> hintAsked_;
    std::map<int, double> takenIn_; // per port: when its returned fleet was last taken in
    // Placed objects (by unique id) whose yield the bot leaves until then.
    std::map<int, double> leftAlone_;
    long lastMark_ = -1;
    int storyLeft_ = -1; // story quests queued or active, at the last look
    double lastProgress_ = 0;
    int hintTapsWithoutChange_ = 0;
    int finalized_ = 0;
    int idleLooks_ = 0;
    long steps_ = 0;
    double lastDrawn_ = 0; // the game clock of the last frame drawn
    int dialogWaits_ = 0;
    std::string lastWhy_;
    std::string roomNote_; // why the last yield without room still waits
    std::optional<std::pair<const void*, int>> staleLine_;
    int staleTaps_ = 0;
    int placeSearch_ = 0; // drags so far in the search for room for a building
};

} // namespace soak
