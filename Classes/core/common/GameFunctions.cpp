/*
 * Gives the rest of the game plain functions over shared state and common formats. The level and
 * flag functions read and write integers in the main-state table, while the achievement and
 * support functions pass their arguments on to singletons. The text formatters work from the
 * largest unit to the smallest, carrying the remainder from step to step, and keep no state
 * between calls.
 */
#include "core/common/GameFunctions.h"

#include <cmath>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Text.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "online/zellop/ZellopManager.h"
#include "voyages/achievements/CAchievementsController.h"

int getCurrentXPLevel()
{
    return CCBaseManager::mainStateValue("level_xp");
}

void setCurrentXPLevel(int level)
{
    CCBaseManager::setMainStateValue("level_xp", level);
    // The online manager is told of the new level here, which a direct write to "level_xp" would
    // bypass.
    CZellopManager::shared()->setUserLevel(level);
}

int getCurrentGoodLevel()
{
    return CCBaseManager::mainStateValue("level_good");
}

void setCurrentGoodLevel(int level)
{
    CCBaseManager::setMainStateValue("level_good", level);
}

bool introPassed()
{
    return CCBaseManager::mainStateValue("start_movie") != 0;
}

void setIntroPassed(bool passed)
{
    CCBaseManager::setMainStateValue("start_movie", passed ? 1 : 0);
}

bool worldMapLocked()
{
    return CCBaseManager::mainStateValue("wm_unlocked") == 0;
}

void setWorldMapLocked(bool locked)
{
    CCBaseManager::setMainStateValue("wm_unlocked", locked ? 0 : 1);
}

void advanceAchievement(int achievementID, int amount)
{
    CAchievementsController::sharedController().advanceAchievement(achievementID, amount);
}

void setAchievementValue(int achievementID, int value)
{
    CAchievementsController::sharedController().setAchievementValue(achievementID, value);
}

void onSupportIDChanged(int supportID)
{
    CZellopManager::shared()->setSupportID(std::to_string(supportID));
}

void attachUserLevel(Json::Value& row)
{
    row["user_level"] = getCurrentXPLevel();
}

int getCurrentUnixTime()
{
    return static_cast<int>(utils::nowTime());
}

const char* getDefaultAppLocale()
{
    return "en";
}

float lerp(float a, float b, float t)
{
    // t is not clamped: 0.25 between 10 and 20 gives 7.5 + 5 = 12.5, and a t above 1 runs past b.
    return a * (1 - t) + b * t;
}

int roundUp(double x)
{
    return static_cast<int>(std::ceil(x + 0.5));
}

std::string secondsToString(int seconds)
{
    std::string text;
    // 3725 gives "1:" and leaves 125, which gives "02:" and leaves 5, so the text is "1:02:05".
    if (seconds >= 3600) {
        text += utils::stringWithFormat("%d:", seconds / 3600);
        seconds %= 3600;
    }
    if (seconds < 60) {
        // The minutes are written even when there are none, so 3605 reads "1:00:05" and not
        // "1:05".
        text += "00:";
    } else {
        text += utils::stringWithFormat("%02d:", seconds / 60);
        seconds %= 60;
    }
    // A negative input arrives here unchanged and reads "00:00".
    text += seconds <= 0 ? "00" : utils::stringWithFormat("%02d", seconds);
    return text;
}

std::string amountToStringWithCommas(int amount)
{
    std::string text;
    bool grouped = false;
    if (amount >= 1000000) {
        const int millions = amount / 1000000;
        text += utils::stringWithFormat("%d,", millions);
        amount -= millions * 1000000;
        grouped = true;
    }
    if (grouped || amount > 999) {
        const int thousands = amount / 1000;
        // Once millions are written, the thousands need three digits and appear even when zero:
        // 1005020 becomes "1,", "005," and "020".
        text += utils::stringWithFormat(grouped ? "%03d," : "%d,", thousands);
        amount -= thousands * 1000;
        grouped = true;
    }
    if (grouped) {
        text += utils::stringWithFormat("%03d", amount);
    } else if (amount > 0) {
        text += utils::stringWithFormat("%d", amount);
    }
    return text;
}

engine::Vec2 convertToScreenSpace(const engine::Vec2& point)
{
    const auto& director = engine::Director::shared();
    const engine::GLView* view = director.getOpenGLView();
    if (!view) return point;
    const engine::Vec2 ui = director.convertToUI(point);
    const engine::Rect& viewport = view->getViewPortRect();
    const float x = ui.x * view->getScaleX() + viewport.origin.x;
    const float y = ui.y * view->getScaleY() + viewport.origin.y;
    // Subtracting from the frame height measures y from the opposite edge: a ui.y of 100 with
    // scale 2 and a viewport offset of 10 gives 210, and in a frame 1000 high the result is 790.
    return {x, view->getFrameSize().height - y};
}
