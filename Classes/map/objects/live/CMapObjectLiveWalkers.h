#pragma once

#include "map/objects/live/CMapObjectLive.h"

// Where animals may go: over land and along the shore, never between two water cells, never
// across a fence line or through the middle of one object, and never from the water onto a port
// or the castle.
class CMapObjectLiveCreature : public CMapObjectLive
{
public:
    bool canMoveBetweenCells(const CMapGridCell* a, const CMapGridCell* b) override;
    // Wanders to a random walkable cell; one that stands on no walkable edge climbs a row and
    // waits unseen until it can walk again.
    void processIdleState() override;
};

// Where the island's people may go: as animals, but not between two locked cells, nor along the
// water beside a locked cell, so people stay out of areas that the player has not opened.
class CMapObjectLivePerson : public CMapObjectLive
{
public:
    static constexpr size_t kIdleWalkPoints = 5;

    bool canMoveBetweenCells(const CMapGridCell* a, const CMapGridCell* b) override;
    // A short wander of up to five points. Without a path a visible person climbs out like a
    // stuck animal; an unseen one reappears on the goal, fading in.
    void processIdleState() override;
};

// Helpers of every walker on the grid.
namespace livewalk {

// Whether the grid corner under the walker has an edge it may take.
bool hasWalkableEdge(CMapObjectLive* walker);
// Moves the walker one grid row up (towards the top of the map).
void stepUpOneRow(CMapObjectLive* walker);
// A path from the walker to a map point with its own passability, cut to maxPoints (0: whole).
std::vector<engine::Vec2> pathTo(CMapObjectLive* walker, const engine::Vec2& goal,
                                 size_t maxPoints = 0);
// Sets the path, stops what runs and takes the first step.
void startWalk(CMapObjectLive* walker, const std::vector<engine::Vec2>& path);
// What the objects on two cells allow: no crossing from the water onto a port or the castle,
// none through one object or along a fence line.
bool objectsAllowPassing(const CMapGridCell* a, const CMapGridCell* b);

enum WanderResult {
    kWanderNoGoal,
    kWanderWalking,
    kWanderNoPath,
};
// Clears the walker's delegate and walks towards a random walkable cell, the path cut to
// maxPoints (0: whole); `goal` receives the cell drawn.
WanderResult wander(CMapObjectLive* walker, size_t maxPoints, const CMapGridCell*& goal);

} // namespace livewalk
