#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace driver {

// What the game process of the driver starts with. The driver passes the host's own options
// through (size, language, data folder) and adds the seams it owns.
struct PlayerSettings
{
    std::vector<std::string> hostArgs;
    uint64_t seed = 1;
    double unixTime = 1.7e9; // the game's wall clock at launch
    std::string shotsFolder;
};

// Runs the game through the host's own parts (data folder, window, JVM, renderer class, input)
// headless, on a hand-driven clock, taking script lines from fd 3 and answering on fd 4:
//   "ready T" once launched, then for each line "missing file|text NAME"... and "ok T SPF" or
//   "fail REASON" (T: the game's Unix time, SPF: wall seconds per frame). "frames N" runs frames,
//   "quit" shuts the game down in order and answers "bye". Returns the process's exit code.
int runPlayer(const PlayerSettings& settings);

} // namespace driver
