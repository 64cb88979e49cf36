#include <vector>

#include "core/common/GameFunctions.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "interface/common/UIStyle.h"
#include "online/gameservices/GameCenterManager.h"
#include "online/server/DeviceFacts.h"
#include "online/server/ServerRequestType.h"
#include "online/server/ServerResponse.h"
#include "online/session/GameSession.h"
#include "support/common/FakeDevice.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "windows/social/prompts/WindowGameService.h"
#include "windows/social/prompts/WindowRateUs.h"

using windows_test::labelsShowing;
using windows_test::menuItems;

namespace {

// A device that counts the store pages it was asked to open.
class StoreDevice final : public QuietDevice
{
public:
    void openMarketWithRate() override { ++ratePages; }
    int ratePages = 0;
};

struct OnlineDevice final : IDeviceFacts
{
    bool checkConnect() const override { return true; }
};

// Game services of a platform that has none: nobody can ever sign in.
class NoGameServices final : public IDashboard
{
public:
    bool init() { return true; }
    bool canSignIn() override { return false; }
    bool isSessionValid() override { return false; }
    void open() override {}
    void initDashboard() override {}
    void openAchivents() override {}
    void openLeaderBoard() override {}
    std::string getCenterID() override { return ""; }
    void sendAchievementProgress(const std::string&, int) override {}
    void sendLeaderboardProgress(const std::string&, int) override {}
};

class Prompts : public windows_test::ShippedGameTest
{
protected:
    WindowRateUsController& rateUs() { return WindowRateUsController::sharedController(); }
    WindowsQueueController& queue() { return WindowsQueueController::sharedController(); }

    // Lets the server session hear login answers, and answers at which of them the prompt came,
    // closing it with "later".
    std::vector<int> promptsOver(int logins)
    {
        std::vector<int> shown;
        for (int login = 1; login <= logins; ++login) {
            HttpResponse answer;
            answer.requestType = kServerRequestLogin;
            answer.statusCode = 200;
            answer.body["data"]["asess"] = login;
            CGameSession::shared()->onServerResponse(&answer);
            screen_.seconds(0.5f);
            if (WindowRateUsView* view = rateUs().currentView()) {
                shown.push_back(login);
                press(view, text("rate_us_btn_later", "rate_us_window", "Позже"));
            }
        }
        return shown;
    }

    // Presses the button showing the caption and lets the window close.
    void press(CWindowView* view, const std::string& caption)
    {
        engine::MenuItem* button = nullptr;
        for (engine::MenuItem* item : menuItems(view))
            if (!labelsShowing(item, caption).empty()) button = item;
        ASSERT_TRUE(button) << caption;
        button->activate();
        screen_.seconds(0.6f);
    }

    static void setRatingParam(const char* name, const char* type, const char* value)
    {
        Json::Value row;
        row["namespace"] = "app_rating";
        row["var_name"] = name;
        row["var_type"] = type;
        row["value_text"] = value;
        Json::Value condition;
        condition["namespace"] = "app_rating";
        condition["var_name"] = name;
        ManagerMainParam::sharedManager().deleteData(condition);
        ManagerMainParam::sharedManager().insertData(row);
        ManagerMainParam::sharedManager().init();
    }
};

} // namespace

// With the shipped defaults the prompt comes at the 10th and the 20th login, and "later" leaves
// the player free to rate; after "rate" it never comes again.
TEST_F(Prompts, RateUsComesEveryTenthLoginUntilRated)
{
    auto* store = engine::createWith<StoreDevice>();
    CDeviceInfo::setShared(store);
    setCurrentXPLevel(1);
    EXPECT_EQ(promptsOver(20), (std::vector<int>{10, 20}));
    EXPECT_EQ(CDTMainState::getValueForKey(WindowRateUsController::kCountKey), 0);
    EXPECT_EQ(CDTMainState::getValueForKey(WindowRateUsController::kRatedKey), 0);

    promptsOver(9);
    rateUs().updateSession();
    screen_.seconds(0.5f);
    ASSERT_TRUE(rateUs().currentView());
    press(rateUs().currentView(), text("rate_us_btn_rate", "rate_us_window", "Оценить"));
    EXPECT_EQ(store->ratePages, 1);
    EXPECT_EQ(CDTMainState::getValueForKey(WindowRateUsController::kRatedKey), 1);
    EXPECT_EQ(rateUs().currentView(), nullptr);
    EXPECT_TRUE(promptsOver(30).empty());
}

// Below the required level logins are not counted at all; a level stored as text is not a level,
// so the default of 1 holds.
TEST_F(Prompts, RateUsCountsOnlyFromTheRequiredLevel)
{
    setRatingParam("required_level", "I", "5");
    setRatingParam("required_session", "S", "2");
    EXPECT_TRUE(promptsOver(12).empty());
    EXPECT_EQ(CDTMainState::getValueForKey(WindowRateUsController::kCountKey), 0);
    setCurrentXPLevel(5);
    EXPECT_EQ(promptsOver(10), (std::vector<int>{10}));
}

// Each game-service button hands over and closes the window.
TEST_F(Prompts, GameServiceButtonsCloseTheWindow)
{
    auto& services = WindowGameServiceController::sharedController();
    for (const char* key : {"game_service_achievement", "game_service_leaderboard"}) {
        SCOPED_TRACE(key);
        WindowGameServiceView* view = services.view();
        open(view);
        press(view, text(key, "game_service_window"));
        EXPECT_EQ(services.currentView(), nullptr);
        EXPECT_FALSE(queue().activeWindowExists());
    }
}

// Offline the sign-in prompt does not come, and neither does the connection error; online it
// comes, and "yes" closes it; where no game services exist it never comes.
TEST_F(Prompts, TheSignInPromptComesOnlyOnline)
{
    auto& signIn = WindowAchievementGameServiceController::sharedController();
    CGameSession::shared()->scheduleCheckConnection(0);
    EXPECT_EQ(signIn.view(), nullptr);
    screen_.seconds(0.5f);
    EXPECT_FALSE(queue().activeWindowExists());

    setDeviceFacts(std::make_unique<OnlineDevice>());
    CGameSession::shared()->scheduleCheckConnection(0);
    WindowAchievementGameServiceView* view = signIn.view();
    open(view);
    press(view, text("btn_yes", "achievement_game_service_window"));
    EXPECT_EQ(signIn.currentView(), nullptr);

    // Online, but on a platform without game services, the offer would lead nowhere.
    CGameCenterManager::sharedManager()->setDashboard(engine::createWith<NoGameServices>());
    EXPECT_EQ(signIn.view(), nullptr);
}
