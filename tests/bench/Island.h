#pragma once

namespace bench {

// What the benchmark's island holds once it is filled.
struct IslandSize
{
    int objects = 0;
    int settlers = 0;
    int lockedAreas = 0;
    int readyDeals = 0;
    int collecting = 0; // buildings whose collect bar still runs
};

// Fills the shown island the way play would, through the game's own map controller and object
// factory: every locked area opens, buildings, decorations and flora of the shipped content go
// onto free cells until `objects` stand, residents arrive until there are `settlers`, and
// `readyDeals` production buildings and dwellings hold a finished deal's yield. Every change is
// saved, in one transaction, and the intro and the tutorial count as played, so that the next start
// comes straight to this island.
IslandSize fillIsland(int objects, int settlers, int readyDeals);

// What stands on the island now.
IslandSize measureIsland();

// Takes placed objects off the island as the game removes one, until `objects` are left, the
// last placed first. They fade out over a second.
void thinIsland(int objects);

} // namespace bench
