#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace driver {

// How a script is run: the host's options for every start of the game, and the seams.
struct DriveSettings
{
    std::string script;
    std::vector<std::string> hostArgs; // --size, --lang; the data folder is added here
    std::string dataFolder;            // empty: a fresh one, removed after a passing run
    std::string dataTemplate;          // copied into the fresh folder before the first start
    std::string shotsFolder = "shots";
    uint64_t seed = 1;
    double unixTime = 1.7e9;
    // Before every step but the first the game restarts and the driver waits for the island, as
    // a player who closed the game and came back: the save must carry each step.
    bool restartAtSteps = false;
};

// Plays a script from its first line to its last, each start of the game a process of its own on
// the same data folder. Prints "SCRIPT:LINE: reason" on the first failure and every missing file
// and text at the end; returns 0 only when every line passed and nothing was missing.
int runScript(const DriveSettings& settings);

} // namespace driver
