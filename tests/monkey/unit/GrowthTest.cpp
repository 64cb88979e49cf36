#include "monkey/Growth.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int64_t kBound = 1000;
constexpr int kSamples = 400;

// A start's samples of the island on its own: `outside(i)` objects outside the scene at the ith,
// over an island of 6,000 nodes, with a passing drop on every tenth.
monkey::LiveObjectWatch startOf(const std::function<int64_t(int)>& outside)
{
    monkey::LiveObjectWatch watch;
    for (int i = 0; i < kSamples; ++i) {
        const int64_t passing = i % 10 == 0 ? 40 : 0;
        watch.add(i, 6000 + outside(i) + passing, 6000);
    }
    return watch;
}

int64_t caches(int i)
{
    return 5000 + 5 * std::min(i, 100);
}

TEST(LiveObjectGrowth, AFreshStartOnTheSaveTellsTheIslandsGrowthFromALeak)
{
    struct Case
    {
        const char* what;
        std::function<int64_t(int)> outside;
        // What a fresh start on the save that the start left holds outside the scene.
        int64_t fresh;
        bool leak;
    };
    const Case cases[] = {
        {"caches that fill early, then hold", caches, 5000, false},
        {"objects kept on every sample", [](int i) { return caches(i) + 8 * i; }, 5000, true},
        {"land and plants added to the island", [](int i) { return caches(i) + 8 * i; },
         5000 + 8 * (kSamples - 1), false},
        {"a smaller leak on a growing island", [](int i) { return caches(i) + 12 * i; },
         5000 + 8 * (kSamples - 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const monkey::LiveObjectWatch start = startOf(c.outside);
        EXPECT_EQ(
            monkey::growthFault(start.growth(), start.endLowest(), c.fresh, kBound).has_value(),
            c.leak);
    }
}

TEST(LiveObjectGrowth, QuartersAndTheEndSkipPassingObjects)
{
    const monkey::LiveObjectWatch start = startOf([](int i) { return caches(i) + 2 * i; });
    // Lowest of the second quarter at sample 101, of the last at 301, of the end at 384.
    EXPECT_EQ(start.growth(), 2 * 301 - 2 * 101);
    EXPECT_EQ(start.endLowest(), 5500 + 2 * 384);
    EXPECT_EQ(start.lowest(), 5005 + 2);
    EXPECT_EQ(monkey::LiveObjectWatch().endLowest(), 0);
    monkey::LiveObjectWatch few;
    for (int i = 0; i < 7; ++i) few.add(i, 100 * (i + 1), 0);
    EXPECT_EQ(few.growth(), 0);
    EXPECT_EQ(few.endLowest(), 100);
}

} // namespace
