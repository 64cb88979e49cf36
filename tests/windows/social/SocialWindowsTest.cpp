#include <functional>
#include <map>

#include "core/common/GameFunctions.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/params/ManagerMainParam.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "interface/common/UIStyle.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/popups/CPopupNoResources.h"
#include "map/utils/MapUtils.h"
#include "online/server/DeviceFacts.h"
#include "online/session/GameSession.h"
#include "online/settings/Settings.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "voyages/achievements/CAchievement.h"
#include "voyages/achievements/CAchievementsController.h"
#include "windows/shop/shortdeal/WindowShortDeal.h"
#include "windows/shop/unlock/WindowUnlockArea.h"
#include "windows/social/achievements/WindowAchievementsList.h"
#include "windows/social/leaderboard/WindowLeaderboard.h"
#include "windows/social/levelup/WindowLevelUp.h"
#include "windows/social/prompts/WindowGameService.h"
#include "windows/social/prompts/WindowRateUs.h"
#include "windows/social/prompts/WindowUpdateVersion.h"
#include "windows/social/screenshot/WindowScreenshot.h"

using windows_test::labelsShowing;

namespace {

struct OnlineDevice final : IDeviceFacts
{
    bool checkConnect() const override { return true; }
};

class SocialWindows : public windows_test::ShippedGameTest
{
protected:
    static int id(const char* name) { return resources().getResourceID(std::string(name)); }
    static int amount(const char* name) { return resources().getAmount(std::string(name)); }

    static WindowLevelUpController& levelUps()
    {
        return WindowLevelUpController::sharedController();
    }
    static WindowShortDealController& deals()
    {
        return WindowShortDealController::sharedController();
    }

    // The number of objects each level announces in the shipped content.
    static std::map<int, int> announcedPerLevel()
    {
        std::map<int, int> count;
        for (const auto& [objectId, info] : ManagerObject::sharedManager().getObjects()) {
            (void)objectId;
            if (info.getEventID() < 1 && WindowLevelUpController::isAnnouncedKind(info.getType()))
                ++count[info.getUserXPLevel()];
        }
        return count;
    }

    // Presses a button of the window and runs frames until it has closed.
    void pressAndWait(engine::MenuItem* button)
    {
        ASSERT_TRUE(button);
        button->activate();
        screen_.seconds(0.6f);
    }

    ResBundle goldRevenue(int gold) const
    {
        ResBundle revenue;
        revenue.addResource(ResPack(id("gold"), gold));
        revenue.setMainResourceID(id("gold"));
        return revenue;
    }
};

} // namespace

// Each window builds on the shipped content, opens inside the screen, draws its body and leaves
// nothing behind once closed. Its picture goes to the build folder's screenshots.
TEST_F(SocialWindows, EachBuildsOpensAndClosesCleanly)
{
    int busiest = 2;
    for (const auto& [level, count] : announcedPerLevel())
        if (level > 1 && count > announcedPerLevel()[busiest]) busiest = level;
    ResBundle revenue = goldRevenue(40);
    const std::vector<std::pair<const char*, std::function<CWindowView*()>>> openers{
        {"level-up", [&] { return levelUps().view(busiest); }},
        {"level-up-plain", [] { return levelUps().view(900); }},
        {"unlock-area",
         [] {
             WindowUnlockAreaController::sharedController().setTargetAreaID(1);
             return WindowUnlockAreaController::sharedController().view();
         }},
        {"short-deal", [&] { return deals().view(7, ResPack(id("wood"), 10), revenue); }},
        {"achievements",
         [] {
             CAchievementsController::sharedController().initialize();
             CAchievementsController::sharedController().setAchievementValue(2, 60);
             CAchievementsController::sharedController().setAchievementValue(3, 4);
             return WindowAchievementsListController::sharedController().view();
         }},
        {"leaderboard-login",
         [] { return WindowLeaderboardController::sharedController().view(); }},
        {"leaderboard",
         [] {
             CSettings::shared().fbDidLogin();
             Json::Value rows(Json::arrayValue);
             for (int i = 1; i <= 7; ++i) {
                 Json::Value row;
                 row["idx"] = i;
                 row["name_user"] = "Skipper " + std::to_string(i);
                 row["fb_id"] = "id" + std::to_string(i);
                 row["am_resource_rate"] = 1000 - 90 * i;
                 row["user_level"] = 12 - i;
                 rows.append(row);
             }
             CDTLeaderboardTable::shared().insertData(rows);
             return WindowLeaderboardController::sharedController().view();
         }},
        {"screenshot",
         [] {
             CSettings::shared().twDidLogin();
             CSettings::shared().fbDidLogin();
             return WindowScreenshotController::sharedController().view();
         }},
        {"rate-us", [] { return WindowRateUsController::sharedController().view(); }},
        {"game-service", [] { return WindowGameServiceController::sharedController().view(); }},
        {"game-service-sign-in",
         [] {
             setDeviceFacts(std::make_unique<OnlineDevice>());
             CGameSession::shared()->scheduleCheckConnection(0);
             return WindowAchievementGameServiceController::sharedController().view();
         }},
        {"update-version-expired",
         [] {
             Json::Value row;
             row["namespace"] = "app";
             row["var_name"] = "required_version_android";
             row["var_type"] = "S";
             row["value_text"] = "99.0.0";
             ManagerMainParam::sharedManager().insertData(row);
             ManagerMainParam::sharedManager().init();
             return WindowUpdateVersionController::sharedController().view();
         }},
    };
    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    auto& queue = WindowsQueueController::sharedController();
    for (const auto& [name, make] : openers) {
        SCOPED_TRACE(name);
        engine::Ref<CWindowView> view = make();
        ASSERT_NO_FATAL_FAILURE(showInsideTheScreen(view, name, 1.5f));
        if (std::string(name) == "screenshot") {
            const engine::Image& picture =
                WindowScreenshotController::sharedController().getModel().getScreenshotFrame();
            EXPECT_EQ(picture.getWidth(), 512);
            EXPECT_EQ(picture.getHeight(), 384);
            EXPECT_TRUE(picture.saveToFile(folder + "screenshot-picture.png"));
        }
        if (std::string(name) == "update-version-expired") {
            queue.closeCurrentWindow();
            screen_.seconds(0.6f);
            EXPECT_TRUE(view->isOpen()); // an expired client cannot be played
            continue;
        }
        closeLeavingNothing(view, 0.6f);
    }
}

// The new level is stored only once the window has gone; closing pays the fixed reward once, and
// reaching level 2 sets the level achievement to 2.
TEST_F(SocialWindows, LevelUpStoresTheLevelAndPaysOnlyOnClose)
{
    CAchievementsController::sharedController().initialize();
    const int before = getCurrentXPLevel();
    setStock("gold", 0);
    setStock("crystal", 0);
    const int xpBefore = amount("xp");
    WindowLevelUpView* view = levelUps().view(2);
    open(view);
    EXPECT_EQ(getCurrentXPLevel(), before);
    EXPECT_EQ(amount("gold"), 0);

    view->getRewardButton()->activate();
    view->getRewardButton()->activate();
    EXPECT_EQ(amount("gold"), 20);
    EXPECT_EQ(amount("crystal"), 1);
    EXPECT_EQ(amount("xp") - xpBefore, 10);
    EXPECT_EQ(getCurrentXPLevel(), before); // still closing
    screen_.seconds(0.6f);
    EXPECT_EQ(levelUps().currentView(), nullptr);
    EXPECT_EQ(getCurrentXPLevel(), 2);
    EXPECT_EQ(amount("gold"), 20);
    const CAchievement* levels = CAchievementsController::sharedController().findAchievement(1);
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->getCount(), 2);
}

// The window comes by itself, often while the player is tapping on through something else: a tap
// outside it closes it (and pays) only once its show has played, not the moment it stands open.
TEST_F(SocialWindows, AStrayTapDoesNotCloseTheLevelUpBeforeItsShow)
{
    setStock("gold", 0);
    WindowLevelUpView* view = levelUps().view(2);
    open(view);
    const auto tapOutside = [] {
        engine::Touch touch(1, {5, 5});
        std::vector<engine::Touch*> touches{&touch};
        auto& dispatcher = engine::Director::shared().getTouchDispatcher();
        dispatcher.touchesBegan(touches);
        dispatcher.touchesEnded(touches);
    };
    tapOutside();
    EXPECT_TRUE(view->isOpen());
    EXPECT_EQ(amount("gold"), 0);
    screen_.seconds(1.0f);
    tapOutside();
    EXPECT_EQ(view->getWindowState(), kWindowStateClosing);
    EXPECT_EQ(amount("gold"), 20);
}

// A second level reached while the first window is under way waits for it, and then gets a
// window of its own that pays and stores its own level.
TEST_F(SocialWindows, ALevelReachedDuringTheWindowWaitsItsTurn)
{
    setStock("gold", 0);
    WindowLevelUpView* first = levelUps().view(2);
    open(first);
    EXPECT_EQ(levelUps().view(3), nullptr);
    EXPECT_EQ(levelUps().view(3), nullptr); // asked twice, still one more window
    EXPECT_EQ(levelUps().getPendingLevels().size(), 1u);
    EXPECT_EQ(first->getLevel(), 2);

    pressAndWait(first->getRewardButton());
    EXPECT_EQ(getCurrentXPLevel(), 2);
    EXPECT_EQ(amount("gold"), 20);
    WindowLevelUpView* second = levelUps().currentView();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getLevel(), 3);
    screen_.seconds(0.5f);
    ASSERT_TRUE(second->isOpen());
    pressAndWait(second->getRewardButton());
    EXPECT_EQ(getCurrentXPLevel(), 3);
    EXPECT_EQ(amount("gold"), 40);
    EXPECT_EQ(levelUps().currentView(), nullptr);
    EXPECT_TRUE(levelUps().getPendingLevels().empty());
}

// The plates: at most four, none (and the shorter window with the greeting alone) for a level
// that unlocks nothing.
TEST_F(SocialWindows, LevelUpShowsAtMostFourUnlockedObjects)
{
    int crowded = 0;
    for (const auto& [level, count] : announcedPerLevel())
        if (level > 1 && count > 4) crowded = level;
    if (crowded > 0) {
        WindowLevelUpView* view = levelUps().view(crowded);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->getPlates().size(), 4u);
        open(view);
        pressAndWait(view->getRewardButton());
    }
    ASSERT_EQ(levelUps().currentView(), nullptr);
    WindowLevelUpView* plain = levelUps().view(900);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->getPlates().empty());
    EXPECT_EQ(plain->getBackground()->getContentSize().height, 255);
    EXPECT_EQ(labelsShowing(plain, text("label_great", "window_levelup")).size(), 1u);
}

// The top part's art reaches down to the greeting, which stands just above the plates (or above
// the reward strip of a level that unlocks nothing): no bare band of parchment between them, and
// nothing over the greeting. The title keeps above the sea picture.
TEST_F(SocialWindows, LevelUpGreetingMeetsWhatComesBelowIt)
{
    int busiest = 2;
    for (const auto& [level, count] : announcedPerLevel())
        if (level > 1 && count > announcedPerLevel()[busiest]) busiest = level;
    for (int level : {busiest, 900}) {
        SCOPED_TRACE(level);
        WindowLevelUpView* view = levelUps().view(level);
        ASSERT_TRUE(view);
        engine::Node* body = view->getBackground();
        std::string greeting = text("label_great", "window_levelup");
        if (!view->getPlates().empty()) greeting += " " + text("label_bonus", "window_levelup");
        const std::vector<engine::Label*> found = labelsShowing(view, greeting);
        ASSERT_EQ(found.size(), 1u);
        // A box in the body's points, whatever the parent it is drawn on.
        auto inBody = [body](const engine::Node& node, const engine::Size& size,
                             const engine::Vec2& anchor) {
            const engine::Vec2 at = node.getPosition();
            const engine::Vec2 low = body->convertToNodeSpace(node.getParent()->convertToWorldSpace(
                {at.x - anchor.x * size.width, at.y - anchor.y * size.height}));
            return engine::Rect(low.x, low.y, size.width, size.height);
        };
        const engine::Label& label = *found.front();
        const engine::Rect words = inBody(label, label.getContentSize(), label.getAnchorPoint());
        float below = 0; // the top of what stands under the greeting
        for (const auto& plate : view->getPlates())
            below =
                std::max(below, inBody(*plate, plate->getContentSize(), {0.5f, 0.5f}).getMaxY());
        if (view->getPlates().empty()) {
            const std::vector<engine::Label*> reward =
                labelsShowing(view, text("label_reward", "window_levelup"));
            ASSERT_EQ(reward.size(), 1u);
            const engine::Node* strip = reward.front()->getParent()->getParent();
            below = inBody(*strip, strip->getContentSize(), strip->getAnchorPoint()).getMaxY();
        }
        EXPECT_GT(words.getMinY(), below);
        EXPECT_LT(words.getMinY() - below, 16);
        // The top part's art covers the greeting: its lower edge lies below the greeting.
        const engine::Node* top = label.getParent();
        EXPECT_LT(inBody(*top, top->getContentSize(), top->getAnchorPoint()).getMinY(),
                  words.getMinY());
        open(view);
        pressAndWait(view->getRewardButton());
        ASSERT_EQ(levelUps().currentView(), nullptr);
    }
}

// What does not fit under the limit waits as extra.
TEST_F(SocialWindows, ALevelRewardLargerThanTheStorageParksTheRest)
{
    setStock("gold", 0);
    WindowLevelUpView* view = levelUps().view(2);
    open(view);
    resources().setResourceLimit(id("gold"), 15);
    view->getRewardButton()->activate();
    EXPECT_EQ(amount("gold"), 15);
    EXPECT_EQ(resources().getExtraAmount(id("gold")), 5);
}

// With enough of the cost the deal is paid and credited at once and the window closes; every
// pack of the revenue is credited in full, also one paid only by chance elsewhere.
TEST_F(SocialWindows, AShortDealWithEnoughPaysAndCredits)
{
    setStock("wood", 30);
    setStock("gold", 0);
    setStock("food", 0);
    ResBundle revenue = goldRevenue(40);
    revenue.addResource(ResPack(id("food"), 6, 0, 30));
    WindowShortDealView* view = deals().view(7, ResPack(id("wood"), 10, 0, 50), revenue);
    open(view);
    EXPECT_EQ(deals().view(8, ResPack(id("wood"), 99), revenue), view); // the same offer
    EXPECT_EQ(labelsShowing(view, "+40").size(), 1u);
    EXPECT_EQ(labelsShowing(view, "-10").size(), 1u);
    view->getAcceptButton()->activate();
    view->getAcceptButton()->activate();
    EXPECT_EQ(amount("wood"), 20);
    EXPECT_EQ(amount("gold"), 40);
    EXPECT_EQ(amount("food"), 6);
    screen_.seconds(0.6f);
    EXPECT_EQ(deals().currentView(), nullptr);
}

// Too little: the popup offers exactly the lack, once however often accept is pressed; buying it
// pays the whole cost and credits the revenue. A purchase after the window has started closing
// pays nothing.
TEST_F(SocialWindows, AShortDealLackWaitsForOnePopup)
{
    setStock("wood", 4);
    setStock("gold", 0);
    setStock("crystal", 100);
    WindowShortDealView* view = deals().view(7, ResPack(id("wood"), 10), goldRevenue(40));
    open(view);
    view->getAcceptButton()->activate();
    engine::Ref<CPopupNoResources> popup = deals().getAction().getPendingPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getMissing().at(id("wood")), 6);
    view->getAcceptButton()->activate();
    EXPECT_EQ(deals().getAction().getPendingPopup(), popup.get());
    screen_.seconds(0.5f);
    ASSERT_TRUE(popup->getBuyItem(id("wood")));
    popup->onClickResourceItem(popup->getBuyItem(id("wood")));
    EXPECT_EQ(amount("wood"), 0);
    EXPECT_EQ(amount("gold"), 40);
    screen_.seconds(1.0f);
    EXPECT_EQ(deals().currentView(), nullptr);

    // A second offer, closed while its popup is up: the popup goes with the window.
    setStock("wood", 4);
    view = deals().view(9, ResPack(id("wood"), 10), goldRevenue(40));
    open(view);
    view->getAcceptButton()->activate();
    popup = deals().getAction().getPendingPopup();
    ASSERT_TRUE(popup);
    view->getRefuseButton()->activate();
    EXPECT_EQ(deals().getAction().getPendingPopup(), nullptr);
    screen_.seconds(1.0f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(amount("wood"), 4);
    EXPECT_EQ(amount("gold"), 40);
}

// An area out of reach shows its first-grade prices on grey buttons; either press only brings the
// notice, charges nothing and keeps the window. A second opening for another area while the view
// is under way keeps the first area.
TEST_F(SocialWindows, AnAreaOutOfReachOnlyGetsANotice)
{
    setStock("gold", 100000);
    setStock("crystal", 1000);
    auto& areas = WindowUnlockAreaController::sharedController();
    areas.setTargetAreaID(2);
    const int areaObject = ManagerObject::getObjectID(getAreaObjectName(2));
    ASSERT_GT(areaObject, 0);
    const ResBundle& cost = ManagerObject::getGradeCost(areaObject, 1);
    EXPECT_EQ(areas.getModel().getGoldCost(), cost.getResourceAmount(id("gold")));
    EXPECT_EQ(areas.getModel().getCrystalCost(), cost.getResourceAmount(id("crystal")));
    EXPECT_EQ(areas.getModel().getAvailabilityFlag(), 0);
    WindowUnlockAreaView* view = areas.view();
    areas.setTargetAreaID(3);
    EXPECT_EQ(areas.getModel().getTargetAreaID(), 2);
    open(view);
    for (int tag : {WindowUnlockAreaView::kTagGold, WindowUnlockAreaView::kTagCrystal}) {
        view->getButton(tag)->activate();
        screen_.seconds(0.5f);
        EXPECT_TRUE(view->isOpen());
        EXPECT_TRUE(DialogsQueueController::sharedController().activeDialogExists());
    }
    EXPECT_EQ(amount("gold"), 100000);
    EXPECT_EQ(amount("crystal"), 1000);
}
