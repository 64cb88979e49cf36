#include <vector>

#include "core/tables/params/CDTMainState.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
#include "interface/common/UIStyle.h"
#include "map/icons/FloatingIconsController.h"
#include "online/settings/Settings.h"
#include "support/common/FakeDevice.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "voyages/achievements/CAchievementsController.h"
#include "windows/social/achievements/WindowAchievementsList.h"
#include "windows/social/common/SocialPosts.h"
#include "windows/social/screenshot/WindowScreenshot.h"

using windows_test::labelsShowing;

namespace {

// A device that keeps the pictures it is handed and answers shares as told.
class PhotoDevice final : public QuietDevice
{
public:
    bool postPhoto(const engine::Image& image, bool facebook, bool twitter) override
    {
        shares.push_back(
            {image.getWidth(), image.getHeight(), image.getData().size(), facebook && twitter});
        return shareSucceeds;
    }
    void saveImageToGallery(const engine::Image& image) override { saved.push_back(image); }

    struct Share
    {
        int width;
        int height;
        size_t bytes;
        bool both;
    };
    std::vector<Share> shares;
    std::vector<engine::Image> saved;
    bool shareSucceeds = true;
};

class Sharing : public windows_test::ShippedGameTest
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        device_ = engine::createWith<PhotoDevice>();
        CDeviceInfo::setShared(device_);
        CAchievementsController::sharedController().initialize();
    }

    static int crystals() { return resources().getAmount(std::string("crystal")); }
    static WindowScreenshotController& shots()
    {
        return WindowScreenshotController::sharedController();
    }
    static CAchievement* achievement(int id)
    {
        return CAchievementsController::sharedController().findAchievement(id);
    }

    // Both networks connected with their screenshot checks on.
    static void connectBoth()
    {
        CSettings::shared().fbDidLogin();
        CSettings::shared().twDidLogin();
        CSettings::shared().setCheckStateFBScreenshot(true);
        CSettings::shared().setCheckStateTWScreenshot(true);
    }

    PhotoDevice* device_ = nullptr;
};

} // namespace

// The picture is taken after the next frame without the floating icons, which come back; it is
// 512 by 384 pixels, and the window shows it. One share for both networks pays both first rewards
// and advances the screenshot achievement once; a second press in the same window does nothing.
TEST_F(Sharing, AShareToBothNetworksPaysBothFirstRewardsOnce)
{
    connectBoth();
    setStock("crystal", 0);
    WindowScreenshotView* view = shots().view();
    ASSERT_TRUE(view);
    EXPECT_TRUE(shots().isCaptureArmed());
    EXPECT_FALSE(FloatingIconsController::sharedController().iconsActive());
    open(view);
    EXPECT_FALSE(shots().isCaptureArmed());
    EXPECT_TRUE(FloatingIconsController::sharedController().iconsActive());
    EXPECT_EQ(shots().currentView()->getModel()->getScreenshotFrame().getWidth(), 512);
    ASSERT_TRUE(view->getPicture());
    EXPECT_TRUE(view->getPicture()->isVisible());
    EXPECT_TRUE(view->showsRewardFor(true));
    EXPECT_TRUE(view->showsRewardFor(false));

    const int stage = achievement(29)->getCount();
    view->getShareButton()->activate();
    view->getShareButton()->activate();
    view->getSaveButton()->activate();
    ASSERT_EQ(device_->shares.size(), 1u);
    EXPECT_EQ(device_->shares[0].width, 512);
    EXPECT_EQ(device_->shares[0].height, 384);
    EXPECT_EQ(device_->shares[0].bytes, 512u * 384u * 4u);
    EXPECT_TRUE(device_->shares[0].both);
    EXPECT_TRUE(device_->saved.empty());
    EXPECT_EQ(crystals(), 150);
    EXPECT_EQ(achievement(29)->getCount(), stage + 1);
    EXPECT_EQ(CDTMainState::getValueForKey("fb_screenshot_posted"), 1);
    EXPECT_EQ(CDTMainState::getValueForKey("tw_screenshot_posted"), 1);
    screen_.seconds(0.6f);
    EXPECT_EQ(shots().currentView(), nullptr);

    // The next window shows no reward, and a share pays nothing more.
    view = shots().view();
    open(view);
    EXPECT_FALSE(view->showsRewardFor(true));
    EXPECT_FALSE(view->showsRewardFor(false));
    view->getShareButton()->activate();
    EXPECT_EQ(device_->shares.size(), 2u);
    EXPECT_EQ(crystals(), 150);
}

// A share the platform refuses pays nothing and marks nothing; saving hands the picture over once.
TEST_F(Sharing, AFailedShareOrASavePaysNothing)
{
    connectBoth();
    setStock("crystal", 0);
    device_->shareSucceeds = false;
    WindowScreenshotView* view = shots().view();
    open(view);
    view->getShareButton()->activate();
    EXPECT_EQ(crystals(), 0);
    EXPECT_EQ(CDTMainState::getValueForKey("fb_screenshot_posted"), 0);
    screen_.seconds(0.6f);

    view = shots().view();
    open(view);
    view->getSaveButton()->activate();
    view->getSaveButton()->activate();
    ASSERT_EQ(device_->saved.size(), 1u);
    EXPECT_EQ(device_->saved[0].getWidth(), 512);
    EXPECT_EQ(crystals(), 0);
}

// A network that logs out while the window is open loses its check there and in the settings.
TEST_F(Sharing, ALogoutClearsTheScreenshotCheck)
{
    connectBoth();
    WindowScreenshotView* view = shots().view();
    open(view);
    ASSERT_TRUE(view->getTwitterCheck().mark);
    EXPECT_TRUE(view->getTwitterCheck().mark->isVisible());
    CSettings::shared().twDidLogout();
    screen_.frames(2);
    EXPECT_FALSE(view->getTwitterCheck().mark->isVisible());
    EXPECT_TRUE(view->getFacebookCheck().mark->isVisible());
    CSettings::shared().twDidLogin();
    EXPECT_FALSE(CSettings::shared().getCheckStateTWScreenshot());
}

// Two stages passed: the first collection pays its crystals and shows the next medal with the
// button still there; the second pays the next stage's, and the plate goes back to progress.
// The list opened on the first achievement waiting, and moves on to the next once this one is done.
TEST_F(Sharing, CollectingAchievementStagesOneAfterAnother)
{
    auto& achievements = CAchievementsController::sharedController();
    achievements.setAchievementValue(2, 60); // both of its first two stages
    achievements.setAchievementValue(7, 1000);
    setStock("crystal", 0);
    WindowAchievementsListView* view = WindowAchievementsListController::sharedController().view();
    open(view);
    EXPECT_EQ(view->getModel()->getNewAchievementID(), 2);
    engine::Ref<CAchievementPlate> plate; // its row leaves the list once the list moves on
    for (CAchievementPlate* shown : view->visiblePlates())
        if (shown->getAchievementID() == 2) plate = shown;
    ASSERT_TRUE(plate);
    ASSERT_TRUE(plate->getRewardItem());
    EXPECT_TRUE(plate->getRewardItem()->isVisible());
    EXPECT_FALSE(plate->getProgressNode()->isVisible());
    EXPECT_TRUE(plate->getMedals()[0]->isVisible());
    EXPECT_FALSE(plate->getMedals()[1]->isVisible());

    plate->getRewardItem()->activate();
    EXPECT_EQ(crystals(), 1);
    EXPECT_EQ(achievement(2)->getStagesCompleted(), 1);
    EXPECT_TRUE(plate->getRewardItem()->isVisible());
    EXPECT_TRUE(plate->getMedals()[1]->isVisible());
    EXPECT_EQ(view->getModel()->getNewAchievementID(), 2);

    plate->getRewardItem()->activate();
    EXPECT_EQ(crystals(), 4);
    EXPECT_EQ(achievement(2)->getStagesCompleted(), 2);
    EXPECT_TRUE(plate->getProgressNode()->isVisible());
    EXPECT_EQ(plate->getProgressLabel()->getString(), "   60 / 75");
    EXPECT_EQ(view->getModel()->getNewAchievementID(), 7);
    screen_.seconds(0.5f);
    const int row = view->getModel()->getAchievementIndex(7);
    EXPECT_EQ(view->getList()->getFirstVisibleRow(), static_cast<unsigned>(row));
}

// Collecting the last stage removes the reward; the plate then shows the last stage's progress.
TEST_F(Sharing, TheLastStageLeavesNoReward)
{
    auto& achievements = CAchievementsController::sharedController();
    CAchievement* target = achievement(1);
    ASSERT_TRUE(target);
    achievements.setAchievementValue(1, 1000);
    for (int i = 0; i < target->getMaxStage(); ++i) achievements.completeAchievementCurrentStage(1);
    ASSERT_FALSE(target->isFinished());
    WindowAchievementsListView* view = WindowAchievementsListController::sharedController().view();
    open(view);
    CAchievementPlate* plate = view->visiblePlates().at(0);
    ASSERT_EQ(plate->getAchievementID(), 1);
    plate->getRewardItem()->activate();
    EXPECT_TRUE(target->isFinished());
    screen_.seconds(0.5f);
    EXPECT_TRUE(labelsShowing(plate, text("label_reward", "window_achievement")).empty());
    EXPECT_TRUE(plate->getProgressNode()->isVisible());
    EXPECT_EQ(plate->getPendingReward().getResourceAmount(), 0);
}

// A check ticked on a disconnected network does not stay: the next notification clears it.
TEST_F(Sharing, AnAchievementCheckNeedsTheNetwork)
{
    CAchievementsController::sharedController().setAchievementValue(2, 10);
    WindowAchievementsListView* view = WindowAchievementsListController::sharedController().view();
    open(view);
    CAchievementPlate* plate = view->visiblePlates().at(1);
    ASSERT_EQ(plate->getAchievementID(), 2);
    ASSERT_TRUE(plate->getFacebookItem().item);
    plate->getFacebookItem().item->activate();
    EXPECT_EQ(plate->getFbCheck(), 1);
    CSettings::shared().setMusicVolume(0.77f); // any change notifies
    screen_.frames(2);
    EXPECT_EQ(plate->getFbCheck(), 0);
    EXPECT_FALSE(plate->getFacebookItem().mark->isVisible());
}

// The addresses and texts that go out with a post.
TEST(SocialPosts, PagesAndTweetsCarryTheirParts)
{
    const std::string page = openGraphObjectPage("level", "7");
    EXPECT_NE(page.find("/acp/index.php/socialfb/view/level/0.0-0.0/"), std::string::npos) << page;
    EXPECT_EQ(page.substr(page.size() - 16), "/7?dsto=socialfb");
    const std::string tweet = socialTweet("Level 7!");
    EXPECT_EQ(tweet.rfind("Level 7! ", 0), 0u);
    EXPECT_EQ(tweet.substr(tweet.size() - 17), " #Android #vantor");
}
