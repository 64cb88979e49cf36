/*
 * Keeps the player's objects in memory and in the database, together with the drop each one has
 * waiting. The object's row and its drop live in separate tables, so loading joins them and saving
 * compares and writes each on its own. Two indexes sit on top of the records, one of the objects
 * in storage and one of ids by kind, and they must follow every save and removal. Changes only
 * raise a flag; the scheduled update turns it into one notification for the trackers per frame.
 */
#include "core/tables/objects/ManagerMapObjectState.h"

#include <algorithm>

#include "core/tables/base/Cells.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

namespace {

// The deal revenue has no column here, so comparing two states through this layout ignores it.
const RecordLayout<MapObjectState>& objectLayout()
{
    static const RecordLayout<MapObjectState> kLayout(
        "idx", {
                   {"idx", &MapObjectState::uniqueId},
                   {"object_idx", &MapObjectState::objectId},
                   {"tiled_x", &MapObjectState::gridX},
                   {"tiled_y", &MapObjectState::gridY},
                   {"grade_num", &MapObjectState::grade},
                   {"deal_num", &MapObjectState::activeDeal},
                   {"action_time", &MapObjectState::actionStartTime},
                   {"in_storage", &MapObjectState::inStorage, kCCDataType::kSmallInt},
                   {"good_amount", &MapObjectState::goodGenerated},
               });
    return kLayout;
}

// Takes a snapshot of the live object under the given id. The deal revenue stays empty and has to
// be handled by the caller.
MapObjectState stateOf(const MapObjectStateProtocol& object, int uniqueId)
{
    MapObjectState state;
    state.uniqueId = uniqueId;
    state.objectId = object.getObjectID();
    state.gridX = object.getObjectGridX();
    state.gridY = object.getObjectGridY();
    state.grade = object.getObjectGrade();
    state.activeDeal = object.getObjectActiveDeal();
    state.actionStartTime = object.getObjectActionStartTime();
    state.inStorage = object.getObjectInStorageFlag();
    state.goodGenerated = object.getGoodGenerated();
    return state;
}

} // namespace

ManagerMapObjectState::ManagerMapObjectState()
    : CCStateTable({"u_object", "", {}, seedPathFor("u_object"), kContentType::kPlayerState, true},
                   objectLayout())
{
    link();
    engine::Director::shared().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this,
                                                             0);
}

ManagerMapObjectState& ManagerMapObjectState::sharedManager()
{
    return processWide<ManagerMapObjectState>();
}

// Keeps the address of the given state, so it must be passed the stored record itself and not a
// local copy, which would leave a dangling pointer in stored_.
void ManagerMapObjectState::reindex(const MapObjectState& state)
{
    if (state.inStorage != 0)
        stored_[state.uniqueId] = &state;
    else
        stored_.erase(state.uniqueId);
}

bool ManagerMapObjectState::init()
{
    // The storage index points into the records, so it is emptied before they are loaded again.
    // The trackers go as well: one that was added before init has to be added again.
    stored_.clear();
    byObject_.clear();
    trackers_.clear();
    if (!loadStoredRecords()) return false;
    for (const auto& [id, state] : storedRecords()) {
        reindex(state);
        byObject_[state.objectId].push_back(id);
    }
    Json::Value drops;
    // Each drop row carries one resource, so an object with three resources waiting has three
    // rows, gathered here into its one bundle. Rows whose object is not stored are skipped.
    if (ManagerObjectDrop::sharedManager().selectData(Json::Value(), drops) && drops.isArray()) {
        for (const Json::Value& row : drops) {
            MapObjectState* state = mutableRecord(cell::getInt(row, "unique_object_id"));
            if (!state) continue;
            const int resource = cell::getInt(row, "resource_idx");
            state->dealRevenue.addResource(ResPack(resource, cell::getInt(row, "am_resource")));
            if (cell::getInt(row, "flag_main") != 0) state->dealRevenue.setMainResourceID(resource);
        }
    }
    return true;
}

bool ManagerMapObjectState::objectStateChanged(const MapObjectState& state,
                                               const MapObjectStateProtocol* object) const
{
    // The live state borrows the stored id, so a difference in id alone never counts as a change.
    const MapObjectState live = stateOf(*object, state.uniqueId);
    return !objectLayout().same(state, live);
}

void ManagerMapObjectState::saveMapObjectState(MapObjectStateProtocol* object)
{
    if (!object) return;
    const int uid = object->getObjectUniqueID();
    const MapObjectState* before = storedRecord(uid);
    // An object with id 0 has never been stored, and one whose id has no record is treated as new
    // too.
    const bool known = uid != 0 && before;
    bool revenueChanged =
        !known || !resourcesBundlesEqual(object->getDealRevenue(), before->dealRevenue);

    MapObjectState live = stateOf(*object, uid);
    const bool rowChanged = !known || objectStateChanged(*before, object);
    if (rowChanged) {
        // The snapshot has an empty revenue, so the stored one is carried over; otherwise saving a
        // moved object would put a record without its drop in place.
        if (known) live.dealRevenue = before->dealRevenue;
        if (!saveRecord(live) && uid == 0) return; // the insert failed: the object keeps id 0
        if (uid == 0) {
            object->setObjectUniqueID(live.uniqueId);
            byObject_[live.objectId].push_back(live.uniqueId);
            revenueChanged = true;
        }
        // Uses the record held by the table, since live goes out of scope when the call ends.
        reindex(*storedRecord(live.uniqueId));
        dirty_ = true;
    }

    if (revenueChanged) {
        MapObjectState* record = mutableRecord(live.uniqueId);
        if (!record) return;
        const ResBundle& revenue = object->getDealRevenue();
        ResBundle kept = revenue;
        const int main = revenue.getMainResourceID();
        // The main resource stays part of the kept bundle even when the drop has none of it: a
        // revenue of resource 4 with main resource 2 is kept as 4 plus an amount of 0 of 2. The
        // drop table receives the revenue as the object gave it.
        if (!kept.empty() && main > 0 && !kept.hasResource(main))
            kept.addResource(ResPack(main, 0));
        kept.setMainResourceID(main);
        record->dealRevenue = kept;
        ManagerObjectDrop::saveDrop(live.uniqueId, revenue);
    }
}

bool ManagerMapObjectState::loadMapObjectState(MapObjectStateProtocol* object) const
{
    if (!object) return false;
    const MapObjectState* state = storedRecord(object->getObjectUniqueID());
    if (!state) return false;
    object->setObjectGridX(state->gridX);
    object->setObjectGridY(state->gridY);
    object->setObjectGrade(state->grade);
    object->setObjectActiveDeal(state->activeDeal);
    object->setObjectActionStartTime(state->actionStartTime);
    object->setObjectInStorageFlag(state->inStorage);
    object->setDealRevenue(state->dealRevenue);
    object->setGoodGenerated(state->goodGenerated);
    return true;
}

void ManagerMapObjectState::removeMapObjectState(int uniqueId)
{
    const MapObjectState* state = storedRecord(uniqueId);
    if (!state) return;
    // Both indexes are cleaned before removeRecord, because state points into the record and its
    // objectId is still needed to find the right list.
    stored_.erase(uniqueId);
    auto& list = byObject_[state->objectId];
    list.erase(std::remove(list.begin(), list.end(), uniqueId), list.end());
    dirty_ = true;
    removeRecord(uniqueId);
    ManagerObjectDrop::deleteDrop(uniqueId);
}

int ManagerMapObjectState::getObjectID(int uniqueId) const
{
    const MapObjectState* state = storedRecord(uniqueId);
    return state ? state->objectId : 0;
}

int ManagerMapObjectState::getObjectsCount(int objectId, int minGrade, int maxGrade) const
{
    const auto list = byObject_.find(objectId);
    if (list == byObject_.end()) return 0;
    // A maxGrade below minGrade is raised to it, so a range of 3 to 0 counts grade 3 exactly.
    const int upper = std::max(minGrade, maxGrade);
    int count = 0;
    for (int uid : list->second) {
        const MapObjectState* state = storedRecord(uid);
        if (!state) continue;
        // A running action without a deal is an upgrade, and the stored grade is then the one
        // being built. An object on its way to grade 3 therefore counts as grade 2.
        const bool upgrading = state->actionStartTime > 0 && state->activeDeal == 0;
        const int grade = state->grade - (upgrading ? 1 : 0);
        if (grade >= minGrade && grade <= upper) ++count;
    }
    return count;
}

void ManagerMapObjectState::update(float)
{
    if (!dirty_) return;
    // Lowered before the trackers are called, so that a change made by one of them is reported in
    // the next frame and not lost.
    dirty_ = false;
    trackers_.notify([](MapObjectsTracker* tracker) { tracker->onObjectStatesChanged(); });
}
