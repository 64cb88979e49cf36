#pragma once

#include <deque>
#include <functional>

#include "core/utils/Singleton.h"
#include "engine/scene/Layer.h"
#include "interface/dialogs/CDialogBase.h"

// Which dialog is on screen and which wait. The same dialog may wait twice.
class DialogsQueueModel : public engine::Object
{
public:
    bool init() { return true; }

    CDialogBase* getCurrentDialog() const { return current_.get(); }
    void setCurrentDialog(CDialogBase* dialog) { current_ = dialog; }
    const std::deque<engine::Ref<CDialogBase>>& waiting() const { return waiting_; }
    void append(CDialogBase* dialog) { waiting_.emplace_back(dialog); }
    // Takes the first waiting dialog that passes the test off the list and makes it current.
    CDialogBase* takeFirst(const std::function<bool(const CDialogBase&)>& eligible);
    // Every place where the dialog waits is given up; false when it waited nowhere.
    bool withdraw(const CDialogBase* dialog);

private:
    engine::Ref<CDialogBase> current_;
    std::deque<engine::Ref<CDialogBase>> waiting_;
};

// The layer the dialogs are shown on, above the windows. It claims no touch and asks the queue
// every 0.1 s whether a dialog may come.
class DialogsQueueView : public engine::Layer
{
public:
    static DialogsQueueView* create(std::function<void(float)> step);
    using Layer::init;
    bool init(std::function<void(float)> step);
};

// Shows the game's dialogs one at a time. While a window is open only the small dialogs that are
// made to sit over windows may come; the others keep their place until it closes, and dialogs
// behind them may overtake them meanwhile.
class DialogsQueueController
{
public:
    static DialogsQueueController& sharedController()
    {
        return processWide<DialogsQueueController>();
    }

    DialogsQueueView* getView() const { return view_.get(); }
    DialogsQueueModel* getModel() const { return model_.get(); }

    void addDialogToQueue(CDialogBase* dialog);
    // Takes the dialog on screen away at once; one that has not hidden yet still ends as a hidden
    // one would (its owner hears of it once). False when none is on screen.
    bool removeCurrentDialog();
    // Takes a dialog that has not been shown out of the list; false when it is not waiting.
    bool withdrawDialog(const CDialogBase* dialog);
    // An owner that goes away is forgotten by every dialog that would still tell it something.
    void forgetDelegate(const IDialogBaseDelegate* delegate);

    void pauseQueueProcessing() { paused_ = true; }
    void resumeQueueProcessing() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Disabling also hides the dialog on screen, and enabling shows it again where it was.
    void disable();
    void enable();
    bool isDisabled() const { return disabled_; }

    bool isDialogInQueue(int dialogId) const;
    bool isDialogActive(int dialogId) const;
    bool activeDialogExists() const { return model_->getCurrentDialog() != nullptr; }
    CDialogBase* getCurrentDialog() const { return model_->getCurrentDialog(); }
    bool queueEmpty() const { return model_->waiting().empty(); }
    CDialogBase* getNextDialogFromQueue();

    void dialogsQueueViewUpdate(float dt);

private:
    DialogsQueueController();
    friend DialogsQueueController& processWide<DialogsQueueController>();

    engine::Ref<DialogsQueueModel> model_;
    engine::Ref<DialogsQueueView> view_;
    bool disabled_ = false;
    bool paused_ = false;
};
