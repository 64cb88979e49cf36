/*
 * Counts logins towards a rating prompt and remembers that the player has rated. updateSession()
 * raises a counter in the main state and, once isCanShow() agrees, zeroes it and opens the prompt.
 * The constructor copies the thresholds and the stored flag into the model, which the later checks
 * read.
 */
#include "windows/social/prompts/WindowRateUs.h"

#include "core/common/GameFunctions.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/windows/WindowBody.h"
#include "online/android/DeviceInfo.h"

namespace {

const char* const kGroup = "rate_us_window";

// An "app_rating" parameter, counted only when it is stored as an integer.
int ratingParameter(const char* name, int fallback)
{
    const CParam* param = ManagerMainParam::getParam("app_rating", name);
    if (!param || param->getType() != kParamTypeInt) return fallback;
    return param->asInt();
}

} // namespace

WindowRateUsController::WindowRateUsController()
    : WindowController({.resetEditModeOnOpen = true, .screenName = "rateus"})
{
    // Read once, here: the parameters must be loaded before the controller is first used, or the
    // fallbacks of 1 and 10 stay in force.
    model().setStartLevel(ratingParameter("required_level", 1));
    model().setCountSession(ratingParameter("required_session", 10));
    model().setIsRate(CDTMainState::getValueForKey(kRatedKey) != 0);
}

bool WindowRateUsController::isCanShow() const
{
    return getCurrentXPLevel() >= model().getStartLevel() && !model().getIsRate() &&
           CDTMainState::getValueForKey(kCountKey) >= model().getCountSession();
}

void WindowRateUsController::updateSession()
{
    if (getCurrentXPLevel() < model().getStartLevel() || model().getIsRate()) return;
    CDTMainState::setValueForKey(kCountKey, CDTMainState::getValueForKey(kCountKey) + 1);
    if (!isCanShow()) return;
    // With 10 required, a stored 9 becomes 10, passes the check and returns to 0 here. Without the
    // reset, the next login would open the prompt again.
    CDTMainState::setValueForKey(kCountKey, 0);
    InterfaceController::sharedController()->openRateUsWindow();
}

void WindowRateUsController::onWindowEventRateClick()
{
    CDeviceInfo::shared()->openMarketWithRate();
    // Both copies are needed: the model's flag stops the counting at once, the stored one restores
    // it after a restart.
    model().setIsRate(true);
    CDTMainState::setValueForKey(kRatedKey, 1);
    logScreen("_click_rate");
    if (WindowRateUsView* shown = currentView()) shown->removeWindow();
}

// Asks for a rating over "later" and "rate".
bool WindowRateUsView::build()
{
    PromptFrame* frame = addPromptFrame(text("rate_us_header", kGroup, "Оцените игру"));
    if (!frame) return false;
    frame->addMessage(text("rate_us_text", kGroup, "Вам понравилась игра? Поставьте свою оценку"));
    frame->addButtons({{text("rate_us_btn_later", kGroup, "Позже"), [this] { removeWindow(); }},
                       {text("rate_us_btn_rate", kGroup, "Оценить"),
                        [this] { observer().onWindowEventRateClick(); }}});
    return true;
}
