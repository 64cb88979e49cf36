#pragma once

#include <string>

#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "interface/dialogs/CDialogBase.h"
#include "interface/dialogs/CMessageFrame.h"

enum kPopupMode : int {
    kPopupModeLeft = 0,  // the speaker in the lower left corner
    kPopupModeRight = 1, // the speaker in the lower right corner, facing left
};

// A character who pops up from a lower corner with a speech bubble: hints, tips and short
// remarks. It may sit over an open window. A tap moves to the next message and, after the last,
// sends the character away unless the popup is told to stay until someone hides it.
class CDialogPopup : public CDialogBase
{
public:
    static CDialogPopup* create(int dialogId);
    // A popup of one message; null for an empty text.
    static CDialogPopup* create(const std::string& text, int personageId);

    kPopupMode getPopupMode() const { return popupMode_; }
    void setPopupMode(kPopupMode mode) { popupMode_ = mode; }
    bool getHideByTap() const { return hideByTap_; }
    void setHideByTap(bool hide) { hideByTap_ = hide; }

    CMessageFrame* getBubble() const { return bubble_; }
    engine::Sprite* getPortrait() const { return portrait_; }
    engine::Label* getTextLabel() const { return label_; }

    void showDialog() override;
    void hideDialog() override;
    // The next message; past the last one the popup goes, when taps hide it.
    bool step() override;
    void updateDialog() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    bool initWithDialogID(int dialogId) override;
    bool initWithText(const std::string& text, int personageId);

private:
    bool initBubble();
    void placeSpeaker();
    void placeTail(const engine::Size& bubble);

    kPopupMode popupMode_ = kPopupModeLeft;
    bool hideByTap_ = true;
    engine::Ref<CMessageFrame> bubble_;
    engine::Ref<engine::Sprite> portrait_;
    engine::Ref<engine::Sprite> tail_;
    engine::Ref<engine::Label> label_;
};

// The portrait of a character for the corner popups: its "-popup" picture, or its plain one when
// it has none; null for a character without a name or a picture.
engine::Sprite* createPopupPortrait(int personageId);
