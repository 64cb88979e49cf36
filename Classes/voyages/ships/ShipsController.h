#pragma once

#include <map>

#include "core/utils/ObserverList.h"
#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "voyages/ships/Ship.h"

// Watches the fleet: builds and repairs that start, end or are sped up.
class IShipControllerDelegate
{
public:
    virtual ~IShipControllerDelegate() = default;
    virtual void onEventShipBuildStarted(int shipID, int uniqueID) = 0;
    virtual void onEventShipRepairStarted(int shipID, int uniqueID) = 0;
    virtual void onEventShipBuildEnded(int shipID, int uniqueID) = 0;
    virtual void onEventShipRepairEnded(int shipID, int uniqueID) = 0;
    virtual void onEventShipActionAccelerated(int shipID, int uniqueID) = 0;
};

// The player's fleet and the one place where ships are built, repaired, sped up, sent and freed.
// Callers pay before they ask. Every change of a ship is written to its row at once, except the
// travel of a tutorial voyage, which must leave no trace if the player quits half-way.
class CShipsController : public engine::Object
{
public:
    // At most this many ships of one kind.
    static constexpr int kMaxShipsPerKind = 4;
    // What a class that the design data lacks is taken to carry.
    static constexpr int kDefaultCapacity = 100;

    static CShipsController* sharedController();

    // Loads the classes and the stored ships, and starts the per-frame pass.
    void initialize();
    void update(float);

    CShip* getShip(int uniqueID) const;
    const std::map<int, engine::Ref<CShip>>& getShips() const { return ships_; }
    int getShipCapacity(int classNum) const;
    const ShipClassInfo* getShipClass(int classNum) const;
    int getMaxShipClass() const { return maxShipClass_; }
    int getReadyShipsCount(int shipID) const;
    int getAvailableShipsCount(int minClass) const;
    int getBrokenShipsCount(int shipID) const;

    // The new ship's unique id, or 0 when the kind is unknown, has no class or is at its limit.
    int buildShip(int shipID);
    void repairShip(int uniqueID);
    void speedupShipAction(int uniqueID);
    void beginShipTravel(int uniqueID, int portID);
    void endShipTravel(int uniqueID, int seconds);

    bool getSaveProgressFlag() const { return saveProgress_; }
    void setSaveProgressFlag(bool save) { saveProgress_ = save; }

    void bindShipDelegate(int uniqueID, IShipDelegate* delegate);
    void unbindShipDelegate(int uniqueID, IShipDelegate* delegate);
    void addDelegate(IShipControllerDelegate* delegate) { delegates_.add(delegate); }
    void removeDelegate(IShipControllerDelegate* delegate) { delegates_.remove(delegate); }

private:
    CShipsController() = default;

    void loadShipClasses();
    void loadShips();
    void onEndShipRepair(int uniqueID, int shipID);
    void onEndShipBuild(int uniqueID, int shipID);
    static bool readyAtHome(const CShip& ship);

    std::map<int, engine::Ref<CShip>> ships_;
    std::map<int, ShipClassInfo> classes_;
    int maxShipClass_ = 0;
    bool saveProgress_ = true;
    bool initialized_ = false;
    ObserverList<IShipControllerDelegate> delegates_;
};
