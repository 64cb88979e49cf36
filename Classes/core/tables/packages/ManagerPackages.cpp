/*
 * Mirrors two database tables in memory: the packages with their revisions, and the pairs that say
 * which tables a package fills. initDataPackages loads the packages first and then hangs the table
 * names on them by idx. From then on, once the manager is ready, revisions are read from the list.
 * Writers go to the database first and then, if ready, bring the matching list entry up to date,
 * so a change made before that point is picked up by the next load.
 */
#include "core/tables/packages/ManagerPackages.h"

#include "core/tables/params/ManagerMainParam.h"

#include <algorithm>
#include <cstdio>

#include "core/tables/base/Cells.h"
#include "core/utils/Singleton.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

namespace {

// Both numbers are zeroed first because sscanf leaves a target untouched when its field doesn't
// match. "3.12" gives 3 and 12, "3" gives 3 and 0. The parts are whole numbers, so 1.10 is newer
// than 1.9.
void parseRevision(DataPackage& package, const std::string& revision)
{
    package.revision = revision;
    package.major = 0;
    package.minor = 0;
    std::sscanf(revision.c_str(), "%d.%d", &package.major, &package.minor);
}

Json::Value byName(const std::string& name)
{
    Json::Value condition;
    condition["name"] = name;
    return condition;
}

} // namespace

ManagerPackageObjects& ManagerPackageObjects::sharedManager()
{
    return processWide<ManagerPackageObjects>();
}

ManagerPackageObjects::ManagerPackageObjects()
    : CCBaseManager({"config_dataobject",
                     "",
                     {{"package_idx", kCCDataType::kInteger}, {"object_name", kCCDataType::kText}}})
{
    link();
}

void ManagerPackageObjects::addObjectWithPackageID(int packageIdx, const char* objectName)
{
    if (!objectName) return;
    Json::Value row;
    row["package_idx"] = packageIdx;
    row["object_name"] = objectName;
    Json::Value found;
    // Looks for the exact pair before inserting, which is what keeps repeated calls from piling up
    // equal rows.
    if (selectData(row, found) && found.isArray() && !found.empty()) return;
    insertData(row);
}

std::vector<std::string> ManagerPackageObjects::packagedTables() const
{
    std::vector<std::string> names;
    Json::Value rows;
    rows["object_name"] = Json::Value();
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return names;
    for (const Json::Value& row : rows) {
        const std::string name = cell::getString(row, "object_name");
        // Several packages may fill the same table; the linear search drops the repeats and keeps
        // the order in which names were first met.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

ManagerPackages& ManagerPackages::sharedManager()
{
    return processWide<ManagerPackages>();
}

ManagerPackages::ManagerPackages()
    : CCBaseManager({"config_datapackage",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"name", kCCDataType::kText},
                      {"revision", kCCDataType::kText}}})
{
    link();
}

bool ManagerPackages::init()
{
    // The main parameters load after this table, so at start-up this finds nothing and the
    // interval keeps its default; a later init (after a data package) sees it.
    if (const CParam* interval = ManagerMainParam::getParam("server_config", "ti_event_upload"))
        setUploadInterval(interval->asFloat());
    initDataPackages();
    return true;
}

void ManagerPackages::setUploadInterval(double seconds)
{
    // An unchanged interval leaves the running timer alone instead of restarting its countdown.
    // The field starts at 0, so a first call with 0 schedules nothing.
    if (seconds == uploadInterval_) return;
    uploadInterval_ = seconds;
    engine::Object* self = this;
    auto& scheduler = engine::Director::shared().getScheduler();
    // The old timer has to go first, or the previous interval could stay in force. This drops
    // every callback registered for this object, so another one added under the same target would
    // need scheduling again here.
    scheduler.unscheduleAllForTarget(self);
    scheduler.schedule([this](float dt) { synchronize(dt); }, self, "synchronize",
                       static_cast<float>(seconds));
}

void ManagerPackages::synchronize(float)
{
    // Removes null slots only. The remaining packages are held through unique_ptr and keep their
    // addresses, so pointers from getDataPackage survive this.
    std::erase_if(packages_, [](const auto& package) { return !package; });
}

bool ManagerPackages::selectPackageByName(const std::string& name, Json::Value& row) const
{
    Json::Value rows;
    // On failure the caller's row is left as it was. If a name occurs twice, the first row
    // returned is used.
    if (!selectData(byName(name), rows) || !rows.isArray() || rows.empty()) return false;
    row = rows[0];
    return true;
}

// The list keeps ownership. The pointer dies when initDataPackages or destroyDataPackages clears
// the list, so fetch it again after either.
DataPackage* ManagerPackages::getDataPackage(const std::string& name) const
{
    for (const auto& package : packages_) {
        if (package && package->name == name) return package.get();
    }
    return nullptr;
}

std::unique_ptr<DataPackage> ManagerPackages::createDataPackage(const Json::Value& row)
{
    // Taken as a raw cell so that a null idx can be told from a real 0: 0 is accepted, null and
    // negative values are refused.
    const Json::Value& idx = cell::get(row, "idx");
    const std::string name = cell::getString(row, "name");
    if (idx.isNull() || cell::toInt(idx) < 0 || name.empty()) return nullptr;
    auto package = std::make_unique<DataPackage>();
    package->idx = cell::toInt(idx);
    package->name = name;
    parseRevision(*package, cell::getString(row, "revision"));
    return package;
}

void ManagerPackages::initDataPackages()
{
    packages_.clear();
    Json::Value rows;
    if (selectData(Json::Value(), rows)) {
        for (const Json::Value& row : rows) {
            if (auto package = createDataPackage(row)) packages_.push_back(std::move(package));
        }
    }
    Json::Value objects;
    // Without the pairs the packages stay loaded with their revisions, but with empty table lists.
    if (!ManagerPackageObjects::sharedManager().selectData(Json::Value(), objects)) return;
    for (const Json::Value& row : objects) {
        const int idx = cell::getInt(row, "package_idx");
        const std::string object = cell::getString(row, "object_name");
        if (idx < 0 || object.empty()) continue;
        // Entries were just added and are non-null, so there is no check here. A pair such as (4,
        // "quest") goes to the package whose idx is 4; a pair matching no package is dropped.
        for (const auto& package : packages_) {
            if (package->idx != idx) continue;
            auto& list = package->objects;
            if (std::find(list.begin(), list.end(), object) == list.end()) list.push_back(object);
        }
    }
}

std::string ManagerPackages::fetchPackageRevision(const std::string& name) const
{
    if (isReady()) {
        const DataPackage* package = getDataPackage(name);
        return package ? package->revision : "0.0";
    }
    Json::Value row;
    if (!selectPackageByName(name, row)) return "0.0";
    return cell::getString(row, "revision");
}

void ManagerPackages::setPackageRevision(const std::string& name, const std::string& revision)
{
    Json::Value values;
    values["revision"] = revision;
    Json::Value row;
    // Stays -1 unless a row is found or inserted, and a negative value below keeps a package
    // without a database row out of the list.
    int idx = -1;
    if (selectPackageByName(name, row)) {
        updateData(byName(name), values);
        idx = cell::getInt(row, "idx");
    } else {
        // The name is added only for an insert; an update already selects its row by name.
        values["name"] = name;
        idx = insertData(values);
    }
    if (!isReady()) return;
    if (DataPackage* package = getDataPackage(name)) {
        parseRevision(*package, revision);
    } else if (idx >= 0) {
        auto created = std::make_unique<DataPackage>();
        created->idx = idx;
        created->name = name;
        parseRevision(*created, revision);
        packages_.push_back(std::move(created));
    }
}

// Finds the idx or creates the package at "0.0", so tables can be assigned to it before any
// revision has been applied. A negative result is treated by addObjectToPackage as a failed
// insert.
int ManagerPackages::packageIdx(const std::string& name)
{
    Json::Value row;
    if (selectPackageByName(name, row)) return cell::getInt(row, "idx");
    Json::Value values;
    values["name"] = name;
    values["revision"] = "0.0";
    return insertData(values);
}

void ManagerPackages::addObjectToPackage(const std::string& packageName,
                                         const std::string& objectName)
{
    const int idx = packageIdx(packageName);
    if (idx < 0) return;
    ManagerPackageObjects::sharedManager().addObjectWithPackageID(idx, objectName.c_str());
    if (!isReady()) return;
    DataPackage* package = getDataPackage(packageName);
    // The list can lack the package when packageIdx has just inserted its row, so a matching entry
    // is built at the same "0.0".
    if (!package) {
        auto created = std::make_unique<DataPackage>();
        created->idx = idx;
        created->name = packageName;
        parseRevision(*created, "0.0");
        package = created.get();
        // Moving the unique_ptr doesn't move the package it owns, so the raw pointer taken before
        // this is still good below.
        packages_.push_back(std::move(created));
    }
    auto& list = package->objects;
    if (std::find(list.begin(), list.end(), objectName) == list.end()) list.push_back(objectName);
}
