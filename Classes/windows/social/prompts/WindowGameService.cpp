/*
 * Builds two small prompts and carries out what their buttons ask. One leads to leaderboards and
 * achievements: each button calls CGameCenterManager and then closes the window. The other offers
 * a sign-in, and its controller hands out a new window only while online, signed out and able to
 * sign in. Both views get their frame from addBody() and then lay a PromptFrame over it for the
 * button row.
 */
#include "windows/social/prompts/WindowGameService.h"

#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "interface/common/UIStyle.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/windows/WindowBody.h"
#include "online/gameservices/GameCenterManager.h"
#include "online/session/GameSession.h"

namespace {

const char* const kServiceGroup = "game_service_window";
const char* const kSignInGroup = "achievement_game_service_window";

// A body 210 wide with room for the given height over the small buttons' row.
WindowFrame* addBody(CWindowView& view, float height, const std::string& title)
{
    // This button is made only to be measured and is not added to the view. Its height comes on
    // top of the caller's, so a request for 75 leaves 75 for the content above the row.
    const CExtendableButton* sample =
        CExtendableButton::create(false, kButtonTypeSmall, kButtonColorGreen);
    if (!sample) return nullptr;
    FrameSpec look;
    look.innerSize = engine::Size(PromptFrame::kWidth, height + sample->getHeight());
    look.title = title;
    return addWindowFrame(view, look);
}

} // namespace

// The two pictures with their buttons under them: leaderboards on the left, achievements on the
// right.
bool WindowGameServiceView::build()
{
    WindowFrame* frame = addBody(*this, 75, text("game_service_header", kServiceGroup));
    if (!frame) return false;
    const engine::Size size = frame->getContentSize();
    // The second value is a fraction of the frame's width: in a frame 240 wide the centres fall at
    // 60 and 180. Keep the order in step with the buttons below.
    const std::pair<const char*, float> pictures[] = {
        {"interface/window/game_service_leaderboard.png", 0.25f},
        {"interface/window/game_service_achiement.png", 0.75f}};
    for (const auto& [file, x] : pictures) {
        engine::Sprite* picture = createSprite(file);
        // A picture that cannot be created fails the whole build, while the sign-in prompt merely
        // goes without its label.
        if (!picture) return false;
        picture->setPosition(size.width * x, size.height * 0.6f);
        frame->addChild(picture, 1);
    }
    PromptFrame buttons(*this, *frame);
    buttons.addButtons({{text("game_service_leaderboard", kServiceGroup),
                         [this] { observer().onWindowEventLeaderboardClick(); }},
                        {text("game_service_achievement", kServiceGroup),
                         [this] { observer().onWindowEventAchievementClick(); }}},
                       size.height * 0.2f);
    return true;
}

void WindowGameServiceController::onWindowEventAchievementClick()
{
    CGameCenterManager::sharedManager()->openAchivents();
    onEventClose();
}

void WindowGameServiceController::onWindowEventLeaderboardClick()
{
    CGameCenterManager::sharedManager()->openLeaderBoard();
    onEventClose();
}

// Asks whether to sign in, over "no" and "yes".
bool WindowAchievementGameServiceView::build()
{
    WindowFrame* frame = addBody(*this, 45, text("achievement_game_service_header", kSignInGroup));
    if (!frame) return false;
    const engine::Size size = frame->getContentSize();
    LabelStyle style;
    style.size = 10;
    style.color = {255, 240, 100, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.box = engine::Size(205, 42.5f);
    if (engine::Label* body =
            createLabel(text("achievement_game_service_text", kSignInGroup), style)) {
        body->setPosition(size.width / 2, size.height * 0.45f);
        frame->addChild(body, 1);
    }
    PromptFrame buttons(*this, *frame);
    // "No" closes the view without going through the observer and stores no refusal, so a later
    // view() call can make the offer again.
    buttons.addButtons(
        {{text("btn_no", kSignInGroup), [this] { removeWindow(); }},
         {text("btn_yes", kSignInGroup), [this] { observer().onWindowEventLoginClick(); }}});
    return true;
}

WindowAchievementGameServiceView* WindowAchievementGameServiceController::view()
{
    // A prompt already on screen is returned before the checks, so losing the connection meanwhile
    // does not turn the answer into null.
    if (WindowAchievementGameServiceView* shown = currentView()) return shown;
    CGameSession* session = CGameSession::shared();
    if (!session || !session->checkInternetConnection(false)) return nullptr;
    CGameCenterManager* services = CGameCenterManager::sharedManager();
    // Where no sign-in can succeed, the offer would only be a dead end.
    if (!services->canSignIn() || services->isSessionValid()) return nullptr;
    return existingOrNewView();
}

void WindowAchievementGameServiceController::onWindowEventLoginClick()
{
    // Unlike the two handlers above, this one closes first, so login() is called once the prompt
    // has been told to go.
    onEventClose();
    CGameCenterManager::sharedManager()->login();
}
