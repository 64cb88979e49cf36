#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A count of the live counted objects by their class, for finding what a long run keeps alive.
// It costs nothing until started: from then on every object is noted as it is made and dropped
// as it goes, so start it before the objects of interest are made.
class ObjectCensus
{
public:
    static void start();
    static bool started();
    // The classes of the objects alive now (their mangled names) with how many of each, the most
    // numerous first. Empty until started.
    static std::vector<std::pair<std::string, int64_t>> byClass();
};

} // namespace engine
