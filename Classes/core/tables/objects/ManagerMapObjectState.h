#pragma once

#include <map>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/tables/base/RecordTable.h"
#include "core/utils/ObserverList.h"
#include "core/utils/Singleton.h"

// The stored state of one object the player owns, placed or kept in the storage.
class MapObjectState
{
public:
    int getUniqueID() const { return uniqueId; }
    int getObjectID() const { return objectId; }
    int getGridX() const { return gridX; }
    int getGridY() const { return gridY; }
    int getGrade() const { return grade; }
    int getActiveDeal() const { return activeDeal; }
    int getActionStartTime() const { return actionStartTime; }
    int getInStorageFlag() const { return inStorage; }
    int getGoodGenerated() const { return goodGenerated; }
    const ResBundle& getDealRevenue() const { return dealRevenue; }

    int uniqueId = 0;
    int objectId = 0;
    int gridX = 0;
    int gridY = 0;
    int grade = 0; // during an upgrade, the grade being built
    int activeDeal = 0;
    int actionStartTime = 0;
    int inStorage = 0;
    int goodGenerated = 0;
    ResBundle dealRevenue; // the drop waiting to be collected; kept in "object_drop"
};

// What a live map object offers the table that saves and loads it.
class MapObjectStateProtocol
{
public:
    virtual ~MapObjectStateProtocol() = default;
    virtual int getObjectID() const = 0;
    virtual int getObjectUniqueID() const = 0;
    virtual int getObjectGridX() const = 0;
    virtual int getObjectGridY() const = 0;
    virtual int getObjectGrade() const = 0;
    virtual int getObjectActiveDeal() const = 0;
    virtual int getObjectActionStartTime() const = 0;
    virtual int getObjectInStorageFlag() const = 0;
    virtual int getGoodGenerated() const = 0;
    virtual const ResBundle& getDealRevenue() const = 0;
    virtual void setObjectUniqueID(int id) = 0;
    virtual void setObjectGridX(int x) = 0;
    virtual void setObjectGridY(int y) = 0;
    virtual void setObjectGrade(int grade) = 0;
    virtual void setObjectActiveDeal(int deal) = 0;
    virtual void setObjectActionStartTime(int time) = 0;
    virtual void setObjectInStorageFlag(int flag) = 0;
    virtual void setGoodGenerated(int amount) = 0;
    virtual void setDealRevenue(const ResBundle& revenue) = 0;
};

// Told once per frame when stored object states changed.
class MapObjectsTracker
{
public:
    virtual ~MapObjectsTracker() = default;
    virtual void onObjectStatesChanged() = 0;
};

// The player's placed and stored objects (table "u_object"), with their pending drops. Objects
// save themselves after every change; only what differs from the stored copy is written.
class ManagerMapObjectState : public CCStateTable<MapObjectState>
{
public:
    static ManagerMapObjectState& sharedManager();

    bool init() override;
    // Tells the trackers when anything changed since the last frame.
    virtual void update(float dt);
    virtual bool objectStateChanged(const MapObjectState& state,
                                    const MapObjectStateProtocol* object) const;

    void saveMapObjectState(MapObjectStateProtocol* object);
    bool loadMapObjectState(MapObjectStateProtocol* object) const;
    void removeMapObjectState(int uniqueId);
    const MapObjectState* getMapObjectState(int uniqueId) const { return storedRecord(uniqueId); }
    int getObjectID(int uniqueId) const;
    const std::map<int, MapObjectState>& getMapObjectStates() const { return storedRecords(); }
    const std::map<int, const MapObjectState*>& getStoragedObjectStates() const { return stored_; }
    // Owned objects of a kind whose grade lies in the range; a running upgrade does not count
    // its target grade yet. Stored objects count like placed ones.
    int getObjectsCount(int objectId, int minGrade, int maxGrade) const;

    void addTracker(MapObjectsTracker* tracker) { trackers_.add(tracker); }
    void removeTracker(MapObjectsTracker* tracker) { trackers_.remove(tracker); }

private:
    ManagerMapObjectState();
    friend ManagerMapObjectState& processWide<ManagerMapObjectState>();

    void reindex(const MapObjectState& state);

    std::map<int, const MapObjectState*> stored_;
    std::map<int, std::vector<int>> byObject_;
    ObserverList<MapObjectsTracker> trackers_;
    bool dirty_ = false;
};
