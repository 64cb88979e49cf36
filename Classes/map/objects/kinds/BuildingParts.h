#pragma once

#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/resources/ResourceInfo.h"
#include "map/objects/static/CMapObjectStatic.h"

class CollectProgressBar;
class ObjectLiveSettler;

// What a building's floating icon shows: nothing (the idle look), the hammer of a grade action,
// the shovel of an exploration, or a resource.
enum kObjectIcon : int {
    kObjectIconNone = 0,
    kObjectIconBuild = 1,
    kObjectIconShovel = 2,
    kObjectIconResource = 3,
};

// The parts that most buildings share: the collect bar as the badge it is, and what a worker does
// on arrival at a building being built or upgraded.

// The settler behind a live object, or null for any other walker.
ObjectLiveSettler* asSettler(CMapObjectLive* object);

// The object's collect bar, or null while none is showing.
CollectProgressBar* collectBarOf(const CMapObjectStatic& object);
// Starts filling the collect bar, when one is showing.
void startCollectBar(const CMapObjectStatic& object);
// Starts the bar of a collect and credits what it collects at once; the full bar then shows the
// drop. Without a bar (its picture missing) the collect ends here.
void startCollect(CMapObjectStatic& object);

// The tutorial's step as one object sees it: whether a step runs, what it asks the player to do,
// whether it names this object or keeps it out of reach, and the quest the step belongs to.
struct TutorialStepView
{
    bool active = false;
    kQTaskType task = kQTaskTypeNone;
    bool allowed = false;
    bool locked = false;
    int questNum = 0;
};
TutorialStepView tutorialStepFor(int objectId);

// The collect tap: a bounce, the building half faded, a flash of the selection, the press sound,
// and the bar of the waiting revenue's main resource starting to fill.
void beginCollect(CMapObjectStatic& building);
// The building's picture back to full once the revenue is collected.
void unfadeAfterCollect(CMapObjectStatic& building);

// A worker who arrives at a grade action hammers away at the given point of the building, faster
// once the action was paid to speed up, with dust rising where he works.
void runGradeWork(CMapObjectStatic& building, CMapObjectLive* settler, const engine::Vec2& at);

// A building whose finished deals leave resources waiting for a tap. It shows what waits as a
// floating resource icon, red while none of it would fit, and watches the storage so that the
// icon turns valid again as soon as room is made.
class RevenueBuilding : public CMapObjectStatic, public IResourcesListener
{
public:
    void onResourceAmountChanged(int resourceId, int amount, int oldAmount) override;
    void onResourceLimitChanged(int resourceId, int limit) override;

protected:
    ~RevenueBuilding() override;

    // With nothing waiting the building stops listening and its icon goes (hidden with the idle
    // look, or removed); otherwise it listens to the waiting resources and shows the main one.
    enum class EmptyIcon { kIdle, kRemoved };
    void showPendingRevenue(EmptyIcon empty);
    // Marks the icon invalid exactly when nothing of the waiting revenue would fit.
    void markRevenueIcon();
};
