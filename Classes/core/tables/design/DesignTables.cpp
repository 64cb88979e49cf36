/*
 * Defines the managers of several design tables on top of CCBaseManager. Each constructor
 * describes its table through designTable() and calls link(); init() then selects the rows and
 * copies what the lookups need into fields. The asset tables and the leaderboard keep nothing in
 * memory, and CDTAssetPack also reshapes rows on their way into the table. CDTGradations::init()
 * resolves type ids through ManagerConstant, which must be loaded before it.
 */
#include "core/tables/design/DesignTables.h"

#include <json/writer.h>

#include "core/tables/base/Cells.h"
#include "core/tables/constants/ManagerConstant.h"

namespace {

// A design table that the server's packages may replace, seeded from its own list when it has one.
TableDescription designTable(const char* name, ColumnMap columns, bool seeded)
{
    TableDescription description;
    description.name = name;
    // Tested before columns is moved from on the next line. A table without "idx", such as
    // "quest_object", gets no primary key.
    description.primaryKey = columns.count("idx") ? "idx" : "";
    description.columns = std::move(columns);
    // "gradation" becomes "configs/gradation.plist"; a table that is not seeded gets an empty
    // path.
    description.seedPath = seeded ? "configs/" + description.name + ".plist" : "";
    description.contentType = kContentType::kDesign;
    description.serverSync = true;
    return description;
}

constexpr kCCDataType kInt = kCCDataType::kInteger;
constexpr kCCDataType kSmall = kCCDataType::kSmallInt;
constexpr kCCDataType kText = kCCDataType::kText;

} // namespace

CDTEvent::CDTEvent()
    : CCBaseManager(designTable(
          "event", {{"idx", kInt}, {"name_admin", kText}, {"status_work", kSmall}}, true))
{
    link();
}

CDTEvent& CDTEvent::shared()
{
    return processWide<CDTEvent>();
}

bool CDTEvent::init()
{
    name_.clear();
    id_ = 0;
    Json::Value rows;
    if (!selectAll(rows)) return false;
    // Only the first row returned counts. The check also matters because rows[0] on an empty
    // non-const array would add a null element.
    if (!rows.empty()) {
        name_ = cell::getString(rows[0], "name_admin");
        id_ = cell::getInt(rows[0], "idx");
    }
    return true;
}

bool CDTEvent::eventActive(int eventId)
{
    // Zero and negative ids count as active whatever is loaded. A positive id must equal the
    // loaded event's, so with an empty table none is active.
    return eventId <= 0 || eventId == shared().id_;
}

CDTGradations::CDTGradations()
    : CCBaseManager(designTable("gradation",
                                {{"idx", kInt},
                                 {"status_work", kSmall},
                                 {"rec_type_idx", kInt},
                                 {"param1n", kInt},
                                 {"param2n", kInt}},
                                true))
{
    link();
}

CDTGradations& CDTGradations::sharedInstance()
{
    return processWide<CDTGradations>();
}

bool CDTGradations::init()
{
    xp_.clear();
    good_.clear();
    Json::Value rows;
    if (!selectAll(rows)) return false;
    const int xpType = ManagerConstant::getConstantID("gradation_user_level");
    const int goodType = ManagerConstant::getConstantID("gradation_good");
    for (const Json::Value& row : rows) {
        const int level = cell::getInt(row, "param1n");
        const int amount = cell::getInt(row, "param2n");
        // Negative numbers are dropped here because the level lookups work in unsigned, where -1
        // would turn into a huge value.
        if (level < 0 || amount < 0) continue;
        const int type = cell::getInt(row, "rec_type_idx");
        // getConstantID() answers 0 for an unknown name; without the test against 0, rows of type
        // 0 would then be taken for this gradation.
        if (type == xpType && xpType != 0) xp_[level] = amount;
        if (type == goodType && goodType != 0) good_[level] = amount;
    }
    // Two levels at one amount would make the amount ambiguous: each step is raised above the
    // one below it.
    for (Levels* levels : {&xp_, &good_}) {
        // Amounts 0, 100, 100, 90 for levels 1 to 4 become 1, 100, 101, 102. The first step is
        // raised as well when it is 0, because previous starts at 0.
        unsigned previous = 0;
        for (auto& [level, amount] : *levels) {
            if (amount <= previous) amount = previous + 1;
            previous = amount;
        }
    }
    return true;
}

int CDTGradations::levelToAmount(int level, const Levels& levels)
{
    if (level < 1) return 0;
    // Takes the highest listed level that is not above the one asked for. With {1: 1, 2: 100, 5:
    // 400}, level 3 gives 100 and level 9 gives 400.
    const auto above = levels.upper_bound(static_cast<unsigned>(level));
    // Nothing is listed at or below the level, and stepping back from begin() would be undefined.
    if (above == levels.begin()) return 0;
    return static_cast<int>(std::prev(above)->second);
}

int CDTGradations::amountToLevel(int amount, const Levels& levels)
{
    // An amount below the first step, or a negative one, still counts as level 1. With {1: 1, 2:
    // 100, 5: 400}, 250 reaches level 2 and 400 reaches level 5.
    int reached = 1;
    for (const auto& [level, needed] : levels) {
        // The sign is tested before the cast, since -1 as unsigned would pass every step. Stopping
        // at the first unreached step relies on init() having made the amounts strictly ascending.
        if (amount < 0 || needed > static_cast<unsigned>(amount)) break;
        reached = static_cast<int>(level);
    }
    return reached;
}

CDTQuestObject::CDTQuestObject()
    : CCBaseManager(designTable("quest_object",
                                {{"quest_idx", kInt},
                                 {"object_idx", kInt},
                                 {"grade_num", kInt},
                                 {"rec_type_idx", kInt},
                                 {"status_work", kSmall}},
                                true))
{
    link();
}

CDTQuestObject& CDTQuestObject::shared()
{
    return processWide<CDTQuestObject>();
}

bool CDTQuestObject::init()
{
    quests_.clear();
    Json::Value rows;
    if (!selectAll(rows)) return false;
    // The map holds one quest per object: of several rows with the same object_idx, the last one
    // read stays.
    for (const Json::Value& row : rows)
        quests_[cell::getInt(row, "object_idx")] = cell::getInt(row, "quest_idx");
    return true;
}

int CDTQuestObject::getRequiredQuestID(int objectId)
{
    const auto& quests = shared().quests_;
    const auto found = quests.find(objectId);
    return found == quests.end() ? 0 : found->second;
}

CDTBaseSystemParam::CDTBaseSystemParam()
    : CCBaseManager(designTable("u_base_sysparam",
                                {{"idx", kInt},
                                 {"status_offer_slot1", kInt},
                                 {"status_offer_slot2", kInt},
                                 {"rate_num", kInt}},
                                false))
{
    link();
}

CDTBaseSystemParam& CDTBaseSystemParam::shared()
{
    return processWide<CDTBaseSystemParam>();
}

bool CDTBaseSystemParam::init()
{
    // The fields are assigned only after a successful select, so a failure keeps their earlier
    // values.
    Json::Value rows;
    if (!selectAll(rows)) return false;
    // An empty table is read through jsoncpp's shared null value, so the three reads below need no
    // check of their own.
    const Json::Value& first = rows.empty() ? Json::Value::nullSingleton() : rows[0];
    offerwallStatus_ = cell::getInt(first, "status_offer_slot1");
    offervideoStatus_ = cell::getInt(first, "status_offer_slot2");
    rateNumber_ = cell::getInt(first, "rate_num");
    return true;
}

CDTAssetBase::CDTAssetBase()
    : CCBaseManager(designTable(
          "asset_base",
          {{"idx", kInt}, {"name_admin", kText}, {"priority_use", kInt}, {"webroot", kText}},
          false))
{
    link();
}

CDTAssetBase& CDTAssetBase::shared()
{
    return processWide<CDTAssetBase>();
}

bool CDTAssetBase::init()
{
    Json::Value rows;
    // Nothing is kept from the rows, and the result of the select does not affect that of init().
    selectAll(rows);
    return true;
}

CDTAssetPack::CDTAssetPack()
    : CCBaseManager(designTable(
          "asset_pack",
          {{"idx", kInt}, {"name_admin", kText}, {"priority_use", kInt}, {"files", kText}}, false))
{
    link();
}

CDTAssetPack& CDTAssetPack::shared()
{
    return processWide<CDTAssetPack>();
}

bool CDTAssetPack::init()
{
    Json::Value rows;
    selectAll(rows);
    return true;
}

// Turns a "files" array or object into JSON text before the base class stores the row, since
// bindValue() answers false for both kinds. A list of two names becomes the one-line text
// ["a","b"].
int CDTAssetPack::insertData(const Json::Value& rows)
{
    // Text is kept as it is: rows that come back from the table itself (a migration) already
    // hold the JSON text.
    const auto compactFiles = [](Json::Value& row) {
        if (!row.isObject()) return;
        const Json::Value& files = cell::get(row, "files");
        if (files.isNull() || files.isString()) return;
        Json::StreamWriterBuilder compact;
        // Empty indentation makes the writer put everything on one line.
        compact["indentation"] = "";
        row["files"] = Json::writeString(compact, files);
    };
    // The edits go to a copy, so the caller's rows keep their structured "files". Either an array
    // of rows or a single row object is accepted.
    Json::Value copy = rows;
    if (copy.isArray()) {
        for (Json::Value& row : copy) compactFiles(row);
    } else {
        compactFiles(copy);
    }
    return CCBaseManager::insertData(copy);
}

CDTLeaderboardTable::CDTLeaderboardTable()
    : CCBaseManager(designTable("rate_global",
                                {{"idx", kInt},
                                 {"name_user", kText},
                                 {"fb_id", kText},
                                 {"am_resource_rate", kInt},
                                 {"rate_diff", kInt},
                                 {"rate_num", kInt},
                                 {"user_level", kInt}},
                                false))
{
    link();
}

CDTLeaderboardTable& CDTLeaderboardTable::shared()
{
    return processWide<CDTLeaderboardTable>();
}

bool CDTLeaderboardTable::init()
{
    Json::Value rows;
    // As with the asset tables, the rows are dropped and init() succeeds whatever the select
    // answers.
    selectAll(rows);
    return true;
}
