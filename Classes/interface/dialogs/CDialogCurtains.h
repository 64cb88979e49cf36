#pragma once

#include "engine/render/LayerColor.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "interface/dialogs/CDialogBase.h"
#include "interface/dialogs/CMessageFrame.h"

// A story scene: black bars close in from above and below, the HUD steps aside, and two
// characters come in from the sides and talk in a speech bubble beside whoever speaks. A third
// speaker takes the place of the one who does not speak next. A tap moves on to the next line
// once the scene is still; after the last line everything leaves the way it came.
class CDialogCurtains : public CDialogBase
{
public:
    static CDialogCurtains* create(int dialogId);

    engine::Sprite* getLeftPortrait() const { return leftPortrait_; }
    engine::Sprite* getRightPortrait() const { return rightPortrait_; }
    int getLeftSpeaker() const { return leftSpeaker_; }
    int getRightSpeaker() const { return rightSpeaker_; }
    CMessageFrame* getBubble() const { return bubble_; }
    engine::Label* getTextLabel() const { return label_; }
    engine::LayerColor* getTopCurtain() const { return topBar_; }
    engine::LayerColor* getBottomCurtain() const { return bottomBar_; }

    void showDialog() override;
    void hideDialog() override;
    bool step() override;
    void updateDialog() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    bool initWithDialogID(int dialogId) override;

protected:
    void onDialogShown() override;
    void onDialogHidden() override;

private:
    enum Side { kSideNone, kSideLeft, kSideRight };

    // A speaker's portrait with the name plate under it; null for a speaker without a name.
    engine::Sprite* createPersonage(int personageId) const;
    Side speakerSide(int personageId);
    void replacePortrait(Side side, int personageId);
    void placeBubble(Side side);
    bool isAnimating() const;

    engine::Ref<engine::LayerColor> topBar_, bottomBar_;
    engine::Ref<engine::Sprite> leftPortrait_, rightPortrait_;
    engine::Ref<CMessageFrame> bubble_;
    engine::Ref<engine::Sprite> tail_;
    engine::Ref<engine::Label> label_;
    engine::Vec2 leftPlace_, rightPlace_;
    int leftSpeaker_ = 0, rightSpeaker_ = 0;
    Side bubbleSide_ = kSideNone;
    bool bubbleShown_ = false;
};
