#include "voyages/quests/CQuest.h"

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/texts/Localization.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "voyages/tutorial/TutorialController.h"

namespace {

// The save's mark of a quest whose introduction the player has read.
std::string dialogReadKey(int questId)
{
    return "quest_dialog_read_" + std::to_string(questId);
}

} // namespace

// A quest that ends while its dialog still waits or shows leaves the dialog without an owner.
CQuest::~CQuest()
{
    DialogsQueueController::sharedController().forgetDelegate(this);
}

CQuest* CQuest::create(const QuestInfo* info)
{
    return engine::createWith<CQuest>(info);
}

bool CQuest::init(const QuestInfo* info)
{
    if (!info) return false;
    const kQuestType type = ::getQuestType(info->getRecTypeID());
    if (type == kQuestTypeNone) return false;

    std::vector<const QTaskInfo*> taskInfos;
    ManagerQTask::sharedManager().fetchQTaskInfos(info->getID(), taskInfos);
    tasks_.clear();
    for (const QTaskInfo* taskInfo : taskInfos)
        if (CQTask* task = CQTask::create(taskInfo)) tasks_.emplace_back(task);
    if (tasks_.empty()) return false;

    type_ = type;
    questNum_ = info->getQuestNumber();
    questId_ = info->getID();
    userLevel_ = info->getUserLevel();
    dialogId_ = info->getDialogID();
    personageId_ = info->getPersonageID();
    revenue_ = ManagerQuestResource::sharedManager().getRevenue(questId_);
    load();
    for (const auto& task : tasks_) task->adjustInitialProgress();
    infoText_ = getLocalizedText(CDTQuestLocale::getLocaleKeyID(questId_, kQuestTextInfo), "");
    resultText_ = getLocalizedText(CDTQuestLocale::getLocaleKeyID(questId_, kQuestTextResult), "");
    return true;
}

void CQuest::fetchQTaskStates(QTaskStates& out) const
{
    for (const auto& task : tasks_) out[task->getQTaskID()] = task->getUnitsAmount();
}

void CQuest::updateQTaskStates(const QTaskStates& states)
{
    for (const auto& task : tasks_) {
        const auto found = states.find(task->getQTaskID());
        if (found != states.end()) task->setUnitsAmount(found->second);
    }
}

// With required tasks, all of them must be done; without, any one done task completes the quest.
bool CQuest::completed() const
{
    int required = 0;
    bool requiredDone = true;
    bool anyDone = false;
    for (const auto& task : tasks_) {
        if (task->isDone()) anyDone = true;
        if (!task->isRequired()) continue;
        ++required;
        if (!task->isDone()) requiredDone = false;
    }
    return required > 0 ? requiredDone : anyDone;
}

CQTask* CQuest::getQTask(kQTaskType type, int objectId, int actNum) const
{
    for (const auto& task : tasks_)
        if (task->getQTaskType() == type && task->getActNum() == actNum &&
            task->findObject(objectId))
            return task.get();
    return nullptr;
}

// A done required task wins over an unfinished one and ties go to the earlier task; a task that
// is not required is taken only while no required task has been seen.
CQTask* CQuest::getPriorityTask() const
{
    int best = -1;
    CQTask* result = nullptr;
    for (const auto& task : tasks_) {
        const int max = task->getMaxUnitsAmount();
        const int ratio = max == 0 ? 1 : task->getUnitsAmount() / max;
        if (task->isRequired()) {
            if (ratio > best) {
                result = task.get();
                best = ratio;
            }
        } else if (best < 0) {
            result = task.get();
        }
    }
    return result;
}

int CQuest::getPriorityQTaskID() const
{
    const CQTask* task = getPriorityTask();
    return task ? task->getQTaskID() : 0;
}

bool CQuest::advanceProgress(kQTaskType type, int objectId, int actNum, int count)
{
    bool changed = false;
    for (const auto& task : tasks_)
        if (task->advance(type, objectId, actNum, count)) changed = true;
    if (changed) save();
    return changed;
}

// Only a dialog that was on screen and closed counts as read; a tutorial popup held for its
// hint, a dialog withdrawn unseen or one that could not be made passes for this run alone. A
// quest whose tutorial step runs is introduced again at every start, as its step starts over and
// the dialog is part of it.
void CQuest::onDialogHidden(int dialogId)
{
    (void)dialogId;
    dialogPassed_ = true;
    const bool stepQuest = TutorialController::active() &&
                           TutorialController::sharedController().getActiveQuestNum() == questNum_;
    if (dialogShown_ && !stepQuest)
        CDTMainState::setValueForKey(dialogReadKey(questId_).c_str(), 1);
}

void CQuest::forgetDialogRead()
{
    CDTMainState::removeValueForKey(dialogReadKey(questId_).c_str());
}

void CQuest::load()
{
    ManagerQuestState::sharedManager().loadQuestState(*this);
    if (active_) new_ = false;
    dialogPassed_ = CDTMainState::getValueForKey(dialogReadKey(questId_).c_str()) != 0;
}

void CQuest::save()
{
    ManagerQuestState::sharedManager().saveQuestState(*this);
}
