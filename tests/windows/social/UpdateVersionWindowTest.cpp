/*
 * Checks how version texts are read and compared, how the controller judges the installed version
 * against the latest and required ones, and what the resulting window allows. The fixture's
 * start() puts a fake device and a seeded parameter table in place, loads the managers and returns
 * the controller, so it has to run before a test asks for a verdict or a view. The window tests
 * then queue the view, run frames and find buttons by their captions.
 */
#include <functional>
#include <vector>

#include "core/tables/base/BaseManager.h"
#include "core/tables/params/ManagerMainParam.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "support/common/FakeDevice.h"
#include "support/common/TableFixture.h"
#include "tests/interface/InterfaceHarness.h"
#include "windows/social/prompts/WindowUpdateVersion.h"

namespace {

// A device that reports the installed version the test chooses.
class VersionDevice final : public QuietDevice
{
public:
    std::string getAppVersion() const override { return version; }
    // Counts the visits to the store page, so a test can tell which press led there.
    void openMarket() override { ++storePages; }
    std::string version;
    int storePages = 0;
};

class UpdateVersion : public TableTest
{
protected:
    // The controller as it starts on this installed version and these "app" parameters (an
    // empty text leaves the parameter out).
    WindowUpdateVersionController& start(const char* installed, const std::string& latest,
                                         const std::string& required)
    {
        // The fixture keeps a plain pointer to the device, only to read its counter later.
        auto* device = engine::createWith<VersionDevice>();
        device_ = device;
        device->version = installed;
        CDeviceInfo::setShared(device);
        std::string rows;
        if (!latest.empty())
            rows += dict("namespace=app;var_name=version_android;var_type=S;value_text=" + latest);
        if (!required.empty())
            rows += dict("namespace=app;var_name=required_version_android;var_type=S;value_text=" +
                         required);
        // Keeps the table from being empty when both texts are, and adds a row from a namespace
        // other than "app".
        rows += dict("namespace=other;var_name=x;var_type=I;value_text=1");
        seed("mainparam", rows);
        // Called for its effect alone: the manager is asked for before the load and init steps
        // below. The rows must be seeded by then, and loading comes before init.
        ManagerMainParam::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        return WindowUpdateVersionController::sharedController();
    }
    VersionDevice* device_ = nullptr;
};

// The buttons under the window whose captions show this text.
std::vector<engine::MenuItem*> buttonsShowing(engine::Node* root, const std::string& caption)
{
    std::vector<engine::MenuItem*> found;
    // Walks the tree depth first, starting with the children, so the root itself is never
    // reported. A std::function is used because a lambda needs a name to call itself.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* item = dynamic_cast<engine::MenuItem*>(child)) {
                // The caption may sit at any depth under the button, so the search goes down until
                // one label matches the whole text.
                std::function<bool(engine::Node*)> shows = [&](engine::Node* n) {
                    for (engine::Node* c : n->getChildren()) {
                        auto* label = dynamic_cast<engine::Label*>(c);
                        if ((label && label->getString() == caption) || shows(c)) return true;
                    }
                    return false;
                };
                if (shows(item)) found.push_back(item);
            }
            walk(child);
        }
    };
    walk(root);
    return found;
}

} // namespace

TEST(AppVersions, ReadThreeNumbersAndCompareThemPartByPart)
{
    // Sevens stand in the fields beforehand, so a failed read that wrote anything into major would
    // show.
    AppVersion version{7, 7, 7};
    EXPECT_FALSE(parseAppVersionString("2.0", version));
    EXPECT_FALSE(parseAppVersionString("", version));
    EXPECT_FALSE(parseAppVersionString("a.b.c", version));
    EXPECT_EQ(version.major, 7); // a failed read stores nothing
    ASSERT_TRUE(parseAppVersionString("1.10.0", version));
    EXPECT_EQ(version.minor, 10);

    // Parts compare as numbers: 1.10.0 is above 1.9.9 because 10 > 9, although as text "1.10"
    // sorts before "1.9".
    const struct
    {
        AppVersion a, b;
        int expected;
    } cases[] = {
        {{1, 10, 0}, {1, 9, 9}, 1}, {{1, 2, 3}, {1, 2, 10}, -1}, {{2, 0, 0}, {1, 99, 99}, 1},
        {{1, 2, 3}, {1, 2, 3}, 0},  {{0, 9, 9}, {1, 0, 0}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareAppVersions(c.a, c.b), c.expected)
            << c.a.major << "." << c.a.minor << "." << c.a.patch;
        // Swapping the sides must flip the sign; equal versions stay at 0.
        EXPECT_EQ(compareAppVersions(c.b, c.a), -c.expected);
    }
}

TEST_F(UpdateVersion, AnOlderClientThanTheLatestIsOutdatedButMayPlay)
{
    // 1.2.3 is below 1.2.10 since 3 < 10, yet above the required 1.0.0, so it is outdated but not
    // expired.
    WindowUpdateVersionController& versions = start("1.2.3", "1.2.10", "1.0.0");
    EXPECT_TRUE(versions.appVersionOutdated());
    EXPECT_FALSE(versions.appVersionExpired());
}

TEST_F(UpdateVersion, ARequiredVersionAboveAMissingLatestExpiresTheClient)
{
    WindowUpdateVersionController& versions = start("1.2.3", "", "1.3.0");
    EXPECT_TRUE(versions.appVersionExpired());
    EXPECT_TRUE(versions.appVersionOutdated()); // the latest became 1.3.0
}

TEST_F(UpdateVersion, UpToDateOrUnreadableConfigurationQueuesNoWindow)
{
    // "2.0" lacks a third number and cannot be read, so it expires nobody even though 2 is above
    // 1.
    WindowUpdateVersionController& versions = start("1.2.3", "1.2.3", "2.0");
    EXPECT_FALSE(versions.appVersionOutdated());
    EXPECT_FALSE(versions.appVersionExpired());
    EXPECT_EQ(versions.view(), nullptr);
}

// An expired client's window offers only "update" and stays whatever the player does: the back
// key's close, a tap outside and the update button (which opens the store page). An outdated
// one closes with "later".
TEST_F(UpdateVersion, AnExpiredClientsWindowCannotBeLeft)
{
    interface_test::InterfaceHarness screen;
    ASSERT_TRUE(screen.ready());
    WindowUpdateVersionController& versions = start("1.2.3", "", "1.3.0");
    // The reference keeps the view alive through the attempts to close it, so the checks at the
    // end can still read it.
    engine::Ref<WindowUpdateVersionView> view = versions.view();
    ASSERT_TRUE(view);
    WindowsQueueController& queue = WindowsQueueController::sharedController();
    queue.addWindowToQueue(view.get());
    screen.seconds(0.5f);
    ASSERT_TRUE(view->isOpen());
    EXPECT_TRUE(buttonsShowing(view.get(), "Позже").empty());
    const auto update = buttonsShowing(view.get(), "Обновить");
    ASSERT_EQ(update.size(), 1u);

    // Four ways out follow, each given half a second, so a close that had begun would have shown
    // by the final checks.
    queue.closeCurrentWindow(); // the back key
    screen.seconds(0.5f);
    interface_test::InterfaceHarness::tap({4, 4});
    screen.seconds(0.5f);
    update[0]->activate();
    screen.seconds(0.5f);
    view->removeWindow();
    screen.seconds(0.5f);
    EXPECT_TRUE(view->isOpen());
    EXPECT_EQ(queue.getCurrentWindow(), view.get());
    // Only the press on the update button opened the store; the three other attempts did not.
    EXPECT_EQ(device_->storePages, 1);
}

TEST_F(UpdateVersion, AnOutdatedClientsWindowClosesWithLater)
{
    interface_test::InterfaceHarness screen;
    ASSERT_TRUE(screen.ready());
    WindowUpdateVersionController& versions = start("1.2.3", "1.2.10", "1.0.0");
    engine::Ref<WindowUpdateVersionView> view = versions.view();
    ASSERT_TRUE(view);
    WindowsQueueController::sharedController().addWindowToQueue(view.get());
    screen.seconds(0.5f);
    const auto later = buttonsShowing(view.get(), "Позже");
    ASSERT_EQ(later.size(), 1u);
    later[0]->activate();
    screen.seconds(0.5f);
    EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
    // Putting the update off must not lead to the store page.
    EXPECT_EQ(device_->storePages, 0);
}
