#pragma once

#include <string>
#include <vector>

#include "core/tables/objects/ObjectTypes.h"
#include "engine/math/Geometry.h"

// The design record of one kind of object. Records stay where they are until the next load, so
// callers may keep pointers to them across frames.
class ObjectInfo
{
public:
    int getGroupID() const { return groupId; }
    int getLocaleKeyID() const { return localeKeyId; }
    kObjectType getType() const { return type; }
    int getUserXPLevel() const { return userXPLevel; }
    int getUserResLevel() const { return userResLevel; }
    int getClassNum() const { return classNum; }
    int getEventID() const { return eventId; }
    // -1 means no limit.
    int getMaxCount() const { return maxCount; }

    int groupId = 0;
    int localeKeyId = 0;
    kObjectType type = kObjectTypeNone;
    int userXPLevel = 0;
    int userResLevel = 0;
    int classNum = 0;
    int eventId = 0;
    int maxCount = -1;
    bool movable = true;
    bool removable = true;
    int objectId = 0;
    int animationFragmentCount = 0;
    int additionalParameter = 0;
    int maxGrade = 0;
    std::string adminName;
    engine::Size size;
    engine::Vec2 anchorPoint;
    engine::Vec2 animationAnchorPoint;
    bool isGroup = false;
    std::vector<int> memberIds;
};
