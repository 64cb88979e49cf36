#pragma once

#include <map>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// Units done per task id.
using QTaskStates = std::map<int, int>;

// What a live quest offers the table that saves and loads it.
class IQuestStateProtocol
{
public:
    virtual ~IQuestStateProtocol() = default;
    virtual int getQuestID() const = 0;
    virtual int getActiveFlag() const = 0;
    virtual void setActiveFlag(int active) = 0;
    virtual void fetchQTaskStates(QTaskStates& out) const = 0;
    // Sets the units done of each task found in the map.
    virtual void updateQTaskStates(const QTaskStates& states) = 0;
};

// The player's quest progress (table "u_quest"): one row per task of every quest met, with the
// quest's active flag repeated on each. A quest that was met and is no longer active is done.
class ManagerQuestState : public CCBaseManager
{
public:
    static ManagerQuestState& sharedManager();

    bool init() override;

    bool questActivated(int questId) const;
    bool questFinalized(int questId) const;
    bool loadQuestState(IQuestStateProtocol& quest) const;
    // Writes every task of the quest in one transaction: an update for a task already stored, an
    // insert for one that is new (also a task that the design data added later).
    void saveQuestState(const IQuestStateProtocol& quest);

private:
    ManagerQuestState();
    friend ManagerQuestState& processWide<ManagerQuestState>();

    struct QuestEntry
    {
        int active = 0;
        QTaskStates tasks;
    };

    std::map<int, QuestEntry> quests_;
};
