/*
 * Loads quests, their tasks and their rewards from four design tables into maps that the rest of
 * the game queries by id. Quests are also listed by record type, sorted by level and number, and
 * tasks are grouped by quest. ManagerQTask combines two tables, adding the target object from the
 * task-object rows to tasks already loaded. Task kinds and reward rows are recognised through ids
 * looked up by name in ManagerConstant.
 */
#include "core/tables/quests/ManagerQuest.h"

#include <algorithm>

#include "core/tables/base/Cells.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/design/DesignTables.h"

namespace {

constexpr int kRequired = 10;
// A quest row may carry its user level with this added; the level is what remains.
constexpr int kLevelOffset = 1000;

// Shared by the four tables here, which differ in name, key and columns. The seed path follows
// from the name: "quest" gives "configs/quest.plist".
TableDescription questTable(const char* name, const char* key, ColumnMap columns)
{
    TableDescription description;
    description.name = name;
    description.primaryKey = key;
    description.columns = std::move(columns);
    description.seedPath = "configs/" + description.name + ".plist";
    description.contentType = kContentType::kDesign;
    description.serverSync = true;
    return description;
}

constexpr kCCDataType kInt = kCCDataType::kInteger;
constexpr kCCDataType kSmall = kCCDataType::kSmallInt;

} // namespace

// Level comes first and number breaks ties: level 3 number 9 sorts before level 4 number 1.
bool QuestsComparator::operator()(const QuestInfo* a, const QuestInfo* b) const
{
    if (!a || !b) return false;
    if (a->getUserLevel() != b->getUserLevel()) return a->getUserLevel() < b->getUserLevel();
    return a->getQuestNumber() < b->getQuestNumber();
}

ManagerQuest::ManagerQuest()
    : CCBaseManager(questTable("quest", "idx",
                               {{"idx", kInt},
                                {"status_work", kSmall},
                                {"t_begin", kInt},
                                {"t_end", kInt},
                                {"user_level", kInt},
                                {"personage_idx", kInt},
                                {"rec_type_idx", kInt},
                                {"dialog_idx", kInt},
                                {"locale_key_idx", kInt},
                                {"rec_num", kInt},
                                {"event_idx", kInt}}))
{
    link();
}

ManagerQuest& ManagerQuest::sharedManager()
{
    return processWide<ManagerQuest>();
}

bool ManagerQuest::init()
{
    quests_.clear();
    byType_.clear();
    byNumber_.clear();
    Json::Value rows;
    if (!selectAll(rows)) return false;
    for (const Json::Value& row : rows) {
        // Quests of an inactive event aren't loaded at all, so lookups treat them as unknown. A
        // change in the event's state shows only after another init.
        if (!CDTEvent::eventActive(cell::getInt(row, "event_idx"))) continue;
        const int id = cell::getInt(row, "idx");
        QuestInfo& quest = quests_[id];
        quest.id = id;
        quest.number = cell::getInt(row, "rec_num");
        quest.startTime = cell::getInt(row, "t_begin");
        quest.endTime = cell::getInt(row, "t_end");
        quest.userLevel = cell::getInt(row, "user_level");
        // 1005 becomes 5, while 5 stays 5. The test is strict, so exactly 1000 is left as it is
        // rather than turned into level 0.
        if (quest.userLevel > kLevelOffset) quest.userLevel -= kLevelOffset;
        quest.recTypeId = cell::getInt(row, "rec_type_idx");
        quest.dialogId = cell::getInt(row, "dialog_idx");
        quest.personageId = cell::getInt(row, "personage_idx");
        quest.localeKeyId = cell::getInt(row, "locale_key_idx");
        quest.infoText = cell::getString(row, "info_text");
        quest.resultText = cell::getString(row, "result_text");
        // If two quests share a number, the row read last owns it.
        byNumber_[quest.number] = id;
    }
    // Lists are filled once the records stay put, so that a repeated id leaves no stale entry.
    for (const auto& [id, quest] : quests_) byType_[quest.recTypeId].push_back(&quest);
    // The lists hold pointers into the quest records, so they can be sorted without moving a
    // record. Quests equal in level and number keep the order they were added in.
    for (auto& [type, list] : byType_)
        std::stable_sort(list.begin(), list.end(), QuestsComparator());
    return true;
}

const QuestInfo* ManagerQuest::getQuestInfo(int questId) const
{
    const auto found = quests_.find(questId);
    return found == quests_.end() ? nullptr : &found->second;
}

int ManagerQuest::getQuestID(int questNumber) const
{
    const auto found = byNumber_.find(questNumber);
    // 0 means that no loaded quest has this number.
    return found == byNumber_.end() ? 0 : found->second;
}

void ManagerQuest::fetchQuests(int recTypeId, std::vector<const QuestInfo*>& out) const
{
    const auto found = byType_.find(recTypeId);
    // For a type without quests the caller's vector is left untouched, unlike fetchQTaskInfos,
    // which clears it. Pass in an empty one if old contents would matter.
    if (found != byType_.end()) out = found->second;
}

ManagerQTask::ManagerQTask()
    : CCBaseManager(questTable("qtask", "idx",
                               {{"idx", kInt},
                                {"status_work", kSmall},
                                {"quest_idx", kInt},
                                {"rec_type_idx", kInt},
                                {"am_units", kInt},
                                {"am_units_target", kInt},
                                {"ind_required", kSmall}}))
{
    link();
}

ManagerQTask& ManagerQTask::sharedManager()
{
    return processWide<ManagerQTask>();
}

void ManagerQTask::generateQTaskTypes()
{
    // Position decides the kind: the first name is kQTaskTypeUpgrade and each next name is one
    // higher, so this order has to match the enum.
    static const char* const kNames[] = {
        "task_upgrade",         "task_upgrade_start", "task_repair",   "task_deal",
        "task_upgrade_speedup", "task_deal_speedup",  "task_collect",  "task_find_artefact",
        "task_run_expedition",  "task_unlock_area",   "smash_pirates", "smash_navy_fleet",
        "smash_any_enemy"};
    types_.clear();
    int kind = kQTaskTypeUpgrade;
    for (const char* name : kNames) {
        const int id = ManagerConstant::getConstantID(name);
        if (id != 0) types_[id] = static_cast<kQTaskType>(kind);
        // Counts on even when a constant is missing, so the names after it keep their kinds.
        // "task_repair" is two above the first whether or not "task_upgrade_start" was found.
        ++kind;
    }
}

bool ManagerQTask::init()
{
    tasks_.clear();
    byQuest_.clear();
    // Has to run before the rows are read, because getQTaskType looks in the map built here;
    // otherwise tasks would get kQTaskTypeNone or an outdated kind.
    generateQTaskTypes();
    Json::Value rows;
    if (!selectAll(rows)) return false;
    for (const Json::Value& row : rows) {
        const int id = cell::getInt(row, "idx");
        QTaskInfo& task = tasks_[id];
        task.id = id;
        task.questId = cell::getInt(row, "quest_idx");
        task.recTypeId = cell::getInt(row, "rec_type_idx");
        task.maxUnits = cell::getInt(row, "am_units");
        task.targetUnits = cell::getInt(row, "am_units_target");
        // A target below 1 counts as not set, and the full amount takes its place: 5 units with
        // target 0 gives target 5.
        if (task.targetUnits < 1) task.targetUnits = task.maxUnits;
        task.required = cell::getInt(row, "ind_required") == kRequired;
        task.type = getQTaskType(task.recTypeId);
        byQuest_[task.questId].push_back(id);
    }
    Json::Value objects;
    // A second pass, since the tasks must exist before objects can be attached. Rows for unknown
    // tasks are skipped, and if a task has several rows the last one stays. If this select fails,
    // the tasks remain without these values and init still succeeds.
    if (ManagerQTaskObject::sharedManager().selectAll(objects)) {
        for (const Json::Value& row : objects) {
            const auto task = tasks_.find(cell::getInt(row, "qtask_idx"));
            if (task == tasks_.end()) continue;
            task->second.objectId = cell::getInt(row, "object_idx");
            task->second.actNum = cell::getInt(row, "act_num");
        }
    }
    return true;
}

const QTaskInfo* ManagerQTask::getQTaskInfo(int taskId) const
{
    const auto found = tasks_.find(taskId);
    return found == tasks_.end() ? nullptr : &found->second;
}

kQTaskType ManagerQTask::getQTaskType(int recTypeId) const
{
    const auto found = types_.find(recTypeId);
    return found == types_.end() ? kQTaskTypeNone : found->second;
}

void ManagerQTask::fetchQTaskInfos(int questId, std::vector<const QTaskInfo*>& out) const
{
    // Cleared before the lookup, so a quest without tasks yields an empty list rather than the
    // caller's old contents.
    out.clear();
    const auto found = byQuest_.find(questId);
    if (found == byQuest_.end()) return;
    for (int id : found->second) {
        if (const QTaskInfo* task = getQTaskInfo(id)) out.push_back(task);
    }
}

ManagerQTaskObject::ManagerQTaskObject()
    : CCBaseManager(questTable("qtask_object", "",
                               {{"qtask_idx", kInt},
                                {"object_idx", kInt},
                                {"status_work", kSmall},
                                {"act_num", kSmall}}))
{
    link();
}

ManagerQTaskObject& ManagerQTaskObject::sharedManager()
{
    return processWide<ManagerQTaskObject>();
}

ManagerQuestResource::ManagerQuestResource()
    : CCBaseManager(questTable("quest_resource", "",
                               {{"quest_idx", kInt},
                                {"status_work", kSmall},
                                {"rec_type_idx", kInt},
                                {"resource_idx", kInt},
                                {"am_resource", kInt}}))
{
    link();
}

ManagerQuestResource& ManagerQuestResource::sharedManager()
{
    return processWide<ManagerQuestResource>();
}

bool ManagerQuestResource::init()
{
    rewards_.clear();
    Json::Value rows;
    if (!selectAll(rows)) return false;
    // Looked up once for the whole load. An id of 0 is taken as no such constant, and the test in
    // the loop then skips every row, so rows whose own type is 0 can't pass as rewards.
    const int revenue = ManagerConstant::getConstantID("quest_revenue");
    for (const Json::Value& row : rows) {
        if (revenue == 0 || cell::getInt(row, "rec_type_idx") != revenue) continue;
        // The first matching row creates the quest's bundle and later ones add to it, so a quest
        // with two revenue rows ends up with one bundle fed by both.
        rewards_[cell::getInt(row, "quest_idx")].addResource(
            ResPack(cell::getInt(row, "resource_idx"), cell::getInt(row, "am_resource")));
    }
    return true;
}

const ResBundle& ManagerQuestResource::getRevenue(int questId) const
{
    const auto found = rewards_.find(questId);
    // A quest without revenue gets the shared empty bundle, so callers can use the reference
    // without a check. References into the map end with the next init.
    return found == rewards_.end() ? ResBundle::kEmpty : found->second;
}
