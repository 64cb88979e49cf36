/*
 * Groups the stored rows by quest id in memory and answers each query from that map alone, so
 * init() has to run first. A live quest exchanges its flag and task counts through
 * IQuestStateProtocol: loadQuestState() pushes the stored values into it, and saveQuestState()
 * pulls them out, updates the map and then writes the rows.
 */
#include "core/tables/quests/ManagerQuestState.h"

#include "core/db/DataBaseManager.h"
#include "core/tables/base/Cells.h"

ManagerQuestState::ManagerQuestState()
    : CCBaseManager({"u_quest",
                     "",
                     {{"quest_id", kCCDataType::kInteger},
                      {"qtask_id", kCCDataType::kInteger},
                      {"unit_amount", kCCDataType::kInteger},
                      {"flag_active", kCCDataType::kSmallInt}},
                     "",
                     kContentType::kPlayerState,
                     true,
                     "quest_num",
                     "configs/u_quest_extension.plist"})
{
    link();
}

ManagerQuestState& ManagerQuestState::sharedManager()
{
    return processWide<ManagerQuestState>();
}

bool ManagerQuestState::init()
{
    quests_.clear();
    Json::Value rows;
    if (!selectAll(rows)) return false;
    for (const Json::Value& row : rows) {
        // Rows of one quest share an entry, so the flag of the row read last counts. A stored flag
        // of 2 becomes 1 and one of -1 becomes 0, which the exact comparisons below rely on.
        QuestEntry& entry = quests_[cell::getInt(row, "quest_id")];
        entry.active = cell::getInt(row, "flag_active") > 0 ? 1 : 0;
        entry.tasks[cell::getInt(row, "qtask_id")] = cell::getInt(row, "unit_amount");
    }
    return true;
}

bool ManagerQuestState::questActivated(int questId) const
{
    const auto found = quests_.find(questId);
    return found != quests_.end() && found->second.active == 1;
}

bool ManagerQuestState::questFinalized(int questId) const
{
    const auto found = quests_.find(questId);
    // A quest without an entry is neither activated nor finalized, so false here does not mean
    // that it is running.
    return found != quests_.end() && found->second.active == 0;
}

bool ManagerQuestState::loadQuestState(IQuestStateProtocol& quest) const
{
    const auto found = quests_.find(quest.getQuestID());
    // The quest object stays untouched when nothing is stored for it.
    if (found == quests_.end()) return false;
    quest.setActiveFlag(found->second.active);
    quest.updateQTaskStates(found->second.tasks);
    return true;
}

void ManagerQuestState::saveQuestState(const IQuestStateProtocol& quest)
{
    const int id = quest.getQuestID();
    QTaskStates tasks;
    quest.fetchQTaskStates(tasks);
    QuestEntry& entry = quests_[id];
    // The former tasks decide between insert and update below: with task 5 stored and tasks 5 and
    // 6 reported, 5 is updated and 6 inserted.
    const QTaskStates before = std::move(entry.tasks);
    entry.active = quest.getActiveFlag();
    entry.tasks = tasks;

    CDataBaseManager::shared()->beginTransaction();
    for (const auto& [task, units] : tasks) {
        Json::Value row(Json::objectValue);
        row["qtask_id"] = task;
        row["unit_amount"] = units;
        row["flag_active"] = entry.active;
        row["quest_id"] = id;
        if (before.count(task) == 0) {
            insertData(row);
            continue;
        }
        Json::Value condition(Json::objectValue);
        condition["quest_id"] = id;
        condition["qtask_id"] = task;
        updateData(condition, row);
    }
    CDataBaseManager::shared()->commitTransaction();
}
