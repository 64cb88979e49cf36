#pragma once

#include <array>
#include <deque>
#include <map>

#include "core/utils/ObserverList.h"
#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "voyages/quests/CQuest.h"

// Hears how the active quests change: the HUD's quest column and the statistics follow them.
class IQuestControllerDelegate
{
public:
    virtual ~IQuestControllerDelegate() = default;
    virtual void onQuestStateUpdated(const CQuest* quest) = 0;
    virtual void onQuestActivated(const CQuest* quest) = 0;
    virtual void onQuestCompleted(const CQuest* quest) = 0;
    virtual void onQuestFinalized(const CQuest* quest) = 0;
};

// Leads the player from quest to quest: keeps a queue of waiting quests per kind, activates them
// within each kind's limit once the player's level allows, announces them one per frame, routes
// the game's progress reports to every active quest and closes quests for good. Lives for the
// whole run and starts paused until the game begins.
class CQuestController : public engine::Object
{
public:
    static CQuestController& sharedController();

    bool init();

    virtual int getMaxActiveStoryQuests() const { return maxActive_[kQuestTypeStory]; }
    virtual void setMaxActiveStoryQuests(int count) { maxActive_[kQuestTypeStory] = count; }
    virtual int getMaxActiveRegularQuests() const { return maxActive_[kQuestTypeRegular]; }
    virtual void setMaxActiveRegularQuests(int count) { maxActive_[kQuestTypeRegular] = count; }
    virtual int getMaxActiveEventQuests() const { return maxActive_[kQuestTypeEvent]; }
    virtual void setMaxActiveEventQuests(int count) { maxActive_[kQuestTypeEvent] = count; }

    static void startQueueProcessing();
    static void pauseQueueProcessing() { sharedController().paused_ = true; }
    static void resumeQueueProcessing() { sharedController().paused_ = false; }
    bool queuePaused() const { return paused_; }

    int getMaxActiveQuests() const;
    CQuest* findActiveQuest(kQTaskType type, int objectId, int actNum) const;
    CQTask* findActiveQTask(kQTaskType type, int objectId, int actNum) const;
    CQuest* getActiveQuest(int questNum) const;
    const std::map<int, engine::Ref<CQuest>>& activeQuests() const { return active_; }
    const std::deque<int>& queue(kQuestType type) const { return queues_[type]; }
    int getActiveCount(kQuestType type) const { return activeCount_[type]; }

    CQTask* getPriorityTask(int questNum) const;
    void showHint(int questNum) const;

    // A progress report from the game: kind, object id, action number and how many units.
    static void updateQuestState(kQTaskType type, int objectId, int actNum, int count);
    // Closes a completed quest for good; its reward is paid by the caller.
    static void finalizeQuest(int questNum);

    void addDelegate(IQuestControllerDelegate* delegate);
    void removeDelegate(IQuestControllerDelegate* delegate) { delegates_.remove(delegate); }
    bool delegateExists(IQuestControllerDelegate* delegate) const
    {
        return delegates_.contains(delegate);
    }

    void update(float dt);
    // Activates at most one waiting quest of the kind.
    void advanceQuestsQueue(kQuestType type);

private:
    CQuestController() = default;
    friend CQuestController& processWide<CQuestController>();

    void loadQuestNumbers(kQuestType type);
    bool mayActivate(kQuestType type) const;
    void activate(CQuest* quest);
    // Announces one quest; false when the frame must end before it is announced.
    bool announce(CQuest& quest);
    void tellActivated(const CQuest& quest);
    void progress(kQTaskType type, int objectId, int actNum, int count);
    void finalize(int questNum);

    std::array<int, 3> maxActive_ = {1, 1, 1};
    bool paused_ = true;
    std::array<std::deque<int>, 3> queues_;
    int lastStoryLevel_ = 0;
    std::map<int, engine::Ref<CQuest>> active_;
    std::array<int, 3> activeCount_ = {0, 0, 0};
    ObserverList<IQuestControllerDelegate> delegates_;
};
