// The openers of the game's own windows: the player's standing, the bank, the settings and the
// prompts that ask before something happens.
#include "engine/base/Log.h"
#include "interface/controller/InterfaceController.h"
#include "interface/windows/CWindowConnectionError.h"
#include "interface/windows/WindowsQueueController.h"
#include "windows/buildings/exit/WindowExitGame.h"
#include "windows/social/WindowSetup.h"
#include "windows/social/WindowUpdateVersion.h"

namespace {
void queue(CWindowView* view)
{
    if (view) WindowsQueueController::sharedController().addWindowToQueue(view);
}
} // namespace

void InterfaceController::openExitGameWindow()
{
    queue(WindowExitGameController::sharedController().view());
}

void InterfaceController::openAchievementsListWindow()
{
    // TODO(WindowAchievementsListController): queue(view())
}

void InterfaceController::openUpdateVersionWindow()
{
    queue(WindowUpdateVersionController::sharedController().view());
}

void InterfaceController::openAchievementGameServiceWindow()
{
    // TODO(WindowAchievementGameServiceController): queue(view())
}

void InterfaceController::openGameServiceWindow()
{
    // TODO(WindowGameServiceController): queue(view())
}

void InterfaceController::openRateUsWindow()
{
    // TODO(WindowRateUsController): queue(view())
}

void InterfaceController::openLevelUpWindow(int level)
{
    (void)level;
    // TODO(WindowLevelUpController): queue(view(level)), then notify the centre that the
    // celebration began
}

void InterfaceController::openBankWindow()
{
    // TODO(WindowBankController): queue(view())
}

void InterfaceController::openLeaderboardWindow()
{
    // TODO(WindowLeaderboardController): queue(view())
}

void InterfaceController::clickScreenshot()
{
    engine::log("%s\t::\t%s", "buildIsClicked", "InterfaceController");
    // TODO(WindowScreenshotController): queue(view())
}

void InterfaceController::clickSetup()
{
    engine::log("%s\t::\t%s", "CLICK SETUP", "InterfaceController");
    queue(WindowSetupController::sharedController().view());
}

void InterfaceController::openConnectionError()
{
    if (CWindowConnectionError* popup = CWindowConnectionError::create())
        WindowsQueueController::sharedController().addPopupWindow(popup);
}
