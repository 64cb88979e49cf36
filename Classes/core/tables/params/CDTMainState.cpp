/*
 * Stores named integers through a cache laid over the table. init fills the cache; each static
 * call then checks isReady to choose between cache and query, and writes reach the table in both
 * cases. The name serves as the key throughout, not idx.
 */
#include "core/tables/params/CDTMainState.h"

#include "core/tables/base/Cells.h"

CDTMainState::CDTMainState()
    : CCBaseManager({"mainstate",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"name_admin", kCCDataType::kText},
                      {"value", kCCDataType::kInteger}},
                     "configs/u_main.plist",
                     kContentType::kPlayerState,
                     true})
{
    link();
}

CDTMainState& CDTMainState::shared()
{
    return processWide<CDTMainState>();
}

Json::Value CDTMainState::keyCondition(const char* key)
{
    Json::Value condition(Json::objectValue);
    condition["name_admin"] = key;
    return condition;
}

bool CDTMainState::init()
{
    cache_.clear();
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;
    // If a name occurs in several rows, the last one read wins.
    for (const Json::Value& row : rows)
        cache_[cell::getString(row, "name_admin")] = cell::getInt(row, "value");
    return true;
}

int CDTMainState::getValueForKey(const char* key)
{
    // 0 stands for a null key, a missing name and a stored 0 alike, so callers can't tell them
    // apart. Once ready, a cache miss is final and no query follows.
    if (!key) return 0;
    CDTMainState& self = shared();
    if (self.isReady()) {
        const auto found = self.cache_.find(key);
        return found == self.cache_.end() ? 0 : found->second;
    }
    Json::Value rows;
    if (!self.selectData(keyCondition(key), rows) || !rows.isArray() || rows.empty()) return 0;
    return cell::getInt(rows[0], "value");
}

void CDTMainState::setValueForKey(const char* key, int value)
{
    if (!key) return;
    CDTMainState& self = shared();
    Json::Value values(Json::objectValue);
    values["value"] = value;
    bool exists = false;
    if (self.isReady()) {
        // try_emplace keeps an existing value, hence the assignment after it. Its inserted flag
        // also tells whether the table already has the row, which saves a query.
        auto [entry, inserted] = self.cache_.try_emplace(key, value);
        entry->second = value;
        exists = !inserted;
    } else {
        Json::Value rows;
        exists = self.selectData(keyCondition(key), rows) && rows.isArray() && !rows.empty();
    }
    if (exists) {
        self.updateData(keyCondition(key), values);
    } else {
        // The name is needed only in a new row; the update finds its row by it.
        values["name_admin"] = key;
        self.insertData(values);
    }
}

void CDTMainState::removeValueForKey(const char* key)
{
    if (!key) return;
    CDTMainState& self = shared();
    if (self.isReady()) self.cache_.erase(key);
    self.deleteData(keyCondition(key));
}
