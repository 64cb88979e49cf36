#pragma once

#include <map>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/tables/base/BaseManager.h"
#include "core/tables/objects/ObjectTypes.h"
#include "core/utils/Singleton.h"

// Which bundle serves which purpose and act number of an object (table "objectact").
class ManagerObjectResBundles : public CCBaseManager
{
public:
    static ManagerObjectResBundles& sharedManager();

    bool init() override;

    // The shared empty bundle when nothing is defined.
    static const ResBundle& getResBundle(int objectId, kObjectResBundleType type, int actNumber);
    static kObjectResBundleType getResBundleType(int recTypeId);
    // act number -> bundle id; the map is left alone when the object has none of that purpose.
    static void fetchObjectResBundlesIDs(int objectId, kObjectResBundleType type,
                                         std::map<int, int>& out);

private:
    ManagerObjectResBundles();
    friend ManagerObjectResBundles& processWide<ManagerObjectResBundles>();

    std::map<int, kObjectResBundleType> types_;
    std::map<int, std::map<kObjectResBundleType, std::map<int, int>>> index_;
};

// The resource packs of every bundle (table "objectact_resource").
class ManagerObjectResources : public CCBaseManager
{
public:
    static ManagerObjectResources& sharedManager();

    bool init() override;

    static const ResBundle& getResBundle(int objectactId);

private:
    ManagerObjectResources();
    friend ManagerObjectResources& processWide<ManagerObjectResources>();

    std::map<int, ResBundle> bundles_;
};

// A required building of an upgrade (object, least grade, count), or a port phenomenon.
class ObjectRelationData
{
public:
    ObjectRelationData() = default;
    ObjectRelationData(int objectId, int param1, int param2)
        : objectId_(objectId),
          param1_(param1),
          param2_(param2)
    {}

    int getObjectID() const { return objectId_; }
    void setObjectID(int id) { objectId_ = id; }
    int getParam1() const { return param1_; }
    void setParam1(int value) { param1_ = value; }
    int getParam2() const { return param2_; }
    void setParam2(int value) { param2_ = value; }
    // Filled in by the dependency check: how many such buildings the player has.
    int getParam3() const { return param3_; }
    void setParam3(int value) { param3_ = value; }

private:
    int objectId_ = 0;
    int param1_ = 0;
    int param2_ = 0;
    int param3_ = 0;
};

// An upgrade dependency: object id, its least grade (param1) and how many (param2).
using GradeDependency = ObjectRelationData;
using ObjectRelations = std::vector<ObjectRelationData>;

// Upgrade dependencies and port phenomena (table "object_ref").
class ManagerObjectRelations : public CCBaseManager
{
public:
    static ManagerObjectRelations& sharedManager();

    bool init() override;

    static const ObjectRelations& getGradeDependencies(int objectId, int grade);
    static const ObjectRelations& getPortPhenomenons(int objectId);

private:
    ManagerObjectRelations();
    friend ManagerObjectRelations& processWide<ManagerObjectRelations>();

    std::map<int, std::map<int, ObjectRelations>> dependencies_;
    std::map<int, ObjectRelations> phenomena_;
};
