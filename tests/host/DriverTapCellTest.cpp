// Where the scripted player's "tap cell" lands: on the centre of the island cell as the shown map
// draws it, wherever the camera has moved and zoomed the map.

#include <gtest/gtest.h>

#include "SceneQuery.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "map/grid/CCGrid.h"
#include "support/common/ShownScene.h"

using engine::Vec2;

using DriverTapCell = testsupport::ShownSceneTest;

TEST_F(DriverTapCell, LandsOnTheCellCentreOfTheShownMap)
{
    std::string error;
    EXPECT_FALSE(driver::pointForCell(9, 41, error));
    EXPECT_EQ(error, "no island map is on screen");

    engine::Ref<engine::TMXTiledMap> map = engine::TMXTiledMap::create("locationMap/map.tmx");
    ASSERT_TRUE(map) << "bake the resources first";
    CCGrid::sharedGrid().generateMapGrid(map->getContentSize());
    engine::Node* camera = engine::Node::create();
    camera->setScale(1.5f);
    camera->setPosition(Vec2(-310, -220));
    camera->addChild(map.get());
    scene_->addChild(camera);
    show();

    // A cell of 48 x 24 points has its left corner at (48 c + 24 for odd rows, 924 - 12 r).
    for (auto [column, row] : {std::pair{9, 41}, std::pair{20, 30}, std::pair{12, 44}}) {
        auto frame = driver::pointForCell(column, row, error);
        ASSERT_TRUE(frame) << error;
        const Vec2 centre(48.f * column + (row % 2 ? 24 : 0) + 24, 924.f - 12 * row);
        const Vec2 expected = camera->convertToWorldSpace(centre);
        EXPECT_NEAR(frame->x, expected.x, 0.01) << column << " " << row;
        EXPECT_NEAR(frame->y, 720 - expected.y, 0.01) << "frames count rows from the top";
    }
    EXPECT_FALSE(driver::pointForCell(46, 3, error));
    EXPECT_EQ(error, "the island has no cell 46 3");
}
