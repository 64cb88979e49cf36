/*
 * Answers questions about grades, areas, quests and costs by reading the shared managers and
 * design tables at the time of the call, and keeps no state between calls. The getAreaIndex
 * overloads all end in the one that takes an admin name, and getAreaObjectName searches the same
 * table backwards. For an action, the cost is first looked up by bundle type and then measured by
 * the overload that takes a bundle. Both popup functions go through one helper that queues the
 * dialog.
 */
#include "map/utils/MapUtils.h"

#include <climits>

#include "core/tables/design/DesignTables.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectInfo.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/quests/ManagerQuestState.h"
#include "core/tables/resources/ManagerResources.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/popups/CPopupNoSpace.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/settlers/SettlersController.h"

namespace {

const char* const kTerritoryNamespace = "territory_indices";

// The member resource is paid in settlers that have no work.
int freeSettlersCount()
{
    return SettlersController::sharedController().getFreeSettlersCount();
}

// An action outside these three maps to no bundle, which getMissingResources takes as nothing to
// pay.
kObjectResBundleType bundleTypeOfAction(int actionType)
{
    switch (actionType) {
    case kObjectActionGrade:
        return kObjectResBundleGrade;
    case kObjectActionDeal:
        return kObjectResBundleDeal;
    case kObjectActionRepair:
        return kObjectResBundleRepair;
    default:
        return kObjectResBundleNone;
    }
}

} // namespace

bool getUncompliedGradeDependency(GradeDependency& out, int objectId, int grade)
{
    for (const GradeDependency& dependency :
         ManagerObjectRelations::getGradeDependencies(objectId, grade)) {
        // The range is open at the top, so buildings above the least grade count too. With 2
        // needed and 1 standing, 1 < 2 returns true and param3 carries the 1.
        const int actual = ManagerMapObjectState::sharedManager().getObjectsCount(
            dependency.getObjectID(), dependency.getParam1(), INT_MAX);
        // Written before the test, so met requirements overwrite `out` as well; its content means
        // something only when the result is true.
        out = dependency;
        out.setParam3(actual);
        if (actual < dependency.getParam2()) return true;
    }
    return false;
}

int getAreaIndex(const char* adminName)
{
    if (!adminName) return 0;
    const CParam* param = ManagerMainParam::getParam(kTerritoryNamespace, adminName);
    // A name with no parameter, or with one that is not an integer, gives 0.
    return param && param->getType() == kParamTypeInt ? param->asInt() : 0;
}

int getAreaIndex(const ObjectInfo* info)
{
    return info ? getAreaIndex(info->adminName.c_str()) : 0;
}

int getAreaIndex(int objectId)
{
    const std::string& name = ManagerObject::getObjectAdminName(objectId);
    return name.empty() ? 0 : getAreaIndex(name.c_str());
}

std::string getAreaObjectName(int areaIndex)
{
    for (const auto& [name, param] : ManagerMainParam::getParams(kTerritoryNamespace))
        if (param.getType() == kParamTypeInt && param.asInt() == areaIndex) return name;
    return {};
}

int getAreaObjectID(int areaIndex)
{
    return ManagerObject::getObjectID(getAreaObjectName(areaIndex));
}

bool objectLockedByQuest(int objectId)
{
    const int quest = CDTQuestObject::getRequiredQuestID(objectId);
    // An id of zero or less means that no quest is required.
    if (quest <= 0) return false;
    const ManagerQuestState& quests = ManagerQuestState::sharedManager();
    if (quests.questActivated(quest)) return false;
    return !quests.questFinalized(quest);
}

void getMissingResources(const ResBundle& cost, ResBundle& missing)
{
    // This must come before the main resource is set, or a free action would change `missing`.
    if (cost.empty()) return;
    missing.setMainResourceID(cost.getMainResourceID());
    ManagerResources& resources = ManagerResources::sharedManager();
    const int member = resources.getMemberResourceID();
    for (unsigned i = 0; i < cost.size(); ++i) {
        const ResPack& pack = cost[i];
        const int id = pack.getResourceID();
        int available = 0;
        // Settlers are tested first, so their number comes from the settlers controller and not
        // from the stored amounts.
        if (id == member)
            available = freeSettlersCount();
        else if (resources.isConsumableResource(id))
            available = resources.getAmount(id);
        else
            continue;
        // Only the shortfall is added: a cost of 50 with 30 in store adds 20, and with 50 or more
        // adds nothing.
        if (available < pack.getResourceAmount())
            missing.addResource(ResPack(id, pack.getResourceAmount() - available, 0, 100));
    }
}

void getMissingResources(const ObjectActionInfo& action, ResBundle& missing)
{
    const kObjectResBundleType type = bundleTypeOfAction(action.actionType);
    if (type == kObjectResBundleNone) return;
    getMissingResources(
        ManagerObjectResBundles::getResBundle(action.objectId, type, action.actionNumber), missing);
}

// The speed-up bubble shows what is left of the running action.
double CMapObjectStatic::getActionTimeLeft() const
{
    // Progress may run past the duration: 60 less 75 gives -15, which is returned as 0.
    const double left = static_cast<double>(getActionDuration()) - getActionProgressTime();
    return left < 0 ? 0 : left;
}

namespace {

void queueNoSpacePopup(kStorageType type)
{
    if (CPopupNoSpace* popup = CPopupNoSpace::create(type))
        DialogsQueueController::sharedController().addDialogToQueue(popup);
}

} // namespace

void showNoStorageSpacePopup()
{
    queueNoSpacePopup(kStorageTypeWarehouse);
}

void showNoBarracksSpacePopup()
{
    queueNoSpacePopup(kStorageTypeBarracks);
}
