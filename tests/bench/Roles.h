#pragma once

#include <string>

namespace bench {

// One part of the benchmark in a process of its own, on the run's folder: "seed", "start",
// "start-floor", "frames", "floor" or "sdl". Its figures are appended to figures.txt there.
// Returns the process's exit code.
int runRole(const std::string& role, const std::string& folder);

} // namespace bench
