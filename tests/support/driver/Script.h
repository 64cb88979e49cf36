#pragma once

#include <optional>
#include <string>
#include <vector>

namespace driver {

// The frame the driver runs: one tick of the game's clock.
inline constexpr double kFrameSeconds = 1.0 / 60;

// What one line of a script asks. Points are frame pixels from the top left, as a finger lands.
enum class Verb {
    kTapPoint,
    kTapText,
    kTapCell,
    kTapHint,
    kTapPicture,
    kTapQuest,
    kTapObject,
    kTapDialog,
    kDrag,
    kDragObject,
    kPinch,
    kBack,
    kWait,
    kAway,
    kScreenshot,
    kExpectText,
    kExpectNoText,
    kExpectIsland,
    kExpectSql,
    kExpectJava,
    kExpectNoJava,
    kNetwork,
    kRestart,
    kKill,
    kStep,
};

struct Command
{
    Verb verb = Verb::kWait;
    int line = 0;
    float x = 0, y = 0;     // a point, a drag's start, a pinch's centre; a cell's column and row
    float toX = 0, toY = 0; // a drag's end
    float scale = 1;        // a pinch's change of the fingers' distance
    int frames = 0;         // a wait, a drag or a pinch, the span of a random kill
    double seconds = 0;     // an absence; how long an expectation or a tap may wait for its text
    std::string text;       // a button's or label's text, a query, a Java method, a picture's or
                            // an island object's name; "on" or "off" for the network
    std::string target;     // the island object onto which another is dragged
    std::vector<std::string> args; // a Java call's arguments
    std::string expected;          // a query's answer
    bool within = false;           // expectation or tap keeps looking for `seconds`
};

// A line that could not be read: the reason, to be shown with its line number.
struct ParseResult
{
    std::optional<Command> command; // empty for a blank line or a comment, and on error
    std::string error;
};

// Reads one line of a script (1-based line number for the messages).
ParseResult parseLine(const std::string& text, int line);

// A duration: a plain number counts frames, a suffix s, m, h or d counts game time. False for
// anything else or a negative span.
bool parseDuration(const std::string& text, double& seconds);

// Breaks a line into words; double quotes keep spaces and \" or \\ inside; '#' outside quotes
// starts a comment. False (with error) for an unterminated quote.
bool splitWords(const std::string& text, std::vector<std::string>& words, std::string& error);

} // namespace driver
