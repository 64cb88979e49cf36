#include <cmath>
#include <vector>

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "interface/list/CScrollListView.h"
#include "tests/interface/InterfaceHarness.h"

using engine::Ref;
using engine::Vec2;
using interface_test::InterfaceHarness;

namespace {

constexpr float kRow = 50;

// Rows of one size; row 3 holds a button. It records what the list told it.
struct Rows : CScrollListViewDelegate
{
    explicit Rows(unsigned n, ScrollListMode m = kScrollListModeVertical) : count(n), mode(m) {}
    void listNumberOfRows(CScrollListView*, ScrollListData& data) override
    {
        data.rowCount = count;
    }
    void listCellForRow(CScrollListView*, ScrollListData& data) override
    {
        CScrollListCell* cell = CScrollListCell::node();
        cell->setContentSize({kRow, kRow});
        cell->setOpacity(0);
        if (data.row == 3) {
            auto* button = engine::MenuItem::create([this](engine::MenuItem*) { ++pressed; });
            button->setContentSize({20, 20});
            button->setPosition(10, 10);
            auto* menu = engine::Menu::create({button});
            menu->setPosition(0, 0);
            cell->addChild(menu);
        }
        ++built;
        data.cell = cell;
    }
    void listDidClickCellAtRow(CScrollListView*, ScrollListData& data) override
    {
        clicked.push_back(static_cast<int>(data.row));
        EXPECT_NE(data.touch, nullptr);
        EXPECT_NE(data.cell, nullptr);
    }
    void listDidScrollToRow(CScrollListView*, ScrollListData& data) override
    {
        restedAt.push_back(static_cast<int>(data.row));
    }
    unsigned count;
    ScrollListMode mode;
    int built = 0;
    int pressed = 0;
    std::vector<int> clicked;
    std::vector<int> restedAt;
};

// A list of 200 x 300 points at (100, 100), on screen.
class ScrollList
{
public:
    ScrollList(InterfaceHarness& harness, Rows& rows, ScrollListMode mode = kScrollListModeVertical)
        : harness_(harness)
    {
        list_ = CScrollListView::create(mode);
        list_->setContentSize(mode == kScrollListModeVertical ? engine::Size(200, 300)
                                                              : engine::Size(300, 200));
        list_->setPosition(100, 100);
        list_->setDelegate(&rows);
        list_->setSeparatorStyle(0);
        WindowsQueueController::sharedController().getView()->addChild(list_);
        harness_.frames(1);
    }
    ~ScrollList() { list_->removeFromParent(true); }
    CScrollListView* operator->() const { return list_.get(); }

    // A finger down at one point that moves to another over the given frames, then lifts.
    void drag(Vec2 from, Vec2 to, int frames)
    {
        engine::Touch touch(1, from);
        std::vector<engine::Touch*> touches{&touch};
        auto& dispatcher = engine::Director::shared().getTouchDispatcher();
        dispatcher.touchesBegan(touches);
        harness_.frames(1);
        for (int i = 1; i <= frames; ++i) {
            touch.moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            dispatcher.touchesMoved(touches);
            harness_.frames(1);
        }
        dispatcher.touchesEnded(touches);
    }
    // Where the content stands along the list's axis, in points into the rows.
    float offset() const
    {
        const Vec2 at = list_->getContentLayer()->getPosition();
        return list_->getMode() == kScrollListModeVertical ? at.y : -at.x;
    }
    // The rows that have cells, in order.
    std::vector<int> builtRows() const
    {
        std::vector<int> rows;
        for (engine::Node* child : list_->getContentLayer()->getChildren())
            rows.push_back(child->getTag());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

private:
    InterfaceHarness& harness_;
    Ref<CScrollListView> list_;
};

bool onBoundary(float offset)
{
    return std::fabs(offset / kRow - std::round(offset / kRow)) < 1e-3f;
}

} // namespace

// Only the rows in sight have cells; a short drag is a tap on its row; a throw comes to rest on a
// row boundary and reports the row it rests on.
TEST(ScrollList, BuildsOnlyVisibleRowsAndThrowsRestOnARowBoundary)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    Rows rows(20);
    ScrollList list(harness, rows);
    EXPECT_EQ(list.builtRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(list->allRowsFit());
    EXPECT_FLOAT_EQ(list->getUpperBound(), 14 * kRow);

    list.drag({150, 325}, {250, 335}, 4); // 10 points along the list: no slide
    EXPECT_EQ(rows.clicked, std::vector<int>{1});
    EXPECT_EQ(list->getSelectedRow(), 1);
    harness.seconds(0.1f);
    EXPECT_FLOAT_EQ(list.offset(), 0);

    rows.restedAt.clear();
    list.drag({200, 150}, {200, 330}, 6);
    EXPECT_EQ(rows.clicked.size(), 1u); // a slide is no tap
    harness.seconds(2.5f);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_GT(list.offset(), 180);
    EXPECT_TRUE(onBoundary(list.offset())) << list.offset();
    ASSERT_FALSE(rows.restedAt.empty());
    const int first = static_cast<int>(std::round(list.offset() / kRow));
    EXPECT_EQ(rows.restedAt.back(), first);
    EXPECT_EQ(list.builtRows().front(), first);
    EXPECT_LE(list.builtRows().size(), 7u);
}

// A finger that catches a throw holds the list, and the lift carries it on to the nearest row
// boundary, never leaving it between two; the row it lifted on is the selected one.
TEST(ScrollList, ATapThatCatchesAThrowRestsOnARow)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    Rows rows(20);
    ScrollList list(harness, rows);
    list.drag({200, 150}, {200, 330}, 6);
    for (int i = 0; i < 30 && onBoundary(list.offset()); ++i) harness.frames(1);
    ASSERT_TRUE(list->isAutoScrolling());
    ASSERT_FALSE(onBoundary(list.offset())) << list.offset();

    list.drag({200, 250}, {200, 250}, 2);
    harness.seconds(1.5f);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_TRUE(onBoundary(list.offset())) << list.offset();
    ASSERT_EQ(rows.clicked.size(), 1u);
    CScrollListCell* tapped = list->cellAtRow(rows.clicked.front());
    ASSERT_NE(tapped, nullptr);
    EXPECT_TRUE(tapped->isSelected());
}

// Pulled past its first row the content gives a quarter of the list at most, then springs back
// in the overshoot's share of a row times the deceleration time.
TEST(ScrollList, EndsGiveAQuarterAndSpringBack)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    Rows rows(20);
    ScrollList list(harness, rows);
    list->setDecelerationTime(1.0f);
    list.drag({200, 350}, {200, 120}, 1);   // pulled down by 230 points
    EXPECT_NEAR(list.offset(), -75, 1e-3f); // a quarter of 300
    // 75 points back is 1.5 rows: 1.5 s, slowing down all the way.
    harness.seconds(0.75f);
    EXPECT_NEAR(list.offset(), -75.0f / 4, 1.5f);
    harness.seconds(0.55f);
    EXPECT_LT(list.offset(), -0.5f);
    harness.seconds(0.25f);
    EXPECT_NEAR(list.offset(), 0, 1e-3f);
    EXPECT_EQ(list->getState(), kScrollListStateIdle);
}

// Scrolling from code stops at the last full page, reports the current row when already there,
// and does nothing when every row fits; a list that fits still reports taps.
TEST(ScrollList, ScrollsFromCodeWithinItsRows)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    Rows rows(20);
    ScrollList list(harness, rows);
    list->scrollCellsToRow(0, false);
    EXPECT_EQ(rows.restedAt, std::vector<int>{0});
    EXPECT_EQ(rows.built, 6);

    list->scrollCellsToRow(99, false);
    EXPECT_FLOAT_EQ(list.offset(), 14 * kRow);
    EXPECT_EQ(rows.restedAt.back(), 14);
    EXPECT_EQ(list.builtRows(), (std::vector<int>{14, 15, 16, 17, 18, 19}));

    list->scrollCellsToRow(4, true);
    EXPECT_EQ(list->getState(), kScrollListStateScrolling);
    harness.seconds(1.2f);
    EXPECT_FLOAT_EQ(list.offset(), 4 * kRow);
    EXPECT_EQ(rows.restedAt.back(), 4);
    EXPECT_EQ(list->getState(), kScrollListStateIdle);

    Rows few(4);
    ScrollList small(harness, few);
    EXPECT_TRUE(small->allRowsFit());
    small->scrollCellsToRow(2, false);
    small.drag({110, 390}, {290, 360}, 6);
    harness.seconds(1.0f);
    EXPECT_FLOAT_EQ(small.offset(), 0);
    EXPECT_TRUE(few.restedAt.empty());
    EXPECT_EQ(few.clicked, std::vector<int>{0}); // the drag ended on its own row
}

// A tap on a button inside a row fires it and is no row click; a drag that starts on it does not
// fire it; a locked list still lets the button work but takes no drags or row taps.
TEST(ScrollList, ButtonsInsideRowsTakeTapsButNotDrags)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    Rows rows(20);
    ScrollList list(harness, rows);
    const Vec2 button{110, 100 + 300 - 4 * kRow + 10}; // row 3 spans 200..250 on screen

    InterfaceHarness::tap(button);
    EXPECT_EQ(rows.pressed, 1);
    EXPECT_TRUE(rows.clicked.empty());

    list.drag(button, button + Vec2(0, 150), 5);
    harness.seconds(2);
    EXPECT_EQ(rows.pressed, 1);
    EXPECT_GT(list.offset(), 0);

    list->scrollCellsToRow(0, false);
    list->lock();
    InterfaceHarness::tap(button);
    EXPECT_EQ(rows.pressed, 2);
    list.drag({200, 150}, {200, 330}, 6);
    InterfaceHarness::tap({200, 350});
    harness.seconds(1);
    EXPECT_FLOAT_EQ(list.offset(), 0);
    EXPECT_TRUE(rows.clicked.empty());
}

// Side by side: the content runs left and the throw still rests on a boundary.
TEST(ScrollList, HorizontalListsScrollLeftAndRight)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    Rows rows(12, kScrollListModeHorizontal);
    ScrollList list(harness, rows, kScrollListModeHorizontal);
    EXPECT_EQ(list.builtRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(list->getUpperBound(), -6 * kRow);
    list.drag({350, 200}, {170, 200}, 6);
    harness.seconds(2.5f);
    EXPECT_GT(list.offset(), 100);
    EXPECT_LE(list.offset(), 6 * kRow);
    EXPECT_TRUE(onBoundary(list.offset())) << list.offset();
    list->scrollCellsToRow(0, true);
    harness.seconds(1.2f);
    EXPECT_FLOAT_EQ(list.offset(), 0);
}
