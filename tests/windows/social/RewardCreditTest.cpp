#include <gtest/gtest.h>

#include <vector>

#include "windows/social/common/RewardCredit.h"

using engine::Vec2;

// Drops that start side by side in a reward row (their icons a figure's width apart, one a little
// higher) end their step in one row: evenly spaced far enough that a drop's "+N" clears the next
// drop's picture, centred on the starts, above the highest of them. A lone drop does not step.
TEST(DropSteps, SideBySideDropsStepApartIntoOneRowAboveThem)
{
    EXPECT_TRUE(dropSteps({}).empty());
    const std::vector<Vec2> lone = dropSteps({Vec2(200, 80)});
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_EQ(lone[0], Vec2());

    const std::vector<Vec2> starts{Vec2(300, 100), Vec2(322, 100), Vec2(341, 104)};
    const std::vector<Vec2> steps = dropSteps(starts);
    ASSERT_EQ(steps.size(), starts.size());
    std::vector<Vec2> ends;
    for (size_t i = 0; i < starts.size(); ++i) ends.push_back(starts[i] + steps[i]);
    const float gap = ends[1].x - ends[0].x;
    EXPECT_GE(gap, 45.0f);
    EXPECT_FLOAT_EQ(ends[2].x - ends[1].x, gap);
    EXPECT_FLOAT_EQ((ends[0].x + ends[1].x + ends[2].x) / 3, (300.0f + 322.0f + 341.0f) / 3);
    for (const Vec2& end : ends) {
        EXPECT_FLOAT_EQ(end.y, ends[0].y);
        EXPECT_GT(end.y, 104.0f);
    }
}
