#pragma once

#include <string>

#include "core/data/ResBundle.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectTypes.h"

class ObjectInfo;

// The request of a costed action: what is done (build or upgrade, deal, repair), its number (the
// grade it leads to, or the deal) and to which kind of object.
struct ObjectActionInfo
{
    int actionType = 0; // kObjectActionType
    int actionNumber = 0;
    int objectId = 0;
};

// The island's shared rules that several kinds of building need and that keep no state.

// The storage-full offer of the warehouse or of the barracks, queued as a dialog.
void showNoStorageSpacePopup();
void showNoBarracksSpacePopup();

// The first building that an upgrade to this grade still waits for: true with `out` filled (the
// required kind, its least grade, how many are needed and, as param3, how many there are); false
// when every requirement is met.
bool getUncompliedGradeDependency(GradeDependency& out, int objectId, int grade);

// Locked areas are numbered by the parameters of "territory_indices", one per territory object,
// named by its admin name. 0 means no area.
int getAreaIndex(const char* adminName);
int getAreaIndex(const ObjectInfo* info);
int getAreaIndex(int objectId);
// The admin name of the territory object of an area; empty when none carries that index.
std::string getAreaObjectName(int areaIndex);
int getAreaObjectID(int areaIndex);

// Whether a kind stays out of the shop until a quest is done: it is while the quest it needs is
// neither running nor finished.
bool objectLockedByQuest(int objectId);

// What the player lacks of a cost, added to `missing`, whose main resource becomes the cost's:
// settlers count as the free ones, consumables as the stored amount, and nothing else is ever
// missing. An empty cost leaves `missing` alone.
void getMissingResources(const ResBundle& cost, ResBundle& missing);
// The same for an action's cost as the design tables give it.
void getMissingResources(const ObjectActionInfo& action, ResBundle& missing);
