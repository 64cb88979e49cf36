#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// The design record of one quest.
class QuestInfo
{
public:
    virtual ~QuestInfo() = default;
    virtual int getID() const { return id; }
    // The number under which the game names the quest.
    virtual int getQuestNumber() const { return number; }
    virtual int getStartTime() const { return startTime; }
    virtual int getEndTime() const { return endTime; }
    virtual int getUserLevel() const { return userLevel; }
    // The quest kind's rec type.
    virtual int getRecTypeID() const { return recTypeId; }
    virtual int getDialogID() const { return dialogId; }
    virtual int getPersonageID() const { return personageId; }
    virtual int getLocaleKeyID() const { return localeKeyId; }
    virtual const std::string& getInfoText() const { return infoText; }
    virtual const std::string& getResultText() const { return resultText; }

    int id = 0;
    int number = 0;
    int startTime = 0;
    int endTime = 0;
    int userLevel = 0;
    int recTypeId = 0;
    int dialogId = 0;
    int personageId = 0;
    int localeKeyId = 0;
    std::string infoText;
    std::string resultText;
};

// Quests in the order the player meets them: by user level, then by quest number.
struct QuestsComparator
{
    bool operator()(const QuestInfo* a, const QuestInfo* b) const;
};

// The quests of table "quest", by id, by number and by kind. Quests of a holiday event that is
// not running are left out.
class ManagerQuest : public CCBaseManager
{
public:
    static ManagerQuest& sharedManager();

    bool init() override;

    const QuestInfo* getQuestInfo(int questId) const;
    // 0 for a number without a quest.
    int getQuestID(int questNumber) const;
    // The quests of one kind in order; the list is left alone when the kind has none.
    void fetchQuests(int recTypeId, std::vector<const QuestInfo*>& out) const;

private:
    ManagerQuest();
    friend ManagerQuest& processWide<ManagerQuest>();

    std::map<int, QuestInfo> quests_;
    std::map<int, std::vector<const QuestInfo*>> byType_;
    std::map<int, int> byNumber_;
};

// What a quest task asks for, bound to rec-type names when the task table loads.
enum kQTaskType {
    kQTaskTypeNone = 0,
    kQTaskTypeUpgrade = 1,
    kQTaskTypeUpgradeStart = 2,
    kQTaskTypeRepair = 3,
    kQTaskTypeDeal = 4,
    kQTaskTypeUpgradeSpeedup = 5,
    kQTaskTypeDealSpeedup = 6,
    kQTaskTypeCollect = 7,
    kQTaskTypeFindArtefact = 8,
    kQTaskTypeRunExpedition = 9,
    kQTaskTypeUnlockArea = 10,
    kQTaskTypeSmashPirates = 11,
    kQTaskTypeSmashNavyFleet = 12,
    kQTaskTypeSmashAnyEnemy = 13,
};

// The design record of one quest task, with the object it concerns.
class QTaskInfo
{
public:
    virtual ~QTaskInfo() = default;
    virtual int getID() const { return id; }
    virtual int getQuestID() const { return questId; }
    virtual int getRecTypeID() const { return recTypeId; }
    virtual int getTargetUnitsAmount() const { return targetUnits; }
    virtual int getMaxUnitsAmount() const { return maxUnits; }
    virtual int getObjectID() const { return objectId; }
    virtual int getActNum() const { return actNum; }
    virtual kQTaskType getType() const { return type; }
    bool isRequired() const { return required; }

    int id = 0;
    int questId = 0;
    int recTypeId = 0;
    int targetUnits = 0;
    int maxUnits = 0;
    int objectId = 0;
    int actNum = 0;
    kQTaskType type = kQTaskTypeNone;
    bool required = false;
};

// The tasks of every quest (table "qtask"), each joined with its object from "qtask_object".
class ManagerQTask : public CCBaseManager
{
public:
    static ManagerQTask& sharedManager();

    bool init() override;

    const QTaskInfo* getQTaskInfo(int taskId) const;
    kQTaskType getQTaskType(int recTypeId) const;
    // Replaces the list with the quest's tasks in row order.
    void fetchQTaskInfos(int questId, std::vector<const QTaskInfo*>& out) const;

private:
    ManagerQTask();
    friend ManagerQTask& processWide<ManagerQTask>();

    void generateQTaskTypes();

    std::map<int, QTaskInfo> tasks_;
    std::map<int, std::vector<int>> byQuest_;
    std::map<int, kQTaskType> types_;
};

// The object and action number of each task (table "qtask_object"); the task table reads it.
class ManagerQTaskObject : public CCBaseManager
{
public:
    static ManagerQTaskObject& sharedManager();
    bool init() override { return true; }

private:
    ManagerQTaskObject();
    friend ManagerQTaskObject& processWide<ManagerQTaskObject>();
};

// The reward of every quest (table "quest_resource").
class ManagerQuestResource : public CCBaseManager
{
public:
    static ManagerQuestResource& sharedManager();

    bool init() override;

    // A shared empty bundle for a quest without a reward.
    const ResBundle& getRevenue(int questId) const;

private:
    ManagerQuestResource();
    friend ManagerQuestResource& processWide<ManagerQuestResource>();

    std::map<int, ResBundle> rewards_;
};
