#include "core/tables/base/BaseManager.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/constants/ManagerDialog.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/packages/ManagerPackages.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/stats/CDTStatOffer.h"
#include "core/tables/texts/Localization.h"

// The registry order: start-up seeds and initialises the tables in this order, so a table comes
// after those its init reads.
void prepareDataTables()
{
    const std::vector<std::function<CCBaseManager&()>> tables = {
        []() -> CCBaseManager& { return ManagerPackages::sharedManager(); },
        []() -> CCBaseManager& { return ManagerPackageObjects::sharedManager(); },
        []() -> CCBaseManager& { return ManagerMainParam::sharedManager(); },
        []() -> CCBaseManager& { return ManagerConstant::sharedManager(); },
        []() -> CCBaseManager& { return CDTLangDef::shared(); },
        []() -> CCBaseManager& { return CDTLocalization::shared(); },
        []() -> CCBaseManager& { return CDTAppEntity::shared(); },
        []() -> CCBaseManager& { return CDTQuestLocale::shared(); },
        // TODO(CDTEvent): event
        // TODO(CDTGradations): gradation
        // TODO(CDTSettlers): u_settlers
        // TODO(CDTMapLocksState): map_locks_state
        // TODO(ManagerMapLockCells): map_lock_cells
        []() -> CCBaseManager& { return ManagerResources::sharedManager(); },
        []() -> CCBaseManager& { return ManagerResourcesState::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObjectDrop::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObject::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObjectRelations::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObjectResBundles::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObjectResources::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObjectParticles::sharedManager(); },
        []() -> CCBaseManager& { return ManagerMapObjectState::sharedManager(); },
        // TODO(ManagerShipState): u_ship
        // TODO(CDTInAppPurchases): inapp
        // TODO(CDTInAppPurchaseActions): bank_tab
        []() -> CCBaseManager& { return ManagerObjectPort::sharedManager(); },
        // TODO(ManagerObjectPortState): u_port
        // TODO(CDTWorldMapSpotState): u_world_map_spot
        // TODO(ManagerExpedition): u_expedition
        []() -> CCBaseManager& { return ManagerDialog::sharedManager(); },
        []() -> CCBaseManager& { return ManagerDialogData::sharedManager(); },
        // TODO(ManagerPersonage): personage
        // TODO(CDTQuestObject): quest_object
        // TODO(ManagerQTaskObject): qtask_object
        // TODO(ManagerQTask): qtask
        // TODO(ManagerQuestResource): quest_resource
        // TODO(ManagerQuest): quest
        // TODO(ManagerQuestState): u_quest
        // TODO(CDTSupport): u_stat_support_confirm
        // TODO(CDTStatExchange): u_stat_exchange
        // TODO(CDTStatGen): u_stat_gen
        // TODO(CDTBaseSystemParam): u_base_sysparam
        []() -> CCBaseManager& { return CDTStatOffer::shared(); },
        // TODO(CDTAssetPack): asset_pack
        // TODO(CDTAssetBase): asset_base
        // TODO(CDTLeaderboardTable): rate_global
    };
    CCBaseManager::prepareTables([]() -> CCBaseManager& { return CDTMainState::shared(); }, tables);
}
