// The openers of the game's own windows: the player's standing, the bank, the settings and the
// prompts that ask before something happens.
#include "engine/base/Log.h"
#include "interface/controller/InterfaceController.h"
#include "interface/notifications/CNotificationCenter.h"
#include "interface/windows/CWindowConnectionError.h"
#include "interface/windows/WindowsQueueController.h"
#include "windows/buildings/exit/WindowExitGame.h"
#include "windows/shop/bank/WindowBank.h"
#include "windows/social/achievements/WindowAchievementsList.h"
#include "windows/social/leaderboard/WindowLeaderboard.h"
#include "windows/social/levelup/WindowLevelUp.h"
#include "windows/social/prompts/WindowGameService.h"
#include "windows/social/prompts/WindowRateUs.h"
#include "windows/social/prompts/WindowUpdateVersion.h"
#include "windows/social/screenshot/WindowScreenshot.h"
#include "windows/social/setup/WindowSetup.h"

namespace {
// Lets the openers hand over whatever their controller returns: a null view simply queues nothing.
// The unnamed namespace keeps the helper private to this file, so that the other opener files can
// define one of the same name.
void queue(CWindowView* view)
{
    if (view) WindowsQueueController::sharedController().addWindowToQueue(view);
}
} // namespace

// The usual shape of an opener here: the window's shared controller supplies the view and the
// windows queue takes it from there.
void InterfaceController::openExitGameWindow()
{
    queue(WindowExitGameController::sharedController().view());
}

void InterfaceController::openAchievementsListWindow()
{
    queue(WindowAchievementsListController::sharedController().view());
}

void InterfaceController::openUpdateVersionWindow()
{
    queue(WindowUpdateVersionController::sharedController().view());
}

void InterfaceController::openAchievementGameServiceWindow()
{
    queue(WindowAchievementGameServiceController::sharedController().view());
}

void InterfaceController::openGameServiceWindow()
{
    queue(WindowGameServiceController::sharedController().view());
}

void InterfaceController::openRateUsWindow()
{
    queue(WindowRateUsController::sharedController().view());
}

// Opens nothing by itself; it only passes the login on to the controller that openRateUsWindow
// asks for its view.
void InterfaceController::countLoginForRatePrompt()
{
    WindowRateUsController::sharedController().updateSession();
}

void InterfaceController::openLevelUpWindow(int level)
{
    // A level reached while another level's window is under way waits in that controller's line;
    // the applause counts every level all the same.
    queue(WindowLevelUpController::sharedController().view(level));
    // Stands outside the null check in queue, so the start of the celebration is announced even
    // when no view came back. Levels 5 and 6 reached in a row send two notifications, whatever the
    // windows do. Without a notification centre none is sent.
    if (CNotificationCenter* centre = getNotificationCenter())
        centre->notify(kNotificationCelebrationBegan, nullptr);
}

void InterfaceController::openBankWindow()
{
    queue(WindowBankController::sharedController().view());
}

void InterfaceController::openLeaderboardWindow()
{
    queue(WindowLeaderboardController::sharedController().view());
}

void InterfaceController::clickScreenshot()
{
    engine::log("%s\t::\t%s", "buildIsClicked", "InterfaceController");
    queue(WindowScreenshotController::sharedController().view());
}

// As with the screenshot, the button's handler is itself the opener.
void InterfaceController::clickSetup()
{
    engine::log("%s\t::\t%s", "CLICK SETUP", "InterfaceController");
    queue(WindowSetupController::sharedController().view());
}

// The popup is created afresh on each call and handed over with addPopupWindow, not through the
// queue helper. Nothing here merges repeated calls, so a caller that reports the same failure
// twice asks for two popups.
void InterfaceController::openConnectionError()
{
    if (CWindowConnectionError* popup = CWindowConnectionError::create())
        WindowsQueueController::sharedController().addPopupWindow(popup);
}
