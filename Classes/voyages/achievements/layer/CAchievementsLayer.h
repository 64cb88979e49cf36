#pragma once

#include <vector>

#include "engine/render/LayerColor.h"
#include "engine/scene/Layer.h"
#include "voyages/achievements/layer/CAchievementFrame.h"

enum kAchievementsLayerState : int {
    kAchievementsLayerIdle = 0,
    kAchievementsLayerStarting = 1,
    kAchievementsLayerShowing = 2,
    kAchievementsLayerEmptied = 3,
};

// Holds the banners of passed achievement stages over the game, up to three stacked at a time.
// While any shows, the window and dialog queues wait, so that nothing opens over them; a tap on a
// banner opens the achievements list. The controller hands it one announcement per frame and
// keeps those it refuses for later.
class CAchievementsLayer : public engine::Layer, public IAchievementFrameObserver
{
public:
    static constexpr size_t kMaxFrames = 3;

    static CAchievementsLayer* create();
    bool init() override;

    // True when the announcement is dealt with (shown, or dropped while the layer is not in the
    // scene); false to try again later.
    bool showAchievementFrame(int achievementID);

    void onAchievementFrameShowBegan(const CAchievementFrame* frame) override;
    void onAchievementFrameShowEnded(const CAchievementFrame* frame) override;
    void onAchievementFrameHidingBegan(const CAchievementFrame* frame) override;
    void onAchievementFrameHidingEnded(const CAchievementFrame* frame) override;
    void onAchievementFrameTapped(const CAchievementFrame* frame) override;

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    kAchievementsLayerState getState() const { return state_; }
    const std::vector<engine::Ref<CAchievementFrame>>& getFrames() const { return frames_; }
    bool getReportedFlag() const { return reported_; }

private:
    void showFrames();
    engine::Vec2 framePosition(size_t index) const;
    bool someFrameHasTimeLeft() const;

    bool reported_ = false;
    std::vector<engine::Ref<CAchievementFrame>> frames_;
    engine::Ref<engine::LayerColor> colorLayer_;
    kAchievementsLayerState state_ = kAchievementsLayerIdle;
};
