#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"
#include "engine/math/Geometry.h"

namespace engine {

enum class TMXOrientation { kOrthogonal, kIsometric, kStaggered };

// The high bits of a tile's gid say how the tile is mirrored; the rest is the gid.
enum TMXTileFlags : uint32_t {
    kTMXFlippedHorizontally = 0x80000000u,
    kTMXFlippedVertically = 0x40000000u,
    kTMXFlippedDiagonally = 0x20000000u,
    kTMXFlipMask = 0xE0000000u,
};

// A tileset: tiles cut from one picture in a grid, numbered from firstGid. Sizes in pixels.
struct TMXTilesetInfo
{
    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    Vec2 tileOffset;       // pixels, y up
    std::string imagePath; // relative to the map's folder already resolved against it
    Size imageSize;        // as the file says; 0 when it does not say

    // The tile's rectangle in the picture (pixels, top-left origin).
    Rect rectForGid(uint32_t gid) const;
    int columns() const;
};

struct TMXLayerInfo
{
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> tiles; // row by row from the top, gids with their flip flags
    uint8_t opacity = 255;
    bool visible = true;
    Vec2 offset; // pixels, y up
    ValueMap properties;
};

struct TMXObjectGroupInfo
{
    std::string name;
    Vec2 offset;
    ValueMap properties;
    // Attributes and properties of each object, as texts; x and y are as the editor wrote them,
    // in pixels down from the map's top-left corner.
    std::vector<ValueMap> objects;
};

// A tile map as the editor writes it (".tmx"): the map, its tilesets (inline or in ".tsx"
// files), its tile layers with their data as CSV, XML tiles or base64 (plain, zlib or gzip), its
// object groups and the properties of all of them.
struct TMXMapInfo
{
    TMXOrientation orientation = TMXOrientation::kOrthogonal;
    bool staggerOddRows = true; // staggered maps shift odd rows right unless the index is "even"
    int width = 0;
    int height = 0;
    Size tileSize; // pixels
    ValueMap properties;
    std::vector<TMXTilesetInfo> tilesets;
    std::vector<TMXLayerInfo> layers;
    std::vector<TMXObjectGroupInfo> objectGroups;
    std::map<uint32_t, ValueMap> tileProperties; // by gid

    // Reads an external tileset file by its path; false when it cannot.
    using FileReader = std::function<bool(const std::string& path, std::string& contents)>;

    // Parses the map's text. folder is where the map lies ("" or ending in "/"); tileset pictures
    // and files are found relative to it. False with a reason on anything malformed.
    bool parse(std::string_view xml, const std::string& folder, const FileReader& reader,
               std::string& error);

    // The extent of the whole map in pixels, by its orientation.
    Size sizeInPixels() const;

    // The tileset that a gid (flags ignored) belongs to, or null for gid 0 or one beyond them.
    const TMXTilesetInfo* tilesetForGid(uint32_t gid) const;
};

} // namespace engine
