/*
 * Tracks one achievement's count against the stage targets in g_achievements and saves each change
 * to the main state. init() loads three saved numbers and builds the stage list; setValue() then
 * moves the passed total forward and completeCurrentStage() the collected total. The finished flag
 * is not saved but worked out again from those totals on loading.
 */
#include "voyages/achievements/CAchievement.h"

#include <algorithm>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/params/CDTMainState.h"
#include "voyages/achievements/AchievementTable.h"

namespace {

// The pattern must contain "%s": without it find() gives npos and replace() throws. The name must
// not be null, which init() checks first.
std::string achievementKey(const char* pattern, const char* adminName)
{
    std::string key = pattern;
    key.replace(key.find("%s"), 2, adminName);
    return key;
}

} // namespace

// Nothing is checked here: the id must have an admin name and the index must lie within the
// record's five stages. init() ensures both before it builds a stage.
CAchievementStageInfo::CAchievementStageInfo(int achievementID, int stageIndex) : stage_(stageIndex)
{
    const AchievementStage& stage = g_achievements[achievementID].stages[stageIndex];
    gameCenterId_ = stage.gameServiceId;
    crystals_ = stage.crystals;
    maxCount_ = stage.target;
    const std::string group = std::string("achiev_") + getAchievementAdminName(achievementID);
    name_ = getLocalizedText("name", group.c_str(), "");
    const std::string stageKey = "stage" + std::to_string(stageIndex);
    description_ = getLocalizedText(stageKey.c_str(), group.c_str(), "");
}

CAchievement* CAchievement::create(int achievementID)
{
    return engine::createWith<CAchievement>(achievementID);
}

bool CAchievement::init(int achievementID)
{
    if (achievementID < 1 || achievementID > kAchievementCount) return false;
    const char* adminName = getAchievementAdminName(achievementID);
    if (!adminName) return false;

    id_ = achievementID;
    valueKey_ = achievementKey("achievement_%s_value", adminName);
    completedKey_ = achievementKey("achievement_%s_completed", adminName);
    passedKey_ = achievementKey("achievement_%s_passed", adminName);
    count_ = CDTMainState::getValueForKey(valueKey_.c_str());
    stagesCompleted_ = CDTMainState::getValueForKey(completedKey_.c_str());
    stagesPassed_ = CDTMainState::getValueForKey(passedKey_.c_str());

    maxStage_ = -1;
    stages_.clear();
    for (int i = 0; i < kAchievementMaxStages; ++i) {
        // The first stage is kept whatever its target, so stages_ is never empty after a
        // successful init(). Targets of 10, 50, 0 give two stages and a maxStage_ of 1, and the
        // achievement is finished when both totals are 2.
        if (g_achievements[id_].stages[i].target <= 0 && !stages_.empty()) break;
        stages_.push_back(std::make_unique<CAchievementStageInfo>(id_, i));
        ++maxStage_;
    }
    finished_ = stagesCompleted_ == stagesPassed_ && stagesCompleted_ == maxStage_ + 1;
    return true;
}

void CAchievement::setValue(int value)
{
    if (value == count_) return;
    count_ = value;
    CDTMainState::setValueForKey(valueKey_.c_str(), count_);

    const int passedBefore = stagesPassed_;
    // Starts at the first stage not yet passed and stops at the first target above the value. With
    // targets 10, 50, 100 and nothing passed, a value of 60 passes stages 0 and 1 and leaves the
    // total at 2.
    for (int i = stagesPassed_; i <= maxStage_; ++i) {
        if (stages_[i]->getMaxCount() > value) break;
        ++stagesPassed_;
    }
    if (stagesPassed_ > passedBefore)
        CDTMainState::setValueForKey(passedKey_.c_str(), stagesPassed_);
}

void CAchievement::advance(int amount)
{
    if (finished_) return;
    setValue(count_ + amount);
}

void CAchievement::completeCurrentStage()
{
    if (finished_) return;
    ++stagesCompleted_;
    // With a maxStage_ of 1, the second collection raises the total to 2 and can finish the
    // achievement.
    if (stagesCompleted_ >= stagesPassed_ && stagesCompleted_ > maxStage_) finished_ = true;
    CDTMainState::setValueForKey(completedKey_.c_str(), stagesCompleted_);
}

const CAchievementStageInfo* CAchievement::getStageInfo(int index) const
{
    if (stages_.empty()) return nullptr;
    // Out-of-range indexes are pulled to the nearest stage: with two stages, -1 gives stage 0 and
    // 5 gives stage 1. The achievement keeps ownership of the result.
    index = std::clamp(index, 0, static_cast<int>(stages_.size()) - 1);
    return stages_[index].get();
}
