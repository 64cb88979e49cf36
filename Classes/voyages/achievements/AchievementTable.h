#pragma once

#include <array>
#include <string>

#include "voyages/achievements/AchievementIDs.h"

// One stage of an achievement: the count that passes it and the crystals it pays when collected.
// A stage with no game-service id is never reported to the platform.
struct AchievementStage
{
    std::string gameServiceId;
    int reserved = 0;
    int target = 0;
    int crystals = 0;
};

// One achievement's definition. A stage whose target is 0 or less ends the list; the first stage
// always exists.
struct AchievementRecord
{
    int id = 0;
    const char* caption = "";
    std::array<AchievementStage, 5> stages;
};

inline constexpr int kAchievementCount = 50;
inline constexpr int kAchievementMaxStages = 5;

// Indexed by achievement id; index 0 is empty, as are the rows of ids that have no key.
extern const std::array<AchievementRecord, kAchievementCount + 1> g_achievements;

// The key that names an achievement in the texts and the saved state, or null for an id that has
// no achievement.
const char* getAchievementAdminName(int achievementID);
