/*
 * Routes progress reports to the achievement they name and turns newly passed stages into a badge
 * count, a list of ids to collect and a queue of banners. initialize() must run first, because a
 * report for an id that is not in the map is dropped. Each report compares the passed total before
 * and after the change, and the scheduled update() later hands queued ids to the layer, one at a
 * time.
 */
#include "voyages/achievements/CAchievementsController.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "online/gameservices/GameCenterManager.h"
#include "voyages/achievements/AchievementTable.h"
#include "voyages/achievements/layer/CAchievementsLayer.h"

CAchievementsController::CAchievementsController() : layer_(CAchievementsLayer::create()) {}

// Builds the achievements from the saved state, so that the badge and the list window start with
// every stage passed but not yet collected, and tells the game services again about every stage
// already passed.
void CAchievementsController::initialize()
{
    clean();
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("interface/achievements.plist");
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("interface/achiev-take.plist");

    for (int id = 0; id <= kAchievementCount; ++id) {
        // Ids without an achievement, 0 among them, yield null and are skipped, so the map can
        // have gaps.
        CAchievement* achievement = CAchievement::create(id);
        if (!achievement) continue;
        // Three stages passed and one collected add 2 to the badge and put the id in the list
        // twice, one entry for each reward still to collect.
        const int uncollected = achievement->getStagesPassed() - achievement->getStagesCompleted();
        newStagesCount_ += uncollected;
        for (int i = 0; i < uncollected; ++i) newStages_.push_back(id);
        achievements_[id] = achievement;

        for (int stage = 0; stage < achievement->getStagesPassed(); ++stage) {
            const CAchievementStageInfo* info = achievement->getStageInfo(stage);
            // Stages without a game-service id have nothing to report under.
            if (info->getGameCenterId().empty()) continue;
            CGameCenterManager::sharedManager()->addAchivent(info->getGameCenterId(), 100.0f);
        }
    }
    engine::Director::shared().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this,
                                                             0);
}

// The list of uncollected stages goes with the badge, so that a second start-up counts each
// stage once.
void CAchievementsController::clean()
{
    // The badge and the list only grow together with an achievement held in the map, so an empty
    // map means there is nothing to reset.
    if (achievements_.empty()) return;
    achievements_.clear();
    newStagesCount_ = 0;
    newStages_.clear();
}

void CAchievementsController::setAchievementValue(int achievementID, int value)
{
    CAchievement* achievement = findAchievement(achievementID);
    if (!achievement) return;
    // Read before the change because setValue() updates the same object; afterwards the old total
    // would be lost.
    const int passedBefore = achievement->getStagesPassed();
    achievement->setValue(value);
    notePassedStages(*achievement, passedBefore);
}

void CAchievementsController::advanceAchievement(int achievementID, int amount)
{
    CAchievement* achievement = findAchievement(achievementID);
    if (!achievement) return;
    const int passedBefore = achievement->getStagesPassed();
    achievement->advance(amount);
    notePassedStages(*achievement, passedBefore);
}

// A report that moves the total from 1 to 3 adds 2 to the badge but queues the id once, so a
// single banner announces both stages. Reports that pass nothing leave the badge, list and queue
// alone.
void CAchievementsController::notePassedStages(const CAchievement& achievement, int passedBefore)
{
    const int passed = achievement.getStagesPassed();
    if (passed <= passedBefore) return;
    newStagesCount_ += passed - passedBefore;
    const int id = achievement.getID();
    if (std::find(newStages_.begin(), newStages_.end(), id) == newStages_.end())
        newStages_.push_back(id);
    addAchievementToQueue(id);
}

void CAchievementsController::completeAchievementCurrentStage(int achievementID)
{
    CAchievement* achievement = findAchievement(achievementID);
    if (!achievement) return;
    const int completedBefore = achievement->getStagesCompleted();
    achievement->completeCurrentStage();
    // A finished achievement ignores the collection, so its total stays put and the badge must not
    // drop for it.
    if (achievement->getStagesCompleted() <= completedBefore) return;
    --newStagesCount_;
    auto it = std::find(newStages_.begin(), newStages_.end(), achievementID);
    // Erases one entry only, so an id listed twice stays in the list for its other reward.
    if (it != newStages_.end()) newStages_.erase(it);
}

CAchievement* CAchievementsController::findAchievement(int achievementID) const
{
    auto it = achievements_.find(achievementID);
    return it == achievements_.end() ? nullptr : it->second.get();
}

// Replaces whatever the caller's deque held. The sort works on that copy and leaves newStages_ in
// its own order.
void CAchievementsController::fetchNewAchievementIDs(std::deque<int>& ids) const
{
    ids.assign(newStages_.begin(), newStages_.end());
    std::sort(ids.begin(), ids.end());
}

void CAchievementsController::addAchievementToQueue(int achievementID)
{
    // An id already waiting keeps its place. Its banner reads the passed total when it is built,
    // so a second entry would only repeat it.
    if (std::find(displayQueue_.begin(), displayQueue_.end(), achievementID) == displayQueue_.end())
        displayQueue_.push_back(achievementID);
}

void CAchievementsController::removeAchievementFromQueue(int achievementID)
{
    // Removes every match and does nothing when the id is not queued.
    displayQueue_.remove(achievementID);
}

void CAchievementsController::resume()
{
    // Pauses nest: after two calls to pause(), banners stay held until the second resume().
    if (pauseCount_ > 0) --pauseCount_;
}

// Shows the first waiting banner; one that cannot be shown yet stays first and is tried again on
// the next frame.
void CAchievementsController::update(float)
{
    if (paused() || displayQueue_.empty()) return;
    // The id leaves the queue only once the layer has accepted it, and at most one leaves per
    // frame.
    if (layer_ && layer_->showAchievementFrame(displayQueue_.front())) displayQueue_.pop_front();
}
