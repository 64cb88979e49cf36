/*
 * Holds dialogs in a waiting list and puts them on a layer one at a time. The view's timer drives
 * it: each step asks for the first waiting dialog that may appear, which the model moves from the
 * list to the current slot and the view then takes as a child. That slot stays taken until the
 * dialog is removed, and the next one comes with a later step.
 */
#include "interface/dialogs/DialogsQueueController.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Log.h"
#include "interface/windows/WindowsQueueController.h"

namespace {

constexpr float kQueueStep = 0.1f;

} // namespace

// Erases just the one entry it found, so a dialog that waits twice keeps its second place.
CDialogBase* DialogsQueueModel::takeFirst(const std::function<bool(const CDialogBase&)>& eligible)
{
    auto found = std::find_if(waiting_.begin(), waiting_.end(),
                              [&](const auto& dialog) { return eligible(*dialog); });
    if (found == waiting_.end()) return nullptr;
    // The model's own reference is taken before the entry goes, so the dialog stays held while it
    // moves.
    current_ = *found;
    waiting_.erase(found);
    return current_.get();
}

// Matches the object itself, not its dialog id, and leaves the current slot alone: a dialog that
// is on screen and also waits stays on screen.
bool DialogsQueueModel::withdraw(const CDialogBase* dialog)
{
    const auto before = waiting_.size();
    std::erase_if(waiting_, [dialog](const auto& waiting) { return waiting.get() == dialog; });
    return waiting_.size() != before;
}

DialogsQueueView* DialogsQueueView::create(std::function<void(float)> step)
{
    return engine::createWith<DialogsQueueView>(std::move(step));
}

bool DialogsQueueView::init(std::function<void(float)> step)
{
    if (!Layer::init()) return false;
    setTouchEnabled(true); // claims nothing, blocks nothing
    schedule(std::move(step), "dialogs_queue", kQueueStep);
    return true;
}

DialogsQueueController::DialogsQueueController()
    : model_(engine::createWith<DialogsQueueModel>()),
      view_(DialogsQueueView::create([this](float dt) { dialogsQueueViewUpdate(dt); }))
{
    engine::log("%s\t::\t%s", typeid(DialogsQueueController*).name(), "initialized");
}

void DialogsQueueController::addDialogToQueue(CDialogBase* dialog)
{
    if (dialog) model_->append(dialog);
}

bool DialogsQueueController::removeCurrentDialog()
{
    // This local reference keeps the dialog alive through the calls below, once the model has let
    // go of it.
    engine::Ref<CDialogBase> dialog(model_->getCurrentDialog());
    if (!dialog) return false;
    // The slot is cleared before the dialog is finished, so an owner told of the end already finds
    // no current dialog.
    model_->setCurrentDialog(nullptr);
    dialog->finishNow(); // a dialog dropped before its end still tells its owner
    dialog->removeFromParent(true);
    return true;
}

bool DialogsQueueController::withdrawDialog(const CDialogBase* dialog)
{
    return model_->withdraw(dialog);
}

void DialogsQueueController::forgetDelegate(const IDialogBaseDelegate* delegate)
{
    if (!delegate) return;
    for (const auto& dialog : model_->waiting())
        if (dialog->getDelegate() == delegate) dialog->setDelegate(nullptr);
    CDialogBase* current = model_->getCurrentDialog();
    if (current && current->getDelegate() == delegate) current->setDelegate(nullptr);
}

void DialogsQueueController::disable()
{
    if (disabled_) return;
    disabled_ = true;
    // The dialog keeps the current slot while disabled, so enable can reach the same one again.
    if (CDialogBase* dialog = model_->getCurrentDialog()) dialog->disable();
}

void DialogsQueueController::enable()
{
    if (!disabled_) return;
    disabled_ = false;
    if (CDialogBase* dialog = model_->getCurrentDialog()) dialog->enable();
}

// Looks at the waiting list only; the dialog on screen is answered for by isDialogActive.
bool DialogsQueueController::isDialogInQueue(int dialogId) const
{
    const auto& waiting = model_->waiting();
    return std::any_of(waiting.begin(), waiting.end(), [dialogId](const auto& dialog) {
        return dialog->getDialogID() == dialogId;
    });
}

bool DialogsQueueController::isDialogActive(int dialogId) const
{
    const CDialogBase* dialog = model_->getCurrentDialog();
    return dialog && dialog->getDialogID() == dialogId;
}

// More than a getter: the dialog it returns has already left the list and become current, so the
// caller must show it, or it blocks those behind it until removed.
CDialogBase* DialogsQueueController::getNextDialogFromQueue()
{
    if (model_->getCurrentDialog()) return nullptr;
    const bool windowOpen = WindowsQueueController::sharedController().activeWindowExists();
    return model_->takeFirst([windowOpen](const CDialogBase& dialog) {
        return !windowOpen || dialog.isShownOverWindows();
    });
}

void DialogsQueueController::dialogsQueueViewUpdate(float dt)
{
    (void)dt;
    // Either flag holds back new dialogs; pausing, unlike disabling, leaves the one on screen as
    // it is.
    if (disabled_ || paused_) return;
    if (CDialogBase* dialog = getNextDialogFromQueue()) view_->addChild(dialog, 0);
}
