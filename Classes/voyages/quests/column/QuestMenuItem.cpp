/*
 * Builds the round icon of one quest, with an info bubble that slides out beside it and hint
 * arrows at its edge. initWithQuest copies the texts, reward and counts it shows, so later changes
 * arrive as plain numbers through onQuestUpdated, which rewrites the label and resizes the bubble.
 * showInfo and hideInfo take the bubble through its closed, moving and open states.
 * onQuestCompleted starts a timed chain of particles, check mark and pause that ends in
 * autoActivate, which activates the icon without a touch.
 */
#include "voyages/quests/column/QuestMenuItem.h"

#include <cmath>
#include <cstdio>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/quests/ManagerPersonage.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/NodeTree.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "interface/common/UIStyle.h"
#include "interface/widgets/ShadowLayer.h"
#include "voyages/hints/CHintController.h"
#include "voyages/quests/CQuest.h"

namespace {

const engine::Color4B kTextColour{55, 31, 0, 255};
constexpr float kTaskTextSize = 7.5f;
constexpr float kRewardTextSize = 7;
constexpr int kBounces = 4;
constexpr float kPressedScale = 1.1f;

// Where every icon's bubble stands open and closed; each new icon sets them from its size.
engine::Vec2 gOpenPosition;
engine::Vec2 gClosedPosition;

// Prefers a frame already in the sprite frame cache and falls back to the file; an empty file name
// means there is no fallback, and the caller gets null for a missing frame.
engine::Sprite* spriteFrameOrFile(const std::string& frame, const std::string& file)
{
    if (engine::SpriteFrameCache::shared().getSpriteFrameByName(frame))
        return engine::Sprite::createWithSpriteFrameName(frame);
    return file.empty() ? nullptr : engine::Sprite::create(file);
}

// The picture of the ship kind of a port's least ship class.
engine::Sprite* portShip(int portID)
{
    const ObjectPortConfig* port = ManagerObjectPort::getPortInfo(portID);
    if (!port) return nullptr;
    const int shipId = ManagerObject::getObjectID(kObjectTypeShip, port->getMinShipClassNum());
    if (shipId == 0) return nullptr;
    return spriteFrameOrFile(ManagerObject::getObjectAdminName(shipId) + ".png", "");
}

// What a regular quest's task is about, drawn from one of its objects.
engine::Sprite* taskPicture(const CQTask& task)
{
    const auto& objects = task.objects();
    if (objects.empty()) return nullptr;
    const auto& [objectId, kind] =
        objects[engine::Random::next32() % static_cast<uint32_t>(objects.size())];
    const std::string& name = ManagerObject::getObjectAdminName(objectId);
    // Some task types fix the picture whatever the object's kind is; for an expedition the object
    // id is used as a port id. The rest go on to a choice by object kind.
    switch (task.getQTaskType()) {
    case kQTaskTypeRunExpedition:
        return portShip(objectId);
    case kQTaskTypeSmashPirates:
    case kQTaskTypeSmashAnyEnemy:
        return engine::Sprite::create("worldMap/ports/pirates.png");
    case kQTaskTypeSmashNavyFleet:
        return engine::Sprite::create("worldMap/ports/navy_fleet.png");
    case kQTaskTypeUnlockArea:
    case kQTaskTypeNone:
        return nullptr;
    default:
        break;
    }
    if (kind == kObjectTypeNone || kind == kObjectTypeTerritory) return nullptr;
    if (kind == kObjectTypeShip) return spriteFrameOrFile(name + ".png", "");
    // A resource has no building pictures: its own picture stands for it.
    if (kind == kObjectTypeResource) {
        const std::string picture = "resources/images/" + name + ".png";
        return spriteFrameOrFile(picture, picture);
    }
    // For an object named dock the frame is dock_2.png, or dock_4_2.png for the mango kind, and
    // the fallback file has the same name under object/.
    const std::string frame = name + (kind == kObjectTypeMango ? "_4_2.png" : "_2.png");
    return spriteFrameOrFile(frame, "object/" + frame);
}

// Fits a picture into 90 % of a holder, grown by the factor, and centres it there.
void placeInHolder(engine::Node* holder, engine::Sprite* picture, float factor)
{
    if (!holder || !picture) return;
    const engine::Size box = holder->getContentSize();
    const engine::Size size = picture->getContentSize();
    // A picture of 200 by 50 in a holder of 100 by 100 gets min(0.45, 1.8) = 0.45, times the
    // factor: 0.495 for 1.1. An empty picture keeps its own scale, as there is nothing to divide
    // by.
    if (size.width > 0 && size.height > 0)
        picture->setScale(factor *
                          std::min(0.9f * box.width / size.width, 0.9f * box.height / size.height));
    picture->setPosition(box.width / 2, box.height / 2);
    holder->addChild(picture);
}

engine::Label* rewardLabel(const std::string& text, float size)
{
    LabelStyle style;
    style.size = size;
    style.color = kTextColour;
    return createLabel(text, style);
}

} // namespace

// Gives an autoreleased item, so the caller must retain it or add it to a parent; a failed init
// releases the half-built one and gives null.
QuestMenuItem* QuestMenuItem::createWithQuest(const CQuest* quest)
{
    auto* item = new QuestMenuItem();
    if (!item->initWithQuest(quest)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

// The steps depend on each other. The bubble must exist before the reward row and the label go
// into it, the texts must be copied before updateTaskLabel prints them, and the reward row and
// info item must be there when that call sizes the bubble, because it counts the row's height and
// stretches the item.
bool QuestMenuItem::initWithQuest(const CQuest* quest)
{
    if (!quest) return false;
    questType_ = quest->getQuestType();
    std::string file = "quest/circle_no_border.png";
    const std::string& personage =
        ManagerPersonage::sharedManager().getPersonageName(quest->getPersonageID());
    engine::TextureCache& textures = engine::TextureCache::shared();
    if (questType_ == kQuestTypeStory || questType_ == kQuestTypeEvent) {
        const bool story = questType_ == kQuestTypeStory;
        file = std::string(story ? "quest/pers_" : "quest/event_pers_") + personage + ".png";
        // Loading the personage's picture doubles as the test for it; without a name or a file the
        // kind's plain circle is used.
        if (personage.empty() || !textures.addImage(file))
            file = story ? "quest/circle.png" : "quest/event_circle.png";
    }
    engine::Texture2D* texture = textures.addImage(file);
    if (!texture) return false;
    normalHolder_ = engine::Node::create();
    selectedHolder_ = engine::Node::create();
    for (engine::Node* holder : {normalHolder_.get(), selectedHolder_.get()}) {
        engine::Sprite* face = engine::Sprite::createWithTexture(texture);
        holder->setContentSize(face->getContentSize());
        holder->setCascadeOpacityEnabled(true);
        face->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(face);
    }
    // The pressed face grows about its centre.
    selectedHolder_->getChildren().front()->setScale(kPressedScale);
    const engine::Size size = normalHolder_->getContentSize();
    if (!MenuItemSprite::init(normalHolder_.get(), selectedHolder_.get(), nullptr, nullptr))
        return false;
    setContentSize(size);
    if (questType_ == kQuestTypeRegular) addQuestIcon(quest);

    // For an icon of 100 by 80 the bubble opens at (115, 40) and hides at (-50, 40).
    gOpenPosition = {size.width / 2 + 0.65f * size.width, 0.5f * size.height};
    gClosedPosition = {-0.5f * size.width, 0.5f * size.height};

    infoFrame_ = engine::Scale9Sprite::create("quest/bg_quest.png");
    if (!infoFrame_) return false;
    infoFrame_->setAnchorPoint({0, 0.5f});
    infoFrame_->setPosition(gClosedPosition);
    infoFrame_->setOpacity(0);
    addChild(infoFrame_.get(), -1);
    if ((infoCorner_ = engine::Sprite::create("quest/bg_quest_round.png"))) {
        infoCorner_->setOpacity(0);
        infoFrame_->addChild(infoCorner_.get(), 1);
    }
    if ((infoPointer_ = engine::Sprite::create("quest/bg_quest_arrow.png"))) {
        infoPointer_->setAnchorPoint({0.4f, 0.5f});
        infoPointer_->setOpacity(0);
        infoFrame_->addChild(infoPointer_.get(), -1);
    }
    questId_ = quest->getQuestID();
    questNum_ = quest->getQuestNum();
    infoText_ = quest->getInfoText();
    resultText_ = quest->getResultText();
    reward_ = quest->getRevenue();
    createRevenueNode();

    infoItem_ = engine::MenuItem::create();
    infoItem_->setUserData(this); // not retained: the icon owns the item
    // Pressable only once showInfo enables it, or a hidden bubble would take taps.
    infoItem_->setEnabled(false);
    infoMenu_ = engine::Menu::create({infoItem_.get()});
    infoMenu_->setTouchPriority(kTouchPriorityWindowMenu);
    infoMenu_->setPosition(0, 0);
    infoFrame_->addChild(infoMenu_.get(), 2);

    if (const CQTask* task = quest->getPriorityTask()) {
        unitsDone_ = task->getUnitsAmount();
        unitsNeeded_ = task->getMaxUnitsAmount();
    }
    updateTaskLabel();
    progressCaption_ = getLocalizedText("progress", "arrow", "");
    if (quest->isNew()) {
        newCaption_ = getLocalizedText("new", "arrow", "");
        addNewMarker();
    }
    return true;
}

void QuestMenuItem::addQuestIcon(const CQuest* quest)
{
    const CQTask* task = quest->getPriorityTask();
    if (!task) return;
    engine::Ref<engine::Sprite> picture = taskPicture(*task);
    if (!picture) return;
    placeInHolder(normalHolder_.get(), picture.get(), 1);
    // The pressed holder needs a sprite of its own; it shares the frame, so the random choice in
    // taskPicture is made once and both states show the same object.
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(picture->getSpriteFrame());
    if (copy) placeInHolder(selectedHolder_.get(), copy, kPressedScale);
}

// Lays the reward out as one row of icon and amount groups, left to right. A pack whose resource,
// icon or label is missing is skipped before x moves, so it leaves no gap.
void QuestMenuItem::createRevenueNode()
{
    const engine::Size bubble = infoFrame_->getContentSize();
    revenueNode_ = engine::Node::create();
    revenueNode_->setContentSize({bubble.width, 0.5f * bubble.height});
    revenueNode_->setAnchorPoint({0, 0});
    revenueNode_->setPosition(0.1f * bubble.width, 0.1f * bubble.height);
    infoFrame_->addChild(revenueNode_.get(), 1);

    const ManagerResources& resources = ManagerResources::sharedManager();
    const float y = revenueNode_->getContentSize().height / 2;
    float x = 0.05f * revenueNode_->getContentSize().width;
    for (unsigned i = 0; i < reward_.size(); ++i) {
        const ResPack& pack = reward_[i];
        const ResourceInfo* info = resources.getResourceInfo(pack.getResourceID());
        if (!info) continue;
        engine::Sprite* icon =
            engine::Sprite::create("resources/icons/" + info->getNameAdmin() + ".png");
        engine::Label* amount =
            rewardLabel(std::to_string(pack.getResourceAmount()), kRewardTextSize);
        if (!icon || !amount) continue;
        engine::Node* group = engine::Node::create();
        icon->setAnchorPoint({0, 0.5f});
        icon->setScale(0.7f);
        icon->setOpacity(0);
        amount->setAnchorPoint({0, 0.5f});
        amount->setOpacity(0);
        const float iconWidth = icon->getContentSize().width * icon->getScale();
        const float width = iconWidth + amount->getContentSize().width;
        group->setContentSize({width, revenueNode_->getContentSize().height});
        // An icon 14 wide after scaling and a label of 16 make a group of 30: the icon stands at
        // 1.5, the amount at 1.5 + 11.62 = 13.12, and the next group starts 34.5 further on.
        icon->setPosition(0.05f * width, y);
        amount->setPosition(icon->getPositionX() + 0.83f * iconWidth, y);
        group->addChild(icon);
        group->addChild(amount);
        group->setPosition(x, 0);
        revenueNode_->addChild(group);
        x += 1.15f * width;
    }
}

// The first call creates the label; later ones only change its string, so the box keeps the size
// worked out for the first text.
void QuestMenuItem::updateTaskLabel()
{
    char text[256];
    std::snprintf(text, sizeof text, "%s (%d/%d)", infoText_.c_str(), unitsDone_, unitsNeeded_);
    if (!taskLabel_) {
        const engine::Size bubble = infoFrame_->getContentSize();
        const float iconWidth = getContentSize().width * (questType_ == kQuestTypeStory ? 0.9f : 1);
        const float boxWidth = bubble.width - 0.5f * iconWidth;
        float height = 0.3f * bubble.height;
        const engine::Size measured = engine::measureText(text, kGameFont, kTaskTextSize);
        // A text wider than the box gets more height: with a bubble of 200 by 100 and an icon
        // width of 80, the box is 160 wide and 30 high at first, so a text of 400 counts as
        // ceil(2.5) = 3 lines and gets 3 * 30 * 0.75 = 67.5.
        if (boxWidth > 0 && measured.width > boxWidth)
            height = std::ceil(measured.width / boxWidth) * height * 0.75f;
        LabelStyle style;
        style.size = kTaskTextSize;
        style.color = kTextColour;
        style.box = {1.1f * boxWidth, height};
        style.hAlignment = engine::TextHAlignment::kLeft;
        style.vAlignment = engine::TextVAlignment::kCenter;
        taskLabel_ = createLabel(text, style);
        if (!taskLabel_) return;
        taskLabel_->setAnchorPoint({0, 1});
        taskLabel_->setOpacity(0);
        infoFrame_->addChild(taskLabel_.get(), 1);
    } else {
        taskLabel_->setString(text);
    }
    // The resize comes first, since the label hangs from its top left corner at a share of the new
    // size.
    updateInfoFrameSize();
    const engine::Size bubble = infoFrame_->getContentSize();
    taskLabel_->setPosition(0.1f * bubble.width, 0.9f * bubble.height);
}

// Fits the bubble to its contents: a label of 176 by 67.5 above a reward row 50 high turns a
// bubble of 200 by 100 into 228.8 by 129.25. A changed size follows from the need alone, so
// calling this again with the same label gives the same bubble.
void QuestMenuItem::updateInfoFrameSize()
{
    engine::Size bubble = infoFrame_->getContentSize();
    const engine::Size label = taskLabel_ ? taskLabel_->getContentSize() : engine::Size::ZERO;
    const float neededWidth = label.width;
    const float neededHeight =
        label.height + (revenueNode_ ? revenueNode_->getContentSize().height : 0);
    if (neededWidth > 0.7f * bubble.width) bubble.width = 1.3f * neededWidth;
    if (neededHeight > 0.9f * bubble.height) bubble.height = 1.1f * neededHeight;
    infoFrame_->setContentSize(bubble);
    if (infoCorner_) infoCorner_->setPosition(bubble.width, 0.05f * bubble.height);
    if (infoPointer_) infoPointer_->setPosition(0, 0.5f * bubble.height);
    if (revenueNode_) revenueNode_->setPosition(0.1f * bubble.width, 0.1f * bubble.height);
    if (infoItem_) {
        infoItem_->setContentSize({1.2f * bubble.width, 1.2f * bubble.height});
        infoItem_->setAnchorPoint({0.5f, 0.5f});
        infoItem_->setPosition(bubble.width / 2, bubble.height / 2);
    }
}

void QuestMenuItem::setInfoTraget(engine::MenuCallback callback)
{
    if (infoItem_) infoItem_->setCallback(std::move(callback));
}

// Acts only on a closed bubble: a call while it slides either way or stands open is ignored. The
// state turns to open when the slide ends after 0.4 seconds.
void QuestMenuItem::showInfo()
{
    if (state_ != kQuestInfoClosed) return;
    state_ = kQuestInfoMoving;
    infoItem_->setEnabled(true);
    infoFrame_->stopAllActions();
    engine::Ref<engine::FadeTo> fade = engine::FadeTo::create(0.2f, 255);
    utils::runActionRecursive(infoFrame_.get(), fade.get());
    infoFrame_->runAction(engine::Sequence::create(
        {engine::EaseBackOut::create(engine::MoveTo::create(0.4f, gOpenPosition)),
         engine::CallFunc::create([this] { state_ = kQuestInfoOpen; }, this)}));
}

// A bubble on its way out takes no press: its menu sits above the windows, and a window that
// opens closes the bubbles, so a tap on a fading bubble would act behind the new window.
void QuestMenuItem::hideInfo()
{
    if (state_ == kQuestInfoClosed) return;
    state_ = kQuestInfoMoving;
    infoItem_->setEnabled(false);
    // Also cancels an opening slide still running, together with the callback that would mark the
    // bubble open after it began to close.
    infoFrame_->stopAllActions();
    engine::Ref<engine::FadeTo> fade = engine::FadeTo::create(0.4f, 0);
    utils::runActionRecursive(infoFrame_.get(), fade.get());
    infoFrame_->runAction(engine::Sequence::create(
        {engine::EaseBackIn::create(engine::MoveTo::create(0.4f, gClosedPosition)),
         engine::CallFunc::create([this] { state_ = kQuestInfoClosed; }, this)}));
}

// Registers the icon as observer, so the end of the animation comes back to
// onEndHintArrowAnimation, which lets the arrow go. Gives null when no arrow can be made.
HintArrow* QuestMenuItem::makeArrow(const std::string& caption, int bounces)
{
    HintArrow* arrow = HintArrow::createWithDirection(kHintArrowRight);
    if (!arrow) return nullptr;
    arrow->setObserver(this);
    arrow->setBouncesCount(bounces);
    arrow->setLabelText(caption);
    arrow->setPosition(getContentSize().width, 0.5f * getContentSize().height);
    addChild(arrow, 5);
    arrow->startAnimation();
    return arrow;
}

void QuestMenuItem::addNewMarker()
{
    if (newArrow_) {
        newArrow_->restartAnimation();
        return;
    }
    // Both arrows use the same spot, so the progress arrow gives way. Its observer is cleared
    // before it ends, so that no end report comes back for an arrow already let go.
    if (engine::Ref<HintArrow> old = std::move(progressArrow_)) {
        old->setObserver(nullptr);
        old->endAnimation();
    }
    newArrow_ = makeArrow(newCaption_, kBounces);
}

void QuestMenuItem::addProgressMarker(bool tutorial)
{
    if (progressArrow_) {
        progressArrow_->restartAnimation();
        return;
    }
    if (engine::Ref<HintArrow> old = std::move(newArrow_)) {
        old->setObserver(nullptr);
        old->endAnimation();
    }
    progressArrow_ = makeArrow(progressCaption_, tutorial ? 0 : kBounces);
}

// Clears the member of the finished arrow, so the next marker builds a new one instead of
// restarting one that has ended.
void QuestMenuItem::onEndHintArrowAnimation(HintArrow* arrow)
{
    if (arrow == progressArrow_.get()) progressArrow_ = nullptr;
    if (arrow == newArrow_.get()) newArrow_ = nullptr;
}

// The first tutorial quest's icon is the one thing the player may touch until it is closed.
void QuestMenuItem::addTutorialHintArrow()
{
    addProgressMarker(true);
    // Stays registered until onCompletionAnimationEnded removes it.
    CHintController::sharedController().addTouchHandler(this);
    CFocusController& focus = CFocusController::sharedController();
    focus.showFocus(kFocusModeHud);
    const engine::Size size = getContentSize();
    focus.setFocusPos(convertToWorldSpace({0.65f * size.width, 0.5f * size.height}));
    focus.setFocusRadius(0.9f * size.width);
}

void QuestMenuItem::onQuestUpdated(int unitsDone, int unitsNeeded)
{
    // A report with unchanged numbers must not bring up the arrow again.
    if (unitsDone == unitsDone_ && unitsNeeded == unitsNeeded_) return;
    unitsDone_ = unitsDone;
    unitsNeeded_ = unitsNeeded;
    updateTaskLabel();
    addProgressMarker(false);
}

void QuestMenuItem::onQuestCompleted(float delay)
{
    // Set before anything plays, so a press that starts during the animation already leaves the
    // face alone.
    completed_ = true;
    playSound(kSoundJingleQuestCompleted);
    if (delay > 0)
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.75f),
             engine::CallFunc::create([this] { runCompletionAnimationParticle(); }, this)}));
    else
        runCompletionAnimationParticle();
}

void QuestMenuItem::runCompletionAnimationParticle()
{
    const engine::Vec2 centre{getContentSize().width / 2, getContentSize().height / 2};
    for (auto [slot, file] : {std::pair{&circleParticles_, "particles/drop_circle.plist"},
                              std::pair{&starParticles_, "particles/drop_stars.plist"}}) {
        // The systems are made once and restarted on later calls. One that cannot be made is
        // skipped, and the chain goes on without it.
        if (!*slot) {
            *slot = engine::ParticleSystem::create(file);
            if (!*slot) continue;
            (*slot)->setPosition(centre);
            addChild(slot->get(), 150);
        } else {
            (*slot)->resetSystem();
        }
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.75f),
         engine::CallFunc::create([this] { runCompletionAnimation(); }, this)}));
}

void QuestMenuItem::runCompletionAnimation()
{
    engine::Sprite* check = engine::Sprite::create("quest/check.png");
    if (check) {
        check->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        check->setOpacity(0);
        // Shrinks from three times its size to 0.75 in 1.3 seconds and settles at 1 in another
        // 0.15, while it fades in over the first second.
        check->setScale(3);
        addChild(check, 10);
        check->runAction(engine::FadeIn::create(1));
        check->runAction(engine::Sequence::create(
            {engine::EaseIn::create(engine::ScaleTo::create(1.3f, 0.75f), 2),
             engine::EaseInOut::create(engine::ScaleTo::create(0.15f, 1), 2)}));
    }
    // Runs on the icon, not on the check mark, so the chain ends even without that picture. The
    // 1.45 seconds cover the check mark's 1.3 + 0.15 and 3 more leave it standing; counted from
    // the particles it is 0.75 + 4.45 = 5.2 seconds.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.45f + 3),
         engine::CallFunc::create([this] { onCompletionAnimationEnded(); }, this)}));
}

void QuestMenuItem::onCompletionAnimationEnded()
{
    // Taken off before the activation, whose callback can lead to the icon's removal.
    CHintController::sharedController().removeTouchHandler(this);
    autoActivate();
}

void QuestMenuItem::autoActivate()
{
    // The callback may drop the last other reference to the icon; this one keeps it alive until
    // activate returns.
    engine::Ref<QuestMenuItem> hold(this);
    activate();
}

// A completed icon keeps its face while pressed.
void QuestMenuItem::selected()
{
    if (completed_) {
        // Calling the base class directly skips MenuItemSprite's switch to the pressed holder.
        MenuItem::selected();
        return;
    }
    MenuItemSprite::selected();
}

void QuestMenuItem::unselected()
{
    if (completed_) {
        MenuItem::unselected();
        return;
    }
    MenuItemSprite::unselected();
}

void QuestMenuItem::onEnter()
{
    MenuItemSprite::onEnter();
    playSound(kSoundJingleQuestNew);
}
