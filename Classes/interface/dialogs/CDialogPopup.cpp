/*
 * Shows a character in a lower corner with a bubble that rises from below the screen. Both ways of
 * creating it meet in initBubble(), and entering the scene starts the show, which lays out the
 * first message before placeSpeaker() positions everything around the resulting bubble size. Later
 * steps change only text, bubble size and tail; the portrait stays that of the first message's
 * speaker. The side is read during the show, so setPopupMode() has to be called before the popup
 * enters the scene.
 */
#include "interface/dialogs/CDialogPopup.h"

#include "core/tables/quests/ManagerPersonage.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/FileUtils.h"
#include "interface/common/UIStyle.h"

namespace {

constexpr float kTextLineWidth = 100;
// How far the tail reaches into the bubble, so that its root covers the bubble's border.
constexpr float kTailOverlap = 3;
constexpr int kBubbleZ = 1;
constexpr int kPortraitZ = 0;

} // namespace

engine::Sprite* createPopupPortrait(int personageId)
{
    const std::string& name = ManagerPersonage::sharedManager().getPersonageName(personageId);
    if (name.empty()) return nullptr;
    const std::string popup = "personages/" + name + "-popup.png";
    // The "-popup" picture is looked up first, so a character without one falls back to the plain
    // picture; if that cannot be loaded either, the result is whatever create() gives for it.
    return engine::Sprite::create(
        engine::FileUtils::shared().isFileExist(popup) ? popup : "personages/" + name + ".png");
}

CDialogPopup* CDialogPopup::create(int dialogId)
{
    CDialogPopup* popup = new CDialogPopup();
    if (!popup->initWithDialogID(dialogId)) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

CDialogPopup* CDialogPopup::create(const std::string& text, int personageId)
{
    if (text.empty()) return nullptr;
    CDialogPopup* popup = new CDialogPopup();
    if (!popup->initWithText(text, personageId)) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool CDialogPopup::initWithDialogID(int dialogId)
{
    return CDialogBase::initWithDialogID(dialogId) && initBubble();
}

bool CDialogPopup::initWithText(const std::string& text, int personageId)
{
    // Skips the design tables: the base is set up bare and the single message added by hand,
    // before the bubble is built.
    if (!CDialogBase::init()) return false;
    addMessage(text, personageId);
    return initBubble();
}

bool CDialogPopup::initBubble()
{
    bubble_ = CMessageFrame::create(kCMessageFrameTypeBubble);
    if (!bubble_) return false;
    bubble_->setAnchorPoint({0.15f, 0});
    // Its own height below the bottom edge, so nothing shows before the rise.
    bubble_->setPosition(0, -bubble_->getContentSize().height);
    addChild(bubble_, kBubbleZ);
    tail_ = engine::Sprite::create("interface/dialog/bubble_tail.png");
    if (tail_) bubble_->addChild(tail_, 1);
    // Tap hiding and side are set here during creation, so a caller changes them on the finished
    // popup.
    hideByTap_ = true;
    popupMode_ = kPopupModeLeft;
    setShownOverWindows(true);
    return true;
}

void CDialogPopup::onEnter()
{
    CDialogBase::onEnter();
    if (getDialogState() == kDialogStateHidden && !isFinished()) showDialog();
}

void CDialogPopup::showDialog()
{
    if (getDialogState() != kDialogStateHidden || isFinished()) return;
    CDialogBase::showDialog();
    playSound(kSoundTipShow);
    const int speaker = getMessages().front().getPersonageID();
    ManagerPersonage::sharedManager().activatePersonage(speaker);
    // Has to come before placeSpeaker(), which reads the bubble's size to work out tail, inset and
    // starting depth.
    updateDialog();
    placeSpeaker();
}

void CDialogPopup::placeSpeaker()
{
    if (portrait_) portrait_->removeFromParent(true);
    portrait_ = createPopupPortrait(getMessages().front().getPersonageID());
    const float portraitWidth = portrait_ ? portrait_->getContentSize().width : 0;
    const float portraitHeight = portrait_ ? portrait_->getContentSize().height : 0;
    const engine::Size bubble = bubble_->getContentSize();
    const float width = getContentSize().width;
    const bool left = popupMode_ == kPopupModeLeft;
    if (portrait_) {
        portrait_->setAnchorPoint({left ? 0.0f : 1.0f, 0});
        portrait_->setPosition(left ? 0 : width, 0);
        portrait_->setFlippedX(!left);
        portrait_->setScale(0);
        addChild(portrait_, kPortraitZ);
        // The portrait grows from nothing slightly past full size and settles, 0.5 seconds in all.
        portrait_->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)}));
    }
    if (tail_) {
        // The tail stands out of the bubble's edge towards the speaker, its root over the border.
        tail_->setAnchorPoint({left ? 1.0f : 0.0f, 0.5f});
        tail_->setFlippedX(!left);
        placeTail(bubble);
        tail_->setVisible(portrait_ != nullptr);
    }
    // The anchor mirrors with the side. On the left, a portrait 80 wide and a bubble 200 wide put
    // the bubble's point 30 at x 80, so it starts at x 50 and overlaps by 30; without a portrait
    // the inset is 30 and it starts at 0.
    bubble_->setAnchorPoint({left ? 0.15f : 0.85f, 0});
    // The bubble overlaps the portrait a little; without one it keeps clear of the screen's edge.
    const float inset = portrait_ ? portraitWidth : 0.15f * bubble.width;
    bubble_->setPosition(left ? inset : width - inset, -bubble.height);
    // It rises to 0.3 of the portrait's height, 60 for one 200 high; without a portrait it rests
    // on the bottom edge.
    bubble_->runAction(
        engine::MoveTo::create(0.3f, engine::Vec2(bubble_->getPositionX(), 0.3f * portraitHeight)));
}

// Called for each new text as well as at the show, because on the right the tail depends on the
// bubble's width: 200 wide gives x 197, while the left stays at 3.
void CDialogPopup::placeTail(const engine::Size& bubble)
{
    if (!tail_) return;
    const bool left = popupMode_ == kPopupModeLeft;
    tail_->setPosition(left ? kTailOverlap : bubble.width - kTailOverlap, 0.75f * bubble.height);
}

void CDialogPopup::updateDialog()
{
    const CMessage* message = currentMessage();
    if (!message) return;
    if (label_) {
        // Old and new text are both children of the bubble for a moment and cross-fade, while the
        // bubble takes its new size at once.
        label_->stopAllActions();
        label_->runAction(engine::Sequence::create(
            {engine::FadeTo::create(0.3f, 0), engine::RemoveSelf::create(true)}));
    }
    label_ = createSpeechLabel(message->getText(), kTextLineWidth);
    if (!label_) return;
    const engine::Size size = fitSpeechLabel(*label_);
    bubble_->setContentSize(size);
    placeTail(size);
    label_->setPosition(size.width / 2, size.height / 2);
    label_->setOpacity(0);
    bubble_->addChild(label_, 1);
    label_->runAction(engine::FadeTo::create(0.5f, 255));
}

void CDialogPopup::hideDialog()
{
    const kDialogState before = getDialogState();
    CDialogBase::hideDialog();
    // Sound and exit play only on the call that really begins the hiding, not on a repeated or
    // refused one.
    if (getDialogState() != kDialogStateHiding || before == kDialogStateHiding) return;
    playSound(kSoundTipHide);
    // Ends a rise still under way, which would pull against the way down.
    bubble_->stopAllActions();
    bubble_->runAction(engine::MoveTo::create(
        0.3f, engine::Vec2(bubble_->getPositionX(), -bubble_->getContentSize().height)));
    if (portrait_) {
        portrait_->stopAllActions();
        portrait_->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.3f, 0)}));
    }
}

bool CDialogPopup::onTouchBegan(engine::Touch* touch)
{
    if (!bubble_ || isDisabled()) return false;
    const int last = static_cast<int>(getMessages().size()) - 1;
    // While more messages follow, or a tap hides the popup, a touch anywhere counts. With three
    // messages and tap hiding off, indexes 0 and 1 take the whole screen, but at index 2 only
    // touches on the bubble, edges included, are claimed.
    if (hideByTap_ || getCurrentMessageIndex() < last) return true;
    const engine::Vec2 at = bubble_->convertToNodeSpace(touch->getLocation());
    const engine::Size size = bubble_->getContentSize();
    return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
}

bool CDialogPopup::step()
{
    const bool more = CDialogBase::step();
    if (more)
        updateDialog();
    else if (hideByTap_)
        hideDialog();
    return more;
}

void CDialogPopup::onTouchEnded(engine::Touch* touch)
{
    (void)touch;
    // Taps during the show or hide are claimed but do not step.
    if (getDialogState() == kDialogStateShown && !isDisabled()) step();
}
