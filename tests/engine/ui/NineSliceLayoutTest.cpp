/*
 * Checks how a picture is cut into nine pieces and where they land in a box of another size, by
 * arithmetic alone, with no drawing. Pieces are numbered row by row from the top left, so 4 is the
 * centre.
 */
#include "engine/ui/NineSliceLayout.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Size;

void expectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_FLOAT_EQ(actual.origin.x, expected.origin.x);
    EXPECT_FLOAT_EQ(actual.origin.y, expected.origin.y);
    EXPECT_FLOAT_EQ(actual.size.width, expected.size.width);
    EXPECT_FLOAT_EQ(actual.size.height, expected.size.height);
}

TEST(NineSliceLayout, DefaultInsetsStretchOnlyEdgesAndCentre)
{
    // A 30 x 60 picture cut in thirds, stretched to 100 x 80.
    auto pieces =
        engine::layoutNineSlice({30, 60}, engine::defaultCenterInsets({30, 60}), {100, 80});
    // Source rectangles count y down from the picture's top, targets up from the box's bottom, so
    // piece 0 has source y 0 but target y 80 - 20 = 60.
    const Rect sources[9] = {{0, 0, 10, 20},  {10, 0, 10, 20},  {20, 0, 10, 20},
                             {0, 20, 10, 20}, {10, 20, 10, 20}, {20, 20, 10, 20},
                             {0, 40, 10, 20}, {10, 40, 10, 20}, {20, 40, 10, 20}};
    // Corners keep 10 x 20; the centre gets 100 - 2 x 10 = 80 by 80 - 2 x 20 = 40.
    const Rect targets[9] = {{0, 60, 10, 20}, {10, 60, 80, 20}, {90, 60, 10, 20},
                             {0, 20, 10, 40}, {10, 20, 80, 40}, {90, 20, 10, 40},
                             {0, 0, 10, 20},  {10, 0, 80, 20},  {90, 0, 10, 20}};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        expectRect(pieces[i].source, sources[i]);
        expectRect(pieces[i].target, targets[i]);
    }
}

TEST(NineSliceLayout, ExplicitInsetsIncludingOnePixelColumnAndZeroSides)
{
    // A one-point middle column: everything between the caps is that column stretched.
    auto column = engine::layoutNineSlice({21, 10}, {10, 0, 1, 10}, {121, 10});
    // The insets take the full height, which leaves the top row 0 high.
    expectRect(column[1].source, {10, 0, 1, 0});
    expectRect(column[4].source, {10, 0, 1, 10});
    // 121 less the two 10-wide caps.
    expectRect(column[4].target, {10, 0, 101, 10});
    expectRect(column[5].target, {111, 0, 10, 10});

    // No side insets: the picture stretches across, only its top and bottom rows keep size.
    auto rows = engine::layoutNineSlice({40, 30}, {0, 5, 40, 20}, {200, 50});
    EXPECT_FLOAT_EQ(rows[0].source.size.width, 0);
    EXPECT_FLOAT_EQ(rows[2].source.size.width, 0);
    expectRect(rows[1].target, {0, 45, 200, 5});
    // 50 less 5 above and 5 below.
    expectRect(rows[4].target, {0, 5, 200, 40});
    expectRect(rows[7].target, {0, 0, 200, 5});
}

TEST(NineSliceLayout, BoxSmallerThanCornersShrinksThemAndOutOfRangeInsetsAreClipped)
{
    auto small = engine::layoutNineSlice({30, 30}, {10, 10, 10, 10}, {10, 30});
    // Two 10-wide sides do not fit in 10, so both shrink to 5 and the centre to 0. The height of
    // 30 still fits, so rows stay 10 high.
    expectRect(small[3].target, {0, 10, 5, 10});
    expectRect(small[4].target, {5, 10, 0, 10});
    expectRect(small[5].target, {5, 10, 5, 10});

    auto clipped = engine::layoutNineSlice({30, 30}, {25, -5, 20, 50}, {60, 30});
    // x 25 plus 20 passes the edge at 30, so the width is cut to 5; y -5..45 becomes 0..30.
    expectRect(clipped[4].source, {25, 0, 5, 30});
    EXPECT_FLOAT_EQ(clipped[5].source.size.width, 0);
    // With no right column, the left 25 and the centre 35 fill the box.
    EXPECT_FLOAT_EQ(clipped[3].target.size.width + clipped[4].target.size.width, 60);
}

} // namespace
