#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The one source of chance for the whole program: drops, reputation rolls, settler walks. It is
// seeded from the system at start; a test or the driver seeds it, or replaces it outright, so that
// a scenario plays the same way every time. Safe to call from any thread.
class Random
{
public:
    using Source = std::function<uint32_t()>;

    // 32 uniform bits, the unit everything else is made of.
    static uint32_t next32();
    // Uniform in [low, high], both included; low when high < low.
    static int range(int low, int high);
    // Uniform in [0, 1).
    static float unit();

    // Restarts the built-in generator from a seed; the same seed gives the same sequence.
    static void seed(uint64_t seed);
    // Draws from the given function instead; an empty one goes back to the built-in generator.
    static void setSource(Source source);
};

} // namespace engine
