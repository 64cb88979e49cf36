/*
 * Stacks achievement banners on the screen and holds back the dialog and window queues while they
 * are up. An accepted announcement becomes a frame in frames_, which is placed, shown and added as
 * a child; from then on the frame drives the layer through its observer calls. When a frame begins
 * to hide it leaves frames_ and the rest move down, and once the list is empty the queues resume.
 * When hiding ends with the list empty, the layer turns idle. The index in frames_ decides the
 * height, so the vector's order is the order on screen.
 */
#include "voyages/achievements/layer/CAchievementsLayer.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/windows/WindowsQueueController.h"
#include "online/gameservices/GameCenterManager.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/tutorial/TutorialController.h"

namespace {

constexpr int kLayerTouchPriority = -160;
constexpr float kRestackSeconds = 0.5f;

} // namespace

CAchievementsLayer* CAchievementsLayer::create()
{
    return engine::createWith<CAchievementsLayer>();
}

bool CAchievementsLayer::init()
{
    if (!Layer::init()) return false;
    // Fully transparent and hidden at first, and placed at -1 so that it lies beneath the banners.
    colorLayer_ = engine::LayerColor::create({0, 0, 0, 0});
    if (!colorLayer_) return false;
    colorLayer_->setVisible(false);
    addChild(colorLayer_.get(), -1);
    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchPriority(kLayerTouchPriority);
    setTouchEnabled(true);
    return true;
}

// The layer may be made before the screen is known, so it takes the screen's size when it enters.
void CAchievementsLayer::onEnter()
{
    // framePosition() works from this size, so it has to be set before the first banner is placed.
    setContentSize(engine::Director::shared().getWinSize());
    colorLayer_->setContentSize(getContentSize());
    Layer::onEnter();
}

bool CAchievementsLayer::showAchievementFrame(int achievementID)
{
    if (!getParent()) return true;
    const DialogsQueueController& dialogs = DialogsQueueController::sharedController();
    const WindowsQueueController& windows = WindowsQueueController::sharedController();
    // Waiting items count as well as open ones, because a banner pauses both queues and would hold
    // up whatever is already in them.
    if (dialogs.activeDialogExists() || !dialogs.queueEmpty()) return false;
    if (windows.activeWindowExists() || !windows.queueEmpty()) return false;
    if (frames_.size() >= kMaxFrames) return false;

    CAchievementFrame* frame = CAchievementFrame::create(
        CAchievementsController::sharedController().findAchievement(achievementID));
    if (!frame) return false;
    // The observer has to be in place before showFrames() calls show(), or a report made from
    // there would be lost.
    frame->setObserver(this);
    frames_.emplace_back(frame);
    if (state_ == kAchievementsLayerIdle || state_ == kAchievementsLayerEmptied)
        state_ = kAchievementsLayerStarting;
    showFrames();
    return true;
}

// The first banner sits lowest, a quarter of the way up the screen.
engine::Vec2 CAchievementsLayer::framePosition(size_t index) const
{
    // With a height of 640, indexes 0, 1 and 2 give 160, 320 and 480. A fourth banner would be
    // centred on the top edge, so kMaxFrames and the divisor belong together.
    const engine::Size& size = getContentSize();
    return {size.width / 2, size.height * static_cast<float>(index + 1) / 4};
}

void CAchievementsLayer::showFrames()
{
    for (size_t i = 0; i < frames_.size(); ++i) {
        CAchievementFrame* frame = frames_[i].get();
        // A frame already on the layer is skipped, so a newcomer doesn't restart its entrance.
        if (frame->getParent() == this) continue;
        frame->setPosition(framePosition(i));
        frame->show();
        addChild(frame);
    }
    state_ = kAchievementsLayerShowing;
}

void CAchievementsLayer::onAchievementFrameShowBegan(const CAchievementFrame* frame)
{
    InterfaceController::sharedController()->getNotificationCenter()->notify(
        kNotificationCelebrationBegan, nullptr);
    const CAchievement* achievement =
        CAchievementsController::sharedController().findAchievement(frame->getAchievementID());
    // The count of passed stages is turned into an index: with 3 passed, index 2 is the latest
    // one.
    const CAchievementStageInfo* stage =
        achievement ? achievement->getStageInfo(achievement->getStagesPassed() - 1) : nullptr;
    if (stage && !stage->getGameCenterId().empty()) {
        // Kept until the last banner has gone, when onAchievementFrameHidingEnded() opens the game
        // service window once for the whole batch.
        reported_ = true;
        CGameCenterManager::sharedManager()->addAchivent(stage->getGameCenterId(), 100.0f);
    }
    playSound(kSoundJingleRevenue);
    DialogsQueueController::sharedController().pauseQueueProcessing();
    WindowsQueueController::sharedController().pauseQueueProcessing();
}

void CAchievementsLayer::onAchievementFrameShowEnded(const CAchievementFrame*) {}

void CAchievementsLayer::onAchievementFrameHidingBegan(const CAchievementFrame* frame)
{
    const auto found =
        std::find_if(frames_.begin(), frames_.end(),
                     [frame](const engine::Ref<CAchievementFrame>& f) { return f.get() == frame; });
    // The frame leaves the list while it is still fading, which frees its slot for a new banner at
    // once.
    if (found != frames_.end()) frames_.erase(found);
    // When the lowest of three leaves, those at 1/2 and 3/4 of the height slide to 1/4 and 1/2.
    for (size_t i = 0; i < frames_.size(); ++i)
        frames_[i]->runAction(engine::MoveTo::create(kRestackSeconds, framePosition(i)));
    if (frames_.empty()) {
        DialogsQueueController::sharedController().resumeQueueProcessing();
        WindowsQueueController::sharedController().resumeQueueProcessing();
    }
}

void CAchievementsLayer::onAchievementFrameHidingEnded(const CAchievementFrame*)
{
    // The frame left frames_ when its hiding began, so a list that isn't empty here means other
    // banners are still up and the layer stays in its showing state.
    if (frames_.empty() && state_ != kAchievementsLayerEmptied) {
        state_ = kAchievementsLayerIdle;
        if (reported_) {
            InterfaceController::sharedController()->openAchievementGameServiceWindow();
            reported_ = false;
        }
    }
    InterfaceController::sharedController()->getNotificationCenter()->notify(
        kNotificationCelebrationEnded, nullptr);
}

void CAchievementsLayer::onAchievementFrameTapped(const CAchievementFrame*)
{
    if (TutorialController::active()) return;
    InterfaceController::sharedController()->openAchievementsListWindow();
}

bool CAchievementsLayer::someFrameHasTimeLeft() const
{
    return std::any_of(frames_.begin(), frames_.end(), [](const engine::Ref<CAchievementFrame>& f) {
        return f->getRemainingTime() > 0;
    });
}

// While banners are up the game beneath gets no touch; a touch beside them sends the first one
// away early.
bool CAchievementsLayer::onTouchBegan(engine::Touch*)
{
    return (state_ == kAchievementsLayerStarting || state_ == kAchievementsLayerShowing) &&
           someFrameHasTimeLeft();
}

void CAchievementsLayer::onTouchEnded(engine::Touch*)
{
    if (state_ != kAchievementsLayerShowing) return;
    for (const auto& frame : frames_) {
        if (frame->getRemainingTime() > 0) {
            // hide() can come back through onAchievementFrameHidingBegan(), which erases this
            // element from frames_. The extra reference keeps the frame alive through the call,
            // and the return leaves the loop before its iterators are used again.
            engine::Ref<CAchievementFrame> hold = frame;
            hold->hide();
            return;
        }
    }
}
