/*
 * Builds the catalogue of object kinds and answers questions about it. init turns the design rows
 * into records and fills the lookups by name, by kind and class number, and from groups to their
 * members; the static getters read these through the shared instance, so init has to come first.
 * Costs and revenues are not kept here but fetched from the resource bundle table, with time
 * carried as one of the resources. The grade check also looks at the objects the player owns.
 */
#include "core/tables/objects/ManagerObject.h"

#include <algorithm>

#include "core/tables/base/Cells.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/platform/FileUtils.h"

namespace {

// The value of ind_move and ind_remove that switches the ability off. Every other value, 0
// included, leaves it on.
constexpr int kFlagForbidden = 20;

// Binds the names of type constants to kinds. A row whose type name is not listed is dropped by
// init unless it is a group. Several names may share a kind, as DwellingBuilds and
// object_residential do; getObjectTypeName then gives the one that sorts first, here
// DwellingBuilds, since capitals come before small letters.
const std::pair<const char*, kObjectType> kKindNames[] = {
    {"Port", kObjectTypePort},
    {"StaticBuilds", kObjectTypeCastle},
    {"DwellingBuilds", kObjectTypeDwelling},
    {"object_residential", kObjectTypeDwelling},
    {"Road", kObjectTypeRoad},
    {"StoneRoad", kObjectTypeStoneRoad},
    {"DecorationBuilds", kObjectTypeDecoration},
    {"new_year_decor", kObjectTypeDecoration},
    {"Lantern", kObjectTypeLantern},
    {"Bench", kObjectTypeBench},
    {"StorageBuilds", kObjectTypeStorage},
    {"Plant", kObjectTypePlant},
    {"Garbage", kObjectTypeGarbage},
    {"ProductionBuilds", kObjectTypeProduction},
    {"object_production", kObjectTypeProduction},
    {"object_tribune", kObjectTypeTribune},
    {"object_trade_guild", kObjectTypeTradeGuild},
    {"object_trade_ship", kObjectTypeTradeShip},
    {"MilitaryBuilds", kObjectTypeMilitary},
    {"MilitaryStorage", kObjectTypeBarrack},
    {"Tree", kObjectTypeTree},
    {"BigTree", kObjectTypeBigTree},
    {"Stump", kObjectTypeStump},
    {"BigStump", kObjectTypeBigStump},
    {"BigStone", kObjectTypeBigStone},
    {"Mango", kObjectTypeMango},
    {"Fence", kObjectTypeFence},
    {"StoneFence", kObjectTypeStoneFence},
    {"RopeFence", kObjectTypeRopeFence},
    {"Ships", kObjectTypeShip},
    {"external_port", kObjectTypeExternalPort},
    {"external_event_port", kObjectTypeExternalEventPort},
    {"enemy_spot", kObjectTypeEnemySpot},
    {"local_anomaly", kObjectTypeAnomaly},
    {"territory", kObjectTypeTerritory},
    {"new_year_tree", kObjectTypeNewYearTree},
    {"resource", kObjectTypeResource},
    {"object_settler", kObjectTypeSettler},
};

// Gives a pointer into the map, or nullptr for a missing key, and unlike operator[] it adds no
// entry. The pointer is const when the map is.
template <class Map>
auto* findIn(Map& map, const typename Map::key_type& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Durations are stored as an amount of the time resource inside a bundle, next to the other costs.
int timeIn(const ResBundle& bundle)
{
    return bundle.getResourceAmount(ManagerResources::sharedManager().getTimeResourceID());
}

} // namespace

ManagerObject::ManagerObject()
    : CCBaseManager({"object",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"status_work", kCCDataType::kSmallInt},
                      {"ind_move", kCCDataType::kSmallInt},
                      {"ind_remove", kCCDataType::kSmallInt},
                      {"rec_type_idx", kCCDataType::kInteger},
                      {"name_admin", kCCDataType::kText},
                      {"priority_use", kCCDataType::kSmallInt},
                      {"tile_x", kCCDataType::kSmallInt},
                      {"tile_y", kCCDataType::kSmallInt},
                      {"anchor_x", kCCDataType::kFloat},
                      {"anchor_y", kCCDataType::kFloat},
                      {"animation_anchor_x", kCCDataType::kFloat},
                      {"animation_anchor_y", kCCDataType::kFloat},
                      {"animation_fragment_am", kCCDataType::kInteger},
                      {"add_param", kCCDataType::kInteger},
                      {"max_grade", kCCDataType::kSmallInt},
                      {"object_idx", kCCDataType::kInteger},
                      {"locale_key_idx", kCCDataType::kInteger},
                      {"user_level", kCCDataType::kInteger},
                      {"user_level_resource", kCCDataType::kInteger},
                      {"class_num", kCCDataType::kInteger},
                      {"max_count", kCCDataType::kInteger},
                      {"event_idx", kCCDataType::kInteger}},
                     seedPathFor("object"),
                     kContentType::kDesign,
                     true})
{
    link();
}

ManagerObject& ManagerObject::sharedManager()
{
    return processWide<ManagerObject>();
}

// Goes from the type id to its constant name and from there to the kind. It depends on kinds_, so
// until init has filled that map the answer is kObjectTypeNone for every id.
kObjectType ManagerObject::registerObjectType(int recTypeId)
{
    const auto& kinds = sharedManager().kinds_;
    const auto found = kinds.find(ManagerConstant::getConstantName(recTypeId));
    return found == kinds.end() ? kObjectTypeNone : found->second;
}

bool ManagerObject::init()
{
    // Emptied before the query, so after a failed load the getters find nothing instead of old
    // data. Pointers to records handed out earlier end here.
    objects_.clear();
    names_.clear();
    classes_.clear();
    kinds_.clear();
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray() || rows.empty()) return false;

    // The names that may enter the catalogue. If the list is missing or empty, the name check
    // below is skipped and all names are admitted.
    std::vector<std::string> admitted;
    for (const engine::Value& name :
         engine::FileUtils::shared().getValueVectorFromFile("configs/actual_obj_list.plist"))
        if (name.isString()) admitted.push_back(name.asString());
    // Has to come before the rows are read, because registerObjectType looks each row's kind up in
    // kinds_.
    for (const auto& [name, kind] : kKindNames) kinds_[name] = kind;
    const int groupType = ManagerConstant::getConstantID("object_group");

    // Membership is only noted during the loop, since a member's row may come before the row of
    // its group.
    std::vector<std::pair<int, int>> members; // group id, member id, in row order
    for (const Json::Value& row : rows) {
        const int typeId = cell::getInt(row, "rec_type_idx");
        const kObjectType kind = registerObjectType(typeId);
        // The test against 0 keeps rows without a type from passing as groups when the group
        // constant has no id.
        const bool group = groupType != 0 && typeId == groupType;
        if (kind == kObjectTypeNone && !group) continue;
        const std::string name = cell::getString(row, "name_admin");
        if (name.empty()) continue;
        if (!admitted.empty() &&
            std::find(admitted.begin(), admitted.end(), name) == admitted.end())
            continue;

        const int id = cell::getInt(row, "idx");
        // If two rows share a name, the later one is found by it.
        names_[name] = id;
        ObjectInfo& info = objects_[id];
        // Starts from a blank record, so a repeated idx keeps nothing from the earlier row.
        info = ObjectInfo();
        info.objectId = id;
        info.adminName = name;
        info.type = kind;
        info.groupId = cell::getInt(row, "object_idx");
        info.localeKeyId = cell::getInt(row, "locale_key_idx");
        info.userXPLevel = cell::getInt(row, "user_level");
        info.userResLevel = cell::getInt(row, "user_level_resource");
        info.classNum = cell::getInt(row, "class_num");
        info.eventId = cell::getInt(row, "event_idx");
        const int maxCount = cell::getInt(row, "max_count");
        // A max_count of 0 is stored as -1, so no record ever shows a maxCount of 0.
        info.maxCount = maxCount == 0 ? -1 : maxCount;
        info.movable = cell::getInt(row, "ind_move") != kFlagForbidden;
        info.removable = cell::getInt(row, "ind_remove") != kFlagForbidden;
        info.animationFragmentCount = cell::getInt(row, "animation_fragment_am");
        info.additionalParameter = cell::getInt(row, "add_param");
        info.maxGrade = cell::getInt(row, "max_grade");
        // A castle takes 10 by 10 tiles whatever its row says; the other kinds use tile_x and
        // tile_y.
        info.size = kind == kObjectTypeCastle
                        ? engine::Size(10, 10)
                        : engine::Size(static_cast<float>(cell::getInt(row, "tile_x")),
                                       static_cast<float>(cell::getInt(row, "tile_y")));
        info.anchorPoint = engine::Vec2(static_cast<float>(cell::getDouble(row, "anchor_x")),
                                        static_cast<float>(cell::getDouble(row, "anchor_y")));
        info.animationAnchorPoint =
            engine::Vec2(static_cast<float>(cell::getDouble(row, "animation_anchor_x")),
                         static_cast<float>(cell::getDouble(row, "animation_anchor_y")));
        info.isGroup = group;
        // An object_idx of 0 means that the object belongs to no group.
        if (info.groupId != 0) members.emplace_back(info.groupId, id);
        // Serves the lookup by kind and class number. Class 0 is not filed, and if two rows share
        // a kind and class, the later one wins.
        if (info.classNum != 0) classes_[kind][info.classNum] = id;
    }

    // Brings the members of a group together and, being stable, keeps their row order: (5, 11),
    // (3, 12), (5, 10) becomes (3, 12), (5, 11), (5, 10), so group 5 lists 11 before 10.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [groupId, memberId] : members) {
        ObjectInfo* group = findIn(objects_, groupId);
        // A groupId that names a skipped row or an ordinary object adds no member anywhere, though
        // the object itself keeps that groupId.
        if (group && group->isGroup) group->memberIds.push_back(memberId);
    }
    return true;
}

// The record belongs to the catalogue, and the pointer lasts until the next init. An unknown id
// gives nullptr.
const ObjectInfo* ManagerObject::getObjectInfo(int id)
{
    return findIn(sharedManager().objects_, id);
}

const ObjectInfo* ManagerObject::getObjectInfo(const std::string& name)
{
    const int id = getObjectID(name);
    // An id of 0 stands for an unknown name and is not looked up.
    return id == 0 ? nullptr : getObjectInfo(id);
}

int ManagerObject::getObjectID(const std::string& name)
{
    const int* id = findIn(sharedManager().names_, name);
    return id ? *id : 0;
}

// Looks up the kind first and the class within it; 0 when either is missing.
int ManagerObject::getObjectID(kObjectType type, int classNum)
{
    const auto* classes = findIn(sharedManager().classes_, type);
    if (!classes) return 0;
    const int* id = findIn(*classes, classNum);
    return id ? *id : 0;
}

kObjectType ManagerObject::getObjectType(int id)
{
    const ObjectInfo* info = getObjectInfo(id);
    return info ? info->type : kObjectTypeNone;
}

bool ManagerObject::isGroup(int id)
{
    const ObjectInfo* info = getObjectInfo(id);
    return info && info->isGroup;
}

const std::string& ManagerObject::getObjectAdminName(int id)
{
    // Static, so that the reference returned for an unknown id stays valid after the call.
    static const std::string kNone;
    const ObjectInfo* info = getObjectInfo(id);
    return info ? info->adminName : kNone;
}

const char* ManagerObject::getObjectTypeName(int id)
{
    const kObjectType kind = getObjectType(id);
    // Covers unknown ids as well as groups without a kind of their own.
    if (kind == kObjectTypeNone) return nullptr;
    // kinds_ is ordered by name, so the first match is the alphabetically first name.
    for (const auto& [name, bound] : sharedManager().kinds_)
        if (bound == kind) return name.c_str();
    return nullptr;
}

// Replaces whatever out held. The result is true even if no object has this type, so callers must
// look at the list to see whether it found any. Asking for kObjectTypeNone gives the groups that
// have no kind.
bool ManagerObject::getObjectIDsByType(kObjectType type, std::vector<int>& out)
{
    out.clear();
    for (const auto& [id, info] : sharedManager().objects_)
        if (info.type == type) out.push_back(id);
    return true;
}

// Works like getObjectIDsByType but hands out pointers into the catalogue, which must be fetched
// again after another init.
bool ManagerObject::fetchObjectInfos(kObjectType type, std::vector<const ObjectInfo*>& out)
{
    out.clear();
    for (const auto& [id, info] : sharedManager().objects_)
        if (info.type == type) out.push_back(&info);
    return true;
}

// This getter and the three after it differ only in the bundle kind they ask for; the number is a
// grade for the first two and a deal for the others.
const ResBundle& ManagerObject::getGradeCost(int id, int grade)
{
    return ManagerObjectResBundles::getResBundle(id, kObjectResBundleGrade, grade);
}

const ResBundle& ManagerObject::getGradeRevenue(int id, int grade)
{
    return ManagerObjectResBundles::getResBundle(id, kObjectResBundleGradeRevenue, grade);
}

const ResBundle& ManagerObject::getDealCost(int id, int deal)
{
    return ManagerObjectResBundles::getResBundle(id, kObjectResBundleDeal, deal);
}

const ResBundle& ManagerObject::getDealRevenue(int id, int deal)
{
    return ManagerObjectResBundles::getResBundle(id, kObjectResBundleDealRevenue, deal);
}

// The action type decides how n is read: as the grade for an upgrade, as the deal number for a
// deal. Other action types cost nothing.
const ResBundle& ManagerObject::getActionCost(int id, int actionType, int n)
{
    if (actionType == kObjectActionGrade) return getGradeCost(id, n);
    if (actionType == kObjectActionDeal) return getDealCost(id, n);
    return ResBundle::kEmpty;
}

const ResBundle& ManagerObject::getActionRevenue(int id, int actionType, int n)
{
    if (actionType == kObjectActionGrade) return getGradeRevenue(id, n);
    if (actionType == kObjectActionDeal) return getDealRevenue(id, n);
    return ResBundle::kEmpty;
}

// Reads the time share of the same bundle that getGradeCost returns, so the duration and the price
// cannot drift apart.
int ManagerObject::getGradeTimeCost(int id, int grade)
{
    return timeIn(getGradeCost(id, grade));
}

int ManagerObject::getDealTimeCost(int id, int deal)
{
    return timeIn(getDealCost(id, deal));
}

int ManagerObject::getActionTimeCost(int id, int actionType, int n)
{
    if (actionType == kObjectActionGrade) return getGradeTimeCost(id, n);
    if (actionType == kObjectActionDeal) return getDealTimeCost(id, n);
    // An unknown action type takes no time, in line with the empty bundle that getActionCost gives
    // for it.
    return 0;
}

// True when every dependency of the grade is met, and so also when it has none. It stops at the
// first one that fails.
bool ManagerObject::checkGradeDependencies(int id, int grade)
{
    for (const GradeDependency& dependency :
         ManagerObjectRelations::getGradeDependencies(id, grade)) {
        // The first parameter is passed as the lowest grade that counts, the second is the number
        // of objects needed: if that is 3, two matching objects fail and three pass. Objects in
        // storage count, and one being upgraded counts with the grade it had before.
        const int count = ManagerMapObjectState::sharedManager().getObjectsCount(
            dependency.getObjectID(), dependency.getParam1(), kUnlimitedResource);
        if (count < dependency.getParam2()) return false;
    }
    return true;
}
