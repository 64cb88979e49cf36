/*
 * Loads three design tables into nested in-memory maps during init and answers lookups from those
 * maps. Finding a bundle takes two steps: object, purpose and act number lead to a bundle id, and
 * that id leads to the resource packs held by the second manager. The bundle index and the
 * relations recognise their rows by constant ids, so ManagerConstant must be able to resolve names
 * before those two init calls run. A lookup that finds nothing gives a shared empty object, not an
 * error. References to found entries point into the maps and last only until the next init clears
 * them.
 */
#include "core/tables/objects/ObjectBundles.h"

#include "core/tables/base/Cells.h"
#include "core/tables/constants/ManagerConstant.h"

namespace {

// A row whose flag_base equals this names the main resource of its bundle; other values only add a
// pack.
constexpr int kFlagMainResource = 20;

} // namespace

// A row's idx is the bundle id that objectact_resource rows refer to in objectact_idx.
ManagerObjectResBundles::ManagerObjectResBundles()
    : CCBaseManager({"objectact",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"object_idx", kCCDataType::kInteger},
                      {"act_num", kCCDataType::kSmallInt},
                      {"rec_type_idx", kCCDataType::kInteger}},
                     seedPathFor("objectact"),
                     kContentType::kDesign,
                     true})
{
    link();
}

ManagerObjectResBundles& ManagerObjectResBundles::sharedManager()
{
    return processWide<ManagerObjectResBundles>();
}

// Clears both maps first, so a repeated call keeps no stale entries. types_ has to be filled
// before the rows are read, because each row's purpose is looked up in it. If the select fails,
// index_ stays empty and lookups fall back to the empty bundle.
bool ManagerObjectResBundles::init()
{
    index_.clear();
    types_.clear();
    const std::pair<const char*, kObjectResBundleType> names[] = {
        {"grade", kObjectResBundleGrade},
        {"grade_revenue", kObjectResBundleGradeRevenue},
        {"deal", kObjectResBundleDeal},
        {"deal_revenue", kObjectResBundleDealRevenue},
        {"repair", kObjectResBundleRepair},
        {"repair_revenue", kObjectResBundleRepairRevenue},
        {"port_export_resource", kObjectResBundlePortExport},
        {"port_military_resource", kObjectResBundlePortMilitary},
        {"action_trade", kObjectResBundleTrade},
    };
    for (const auto& [name, type] : names) types_[ManagerConstant::getConstantID(name)] = type;
    // Names whose constant id came back as 0 share key 0. Dropping it keeps rows with rec_type_idx
    // 0 from being filed under one of these purposes.
    types_.erase(0);

    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;
    for (const Json::Value& row : rows) {
        const kObjectResBundleType type = getResBundleType(cell::getInt(row, "rec_type_idx"));
        if (type == kObjectResBundleNone) continue;
        // A row with idx 7, object_idx 3, act_num 2 and the "grade" type sets
        // index_[3][kObjectResBundleGrade][2] to 7. A later row with the same three keys replaces
        // the id.
        index_[cell::getInt(row, "object_idx")][type][cell::getInt(row, "act_num")] =
            cell::getInt(row, "idx");
    }
    return true;
}

// Gives kObjectResBundleNone for an id bound to no purpose, which is how init recognises the rows
// to skip.
kObjectResBundleType ManagerObjectResBundles::getResBundleType(int recTypeId)
{
    const auto& types = sharedManager().types_;
    const auto found = types.find(recTypeId);
    return found == types.end() ? kObjectResBundleNone : found->second;
}

// Uses find at each level, since operator[] would insert entries on a miss. An id found here that
// has no resource rows still ends in the empty bundle.
const ResBundle& ManagerObjectResBundles::getResBundle(int objectId, kObjectResBundleType type,
                                                       int actNumber)
{
    const auto& index = sharedManager().index_;
    const auto object = index.find(objectId);
    if (object == index.end()) return ResBundle::kEmpty;
    const auto purpose = object->second.find(type);
    if (purpose == object->second.end()) return ResBundle::kEmpty;
    const auto act = purpose->second.find(actNumber);
    if (act == purpose->second.end()) return ResBundle::kEmpty;
    return ManagerObjectResources::getResBundle(act->second);
}

void ManagerObjectResBundles::fetchObjectResBundlesIDs(int objectId, kObjectResBundleType type,
                                                       std::map<int, int>& out)
{
    const auto& index = sharedManager().index_;
    const auto object = index.find(objectId);
    if (object == index.end()) return;
    const auto purpose = object->second.find(type);
    if (purpose == object->second.end()) return;
    // The assignment replaces whatever out held before; nothing is merged.
    out = purpose->second;
}

ManagerObjectResources::ManagerObjectResources()
    : CCBaseManager({"objectact_resource",
                     "",
                     {{"objectact_idx", kCCDataType::kInteger},
                      {"resource_idx", kCCDataType::kInteger},
                      {"status_work", kCCDataType::kSmallInt},
                      {"am_resource", kCCDataType::kInteger},
                      {"flag_base", kCCDataType::kInteger},
                      {"drop_chance", kCCDataType::kInteger},
                      {"am_resource_dest", kCCDataType::kInteger}},
                     seedPathFor("objectact_resource"),
                     kContentType::kDesign,
                     true})
{
    link();
}

ManagerObjectResources& ManagerObjectResources::sharedManager()
{
    return processWide<ManagerObjectResources>();
}

bool ManagerObjectResources::init()
{
    bundles_.clear();
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;
    for (const Json::Value& row : rows) {
        // The first row of a bundle creates it, and later rows with the same objectact_idx add to
        // it. Rows of one bundle therefore need not be adjacent.
        ResBundle& bundle = bundles_[cell::getInt(row, "objectact_idx")];
        const int resource = cell::getInt(row, "resource_idx");
        // The destination amount goes before the drop chance here, the reverse of the column order
        // in the table.
        bundle.addResource(ResPack(resource, cell::getInt(row, "am_resource"),
                                   cell::getInt(row, "am_resource_dest"),
                                   cell::getInt(row, "drop_chance")));
        if (cell::getInt(row, "flag_base") == kFlagMainResource) bundle.setMainResourceID(resource);
    }
    return true;
}

const ResBundle& ManagerObjectResources::getResBundle(int objectactId)
{
    const auto& bundles = sharedManager().bundles_;
    const auto found = bundles.find(objectactId);
    return found == bundles.end() ? ResBundle::kEmpty : found->second;
}

ManagerObjectRelations::ManagerObjectRelations()
    : CCBaseManager({"object_ref",
                     "",
                     {{"object_idx", kCCDataType::kInteger},
                      {"grade_num", kCCDataType::kSmallInt},
                      {"object_ref_idx", kCCDataType::kInteger},
                      {"param1i", kCCDataType::kInteger},
                      {"param2i", kCCDataType::kInteger},
                      {"rec_type_idx", kCCDataType::kInteger},
                      {"status_work", kCCDataType::kSmallInt}},
                     seedPathFor("object_ref"),
                     kContentType::kDesign,
                     true})
{
    link();
}

ManagerObjectRelations& ManagerObjectRelations::sharedManager()
{
    return processWide<ManagerObjectRelations>();
}

// Sorts the rows into two maps by type. Upgrade rows are filed by object and grade, while
// phenomenon rows are filed by object alone and their grade_num is ignored.
bool ManagerObjectRelations::init()
{
    dependencies_.clear();
    phenomena_.clear();
    const int upgrade = ManagerConstant::getConstantID("depend_upgrade");
    const int phenomenon = ManagerConstant::getConstantID("depend_phenom");
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;
    for (const Json::Value& row : rows) {
        const int type = cell::getInt(row, "rec_type_idx");
        // The zero test matters when one of the two constants resolves to 0: without it, rows with
        // rec_type_idx 0 would match that constant.
        if (type == 0 || (type != upgrade && type != phenomenon)) continue;
        const ObjectRelationData relation(cell::getInt(row, "object_ref_idx"),
                                          cell::getInt(row, "param1i"),
                                          cell::getInt(row, "param2i"));
        const int object = cell::getInt(row, "object_idx");
        // An upgrade row with object_idx 5, grade_num 3, object_ref_idx 8, param1i 2 and param2i 4
        // is filed under dependencies_[5][3]. It asks for four of object 8, each at grade 2 or
        // higher.
        if (type == upgrade)
            dependencies_[object][cell::getInt(row, "grade_num")].push_back(relation);
        else
            phenomena_[object].push_back(relation);
    }
    return true;
}

// The list is shared and const, so a caller that wants to set param3 must work on a copy of the
// entries.
const ObjectRelations& ManagerObjectRelations::getGradeDependencies(int objectId, int grade)
{
    // Static, so the returned reference stays valid after the call.
    static const ObjectRelations kNone;
    const auto& all = sharedManager().dependencies_;
    const auto object = all.find(objectId);
    if (object == all.end()) return kNone;
    const auto found = object->second.find(grade);
    return found == object->second.end() ? kNone : found->second;
}

const ObjectRelations& ManagerObjectRelations::getPortPhenomenons(int objectId)
{
    static const ObjectRelations kNone;
    const auto& all = sharedManager().phenomena_;
    const auto found = all.find(objectId);
    return found == all.end() ? kNone : found->second;
}
