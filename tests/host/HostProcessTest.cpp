// The real program, started as a player would start it.

#include <SDL_image.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include "ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using hosttest::ChildProcess;
using hosttest::runToEnd;

const std::string kProgram = CORVANE_BUILD_DIR "/corvane";
const std::string kProbe = CORVANE_BUILD_DIR "/tests/libcorvane_probe.so";

fs::path freshFolder()
{
    fs::path base = fs::temp_directory_path() /
                    ("corvane-host-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base);
    return base;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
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
    EXPECT_EQ(version.out.rfind("corvane ", 0), 0u) << version.out;
}

TEST(HostProgram, EveryRefusalIsOneLineAndANonZeroExit)
{
    fs::path base = freshFolder();
    {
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
        ASSERT_EQ(result.errLines.size(), 1u)
            << c.args[0] << ": " << ::testing::PrintToString(result.errLines);
        EXPECT_EQ(result.errLines[0].rfind("corvane: ", 0), 0u) << result.errLines[0];
        EXPECT_NE(result.errLines[0].find(c.mentions), std::string::npos) << result.errLines[0];
    }
    fs::remove_all(base);
}

TEST(HostProgram, SecondCopyOnTheSameFolderIsRefusedAndTheFirstShutsDownInOrder)
{
    fs::path base = freshFolder();
    {
        std::ofstream(base / "corvane_config.db") << "the player's save";
    }

    ChildProcess first(kProgram, {"--size", "320x240", "--data-dir", base.string()},
                       probeEnvironment());
    ASSERT_TRUE(first.waitForLine("launched 320 240")) << first.out() << first.err();

    auto second = runToEnd(kProgram, {"--data-dir", base.string()}, probeEnvironment());
    EXPECT_NE(second.status, 0);
    ASSERT_EQ(second.errLines.size(), 1u) << ::testing::PrintToString(second.errLines);
    EXPECT_NE(second.errLines[0].find("already running"), std::string::npos);
    EXPECT_EQ(second.out.find("launched"), std::string::npos);

    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(), 0) << first.err();
    auto lines = first.outLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], "background");
    EXPECT_EQ(lines.back(), "shutdown");
    EXPECT_EQ(readFile(base / "corvane_config.db"), "the player's save");
    fs::remove_all(base);
}

// A display of our own, so that tests running side by side do not share one.
class VirtualDisplay
{
public:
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
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    fs::path base = freshFolder();
    ChildProcess game(kProgram, {"--size", "640x360", "--data-dir", base.string()},
                      probeEnvironment({{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name()}}));
    ASSERT_TRUE(game.waitForLine("launched 640 360")) << game.out() << game.err();

    std::map<std::string, std::string> onDisplay = {{"DISPLAY", display.name()}};
    auto search =
        runToEnd("/usr/bin/xdotool", {"search", "--sync", "--name", "^Corvane$"}, onDisplay);
    ASSERT_EQ(search.status, 0) << search.out;
    std::string window = search.out.substr(0, search.out.find('\n'));
    auto click = runToEnd("/usr/bin/xdotool",
                          {"mousemove", "--window", window, "100", "60", "click", "1"}, onDisplay);
    ASSERT_EQ(click.status, 0);
    // Window (100, 60) from the top-left is scene point (100, 300) from the bottom-left.
    ASSERT_TRUE(game.waitForLine("touch ended 0 100 300")) << game.out();
    EXPECT_TRUE(game.waitForLine("touch began 0 100 300")) << game.out();

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    fs::path shot = base / "screen.png";
    auto capture = runToEnd("/usr/bin/import", {"-window", "root", shot.string()}, onDisplay);
    ASSERT_EQ(capture.status, 0) << ::testing::PrintToString(capture.errLines);

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(image);
    // The window is centred on the 1024 x 768 screen.
    auto pixel = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
        const uint8_t* p = row + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    int left = (1024 - 640) / 2, top = (768 - 360) / 2;
    auto background = pixel(left + 400, top + 200);
    auto mark = pixel(left + 100, top + 60);
    auto outside = pixel(5, 5);
    SDL_FreeSurface(image);
    EXPECT_NEAR(background[0], 26, 3);
    EXPECT_NEAR(background[1], 153, 3);
    EXPECT_NEAR(background[2], 153, 3);
    EXPECT_EQ(mark, (std::array<int, 3>{255, 255, 255}));
    EXPECT_NE(outside, background);

    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0) << game.err();
    fs::remove_all(base);
}

} // namespace
