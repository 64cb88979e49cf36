/*
 * Drives quests from the saved state to their end: init fills the queues, and update moves quests
 * from them into active_ and announces them. Progress reports enter through the static calls,
 * change the quests' tasks and go out to the delegates, while finalize takes a quest out and frees
 * its place for the next of its kind. The paused_ flag stops update while a tutorial quest's step
 * is unfinished, and completing that step clears it. Delegates can call back in, so the loops that
 * notify them walk a copy of active_ or stop after one quest.
 */
#include "voyages/quests/CQuestController.h"
#include "interface/widgets/ShadowLayer.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/params/ManagerMainParam.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "interface/dialogs/CDialogPopup.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/windows/WindowsQueueController.h"
#include "online/statistics/StatisticsManager.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/hints/CHintController.h"
#include "voyages/tutorial/TutorialController.h"

namespace {

// A quest kind as an index into the per-kind arrays.
size_t slot(kQuestType type)
{
    // kQuestTypeNone is 3, one past the end of the three-entry arrays, so it must be ruled out
    // first; advanceQuestsQueue does so before it asks mayActivate, and CQuest::init refuses a
    // quest of that kind.
    return static_cast<size_t>(type);
}

bool tutorialStepActive()
{
    return TutorialController::active();
}

bool tutorialCompleted()
{
    return TutorialController::tutorialCompleted();
}

// Only the quest whose step runs moves the tutorial on; any other quest finishing meanwhile
// leaves the step alone.
bool tutorialQuest(int questNum)
{
    return TutorialController::active() &&
           TutorialController::sharedController().getActiveQuestNum() == questNum;
}

} // namespace

// Published before it initialises: starting the first quest reaches the tutorial and the HUD's
// quest column, which ask for the controller again (frame thread only).
CQuestController& CQuestController::sharedController()
{
    static CQuestController* controller = nullptr;
    if (!controller) {
        controller = &processWide<CQuestController>();
        controller->init();
    }
    return *controller;
}

// Reads the limits, fills the three queues from the saved state and activates the first story
// quest; the announcements wait until the game starts the queue.
bool CQuestController::init()
{
    const struct
    {
        const char* name;
        kQuestType type;
    } limits[] = {{"max_active_count_regular", kQuestTypeRegular},
                  {"max_active_count_story", kQuestTypeStory},
                  {"max_active_count_event", kQuestTypeEvent}};
    for (const auto& limit : limits) {
        const CParam* param = ManagerMainParam::getParam("quest", limit.name);
        // A parameter that is missing or not an integer leaves the limit at its default of 1.
        if (param && param->getType() == kParamTypeInt)
            maxActive_[slot(limit.type)] = param->asInt();
    }
    loadQuestNumbers(kQuestTypeStory);
    loadQuestNumbers(kQuestTypeRegular);
    loadQuestNumbers(kQuestTypeEvent);
    advanceQuestsQueue(kQuestTypeStory);
    engine::Director::shared().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this,
                                                             -1);
    return true;
}

// Queues every quest of the kind that is not finalised, in the order the player meets them. A
// restart must not hold regular quests back behind story quests finished in an earlier run, so
// the last story level starts at the highest among the finalised story quests.
void CQuestController::loadQuestNumbers(kQuestType type)
{
    std::vector<const QuestInfo*> quests;
    ManagerQuest::sharedManager().fetchQuests(getQuestTypeID(type), quests);
    std::deque<int>& queue = queues_[slot(type)];
    const ManagerQuestState& states = ManagerQuestState::sharedManager();
    for (const QuestInfo* quest : quests) {
        if (!states.questFinalized(quest->getID())) {
            queue.push_back(quest->getQuestNumber());
        } else if (type == kQuestTypeStory) {
            lastStoryLevel_ = std::max(lastStoryLevel_, quest->getUserLevel());
        }
    }
    // A kind with nothing waiting gets no place at all, which also lowers getMaxActiveQuests:
    // limits of 1, 1 and 1 with no event quest left add up to 2. The limits must be read before
    // this, or the parameter would bring the place back.
    if (queue.empty()) maxActive_[slot(type)] = 0;
}

void CQuestController::startQueueProcessing()
{
    CQuestController& controller = sharedController();
    controller.paused_ = false;
    controller.addDelegate(CStatisticsManager::sharedManager());
}

int CQuestController::getMaxActiveQuests() const
{
    return maxActive_[0] + maxActive_[1] + maxActive_[2];
}

// Needs a free place within the kind's limit. Regular quests also wait while a tutorial step runs,
// and event quests until the tutorial is completed.
bool CQuestController::mayActivate(kQuestType type) const
{
    const bool room = activeCount_[slot(type)] < maxActive_[slot(type)];
    switch (type) {
    case kQuestTypeStory:
        return room;
    case kQuestTypeRegular:
        return room && !tutorialStepActive();
    case kQuestTypeEvent:
        return room && tutorialCompleted();
    case kQuestTypeNone:
        break;
    }
    return false;
}

void CQuestController::advanceQuestsQueue(kQuestType type)
{
    if (type == kQuestTypeNone || !mayActivate(type)) return;
    const int level = getCurrentXPLevel();
    std::deque<int>& queue = queues_[slot(type)];
    while (!queue.empty()) {
        const int number = queue.front();
        const QuestInfo* info = ManagerQuest::sharedManager().getQuestInfo(
            ManagerQuest::sharedManager().getQuestID(number));
        // A number without design data is dropped, or it would block the queue for good.
        if (!info) {
            queue.pop_front();
            continue;
        }
        // The front quest stays queued until the player's level reaches it, and it holds back
        // those behind it even if their level is lower.
        if (info->getUserLevel() > level) return;
        // Regular quests do not run ahead of the story: with lastStoryLevel_ at 3, a regular quest
        // of level 4 waits even for a player of level 10.
        if (type == kQuestTypeRegular && info->getUserLevel() > lastStoryLevel_) return;
        queue.pop_front();
        CQuest* quest = CQuest::create(info);
        if (!quest) continue;
        if (type == kQuestTypeStory) lastStoryLevel_ = quest->getUserLevel();
        activate(quest);
        return;
    }
}

// Saving with the flag set is what makes the quest come back with isNew false after a restart. It
// enters active_ before the tutorial hears of it, because the step that starts can ask this
// controller for the quest at once.
void CQuestController::activate(CQuest* quest)
{
    quest->setActiveFlag(1);
    quest->save();
    active_[quest->getQuestNum()] = quest;
    TutorialController::activateTutorialStep(quest->getQuestNum(), quest->getPriorityQTaskID());
    ++activeCount_[slot(quest->getQuestType())];
}

CQuest* CQuestController::getActiveQuest(int questNum) const
{
    const auto found = active_.find(questNum);
    return found == active_.end() ? nullptr : found->second.get();
}

// Walks the quests by ascending number, so when quests 4 and 9 both have a matching task, quest 4
// is returned.
CQuest* CQuestController::findActiveQuest(kQTaskType type, int objectId, int actNum) const
{
    for (const auto& [number, quest] : active_)
        if (quest && quest->getQTask(type, objectId, actNum)) return quest.get();
    return nullptr;
}

CQTask* CQuestController::findActiveQTask(kQTaskType type, int objectId, int actNum) const
{
    const CQuest* quest = findActiveQuest(type, objectId, actNum);
    return quest ? quest->getQTask(type, objectId, actNum) : nullptr;
}

CQTask* CQuestController::getPriorityTask(int questNum) const
{
    const CQuest* quest = getActiveQuest(questNum);
    return quest ? quest->getPriorityTask() : nullptr;
}

void CQuestController::showHint(int questNum) const
{
    const CQTask* task = getPriorityTask(questNum);
    if (!task) return;
    CHintController::sharedController().activateHint(task, false);
}

// One quest is announced per frame; regular and event quests are only activated once every
// active quest has been announced.
void CQuestController::update(float)
{
    if (paused_) return;
    const WindowsQueueController& windows = WindowsQueueController::sharedController();
    if (windows.activeWindowExists() || !windows.queueEmpty()) return;

    advanceQuestsQueue(kQuestTypeStory);
    for (auto it = active_.begin(); it != active_.end();) {
        if (!it->second) {
            it = active_.erase(it);
            continue;
        }
        if (!it->second->isAnnounced()) {
            // The reference keeps the quest alive if announcing leads to its removal. The frame
            // ends here whatever announce answers, so the iterator is not used again and a quest
            // waiting for its dialog holds back the ones after it.
            engine::Ref<CQuest> quest = it->second;
            announce(*quest);
            return;
        }
        ++it;
    }
    advanceQuestsQueue(kQuestTypeRegular);
    advanceQuestsQueue(kQuestTypeEvent);
}

// Called again frame after frame until the quest is announced. The first call queues the dialog
// and answers false, later ones answer false while it waits or shows, and closing it sets the
// passed flag through onDialogHidden, so the next call goes on to the delegates and the tutorial.
bool CQuestController::announce(CQuest& quest)
{
    engine::Ref<CDialogPopup> heldPopup;
    if (quest.completed() && !quest.isNew()) quest.setDialogPassed(true);
    if (!quest.getDialogPassed() && quest.getDialogID() >= 1) {
        DialogsQueueController& dialogs = DialogsQueueController::sharedController();
        const int dialogId = quest.getDialogID();
        if (dialogs.isDialogInQueue(dialogId) || dialogs.isDialogActive(dialogId)) return false;
        engine::Ref<CDialogBase> dialog = CDialogBase::create(dialogId, &quest);
        if (dialog && (!tutorialStepActive() || !dynamic_cast<CDialogPopup*>(dialog.get()))) {
            dialogs.addDialogToQueue(dialog);
            return false; // announced once the dialog has been seen
        }
        // In the tutorial a popup waits to come with the step's hint.
        heldPopup = dynamic_cast<CDialogPopup*>(dialog.get());
        // Set too when no dialog could be made, so the quest is not stuck waiting for one.
        quest.setDialogPassed(true);
    }
    quest.setAnnounced(true);
    tellActivated(quest);
    if (tutorialQuest(quest.getQuestNum())) {
        if (quest.completed()) {
            TutorialController::completeTutorialStep();
            paused_ = false;
        } else {
            CHintController& hints = CHintController::sharedController();
            hints.activateHint(quest.getPriorityTask(), true);
            // No further quest is activated or announced until the tutorial quest completes or the
            // queue is started or resumed from outside.
            paused_ = true;
            if (heldPopup) {
                if (Tutorial::accessToShopNeeded()) heldPopup->setPopupMode(kPopupModeRight);
                hints.attachPopupDialog(heldPopup.get(), kHintModeAction);
            }
        }
    }
    return true;
}

void CQuestController::tellActivated(const CQuest& quest)
{
    const bool completed = quest.completed();
    delegates_.notify([&](IQuestControllerDelegate* delegate) {
        delegate->onQuestActivated(&quest);
        if (completed) delegate->onQuestCompleted(&quest);
    });
}

void CQuestController::updateQuestState(kQTaskType type, int objectId, int actNum, int count)
{
    sharedController().progress(type, objectId, actNum, count);
}

void CQuestController::progress(kQTaskType type, int objectId, int actNum, int count)
{
    // The copy holds references, so a delegate may finalise a quest from within its callback
    // without breaking the loop or freeing the quest being reported.
    const std::map<int, engine::Ref<CQuest>> active = active_;
    for (const auto& [number, quest] : active) {
        if (!quest || !quest->advanceProgress(type, objectId, actNum, count)) continue;
        const bool completed = quest->completed();
        if (completed) {
            CHintController::sharedController().removeHintObjects();
            CFocusController::sharedController().hideFocus();
        }
        delegates_.notify([&](IQuestControllerDelegate* delegate) {
            delegate->onQuestStateUpdated(quest.get());
            if (completed) delegate->onQuestCompleted(quest.get());
        });
        if (completed && tutorialQuest(number)) {
            TutorialController::completeTutorialStep();
            paused_ = false;
        }
    }
}

void CQuestController::finalizeQuest(int questNum)
{
    sharedController().finalize(questNum);
}

void CQuestController::finalize(int questNum)
{
    const auto found = active_.find(questNum);
    if (found == active_.end()) return;
    // Erasing drops the reference held by active_, so this one keeps the quest alive for the save
    // and the delegates.
    engine::Ref<CQuest> quest = found->second;
    if (tutorialQuest(questNum)) TutorialController::deactivateTutorialStep();
    active_.erase(found);
    if (quest) {
        --activeCount_[slot(quest->getQuestType())];
        quest->setActiveFlag(0);
        quest->save();
        quest->forgetDialogRead();
        // By now the quest has left active_, so a delegate that asks for it by number gets null.
        delegates_.notify(
            [&](IQuestControllerDelegate* delegate) { delegate->onQuestFinalized(quest.get()); });
    }
    advanceAchievement(kAchievementCompleteQuests, 1);
}

// A new delegate first hears of every quest already announced, as if it had been there.
void CQuestController::addDelegate(IQuestControllerDelegate* delegate)
{
    // Nothing is replayed when the list does not take the delegate.
    if (!delegates_.add(delegate)) return;
    const std::map<int, engine::Ref<CQuest>> active = active_;
    for (const auto& [number, quest] : active) {
        if (!quest || !quest->isAnnounced()) continue;
        delegate->onQuestActivated(quest.get());
        if (quest->completed()) delegate->onQuestCompleted(quest.get());
    }
}
