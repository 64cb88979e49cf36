#pragma once

// What the world map's parts say to each other.

// The kind of a spot on the chart, as its node reports it.
enum kWorldMapSpotType : int {
    kWorldMapSpotTypePort = 1,
    kWorldMapSpotTypeEventPort = 2,
    kWorldMapSpotTypeEnemySpot = 3,
};

// The world map's controller hears from its view which spots have a node on the chart; only
// those are offered to the player in the voyage windows.
class WorldMapViewDelegate
{
public:
    virtual ~WorldMapViewDelegate() = default;
    virtual void onSpotBeganExistence(int objectId) = 0;
    virtual void onSpotEndedExistence(int objectId) = 0;
};

// The view that draws a model. The model keeps it but has nothing to tell it: the spot objects
// report their own changes.
class WorldMapModelDelegate
{
public:
    virtual ~WorldMapModelDelegate() = default;
};

// Told when the sea battle at an enemy spot is over (the enemy sank).
class IShipsBattleViewDelegate
{
public:
    virtual ~IShipsBattleViewDelegate() = default;
    virtual void onShipsBattleEnded(int spotId) = 0;
};
