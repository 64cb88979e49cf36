/*
 * Builds a prompt whose first button only removes the window, while the second goes through the
 * observer to the controller, which ends the director.
 */
#include "windows/buildings/exit/WindowExitGame.h"

#include "engine/base/Director.h"
#include "interface/common/UIStyle.h"
#include "interface/windows/WindowBody.h"
#include "online/push/GamePushNotificationManager.h"

namespace {

const char* const kGroup = "exit_game_window";

} // namespace

// Asks before leaving the game.
bool WindowExitGameView::build()
{
    PromptFrame* frame = addPromptFrame(text("exit_game_header", kGroup, "Выйти из игры"));
    if (!frame) return false;
    frame->addMessage(text("exit_game_text", kGroup, "Вы действительно хотите покинуть остров?"));
    frame->addButtons(
        {{text("btn_no", kGroup, "Позже"), [this] { removeWindow(); }},
         {text("btn_yes", kGroup, "Выйти"), [this] { observer().onWindowEventExitClick(); }}});
    return true;
}

void WindowExitGameController::onWindowEventExitClick()
{
    // currentView() may be null, so leaving also works without a window; one that is shown is told
    // to go before the director ends.
    if (WindowExitGameView* shown = currentView()) shown->removeWindow();
    CGamePushNotificationManager::sharedManager()->onApplicationDidEnterBackground();
    engine::Director::shared().end();
}
