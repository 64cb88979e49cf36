#pragma once

// The kinds of quest, bound to rec-type names through the constants table.
enum kQuestType {
    kQuestTypeRegular = 0,
    kQuestTypeStory = 1,
    kQuestTypeEvent = 2,
    kQuestTypeNone = 3,
};

// Builds the map from kind name to kind once; dropQuestTypesMap frees it.
void generateQuestTypesMap();
void dropQuestTypesMap();
// The rec-type id of the kind's name, 0 when it has none.
int getQuestTypeID(kQuestType type);
// The kind of a rec-type id; kQuestTypeNone for an id without a known name.
kQuestType getQuestType(int recTypeId);
