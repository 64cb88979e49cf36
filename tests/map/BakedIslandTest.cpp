#include "engine/base/ReleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "map/grid/CCGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>

using engine::FileUtils;
using engine::Size;
using engine::ValueMap;
using engine::Vec2;

namespace {

const engine::Value& field(const ValueMap& row, const std::string& key)
{
    static const engine::Value none;
    const engine::Value* value = row.find(key);
    return value ? *value : none;
}

// The starting island as the bake wrote it, laid out on the game's own grid: the bake checks the
// same rules in its own code, so this catches the two drifting apart.
class BakedIsland : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
        const auto water = FileUtils::shared().getValueMapFromFile("configs/waterConfig.plist");
        const auto rocks = FileUtils::shared().getValueMapFromFile("configs/rocksConfig.plist");
        ASSERT_TRUE(water.contains("waterTiles")) << "bake the resources first";
        grid().generateMapGrid(Size(2208, 924));
        grid().readTilesFromDictionary(field(water, "waterTiles").asVector(),
                                       kCCMapGridCellTypeWater);
        grid().readTilesFromDictionary(field(rocks, "rocksTiles").asVector(),
                                       kCCMapGridCellTypeRocks);
        for (const auto& row : FileUtils::shared().getValueVectorFromFile("configs/object.plist")) {
            const ValueMap& object = row.asMap();
            sizes_[field(object, "idx").asInt()] =
                Size(field(object, "tile_x").asFloat(), field(object, "tile_y").asFloat());
            names_[field(object, "idx").asInt()] = field(object, "name_admin").asString();
        }
    }

    // As the director does after every frame: the grid alone then owns its cells.
    void TearDown() override { engine::ReleasePool::current().drain(); }

    static CCGrid& grid() { return CCGrid::sharedGrid(); }

    std::map<int, Size> sizes_;
    std::map<int, std::string> names_;
};

// A PNG's size from its header, without decoding it; (0, 0) when the file is no PNG.
Size pngSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P') return {};
    auto word = [&](int at) {
        return static_cast<float>(static_cast<uint32_t>(header[at]) << 24 | header[at + 1] << 16 |
                                  header[at + 2] << 8 | header[at + 3]);
    };
    return Size(word(16), word(20));
}

} // namespace

// The ground in every screen class, as the engine reads it: the same size in points, every tile
// from a picture of the size the map gives, and no picture beyond what graphics cards take.
TEST(BakedGround, TheTileMapIsOneSizeInPointsAndItsPicturesFitATexture)
{
    const std::string root = CORVANE_BUILD_DIR "/resources/";
    for (const auto& [folder, scale] :
         {std::pair<std::string, float>{"", 1.f}, {"ipad/", 2.f}, {"ipadhd/", 4.f}}) {
        SCOPED_TRACE(folder.empty() ? "base" : folder);
        const std::string xml =
            FileUtils::shared().getStringFromFile(root + folder + "locationMap/map.tmx");
        ASSERT_FALSE(xml.empty()) << "bake the resources first";
        engine::TMXMapInfo map;
        std::string error;
        ASSERT_TRUE(map.parse(xml, root + folder + "locationMap/", nullptr, error)) << error;
        EXPECT_EQ(map.sizeInPixels() / scale, Size(2208, 924));
        for (const auto& layer : map.layers) {
            for (uint32_t gid : layer.tiles) {
                const engine::TMXTilesetInfo* tileset = map.tilesetForGid(gid);
                ASSERT_NE(tileset, nullptr) << "gid " << gid;
                const engine::Rect tile = tileset->rectForGid(gid);
                ASSERT_TRUE(tile.getMaxX() <= tileset->imageSize.width &&
                            tile.getMaxY() <= tileset->imageSize.height)
                    << "gid " << gid << " lies outside " << tileset->imagePath;
            }
        }
        for (const auto& tileset : map.tilesets) {
            const Size picture = pngSize(tileset.imagePath);
            EXPECT_EQ(picture, tileset.imageSize) << tileset.imagePath;
            EXPECT_LE(picture.width, 4096) << tileset.imagePath;
            EXPECT_LE(picture.height, 4096) << tileset.imagePath;
        }
    }
}

TEST_F(BakedIsland, EverySeededObjectStandsOnFreeLand)
{
    const auto seeded = FileUtils::shared().getValueVectorFromFile("configs/u_object.plist");
    ASSERT_GT(seeded.size(), 20u);
    for (const auto& row : seeded) {
        const ValueMap& state = row.asMap();
        const int id = field(state, "object_idx").asInt();
        ASSERT_TRUE(sizes_.contains(id)) << "object " << id;
        const Vec2 anchor(field(state, "tiled_x").asFloat(), field(state, "tiled_y").asFloat());
        ObjectMatrix matrix;
        // The castle is always 10 x 10, whatever its row says.
        grid().generateObjectMatrix(names_[id] == "castle" ? Size(10, 10) : sizes_[id], matrix);
        grid().updateObjectMatrix(grid().convertGridToMapPos(anchor), matrix);
        for (const auto& column : matrix) {
            for (const auto& cell : column) {
                EXPECT_EQ(cell->cellType, kCCMapGridCellTypeLand)
                    << names_[id] << " at " << anchor.x << ", " << anchor.y << " covers "
                    << cell->gridPosition.x << ", " << cell->gridPosition.y;
                EXPECT_TRUE(cell->isFree) << names_[id] << " overlaps at " << cell->gridPosition.x
                                          << ", " << cell->gridPosition.y;
            }
        }
        grid().attachObjectToMapGrid(matrix, nullptr);
    }
    // Where every settler appears stays open, and the harbour's ships float.
    EXPECT_TRUE(grid().getCellAtGridPoint(Vec2(9, 42))->isFree);
    for (const Vec2 sea : {Vec2(16, 55), Vec2(18, 45), Vec2(17, 47), Vec2(25, 72)})
        EXPECT_EQ(grid().getCellAtGridPoint(sea)->cellType, kCCMapGridCellTypeWater);
}
