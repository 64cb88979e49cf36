/*
 * Adds and removes the resource room that warehouses and barracks give. Every change goes through
 * updateResourcesLimit(), which applies the difference between two grades, with grade zero
 * standing for no building. Loading and restoring add the built grade, removal takes it back, and
 * a finished upgrade adds one grade's step. The two subclasses supply the capacities and the list
 * of affected resources, and answer taps.
 */
#include "map/objects/kinds/ObjectStorage.h"

#include <cstdio>
#include <limits>

#include "core/common/GameFunctions.h"
#include "core/sound/SoundManager.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "interface/controller/InterfaceController.h"
#include "map/objects/kinds/BuildingParts.h"
#include "voyages/achievements/AchievementIDs.h"

namespace {

constexpr int kStorageCapacityPerGrade = 250;
// This fallback is the same for every grade, so without configured values only the first grade
// moves the limits: 0 to 500, then no change.
constexpr int kBarrackCapacity = 500;

// The configured capacity of a grade, or the fallback when the namespace does not name it.
int configuredCapacity(const char* ns, int grade, int fallback)
{
    // Grades below one hold nothing, which lets callers pass zero for a building that is absent or
    // not yet built.
    if (grade < 1) return 0;
    char name[32];
    std::snprintf(name, sizeof name, "capacity_grade%d", grade);
    const CParam* param = ManagerMainParam::getParam(ns, name);
    return param ? param->asInt() : fallback;
}

std::vector<int> resourcesOfType(kResourceType type, const std::vector<int>& except)
{
    std::vector<const ResourceInfo*> infos;
    // The widest int range keeps the two bounds from leaving out any resource of the type.
    ManagerResources::sharedManager().selectResourcesByType(
        type, infos, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    std::vector<int> ids;
    for (const ResourceInfo* info : infos) {
        bool excluded = false;
        for (int id : except) excluded = excluded || id == info->getID();
        if (!excluded) ids.push_back(info->getID());
    }
    return ids;
}

} // namespace

// --- what both share

int CapacityBuilding::builtGrade() const
{
    // The object's grade is already the one being built while work runs, so one is taken off:
    // grade 2 in progress counts as 1, and a first construction counts as 0. A started action with
    // no active deal is treated as an upgrade too.
    const bool upgrading = getActiveActionType() == kObjectActiveActionGrade ||
                           (getObjectActionStartTime() > 0 && getObjectActiveDeal() == 0);
    return getObjectGrade() - (upgrading ? 1 : 0);
}

void CapacityBuilding::updateResourcesLimit(int newGrade, int oldGrade) const
{
    // With the fallback of 250 per grade, going from 1 to 2 gives 500 - 250 = 250 more room, and
    // removing grade 2 gives 0 - 500 = -500.
    const int delta = getCapacityForGrade(newGrade) - getCapacityForGrade(oldGrade);
    if (delta == 0) return;
    auto& resources = ManagerResources::sharedManager();
    for (int id : affectedResources()) {
        if (delta > 0)
            resources.increaseResourceLimit(id, delta);
        else
            resources.decreaseResourceLimit(id, -delta);
    }
}

void CapacityBuilding::countBuilt() const
{
    advanceAchievement(kAchievementBuildings, 1);
}

void CapacityBuilding::onObjectLoaded()
{
    // A building taken out of the warehouse only counts once its placement is confirmed.
    if (!getObjectInStorageFlag()) {
        const int built = builtGrade();
        updateResourcesLimit(built, 0);
        // A first construction still under way is not counted here; onUpgradeFinished() counts it
        // when it reaches grade one.
        if (built > 0) countBuilt();
    }
    CMapObjectStatic::onObjectLoaded();
}

void CapacityBuilding::onObjectRestored()
{
    CMapObjectStatic::onObjectRestored();
    // Adds the room that onObjectLoaded() held back or onObjectRemoved() took away. countBuilt()
    // is not called, so putting a building down again adds no achievement progress.
    updateResourcesLimit(builtGrade(), 0);
}

void CapacityBuilding::onObjectRemoved()
{
    CMapObjectStatic::onObjectRemoved();
    // Must use the same built grade as loading did, so that a building removed in mid-upgrade
    // takes back only the room it gave.
    updateResourcesLimit(0, builtGrade());
}

void CapacityBuilding::onUpgradeBegan()
{
    CMapObjectStatic::onUpgradeBegan();
    addFloatingIcon(kObjectIconBuild, 0, true);
}

void CapacityBuilding::onWorkerArrived(CMapObjectLive* settler)
{
    if (!settler) return;
    CMapObjectStatic::onWorkerArrived(settler);
    // Workers may arrive for other actions, and only a grade action starts the building work.
    if (getActiveActionType() == kObjectActiveActionGrade)
        runGradeWork(*this, settler, getMiddlePoint());
}

// --- warehouse

int ObjectStorage::getCapacityForGrade(int grade) const
{
    return configuredCapacity("storage", grade, grade * kStorageCapacityPerGrade);
}

std::vector<int> ObjectStorage::affectedResources() const
{
    auto& resources = ManagerResources::sharedManager();
    return resourcesOfType(kResourceTypeProduced,
                           {resources.getGoldResourceID(), resources.getCrystalResourceID(),
                            resources.getGoodResourceID(), resources.getXPResourceID()});
}

void ObjectStorage::countBuilt() const
{
    CapacityBuilding::countBuilt();
    advanceAchievement(kAchievementBuildStorage, 1);
}

bool ObjectStorage::handleInteraction()
{
    CMapObjectStatic::handleInteraction();
    // A waiting collect bar comes before everything else, so the tap starts it even while another
    // action is active.
    if (getCollectBar()) {
        startCollectBar(*this);
        return true;
    }
    // Any value but 1 uses up the tap without opening a window.
    if (getSpeedUpParam() != 1) return true;
    if (getActiveActionType() == kObjectActiveActionNone) {
        InterfaceController::sharedController()->openStorageWindow(this);
        return true;
    }
    addSpeedUpWindow();
    return true;
}

void ObjectStorage::onUpgradeFinished()
{
    removeFloatingIcon();
    CMapObjectStatic::onUpgradeFinished();
    // True only for the first construction, so later upgrades do not count the building again.
    if (getObjectGrade() == 1) countBuilt();
    // The previous grade's room stayed in the limits during the work, so only the step is added
    // here.
    updateResourcesLimit(getObjectGrade(), getObjectGrade() - 1);
}

// --- barracks

int ObjectBarrack::getCapacityForGrade(int grade) const
{
    return configuredCapacity("barrack", grade, kBarrackCapacity);
}

std::vector<int> ObjectBarrack::affectedResources() const
{
    return resourcesOfType(kResourceTypeMilitary, {});
}

bool ObjectBarrack::canEnterState(kMapObjectState state) const
{
    return state != kMapObjectStateToStorage && CMapObjectStatic::canEnterState(state);
}

bool ObjectBarrack::handleInteraction()
{
    CMapObjectStatic::handleInteraction();
    if (getSpeedUpParam() != 1) return true;
    // Unlike the warehouse, a collect bar does not take the tap: the barracks window opens even
    // while one is shown.
    if (getActiveActionType() == kObjectActiveActionNone || getCollectBar()) {
        CSoundManager::shared()->playSound(kSoundOpenBarracks);
        InterfaceController::sharedController()->openBarrackWindow(this);
        return true;
    }
    addSpeedUpWindow();
    return true;
}

void ObjectBarrack::onUpgradeFinished()
{
    removeFloatingIcon();
    CMapObjectStatic::onUpgradeFinished();
    updateResourcesLimit(getObjectGrade(), getObjectGrade() - 1);
    if (getObjectGrade() == 1) countBuilt();
    freeAllWorkers();
}
