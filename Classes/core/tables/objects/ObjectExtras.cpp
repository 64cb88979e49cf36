/*
 * Handles three side tables of objects in different ways: drops are written and deleted directly
 * in the database, particles are queried on each call, and port settings are held in memory. Drop
 * rows belong to one placed object through its unique id, while the other two tables use the
 * object id of the catalogue. Only the port manager keeps rows between calls, so its init must run
 * before its lookups can find anything.
 */
#include "core/tables/objects/ObjectExtras.h"

#include "core/db/DataBaseManager.h"
#include "core/tables/base/Cells.h"

namespace {

// Selects the rows of one placed object. Saving and deleting share it, so both clear the same set.
Json::Value byUniqueId(int uniqueId)
{
    Json::Value condition(Json::objectValue);
    condition["unique_object_id"] = uniqueId;
    return condition;
}

} // namespace

// These rows are player state written by saveDrop, unlike the design data of the other two tables.
ManagerObjectDrop::ManagerObjectDrop()
    : CCBaseManager({"object_drop",
                     "",
                     {{"unique_object_id", kCCDataType::kInteger},
                      {"resource_idx", kCCDataType::kInteger},
                      {"am_resource", kCCDataType::kInteger},
                      {"flag_main", kCCDataType::kInteger}},
                     "",
                     kContentType::kPlayerState,
                     true})
{
    link();
}

ManagerObjectDrop& ManagerObjectDrop::sharedManager()
{
    return processWide<ManagerObjectDrop>();
}

void ManagerObjectDrop::saveDrop(int uniqueId, const ResBundle& drop)
{
    ManagerObjectDrop& self = sharedManager();
    // The delete and the insert belong together: without the transaction, an interruption between
    // them could leave the object with its old drop gone and no new one stored.
    CDataBaseManager::shared()->beginTransaction();
    self.deleteData(byUniqueId(uniqueId));
    Json::Value rows(Json::arrayValue);
    // Only the resource id and the amount of each pack are stored, so its other values cannot be
    // read back from this table.
    for (unsigned i = 0; i < drop.size(); ++i) {
        Json::Value row(Json::objectValue);
        row["unique_object_id"] = uniqueId;
        row["resource_idx"] = drop[i].getResourceID();
        row["am_resource"] = drop[i].getResourceAmount();
        // With packs for resources 5 and 9 and main resource 9, the rows get 0 and 1.
        row["flag_main"] = drop[i].getResourceID() == drop.getMainResourceID() ? 1 : 0;
        rows.append(row);
    }
    // An empty bundle inserts nothing, so saving it leaves the object without rows, just as
    // deleteDrop does.
    if (!rows.empty()) self.insertData(rows);
    CDataBaseManager::shared()->commitTransaction();
}

void ManagerObjectDrop::deleteDrop(int uniqueId)
{
    sharedManager().deleteData(byUniqueId(uniqueId));
}

ManagerObjectParticles::ManagerObjectParticles()
    : CCBaseManager({"object_particles",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"object_idx", kCCDataType::kInteger},
                      {"name_admin", kCCDataType::kText},
                      {"anchor_x", kCCDataType::kFloat},
                      {"anchor_y", kCCDataType::kFloat}},
                     seedPathFor("object_particles"),
                     kContentType::kDesign,
                     false})
{
    link();
}

ManagerObjectParticles& ManagerObjectParticles::sharedManager()
{
    return processWide<ManagerObjectParticles>();
}

// Queries the table on each call and hands the caller its own copy. A failed select also gives an
// empty array, so the result can be looped over without a check.
Json::Value ManagerObjectParticles::getParticlesForObject(int objectId)
{
    Json::Value condition(Json::objectValue);
    condition["object_idx"] = objectId;
    Json::Value rows;
    if (!sharedManager().selectData(condition, rows) || !rows.isArray())
        return Json::Value(Json::arrayValue);
    return rows;
}

ManagerObjectPort::ManagerObjectPort()
    : CCBaseManager({"object_port",
                     "object_idx",
                     {{"object_idx", kCCDataType::kInteger},
                      {"min_deal_size", kCCDataType::kInteger},
                      {"max_deal_size", kCCDataType::kInteger},
                      {"finish_resource_xp", kCCDataType::kInteger},
                      {"reputation_num_start", kCCDataType::kInteger},
                      {"reputation_up_chance", kCCDataType::kInteger},
                      {"ship_class_num", kCCDataType::kInteger},
                      {"t_reputation_down", kCCDataType::kInteger},
                      {"t_travel", kCCDataType::kInteger},
                      {"rate_food", kCCDataType::kFloat}},
                     seedPathFor("object_port"),
                     kContentType::kDesign,
                     true})
{
    link();
}

ManagerObjectPort& ManagerObjectPort::sharedManager()
{
    return processWide<ManagerObjectPort>();
}

// Fills the map and the id list in the same pass, so each listed id has an entry in ports_.
bool ManagerObjectPort::init()
{
    ports_.clear();
    ids_.clear();
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;
    for (const Json::Value& row : rows) {
        ObjectPortConfig port;
        port.objectId = cell::getInt(row, "object_idx");
        port.foodRate = static_cast<float>(cell::getDouble(row, "rate_food"));
        port.capacityMin = cell::getInt(row, "min_deal_size");
        port.capacityMax = cell::getInt(row, "max_deal_size");
        port.xpRevenue = cell::getInt(row, "finish_resource_xp");
        port.minShipClassNum = cell::getInt(row, "ship_class_num");
        // Turns minutes into whole seconds: 1.5 becomes 90. The column is read as a fraction and
        // cut to an integer only after multiplying, so part minutes survive.
        port.expeditionDuration =
            static_cast<int>(static_cast<float>(cell::getDouble(row, "t_travel")) * 60.0);
        port.repGradeInitial = cell::getInt(row, "reputation_num_start");
        port.repGradeLifetime = cell::getInt(row, "t_reputation_down") * 60;
        // Turns a percentage into a fraction: 25 becomes 0.25. Dividing by the integer 100 would
        // give 0 for values below 100.
        port.repGradeUpChance =
            static_cast<float>(cell::getInt(row, "reputation_up_chance") / 100.0);
        ports_[port.objectId] = port;
        // Keeps the order of the rows, whereas ports_ is sorted by object id.
        ids_.push_back(port.objectId);
    }
    return true;
}

// Null when the object has no port row. The pointer refers to an entry of ports_, so the caller
// must not free it or keep it across another init.
const ObjectPortConfig* ManagerObjectPort::getPortInfo(int objectId)
{
    const auto& ports = sharedManager().ports_;
    const auto found = ports.find(objectId);
    return found == ports.end() ? nullptr : &found->second;
}
