/*
 * Moves the guild's tutorial forward one step at a time, explaining steps with queued dialogs and
 * pointing with hints. The model starts it through onEventTradersTutorialStarted, after which a
 * per-frame update waits for a free screen and makes the first step. From then on finishStep, or
 * the closing of a dialog that has this controller as its delegate, leads to nextStep, which
 * clears what the step before showed and then sets up its own. The last step reports to
 * CTradersModel, which calls back to clear active_.
 */
#include "voyages/traders/GuildTradeTutorial.h"

#include <string>

#include "core/tables/objects/ManagerObject.h"
#include "core/utils/Text.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "interface/dialogs/CDialogPopup.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/controller/MapController.h"
#include "voyages/hints/CHintController.h"
#include "windows/voyages/trade/WindowFillTradeShip.h"

namespace {

const char* const kGuildName = "trade_guildhall";

} // namespace

CGuildTradeTutorialController* CGuildTradeTutorialController::shared()
{
    // The lambda runs on the first call alone, so the controller is registered with the model once
    // and later calls just return the pointer.
    static CGuildTradeTutorialController* controller = [] {
        auto* made = new CGuildTradeTutorialController();
        CTradersModel::shared()->setTutorialController(made);
        return made;
    }();
    return controller;
}

void CGuildTradeTutorialController::onEventTradersTutorialStarted()
{
    active_ = true;
    // The second argument ties the callback to this object; update() passes the same pointer to
    // unscheduleUpdate to end the wait.
    engine::Director::shared().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this,
                                                             0);
}

void CGuildTradeTutorialController::onEventTradersTutorialCompleted()
{
    active_ = false;
}

// The first step waits for a free screen, so that the traders are not explained under a window.
void CGuildTradeTutorialController::update(float)
{
    const WindowsQueueController& windows = WindowsQueueController::sharedController();
    const DialogsQueueController& dialogs = DialogsQueueController::sharedController();
    if (windows.activeWindowExists() || !windows.queueEmpty() || dialogs.activeDialogExists() ||
        !dialogs.queueEmpty())
        return;
    if (!active_ || step_ != kGuildTutorialStepNone) return;
    engine::Director::shared().getScheduler().unscheduleUpdate(this);
    nextStep();
}

void CGuildTradeTutorialController::finishStep(EGuildTutorialStep step)
{
    // A report for another step is dropped: with step_ at 2, finishing step 3 changes nothing, so
    // steps cannot be skipped or ended twice.
    if (step == step_ && step_ != kGuildTutorialStepNone) nextStep();
}

void CGuildTradeTutorialController::onDialogHidden(int dialogId)
{
    if (!dialog_ || dialog_->getDialogID() != dialogId) return;
    // Let go before the step ends, so that dropDialog, called from nextStep, finds nothing to take
    // down for a dialog that is already hidden.
    dialog_.reset();
    finishStep(step_);
}

void CGuildTradeTutorialController::nextStep()
{
    step_ = static_cast<EGuildTutorialStep>(step_ + 1);
    dropDialog();
    CFocusController::sharedController().hideFocus();
    showGuildHint(false);
    WindowFillTradeShipController& fill = WindowFillTradeShipController::sharedController();
    switch (step_) {
    case kGuildTutorialStepGuild:
        showGuildHint(true);
        queueDialog(false, false);
        break;
    case kGuildTutorialStepPack:
    case kGuildTutorialStepLoad:
    case kGuildTutorialStepSend:
        fill.showHintByTutorStep(step_);
        queueDialog(false, false);
        break;
    case kGuildTutorialStepTimer:
    case kGuildTutorialStepReward:
        fill.showHintByTutorStep(step_);
        // These two steps ask for no action and end when their dialog is closed. Without a dialog
        // no such call would come, so the step is passed over at once.
        if (!queueDialog(true, true)) nextStep();
        break;
    case kGuildTutorialStepWait:
        showGuildHint(true);
        queueDialog(true, false);
        break;
    case kGuildTutorialStepDone:
        CTradersModel::shared()->completeTutorial();
        break;
    default:
        break;
    }
}

CDialogBase* CGuildTradeTutorialController::queueDialog(bool withDelegate, bool hideByTap)
{
    const std::string name = utils::stringWithFormat("guild_tutorial_step_%d", step_);
    // Without a delegate, closing the dialog does not reach onDialogHidden, and the step ends only
    // through finishStep.
    CDialogBase* dialog = CDialogBase::create(name, withDelegate ? this : nullptr);
    if (!dialog) return nullptr;
    if (auto* popup = dynamic_cast<CDialogPopup*>(dialog); popup && !hideByTap)
        popup->setHideByTap(false);
    dialog_ = dialog;
    DialogsQueueController::sharedController().addDialogToQueue(dialog);
    return dialog;
}

// The explanation of the step before goes, whether it is on screen or still waiting.
void CGuildTradeTutorialController::dropDialog()
{
    if (!dialog_) return;
    engine::Ref<CDialogBase> dialog = std::move(dialog_);
    // Cut off before removal, so that taking the dialog down is not heard as the player closing
    // it, which would advance the tutorial a second time.
    dialog->setDelegate(nullptr);
    DialogsQueueController& dialogs = DialogsQueueController::sharedController();
    if (!dialogs.withdrawDialog(dialog.get()) && dialogs.getCurrentDialog() == dialog.get())
        dialogs.removeCurrentDialog();
}

// The arrow and focus on the guild, which is then the only thing the player can tap.
void CGuildTradeTutorialController::showGuildHint(bool show)
{
    if (!MapController::sceneLoaded()) return;
    MapController* map = MapController::sharedController();
    const int guildId = ManagerObject::getObjectID(std::string(kGuildName));
    if (show) {
        map->showHintAtObjectById(guildId, true);
        return;
    }
    // Hiding undoes both the arrow and the touch handler. nextStep asks for it on every step, also
    // when no hint was up or the guild is not on the map.
    if (CMapObjectStatic* guild = map->findFirstObjectById(guildId)) {
        guild->removeHintArrow();
        CHintController::sharedController().removeTouchHandler(guild);
    }
}
