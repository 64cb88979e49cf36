/*
 * Builds dialogs from the dialog tables and carries each one from hidden through showing, shown
 * and hiding to its end, which is told to the delegate once. The create functions pick the
 * subclass by the dialog's type, and initWithDialogID gathers its lines. Showing and hiding each
 * fade the shade and start a delayed callback that moves the state on, informs the delegate and,
 * at the end, frees the place in the dialogs queue. The free functions at the bottom size a speech
 * bubble to its text.
 */
#include "interface/dialogs/CDialogBase.h"

#include <algorithm>
#include <cmath>

#include "core/clock/Timer.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/constants/ManagerDialog.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/text/Label.h"
#include "interface/common/UIStyle.h"
#include "interface/dialogs/CDialogCurtains.h"
#include "interface/dialogs/CDialogPopup.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/widgets/ShadowLayer.h"

namespace {

constexpr float kShowTime = 0.5f;
constexpr uint8_t kShadeOpacity = 128;
// Below the dialog's own content, while the menu is added at 1, above it.
constexpr int kShadeZ = -1;

// The smallest bubble, and the text box it leaves inside.
constexpr float kBubbleWidth = 125, kBubbleHeight = 75, kBubbleMargin = 25;
// 125 - 25 leaves 100 for the width and 75 - 25 leaves 50 for the height.
constexpr float kTextWidth = kBubbleWidth - kBubbleMargin,
                kTextHeight = kBubbleHeight - kBubbleMargin;
// Room for the tail on the speaker's side.
constexpr float kTailRoom = 12.5f;

bool noFocusActive()
{
    return CFocusController::sharedController().getActiveFocusMode() == kFocusModeNone;
}

} // namespace

// Returns null for an unknown id, for a type without a class here and when the subclass cannot be
// made. The delegate is set only after creation, so it is not available while the subclass
// initialises.
CDialogBase* CDialogBase::create(int dialogId, IDialogBaseDelegate* delegate)
{
    const DialogInfo* info = ManagerDialog::getDialogInfo(dialogId);
    if (!info) return nullptr;
    CDialogBase* dialog = nullptr;
    switch (info->getType()) {
    case kDialogTypeCurtains:
        dialog = CDialogCurtains::create(dialogId);
        break;
    case kDialogTypePopup:
        dialog = CDialogPopup::create(dialogId);
        break;
    default:
        break;
    }
    if (dialog) dialog->setDelegate(delegate);
    return dialog;
}

CDialogBase* CDialogBase::create(const std::string& dialogName, IDialogBaseDelegate* delegate)
{
    const DialogInfo* info = ManagerDialog::getDialogInfo(dialogName);
    return info ? create(info->getID(), delegate) : nullptr;
}

bool CDialogBase::init()
{
    if (!Layer::init()) return false;
    shade_ = engine::LayerColor::create({0, 0, 0, 0});
    addChild(shade_, kShadeZ);
    menu_ = engine::Menu::create();
    menu_->setTouchPriority(kTouchPriorityDialogMenu);
    menu_->setPosition(0, 0);
    addChild(menu_, 1);
    return true;
}

bool CDialogBase::initWithDialogID(int dialogId)
{
    if (!init()) return false;
    dialogId_ = dialogId;
    if (!ManagerDialog::getDialogInfo(dialogId)) return false;
    for (const DialogMessageInfo& line : ManagerDialogData::getDialogMessages(dialogId)) {
        const char* text = getLocalizedText(line.getLocaleKeyID(), "");
        // A line without text is skipped, so message indices count the kept lines: three lines
        // with one empty give indices 0 and 1. If none is left, the initialisation fails.
        if (text && *text) addMessage(text, line.getPersonageID());
    }
    return !messages_.empty();
}

// Zero or less turns automatic stepping off. The count starts again from zero on each call.
void CDialogBase::setAutoStepTime(float seconds)
{
    autoStepTime_ = seconds;
    autoStepElapsed_ = 0;
}

const CMessage* CDialogBase::currentMessage() const
{
    // The cast turns a negative index into a huge one, so a single comparison covers both ends.
    // Null means that no message is current, as after the last step.
    const auto index = static_cast<size_t>(currentMessageIndex_);
    return index < messages_.size() ? &messages_[index] : nullptr;
}

void CDialogBase::addMessage(const std::string& text, int personageId)
{
    messages_.emplace_back(personageId, text);
}

void CDialogBase::onEnter()
{
    Layer::onEnter();
    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchPriority(kTouchPriorityDialog);
    setTouchEnabled(true);
    scheduleUpdate();
}

void CDialogBase::showDialog()
{
    // A finished dialog is back in the hidden state, so finished_ is what tells it from one not
    // shown yet and keeps it from being shown twice.
    if (state_ != kDialogStateHidden || finished_) return;
    state_ = kDialogStateShowing;
    // With a focus mode active the shade is not darkened, but the delay below runs all the same,
    // so the delegate hears of the showing after the same half second.
    if (noFocusActive()) shade_->runAction(engine::FadeTo::create(kShowTime, kShadeOpacity));
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kShowTime),
                                  engine::CallFunc::create([this] { onDialogShown(); }, this)}));
}

void CDialogBase::onDialogShown()
{
    state_ = kDialogStateShown;
    if (delegate_) delegate_->onDialogShown(dialogId_);
}

void CDialogBase::hideDialog()
{
    if (state_ == kDialogStateHiding || finished_) return;
    DialogsQueueController& queue = DialogsQueueController::sharedController();
    if (queue.withdrawDialog(this)) { // never seen: it just leaves, with its end said once
        finishNow();
        return;
    }
    state_ = kDialogStateHiding;
    if (noFocusActive()) shade_->runAction(engine::FadeTo::create(kShowTime, 0));
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kShowTime),
                                  engine::CallFunc::create([this] { onDialogHidden(); }, this)}));
}

void CDialogBase::onDialogHidden()
{
    if (finished_) return;
    // Set before the delegate is called, so that a hideDialog or finishNow made from inside that
    // call returns at once.
    finished_ = true;
    state_ = kDialogStateHidden;
    engine::Ref<CDialogBase> keep(this); // the queue lets go of it below
    if (delegate_) delegate_->onDialogHidden(dialogId_);
    DialogsQueueController& queue = DialogsQueueController::sharedController();
    // A withdrawn dialog is not the current one, and the dialog that is must keep its place.
    if (queue.getCurrentDialog() == this) queue.removeCurrentDialog();
}

void CDialogBase::finishNow()
{
    if (finished_) return;
    // Cancels the delayed callbacks, so that no onDialogShown arrives after the end has been told.
    stopAllActions();
    dropping_ = true;
    onDialogHidden();
    dropping_ = false;
}

// With three messages, steps from index 0 give true at 1 and 2, then false at 3. The index stays
// at 3 from then on, and currentMessage returns null.
bool CDialogBase::step()
{
    const int count = static_cast<int>(messages_.size());
    currentMessageIndex_ = std::min(currentMessageIndex_ + 1, count);
    return currentMessageIndex_ < count;
}

void CDialogBase::disable()
{
    setVisible(false);
    disabled_ = true;
}

void CDialogBase::enable()
{
    setVisible(true);
    disabled_ = false;
}

void CDialogBase::update(float dt)
{
    (void)dt;
    if (autoStepTime_ <= 0) return;
    // Time comes from the game's Timer and not from the frame's dt.
    autoStepElapsed_ += static_cast<float>(Timer::getElapsedTime());
    if (autoStepElapsed_ < autoStepTime_) return;
    // The surplus is not carried over: with a step time of 2 s, a step taken at 2.3 s still waits
    // a full 2 s for the next.
    autoStepElapsed_ = 0;
    step();
}

bool CDialogBase::onTouchBegan(engine::Touch* touch)
{
    (void)touch;
    // The base class claims no touch; a dialog that reacts to taps has to override this.
    return false;
}

void CDialogBase::onTouchEnded(engine::Touch* touch)
{
    (void)touch;
}

engine::Label* createSpeechLabel(const std::string& text, float lineWidth)
{
    LabelStyle style;
    style.size = static_cast<float>(dialogTextSize());
    style.color = {0, 0, 0, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.vAlignment = engine::TextVAlignment::kCenter;
    style.box = engine::Size(lineWidth, 0);
    return createLabel(text, style);
}

float speechLineWidth(const engine::Size& labelSize)
{
    if (labelSize.width <= kTextWidth && labelSize.height <= kTextHeight) return 0;
    const float area = labelSize.width * labelSize.height;
    // A label with no area would divide by zero, so it takes t = 1.
    const float t = area > 0 ? std::clamp(kTextWidth * kTextHeight / area, 0.0f, 1.0f) : 1.0f;
    const float ratio = 1.4f * (1 - t) + 2.0f * t;
    return std::sqrt(area * ratio);
}

// Expects a label not yet wrapped, since its present size decides the line width. The label is
// changed only when it needs wrapping; the bubble's size is returned.
engine::Size fitSpeechLabel(engine::Label& label)
{
    const float lineWidth = speechLineWidth(label.getContentSize());
    if (lineWidth <= 0) return engine::Size(kBubbleWidth + kTailRoom, kBubbleHeight);
    label.setWidth(lineWidth);
    const engine::Size text = label.getContentSize();
    // The tail's room is added after the minimum is applied: a text 90 wide gives 115, is raised
    // to 125 and ends at 137.5.
    return engine::Size(std::max(text.width + kBubbleMargin, kBubbleWidth) + kTailRoom,
                        std::max(text.height + kBubbleMargin, kBubbleHeight));
}
