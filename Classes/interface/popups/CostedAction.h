#pragma once

#include <functional>

#include "core/data/ResBundle.h"
#include "core/tables/objects/ObjectTypes.h"
#include "engine/base/Object.h"
#include "interface/popups/CPopupNoResources.h"
#include "map/utils/MapUtils.h"

// How one attempt at a costed action ended.
enum kCostedActionResult : int {
    kCostedActionDone = 0,    // nothing was lacking, so the action ran
    kCostedActionNoSpace = 1, // buying the lack would overflow the storage: the no-space popup came
    kCostedActionOffered = 2, // the lack is offered for crystals in the missing-resources popup
    kCostedActionBusy = 3,    // this action's popup is still up; nothing new was started
    kCostedActionRefused = 4, // something is lacking and no popup could be made for it
};

// What the purchase of the last missing resource leads to.
enum kAfterPurchase : int {
    kAfterPurchaseAct = 0,        // act at once, on what was computed before
    kAfterPurchaseCheckAgain = 1, // run the whole sequence again, since the cost may have changed
    kAfterPurchaseNothing = 2,    // the owner only wanted the resources
};

struct CostedActionOptions
{
    // Refuse with the no-space popup when buying the lack would overflow the storage.
    bool checkOverflow = true;
    kAfterPurchase afterPurchase = kAfterPurchaseAct;
};

// The sequence every action that costs resources runs before it acts: work out what the player
// lacks, refuse with the warehouse's no-space popup when buying it would not fit, offer it for
// crystals in the missing-resources popup, and act only when nothing is missing. The owner (a
// window controller, the ship popup, an obstacle) keeps one of these per action; it holds the one
// popup that may be pending, so a second tap while it is up starts nothing, and when the owner
// closes or dies the popup is detached and sent away. The helper never takes the cost itself:
// the act does, so that a cost that is paid is always the one that was checked.
class CostedAction final : private IPopupNoResourcesDelegate
{
public:
    using CostSource = std::function<ResBundle()>;
    using Act = std::function<void()>;

    // The cost is asked anew on every run; the act takes it and does the work.
    CostedAction(CostSource cost, Act act, CostedActionOptions options = {});
    // An object's action, costed by the design tables at every run.
    CostedAction(const ObjectActionInfo& action, Act act, CostedActionOptions options = {});
    ~CostedAction() override;
    CostedAction(const CostedAction&) = delete;
    CostedAction& operator=(const CostedAction&) = delete;

    kCostedActionResult run();

    // A missing-resources popup of this action is queued or on screen.
    bool isBusy() const { return popup_ != nullptr; }
    CPopupNoResources* getPendingPopup() const { return popup_.get(); }
    // The owner closes: the pending popup hears nothing more from it and goes.
    void cancel();

private:
    void onDialogShown(int dialogId) override;
    void onDialogHidden(int dialogId) override;
    void onMissingResourcesPurchased() override;
    // Lets go of the pending popup, which hears nothing more from here.
    engine::Ref<CPopupNoResources> detach();

    // What the player lacks of the cost, worked out anew.
    std::function<ResBundle()> lack_;
    Act act_;
    CostedActionOptions options_;
    engine::Ref<CPopupNoResources> popup_;
};
