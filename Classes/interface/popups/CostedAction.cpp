#include "interface/popups/CostedAction.h"

#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/resources/ManagerResources.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/popups/CPopupNoSpace.h"
#include "map/settlers/SettlersController.h"

CostedAction::CostedAction(CostSource cost, Act act, CostedActionOptions options)
    : cost_(std::move(cost)),
      act_(std::move(act)),
      options_(options)
{}

CostedAction::~CostedAction()
{
    cancel();
}

kCostedActionResult CostedAction::run()
{
    if (popup_) return kCostedActionBusy;
    const ResBundle missing = lackingResources(cost_ ? cost_() : ResBundle());
    if (missing.empty()) {
        if (act_) act_();
        return kCostedActionDone;
    }
    if (options_.checkOverflow && !ManagerResources::sharedManager().getOverage(missing).empty()) {
        CPopupNoSpace::show(kStorageTypeWarehouse);
        return kCostedActionNoSpace;
    }
    popup_ = CPopupNoResources::create(missing, this);
    if (!popup_) return kCostedActionRefused;
    DialogsQueueController::sharedController().addDialogToQueue(popup_);
    return kCostedActionOffered;
}

engine::Ref<CPopupNoResources> CostedAction::detach()
{
    engine::Ref<CPopupNoResources> popup = std::move(popup_);
    popup_.reset();
    if (popup) popup->setDelegate(nullptr);
    return popup;
}

void CostedAction::cancel()
{
    if (engine::Ref<CPopupNoResources> popup = detach()) popup->close();
}

void CostedAction::onDialogShown(int dialogId)
{
    (void)dialogId;
}

void CostedAction::onDialogHidden(int dialogId)
{
    (void)dialogId;
    popup_.reset();
}

void CostedAction::onMissingResourcesPurchased()
{
    // The popup closes by itself right after; a new run may need a popup of its own.
    detach();
    switch (options_.afterPurchase) {
    case kAfterPurchaseAct:
        if (act_) act_();
        break;
    case kAfterPurchaseCheckAgain:
        run();
        break;
    case kAfterPurchaseNothing:
        break;
    }
}

const ResBundle& objectActionCost(kObjectActionType type, int number, int objectId)
{
    switch (type) {
    case kObjectActionGrade:
        return ManagerObjectResBundles::getResBundle(objectId, kObjectResBundleGrade, number);
    case kObjectActionDeal:
        return ManagerObjectResBundles::getResBundle(objectId, kObjectResBundleDeal, number);
    case kObjectActionRepair:
        return ManagerObjectResBundles::getResBundle(objectId, kObjectResBundleRepair, number);
    }
    return ResBundle::kEmpty;
}

ResBundle lackingResources(const ResBundle& cost)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    const int member = resources.getMemberResourceID();
    ResBundle missing;
    missing.setMainResourceID(cost.getMainResourceID());
    for (unsigned i = 0; i < cost.size(); ++i) {
        const ResPack& pack = cost[i];
        const int id = pack.getResourceID();
        int available = 0;
        if (id == member) {
            available = SettlersController::sharedController().getFreeSettlersCount();
        } else if (resources.isConsumableResource(id)) {
            available = resources.getAmount(id);
        } else {
            continue;
        }
        if (available < pack.getResourceAmount())
            missing.addResource(ResPack(id, pack.getResourceAmount() - available));
    }
    return missing;
}
