#pragma once

#include <string>

#include "core/data/ResBundle.h"
#include "core/utils/Singleton.h"

// The drop event of the running holiday: while an event is active, finished deals and voyages may
// bring the event's item in their revenue, by chance and up to a limit per cycle of the event.
// The event's start, its cycle and the items given in it live in the main state, so that a
// restart neither resets the limit nor gives it twice. A new cycle is noticed at start-up only.
class CEventController
{
public:
    static CEventController& shared() { return processWide<CEventController>(); }

    // Once, when the scene is assembled; a second call does nothing.
    void initialize();
    void generateDealsDrop(int durationSeconds, ResBundle& revenue);
    void generateExpeditionsDrop(int durationSeconds, ResBundle& revenue);
    virtual int getActiveEventID() const { return activeEventId_; }

    bool isInitialized() const { return initialized_; }
    int getItemsGenerated() const { return itemsGenerated_; }
    int getCyclesCount() const { return cyclesCount_; }
    int getStartTime() const { return startTime_; }
    int getDropItem() const { return dropItem_; }

protected:
    CEventController() = default;
    virtual ~CEventController() = default;
    friend CEventController& processWide<CEventController>();

private:
    void readParameters(const std::string& ns);
    void startCycle();
    // Rolls the tries at the chance and adds what they give, within the cycle's limit.
    void generateDrop(int tries, int chance, ResBundle& revenue);
    bool canDrop() const;

    int activeEventId_ = 0;
    bool initialized_ = false;
    int maxItemsPerCycle_ = 0;
    int itemsGenerated_ = 0;
    bool dynamicDropRate_ = false;
    int maxItemsPerDeal_ = 0;
    int maxItemsPerExpedition_ = 0;
    int dealsDropRate_ = 0;
    int expeditionsDropRate_ = 0;
    int cycleDuration_ = 0;
    int cyclesCount_ = 0;
    int startTime_ = 0;
    int dropItem_ = 0;
};
