/*
 * Holds one quest task's progress and decides which reports count towards it. The init method
 * copies the task's settings and flattens the object it names into a list of id and kind pairs,
 * which the later lookups and recounts walk. Progress then moves in two ways: advance adds a
 * matching report, while adjustInitialProgress replaces the units with a count taken from the
 * present ships, areas and buildings.
 */
#include "voyages/quests/CQTask.h"

#include <algorithm>
#include <climits>

#include "core/tables/island/MapLocks.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/ships/ManagerShipState.h"
#include "map/utils/MapUtils.h"
#include "voyages/ships/ShipsController.h"

CQTask* CQTask::create(const QTaskInfo* info)
{
    return engine::createWith<CQTask>(info);
}

// The base is default-constructed, not copied, so the new task takes over the quest data but none
// of the other object's base state.
CQTask::CQTask(const CQTask& other)
    : engine::Object(),
      questId_(other.questId_),
      taskId_(other.taskId_),
      unitsDone_(other.unitsDone_),
      targetUnits_(other.targetUnits_),
      maxUnits_(other.maxUnits_),
      actNum_(other.actNum_),
      type_(other.type_),
      required_(other.required_),
      objects_(other.objects_)
{}

bool CQTask::init(const QTaskInfo* info)
{
    if (!info || info->getType() == kQTaskTypeNone) return false;
    objects_.clear();
    addObject(info->getObjectID());
    objects_.erase(std::unique(objects_.begin(), objects_.end()), objects_.end());
    // A task whose object resolves to nothing is refused, as no report could ever match it.
    if (objects_.empty()) return false;

    questId_ = info->getQuestID();
    taskId_ = info->getID();
    maxUnits_ = info->getMaxUnitsAmount();
    targetUnits_ = info->getTargetUnitsAmount();
    actNum_ = info->getActNum();
    required_ = info->isRequired();
    type_ = info->getType();
    return true;
}

// A group stands for all its members, nested groups included; an object of no kind counts for
// nothing.
void CQTask::addObject(int objectId)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    if (info && info->isGroup) {
        for (int member : info->memberIds)
            if (member != objectId) addObject(member);
        return;
    }
    const kObjectType type = ManagerObject::getObjectType(objectId);
    if (type != kObjectTypeNone) objects_.emplace_back(objectId, type);
}

bool CQTask::advance(kQTaskType type, int objectId, int actNum, int count)
{
    if (unitsDone_ >= maxUnits_ || type != type_ || actNum != actNum_ || !findObject(objectId))
        return false;
    // A count below 1 still counts as one unit, and negative saved units start from 0. The sum is
    // not capped: 4 of 5 units plus a report of 3 gives 7, which isDone accepts.
    unitsDone_ = std::max(unitsDone_, 0) + (count > 0 ? count : 1);
    return true;
}

void CQTask::adjustInitialProgress()
{
    int units = unitsDone_;
    switch (type_) {
    case kQTaskTypeRepair: {
        int broken = 0;
        for (const auto& [id, type] : objects_) {
            if (type != kObjectTypeShip) continue;
            broken += CShipsController::sharedController()->getBrokenShipsCount(id);
        }
        // Ships not broken count as repaired: with 3 units to do and 1 ship broken, 2 are done.
        // More broken ships than units gives 0.
        units = std::max(0, maxUnits_ - broken);
        break;
    }
    case kQTaskTypeUnlockArea: {
        units = 0;
        for (const auto& [id, type] : objects_) {
            if (type != kObjectTypeTerritory) continue;
            const int area = getAreaIndex(id);
            if (area > 0 && !CDTMapLocksState::shared().isAreaLocked(area)) ++units;
        }
        break;
    }
    case kQTaskTypeUpgrade: {
        // Without a target there is nothing to measure against, so the saved units stay.
        if (targetUnits_ < 1) return;
        int count = 0;
        for (const auto& [id, type] : objects_) {
            if (type == kObjectTypeShip)
                count += ManagerShipState::sharedManager().getShipsCount(id);
            else
                count +=
                    ManagerMapObjectState::sharedManager().getObjectsCount(id, actNum_, INT_MAX);
        }
        // Caps the target at what maxUnits_ more objects can reach, and keeps the lowered value
        // for later calls. With 2 units, a target of 5 and 1 owned, the target drops to 3 and 0
        // units are done; with 4 owned it stays 5 and 1 unit is done.
        targetUnits_ = std::min(targetUnits_, count + maxUnits_);
        units = std::max(0, count + maxUnits_ - targetUnits_);
        break;
    }
    default:
        // Other kinds can't be recounted here, so their saved progress stands.
        return;
    }
    if (units != unitsDone_) unitsDone_ = units;
}

// Groups were expanded by addObject, so this matches a member's id and not the id of the group
// itself.
bool CQTask::findObject(int objectId) const
{
    return std::any_of(objects_.begin(), objects_.end(),
                       [objectId](const ObjectEntry& entry) { return entry.first == objectId; });
}

bool CQTask::findObject(kObjectType type) const
{
    return std::any_of(objects_.begin(), objects_.end(),
                       [type](const ObjectEntry& entry) { return entry.second == type; });
}

void CQTask::fetchObjectIDs(std::vector<int>& out) const
{
    out.clear();
    for (const auto& entry : objects_) out.push_back(entry.first);
}
