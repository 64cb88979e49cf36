#pragma once

#include "map/objects/live/CMapObjectLiveWalkers.h"

// The island's animals that walk: slow turtles and quick crabs, both at home on the shore.
class ObjectLiveTurtle : public CMapObjectLiveCreature
{
public:
    static ObjectLiveTurtle* create();
};

class ObjectLiveCrab : public CMapObjectLiveCreature
{
public:
    static ObjectLiveCrab* create();
};

// A sea bird crossing the whole map in a straight line, from beyond one edge to beyond another,
// then fading out and setting off the other way. It flies over everything.
class ObjectLiveAlbatross : public CMapObjectLive
{
public:
    static constexpr int kTag = 13;

    static ObjectLiveAlbatross* create();

    bool canMoveBetweenCells(const CMapGridCell*, const CMapGridCell*) override { return true; }
    void processIdleState() override;
    // Picks a new heading, a start behind the flight and the single point where it leaves.
    void startMoving();
    int getFlightDirection() const { return flightDirection_; }

    // The end of a flight from `start` along `heading` through the area (x -w .. W+w, y -h .. H+h
    // for a map W x H and a bird w x h): where the line leaves through the far side or bottom or
    // top. False when it crosses neither within the area.
    static bool flightEnd(const engine::Vec2& start, const engine::Vec2& heading,
                          const engine::Rect& area, engine::Vec2& end);

private:
    int flightDirection_ = kDirectionNone;
};
