#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"

// One stage of one achievement as the list window and the banners show it: the table's numbers
// joined with the localised name and description.
class CAchievementStageInfo
{
public:
    CAchievementStageInfo(int achievementID, int stageIndex);
    virtual ~CAchievementStageInfo() = default;

    virtual const std::string& getName() const { return name_; }
    virtual const std::string& getGameCenterId() const { return gameCenterId_; }
    virtual const std::string& getDescription() const { return description_; }
    virtual int getStage() const { return stage_; }
    virtual int getNumCrystals() const { return crystals_; }
    virtual int getMaxCount() const { return maxCount_; }

private:
    std::string name_;
    std::string gameCenterId_;
    std::string description_;
    int stage_ = 0;
    int crystals_ = 0;
    int maxCount_ = 0;
};

// The player's progress on one achievement. The count, the stages passed and the stages collected
// live in the main state, so they survive restarts; once every stage is passed and collected the
// achievement is finished and counts no more.
class CAchievement : public engine::Object
{
public:
    static CAchievement* create(int achievementID);
    bool init(int achievementID);

    virtual int getStagesCompleted() const { return stagesCompleted_; }
    virtual int getStagesPassed() const { return stagesPassed_; }
    virtual int getMaxStage() const { return maxStage_; }
    virtual int getCount() const { return count_; }
    virtual int getID() const { return id_; }
    bool isFinished() const { return finished_; }

    // Sets the count and passes every stage it now reaches; a lower count passes nothing back.
    void setValue(int value);
    void advance(int amount);
    // The player collected the reward of the next passed stage.
    void completeCurrentStage();
    const CAchievementStageInfo* getStageInfo(int index) const;

private:
    int stagesCompleted_ = 0;
    int stagesPassed_ = 0;
    int maxStage_ = 4;
    int count_ = 0;
    int id_ = 0;
    std::string valueKey_;
    std::string passedKey_;
    std::string completedKey_;
    bool finished_ = false;
    std::vector<std::unique_ptr<CAchievementStageInfo>> stages_;
};
