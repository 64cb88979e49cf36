#include <filesystem>
#include <functional>

#include "tests/interface/InterfaceHarness.h"
#include "windows/buildings/exit/WindowExitGame.h"

using interface_test::InterfaceHarness;

namespace {

struct Opener
{
    const char* name;
    std::function<CWindowView*()> view;
};

// Every window built so far, by the opener the game uses for it.
const std::vector<Opener>& openers()
{
    static const std::vector<Opener> all{
        {"exit", [] { return WindowExitGameController::sharedController().view(); }},
    };
    return all;
}

} // namespace

// Each window builds, opens to its full scale inside the screen, and leaves nothing on screen once
// closed. Its picture goes to the build folder's screenshots.
TEST(EveryWindow, BuildsOpensAndClosesCleanly)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    auto& queue = WindowsQueueController::sharedController();
    for (const Opener& opener : openers()) {
        SCOPED_TRACE(opener.name);
        engine::Ref<CWindowView> view = opener.view();
        ASSERT_TRUE(view);
        queue.addWindowToQueue(view);
        harness.seconds(0.5f);
        ASSERT_TRUE(view->isOpen());
        const engine::Rect body = view->getBackground()->getBoundingBox();
        EXPECT_GE(body.getMinX(), 0);
        EXPECT_LE(body.getMaxX(), 1024);
        EXPECT_GE(body.getMinY(), 0);
        EXPECT_LE(body.getMaxY(), 768);
        // The body is drawn where the window stands, and nothing beside it.
        const engine::Color4B inside = harness.screen().pixel(512, 360);
        const engine::Color4B beside = harness.screen().pixel(100, 100);
        EXPECT_FALSE(testsupport::near(inside, beside)) << testsupport::describe(inside);
        EXPECT_TRUE(harness.screen().savePng(folder + "window-" + opener.name + ".png"));

        queue.closeCurrentWindow();
        harness.seconds(0.5f);
        EXPECT_FALSE(queue.activeWindowExists());
        EXPECT_EQ(view->getParent(), nullptr);
        EXPECT_EQ(view->referenceCount(), 1u); // only this test holds it
    }
}
