/*
 * Feeds small TMX documents, built as strings, to the map parser and compares the parsed fields,
 * then tries the base64 and inflate helpers on their own. One helper wraps a tile data element in
 * a complete map; another runs the parser with a reader that serves external files from an
 * in-memory table. Tests start from a fresh TMXMapInfo, and refusals are recognised by a fragment
 * of the error text.
 */
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/base/Codec.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::TMXMapInfo;

// A 2 x 2 map whose one layer holds gids 1, 2, 3 and 1 flipped horizontally, in the given data
// element.
std::string mapWithData(const std::string& data, const std::string& orientation = "orthogonal")
{
    // The pieces are joined without escaping, so data must already be well-formed XML. Spacing 2
    // and margin 1 make the 100 x 54 picture fit exactly 2 columns and 3 rows of 32 x 16 tiles, so
    // a lookup that ignored either would give different rectangles.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation=")" +
           orientation + R"(" width="2" height="2" tilewidth="32" tileheight="16">
 <properties><property name="season" value="summer"/><property name="note">long text</property></properties>
 <tileset firstgid="1" name="ground" tilewidth="32" tileheight="16" spacing="2" margin="1">
  <tileoffset x="3" y="4"/>
  <image source="../art/ground.png" width="100" height="54"/>
  <tile id="2"><properties><property name="walkable" value="0"/></properties></tile>
 </tileset>
 <layer name="floor" width="2" height="2" opacity="0.5" visible="0" offsetx="4" offsety="6">
  <properties><property name="z" value="-3"/></properties>
  )" + data +
           R"(
 </layer>
 <objectgroup name="spots">
  <object id="7" name="well" x="10" y="20" width="5" height="6"><properties><property name="kind" value="water"/></properties></object>
 </objectgroup>
</map>)";
}

// The folder "maps/" is put in front of relative references, so keys in files need it too, as in
// "maps/sets/trees.tsx". With the default empty table, a reference to an external tileset fails to
// load.
bool parse(TMXMapInfo& info, const std::string& xml, std::string& error,
           std::map<std::string, std::string> files = {})
{
    auto reader = [files](const std::string& path, std::string& out) {
        auto found = files.find(path);
        // Returning false reports a missing file and leaves out untouched.
        if (found == files.end()) return false;
        out = found->second;
        return true;
    };
    return info.parse(xml, "maps/", reader, error);
}

TEST(TMXMapInfo, ReadsEveryTileEncoding)
{
    // The last value is gid 1 with the top bit set, 2147483649 in the decimal encodings. It is
    // above the largest signed 32-bit number, so it has to be read as unsigned, and the flip bit
    // stays in the stored tile.
    const std::vector<uint32_t> expected{1, 2, 3, 0x80000001u};
    const char* encodings[] = {
        R"(<data encoding="csv">
1,2,
3,2147483649
</data>)",
        R"(<data><tile gid="1"/><tile gid="2"/><tile gid="3"/><tile gid="2147483649"/></data>)",
        R"(<data encoding="base64">
   AQAAAAIAAAADAAAAAQAAgA==
</data>)",
        R"(<data encoding="base64" compression="zlib">eJxjZGBgYAJiZiBmZGBoAAAA1ACI</data>)",
        R"(<data encoding="base64" compression="gzip">H4sIAAAAAAACA2NkYGBgAmJmIGZkYGgAAP2nY3UQAAAA</data>)",
    };
    for (const char* data : encodings) {
        SCOPED_TRACE(data);
        TMXMapInfo info;
        std::string error;
        ASSERT_TRUE(parse(info, mapWithData(data), error)) << error;
        // Asserted, not just expected, because the next line indexes the first layer.
        ASSERT_EQ(info.layers.size(), 1u);
        EXPECT_EQ(info.layers[0].tiles, expected);
    }
}

TEST(TMXMapInfo, ReadsMapTilesetLayerAndObjects)
{
    TMXMapInfo info;
    std::string error;
    ASSERT_TRUE(
        parse(info, mapWithData(R"(<data encoding="csv">1,2,3,4</data>)", "isometric"), error))
        << error;
    EXPECT_EQ(info.orientation, engine::TMXOrientation::kIsometric);
    EXPECT_EQ(info.tileSize, engine::Size(32, 16));
    EXPECT_EQ(info.properties.find("season")->asString(), "summer");
    // This value comes from the element's text, as the property has no value attribute.
    EXPECT_EQ(info.properties.find("note")->asString(), "long text");
    // Isometric size is (columns + rows) times half a tile: 4 x 16 by 4 x 8. On a 2 x 2 map that
    // equals the orthogonal 2 x 32 by 2 x 16.
    EXPECT_EQ(info.sizeInPixels(), engine::Size(64, 32));

    ASSERT_EQ(info.tilesets.size(), 1u);
    const engine::TMXTilesetInfo& tileset = info.tilesets[0];
    EXPECT_EQ(tileset.imagePath, "art/ground.png"); // resolved against the map's folder
    // The file counts y downwards and the engine upwards, so the 4 changes sign; the layer offset
    // further down does the same.
    EXPECT_EQ(tileset.tileOffset, engine::Vec2(3, -4));
    EXPECT_EQ(tileset.columns(), 2); // (100 - 2 + 2) / (32 + 2)
    // Gid 4 is index 3 after firstgid 1, which with 2 columns is column 1, row 1: x = 1 + 34, y =
    // 1 + 18.
    EXPECT_EQ(tileset.rectForGid(4), engine::Rect(35, 19, 32, 16));
    // Flip bits are masked off before the lookup, so this is index 0, at the margin.
    EXPECT_EQ(tileset.rectForGid(1 | engine::kTMXFlippedVertically), engine::Rect(1, 1, 32, 16));
    EXPECT_EQ(info.tilesetForGid(4 | engine::kTMXFlippedHorizontally), &tileset);
    // Gid 0 marks an empty cell and belongs to no tileset.
    EXPECT_EQ(info.tilesetForGid(0), nullptr);
    // The key is the gid, not the id in the file: id 2 plus firstgid 1.
    EXPECT_EQ(info.tileProperties.at(3).find("walkable")->asString(), "0");

    const engine::TMXLayerInfo& layer = info.layers[0];
    EXPECT_EQ(layer.name, "floor");
    // 0.5 x 255 is 127.5, rounded up.
    EXPECT_EQ(layer.opacity, 128);
    EXPECT_FALSE(layer.visible);
    EXPECT_EQ(layer.offset, engine::Vec2(4, -6));
    EXPECT_EQ(layer.properties.find("z")->asInt(), -3);

    ASSERT_EQ(info.objectGroups.size(), 1u);
    const engine::ValueMap& well = info.objectGroups[0].objects.at(0);
    EXPECT_EQ(well.find("name")->asString(), "well");
    EXPECT_EQ(well.find("x")->asFloat(), 10);
    // An object's custom properties land in the same map as its attributes, such as name and x.
    EXPECT_EQ(well.find("kind")->asString(), "water");
}

TEST(TMXMapInfo, ReadsExternalTilesetsBesideTheMap)
{
    std::string xml = R"(<map orientation="staggered" staggerindex="even" width="3" height="1"
        tilewidth="8" tileheight="8">
      <tileset firstgid="5" source="sets/trees.tsx"/>
      <layer name="trees" width="3" height="1"><data encoding="csv">0,5,6</data></layer></map>)";
    // Tiles here are 16 high while the map's cells are 8, which shows whose size the rectangles
    // use.
    std::string tsx = R"(<tileset name="trees" tilewidth="8" tileheight="16">
      <image source="trees.png" width="16" height="16"/></tileset>)";
    TMXMapInfo info;
    std::string error;
    ASSERT_TRUE(parse(info, xml, error, {{"maps/sets/trees.tsx", tsx}})) << error;
    EXPECT_FALSE(info.staggerOddRows);
    // The picture is resolved against the tileset file's folder, not the map's.
    EXPECT_EQ(info.tilesets.at(0).imagePath, "maps/sets/trees.png");
    // firstgid comes from the map's element; the external file does not carry one.
    EXPECT_EQ(info.tilesets.at(0).firstGid, 5u);
    // Gid 6 is index 1, the second of 16 / 8 = 2 columns, with the tileset's own tile height.
    EXPECT_EQ(info.tilesets.at(0).rectForGid(6), engine::Rect(8, 0, 8, 16));
    // Staggered rows add half a tile: 3 x 8 + 4 wide, and (1 + 1) x 4 high.
    EXPECT_EQ(info.sizeInPixels(), engine::Size(28, 8));
}

TEST(TMXMapInfo, RefusesMalformedMapsWithAReason)
{
    struct Case
    {
        std::string xml;
        const char* reason;
    };
    // A case breaks one thing and leaves the rest valid, so its reason can be told apart. The
    // hexagonal map, for example, has a correct tile list, and the zlib case holds sound base64
    // that does not inflate.
    const Case cases[] = {
        {"<map", "not XML"},
        {"<tileset/>", "no <map>"},
        {mapWithData(R"(<data encoding="csv">1,2</data>)"), "2 tiles instead of 4"},
        {mapWithData(R"(<data encoding="csv">1,x,2,3</data>)"), "bad number"},
        {mapWithData(R"(<data encoding="base64">AQAA*AAA</data>)"), "bad base64"},
        {mapWithData(
             R"(<data encoding="base64" compression="zlib">AQAAAAIAAAADAAAAAQAAgA==</data>)"),
         "cannot be read"},
        {mapWithData(R"(<data encoding="base64" compression="zstd">AAAA</data>)"), "zstd"},
        {mapWithData(R"(<data encoding="xml64">1</data>)"), "unknown tile encoding"},
        {mapWithData(R"(<data encoding="csv">1,2,3,4</data>)", "hexagonal"), "not supported"},
        {R"(<map width="0" height="2" tilewidth="8" tileheight="8"/>)", "size missing"},
        {R"(<map width="1" height="1" tilewidth="8" tileheight="8"><tileset firstgid="1"
            source="none.tsx"/></map>)",
         "none.tsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        TMXMapInfo info;
        std::string error;
        EXPECT_FALSE(parse(info, c.xml, error));
        // A fragment is enough, so the wording around it may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Codec, DecodesBase64AndInflatesBothWrappings)
{
    std::string out;
    // The line break inside the text is skipped, whereas a character outside the alphabet, such as
    // the '!' below, is refused.
    ASSERT_TRUE(engine::base64Decode("aGVs\nbG8=", out));
    EXPECT_EQ(out, "hello");
    ASSERT_TRUE(engine::base64Decode("aGVsbG8", out)); // padding left out
    EXPECT_EQ(out, "hello");
    EXPECT_FALSE(engine::base64Decode("aGVs!G8=", out));
    // Once padding has begun, no further data may follow.
    EXPECT_FALSE(engine::base64Decode("aGVsbG8=x", out));

    std::string zlibbed, gzipped, inflated;
    ASSERT_TRUE(engine::base64Decode("eJxjZGBgYAJiZiBmZGBoAAAA1ACI", zlibbed));
    ASSERT_TRUE(engine::base64Decode("H4sIAAAAAAACA2NkYGBgAmJmIGZkYGgAAP2nY3UQAAAA", gzipped));
    // The caller does not say which wrapping is used, so inflate has to tell zlib from gzip by the
    // bytes themselves.
    ASSERT_TRUE(engine::inflate(zlibbed, inflated));
    EXPECT_EQ(inflated.size(), 16u);
    ASSERT_TRUE(engine::inflate(gzipped, inflated));
    // Sixteen again, not 32: the output string is replaced, not appended to. The size is that of
    // four 32-bit gids.
    EXPECT_EQ(inflated.size(), 16u);
    // Dropping 3 bytes cuts into the four-byte checksum that ends a zlib stream, so an incomplete
    // trailer alone is reason to refuse.
    EXPECT_FALSE(engine::inflate(zlibbed.substr(0, zlibbed.size() - 3), inflated)); // cut short
    EXPECT_FALSE(engine::inflate("plain text", inflated));
}

} // namespace
