/*
 * Fixes the order in which the game's tables are linked and hands it to the base class, which does
 * the linking. The main-state table travels apart from the list, since its contents decide whether
 * the others are recreated. Once the tables are linked, those filled by server packages are marked
 * as seeded if the shipped content has changed. This has to run before
 * CCBaseManager::loadManagers, which acts on the marks and clears the content-changed flag.
 */
#include "core/tables/base/BaseManager.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/constants/ManagerDialog.h"
#include "core/tables/design/Bank.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/island/CDTSettlers.h"
#include "core/tables/island/MapLocks.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/packages/ManagerPackages.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/quests/ManagerPersonage.h"
#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/quests/ManagerQuestState.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/ships/ManagerShipState.h"
#include "core/tables/stats/CDTStatOffer.h"
#include "core/tables/stats/CDTSupport.h"
#include "core/tables/stats/StatTables.h"
#include "core/tables/texts/Localization.h"
#include "core/tables/voyages/ManagerExpedition.h"
#include "core/tables/voyages/WorldMapStates.h"

// The registry order: start-up seeds and initialises the tables in this order, so a table comes
// after those its init reads.
void prepareDataTables()
{
    // Building the list touches no table: each entry is a callable that fetches its manager when
    // prepareTables invokes it. That matters because a table's constructor ends by linking it, so
    // fetching one here could register it ahead of the main state. The explicit return type is
    // needed too, as a lambda without it would return the manager by value, and managers can't be
    // copied. Moving an entry changes when its table is both seeded and initialised.
    const std::vector<std::function<CCBaseManager&()>> tables = {
        []() -> CCBaseManager& { return ManagerPackages::sharedManager(); },
        []() -> CCBaseManager& { return ManagerPackageObjects::sharedManager(); },
        []() -> CCBaseManager& { return ManagerMainParam::sharedManager(); },
        []() -> CCBaseManager& { return ManagerConstant::sharedManager(); },
        []() -> CCBaseManager& { return CDTLangDef::shared(); },
        []() -> CCBaseManager& { return CDTLocalization::shared(); },
        []() -> CCBaseManager& { return CDTAppEntity::shared(); },
        []() -> CCBaseManager& { return CDTQuestLocale::shared(); },
        []() -> CCBaseManager& { return CDTEvent::shared(); },
        []() -> CCBaseManager& { return CDTGradations::sharedInstance(); },
        []() -> CCBaseManager& { return CDTSettlers::sharedInstance(); },
        []() -> CCBaseManager& { return CDTMapLocksState::shared(); },
        []() -> CCBaseManager& { return ManagerMapLockCells::sharedManager(); },
        []() -> CCBaseManager& { return ManagerResources::sharedManager(); },
        []() -> CCBaseManager& { return ManagerResourcesState::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObjectDrop::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObject::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObjectRelations::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObjectResBundles::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObjectResources::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObjectParticles::sharedManager(); },
        []() -> CCBaseManager& { return ManagerMapObjectState::sharedManager(); },
        []() -> CCBaseManager& { return ManagerShipState::sharedManager(); },
        []() -> CCBaseManager& { return CDTInAppPurchases::shared(); },
        []() -> CCBaseManager& { return CDTInAppPurchaseActions::shared(); },
        []() -> CCBaseManager& { return ManagerObjectPort::sharedManager(); },
        []() -> CCBaseManager& { return ManagerObjectPortState::sharedManager(); },
        []() -> CCBaseManager& { return CDTWorldMapSpotState::sharedManager(); },
        []() -> CCBaseManager& { return ManagerExpedition::sharedManager(); },
        []() -> CCBaseManager& { return ManagerDialog::sharedManager(); },
        []() -> CCBaseManager& { return ManagerDialogData::sharedManager(); },
        []() -> CCBaseManager& { return ManagerPersonage::sharedManager(); },
        []() -> CCBaseManager& { return CDTQuestObject::shared(); },
        []() -> CCBaseManager& { return ManagerQTaskObject::sharedManager(); },
        []() -> CCBaseManager& { return ManagerQTask::sharedManager(); },
        []() -> CCBaseManager& { return ManagerQuestResource::sharedManager(); },
        []() -> CCBaseManager& { return ManagerQuest::sharedManager(); },
        []() -> CCBaseManager& { return ManagerQuestState::sharedManager(); },
        []() -> CCBaseManager& { return CDTSupport::shared(); },
        []() -> CCBaseManager& { return CDTStatExchange::shared(); },
        []() -> CCBaseManager& { return CDTStatGen::shared(); },
        []() -> CCBaseManager& { return CDTBaseSystemParam::shared(); },
        []() -> CCBaseManager& { return CDTStatOffer::shared(); },
        []() -> CCBaseManager& { return CDTAssetPack::shared(); },
        []() -> CCBaseManager& { return CDTAssetBase::shared(); },
        []() -> CCBaseManager& { return CDTLeaderboardTable::shared(); },
    };
    // contentChanged gets its value inside this call, so the test below can't move above it. The
    // list is passed by reference and has to live only until the call returns.
    CCBaseManager::prepareTables([]() -> CCBaseManager& { return CDTMainState::shared(); }, tables);
    // Rows a server package brought stand over the shipped lists when the content changes: the
    // server sends its own updates of them.
    if (CCBaseManager::contentChanged()) {
        // With unchanged content this loop is skipped and the seeded flags stay as linking left
        // them.
        for (const std::string& name : ManagerPackageObjects::sharedManager().packagedTables()) {
            // The package records hold plain table names, and one that matches no registered table
            // gives null and is passed over. With two names of which one is registered, just that
            // one is marked.
            if (CCBaseManager* table = CCBaseManager::getManagerForObject(name)) {
                // The seed list is applied only to a table not yet seeded, so setting the flag now
                // makes loading keep the server's rows. Set after loading, it would come too late,
                // with the shipped list already applied.
                table->setSeeded(true);
            }
        }
    }
}
