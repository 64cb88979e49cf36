#pragma once

#include <map>
#include <vector>

#include "core/tables/base/RecordTable.h"
#include "core/utils/Singleton.h"

// What a live world-map port offers the table that saves and loads it.
class ObjectPortStateProtocol
{
public:
    virtual ~ObjectPortStateProtocol() = default;
    virtual int getObjectID() const = 0;
    virtual int getReputationGrade() const = 0;
    virtual int getResourceID() const = 0;
    virtual int getResourceAmountLeft() const = 0;
    virtual int getResourceAmountTotal() const = 0;
    virtual int getLastRefreshTime() const = 0;
    virtual bool getIsLocked() const = 0;
    virtual int getExploredFlag() const = 0;
    virtual int getDeactivatedFlag() const = 0;
    virtual void setReputationGrade(int grade) = 0;
    virtual void setResourceID(int id) = 0;
    virtual void setResourceAmountLeft(int amount) = 0;
    virtual void setResourceAmountTotal(int amount) = 0;
    virtual void setLastRefreshTime(int time) = 0;
    virtual void setIsLocked(bool locked) = 0;
    virtual void setExploredFlag(int flag) = 0;
    virtual void setDeactivatedFlag(int flag) = 0;
};

// The stored state of one port. The port speaks of "locked"; the row keeps the inverse.
class ObjectPortState
{
public:
    int getPortID() const { return portId; }
    void setPortID(int id) { portId = id; }
    int getRepGrade() const { return repGrade; }
    void setRepGrade(int grade) { repGrade = grade; }
    int getResourceID() const { return resourceId; }
    void setResourceID(int id) { resourceId = id; }
    int getResAmountLeft() const { return amountLeft; }
    void setResAmountLeft(int amount) { amountLeft = amount; }
    int getResAmountTotal() const { return amountTotal; }
    void setResAmountTotal(int amount) { amountTotal = amount; }
    int getLastRefreshTime() const { return refreshTime; }
    void setLastRefreshTime(int time) { refreshTime = time; }
    int getUnlockedState() const { return unlockedState; }
    void setUnlockedState(int state) { unlockedState = state; }
    int getExploredFlag() const { return explored; }
    void setExploredFlag(int flag) { explored = flag; }
    int getDeactivatedFlag() const { return deactivated; }
    void setDeactivatedFlag(int flag) { deactivated = flag; }

    int portId = 0;
    int repGrade = 0;
    int resourceId = 0;
    int amountLeft = 0;
    int amountTotal = 0;
    int refreshTime = 0;
    int unlockedState = 0;
    int explored = 0;
    int deactivated = 0;
};

// The world-map ports (table "u_port"): reputation, the demanded resource and its stock, and
// whether the port is open, explored and in service.
class ManagerObjectPortState : public CCStateTable<ObjectPortState>
{
public:
    using PortState = ObjectPortState;

    static ManagerObjectPortState& sharedManager();

    bool init() override { return loadStoredRecords(); }
    bool portStateChanged(const PortState& state, const ObjectPortStateProtocol* port) const;

    void savePortState(ObjectPortStateProtocol* port);
    bool loadPortState(ObjectPortStateProtocol* port) const;
    const PortState* getPortState(int portId) const { return storedRecord(portId); }
    // Clears the list and fills it with the open ports in ascending id.
    bool getUnlockedPortIDs(std::vector<int>& out) const;

private:
    ManagerObjectPortState();
    friend ManagerObjectPortState& processWide<ManagerObjectPortState>();
};

// What a live enemy spot offers the table that saves and loads it.
class IWorldMapSpotStateProtocol
{
public:
    virtual ~IWorldMapSpotStateProtocol() = default;
    virtual int getObjectID() const = 0;
    virtual int getDeactivationTime() const = 0;
    virtual bool getIsLocked() const = 0;
    virtual int getExploredFlag() const = 0;
    virtual int getType() const = 0;
    virtual void setDeactivationTime(int time) = 0;
    virtual void setExploredFlag(int flag) = 0;
    virtual void setIsLocked(bool locked) = 0;
    virtual void setType(int type) = 0;
};

// The stored state of one enemy spot. The spot speaks of "locked"; the row keeps the inverse.
class WorldMapSpotState
{
public:
    int getObjectID() const { return objectId; }
    void setObjectID(int id) { objectId = id; }
    int getDeactivationTime() const { return deactivationTime; }
    void setDeactivationTime(int time) { deactivationTime = time; }
    int getUnlockedState() const { return unlockedState; }
    void setUnlockedState(int state) { unlockedState = state; }
    int getExploredFlag() const { return explored; }
    void setExploredFlag(int flag) { explored = flag; }
    int getType() const { return type; }
    void setType(int spotType) { type = spotType; }

    int objectId = 0;
    int deactivationTime = 0;
    int unlockedState = 0;
    int explored = 0;
    int type = 0;
};

// The enemy spots of the world map (table "u_world_map_spot"): when each was beaten, whether it
// is open and explored, and which enemy waits there.
class CDTWorldMapSpotState : public CCStateTable<WorldMapSpotState>
{
public:
    using SpotState = WorldMapSpotState;

    static CDTWorldMapSpotState& sharedManager();

    bool init() override { return loadStoredRecords(); }
    bool spotStateChanged(const SpotState& state, const IWorldMapSpotStateProtocol* spot) const;

    void saveState(IWorldMapSpotStateProtocol* spot);
    bool loadState(IWorldMapSpotStateProtocol* spot) const;
    const SpotState* getSpotState(int objectId) const { return storedRecord(objectId); }

private:
    CDTWorldMapSpotState();
    friend CDTWorldMapSpotState& processWide<CDTWorldMapSpotState>();
};
