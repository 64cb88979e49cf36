// The scripted player, corvane-drive: how it reads a script, and how a run fails.

#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "Script.h"

namespace {

namespace fs = std::filesystem;
using driver::Verb;

TEST(DriverScript, ReadsEveryCommandWithItsNumbers)
{
    struct Case
    {
        const char* line;
        Verb verb;
        // Besides a position or a cell, x carries the number of a quest and the number after a
        // picture's name, which is 1 when the line leaves it out.
        float x, y;
        // Lengths are counted at 60 frames a second: "over 1s" is 60 frames, "wait 1m" is 3600. A
        // pinch without a length gets 15. Most lines with a "within" limit leave this at 0, but
        // "kill within 0.5s" fills both fields, with 30 frames and 0.5 seconds.
        int frames;
        // The unit of a bare number depends on the verb: "wait 30" means 30 frames, so 0.5
        // seconds, while "away 90" means 90 seconds, so 5400 frames. A drag keeps its length in
        // frames alone and leaves this at 0.
        double seconds;
        const char* text;
    };
    // Quotes decide between a keyword and a text: a bare hint or object selects its own verb,
    // while the same word in quotes is a text to look for. Escaped quotes inside a text arrive
    // without their backslashes, and a comment after the command is dropped.
    const Case cases[] = {
        {"tap 10.5 20", Verb::kTapPoint, 10.5f, 20, 0, 0, ""},
        {"tap \"Say \\\"hi\\\"\" within 2s  # a comment", Verb::kTapText, 0, 0, 0, 2, "Say \"hi\""},
        {"tap cell 12 7", Verb::kTapCell, 12, 7, 0, 0, ""},
        {"drag 1 2 3 4 over 1s", Verb::kDrag, 1, 2, 60, 0, ""},
        {"drag object hut to object fern over 1s", Verb::kDragObject, 0, 0, 60, 0, "hut"},
        {"pinch 5 6 0.5", Verb::kPinch, 5, 6, 15, 0, ""},
        {"wait 30", Verb::kWait, 0, 0, 30, 0.5, ""},
        {"wait 1m", Verb::kWait, 0, 0, 3600, 60, ""},
        {"away 90", Verb::kAway, 0, 0, 5400, 90, ""},
        {"away 2d", Verb::kAway, 0, 0, 10368000, 172800, ""},
        {"kill within 0.5s", Verb::kKill, 0, 0, 30, 0.5, ""},
        {"screenshot shop-ru_2", Verb::kScreenshot, 0, 0, 0, 0, "shop-ru_2"},
        {"expect no text \"Пристань\"", Verb::kExpectNoText, 0, 0, 0, 0, "Пристань"},
        {"expect sql \"SELECT 1\" = 1 within 3s", Verb::kExpectSql, 0, 0, 0, 3, "SELECT 1"},
        {"tap hint within 30s", Verb::kTapHint, 0, 0, 0, 30, ""},
        {"tap \"hint\"", Verb::kTapText, 0, 0, 0, 0, "hint"},
        {"tap dialog", Verb::kTapDialog, 0, 0, 0, 0, ""},
        {"tap quest 12 within 5s", Verb::kTapQuest, 12, 0, 0, 5, ""},
        {"tap picture button/btn_ok.png", Verb::kTapPicture, 1, 0, 0, 0, "button/btn_ok.png"},
        {"tap picture btn_options.png 2 within 1s", Verb::kTapPicture, 2, 0, 0, 1,
         "btn_options.png"},
        {"tap object lumberjack within 5s", Verb::kTapObject, 0, 0, 0, 5, "lumberjack"},
        {"tap \"@window_shop/label_header\"", Verb::kTapText, 0, 0, 0, 0,
         "@window_shop/label_header"},
        {"tap \"object\"", Verb::kTapText, 0, 0, 0, 0, "object"},
        {"expect island within 3m", Verb::kExpectIsland, 0, 0, 0, 180, ""},
        {"step \"quest 2: the hut\"", Verb::kStep, 0, 0, 0, 0, "quest 2: the hut"},
        {"network off", Verb::kNetwork, 0, 0, 0, 0, "off"},
    };
    for (const Case& c : cases) {
        auto parsed = driver::parseLine(c.line, 7);
        // Ends the test on a refused line, since the code below dereferences the command.
        ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
        const driver::Command& command = *parsed.command;
        EXPECT_EQ(command.verb, c.verb) << c.line;
        EXPECT_EQ(command.line, 7);
        EXPECT_FLOAT_EQ(command.x, c.x) << c.line;
        EXPECT_FLOAT_EQ(command.y, c.y) << c.line;
        EXPECT_EQ(command.frames, c.frames) << c.line;
        EXPECT_DOUBLE_EQ(command.seconds, c.seconds) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
    }
    // A drag between objects keeps the first name in text, as the table shows, and the second in
    // target.
    EXPECT_EQ(driver::parseLine("drag object hut to object fern", 1).command->target, "fern");
    // What follows the name of the call becomes its arguments, in order and as strings: the quoted
    // "a b" stays one argument and 3 arrives as "3". The "within 10" at the end must not be taken
    // for two more.
    auto java = driver::parseLine("expect java openUrl \"a b\" 3 within 10", 1);
    ASSERT_TRUE(java.command) << java.error;
    EXPECT_EQ(java.command->args, (std::vector<std::string>{"a b", "3"}));
    EXPECT_TRUE(java.command->within);
    // A line with only a comment gives neither a command nor an error, so a caller has to look at
    // both to tell it from a refused line.
    EXPECT_FALSE(driver::parseLine("   # only a comment", 1).command);
    EXPECT_TRUE(driver::parseLine("   # only a comment", 1).error.empty());
}

// A refusal has to carry a reason, because no command together with an empty error is how an empty
// line looks.
TEST(DriverScript, RefusesWhatItCannotRunWithAReason)
{
    // Many rows are one step away from a line the parser takes. "wait 1.5" would be a part of a
    // frame, since bare numbers there count frames; "tap picture a.png 0" is refused although 1
    // and up are numbers it can take; "screenshot ../x" is a path where a plain name is wanted.
    const char* bad[] = {
        "hop 1 2",
        "tap 1",
        "tap \"open",
        "wait",
        "wait 1.5",
        "wait -2s",
        "away soon",
        "pinch 1 2 0",
        "drag 1 2 3",
        "drag object hut to fern",
        "drag object hut to object \"a fern\"",
        "screenshot ../x",
        "expect text",
        "expect no text \"a\" within 1s",
        "expect sql \"SELECT 1\" 1",
        "expect no sql \"x\" = 1",
        "back now",
        "tap quest first",
        "tap picture a.png 0",
        "tap object \"the castle\"",
        "step",
        "step \"a\" \"b\"",
        "kill within ever",
        "network",
        "network down",
    };
    for (const char* line : bad) {
        auto parsed = driver::parseLine(line, 1);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_FALSE(parsed.error.empty()) << line;
    }
}

// Whole runs of the program on the host tests' stand-in game.
class DriverRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run side by side apart. Tests within one process
        // share the name, so the folder is emptied before each of them.
        folder_ = fs::temp_directory_path() / ("corvane-drive-test-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs one script to its end and returns the status and output. The save lies in data/ under
    // the test's folder and outlives the call, so a test that runs several scripts must delete it
    // in between if each is to start afresh.
    hosttest::RunResult run(const std::string& script)
    {
        // The program's messages begin with this file name, so the expected texts below depend on
        // it.
        fs::path file = folder_ / "run.drive";
        {
            // The stream is a temporary that is destroyed at the end of this statement; that
            // flushes and closes the file before the program opens it.
            std::ofstream(file) << script;
        }
        return hosttest::runToEnd(
            CORVANE_BUILD_DIR "/corvane-drive",
            {"--size", "640x360", "--shots", (folder_ / "shots").string(), "--data-dir",
             (folder_ / "data").string(), file.string()},
            {{"CORVANE_LIBRARY", CORVANE_BUILD_DIR "/tests/libcorvane_probe.so"},
             {"SDL_VIDEODRIVER", "offscreen"},
             {"SDL_AUDIODRIVER", "dummy"}});
    }

    fs::path folder_;
};

// Each failure names the script's line and says why; the run goes no further.
TEST_F(DriverRun, AFailingLineStopsTheRunWithItsNumberAndReason)
{
    struct Case
    {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"wait 2\nexpect text \"Taps: 9\"\ntap \"Count\"\n",
         "run.drive:2: \"Taps: 9\" is not on screen"},
        {"tap \"Nowhere\" within 5\n", "run.drive:1: no button or text \"Nowhere\" on screen"},
        {"tap \"Count\"\nexpect sql \"SELECT taps FROM probe\" = 2\n",
         "run.drive:2: the save answers 1, not 2"},
        {"expect sql \"DELETE FROM probe\" = 0\n", "run.drive:1: a query on the save only reads"},
        {"expect java openUrl\n", "run.drive:1: the game did not call openUrl"},
        {"tap \"Link\"\nexpect java openUrl\nexpect java openUrl\n",
         "run.drive:3: the game did not call openUrl"},
        {"tap \"Link\"\nexpect no java openUrl \"https://corvane.example/probe\"\n",
         "run.drive:2: the game called openUrl"},
        {"tap cell 3 4\n", "run.drive:1: no island map is on screen"},
        {"tap object fisher\n", "run.drive:1: no island map is on screen"},
        {"back\n", "run.drive:1: the game ended"},
        {"wait 1\nfly away\n", "run.drive:2: unknown command 'fly'"},
        {"step \"counting\"\ntap \"Count\"\ntap \"Nowhere\"\n",
         "run.drive:3: step \"counting\": no button or text \"Nowhere\" on screen"},
        {"tap hint within 3\n", "run.drive:1: no hint arrow is on screen"},
        {"tap dialog\n", "run.drive:1: no dialog is on screen"},
        {"tap picture button/btn_ok.png\n",
         "run.drive:1: no button with the picture button/btn_ok.png on screen"},
        {"tap object castle within 3\n", "run.drive:1: no island map is on screen"},
        {"expect text \"@hud/no_such_key\"\n",
         "run.drive:1: the game has no text @hud/no_such_key"},
    };
    for (const Case& c : cases) {
        // Each script starts on a new save. The query for the number of taps must answer 1 from
        // its own single tap, not from what an earlier row left behind.
        fs::remove_all(folder_ / "data");
        auto result = run(c.script);
        EXPECT_NE(result.status, 0) << c.script;
        std::string err;
        for (const std::string& line : result.errLines) err += line + "\n";
        // The message may stand anywhere in the error output, so further lines around it do not
        // fail the case.
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << "\n" << err;
    }
}

// Files the game asked for and did not get fail the run at its end, also across a kill.
TEST_F(DriverRun, MissingFilesFailTheRunAtTheEnd)
{
    // The file is lost in the first start, and the kill makes the game start a second time. All
    // three lines succeed, so the failure can only come from the missing file remembered across
    // the restart.
    auto result = run("tap \"Lose\"\nkill\nexpect text \"Taps: 0\"\n");
    EXPECT_EQ(result.status, 1);
    ASSERT_FALSE(result.errLines.empty());
    // The report comes last and names the script without a line number, as it concerns the whole
    // run.
    EXPECT_NE(result.errLines.back().find("run.drive: missing file probe/absent.png"),
              std::string::npos)
        << ::testing::PrintToString(result.errLines);
    EXPECT_NE(result.out.find("3 lines, 2 starts, failed"), std::string::npos) << result.out;
}

} // namespace

namespace {

// The screenshot is the frame as drawn: the probe's white mark sits where the drag ended, in frame
// pixels from the top left, on the teal ground.
TEST_F(DriverRun, ScreenshotShowsTheFrameWhereTheDragEnded)
{
    auto result = run("drag 100 100 300 200\nscreenshot end\n");
    ASSERT_EQ(result.status, 0) << ::testing::PrintToString(result.errLines);
    SDL_Surface* loaded = IMG_Load((folder_ / "shots" / "end.png").c_str());
    ASSERT_TRUE(loaded);
    // Fixes the byte order to red, green, blue, alpha, whatever format the PNG was loaded in, so
    // the byte offsets in pixel() hold.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 360);
    auto pixel = [&](int x, int y) {
        // A row takes pitch bytes, which may be more than 4 * w, so the start of a row is not
        // computed from the width.
        const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
        return std::vector<int>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    };
    // The three points tell a right picture from a near one. A frame upside down would have the
    // mark around y = 360 - 200 = 160 and not here; (300, 150) shows that the mark is small, and
    // (100, 100) that it left the place where the drag began.
    EXPECT_EQ(pixel(300, 200), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixel(300, 150), (std::vector<int>{26, 153, 153}));
    EXPECT_EQ(pixel(100, 100), (std::vector<int>{26, 153, 153}));
    SDL_FreeSurface(image);
}

} // namespace
