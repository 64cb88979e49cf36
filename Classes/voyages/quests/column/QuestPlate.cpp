/*
 * Keeps a column of quest icons in step with the quest controller's callbacks: an activated quest
 * gets an icon, updates and completion are passed on to that icon, and a finalized quest pays its
 * reward and loses it. The order of items_ is the row order, so adding or removing an icon slides
 * the ones below it to the y that rowY gives for their new index. Taps run the other way, from
 * icon or bubble to the controller, and closing a completed quest ends in onQuestFinalized.
 */
#include "voyages/quests/column/QuestPlate.h"

#include <algorithm>

#include "core/db/DataBaseManager.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/TextureCache.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "voyages/hints/CHintController.h"
#include "voyages/tutorial/TutorialController.h"

namespace {

constexpr float kRowMoveSeconds = 0.5f;
// A tutorial's completed icon waits this long after appearing before it celebrates.
constexpr float kAppearingDelay = 3;
// How long a reward waits before it flies to its counter.
constexpr float kDropDelay = 0.3f;

} // namespace

QuestPlate* QuestPlate::create()
{
    return engine::createWith<QuestPlate>();
}

bool QuestPlate::init()
{
    if (!Node::init()) return false;
    engine::Texture2D* circle = engine::TextureCache::shared().addImage("quest/circle.png");
    if (!circle) return false;
    const engine::Size size = circle->getContentSize();
    // Rows overlap by a tenth of the circle: with a circle 100 high the step is 90, and a limit of
    // 5 active quests makes the column 450 high.
    rowStep_ = 0.9f * size.height;
    setContentSize(
        {size.width,
         rowStep_ * static_cast<float>(CQuestController::sharedController().getMaxActiveQuests())});
    menu_ = engine::Menu::create();
    if (!menu_) return false;
    // The menu shares the plate's origin, so positions given to icons are plate coordinates.
    menu_->setPosition(0, 0);
    addChild(menu_.get(), 1);
    return true;
}

void QuestPlate::onEnter()
{
    Node::onEnter();
    // Quests already announced may arrive in onQuestActivated from here, so menu_ has to exist by
    // now; init creates it.
    CQuestController::sharedController().addDelegate(this);
}

void QuestPlate::onExit()
{
    CQuestController::sharedController().removeDelegate(this);
    Node::onExit();
}

float QuestPlate::rowY(size_t index) const
{
    // With a height of 450 and a step of 90, index 0 gives 450 and index 2 gives 270. The value is
    // the icon's top edge, because addQuestNode anchors icons at their top left corner.
    return getContentSize().height - static_cast<float>(index) * rowStep_;
}

void QuestPlate::moveToRow(QuestMenuItem* item, float y)
{
    // Without this, a second change of the column within half a second would leave two moves
    // pulling at one icon. Stopping by tag spares a running appear animation.
    item->stopActionByTag(QuestMenuItem::kTagRowMove);
    engine::Action* move = engine::MoveTo::create(kRowMoveSeconds, {item->getPositionX(), y});
    move->setTag(QuestMenuItem::kTagRowMove);
    item->runAction(move);
}

QuestMenuItem* QuestPlate::findItem(int questNum) const
{
    for (const auto& item : items_)
        if (item->getQuestNum() == questNum) return item.get();
    return nullptr;
}

void QuestPlate::hideAllInfo()
{
    for (const auto& item : items_) item->hideInfo();
}

// Story quests head the column and event quests follow them; regular quests go last.
void QuestPlate::addQuestNode(const CQuest* quest)
{
    if (!menu_ || !quest) return;
    engine::Ref<QuestMenuItem> item = QuestMenuItem::createWithQuest(quest);
    if (!item) return;
    item->setCallback([this](engine::MenuItem* pressed) { onQuestMenuItemPressed(pressed); });
    item->setInfoTraget([this](engine::MenuItem* pressed) { onQuestMenuItemInfoPressed(pressed); });
    item->setAnchorPoint({0, 1});
    const float x = 0.05f * getContentSize().width;

    // A new story quest goes above older story quests, and a new event quest above older events.
    // With story, event and regular in the column, a new event gets index 1 and the last two move
    // down to rows 2 and 3.
    size_t index = items_.size();
    if (quest->getQuestType() == kQuestTypeStory) {
        index = 0;
    } else if (quest->getQuestType() == kQuestTypeEvent) {
        index = 0;
        while (index < items_.size() && items_[index]->getQuestType() == kQuestTypeStory) ++index;
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    for (size_t i = index + 1; i < items_.size(); ++i) moveToRow(items_[i].get(), rowY(i));
    item->setPosition(x, rowY(index));

    item->setScale(0);
    engine::Action* appear = engine::Sequence::create(
        {engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.2f, 1)});
    // onQuestCompleted looks for this tag to tell whether the icon is still growing, which takes
    // 0.7 seconds.
    appear->setTag(QuestMenuItem::kTagAppear);
    item->runAction(appear);
    menu_->addChild(item.get());
}

void QuestPlate::removeQuestNode(int questNum)
{
    const auto found = std::find_if(items_.begin(), items_.end(), [questNum](const auto& item) {
        return item->getQuestNum() == questNum;
    });
    if (found == items_.end()) return;
    // This reference keeps the icon alive after erase drops the column's own.
    engine::Ref<QuestMenuItem> item = *found;
    const auto index = static_cast<size_t>(found - items_.begin());
    items_.erase(found);
    for (size_t i = index; i < items_.size(); ++i) moveToRow(items_[i].get(), rowY(i));
    // findItem no longer returns the icon, but it stays on screen for another 0.7 seconds and must
    // not take taps meanwhile.
    item->setEnabled(false);
    engine::Action* leave =
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.1f),
                                  engine::ScaleTo::create(0.5f, 0), engine::RemoveSelf::create()});
    leave->setTag(QuestMenuItem::kTagDisappear);
    item->runAction(leave);
}

// What fits under the storage's limits flies to the HUD and is credited; the rest is parked as
// extra amounts, to be taken when there is room.
void QuestPlate::dropQuestReward(int questNum)
{
    const QuestMenuItem* item = findItem(questNum);
    if (!item) return;
    ManagerResources& resources = ManagerResources::sharedManager();
    const ResBundle& reward = item->getReward();
    // Measured once, before anything is credited. With a reward of 100 and an overage of 30,
    // fitting holds 70 and the other 30 are parked.
    const ResBundle overage = resources.getOverage(reward);
    const ResBundle fitting = reward - overage;
    const engine::Size size = item->getContentSize();
    const engine::Vec2 from = item->getParent()
                                  ? item->convertToWorldSpace({size.width, size.height / 2})
                                  : engine::Vec2::ZERO;
    // One transaction covers the credits and the parked amounts, so the database doesn't keep one
    // part of the reward without the other.
    CDataBaseManager::shared()->beginTransaction();
    for (unsigned i = 0; i < fitting.size(); ++i) {
        const ResPack& pack = fitting[i];
        if (pack.getResourceAmount() <= 0 || !resources.isDroppableResource(pack.getResourceID()))
            continue;
        // The credit doesn't depend on the HUD: with no interface controller the pack is added
        // without a flight.
        if (InterfaceController::exists())
            InterfaceController::sharedController()->collectResourceDrop(pack, from, kDropDelay);
        resources.addResource(pack);
    }
    resources.addExtraResource(overage);
    CDataBaseManager::shared()->commitTransaction();
}

void QuestPlate::activate(QuestMenuItem* item)
{
    // Disabled first, so that a second tap can't finalize the same quest again.
    item->setEnabled(false);
    CQuestController::finalizeQuest(item->getQuestNum());
}

void QuestPlate::onQuestMenuItemPressed(engine::MenuItem* pressed)
{
    // Held by reference because activate can lead to removeQuestNode, which drops the column's
    // hold on the icon while this method still runs.
    engine::Ref<QuestMenuItem> item = dynamic_cast<QuestMenuItem*>(pressed);
    if (!item) return;
    playSound(kSoundButtonPress);
    // A bubble that is still moving matches none of the branches, so a tap during the slide just
    // plays the sound.
    if (item->getCompleted()) {
        activate(item.get());
    } else if (item->getState() == kQuestInfoOpen) {
        CQuestController::sharedController().showHint(item->getQuestNum());
    } else if (item->getState() == kQuestInfoClosed) {
        hideAllInfo();
        item->showInfo();
    }
}

void QuestPlate::onQuestMenuItemInfoPressed(engine::MenuItem* pressed)
{
    // Here pressed is the bubble's item, and its user data must be the owning icon, stored as a
    // QuestMenuItem pointer: the cast is unchecked, and with two base classes a pointer stored as
    // a base could come out wrong.
    engine::Ref<QuestMenuItem> item = static_cast<QuestMenuItem*>(pressed->getUserData());
    if (!item) return;
    playSound(kSoundButtonPress);
    if (item->getCompleted())
        activate(item.get());
    else
        CQuestController::sharedController().showHint(item->getQuestNum());
}

void QuestPlate::onQuestActivated(const CQuest* quest)
{
    addQuestNode(quest);
}

void QuestPlate::onQuestCompleted(const CQuest* quest)
{
    QuestMenuItem* item = findItem(quest->getQuestNum());
    if (TutorialController::active()) {
        CHintController::sharedController().completeActiveHintChain();
        if (item && quest->getQuestNum() == 1) item->addTutorialHintArrow();
    } else {
        CHintController::sharedController().resetHint();
    }
    // The delay depends on the appear action alone, in a tutorial or not.
    if (item)
        item->onQuestCompleted(item->getActionByTag(QuestMenuItem::kTagAppear) ? kAppearingDelay
                                                                               : 0);
}

void QuestPlate::onQuestFinalized(const CQuest* quest)
{
    // Must come before removeQuestNode: the reward is read from the icon through findItem, and
    // with the icon gone nothing would be paid.
    dropQuestReward(quest->getQuestNum());
    CHintController::sharedController().removeHintObjects();
    removeQuestNode(quest->getQuestNum());
}

void QuestPlate::onQuestStateUpdated(const CQuest* quest)
{
    QuestMenuItem* item = findItem(quest->getQuestNum());
    const CQTask* task = quest->getPriorityTask();
    if (item && task) item->onQuestUpdated(task->getUnitsAmount(), task->getMaxUnitsAmount());
}
