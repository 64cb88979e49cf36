/*
 * Runs a two-sided scene on the states of the base class: entering the scene starts the show, its
 * end puts up the first message, a step replaces the message, and the step past the last one
 * starts the hide. updateDialog() ties the parts together: speakerSide() finds where the speaker
 * stands and may swap a portrait, placeBubble() keeps or replaces the bubble to match, and only
 * then is the text laid out. The members point at the current portraits, bubble and label, while
 * replaced ones fade out and remove themselves.
 */
#include "interface/dialogs/CDialogCurtains.h"

#include "core/tables/quests/ManagerPersonage.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"

namespace {

// Bars and portraits share this time both ways, so they arrive together and leave together.
constexpr float kMoveTime = 0.5f;
constexpr float kFadeIn = 0.3f;
constexpr float kFadeOut = 0.5f;
constexpr float kCurtainShare = 0.18f;
constexpr int kPortraitZ = 3;
constexpr int kBubbleZ = 2;
// Above portraits and bubble, so the bars cover whatever reaches into them.
constexpr int kCurtainZ = 100;
// How far the tail reaches over the bubble's border, so that the two read as one shape.
constexpr float kTailOverlap = 3;

} // namespace

CDialogCurtains* CDialogCurtains::create(int dialogId)
{
    CDialogCurtains* dialog = new CDialogCurtains();
    // A failed init releases the one reference and so frees the half-built dialog; a good one is
    // autoreleased, so the caller has to add it to a parent or retain it.
    if (!dialog->initWithDialogID(dialogId)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool CDialogCurtains::initWithDialogID(int dialogId)
{
    if (!CDialogBase::initWithDialogID(dialogId)) return false;
    const engine::Size size = getContentSize();
    // The resting points of the portraits' bottom centres: in a 1000 by 600 layer they are (180,
    // 180) and (820, 180).
    leftPlace_ = {0.18f * size.width, 0.3f * size.height};
    rightPlace_ = {0.82f * size.width, 0.3f * size.height};
    // The first message's speaker stands left and the first different one right: speakers 4, 4, 7,
    // 9 give 4 and 7, and 9 comes in later through speakerSide(). With a single speaker
    // rightSpeaker_ stays 0.
    leftSpeaker_ = getMessages().front().getPersonageID();
    for (const CMessage& message : getMessages()) {
        if (message.getPersonageID() != leftSpeaker_) {
            rightSpeaker_ = message.getPersonageID();
            break;
        }
    }
    leftPortrait_ = createPersonage(leftSpeaker_);
    rightPortrait_ = createPersonage(rightSpeaker_);
    if (leftPortrait_) {
        // The anchor is at the middle of the width, so half a width beyond the edge is just out of
        // sight: a portrait 200 wide starts at x -100 and covers -200 to 0.
        leftPortrait_->setPosition(-leftPortrait_->getContentSize().width / 2, leftPlace_.y);
        addChild(leftPortrait_, kPortraitZ);
    }
    if (rightPortrait_) {
        rightPortrait_->setPosition(size.width + rightPortrait_->getContentSize().width / 2,
                                    rightPlace_.y);
        addChild(rightPortrait_, kPortraitZ);
    }
    return true;
}

engine::Sprite* CDialogCurtains::createPersonage(int personageId) const
{
    ManagerPersonage& personages = ManagerPersonage::sharedManager();
    const std::string& name = personages.getPersonageName(personageId);
    if (name.empty()) return nullptr;
    personages.activatePersonage(personageId);
    engine::Sprite* portrait = engine::Sprite::create("personages/" + name + ".png");
    if (!portrait) return nullptr;
    portrait->setAnchorPoint({0.5f, 0});
    // Opacity has to cascade through portrait and plate, or the name plate and its label would
    // stay solid while replacePortrait() fades the portrait.
    portrait->setCascadeOpacityEnabled(true);
    if (engine::Sprite* plate = engine::Sprite::create("interface/bg_pers_name.png")) {
        // With this anchor most of the plate hangs below the portrait: a plate 50 high covers y
        // -40 to 10.
        plate->setAnchorPoint({0.5f, 0.8f});
        plate->setPosition(portrait->getContentSize().width / 2, 0);
        plate->setCascadeOpacityEnabled(true);
        portrait->addChild(plate, 1);
        LabelStyle style;
        // The inner cast cuts the size to whole units: a window scale of 2 gives 17.5, which
        // becomes 17.
        style.size = static_cast<float>(static_cast<int>(windowScale() * 0.25f * 35));
        if (engine::Label* label = createLabel(personages.getLocalizedName(personageId), style)) {
            const engine::Size plateSize = plate->getContentSize();
            label->setPosition(plateSize.width / 2, 0.55f * plateSize.height);
            plate->addChild(label, 1);
        }
    }
    return portrait;
}

void CDialogCurtains::onEnter()
{
    CDialogBase::onEnter();
    // Only a dialog that is still hidden starts here, so entering again during or after the show
    // does not replay it.
    if (getDialogState() == kDialogStateHidden && !isFinished()) showDialog();
}

void CDialogCurtains::showDialog()
{
    if (getDialogState() != kDialogStateHidden || isFinished()) return;
    CDialogBase::showDialog();
    const engine::Size size = getContentSize();
    if (leftPortrait_) leftPortrait_->runAction(engine::MoveTo::create(kMoveTime, leftPlace_));
    if (rightPortrait_) rightPortrait_->runAction(engine::MoveTo::create(kMoveTime, rightPlace_));
    const float bar = kCurtainShare * size.height;
    if (!topBar_) {
        topBar_ = engine::LayerColor::create({0, 0, 0, 255}, size.width, bar);
        bottomBar_ = engine::LayerColor::create({0, 0, 0, 255}, size.width, bar);
        addChild(topBar_, kCurtainZ);
        addChild(bottomBar_, kCurtainZ);
    }
    topBar_->setPosition(0, size.height);
    bottomBar_->setPosition(0, -bar);
    // A layer 1000 high has bars of 180: the top one slides from y 1000 to 820, the bottom one
    // from -180 to 0.
    topBar_->runAction(engine::MoveTo::create(kMoveTime, {0, size.height - bar}));
    bottomBar_->runAction(engine::MoveTo::create(kMoveTime, {0, 0}));
    if (InterfaceController::exists())
        InterfaceController::sharedController()->hideInterface(kMoveTime);
}

void CDialogCurtains::onDialogShown()
{
    CDialogBase::onDialogShown();
    // The text waits for the end of the show, so no bubble appears beside an empty place while the
    // portraits are still sliding in.
    updateDialog();
}

// Finds the side of a speaker and, for one not yet on stage, makes room by calling
// replacePortrait(), so it changes the scene as well as answering. kSideLeft or kSideRight is
// returned only when that side has a portrait, which placeBubble() relies on when it reads the
// width.
CDialogCurtains::Side CDialogCurtains::speakerSide(int personageId)
{
    if (personageId == leftSpeaker_ && leftPortrait_) return kSideLeft;
    if (personageId == rightSpeaker_ && rightPortrait_) return kSideRight;
    if (personageId == leftSpeaker_ || personageId == rightSpeaker_) return kSideNone;
    // A new speaker takes the place of the one who does not speak next.
    int next = 0;
    const auto& messages = getMessages();
    for (size_t i = static_cast<size_t>(getCurrentMessageIndex()); i < messages.size(); ++i) {
        if (messages[i].getPersonageID() != personageId) {
            next = messages[i].getPersonageID();
            break;
        }
    }
    const Side side = next == leftSpeaker_ ? kSideRight : kSideLeft;
    replacePortrait(side, personageId);
    if (side == kSideLeft) return leftPortrait_ ? kSideLeft : kSideNone;
    return rightPortrait_ ? kSideRight : kSideNone;
}

void CDialogCurtains::replacePortrait(Side side, int personageId)
{
    // A reference to the member itself, so the assignment below changes the chosen side. The old
    // portrait is still a child of the dialog and stays visible until its fade ends and it removes
    // itself.
    engine::Ref<engine::Sprite>& slot = side == kSideLeft ? leftPortrait_ : rightPortrait_;
    if (slot) {
        slot->stopAllActions();
        slot->runAction(engine::Sequence::create(
            {engine::FadeTo::create(kFadeOut, 0), engine::RemoveSelf::create(true)}));
    }
    (side == kSideLeft ? leftSpeaker_ : rightSpeaker_) = personageId;
    // The speaker's id is stored even when no portrait can be made, so the next line of the same
    // speaker gets kSideNone instead of another replacement.
    slot = createPersonage(personageId);
    if (!slot) return;
    slot->setPosition(side == kSideLeft ? leftPlace_ : rightPlace_);
    slot->setOpacity(0);
    addChild(slot, kPortraitZ);
    slot->runAction(engine::FadeTo::create(kFadeIn, 255));
}

void CDialogCurtains::placeBubble(Side side)
{
    const engine::Size size = getContentSize();
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 at{size.width / 2, size.height / 2};
    if (side == kSideLeft) {
        anchor = {0, 0.5f};
        at = {leftPlace_.x + leftPortrait_->getContentSize().width / 2, size.height / 2};
    } else if (side == kSideRight) {
        anchor = {1, 0.5f};
        at = {rightPlace_.x - rightPortrait_->getContentSize().width / 2, size.height / 2};
    }
    // The same speaker keeps the bubble. A new portrait of another width on the same side shifts
    // the target and so brings a new bubble: at place x 180, widths 200 and 240 give 280 and 300.
    if (bubble_ && bubble_->getAnchorPoint() == anchor && bubble_->getPosition() == at) return;
    if (bubble_) {
        bubble_->stopAllActions();
        bubble_->runAction(engine::Sequence::create(
            {engine::FadeTo::create(kFadeOut, 0), engine::RemoveSelf::create(true)}));
    }
    bubble_ = CMessageFrame::create(kCMessageFrameTypeBubble);
    // The old label is a child of the old bubble and leaves with it; clearing the member keeps
    // updateDialog() from fading it separately.
    label_.reset();
    bubbleShown_ = false;
    if (!bubble_) return;
    bubble_->setAnchorPoint(anchor);
    bubble_->setPosition(at);
    bubble_->setOpacity(0);
    addChild(bubble_, kBubbleZ);
    bubble_->runAction(engine::FadeTo::create(kFadeIn, 255));
    tail_ = engine::Sprite::create("interface/dialog/bubble_tail.png");
    if (tail_) bubble_->addChild(tail_, 1);
}

void CDialogCurtains::updateDialog()
{
    const CMessage* message = currentMessage();
    if (!message) return;
    const Side side = speakerSide(message->getPersonageID());
    // Must be read before the next two lines, since bubbleSide_ is overwritten and placeBubble()
    // clears bubbleShown_ for a new bubble.
    const bool staying = bubble_ && bubbleSide_ == side && bubbleShown_;
    bubbleSide_ = side;
    placeBubble(side);
    if (!bubble_) return;
    if (label_) {
        label_->stopAllActions();
        label_->runAction(engine::Sequence::create(
            {engine::FadeTo::create(kFadeIn, 0), engine::RemoveSelf::create(true)}));
    }
    // The text first wraps at the bubble's present width, which in a kept bubble is the one set
    // for the previous message; fitting then decides the final size.
    label_ = createSpeechLabel(message->getText(), bubble_->getContentSize().width);
    if (!label_) return;
    const engine::Size fitted = fitSpeechLabel(*label_);
    bubble_->setContentSize(fitted);
    label_->setPosition(fitted.width / 2, fitted.height / 2);
    bubble_->addChild(label_, 2);
    // Only in a kept bubble does the new text fade in by itself, crossing with the old text; a new
    // bubble brings its own fade.
    if (staying) {
        label_->setOpacity(0);
        label_->runAction(engine::FadeTo::create(kFadeIn, 255));
    }
    bubbleShown_ = true;
    if (tail_) {
        // The tail points out of the bubble's edge at the speaker, overlapping the border.
        const bool right = side == kSideRight;
        tail_->setVisible(side != kSideNone);
        tail_->setFlippedX(right);
        // The anchor is the tail's inner edge, so the rest points outward: in a bubble 200 wide
        // that edge is at x 3 for a left speaker and 197 for a right one.
        tail_->setAnchorPoint({right ? 0.0f : 1.0f, 0.5f});
        tail_->setPosition(right ? fitted.width - kTailOverlap : kTailOverlap, fitted.height / 2);
    }
}

// Looks at the current nodes only. After a change of bubble, taps wait for the 0.3 second fade in,
// not for the 0.5 second fade out of the old one.
bool CDialogCurtains::isAnimating() const
{
    for (const engine::Node* node : {static_cast<const engine::Node*>(leftPortrait_.get()),
                                     static_cast<const engine::Node*>(rightPortrait_.get()),
                                     static_cast<const engine::Node*>(bubble_.get()),
                                     static_cast<const engine::Node*>(label_.get())})
        if (node && node->getNumberOfRunningActions() > 0) return true;
    return false;
}

// The scene holds every touch while it is up; once it has begun to leave, the player's next taps
// are for the game again.
bool CDialogCurtains::onTouchBegan(engine::Touch* touch)
{
    (void)touch;
    return getDialogState() != kDialogStateHiding && !isFinished();
}

void CDialogCurtains::onTouchEnded(engine::Touch* touch)
{
    (void)touch;
    // A tap during a move or fade is swallowed, not saved up, so quick tapping cannot run through
    // lines before they can be seen.
    if (getDialogState() != kDialogStateShown || isDisabled() || isAnimating()) return;
    if (!bubble_ || !bubble_->isVisible()) return;
    step();
}

bool CDialogCurtains::step()
{
    const bool more = CDialogBase::step();
    if (more) {
        updateDialog();
        return true;
    }
    if (bubble_) {
        // Stops a fade in that may still be running, which would otherwise work against this fade
        // out.
        bubble_->stopAllActions();
        bubble_->runAction(engine::FadeTo::create(kFadeIn, 0));
    }
    hideDialog();
    return false;
}

void CDialogCurtains::hideDialog()
{
    const kDialogState before = getDialogState();
    CDialogBase::hideDialog();
    // The base may refuse to hide, or the dialog may be hiding already; the exit moves start only
    // on the call that changes the state to hiding.
    if (getDialogState() != kDialogStateHiding || before == kDialogStateHiding) return;
    const engine::Size size = getContentSize();
    if (leftPortrait_) {
        leftPortrait_->stopAllActions();
        // A full width beyond the edge, twice as far as the start: a portrait 200 wide ends at x
        // -200, covering -300 to -100.
        leftPortrait_->runAction(engine::MoveTo::create(
            kMoveTime, {-leftPortrait_->getContentSize().width, leftPortrait_->getPositionY()}));
    }
    if (rightPortrait_) {
        rightPortrait_->stopAllActions();
        rightPortrait_->runAction(
            engine::MoveTo::create(kMoveTime, {size.width + rightPortrait_->getContentSize().width,
                                               rightPortrait_->getPositionY()}));
    }
    if (topBar_) {
        topBar_->runAction(engine::MoveTo::create(kMoveTime, {0, size.height}));
        bottomBar_->runAction(
            engine::MoveTo::create(kMoveTime, {0, -bottomBar_->getContentSize().height}));
    }
}

void CDialogCurtains::onDialogHidden()
{
    // A call after the end must not bring the HUD back again. The base comes last because it tells
    // the delegate and leaves the queue, and this class's own work has to be done by then.
    if (isFinished()) return;
    // The HUD comes back once the scene has gone, however it ended.
    if (InterfaceController::exists())
        InterfaceController::sharedController()->showInterface(kMoveTime);
    CDialogBase::onDialogHidden();
}
