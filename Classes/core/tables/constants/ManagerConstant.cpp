/*
 * Loads table "rec_type" into a name-to-id map and its reverse, which the static lookups read
 * through the shared instance. Other managers resolve their type ids here while they load, so
 * init() has to run before theirs; until then the lookups answer 0 or an empty name.
 */
#include "core/tables/constants/ManagerConstant.h"

#include "core/tables/base/Cells.h"

ManagerConstant::ManagerConstant()
    : CCBaseManager({"rec_type",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"status_work", kCCDataType::kSmallInt},
                      {"name_admin", kCCDataType::kText},
                      {"dest_schema", kCCDataType::kText},
                      {"dest_rel", kCCDataType::kText},
                      {"dest_field", kCCDataType::kText}},
                     seedPathFor("rec_type"),
                     kContentType::kDesign,
                     true})
{
    link();
}

ManagerConstant& ManagerConstant::sharedManager()
{
    return processWide<ManagerConstant>();
}

bool ManagerConstant::init()
{
    ids_.clear();
    names_.clear();
    Json::Value rows;
    // Both maps are already cleared, so a failed select leaves no stale constants behind.
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;
    for (const Json::Value& row : rows) {
        const std::string name = cell::getString(row, "name_admin");
        // A name that occurs twice keeps the id of the last row read.
        if (!name.empty()) ids_[name] = cell::getInt(row, "idx");
    }
    // The reverse index answers by the alphabetically first name of an id, as a walk would.
    for (auto it = ids_.rbegin(); it != ids_.rend(); ++it) names_[it->second] = it->first;
    return true;
}

int ManagerConstant::getConstantID(const char* name)
{
    if (!name) return 0;
    const auto& ids = sharedManager().ids_;
    const auto found = ids.find(name);
    return found == ids.end() ? 0 : found->second;
}

const std::string& ManagerConstant::getConstantName(int id)
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    const auto& names = sharedManager().names_;
    const auto found = names.find(id);
    return found == names.end() ? kNone : found->second;
}
