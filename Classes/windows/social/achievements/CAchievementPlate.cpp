/*
 * Builds one plate of the achievements list and carries out the collection of a stage's reward. A
 * plate is either ready, when a reached stage waits to be collected, or in progress; the reward
 * button and the posting checks show in the first state, the progress bar in the second. init
 * looks the achievement up, reads the saved checks and lays everything out once. A tap on the
 * reward button then blocks the menu, pays the crystals, moves the achievement on in its
 * controller, posts where asked, and redraws the plate from the controller's new figures.
 */
#include "windows/social/achievements/CAchievementPlate.h"

#include <algorithm>

#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/Shaders.h"
#include "online/settings/Settings.h"
#include "online/social/FacebookManager.h"
#include "online/social/TwitterManager.h"
#include "voyages/achievements/AchievementTable.h"
#include "voyages/achievements/CAchievementsController.h"
#include "windows/social/common/SocialPosts.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// The same text group as the list window's, for the captions of the bar and the medals; the button
// and the reward row take theirs from the plate's own group below.
const char* const kListGroup = "window_achievement_list";
const char* const kPlateGroup = "window_achievement";
constexpr float kInset = 6;
// Kept free at the right edge: the dividing line and the medal area both end at 388 - 18 = 370.
constexpr float kRightMargin = 18;
constexpr const engine::Color4B kStageColour{255, 240, 100, 255};

Sprite* frameOrFile(const std::string& name)
{
    return createSprite(name);
}

// Asked by addMedals for both medal frames, which it afterwards uses without testing each sprite
// for null.
bool hasFrame(const char* name)
{
    return engine::SpriteFrameCache::shared().getSpriteFrameByName(name) != nullptr;
}

int crystalId()
{
    return ManagerResources::sharedManager().getResourceID("crystal");
}

LabelStyle plateText(float size, engine::Color4B colour = {255, 255, 255, 255})
{
    LabelStyle style;
    style.size = size;
    style.color = colour;
    return style;
}

} // namespace

CAchievementPlate* CAchievementPlate::create(IAchievementPlateDelegate* delegate, int achievementId)
{
    return engine::createWith<CAchievementPlate>(delegate, achievementId);
}

// Fails for an id the controller does not know, before any child is made. updateSocialItems has to
// come after addBody, since the marks it shows or hides are created there.
bool CAchievementPlate::init(IAchievementPlateDelegate* delegate, int achievementId)
{
    if (!Node::init()) return false;
    const CAchievement* achievement =
        CAchievementsController::sharedController().findAchievement(achievementId);
    if (!achievement) return false;
    delegate_ = delegate;
    achievementId_ = achievementId;
    const CSettings& settings = CSettings::shared();
    facebookCheck_ = settings.getCheckStateFBAchievement(achievementId) ? 1 : 0;
    twitterCheck_ = settings.getCheckStateTWAchievement(achievementId) ? 1 : 0;
    setContentSize(Size(kWidth, kHeight));
    // The list places a plate by the centre of its cell and scales it, so the anchor must be the
    // middle for the plate to stay centred in its row.
    setAnchorPoint({0.5f, 0.5f});
    // Ready means that more stages are reached than collected: with 2 passed and 1 completed the
    // second stage waits; with 2 and 2 the plate shows progress toward the third.
    addBody(*achievement, achievement->getStagesCompleted() < achievement->getStagesPassed());
    updateSocialItems();
    return true;
}

// The argument is ignored: even a caller that asks for cleanup gets a removal without it.
void CAchievementPlate::removeFromParent(bool)
{
    Node::removeFromParent(false);
}

// Red cloth in a red frame; the icon on the left and the text column beside it.
void CAchievementPlate::addBody(const CAchievement& achievement, bool ready)
{
    // The number of collected stages is also the index of the current one, as stages count from 0.
    // The result may be null, so each use below tests it.
    const CAchievementStageInfo* stage = achievement.getStageInfo(achievement.getStagesCompleted());
    if (engine::Scale9Sprite* frame =
            engine::Scale9Sprite::create("interface/window/red_frame.png")) {
        // The frame is 6 higher than the plate's content size and centred on it, so 3 stick out
        // above and 3 below. The list window allows for the same 6 when it fits its rows.
        frame->setContentSize(Size(kWidth, kHeight + 6));
        frame->setAnchorPoint({0.5f, 0.5f});
        frame->setPosition(kWidth / 2, kHeight / 2);
        addChild(frame, 1);
    }
    // The cloth lies 6 inside the frame on each side: 388 - 12 = 376 wide and 82.5 + 6 - 12 = 76.5
    // high.
    const Size cloth(kWidth - 2 * kInset, kHeight + 6 - 2 * kInset);
    if (Sprite* pattern = spriteWithRepeatableTexture(
            engine::TextureCache::shared().addImage("interface/patterns/pattern_red.png"), cloth)) {
        // With a repeating texture, a rect as large as the cloth tiles the pattern instead of
        // stretching it.
        pattern->setTextureRect(engine::Rect(0, 0, cloth.width, cloth.height));
        pattern->setAnchorPoint({0.5f, 0.5f});
        pattern->setPosition(kWidth / 2, kHeight / 2);
        addChild(pattern, 0);
    }

    // Left edge of the text column: 8 if there is no icon frame, otherwise 6 past the frame's
    // right side.
    float left = kInset + 2;
    if (Sprite* iconFrame = frameOrFile("achiev_icon_frame.png")) {
        iconFrame->setAnchorPoint({0, 0.5f});
        iconFrame->setPosition(kInset, kHeight / 2);
        addChild(iconFrame, 2);
        const char* adminName = getAchievementAdminName(achievementId_);
        if (Sprite* icon = adminName
                               ? frameOrFile(std::string("achiev_icons/") + adminName + ".png")
                               : nullptr) {
            squeezeNode(icon, iconFrame->getContentSize() * 0.8f);
            icon->setPosition(iconFrame->getContentSize().width / 2,
                              iconFrame->getContentSize().height / 2);
            iconFrame->addChild(icon);
        }
        left = kInset + iconFrame->getContentSize().width + 6;
    }

    // Runs down the column from 76.5; each part that is added lowers it by its own height, so the
    // order of the blocks below is their order on the plate.
    float top = kHeight - kInset;
    if (Label* name = createLabel(stage ? stage->getName() : "", plateText(10))) {
        name->setAnchorPoint({0, 1});
        name->setPosition(left, top);
        addChild(name, 2);
        top -= name->getContentSize().height;
    }
    // Kept as a member because updateAchievementPlate later fades it over to the next stage's
    // description.
    stageLabel_ = createLabel(stage ? stage->getDescription() : "", plateText(8, kStageColour));
    if (stageLabel_) {
        stageLabel_->setAnchorPoint({0, 1});
        stageLabel_->setPosition(left, top);
        addChild(stageLabel_, 2);
        // A stage with an empty description gives up its line, and the parts below move up.
        if (!stage || !stage->getDescription().empty()) top -= stageLabel_->getContentSize().height;
    }
    if (engine::Scale9Sprite* line =
            engine::Scale9Sprite::createWithSpriteFrameName("achiev_line.png")) {
        line->setContentSize(Size(kWidth - kRightMargin - left, line->getContentSize().height));
        line->setAnchorPoint({0, 1});
        line->setPosition(left, top - 1);
        addChild(line, 2);
        top -= line->getContentSize().height + 2;
    }

    // Comes before the reward button, whose centre is worked out from the progress node's position
    // and height. The node hangs from its top edge, so at y 50 with height 30 its centre is 50 -
    // 15 = 35.
    addProgress(left, top);
    if (stage) showProgress(achievement.getCount(), stage->getMaxCount());
    // The bar and the button take the same place, so exactly one of them shows at the start.
    progressNode_->setVisible(!ready);
    addRewardButton(
        left, progressNode_->getPositionY() - progressNode_->getContentSize().height / 2, ready);
    addMedals(achievement, top, ready);
    // Needs the reward button to exist already, as the row starts 4 to the right of it; without a
    // button, a width of 150 is assumed.
    addRewardRow(left + 4 + (rewardItem_ ? rewardItem_->getContentSize().width : 150), 12,
                 achievement.isFinished());
    // What a tap will pay. It is held here rather than looked up at the tap, and is set only for a
    // stage that has crystals to give.
    if (!achievement.isFinished() && stage && stage->getNumCrystals() != 0)
        reward_ = ResPack(crystalId(), stage->getNumCrystals());
    addSocial(ready);

    // Must follow addRewardButton and addSocial, which make these items; the reward button gets
    // its parent only here. Items that could not be created are left out.
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item : {rewardItem_, facebook_.item, twitter_.item})
        if (item) items.push_back(item);
    menu_ = engine::Menu::create(items);
    menu_->setTouchPriority(kTouchPriorityWindowMenu);
    // At the origin, the positions given to the items in the plate's coordinates hold inside the
    // menu too.
    menu_->setPosition(0, 0);
    addChild(menu_, 5);
}

// "Current stage" over the bar and its count.
void CAchievementPlate::addProgress(float left, float top)
{
    // Made before anything here can return early, so the other methods use the node without a null
    // test.
    progressNode_ = Node::create();
    // Lets the fade in updateAchievementPlate reach the bar and its texts, not just the empty
    // parent node.
    progressNode_->setCascadeOpacityEnabled(true);
    addChild(progressNode_, 3);
    float height = 0;
    Label* caption = createLabel(text("label_current_stage", kListGroup), plateText(8));
    Sprite* back = frameOrFile("big_progress_bar_bg.png");
    // Without the background the node stays empty, and progressBar_ and progressLabel_ stay null,
    // which showProgress allows for.
    if (!back) return;
    const Size bar = back->getContentSize();
    if (caption) height += caption->getContentSize().height;
    height += bar.height;
    progressNode_->setContentSize(Size(bar.width, height));
    progressNode_->setAnchorPoint({0, 1});
    progressNode_->setPosition(left, top);
    if (caption) {
        caption->setAnchorPoint({0, 1});
        caption->setPosition(0, height);
        progressNode_->addChild(caption);
    }
    back->setAnchorPoint({0, 0});
    progressNode_->addChild(back);
    if (Sprite* fill = frameOrFile("big_progress_bar.png")) {
        progressBar_ = engine::ProgressTimer::create(fill);
        progressBar_->setType(engine::ProgressTimer::Type::kBar);
        // A midpoint at x 0 and a change rate along x alone make the bar grow from left to right
        // at full height.
        progressBar_->setMidpoint({0, 0.5f});
        progressBar_->setBarChangeRate({1, 0});
        progressBar_->setAnchorPoint({0, 0});
        progressNode_->addChild(progressBar_, 1);
    }
    if (Sprite* glint = frameOrFile("big_progress_bar_blick.png")) {
        glint->setAnchorPoint({0, 0});
        progressNode_->addChild(glint, 2);
    }
    LabelStyle count = plateText(8);
    count.hAlignment = engine::TextHAlignment::kCenter;
    progressLabel_ = createLabel("", count);
    if (progressLabel_) {
        progressLabel_->setPosition(bar.width * 0.42f, bar.height / 2);
        progressNode_->addChild(progressLabel_, 3);
    }
    progressBarWidth_ = bar.width;
}

// Caps the count at the target, so 130 of 100 reads 100 / 100 with a full bar, while 30 of 120
// fills it to 25 percent. A target of 0 leaves the bar as it was, which avoids a division by zero.
void CAchievementPlate::showProgress(int count, int target)
{
    const int reached = std::min(count, target);
    if (progressBar_ && target > 0)
        progressBar_->setPercentage(100.0f * static_cast<float>(reached) /
                                    static_cast<float>(target));
    if (progressLabel_)
        progressLabel_->setString(utils::stringWithFormat("%5d / %d", reached, target));
}

// Creates the button whether or not the stage is ready and only hides it when it is not. It is not
// added to the plate here: addBody puts it into the menu.
void CAchievementPlate::addRewardButton(float left, float centreY, bool ready)
{
    ButtonSpec look;
    look.caption = text("button_reward", kPlateGroup);
    look.width = 90;
    look.callback = [this](engine::MenuItem*) { onRewardItemPressed(); };
    engine::MenuItemSprite* item = createButton(look);
    if (!item) return;
    item->setAnchorPoint({0, 0.5f});
    item->setPosition(left, centreY);
    item->setTag(achievementId_);
    item->setVisible(ready);
    // The caption has to fade along with the button when updateAchievementPlate takes it away.
    item->setCascadeOpacityEnabled(true);
    rewardItem_ = item;
}

// "Reward:", the crystal and its amount, on the plate's bottom line.
void CAchievementPlate::addRewardRow(float left, float centreY, bool done)
{
    // A finished achievement has no next reward, so the label, the icon and the amount all stay
    // null; later code tests them for that reason.
    if (done) return;
    rewardLabel_ = createLabel(text("label_reward", kPlateGroup), plateText(8));
    if (!rewardLabel_) return;
    rewardLabel_->setAnchorPoint({0, 0.5f});
    rewardLabel_->setPosition(left, centreY);
    addChild(rewardLabel_, 3);
    float x = left + rewardLabel_->getContentSize().width + 3;
    const std::string& crystal =
        ManagerResources::sharedManager().getResourceAdminName(crystalId());
    crystalIcon_ = Sprite::create("resources/icons/" + crystal + ".png");
    if (crystalIcon_) {
        crystalIcon_->setScale(0.7f);
        crystalIcon_->setAnchorPoint({0, 0.5f});
        crystalIcon_->setPosition(x, centreY);
        addChild(crystalIcon_, 3);
        // The content size leaves out the node's own scale, so the width is multiplied by 0.7 by
        // hand: an icon 40 wide moves x on by 28 + 2 = 30.
        x += crystalIcon_->getContentSize().width * 0.7f + 2;
    }
    const CAchievement* achievement =
        CAchievementsController::sharedController().findAchievement(achievementId_);
    const CAchievementStageInfo* stage =
        achievement ? achievement->getStageInfo(achievement->getStagesCompleted()) : nullptr;
    const int amount = stage ? stage->getNumCrystals() : 0;
    // A stage without crystals gets an empty label rather than none, so that crossFade can show an
    // amount when a later stage has one.
    crystalLabel_ =
        createLabel(amount != 0 ? utils::stringWithFormat("%d", amount) : "", plateText(8));
    if (crystalLabel_) {
        crystalLabel_->setAnchorPoint({0, 0.5f});
        crystalLabel_->setPosition(x, centreY);
        addChild(crystalLabel_, 3);
    }
}

// One slot per stage on the right, each earned stage's medal in its slot.
void CAchievementPlate::addMedals(const CAchievement& achievement, float top, bool ready)
{
    if (!hasFrame("achiev_medal_slot.png") || !hasFrame("achiev_medal.png")) return;
    // This sprite is made only to measure a medal; the slots are spaced by that width.
    const float medalWidth = frameOrFile("achiev_medal.png")->getContentSize().width;
    const float areaWidth = 5 * medalWidth;
    const float areaLeft = kWidth - kRightMargin - areaWidth;
    float y = top - 12 + 20;
    if (Label* caption = createLabel(text("label_stages", kListGroup), [] {
            LabelStyle style = plateText(8);
            style.hAlignment = engine::TextHAlignment::kCenter;
            return style;
        }())) {
        caption->setAnchorPoint({0.5f, 1});
        caption->setPosition(areaLeft + areaWidth / 2, y);
        addChild(caption, 3);
        y -= caption->getContentSize().height + 1;
    }
    // getMaxStage() is used as the index of the last stage, so the count is one more.
    const int stages = achievement.getMaxStage() + 1;
    // A stage that is reached but not collected already shows its medal: 1 completed and ready
    // gives 2. Further reached stages wait until updateAchievementPlate comes to them.
    const int shown = achievement.getStagesCompleted() + (ready ? 1 : 0);
    // Centres the row of slots in the area. With medals 20 wide, the area runs from 270 to 370
    // with its middle at 320; three stages then stand at 320 - 30 + 10 = 300, 320 and 340.
    float x =
        areaLeft + areaWidth / 2 - medalWidth * static_cast<float>(stages) / 2 + medalWidth / 2;
    for (int i = 0; i < stages; ++i, x += medalWidth) {
        Sprite* slot = frameOrFile("achiev_medal_slot.png");
        slot->setAnchorPoint({0.5f, 1});
        slot->setPosition(x, y);
        addChild(slot, 3);
        Sprite* medal = frameOrFile("achiev_medal.png");
        medal->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
        if (Label* number = createLabel(utils::stringWithFormat("%d", i + 1), plateText(6))) {
            number->setPosition(medal->getContentSize().width * 0.4f,
                                medal->getContentSize().height * 0.3f);
            medal->addChild(number);
        }
        medal->setCascadeOpacityEnabled(true);
        // Every slot gets its medal now, the unearned ones hidden, so updateAchievementPlate only
        // has to reveal one.
        medal->setVisible(i < shown);
        slot->addChild(medal);
        // Pushed in stage order: the index in medals_ is the stage's index.
        medals_.emplace_back(medal);
    }
}

void CAchievementPlate::addSocial(bool ready)
{
    socialNode_ = Node::create();
    // Same size and origin as the plate, so positions inside this node read as plate coordinates.
    socialNode_->setContentSize(getContentSize());
    socialNode_->setVisible(ready);
    addChild(socialNode_, 4);
    // A little right of the halves, so that the boxes clear the reward button, and far enough
    // apart that the second box clears the first icon.
    facebook_ = addSocialCheck(*socialNode_, kFacebookIcon, {0.615f * kWidth, 35},
                               [this](engine::MenuItem*) { onFacebookItemPressed(); });
    twitter_ = addSocialCheck(*socialNode_, kTwitterIcon, {0.52f * kWidth, 35},
                              [this](engine::MenuItem*) { onTwitterItemPressed(); });
    // The touch areas live in the plate's menu but follow the social node's visibility.
    for (engine::MenuItem* item : {facebook_.item, twitter_.item})
        if (item) item->setVisible(ready);
}

// Reads the plate's own copies of the checks, not the settings; whoever changes the settings must
// set the copies before calling this. A mark that was not created is skipped.
void CAchievementPlate::updateSocialItems()
{
    if (facebook_.mark) facebook_.mark->setVisible(facebookCheck_ != 0);
    if (twitter_.mark) twitter_.mark->setVisible(twitterCheck_ != 0);
}

// Flips the check and saves it before telling the delegate, but leaves the mark alone: the
// delegate decides when to call updateSocialItems, so the mark can wait for a valid session.
void CAchievementPlate::onFacebookItemPressed()
{
    playSound(kSoundButtonPress);
    facebookCheck_ = facebookCheck_ ? 0 : 1;
    CSettings::shared().setCheckStateFBAchievement(facebookCheck_ != 0, achievementId_);
    if (!delegate_) return;
    if (facebookCheck_)
        delegate_->onEventEnableFacebookPost(this);
    else
        delegate_->onEventDisableFacebookPost(this);
}

// Works like the Facebook check, on Twitter's own copy and setting.
void CAchievementPlate::onTwitterItemPressed()
{
    playSound(kSoundButtonPress);
    twitterCheck_ = twitterCheck_ ? 0 : 1;
    CSettings::shared().setCheckStateTWAchievement(twitterCheck_ != 0, achievementId_);
    if (!delegate_) return;
    if (twitterCheck_)
        delegate_->onEventEnableTwitterPost(this);
    else
        delegate_->onEventDisableTwitterPost(this);
}

// The menu goes off at once, so the stage is collected exactly once however fast the taps come.
void CAchievementPlate::onRewardItemPressed()
{
    if (!menu_ || !menu_->isEnabled()) return;
    playSound(kSoundButtonPress);
    menu_->setEnabled(false);
    // The checks go away at once with the tap; updateAchievementPlate brings them back only if
    // another reached stage is waiting.
    socialNode_->setVisible(false);
    for (engine::MenuItem* item : {facebook_.item, twitter_.item})
        if (item) item->setVisible(false);
    if (rewardItem_) {
        if (engine::ParticleSystem* drops =
                engine::ParticleSystem::create("particles/drop_circle.plist")) {
            drops->setPosition(rewardItem_->getPositionX() + rewardItem_->getContentSize().width,
                               rewardItem_->getPositionY());
            addChild(drops, 3);
        }
    }
    if (reward_.getResourceAmount() > 0) {
        // The drop starts from the middle of the crystal icon in world coordinates, or from the
        // middle of the plate when there is no icon.
        const Vec2 from =
            crystalIcon_
                ? crystalIcon_->convertToWorldSpace({crystalIcon_->getContentSize().width / 2,
                                                     crystalIcon_->getContentSize().height / 2})
                : convertToWorldSpace({kWidth / 2, kHeight / 2});
        InterfaceController::sharedController()->collectResourceDrop(reward_, from, 0.5f);
        ManagerResources::sharedManager().addResource(reward_);
        // Emptied once paid, so the same pack cannot be paid again; updateAchievementPlate fills
        // it for the next stage.
        reward_ = ResPack(crystalId(), 0);
    }
    // Has to precede updateAchievementPlate, which reads the number of completed stages; the other
    // way round the plate would show the stage just collected once more.
    CAchievementsController::sharedController().completeAchievementCurrentStage(achievementId_);
    if (facebookCheck_) postNewAchievementToFacebook();
    if (twitterCheck_) postNewAchievementToTwitter();
    updateAchievementPlate(false);
}

// Refers to the achievement by its admin name; without one nothing is posted.
void CAchievementPlate::postNewAchievementToFacebook() const
{
    const char* adminName = getAchievementAdminName(achievementId_);
    if (!adminName) return;
    CFacebookManager::shared()->postOpenGraphAction(
        {"achievement", "receive", openGraphObjectPage("achievement", adminName)});
}

void CAchievementPlate::postNewAchievementToTwitter() const
{
    const CAchievement* achievement =
        CAchievementsController::sharedController().findAchievement(achievementId_);
    // The tweet takes its name from the first stage, whichever stage was collected.
    const CAchievementStageInfo* stage = achievement ? achievement->getStageInfo(0) : nullptr;
    if (!stage) return;
    CTwitterManager::shared()->postMessage(
        socialTweet(tweetMessage("achievement", "{achievement_name}", stage->getName())), nullptr);
}

// Leaves a copy with the old text in the label's place, which fades out and removes itself, while
// the label itself takes the new text and fades in; pointers to the label therefore stay valid.
// The copy is added to the plate at the label's position, so the label must be a direct child of
// the plate. Unchanged text does nothing.
void CAchievementPlate::crossFade(Label* label, const std::string& newText, float fadeIn)
{
    if (!label || label->getString() == newText) return;
    if (Label* old =
            createLabel(label->getString(),
                        plateText(label->getFontSize(), {label->getColor().r, label->getColor().g,
                                                         label->getColor().b, 255}))) {
        old->setAnchorPoint(label->getAnchorPoint());
        old->setPosition(label->getPosition());
        addChild(old, label->getLocalZOrder());
        old->runAction(engine::Sequence::create(
            {engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
    }
    label->setString(newText);
    label->setOpacity(0);
    label->runAction(engine::FadeIn::create(fadeIn));
}

// Expects the controller to have moved on already. If 3 stages are passed and completed has gone
// from 1 to 2, the plate is still ready and offers the third; with only 2 passed it goes back to
// showing progress.
void CAchievementPlate::updateAchievementPlate(bool)
{
    const CAchievement* achievement =
        CAchievementsController::sharedController().findAchievement(achievementId_);
    if (!achievement) return;
    const int completed = achievement->getStagesCompleted();
    const bool ready = completed < achievement->getStagesPassed();
    const CAchievementStageInfo* stage = achievement->getStageInfo(completed);
    if (!ready) {
        if (stage) showProgress(achievement->getCount(), stage->getMaxCount());
        progressNode_->setVisible(true);
        progressNode_->setOpacity(0);
        progressNode_->runAction(engine::FadeIn::create(0.5f));
    } else {
        // The medal of the stage now waiting, still hidden until here: with 2 completed it is
        // medals_[2], the third. It shrinks from double size while it fades in.
        if (completed < static_cast<int>(medals_.size())) {
            Sprite* medal = medals_[completed].get();
            medal->setVisible(true);
            medal->setScale(2);
            medal->setOpacity(0);
            medal->runAction(
                engine::Spawn::create({engine::ScaleTo::create(1, 1), engine::FadeIn::create(1)}));
        }
        // Undoes the block set in onRewardItemPressed. The button was not hidden there, so
        // enabling the menu is enough for the next tap.
        menu_->setEnabled(true);
        socialNode_->setVisible(true);
        for (engine::MenuItem* item : {facebook_.item, twitter_.item})
            if (item) item->setVisible(true);
    }
    if (stage) {
        crossFade(stageLabel_, stage->getDescription(), 0.3f);
        if (!achievement->isFinished()) {
            crossFade(crystalLabel_,
                      stage->getNumCrystals() != 0
                          ? utils::stringWithFormat("%d", stage->getNumCrystals())
                          : "",
                      0.3f);
            // Set together with the amount on the label, so the next tap pays what the plate
            // shows.
            reward_ = ResPack(crystalId(), stage->getNumCrystals());
        }
    }
    if (achievement->isFinished()) {
        if (rewardLabel_) {
            rewardLabel_->runAction(engine::Sequence::create(
                {engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
            // The label deletes itself after its fade, so the pointer is dropped now; the icon and
            // the amount are only hidden, and their pointers stay good.
            rewardLabel_ = nullptr;
        }
        if (crystalIcon_)
            crystalIcon_->runAction(
                engine::Sequence::create({engine::FadeOut::create(0.3f), engine::Hide::create()}));
        if (crystalLabel_)
            crystalLabel_->runAction(
                engine::Sequence::create({engine::FadeOut::create(0.3f), engine::Hide::create()}));
    }
    // The button goes only when no reached stage is left. The delegate hears of it as the fade
    // starts, not when it ends.
    if (!ready && rewardItem_) {
        rewardItem_->runAction(
            engine::Sequence::create({engine::FadeOut::create(0.3f), engine::Hide::create()}));
        if (delegate_) delegate_->onEventRewardItemRemoved(achievementId_);
    }
}
