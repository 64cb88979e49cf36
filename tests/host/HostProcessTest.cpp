// The real program, started as a player would start it.

#include <SDL_image.h>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

#include "ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using hosttest::ChildProcess;
using hosttest::runToEnd;

const std::string kProgram = CORVANE_BUILD_DIR "/corvane";
const std::string kProbe = CORVANE_BUILD_DIR "/tests/libcorvane_probe.so";

// Makes an empty folder named after the process and the running test, so that tests do not meet in
// one folder. It asks GoogleTest for the current test and must therefore be called from within
// one. The caller removes the folder.
fs::path freshFolder()
{
    fs::path base = fs::temp_directory_path() /
                    ("corvane-host-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base);
    return base;
}

// Reads in binary, so the bytes are compared as they lie on disk. A file that cannot be opened
// reads as an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The probe stands in for the game, on the offscreen video driver unless told otherwise.
std::map<std::string, std::string> probeEnvironment(std::map<std::string, std::string> extra = {})
{
    std::map<std::string, std::string> environment = {
        {"CORVANE_LIBRARY", kProbe},
        {"SDL_VIDEODRIVER", "offscreen"},
        {"SDL_AUDIODRIVER", "dummy"},
        {"CORVANE_CHECK_JNI", "1"},
    };
    // Assignment replaces a default of the same name, which is how the window test swaps the
    // offscreen driver for x11; insert() would keep the default.
    for (auto& [name, value] : extra) environment[name] = value;
    return environment;
}

TEST(HostProgram, HelpAndVersionPrintAndSucceed)
{
    auto help = runToEnd(kProgram, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos) << help.out;
    auto version = runToEnd(kProgram, {"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind() with position 0 can match only at the very start, so this tests the beginning of the
    // output.
    EXPECT_EQ(version.out.rfind("corvane ", 0), 0u) << version.out;
}

// Runs the program with arguments or surroundings it cannot work with. Each time it must fail with
// a single line that starts with "corvane: " and mentions the cause.
TEST(HostProgram, EveryRefusalIsOneLineAndANonZeroExit)
{
    fs::path base = freshFolder();
    {
        // A plain file where the data folder's parent should be: no folder "sub" can be created
        // below it, which forces the data folder error.
        std::ofstream(base / "a-file") << "x";
    }
    struct Case
    {
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;
        std::string mentions;
    };
    const std::vector<Case> cases = {
        {{"--size", "big"}, {}, "--size"},
        {{"--bogus"}, {}, "--bogus"},
        {{"--lang"}, {}, "--lang"},
        {{"--data-dir", (base / "a-file" / "sub").string()}, {}, "data folder"},
        // No display at all.
        {{"--data-dir", (base / "data").string()},
         {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
         "display"},
    };
    for (const Case& c : cases) {
        auto result = runToEnd(kProgram, c.args, c.environment);
        EXPECT_NE(result.status, 0) << c.args[0];
        // Exactly one line, so a usage text or a library's own message beside the refusal fails
        // the case. The assertion also guards the use of errLines[0] below.
        ASSERT_EQ(result.errLines.size(), 1u)
            << c.args[0] << ": " << ::testing::PrintToString(result.errLines);
        EXPECT_EQ(result.errLines[0].rfind("corvane: ", 0), 0u) << result.errLines[0];
        EXPECT_NE(result.errLines[0].find(c.mentions), std::string::npos) << result.errLines[0];
    }
    fs::remove_all(base);
}

// The first copy is still running on the folder when the second is started there. The second must
// give up without launching the game, and the first must stay unharmed and end normally when told
// to.
TEST(HostProgram, SecondCopyOnTheSameFolderIsRefusedAndTheFirstShutsDownInOrder)
{
    fs::path base = freshFolder();
    {
        // Not a real database, just known bytes, so that any write to the save by either copy
        // shows at the end.
        std::ofstream(base / "corvane_config.db") << "the player's save";
    }

    ChildProcess first(kProgram, {"--size", "320x240", "--data-dir", base.string()},
                       probeEnvironment());
    // The second copy may start only after this line; before it, the first might not have claimed
    // the folder yet, and the result would depend on timing.
    ASSERT_TRUE(first.waitForLine("launched 320 240")) << first.out() << first.err();

    auto second = runToEnd(kProgram, {"--data-dir", base.string()}, probeEnvironment());
    EXPECT_NE(second.status, 0);
    ASSERT_EQ(second.errLines.size(), 1u) << ::testing::PrintToString(second.errLines);
    EXPECT_NE(second.errLines[0].find("already running"), std::string::npos);
    // The refusal has to come before the game is launched, not after.
    EXPECT_EQ(second.out.find("launched"), std::string::npos);

    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(), 0) << first.err();
    auto lines = first.outLines();
    ASSERT_GE(lines.size(), 3u);
    // On an ordered stop the game is first sent to the background and then shut down, with nothing
    // printed after that. The size check above keeps both indexes valid.
    EXPECT_EQ(lines[lines.size() - 2], "background");
    EXPECT_EQ(lines.back(), "shutdown");
    EXPECT_EQ(readFile(base / "corvane_config.db"), "the player's save");
    fs::remove_all(base);
}

using Rgb = std::array<int, 3>;
constexpr Rgb kTeal{26, 153, 153};
constexpr Rgb kWhite{255, 255, 255};
// The bars around a scaled frame, and the empty screen outside the window.
constexpr Rgb kBlack{0, 0, 0};

// The whole screen of a display, as RGB pixels.
class Screenshot
{
public:
    // Captures the root window into a file and loads it back. If the capture, the loading or the
    // conversion fails, the result holds no pixels and valid() is false, so a caller can simply
    // try again.
    static Screenshot take(const std::string& display, const fs::path& file)
    {
        Screenshot shot;
        auto capture =
            runToEnd("/usr/bin/import", {"-window", "root", file.string()}, {{"DISPLAY", display}});
        if (capture.status != 0) return shot;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return shot;
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!image) return shot;
        shot.width_ = image->w;
        shot.height_ = image->h;
        for (int y = 0; y < image->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
            // Pixels are stored row after row from the top left, which is the order at() relies on
            // in y * width_ + x.
            for (int x = 0; x < image->w; ++x)
                shot.pixels_.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2]});
        }
        SDL_FreeSurface(image);
        return shot;
    }
    bool valid() const { return !pixels_.empty(); }
    // Does not check its arguments; near() does so before it calls this.
    Rgb at(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    // Within a few steps of the colour, which the scaling may blur.
    ::testing::AssertionResult near(int x, int y, Rgb colour) const
    {
        // Also covers a failed capture: its width and height are 0, so every point is off the
        // screen and no pixel is read.
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is off the screen";
        Rgb seen = at(x, y);
        // Each channel may differ by up to 3, so the 26 in kTeal accepts 23 to 29.
        for (size_t i = 0; i < 3; ++i)
            if (std::abs(seen[i] - colour[i]) > 3)
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << ") is " << ::testing::PrintToString(seen);
        return ::testing::AssertionSuccess();
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

// The screen once it shows a colour at a point: a frame is drawn some time after the input that
// changed it, and on a loaded machine that may be a good part of a second.
Screenshot takeShowing(const std::string& display, const fs::path& file, int x, int y, Rgb colour)
{
    Screenshot shot;
    // Up to 30 captures with 100 ms after each miss, so at least three seconds in all. When the
    // colour does not appear, the last capture is returned as it is; the caller still has to check
    // it.
    for (int attempt = 0; attempt < 30; ++attempt) {
        shot = Screenshot::take(display, file);
        if (shot.valid() && shot.near(x, y, colour)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return shot;
}

// A display of our own, so that tests running side by side do not share one.
class VirtualDisplay
{
public:
    // With -displayfd 1 Xvfb picks a free display number itself and writes it to its standard
    // output once it is ready; "99" there becomes the name ":99". If no line comes within 15
    // seconds the name stays empty, which the test checks for.
    VirtualDisplay()
        : server_("/usr/bin/Xvfb",
                  {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"})
    {
        if (server_.waitForLine("", std::chrono::seconds(15)) && !server_.outLines().empty())
            name_ = ":" + server_.outLines().front();
    }
    ~VirtualDisplay() { server_.signal(SIGTERM); }
    const std::string& name() const { return name_; }

private:
    ChildProcess server_;
    std::string name_;
};

TEST(HostProgram, RealWindowUnderXvfbTakesAClickAndShowsTheFrame)
{
    // Declared before the game, so it is destroyed after it: the display stays up for as long as
    // the game's window may need it.
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    fs::path base = freshFolder();
    ChildProcess game(kProgram, {"--size", "640x360", "--data-dir", base.string()},
                      probeEnvironment({{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name()}}));
    ASSERT_TRUE(game.waitForLine("launched 640 360")) << game.out() << game.err();

    std::map<std::string, std::string> onDisplay = {{"DISPLAY", display.name()}};
    // The --sync option waits until a window with exactly this title exists, as the game's first
    // line of output does not tell whether X already shows it.
    auto search =
        runToEnd("/usr/bin/xdotool", {"search", "--sync", "--name", "^Corvane$"}, onDisplay);
    ASSERT_EQ(search.status, 0) << search.out;
    // The output ends in a line break, and only the first id is wanted.
    std::string window = search.out.substr(0, search.out.find('\n'));
    auto click = runToEnd("/usr/bin/xdotool",
                          {"mousemove", "--window", window, "100", "60", "click", "1"}, onDisplay);
    ASSERT_EQ(click.status, 0);
    // Window (100, 60) from the top-left is scene point (100, 300) from the bottom-left.
    ASSERT_TRUE(game.waitForLine("touch ended 0 100 300")) << game.out();
    EXPECT_TRUE(game.waitForLine("touch began 0 100 300")) << game.out();

    // The window on the 1024 x 768 screen: centred at first.
    int left = (1024 - 640) / 2, top = (768 - 360) / 2;
    // left is 192 and top is 204, so the click's mark is looked for at (292, 264) on the screen.
    // The teal point below is well away from it, and (5, 5) lies outside the window.
    Screenshot first =
        takeShowing(display.name(), base / "first.png", left + 100, top + 60, kWhite);
    ASSERT_TRUE(first.valid());
    EXPECT_TRUE(first.near(left + 400, top + 200, kTeal));
    EXPECT_TRUE(first.near(left + 100, top + 60, kWhite));
    EXPECT_TRUE(first.near(5, 5, kBlack));

    // Resized to 960 x 720 at the corner: the frame is scaled by 1.5 with bars of 90 above and
    // below, and clicks land where the picture shows them.
    auto resize =
        runToEnd("/usr/bin/xdotool",
                 {"windowmove", window, "0", "0", "windowsize", window, "960", "720"}, onDisplay);
    ASSERT_EQ(resize.status, 0);
    // Gives the game time to take in the new size, without which the next clicks could be
    // converted with the old one.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    runToEnd("/usr/bin/xdotool", {"mousemove", "--window", window, "30", "30", "click", "1"},
             onDisplay); // on the bar: nothing
    runToEnd("/usr/bin/xdotool", {"mousemove", "--window", window, "480", "360", "click", "1"},
             onDisplay);
    // Window (480, 360) is frame (480 / 1.5, (360 - 90) / 1.5) = (320, 180), and 180 counted from
    // the bottom is 360 - 180 = 180 again.
    ASSERT_TRUE(game.waitForLine("touch ended 0 320 180")) << game.out();
    // A click on the bar, wrongly taken, would have x = 30 / 1.5 = 20. This is checked only after
    // the later click has arrived, when the earlier one would already have been printed.
    EXPECT_EQ(game.out().find("touch began 0 20"), std::string::npos) << game.out();
    Screenshot scaled = takeShowing(display.name(), base / "scaled.png", 480, 360, kWhite);
    ASSERT_TRUE(scaled.valid());
    EXPECT_TRUE(scaled.near(480, 360, kWhite));
    EXPECT_TRUE(scaled.near(480 + 25, 360 + 25, kWhite)); // a 40-pixel mark shown 60 wide
    // The mark reaches 30 pixels from its centre at this scale, so 25 is still on it and 35 is
    // past its edge.
    EXPECT_TRUE(scaled.near(480 + 35, 360, kTeal));
    EXPECT_TRUE(scaled.near(100, 300, kTeal));
    // The picture fills y from 90 to 630, so 45 is on the upper bar and 680 on the lower one.
    EXPECT_TRUE(scaled.near(480, 45, kBlack));
    EXPECT_TRUE(scaled.near(480, 680, kBlack));

    // Hiding the window (as minimising does) sends the game to the background; showing it again
    // brings it back.
    ASSERT_EQ(runToEnd("/usr/bin/xdotool", {"windowunmap", "--sync", window}, onDisplay).status, 0);
    // The window is shown again only once the game has reported the background, so the two changes
    // cannot run into one.
    ASSERT_TRUE(game.waitForLine("background")) << game.out();
    ASSERT_EQ(runToEnd("/usr/bin/xdotool", {"windowmap", "--sync", window}, onDisplay).status, 0);
    ASSERT_TRUE(game.waitForLine("foreground")) << game.out();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // Escape is the back key; the probe ends the director on it, which ends the program.
    auto escape =
        runToEnd("/usr/bin/xdotool", {"windowfocus", "--sync", window, "key", "Escape"}, onDisplay);
    ASSERT_EQ(escape.status, 0);
    // No signal is sent here: the program must end by itself, and with status 0.
    EXPECT_EQ(game.wait(), 0) << game.err();
    auto lines = game.outLines();
    ASSERT_GE(lines.size(), 3u);
    // Only the last three lines are compared, since hiding the window has already printed one
    // "background" earlier.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"back", "background", "shutdown"}));
    fs::remove_all(base);
}

} // namespace
