#include <climits>

#include "core/common/GameFunctions.h"
#include "core/tables/design/DesignTables.h"
#include "tests/interface/hud/HudHarness.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/tutorial/TutorialController.h"
#include "windows/buildings/exit/WindowExitGame.h"
#include "windows/social/levelup/WindowLevelUp.h"

namespace {

void openExitWindow()
{
    WindowsQueueController::sharedController().addWindowToQueue(
        WindowExitGameController::sharedController().view());
}

} // namespace

// Collected gold is credited at once, and so is what collecting it counts (so that a kill in the
// flight loses none of it), but its counter waits for the flight: half a second of delay, 1.5 s
// on the curve and a short fade.
TEST_F(HudTest, ADropReachesItsCounterOnlyWhenItLands)
{
    const int gold = resources().getGoldResourceID();
    const int before = resources().getAmount(gold);
    CAchievementsController::sharedController().initialize();
    const CAchievement* collected =
        CAchievementsController::sharedController().findAchievement(kAchievementCollectGold);
    ASSERT_TRUE(collected);
    const int collectedBefore = collected->getCount();
    hud_->collectResourceDrop(ResPack(gold, 25), {500, 400}, 0.5f);
    resources().addResource(gold, 25);
    EXPECT_EQ(plays("drop_gold"), 1);
    frames(1);
    EXPECT_EQ(counter(gold), std::to_string(before));
    seconds(1.9f);
    EXPECT_EQ(counter(gold), std::to_string(before));
    EXPECT_EQ(collected->getCount(), collectedBefore + 25); // counted with the credit
    seconds(0.3f);
    EXPECT_EQ(counter(gold), std::to_string(before + 25));
    EXPECT_EQ(collected->getCount(), collectedBefore + 25); // and not again on landing
    EXPECT_EQ(hud_->getModel()->getDroppingResourceAmount(gold), 0);
}

// Spending while the drop is still flying is not undone when it lands, and a change during a
// flight shows without the flying part until the drop catches up.
TEST_F(HudTest, ACounterShowsTheRealAmountLessWhatIsStillFlying)
{
    const int gold = resources().getGoldResourceID();
    resources().subtractResource(gold, resources().getAmount(gold));
    frames(1);
    EXPECT_EQ(counter(gold), "0");

    hud_->collectResourceDrop(ResPack(gold, 10), {300, 300}, 0);
    resources().addResource(gold, 10);
    resources().subtractResource(gold, 8);
    frames(1);
    EXPECT_EQ(counter(gold), "0");
    seconds(1.7f);
    EXPECT_EQ(counter(gold), "2");

    hud_->collectResourceDrop(ResPack(gold, 5), {300, 300}, 0);
    resources().addResource(gold, 5);
    resources().addResource(gold, 3);
    frames(1);
    EXPECT_EQ(counter(gold), "5");
    seconds(1.7f);
    EXPECT_EQ(counter(gold), "10");
}

// A collect credits its drop when it starts and flies it when its bar is full: the counter holds
// the amount back all the while, and a held drop that never flies lands at once.
TEST_F(HudTest, AHeldDropWaitsForItsFlightHoweverLateItStarts)
{
    const int gold = resources().getGoldResourceID();
    const int before = resources().getAmount(gold);
    hud_->holdResourceDrop(ResPack(gold, 25));
    resources().addResource(gold, 25);
    seconds(3);
    EXPECT_EQ(counter(gold), std::to_string(before));
    hud_->flyResourceDrop(ResPack(gold, 25), {500, 400}, 0.5f);
    seconds(1.9f);
    EXPECT_EQ(counter(gold), std::to_string(before));
    seconds(0.3f);
    EXPECT_EQ(counter(gold), std::to_string(before + 25));

    hud_->holdResourceDrop(ResPack(gold, 5));
    resources().addResource(gold, 5);
    hud_->onEventResourceDropCollected(ResPack(gold, 5));
    frames(1);
    EXPECT_EQ(counter(gold), std::to_string(before + 30));
    EXPECT_EQ(hud_->getModel()->getDroppingResourceAmount(gold), 0);
}

// Without a label to fly the drop counts as arrived at once.
TEST_F(HudTest, ADropWithoutAnIconArrivesAtOnce)
{
    const int xp = resources().getXPResourceID();
    const int before = hud_->getModel()->getDisplayedResourceAmount(xp);
    resources().addResource(xp, 3);
    hud_->collectResourceDrop(ResPack(0, 3), {0, 0}, 0.5f); // no such resource, no icon
    EXPECT_EQ(hud_->getModel()->getDisplayedResourceAmount(xp), before + 3);
}

// A jump over several levels reaches the highest in one frame; a prosperity level is stored.
TEST_F(HudTest, LevelsFollowTheRealAmounts)
{
    InterfaceModel& model = *hud_->getModel();
    const int xp = resources().getXPResourceID();
    model.setCurrentLevelXP(3);
    resources().addResource(xp, CDTGradations::levelXPToAmount(5) + 1 - resources().getAmount(xp));
    EXPECT_EQ(model.getExpectedLevelXP(), 5);
    frames(1);
    EXPECT_EQ(model.getCurrentLevelXP(), 5);
    EXPECT_EQ(model.getDisplayedResourceMinAmount(xp), CDTGradations::levelXPToAmount(5));
    EXPECT_EQ(model.getDisplayedResourceMaxAmount(xp), CDTGradations::levelXPToAmount(6));

    // One window, for the highest level, with the applause looping until it has gone.
    WindowLevelUpController& levelUps = WindowLevelUpController::sharedController();
    seconds(0.6f);
    WindowLevelUpView* window = levelUps.currentView();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getLevel(), 5);
    EXPECT_TRUE(levelUps.getPendingLevels().empty());
    EXPECT_EQ(CSoundManager::shared()->loopCount(kSoundClaps), 1);
    window->getRewardButton()->activate();
    seconds(0.6f);
    EXPECT_EQ(levelUps.currentView(), nullptr);
    EXPECT_EQ(getCurrentXPLevel(), 5);
    seconds(4);
    EXPECT_EQ(CSoundManager::shared()->loopCount(kSoundClaps), 0);

    const int good = resources().getGoodResourceID();
    const int level = getCurrentGoodLevel();
    resources().addResource(good, CDTGradations::levelGoodToAmount(level + 1) -
                                      resources().getAmount(good));
    frames(1);
    EXPECT_EQ(model.getCurrentLevelGood(), level + 1);
    EXPECT_EQ(getCurrentGoodLevel(), level + 1);
}

// Overlapping celebrations share one looped applause; it fades out and really stops after the
// last one has ended, also when a new one began during the fade.
TEST_F(HudTest, ApplauseStopsAfterTheLastOfOverlappingCelebrations)
{
    CSoundManager& sound = *CSoundManager::shared();
    hud_->getNotificationCenter()->notify(kNotificationCelebrationBegan, nullptr);
    hud_->getNotificationCenter()->notify(kNotificationCelebrationBegan, nullptr);
    EXPECT_EQ(sound.loopCount(kSoundClaps), 1);
    hud_->getNotificationCenter()->notify(kNotificationCelebrationEnded, nullptr);
    seconds(1);
    EXPECT_FLOAT_EQ(sound.getSoundVolume(kSoundClaps), 1);

    hud_->getNotificationCenter()->notify(kNotificationCelebrationEnded, nullptr);
    seconds(0.2f);
    EXPECT_LT(sound.getSoundVolume(kSoundClaps), 1);
    hud_->getNotificationCenter()->notify(kNotificationCelebrationBegan,
                                          nullptr); // a banner during the fade
    EXPECT_EQ(sound.loopCount(kSoundClaps), 1);
    EXPECT_FLOAT_EQ(sound.getSoundVolume(kSoundClaps), 1);
    hud_->getNotificationCenter()->notify(kNotificationCelebrationEnded, nullptr);
    seconds(4);
    EXPECT_EQ(sound.loopCount(kSoundClaps), 0);
    EXPECT_EQ(hud_->getClapsCount(), 0);
    EXPECT_EQ(plays("claps"), 1);
}

// A short sale shows its badge at once; a long one drops it after 3 s, and only onto a free
// screen, holding the quests back while it falls.
TEST_F(HudTest, TheSaleBadgeWaitsForAFreeScreen)
{
    hud_->onInAppSaleBegan(3, 30);
    ASSERT_NE(view_->getSaleItem(), nullptr);
    EXPECT_NE(view_->getSaleItem()->getParent(), view_);
    hud_->onInAppSaleEnded();
    seconds(0.5f);
    EXPECT_EQ(view_->getSaleItem(), nullptr);

    CQuestController::resumeQueueProcessing();
    openExitWindow();
    hud_->onInAppSaleBegan(3, 3600);
    seconds(4);
    EXPECT_TRUE(hud_->isSalePending());
    EXPECT_EQ(view_->getSaleItem(), nullptr);
    WindowsQueueController::sharedController().closeCurrentWindow();
    seconds(1);
    ASSERT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
    EXPECT_FALSE(hud_->isSalePending());
    ASSERT_NE(view_->getSaleItem(), nullptr);
    EXPECT_TRUE(CQuestController::sharedController().queuePaused());
    seconds(3);
    EXPECT_TRUE(hud_->isSaleItemShown());
    EXPECT_FALSE(CQuestController::sharedController().queuePaused());
}

// The world-map button does nothing while the map is locked or a window is open; the HUD then
// leaves and comes back in its world-map form, where the hide button does nothing.
TEST_F(HudTest, TheWorldMapOpensOnlyOntoAFreeScreenAndHomeReturns)
{
    setWorldMapLocked(true);
    view_->clickWorldMap();
    EXPECT_FALSE(hud_->isWorldMapShown());
    setWorldMapLocked(false);
    openExitWindow();
    seconds(0.5f);
    ASSERT_TRUE(hud_->activeWindowExists());
    view_->clickWorldMap();
    EXPECT_FALSE(hud_->isWorldMapShown());
    WindowsQueueController::sharedController().closeCurrentWindow();
    seconds(1);

    view_->clickWorldMap();
    EXPECT_TRUE(hud_->isWorldMapShown());
    EXPECT_EQ(plays("worldmap_open"), 1);
    seconds(1.1f);
    EXPECT_FALSE(view_->getIsInterfaceHidden());
    EXPECT_EQ(view_->getPanel("wm_bottom_left")->getPosition(), engine::Vec2(0, 0));
    view_->onSwitchInterfaceItemPressed();
    EXPECT_FALSE(view_->getIsInterfaceHidden());
    hud_->openShopWindow(0); // no shop at sea
    seconds(0.5f);
    EXPECT_FALSE(hud_->activeWindowExists());

    view_->clickCloseWorldMap();
    EXPECT_FALSE(hud_->isWorldMapShown());
    seconds(1.1f);
    EXPECT_EQ(view_->getPanel("bottom_left")->getPosition(), engine::Vec2(0, 0));
}

// While the tutorial leads, the chart opens only for the step that sends the first ship out, even
// once it is unlocked; a step on the island keeps the player there.
TEST_F(HudTest, TheTutorialOpensTheChartOnlyForItsVoyage)
{
    setWorldMapLocked(false);
    ASSERT_NO_FATAL_FAILURE(startTutorialStep(4)); // a job for the hut
    view_->clickWorldMap();
    EXPECT_FALSE(hud_->isWorldMapShown());
    TutorialController::deactivateTutorialStep();

    ASSERT_NO_FATAL_FAILURE(startTutorialStep(19)); // the first voyage
    view_->clickWorldMap();
    EXPECT_TRUE(hud_->isWorldMapShown());
}

// After a window that the HUD opened has gone, the HUD answers the next press: the shop opens,
// closes, the sea chart opens from its button, and home brings the shop button back to life.
TEST_F(HudTest, TheHudAnswersAgainOnceItsWindowHasClosed)
{
    // A player's finger on a HUD button, through the touch dispatcher as the host delivers it.
    auto tapButton = [](engine::MenuItem* button) {
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    };
    setWorldMapLocked(false);
    seconds(0.5f);
    tapButton(view_->getShopButton());
    seconds(1);
    ASSERT_TRUE(hud_->activeWindowExists());
    WindowsQueueController::sharedController().closeCurrentWindow();
    seconds(1.5f);
    ASSERT_FALSE(hud_->activeWindowExists());

    tapButton(view_->getWorldMapButton());
    EXPECT_TRUE(hud_->isWorldMapShown());
    seconds(1.5f);
    tapButton(view_->getHomeButton());
    EXPECT_FALSE(hud_->isWorldMapShown());
    seconds(1.5f);
    tapButton(view_->getShopButton());
    seconds(1);
    EXPECT_TRUE(hud_->activeWindowExists());
}
