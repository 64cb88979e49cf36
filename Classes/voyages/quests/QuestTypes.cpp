/*
 * Translates between the quest kinds and rec-type ids by way of the kind's name in the constants
 * table; the name-to-kind map is built on the first lookup and lives until it is dropped.
 */
#include "voyages/quests/QuestTypes.h"

#include <map>
#include <memory>
#include <string>

#include "core/tables/constants/ManagerConstant.h"

namespace {

std::unique_ptr<std::map<std::string, kQuestType>>& questTypes()
{
    static std::unique_ptr<std::map<std::string, kQuestType>> types;
    return types;
}

const char* questTypeName(kQuestType type)
{
    switch (type) {
    case kQuestTypeRegular:
        return "minor_quest";
    case kQuestTypeStory:
        return "story_quest";
    case kQuestTypeEvent:
        return "event_quest";
    case kQuestTypeNone:
        break;
    }
    return nullptr;
}

} // namespace

void generateQuestTypesMap()
{
    if (questTypes()) return;
    // These names must match those in questTypeName, or a kind turned into an id would not come
    // back as the same kind.
    questTypes() = std::make_unique<std::map<std::string, kQuestType>>(
        std::map<std::string, kQuestType>{{"story_quest", kQuestTypeStory},
                                          {"minor_quest", kQuestTypeRegular},
                                          {"event_quest", kQuestTypeEvent}});
}

void dropQuestTypesMap()
{
    questTypes().reset();
}

int getQuestTypeID(kQuestType type)
{
    const char* name = questTypeName(type);
    return name ? ManagerConstant::getConstantID(name) : 0;
}

kQuestType getQuestType(int recTypeId)
{
    // Building on demand lets a lookup work even after dropQuestTypesMap.
    generateQuestTypesMap();
    const std::string& name = ManagerConstant::getConstantName(recTypeId);
    const auto found = questTypes()->find(name);
    return found == questTypes()->end() ? kQuestTypeNone : found->second;
}
