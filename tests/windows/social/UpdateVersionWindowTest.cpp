#include "core/tables/base/BaseManager.h"
#include "core/tables/params/ManagerMainParam.h"
#include "online/android/DeviceInfo.h"
#include "support/common/TableFixture.h"
#include "windows/social/WindowUpdateVersion.h"

namespace {

// A device that reports the installed version the test chooses.
class VersionDevice final : public CDeviceInfo
{
public:
    bool init() { return true; }
    engine::Size calculateStringSize(const std::string&, const std::string&, const engine::Size&,
                                     float) override
    {
        return engine::Size::ZERO;
    }
    void startPushInit() override {}
    void openUrl(const std::string&) override {}
    std::string getAppVersion() const override { return version; }
    std::string version;
};

class UpdateVersion : public TableTest
{
protected:
    // The controller as it starts on this installed version and these "app" parameters (an
    // empty text leaves the parameter out).
    WindowUpdateVersionController& start(const char* installed, const std::string& latest,
                                         const std::string& required)
    {
        auto* device = engine::createWith<VersionDevice>();
        device->version = installed;
        CDeviceInfo::setShared(device);
        std::string rows;
        if (!latest.empty())
            rows += dict("namespace=app;var_name=version_android;var_type=S;value_text=" + latest);
        if (!required.empty())
            rows += dict("namespace=app;var_name=required_version_android;var_type=S;value_text=" +
                         required);
        rows += dict("namespace=other;var_name=x;var_type=I;value_text=1");
        seed("mainparam", rows);
        ManagerMainParam::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        return WindowUpdateVersionController::sharedController();
    }
};

} // namespace

TEST(AppVersions, ReadThreeNumbersAndCompareThemPartByPart)
{
    AppVersion version{7, 7, 7};
    EXPECT_FALSE(parseAppVersionString("2.0", version));
    EXPECT_FALSE(parseAppVersionString("", version));
    EXPECT_FALSE(parseAppVersionString("a.b.c", version));
    EXPECT_EQ(version.major, 7); // a failed read stores nothing
    ASSERT_TRUE(parseAppVersionString("1.10.0", version));
    EXPECT_EQ(version.minor, 10);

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
        EXPECT_EQ(compareAppVersions(c.b, c.a), -c.expected);
    }
}

TEST_F(UpdateVersion, AnOlderClientThanTheLatestIsOutdatedButMayPlay)
{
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
    WindowUpdateVersionController& versions = start("1.2.3", "1.2.3", "2.0");
    EXPECT_FALSE(versions.appVersionOutdated());
    EXPECT_FALSE(versions.appVersionExpired());
    EXPECT_EQ(versions.view(), nullptr);
}
