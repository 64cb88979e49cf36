#include "windows/buildings/bonus/WindowDailyBonus.h"

#include "core/tables/params/CDTMainState.h"
#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "interface/dialogs/CDialogPopup.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/windows/WindowsQueueController.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "voyages/achievements/CAchievementsController.h"

using windows_test::labelsShowing;

namespace {

constexpr int kDay = WindowDailyBonusController::kDaySeconds;

class DailyBonus : public windows_test::ShippedGameTest
{
protected:
    void SetUp() override
    {
        windows_test::ShippedGameTest::SetUp();
        CDTMainState::setValueForKey("tutorial_completed", 1); // the gifts wait for its end
        setStock("gold", 0);
    }

    WindowDailyBonusController& bonus() { return WindowDailyBonusController::sharedController(); }
    static int storedDay() { return CDTMainState::getValueForKey("daily_current_day_key"); }

    // The once-a-second check at the clock's time; true when it queued the window.
    bool check()
    {
        bonus().update_time(1);
        return bonus().currentView() != nullptr;
    }

    // Opens the queued window and closes it with its reward button.
    void takeGift()
    {
        WindowDailyBonusView* view = bonus().currentView();
        ASSERT_TRUE(view);
        screen_.seconds(0.5f);
        ASSERT_TRUE(view->isOpen());
        view->getRewardButton()->activate();
        screen_.seconds(0.5f);
        ASSERT_EQ(bonus().currentView(), nullptr);
    }

    engine::ManualClock clock_{1.7e9};
};

} // namespace

// Nothing stored: the first check grants day 1. A day later to the second day 2; after day 5 day
// 1 again; a gap of two days restarts the streak. Every gift is paid once.
TEST_F(DailyBonus, TheStreakAdvancesByTheDay)
{
    CAchievementsController::sharedController().initialize();
    const auto streak = [] {
        const CAchievement* days = CAchievementsController::sharedController().findAchievement(25);
        return days ? days->getCount() : -1;
    };
    EXPECT_TRUE(check());
    EXPECT_EQ(storedDay(), 1);
    EXPECT_EQ(bonus().getNextTimeBonus(), kDay);
    takeGift();
    EXPECT_EQ(resources().getAmount("gold"), 100);

    clock_.advance(kDay - 1);
    EXPECT_FALSE(check());
    clock_.advance(1);
    EXPECT_TRUE(check());
    EXPECT_EQ(storedDay(), 2);
    takeGift();
    EXPECT_EQ(resources().getAmount("gold"), 300);

    for (int day = 3; day <= 5; ++day) {
        clock_.advance(kDay);
        EXPECT_TRUE(check());
        takeGift();
    }
    EXPECT_EQ(storedDay(), 5);
    const int daysInARow = streak();
    EXPECT_GE(daysInARow, 4); // each next day counted
    clock_.advance(kDay);
    EXPECT_TRUE(check());
    EXPECT_EQ(storedDay(), 1);
    takeGift();

    EXPECT_EQ(streak(), daysInARow + 1) << "the streak runs on past day 5";

    clock_.advance(2 * kDay);
    EXPECT_TRUE(check());
    EXPECT_EQ(storedDay(), 1);
    EXPECT_EQ(streak(), 1) << "a missed day starts the streak again";
    EXPECT_EQ(CDTMainState::getValueForKey("daily_time_key"), static_cast<int>(clock_.unixTime()));
    clock_.advance(kDay + 10);
    EXPECT_EQ(bonus().getNextTimeBonus(), 1);
}

// A double tap, the close button and going to the background all end in one payment.
TEST_F(DailyBonus, ClosingPaysTheGiftOnce)
{
    ASSERT_TRUE(check());
    WindowDailyBonusView* view = bonus().currentView();
    // Going to the background before the window has come pays nothing; the window still comes,
    // and going to the background once it has been seen closes it and pays.
    engine::NotificationCenter::shared().postNotification("applicationDidEnterBackground");
    screen_.seconds(2.0f);
    EXPECT_EQ(resources().getAmount("gold"), 0);
    ASSERT_TRUE(view->isOpen());
    engine::NotificationCenter::shared().postNotification("applicationDidEnterBackground");
    screen_.seconds(0.5f);
    EXPECT_EQ(bonus().currentView(), nullptr);
    EXPECT_EQ(resources().getAmount("gold"), 100);

    clock_.advance(kDay);
    ASSERT_TRUE(check());
    view = bonus().currentView();
    screen_.seconds(0.5f);
    ASSERT_TRUE(view->isOpen());
    EXPECT_EQ(labelsShowing(view, "Day 2").size(), 1u);
    view->getRewardButton()->activate();
    view->getRewardButton()->activate();
    view->getCloseButton()->activate();
    engine::NotificationCenter::shared().postNotification("applicationDidEnterBackground");
    screen_.seconds(0.5f);
    EXPECT_EQ(resources().getAmount("gold"), 300);
}

// The gift comes while the player is busy with the dialogs that greet a start, pressing back or
// tapping on through them. Until its window has been seen, neither the back key, nor a tap
// outside, nor the game going away closes it: the gift is paid only once it was on screen.
TEST_F(DailyBonus, TheGiftIsPaidOnlyOnceItsWindowWasSeen)
{
    auto& queue = WindowsQueueController::sharedController();
    auto& dialogs = DialogsQueueController::sharedController();
    engine::Ref<CDialogPopup> greeting = CDialogPopup::create("Welcome back!", 1);
    ASSERT_TRUE(greeting);
    dialogs.addDialogToQueue(greeting.get());
    screen_.seconds(1);
    ASSERT_TRUE(dialogs.isDialogActive(greeting->getDialogID()));
    ASSERT_TRUE(check());
    WindowDailyBonusView* view = bonus().currentView();
    screen_.seconds(0.4f);
    ASSERT_TRUE(view->isOpen());
    EXPECT_FALSE(greeting->isVisible()); // the gift stands alone

    const auto strayCloses = [&] {
        queue.closeCurrentWindow(); // the back key
        engine::Touch outside(1, {2, 2});
        view->onTouchBegan(&outside);
        view->onTouchEnded(&outside);
        engine::NotificationCenter::shared().postNotification("applicationDidEnterBackground");
    };
    strayCloses();
    screen_.seconds(0.5f);
    EXPECT_TRUE(view->isOpen());
    EXPECT_EQ(resources().getAmount("gold"), 0);

    screen_.seconds(1.5f); // its show has played
    queue.closeCurrentWindow();
    screen_.seconds(0.5f);
    EXPECT_EQ(bonus().currentView(), nullptr);
    EXPECT_EQ(resources().getAmount("gold"), 100);
    EXPECT_TRUE(greeting->isVisible()); // and the greeting goes on
}

// A gift granted in a start that ended before its window was seen (the player left while other
// windows stood in front) is owed: the next start shows it again and pays it, and the streak does
// not move on for it.
TEST_F(DailyBonus, AGiftThatWasNeverSeenComesAtTheNextStart)
{
    const int granted = static_cast<int>(clock_.unixTime()) - 3600;
    CDTMainState::setValueForKey("daily_time_key", granted);
    CDTMainState::setValueForKey("daily_current_day_key", 2);
    CDTMainState::setValueForKey("daily_gift_unpaid_key", 1);
    ASSERT_TRUE(check());
    screen_.seconds(0.5f);
    EXPECT_EQ(labelsShowing(bonus().currentView(), "Day 2").size(), 1u);
    takeGift();
    EXPECT_EQ(resources().getAmount("gold"), 200);
    EXPECT_EQ(storedDay(), 2);
    EXPECT_EQ(CDTMainState::getValueForKey("daily_time_key"), granted);
    EXPECT_FALSE(check()); // paid: nothing more until the next day
}

// What does not fit under the limit waits as extra.
TEST_F(DailyBonus, AGiftLargerThanTheStorageParksTheRest)
{
    const int gold = resources().getResourceID("gold");
    ASSERT_TRUE(check());
    screen_.seconds(0.5f);
    resources().setResourceLimit(gold, 60);
    bonus().currentView()->getRewardButton()->activate();
    EXPECT_EQ(resources().getAmount(gold), 60);
    EXPECT_EQ(resources().getExtraAmount(gold), 40);
}
