#pragma once

#include "core/data/ResBundle.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ProgressTimer.h"

// Told when a collect badge has filled; it removes itself right after.
class CollectProgressBarDelegate
{
public:
    virtual ~CollectProgressBarDelegate() = default;
    virtual void collectProgressIsFinished() = 0;
};

// The round badge over a building, a moored ship or an event character while its yield is
// gathered: after a short pop its fill rises from the bottom over the given seconds of game time
// (so it speeds and pauses with the game clock), then it tells its owner and leaves.
class CollectProgressBar : public engine::Node
{
public:
    // Without an icon the badge stands still and never fills.
    static CollectProgressBar* create(const char* icon, CollectProgressBarDelegate* delegate);
    using Node::init;
    bool init(const char* icon, CollectProgressBarDelegate* delegate);

    int getProgressTime() const { return progressTime_; }
    void setProgressTime(int seconds);
    void startProgress();
    float getPercentage() const { return fill_ ? fill_->getPercentage() : 0; }

    void update(float dt) override;

private:
    int progressTime_ = 1;
    double divisor_ = 0.01;
    CollectProgressBarDelegate* delegate_ = nullptr;
    engine::Ref<engine::Sprite> background_;
    engine::Ref<engine::Sprite> pop_;
    engine::Ref<engine::ProgressTimer> fill_;
    bool notStarted_ = true;
};

enum ResPackNodeType : int {
    kResPackNodePlain = 0,
    kResPackNodeSpent = 1,
    kResPackNodeGained = 2,
};

// A resource's picture with a signed amount beside it: what a building yields or costs, floating
// over the island or flying to the HUD's counters. A cost over a building keeps its size on screen
// whatever the zoom.
class ResPackNode : public engine::Node
{
public:
    static ResPackNode* create(const ResPack& pack);
    using Node::init;
    bool init(const ResPack& pack);

    int getResourceID() const { return resourceId_; }
    int getResourceAmount() const { return amount_; }
    ResPackNodeType getType() const { return type_; }
    void setResourceAmount(int amount);
    void setType(ResPackNodeType type);
    const std::string& getText() const { return label_->getString(); }
    // The amount fades out over the seconds after the delay while the icon stays, so that a drop
    // landing on its counter leaves no figure over the counter's own.
    void fadeOutAmount(float delay, float seconds);

    void update(float dt) override;

private:
    int resourceId_ = 0;
    int amount_ = 0;
    ResPackNodeType type_ = kResPackNodeGained;
    engine::Ref<engine::Sprite> icon_;
    engine::Ref<engine::Label> label_;
    bool relabel_ = true;
    float baseScale_ = 1;
};

class ProgressBarDelegate
{
public:
    virtual ~ProgressBarDelegate() = default;
    virtual void progressBarChanged(float percentage) = 0;
};

// A horizontal bar beside an icon that fills from 15 % to full over its time, a step each second,
// and then leaves. A widget in stock: give it its three pictures, then create the bar.
class ProgressBar : public engine::Node
{
public:
    static ProgressBar* create() { return engine::createWith<ProgressBar>(); }

    int getProgressTime() const { return progressTime_; }
    void setProgressTime(int seconds) { progressTime_ = seconds; }
    engine::ProgressTimer* getProgressTimer() const { return timer_.get(); }
    engine::Sprite* getProgressSprite() const { return frame_.get(); }
    void setProgressSprite(engine::Sprite* sprite) { frame_ = sprite; }
    engine::Sprite* getProgressTimerSprite() const { return fill_.get(); }
    void setProgressTimerSprite(engine::Sprite* sprite) { fill_ = sprite; }
    engine::Sprite* getProgressIconSprite() const { return icon_.get(); }
    void setProgressIconSprite(engine::Sprite* sprite) { icon_ = sprite; }
    ProgressBarDelegate* getProgressBarDelegate() const { return delegate_; }
    void setProgressBarDelegate(ProgressBarDelegate* delegate) { delegate_ = delegate; }

    // Builds the bar from the pictures; with start set it begins filling at once.
    void createProgressBar(bool start);
    void startProgress();

private:
    void step();

    int progressTime_ = 1;
    engine::Ref<engine::ProgressTimer> timer_;
    engine::Ref<engine::Sprite> frame_;
    engine::Ref<engine::Sprite> fill_;
    engine::Ref<engine::Sprite> icon_;
    ProgressBarDelegate* delegate_ = nullptr;
};

// The zoom of the island, which nodes over it divide their scale by to keep their size on screen.
float mapZoom();
