#pragma once

#include <string>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/quests/ManagerQuestState.h"
#include "engine/base/Object.h"
#include "interface/dialogs/CDialogBase.h"
#include "voyages/quests/CQTask.h"
#include "voyages/quests/QuestTypes.h"

// One active quest: its design data, its tasks and the flags of its announcement. Every change of
// progress is saved at once through the quest state table, so a quest resumes where it was left.
class CQuest : public engine::Object, public IQuestStateProtocol, public IDialogBaseDelegate
{
public:
    ~CQuest() override;
    static CQuest* create(const QuestInfo* info);
    bool init(const QuestInfo* info);

    virtual kQuestType getQuestType() const { return type_; }
    int getQuestID() const override { return questId_; }
    virtual int getDialogID() const { return dialogId_; }
    virtual int getPersonageID() const { return personageId_; }
    virtual int getUserLevel() const { return userLevel_; }
    // A quest keeps no total of its own.
    virtual int getMaxUnitsAmount() const { return 0; }
    virtual const std::string& getInfoText() const { return infoText_; }
    virtual const std::string& getResultText() const { return resultText_; }
    virtual const ResBundle& getRevenue() const { return revenue_; }
    virtual int getQuestNum() const { return questNum_; }
    int getActiveFlag() const override { return active_; }
    void setActiveFlag(int active) override { active_ = active; }
    virtual bool getDialogPassed() const { return dialogPassed_; }
    // For this run only: the save keeps only an introduction the player has read.
    virtual void setDialogPassed(bool passed) { dialogPassed_ = passed; }
    void fetchQTaskStates(QTaskStates& out) const override;
    void updateQTaskStates(const QTaskStates& states) override;
    // The quest's dialog marks it passed when it closes.
    void onDialogShown(int dialogId) override
    {
        (void)dialogId;
        dialogShown_ = true;
    }
    void onDialogHidden(int dialogId) override;
    // A finished quest is never introduced again, so its read mark leaves the save.
    void forgetDialogRead();

    bool isAnnounced() const { return announced_; }
    void setAnnounced(bool announced) { announced_ = announced; }
    // False for a quest restored as active from the saved game.
    bool isNew() const { return new_; }

    bool completed() const;
    CQTask* getQTask(kQTaskType type, int objectId, int actNum) const;
    // The task the hints point at.
    CQTask* getPriorityTask() const;
    int getPriorityQTaskID() const;
    const std::vector<engine::Ref<CQTask>>& tasks() const { return tasks_; }

    // Counts a report on every task; saves and answers true when any task's units changed.
    bool advanceProgress(kQTaskType type, int objectId, int actNum, int count);
    void load();
    void save();

private:
    kQuestType type_ = kQuestTypeNone;
    int questId_ = 0;
    int dialogId_ = 0;
    int personageId_ = 0;
    int userLevel_ = 0;
    std::string infoText_;
    std::string resultText_;
    ResBundle revenue_;
    int questNum_ = 0;
    int active_ = 0;
    bool dialogPassed_ = false;
    // This run's dialog reached the screen; one withdrawn unseen is not read.
    bool dialogShown_ = false;
    bool announced_ = false;
    bool new_ = true;
    std::vector<engine::Ref<CQTask>> tasks_;
};
