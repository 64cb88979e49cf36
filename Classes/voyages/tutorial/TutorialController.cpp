/*
 * Restricts what the player can touch while a tutorial quest is active, and records how long each
 * step took. A step runs through activate, complete and deactivate on one shared controller, which
 * holds the allowed tiles, the allowed objects and the phase. The static queries read that state
 * to decide whether a tile or object may be used, and the Tutorial functions do the same for the
 * shop and the world map. The start marks and the completed flag live in the main-state store.
 */
#include "voyages/tutorial/TutorialController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/common/GameFunctions.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "interface/controller/InterfaceController.h"
#include "online/gameservices/GameCenterManager.h"
#include "online/push/GamePushNotificationManager.h"
#include "online/push/PushNotificationManager.h"
#include "online/session/GameSession.h"
#include "online/statistics/StatisticsManager.h"
#include "voyages/achievements/CAchievementsController.h"

namespace {

constexpr int kGuidanceEndQuest = 11;
constexpr int kFinalQuest = 19;
constexpr int kFinalStep = 12;
constexpr const char* kCompletedKey = "tutorial_completed";

// The key of a step's statistics mark, as "tut_3_start_time".
std::string stepKey(int step, const char* what)
{
    return "tut_" + std::to_string(step) + "_start_" + what;
}

int currentSessionID()
{
    return CGameSession::shared()->getSessionID();
}

} // namespace

TutorialController::TutorialController()
    : completed_(CDTMainState::getValueForKey(kCompletedKey) > 0)
{}

bool TutorialController::isTutorialQuest(int questNum)
{
    return (questNum >= 1 && questNum <= kGuidanceEndQuest) || questNum == kFinalQuest;
}

int TutorialController::statisticsStep(int questNum)
{
    // Quest 19 is reported as step 12, which follows straight on from quests 1 to 11 in the
    // statistics.
    return questNum == kFinalQuest ? kFinalStep : questNum;
}

bool TutorialController::tileAvailable(const engine::Vec2& gridPoint)
{
    const TutorialController& tutorial = sharedController();
    // An empty list means no limit, so tiles are restricted only in steps that name some.
    if (!tutorial.active_ || tutorial.tiles_.empty()) return true;
    // The cast drops the fraction, so a point at (11.7, 38.2) is matched as tile (11, 38).
    const Tile tile{static_cast<int>(gridPoint.x), static_cast<int>(gridPoint.y)};
    return std::find(tutorial.tiles_.begin(), tutorial.tiles_.end(), tile) != tutorial.tiles_.end();
}

bool TutorialController::stepObject(int objectId) const
{
    // Objects count only in the running phase. Once a step is completed, and until the next one is
    // activated, an active tutorial therefore locks every object.
    return phase_ == kTutorialPhaseRunning &&
           std::find(objectIds_.begin(), objectIds_.end(), objectId) != objectIds_.end();
}

bool TutorialController::objectAllowed(int objectId)
{
    const TutorialController& tutorial = sharedController();
    return !tutorial.active_ || tutorial.stepObject(objectId);
}

bool TutorialController::objectLocked(int objectId)
{
    const TutorialController& tutorial = sharedController();
    // The exact opposite of objectAllowed; a change to one must be made in the other.
    return tutorial.active_ && !tutorial.stepObject(objectId);
}

void TutorialController::activateTutorialStep(int questNum, int taskId)
{
    sharedController().activate(questNum, taskId);
}

void TutorialController::completeTutorialStep()
{
    sharedController().complete();
}

void TutorialController::deactivateTutorialStep()
{
    sharedController().deactivate();
}

// The first building goes up from the shop, so quests 2 and 3 keep it to the two tiles that the
// story's camera shows.
void TutorialController::activate(int questNum, int taskId)
{
    // Other quests leave the controller untouched, including any step still in progress.
    if (!isTutorialQuest(questNum)) return;
    if (questNum == 2 || questNum == 3) {
        tiles_.emplace_back(11, 38);
        tiles_.emplace_back(10, 40);
    }
    active_ = true;
    activeQuestNum_ = questNum;
    activeTaskId_ = taskId;
    phase_ = kTutorialPhaseRunning;

    const int step = statisticsStep(questNum);
    const std::string sessionKey = stepKey(step, "session");
    const std::string timeKey = stepKey(step, "time");
    // Each mark is written only while it is still 0, so a step resumed after a restart keeps its
    // first session and start time.
    if (CDTMainState::getValueForKey(sessionKey.c_str()) == 0)
        CDTMainState::setValueForKey(sessionKey.c_str(), currentSessionID());
    if (CDTMainState::getValueForKey(timeKey.c_str()) == 0)
        CDTMainState::setValueForKey(timeKey.c_str(), getCurrentUnixTime());

    if (const QTaskInfo* task = ManagerQTask::sharedManager().getQTaskInfo(taskId)) {
        taskType_ = task->getType();
        actionNumber_ = task->getActNum();
        const int objectId = task->getObjectID();
        const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
        // A group stands for its members, so any of them satisfies the step. The ids are appended
        // to the list, and deactivate() is what empties it, so it has to run between two steps or
        // the earlier objects stay allowed.
        if (info && info->isGroup)
            objectIds_.insert(objectIds_.end(), info->memberIds.begin(), info->memberIds.end());
        else
            objectIds_.push_back(objectId);
    }
    InterfaceController::sharedController()->lockInterface();
    CAchievementsController::sharedController().pause();
}

void TutorialController::complete()
{
    if (!active_) return;
    // Delegates are called while the phase is still running, so the step's objects and tiles are
    // still open to them during the call.
    delegates_.notify([](TutorialDelegate* delegate) { delegate->onTutorialStepCompleted(); });
    phase_ = kTutorialPhaseCompleted;
    tiles_.clear();
    // After quests 11 and 19 the player is free to use the interface; after the others it stays
    // locked for the step that follows.
    if (activeQuestNum_ == 11 || activeQuestNum_ == 19)
        InterfaceController::sharedController()->unlockInterface();
    else
        InterfaceController::sharedController()->lockInterface();
}

void TutorialController::deactivate()
{
    if (!active_) return;
    // active_ stays set between steps although the quest number is reset to 0, so a repeated call
    // can get this far. The check keeps it from logging a step that does not exist.
    if (isTutorialQuest(activeQuestNum_)) {
        const int step = statisticsStep(activeQuestNum_);
        const int now = getCurrentUnixTime();
        const int started = CDTMainState::getValueForKey(stepKey(step, "time").c_str());
        int startSession = CDTMainState::getValueForKey(stepKey(step, "session").c_str());
        // Without a stored mark the step counts as begun in the current session.
        if (startSession <= 0) startSession = currentSessionID();
        CStatisticsManager::sharedManager()->logTutorialStepEvent(step, now - started, startSession,
                                                                  currentSessionID());
    }
    // Only these two quests lift the restrictions; after quest 5, for example, active_ remains
    // true and objects stay locked until quest 6 begins.
    if (activeQuestNum_ == kGuidanceEndQuest || activeQuestNum_ == kFinalQuest) active_ = false;
    if (activeQuestNum_ == kFinalQuest) {
        completed_ = true;
        CDTMainState::setValueForKey(kCompletedKey, 1);
        CStatisticsManager::sharedManager()->logTutorialComplateEvent();
        CGameCenterManager::sharedManager()->activate();
        if (CPushNotificationManager* push =
                CGamePushNotificationManager::sharedManager()->getPushManager())
            push->activateServerPush();
    }
    // Matches the pause() in activate.
    CAchievementsController::sharedController().resume();
    tiles_.clear();
    objectIds_.clear();
    // Delegates last for one step, so whoever wants to follow the next one has to register again.
    delegates_.clear();
    activeQuestNum_ = 0;
    activeTaskId_ = 0;
    taskType_ = kQTaskTypeNone;
    actionNumber_ = 0;
    phase_ = kTutorialPhaseNone;
}

void TutorialController::addDelegate(TutorialDelegate* delegate)
{
    // The activation call is made here and not in activate(), so a delegate hears of it when it is
    // added. If add() returns false the call is not made.
    if (!sharedController().delegates_.add(delegate)) return;
    delegate->onTutorialStepActivated();
}

void TutorialController::removeDelegate(TutorialDelegate* delegate)
{
    sharedController().delegates_.remove(delegate);
}

bool Tutorial::accessToShopNeeded()
{
    const TutorialController& tutorial = TutorialController::sharedController();
    // No quest is active below 1, and the shop is then open. During a step it opens only for an
    // upgrade task with action number 1, and closes again when the step completes.
    if (tutorial.getActiveQuestNum() < 1) return true;
    const kQTaskType type = tutorial.getQTaskType();
    return (type == kQTaskTypeUpgrade || type == kQTaskTypeUpgradeStart) &&
           tutorial.getActionNumber() == 1 && tutorial.getPhase() == kTutorialPhaseRunning;
}

bool Tutorial::accessToWorldMapNeeded()
{
    const TutorialController& tutorial = TutorialController::sharedController();
    // Unlike the shop, this does not look at the phase, so an expedition step keeps the map open
    // until it is deactivated.
    return tutorial.getActiveQuestNum() < 1 || tutorial.getQTaskType() == kQTaskTypeRunExpedition;
}
