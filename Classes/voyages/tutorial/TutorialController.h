#pragma once

#include <utility>
#include <vector>

#include "core/tables/quests/ManagerQuest.h"
#include "core/utils/ObserverList.h"
#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "engine/math/Geometry.h"

// Told when the tutorial step that concerns it starts and when the player has done it.
class TutorialDelegate
{
public:
    virtual ~TutorialDelegate() = default;
    virtual void onTutorialStepActivated() = 0;
    virtual void onTutorialStepCompleted() = 0;
};

// What a tutorial step is doing: running while its story quest waits to be done, then completed
// until the quest is closed.
enum kTutorialPhase : int {
    kTutorialPhaseNone = 0,
    kTutorialPhaseRunning = 1,
    kTutorialPhaseCompleted = 2,
};

// The tutorial rides on the story quests: when one of the tutorial's quests becomes active, its
// priority task becomes the step, and until the quest is closed the player may touch only the
// step's objects (and, while the first building goes up, only two tiles); the HUD is locked and
// the achievement banners wait. Quest 11 ends the guidance and quest 19 ends the tutorial for good.
class TutorialController : public engine::Object
{
public:
    using Tile = std::pair<int, int>;

    static TutorialController& sharedController() { return processWide<TutorialController>(); }

    virtual int getActiveQuestNum() const { return activeQuestNum_; }
    virtual int getActiveQTaskID() const { return activeTaskId_; }
    virtual kQTaskType getQTaskType() const { return taskType_; }
    virtual int getActionNumber() const { return actionNumber_; }
    kTutorialPhase getPhase() const { return phase_; }

    // The quest numbers that carry a step: 1 to 11 and 19.
    static bool isTutorialQuest(int questNum);
    // The step's number in the statistics: 19 counts as 12.
    static int statisticsStep(int questNum);

    static bool active() { return sharedController().active_; }
    static bool tutorialCompleted() { return sharedController().completed_; }
    static const std::vector<Tile>& getAvailableTiles() { return sharedController().tiles_; }
    // True with no step running, with no tile restriction, or on one of the listed tiles.
    static bool tileAvailable(const engine::Vec2& gridPoint);
    static const std::vector<int>& getObjectIDs() { return sharedController().objectIds_; }
    static bool objectAllowed(int objectId);
    static bool objectLocked(int objectId);

    static void activateTutorialStep(int questNum, int taskId);
    static void completeTutorialStep();
    static void deactivateTutorialStep();

    // A new delegate hears at once that the step runs.
    static void addDelegate(TutorialDelegate* delegate);
    static void removeDelegate(TutorialDelegate* delegate);

private:
    TutorialController();
    friend TutorialController& processWide<TutorialController>();

    void activate(int questNum, int taskId);
    void complete();
    void deactivate();
    bool stepObject(int objectId) const;

    int activeQuestNum_ = 0;
    int activeTaskId_ = 0;
    kQTaskType taskType_ = kQTaskTypeNone;
    int actionNumber_ = 0;
    std::vector<int> objectIds_;
    ObserverList<TutorialDelegate> delegates_;
    std::vector<Tile> tiles_;
    bool active_ = false;
    bool completed_ = false;
    kTutorialPhase phase_ = kTutorialPhaseNone;
};

namespace Tutorial {
// Whether the step's popup should lead to the shop: outside the tutorial, or while a step asks
// for a first build or upgrade.
bool accessToShopNeeded();
// Whether the sea chart may open: outside the tutorial, or while a step asks for a voyage.
bool accessToWorldMapNeeded();
} // namespace Tutorial
