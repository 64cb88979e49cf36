#pragma once

#include "engine/render/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"

class CAchievement;
class CAchievementFrame;

// Hears a banner come, go and be tapped.
class IAchievementFrameObserver
{
public:
    virtual ~IAchievementFrameObserver() = default;
    virtual void onAchievementFrameShowBegan(const CAchievementFrame* frame) = 0;
    virtual void onAchievementFrameShowEnded(const CAchievementFrame* frame) = 0;
    virtual void onAchievementFrameHidingBegan(const CAchievementFrame* frame) = 0;
    virtual void onAchievementFrameHidingEnded(const CAchievementFrame* frame) = 0;
    virtual void onAchievementFrameTapped(const CAchievementFrame* frame) = 0;
};

enum kAchievementFrameState : int {
    kAchievementFrameHidden = 0,
    kAchievementFrameAppearing = 1,
    kAchievementFrameShown = 2,
    kAchievementFrameHiding = 3,
};

// The banner of one passed achievement stage: a parchment with the achievement's icon, a medal with
// the number of stages passed, the stage's name and description, and a shine and a glare that sweep
// over it as it comes. It stays a moment (or until tapped) and then fades and leaves its parent.
class CAchievementFrame : public engine::Layer
{
public:
    // How long a banner stays once its entrance is over.
    static constexpr float kDisplaySeconds = 1.5f;
    // A tap is a touch that ends this close to where it began.
    static constexpr float kTapSlop = 8;

    static CAchievementFrame* create(const CAchievement* achievement);
    using Layer::init;
    bool init(const CAchievement* achievement);

    virtual int getAchievementID() const { return achievementId_; }
    virtual IAchievementFrameObserver* getObserver() const { return observer_; }
    virtual void setObserver(IAchievementFrameObserver* observer) { observer_ = observer; }

    void show();
    void hide();
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    kAchievementFrameState getState() const { return state_; }
    float getRemainingTime() const { return remaining_; }
    // The tapped area in the frame's own coordinates.
    const engine::Rect& getTapRect() const { return tapRect_; }
    engine::Sprite* getBackground() const { return background_.get(); }

private:
    void onShineFaded();
    void onEntranceEnded();
    void onBackgroundFaded();
    bool inTapRect(const engine::Vec2& worldPoint) const;
    template <class Call>
    void tell(Call&& call);

    int achievementId_ = 0;
    IAchievementFrameObserver* observer_ = nullptr;
    engine::Ref<engine::Sprite> background_;
    engine::Ref<engine::Sprite> frontShine_;
    engine::Ref<engine::Sprite> backShine_;
    engine::Ref<engine::Node> icon_;
    engine::Ref<engine::Sprite> medal_;
    engine::Ref<engine::ScissorNode> glareClip_;
    engine::Ref<engine::Sprite> glare_;
    engine::Rect tapRect_;
    kAchievementFrameState state_ = kAchievementFrameHidden;
    float remaining_ = kDisplaySeconds;
};
