#pragma once

#include <map>

#include "core/tables/base/RecordTable.h"
#include "core/utils/Singleton.h"

// One of the player's ships as stored.
class ShipState
{
public:
    virtual ~ShipState() = default;
    virtual int getUniqueID() const { return uniqueId; }
    // The ship's design object.
    virtual int getObjectID() const { return objectId; }
    virtual int getShipIsBroken() const { return broken; }
    // The expedition the ship sails with, 0 in port.
    virtual int getShipIsBusy() const { return expeditionId; }
    // Seconds travelled since the last repair.
    virtual int getTravelTime() const { return travelTime; }
    // When the running build or repair began (Unix time).
    virtual int getActionStartTime() const { return actionStartTime; }

    int uniqueId = 0;
    int objectId = 0;
    int broken = 0;
    int expeditionId = 0;
    int travelTime = 0;
    int actionStartTime = 0;
};

// What a live ship offers the table that saves and loads it.
class ShipStateProtocol
{
public:
    virtual ~ShipStateProtocol() = default;
    virtual int getShipID() const = 0;
    virtual int getUniqueID() const = 0;
    virtual int getBrokenFlag() const = 0;
    virtual int getExpeditionID() const = 0;
    virtual int getTravelTime() const = 0;
    virtual int getActionStartTime() const = 0;
    virtual void setBrokenFlag(int broken) = 0;
    virtual void setExpeditionID(int id) = 0;
    virtual void setTravelTime(int seconds) = 0;
    virtual void setActionStartTime(int time) = 0;
    virtual void setUniqueID(int id) = 0;
};

// The player's ships (table "u_ship"). A ship saves itself after every change, and only what
// differs from the stored copy is written; a new ship receives its unique id from the table.
class ManagerShipState : public CCStateTable<ShipState>
{
public:
    static ManagerShipState& sharedManager();

    // Rows of ships that the design data no longer has are left out.
    bool init() override;
    virtual bool shipStateChanged(const ShipState& state, const ShipStateProtocol* ship) const;

    bool loadShipState(ShipStateProtocol* ship) const;
    void saveShipState(ShipStateProtocol* ship);
    void removeShipState(int uniqueId) { removeRecord(uniqueId); }
    const ShipState* getShipState(int uniqueId) const { return storedRecord(uniqueId); }
    // By ascending unique id.
    const std::map<int, ShipState>& getShipStates() const { return storedRecords(); }
    int getShipsCount(int objectId) const;

private:
    ManagerShipState();
    friend ManagerShipState& processWide<ManagerShipState>();
};
