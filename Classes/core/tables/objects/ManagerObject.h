#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/tables/base/BaseManager.h"
#include "core/tables/objects/ObjectInfo.h"
#include "core/utils/Singleton.h"

// The catalogue of every kind of object (table "object"): buildings, obstacles, plants,
// decorations, ships, world-map spots, territories and resource pseudo-objects. It is also the
// front door for an object's costs, revenues, action times and upgrade dependencies.
class ManagerObject : public CCBaseManager
{
public:
    static ManagerObject& sharedManager();

    bool init() override;
    virtual const std::map<int, ObjectInfo>& getObjects() const { return objects_; }

    static const ObjectInfo* getObjectInfo(int id);
    static const ObjectInfo* getObjectInfo(const std::string& name);
    static int getObjectID(const std::string& name);
    static int getObjectID(kObjectType type, int classNum);
    static kObjectType getObjectType(int id);
    static bool isGroup(int id);
    static const std::string& getObjectAdminName(int id);
    // The rec-type name of the object's kind (the alphabetically first where names share one).
    static const char* getObjectTypeName(int id);
    static bool getObjectIDsByType(kObjectType type, std::vector<int>& out);
    static bool fetchObjectInfos(kObjectType type, std::vector<const ObjectInfo*>& out);
    // The kind bound to a rec-type id, 0 when none.
    static kObjectType registerObjectType(int recTypeId);

    static const ResBundle& getGradeCost(int id, int grade);
    static const ResBundle& getGradeRevenue(int id, int grade);
    static const ResBundle& getDealCost(int id, int deal);
    static const ResBundle& getDealRevenue(int id, int deal);
    static const ResBundle& getActionCost(int id, int actionType, int n);
    static const ResBundle& getActionRevenue(int id, int actionType, int n);
    static int getGradeTimeCost(int id, int grade);
    static int getDealTimeCost(int id, int deal);
    static int getActionTimeCost(int id, int actionType, int n);
    static bool checkGradeDependencies(int id, int grade);

private:
    ManagerObject();
    friend ManagerObject& processWide<ManagerObject>();

    std::map<int, ObjectInfo> objects_;
    std::map<std::string, int> names_;
    std::map<kObjectType, std::map<int, int>> classes_;
    std::map<std::string, kObjectType> kinds_;
};
