/*
 * Runs a costed act, or instead raises a popup, and tells the caller which through a result code.
 * Both constructors reduce their cost to one function returning what is missing, so run() needs no
 * cases. The shared state is popup_: run() sets it, and it blocks further runs until the popup
 * hides, the purchase completes or the owner cancels.
 */
#include "interface/popups/CostedAction.h"

#include "core/tables/resources/ManagerResources.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/popups/CPopupNoSpace.h"
#include "map/settlers/SettlersController.h"

CostedAction::CostedAction(CostSource cost, Act act, CostedActionOptions options)
    : lack_([cost = std::move(cost)] {
          ResBundle missing;
          // Without a cost function nothing is missing, so run() goes straight to the act.
          if (cost) getMissingResources(cost(), missing);
          return missing;
      }),
      act_(std::move(act)),
      options_(options)
{}

CostedAction::CostedAction(const ObjectActionInfo& action, Act act, CostedActionOptions options)
    : lack_([action] {
          ResBundle missing;
          getMissingResources(action, missing);
          return missing;
      }),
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
    const ResBundle missing = lack_();
    if (missing.empty()) {
        if (act_) act_();
        return kCostedActionDone;
    }
    if (options_.checkOverflow && !ManagerResources::sharedManager().getOverage(missing).empty()) {
        showNoStorageSpacePopup();
        return kCostedActionNoSpace;
    }
    popup_ = CPopupNoResources::create(missing, this);
    if (!popup_) return kCostedActionRefused;
    DialogsQueueController::sharedController().addDialogToQueue(popup_);
    return kCostedActionOffered;
}

engine::Ref<CPopupNoResources> CostedAction::detach()
{
    // popup_ is emptied before cancel() closes the popup, so anything that closing sets off
    // already finds this action free.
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
        // This gets past the busy check only because detach() emptied popup_; if something is
        // still lacking, a new popup is offered.
        run();
        break;
    case kAfterPurchaseNothing:
        break;
    }
}
