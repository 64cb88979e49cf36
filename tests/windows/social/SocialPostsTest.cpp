/*
 * Checks what reaches Facebook and Twitter when a level-up window closes or an achievement stage
 * is collected. The fixture installs makers that hand out fake networks, and the fakes append
 * their posts to one shared list as lines starting with "fb" or "tw". Each test sets the checks in
 * CSettings, opens a window, presses its reward button and reads that list. The makers and logins
 * have to be in place before a window is opened.
 */
#include <string>
#include <vector>

#include "online/settings/Settings.h"
#include "online/social/FacebookManager.h"
#include "online/social/TwitterManager.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "voyages/achievements/CAchievementsController.h"
#include "windows/social/achievements/WindowAchievementsList.h"
#include "windows/social/common/SocialPosts.h"
#include "windows/social/levelup/WindowLevelUp.h"

namespace {

// What reached the networks, one line a post.
std::vector<std::string> posts;

// The session is valid from the start, so no login has to be played through. Open graph actions
// are recorded; the other calls do nothing or return a fixed value.
class LoggedInFacebook final : public IFacebook
{
public:
    void initWithSesionDelegate(const std::string&, IFBSessionDelegate*) override {}
    void authorize(const std::vector<std::string>&) override {}
    void logout() override {}
    bool isSessionValid() override { return true; }
    using IFacebook::requestWithGraphPath;
    // Without the using line above, this override would hide the base's other overloads of the
    // same name.
    int requestWithGraphPath(const std::string&, IFBRequestDelegate*) override { return 1; }
    void postOpenGraphAction(const FBOpenGraphActionInfo& action) override
    {
        // Object "level" with action "reach" becomes "fb level reach " followed by the page's url.
        posts.push_back("fb " + action.objectName + " " + action.actionName + " " + action.url);
    }
    std::string getToken() override { return "token"; }
    void logEvent(FBEventType, CValue*) override {}
    void postPhoto(const engine::Image&, IFBRequestDelegate*) override {}
};

class LoggedInTwitter final : public ITwitter
{
public:
    std::string getCachedAccountIdentifier() override { return {}; }
    void initWithSessionDelegate(const std::string&, const std::string&,
                                 ITwitterSessionDelegate*) override
    {}
    void authorize() override {}
    void logout() override {}
    bool isSessionValid() override { return true; }
    void doMeRequest(ITwitterRequestDelegate*) override {}
    void postMessage(const std::string& text, ITwitterRequestDelegate*) override
    {
        posts.push_back("tw " + text);
    }
    void postPhoto(const engine::Image&, ITwitterRequestDelegate*) override {}
};

class Posts : public windows_test::ShippedGameTest
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        // A maker builds a new fake at each call, so the record is kept in the file-wide list and
        // not in the fakes.
        IFacebookFactory::setMaker([] { return std::unique_ptr<IFacebook>(new LoggedInFacebook); });
        ITwitterFactory::setMaker([] { return std::unique_ptr<ITwitter>(new LoggedInTwitter); });
        CSettings::shared().fbDidLogin();
        CSettings::shared().twDidLogin();
        // The list outlives a single test, so lines left by an earlier one are dropped here.
        posts.clear();
    }

    static bool endsWith(const std::string& text, const std::string& end)
    {
        // The sizes are compared first because they are unsigned: for "ab" and "abc", 2 - 3 would
        // wrap round and compare would throw.
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
};

} // namespace

// With both checks set, closing the level-up window posts one "reach" of the level's page and
// one tweet, once each however the window is closed.
TEST_F(Posts, ALevelUpPostsOnceToEachCheckedNetwork)
{
    CSettings::shared().setCheckStateFBLevelUp(true);
    CSettings::shared().setCheckStateTWLevelUp(true);
    WindowLevelUpView* view = WindowLevelUpController::sharedController().view(2);
    open(view);
    view->getRewardButton()->activate();
    // A second request to close, made while the first is under way, must add no post.
    view->removeWindow();
    screen_.seconds(0.6f);
    ASSERT_EQ(posts.size(), 2u);
    // rfind with position 0 can match only at the start, which makes this a "starts with" check.
    EXPECT_EQ(posts[0].rfind("fb level reach ", 0), 0u) << posts[0];
    EXPECT_TRUE(endsWith(posts[0], "/2?dsto=socialfb")) << posts[0];
    EXPECT_EQ(posts[1].rfind("tw ", 0), 0u);
    EXPECT_TRUE(endsWith(posts[1], " #Android #vantor")) << posts[1];

    // Unchecked, the next level posts nothing.
    CSettings::shared().setCheckStateFBLevelUp(false);
    CSettings::shared().setCheckStateTWLevelUp(false);
    posts.clear();
    view = WindowLevelUpController::sharedController().view(3);
    open(view);
    view->getRewardButton()->activate();
    EXPECT_TRUE(posts.empty());
}

// A stage collected with only the Twitter check set tweets the achievement's name and posts
// nothing to Facebook.
TEST_F(Posts, ACollectedStagePostsToTheCheckedNetworkOnly)
{
    auto& achievements = CAchievementsController::sharedController();
    achievements.initialize();
    achievements.setAchievementValue(2, 10);
    // The checks are kept per achievement; the second argument is its id.
    CSettings::shared().setCheckStateFBAchievement(false, 2);
    CSettings::shared().setCheckStateTWAchievement(true, 2);
    WindowAchievementsListView* view = WindowAchievementsListController::sharedController().view();
    open(view);
    CAchievementPlate* plate = nullptr;
    for (CAchievementPlate* shown : view->visiblePlates())
        if (shown->getAchievementID() == 2) plate = shown;
    ASSERT_TRUE(plate);
    plate->getRewardItem()->activate();
    ASSERT_EQ(posts.size(), 1u);
    const std::string name = achievements.findAchievement(2)->getStageInfo(0)->getName();
    EXPECT_EQ(posts[0],
              "tw " + socialTweet(tweetMessage("achievement", "{achievement_name}", name)));
    // The comparison above would also pass if both sides left the placeholder unfilled; this one
    // demands the name itself.
    EXPECT_NE(posts[0].find(name), std::string::npos);
}
