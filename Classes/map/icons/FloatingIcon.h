#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/text/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "interface/common/ITouchHandler.h"
#include "map/objects/static/MapObjectTimer.h"

// What a floating icon shows.
enum kFloatingIconType {
    kFloatingIconNone = 0,
    kFloatingIconBuild = 1,
    kFloatingIconShovel = 2,
    kFloatingIconResource = 3,
};

// The bubble over a building that says what it is doing or offers: the build icon while it is
// built, a shovel while a site is explored, a resource while a deal runs or its yield waits. While
// the building's action runs, a timer plate beside a smaller round plate counts down. A tap on the
// bubble counts as a tap on the building. The bubble bobs and scales with all the others.
class FloatingIcon : public engine::Node, public IMapObjectTimerDelegate, public ITouchHandler
{
public:
    static constexpr const char* kBackground = "interface/icons/floating_icon_bg.png";
    static constexpr const char* kBackgroundInvalid =
        "interface/icons/floating_icon_bg_invalid.png";
    static constexpr const char* kDealPlate = "interface/icons/bg_sdelka_round.png";
    static constexpr const char* kTimerPlate = "interface/icons/timer_plate.png";
    static constexpr const char* kTimerFill = "interface/icons/timer_plate_fill.png";

    // Null when the pictures are missing.
    static FloatingIcon* create();
    bool init() override;

    // The picture changes on the next frame; nothing when neither type nor value changed.
    void setIconType(int type, int value);
    int getIconType() const { return iconType_; }
    int getIconValue() const { return iconValue_; }
    // An invalid icon (a yield that would not fit) has a red background.
    void setInvalid(bool invalid);
    bool isInvalid() const { return invalid_; }
    void updateIconSprite();
    // The picture of an icon type and value.
    static std::string pictureFor(int type, int value);

    bool isTimerActive() const { return timerActive_; }
    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Sprite* getIconSprite() const { return iconSprite_.get(); }
    engine::Sprite* getDealPlate() const { return dealPlate_.get(); }
    engine::Sprite* getTimerPlate() const { return timerPlate_.get(); }
    engine::Label* getTimerLabel() const { return timerLabel_.get(); }
    engine::ProgressTimer* getTimerBar() const { return timerBar_.get(); }

    void onEventTimerActivated() override;
    void onEventTimerDeactivated() override;
    void onEventTimerTick(double progress, float duration) override;

    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    bool touchTaken(engine::Touch* touch) const;
    engine::Vec2 backgroundPosition() const;

    bool invalid_ = false;
    bool iconDirty_ = true;
    int iconType_ = kFloatingIconNone;
    int iconValue_ = 0;
    // The two backgrounds as frames of the sheet that packs them, so that a bubble draws from one
    // texture with its picture and plates; a loose picture would break the island's batches.
    engine::Ref<engine::SpriteFrame> normalFrame_;
    engine::Ref<engine::SpriteFrame> invalidFrame_;
    engine::Ref<engine::Sprite> background_;
    engine::Ref<engine::Sprite> iconSprite_;
    engine::Ref<engine::Sprite> dealPlate_;
    engine::Ref<engine::Sprite> dealIconSprite_;
    engine::Ref<engine::Sprite> timerPlate_;
    engine::Ref<engine::Label> timerLabel_;
    engine::Ref<engine::ProgressTimer> timerBar_;
    bool timerActive_ = false;
    double lastRemaining_ = 0;
};
