/*
 * Checks that time and randomness can be replaced for tests and come back afterwards. The clock
 * part swaps the wall and monotonic sources and moves them by hand; the random part covers
 * seeding, bounds and a replaced source with extreme values.
 */
#include "engine/base/Clock.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>

TEST(Clock, ManualClockDrivesBothClocksUntilItGoes)
{
    const double systemNow = static_cast<double>(std::time(nullptr));
    // The margin covers the fraction that time() cuts off and the time the calls take.
    EXPECT_NEAR(engine::Clock::unixTime(), systemNow, 2.0);
    {
        engine::ManualClock manual(1000.75, 50);
        EXPECT_EQ(engine::Clock::unixTime(), 1000.75);
        EXPECT_EQ(engine::Clock::unixSeconds(), 1000);
        EXPECT_EQ(engine::Clock::monotonic(), 50);
        manual.advance(86400);
        // One advance moves both clocks: 1000.75 + 86400 = 87400.75, cut to 87400, and 50 + 86400
        // = 86450.
        EXPECT_EQ(engine::Clock::unixSeconds(), 87400);
        EXPECT_EQ(engine::Clock::monotonic(), 86450);
        manual.setUnixTime(-0.5); // wall time may jump, even backwards
        // Whole seconds round down and not towards zero, so -0.5 gives -1.
        EXPECT_EQ(engine::Clock::unixSeconds(), -1);
        EXPECT_EQ(engine::Clock::monotonic(), 86450);
    }
    EXPECT_NEAR(engine::Clock::unixTime(), systemNow, 2.0);
    const double a = engine::Clock::monotonic();
    EXPECT_LE(a, engine::Clock::monotonic());

    // A source may itself read the clock without deadlocking.
    engine::Clock::setMonotonicSource([] { return engine::Clock::unixTime() * 0 + 7; });
    EXPECT_EQ(engine::Clock::monotonic(), 7);
    engine::Clock::setMonotonicSource(nullptr);
}

TEST(Random, SeedRepeatsTheSequenceAndRangesStayInBounds)
{
    engine::Random::seed(12345);
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(engine::Random::next32());
    engine::Random::seed(12345);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(engine::Random::next32(), first[static_cast<size_t>(i)]);
    engine::Random::seed(12346);
    EXPECT_NE(engine::Random::next32(), first[0]);

    // Every value of a small range turns up about equally often, and nothing outside it.
    int counts[7] = {};
    for (int i = 0; i < 70000; ++i) {
        const int value = engine::Random::range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
        ++counts[value + 3];
    }
    // 70000 draws over 7 values give 10000 each on average. The seed set above is fixed, so the
    // counts repeat from run to run.
    for (int count : counts) EXPECT_NEAR(count, 10000, 600);
    EXPECT_EQ(engine::Random::range(5, 5), 5);
    // With the bounds reversed the first one is returned.
    EXPECT_EQ(engine::Random::range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        const float unit = engine::Random::unit();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
    }
}

TEST(Random, ReplacedSourceFeedsEveryDraw)
{
    engine::Random::setSource([] { return 0xFFFFFFFFu; });
    EXPECT_EQ(engine::Random::next32(), 0xFFFFFFFFu);
    EXPECT_EQ(engine::Random::range(0, 99), 99);
    // This range holds 2^32 values, a count that does not fit into 32 bits, and the largest draw
    // must still map to the top value.
    EXPECT_EQ(engine::Random::range(INT_MIN, INT_MAX), INT_MAX);
    // The largest draw turned into a float rounds up to 2^32, so a plain division by 2^32 would
    // give exactly 1 here.
    EXPECT_LT(engine::Random::unit(), 1.0f);
    engine::Random::setSource([] { return 0u; });
    EXPECT_EQ(engine::Random::range(10, 20), 10);
    EXPECT_EQ(engine::Random::unit(), 0.0f);
    engine::Random::setSource(nullptr);
    // A single draw may rightly be 0, so two are combined; a source still stuck at 0 would fail.
    EXPECT_NE(engine::Random::next32() | engine::Random::next32(), 0u);
}
