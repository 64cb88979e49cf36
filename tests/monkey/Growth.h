#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace monkey {

// Live counted objects at moments when the island shows on its own. Caches fill as windows open
// for the first time, so a start's count is compared between the second quarter of its samples
// and the last: the lowest of each, which skips passing drops and particles.
class LiveObjectWatch
{
public:
    struct Sample
    {
        int64_t step = 0;
        int64_t live = 0;  // engine objects alive
        int64_t nodes = 0; // of them, the scene's nodes
    };

    void add(int64_t step, int64_t live, int64_t nodes) { samples_.push_back({step, live, nodes}); }
    const std::vector<Sample>& samples() const { return samples_; }
    // Growth of the objects outside the scene (caches, models, anything leaked); the island's
    // nodes grow with what the player builds. Zero with fewer than eight samples.
    int64_t growth() const;
    // The lowest count outside the scene over the last few samples, where the start ended; zero
    // with none.
    int64_t endLowest() const;
    static constexpr size_t kEndSamples = 16;
    // The lowest count outside the scene; zero with none.
    int64_t lowest() const;
    // "N samples, live A..B, outside the scene C..D, growth G".
    std::string summary() const;

private:
    int64_t lowestOf(size_t from, size_t to) const;

    std::vector<Sample> samples_;
};

// The island's own state outside the scene grows too: land bought adds its grid cells, and weeks
// away fill it with plants, trees and rubbish. A fresh start of the game on the save that a start
// left holds all of that and none of what leaked, so growth between the quarters is a leak only
// when the start also ended holding more than that fresh start by more than the bound. `grew` and
// `end` are the start's growth() and endLowest(), `fresh` the fresh start's lowest(). Returns the
// fault, or nothing.
std::optional<std::string> growthFault(int64_t grew, int64_t end, int64_t fresh, int64_t bound);

} // namespace monkey
