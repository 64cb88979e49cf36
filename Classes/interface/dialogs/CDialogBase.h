#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

// One line of a dialog: who says it and what, already in the player's language.
class CMessage
{
public:
    CMessage() = default;
    CMessage(int personageId, std::string text) : personageId_(personageId), text_(std::move(text))
    {}

    int getPersonageID() const { return personageId_; }
    void setPersonageID(int id) { personageId_ = id; }
    const std::string& getText() const { return text_; }
    void setText(const std::string& text) { text_ = text; }

private:
    int personageId_ = 0;
    std::string text_;
};

// Whoever started a dialog and waits for it to come and go.
class IDialogBaseDelegate
{
public:
    virtual void onDialogShown(int dialogId) = 0;
    virtual void onDialogHidden(int dialogId) = 0;
    virtual ~IDialogBaseDelegate() = default;
};

enum kDialogState : int {
    kDialogStateHidden = 0,
    kDialogStateShowing = 1,
    kDialogStateShown = 2,
    kDialogStateHiding = 3,
};

// What every dialog shares: the messages and which one is up, stepping by tap or by timer, the
// half-second show and hide with the darkening behind, and the hand-back to the dialog queue once
// it has gone. Subclasses draw the speakers and call the base first in show, hide and step.
class CDialogBase : public engine::Layer
{
public:
    // Builds the dialog of the design tables by its look; null for an unknown dialog, one without
    // a message in the player's language, or a look the game does not have.
    static CDialogBase* create(int dialogId, IDialogBaseDelegate* delegate);
    static CDialogBase* create(const std::string& dialogName, IDialogBaseDelegate* delegate);

    int getDialogID() const { return dialogId_; }
    int getCurrentMessageIndex() const { return currentMessageIndex_; }
    kDialogState getDialogState() const { return state_; }
    IDialogBaseDelegate* getDelegate() const { return delegate_; }
    void setDelegate(IDialogBaseDelegate* delegate) { delegate_ = delegate; }
    float getAutoStepTime() const { return autoStepTime_; }
    // Seconds of game time between messages; 0 waits for taps.
    void setAutoStepTime(float seconds);
    const std::vector<CMessage>& getMessages() const { return messages_; }
    // The message on screen, or null past the last one.
    const CMessage* currentMessage() const;
    bool isShownOverWindows() const { return showOverWindows_; }
    bool isDisabled() const { return disabled_; }
    // Whether the dialog has gone for good (hidden, or dropped by the queue).
    bool isFinished() const { return finished_; }

    virtual void showDialog();
    // Nothing while hiding or once gone; a dialog still waiting in the queue leaves it unseen.
    virtual void hideDialog();
    virtual void skip() {}
    // Moves to the next message; false once past the last.
    virtual bool step();
    void addMessage(const std::string& text, int personageId);
    // Shows the message now current.
    virtual void updateDialog() = 0;

    // The dialog queue hides a dialog on screen while it is disabled.
    void disable();
    void enable();

    // Ends the dialog at once, as its hiding would have: the end-of-dialog work runs exactly once
    // even when the queue drops the dialog before it has hidden.
    void finishNow();

    void onEnter() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    virtual bool initWithDialogID(int dialogId);
    bool init() override;
    // Runs when the showing has ended.
    virtual void onDialogShown();
    // Runs when the hiding has ended: tells the delegate and leaves the queue. Overrides finish
    // their own work first, and must do it at once when the dialog is dropped (isFinishing()).
    virtual void onDialogHidden();
    void setShownOverWindows(bool shown) { showOverWindows_ = shown; }
    engine::Menu* getMenu() const { return menu_; }
    engine::LayerColor* getShade() const { return shade_; }
    // Whether the end is being forced by the queue rather than reached by the hiding.
    bool isDropping() const { return dropping_; }

private:
    int dialogId_ = 0;
    int currentMessageIndex_ = 0;
    kDialogState state_ = kDialogStateHidden;
    IDialogBaseDelegate* delegate_ = nullptr;
    float autoStepTime_ = 0;
    float autoStepElapsed_ = 0;
    std::vector<CMessage> messages_;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<engine::LayerColor> shade_;
    bool showOverWindows_ = false;
    bool disabled_ = false;
    bool finished_ = false;
    bool dropping_ = false;
};

namespace engine {
class Label;
}

// Speech labels: the game's font at the dialog size, black, centred, in lines of this width.
engine::Label* createSpeechLabel(const std::string& text, float lineWidth);
// A text that overflows the smallest bubble is laid out again in lines chosen so that short
// overflows take a wide 2:1 shape and long texts a squarer 1.4:1 one; returns the bubble around it.
engine::Size fitSpeechLabel(engine::Label& label);
// The line width that fitting picks for a label of this size, or 0 when it fits as it is.
float speechLineWidth(const engine::Size& labelSize);
