#pragma once

#include <deque>
#include <list>
#include <map>
#include <vector>

#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "voyages/achievements/CAchievement.h"
#include "voyages/achievements/layer/CAchievementsLayer.h"

// Keeps every achievement of the player, takes the progress reports of the whole game, counts the
// passed stages whose reward is still to be collected (the HUD's badge) and queues newly passed
// achievements for their announcement banner. Lives for the whole run.
class CAchievementsController : public engine::Object
{
public:
    static CAchievementsController& sharedController()
    {
        return processWide<CAchievementsController>();
    }

    // Loads every achievement from the saved state; called once the database is loaded.
    void initialize();
    void clean();

    void setAchievementValue(int achievementID, int value);
    void advanceAchievement(int achievementID, int amount);
    // The player collected the next passed stage's reward (the caller pays the crystals).
    void completeAchievementCurrentStage(int achievementID);

    CAchievement* findAchievement(int achievementID) const;
    // The ids of every achievement held, ascending.
    std::vector<int> getAchievementIDs() const;
    virtual int getNewAchievementsCount() const { return newStagesCount_; }
    void fetchNewAchievementIDs(std::deque<int>& ids) const;

    void addAchievementToQueue(int achievementID);
    void removeAchievementFromQueue(int achievementID);
    const std::list<int>& displayQueue() const { return displayQueue_; }

    // Announcements wait while any pause is held; the count never drops below zero, so a resume
    // without its pause leaves the banners running.
    void pause() { ++pauseCount_; }
    void resume();
    bool paused() const { return pauseCount_ != 0; }

    void update(float dt);
    // The banners' layer, which the scene assembly puts over the game.
    CAchievementsLayer* getLayer() const { return layer_.get(); }

private:
    CAchievementsController();
    friend CAchievementsController& processWide<CAchievementsController>();

    // Counts the stages that a report just passed into the badge, the list and the queue.
    void notePassedStages(const CAchievement& achievement, int passedBefore);

    int newStagesCount_ = 0;
    std::map<int, engine::Ref<CAchievement>> achievements_;
    std::list<int> displayQueue_;
    std::vector<int> newStages_;
    int pauseCount_ = 0;
    engine::Ref<CAchievementsLayer> layer_;
};
