/*
 * Writes a small tile picture and a TMX map to files, loads the map as a node and checks its
 * layers, cell positions, drawn pixels and failure logging. The fixture's writeMap returns the
 * path that the tests hand to TMXTiledMap::create, and its SceneRenderer supplies the graphics
 * context and the pixels read back.
 */
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

#include <gtest/gtest.h>

namespace {

using engine::Ref;
using engine::TMXTiledMap;

// Builds a list of zeros, so a count of 4 gives "0,0,0,0". The first zero is written before the
// loop to avoid a trailing comma, which means a count below 1 still yields one value.
std::string emptyTiles(int count)
{
    std::string csv = "0";
    for (int i = 1; i < count; ++i) csv += ",0";
    return csv;
}

class TMXTiledMapTest : public testing::Test
{
protected:
    // A tileset of four 16 x 16 tiles: gid 1 red, 2 green, 3 blue, 4 white.
    std::string writeMap(const std::string& orientation, const std::string& csv, int width = 2,
                         int height = 2)
    {
        // The map names the picture without a folder, so the two files must sit side by side. The
        // csv needs width x height values, or the map is refused; the last test relies on that.
        tiles_ = testsupport::writeQuadrants("tiles.png", 32);
        return testsupport::writeText(
            "map.tmx", R"(<map orientation=")" + orientation + R"(" width=")" +
                           std::to_string(width) + R"(" height=")" + std::to_string(height) +
                           R"(" tilewidth="16" tileheight="16">
  <properties><property name="name" value="cove"/></properties>
  <tileset firstgid="1" name="q" tilewidth="16" tileheight="16">
    <image source="tiles.png" width="32" height="32"/></tileset>
  <layer name="ground" width=")" +
                           std::to_string(width) + R"(" height=")" + std::to_string(height) +
                           R"("><data encoding="csv">)" + csv +
                           R"(</data></layer>
  <layer name="top" width=")" +
                           std::to_string(width) + R"(" height=")" + std::to_string(height) +
                           R"("><data encoding="csv">)" + emptyTiles(width * height) +
                           R"(</data></layer>
</map>)");
    }

    // As a fixture member this outlives the nodes created inside a test body, which are released
    // while the context still exists.
    testsupport::SceneRenderer screen_{64, 64};
    std::string tiles_;
};

TEST_F(TMXTiledMapTest, LayersAreChildrenBehindZeroThatDrawTheirTiles)
{
    ASSERT_TRUE(screen_.ready()) << screen_.error();
    Ref<TMXTiledMap> map = TMXTiledMap::create(writeMap("orthogonal", "4,3,2,0"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getContentSize(), engine::Size(32, 32));
    EXPECT_EQ(map->getMapSize(), engine::Size(2, 2));
    EXPECT_EQ(map->getProperty("name").asString(), "cove");
    ASSERT_EQ(map->getLayers().size(), 2u);
    EXPECT_EQ(map->getLayer("ground"), map->getLayers()[0].get());
    // Ground sorts below top and top is at most 0, so a child with a positive order is drawn over
    // both.
    EXPECT_LT(map->getLayer("ground")->getLocalZOrder(), map->getLayer("top")->getLocalZOrder());
    EXPECT_LE(map->getLayer("top")->getLocalZOrder(), 0);
    // Coordinates are column, then row from the top, so this is the second value of the list.
    EXPECT_EQ(map->getLayer("ground")->getTileGIDAt({1, 0}), 3u);

    Ref<engine::Node> root = engine::Node::create();
    map->setPosition(16, 16);
    root->addChild(map);
    // With the map's corner at (16, 16) and y pointing up, row 0 covers y 32 to 48 and row 1 y 16
    // to 32. The pixels read below are the centres of the four cells.
    screen_.render(*root);
    // Row 0 is the top row of the map.
    EXPECT_EQ(screen_.pixel(24, 40), testsupport::kBottomRight); // gid 4
    EXPECT_EQ(screen_.pixel(40, 40), testsupport::kBottomLeft);  // gid 3
    EXPECT_EQ(screen_.pixel(24, 24), testsupport::kTopRight);    // gid 2
    // Gid 0 draws nothing, leaving the black background.
    EXPECT_EQ(screen_.pixel(40, 24), engine::Color4B(0, 0, 0, 255));
    // The three tiles go out in one batch and the empty top layer adds no call.
    EXPECT_EQ(screen_.renderer().getDrawCallsThisFrame(), 1u);

    map->setTextureFiltering(false);
    // The cache hands back the texture already loaded from this path, so the setting made through
    // the map is visible here.
    EXPECT_FALSE(engine::TextureCache::shared().addImage(tiles_)->isAntiAliased());
}

TEST_F(TMXTiledMapTest, IsometricAndStaggeredCellsAndSizes)
{
    ASSERT_TRUE(screen_.ready()) << screen_.error();
    Ref<TMXTiledMap> iso = TMXTiledMap::create(writeMap("isometric", "1,1,1,1,1,1", 3, 2));
    ASSERT_TRUE(iso);
    // (3 + 2) cells x 8, half a tile, in both directions.
    EXPECT_EQ(iso->getContentSize(), engine::Size(40, 40));
    engine::TMXLayer* ground = iso->getLayer("ground");
    EXPECT_EQ(ground->getPositionAt({0, 0}), engine::Vec2(8, 24)); // the top of the diamond
    // Positions are lower-left corners. A column step moves 8 right and 8 down, a row step 8 left
    // and 8 down: (8 + 16, 24 - 16).
    EXPECT_EQ(ground->getPositionAt({2, 0}), engine::Vec2(24, 8));
    EXPECT_EQ(ground->getPositionAt({0, 1}), engine::Vec2(0, 16));

    Ref<TMXTiledMap> staggered = TMXTiledMap::create(writeMap("staggered", "1,1,1,1,1,1", 3, 2));
    ASSERT_TRUE(staggered);
    // 3 x 16 plus the half-tile shift is 56 wide; (2 + 1) x 8 is 24 high.
    EXPECT_EQ(staggered->getContentSize(), engine::Size(56, 24));
    ground = staggered->getLayer("ground");
    EXPECT_EQ(ground->getPositionAt({0, 0}), engine::Vec2(0, 8));
    EXPECT_EQ(ground->getPositionAt({1, 1}), engine::Vec2(24, 0)); // odd rows shift right
}

TEST_F(TMXTiledMapTest, MissingOrMalformedMapsAreNullWithOneLogLine)
{
    std::vector<std::string> lines;
    engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(TMXTiledMap::create("locationMap/none.tmx"), nullptr);
    EXPECT_EQ(TMXTiledMap::create(writeMap("orthogonal", "1,2,3")), nullptr);
    EXPECT_EQ(TMXTiledMap::createWithXML("<map", ""), nullptr);
    // The sink refers to the local lines, so it is removed before the assertion below can leave
    // the test early.
    engine::setLogSink({});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("none.tmx"), std::string::npos);
    EXPECT_NE(lines[1].find("3 tiles instead of 4"), std::string::npos);
}

} // namespace
