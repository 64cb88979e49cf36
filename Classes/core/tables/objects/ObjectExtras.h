#pragma once

#include <map>
#include <vector>

#include <json/value.h>

#include "core/data/ResBundle.h"
#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// The revenue waiting on each placed object to be collected (table "object_drop"). The map-object
// state table reads the rows back at start-up.
class ManagerObjectDrop : public CCBaseManager
{
public:
    static ManagerObjectDrop& sharedManager();

    bool init() override { return true; }

    // Replaces the object's rows with the bundle's packs, in one transaction.
    static void saveDrop(int uniqueId, const ResBundle& drop);
    static void deleteDrop(int uniqueId);

private:
    ManagerObjectDrop();
    friend ManagerObjectDrop& processWide<ManagerObjectDrop>();
};

// Particle effects listed per object (table "object_particles").
class ManagerObjectParticles : public CCBaseManager
{
public:
    static ManagerObjectParticles& sharedManager();

    bool init() override { return true; }

    // The rows of the object, all columns; an empty array when none.
    static Json::Value getParticlesForObject(int objectId);

private:
    ManagerObjectParticles();
    friend ManagerObjectParticles& processWide<ManagerObjectParticles>();
};

// The voyage parameters of a world-map port, event port or enemy spot. Durations are seconds.
class ObjectPortConfig
{
public:
    int getObjectID() const { return objectId; }
    float getFoodRate() const { return foodRate; }
    int getCapacityMin() const { return capacityMin; }
    int getCapacityMax() const { return capacityMax; }
    int getXPRevenue() const { return xpRevenue; }
    int getMinShipClassNum() const { return minShipClassNum; }
    int getExpeditionDuration() const { return expeditionDuration; }
    int getRepGradeInitial() const { return repGradeInitial; }
    int getRepGradeLifetime() const { return repGradeLifetime; }
    float getRepGradeUpChance() const { return repGradeUpChance; }

    int objectId = 0;
    float foodRate = 0;
    int capacityMin = 0;
    int capacityMax = 0;
    int xpRevenue = 0;
    int minShipClassNum = 0;
    int expeditionDuration = 0;
    int repGradeInitial = 0;
    int repGradeLifetime = 0;
    float repGradeUpChance = 0;
};

// Table "object_port".
class ManagerObjectPort : public CCBaseManager
{
public:
    static ManagerObjectPort& sharedManager();

    bool init() override;

    static const ObjectPortConfig* getPortInfo(int objectId);
    static const std::vector<int>& getPortObjectIDs() { return sharedManager().ids_; }

private:
    ManagerObjectPort();
    friend ManagerObjectPort& processWide<ManagerObjectPort>();

    std::map<int, ObjectPortConfig> ports_;
    std::vector<int> ids_;
};
