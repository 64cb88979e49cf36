#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/tables/island/MapLocks.h"
#include "engine/platform/FileUtils.h"
#include "map/lock/CCMapLock.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"

// The island's locked areas as the bake wrote them: each traces a closed outline (no corner-only
// contact, so the walk comes back to its start), gets its overlay, and can be reached: at least
// one borders open land, and every other borders another area.
class BakedLocks : public TableTest
{};

TEST_F(BakedLocks, EveryAreaClosesItsOutlineAndSomeBorderOpenLand)
{
    engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
    ASSERT_TRUE(ManagerMapLockCells::sharedManager().init()) << "bake the resources first";
    CCGrid& grid = CCGrid::sharedGrid();
    grid.generateMapGrid({2208, 924});

    const engine::Value list =
        engine::FileUtils::shared().getValueFromFile("configs/map_lock_cells.plist");
    ASSERT_TRUE(list.isVector());
    std::set<int> areas;
    for (const engine::Value& entry : list.asVector()) {
        const engine::ValueMap& cells = entry.asMap();
        const int area = cells.find("area_idx")->asInt();
        CMapGridCell* cell = grid.getCellAtGridPoint(
            engine::Vec2(cells.find("grid_x")->asInt(), cells.find("grid_y")->asInt()));
        ASSERT_NE(cell, nullptr);
        cell->isLocked = true;
        cell->lockedAreaIndex = area;
        areas.insert(area);
    }
    ASSERT_FALSE(areas.empty());

    // The whole island at a quarter of its size, for looking at.
    testsupport::SceneRenderer screen(552, 231);
    ASSERT_TRUE(screen.ready()) << screen.error();
    engine::Ref<engine::Node> island = engine::Node::create();
    island->setScale(0.25f);

    int open = 0;
    for (int area : areas) {
        engine::Ref<CCMapLock> lock = CCMapLock::create(area);
        ASSERT_TRUE(lock) << area;
        const auto& outline = lock->getOutlinePoints();
        ASSERT_GE(outline.size(), 4u) << area;
        // Closed: the last point is one step from the first.
        const engine::Vec2 gap = outline.back() - outline.front();
        EXPECT_EQ(std::abs(gap.x), grid.getCellSize().width / 2) << area;
        EXPECT_EQ(std::abs(gap.y), grid.getCellSize().height / 2) << area;
        EXPECT_NE(lock->getPolygon(), nullptr) << area;
        EXPECT_TRUE(lock->touchesOpenLand() || !lock->getAdjacentAreas().empty()) << area;
        open += lock->touchesOpenLand() ? 1 : 0;
        island->addChild(lock.get());
    }
    EXPECT_GT(open, 0);

    screen.setBackground({120, 180, 90, 255});
    screen.render(*island);
    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(screen.savePng(folder + "island-locked-areas.png"));
}
