/*
 * Reads a TMX map into plain data and answers the size and tile questions that drawing it raises.
 * parse checks the map's own attributes, then walks its child elements in document order and fills
 * the lists of tilesets, layers and object groups, going through the reader for tilesets kept in
 * files of their own. A problem it detects ends the parse with false and a text in error. Tileset,
 * layer and group offsets are flipped to y up on the way in, and gids keep their flip bits, which
 * tilesetForGid and rectForGid mask off.
 */
#include "engine/tilemap/TMXMapInfo.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include <pugixml.hpp>

#include "engine/base/Codec.h"

namespace engine {

namespace {

// "a/b/../c.png" -> "a/c.png", so that a picture beside the map's folder is found by name.
std::string joinPath(const std::string& folder, const std::string& relative)
{
    // An absolute path ignores the folder. Otherwise the two are joined as they stand, so folder
    // must be empty or end in a slash, as folderOf returns it.
    if (relative.empty() || relative.front() == '/') return relative;
    std::vector<std::string> parts;
    bool absolute = !folder.empty() && folder.front() == '/';
    std::string joined = folder + relative;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        if (part == "..") {
            // A ".." takes back the part before it. When none is left, a relative path keeps it,
            // since it leads above the starting folder, while an absolute path drops it at the
            // root.
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!absolute) {
                parts.push_back(part);
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    return out;
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Properties of an element, all as texts.
void readProperties(const pugi::xml_node& owner, ValueMap& into)
{
    // Entries are written over what the map already holds, so a repeated name keeps its last
    // value. A value may stand in the element's text instead of the attribute, as the editor does
    // for texts of several lines.
    for (pugi::xml_node property : owner.child("properties").children("property")) {
        pugi::xml_attribute value = property.attribute("value");
        into[property.attribute("name").as_string()] =
            Value(value ? value.as_string() : property.text().as_string());
    }
}

// A layer's tiles, decoded from any of the editor's encodings; false when they are malformed or
// not exactly width x height of them.
bool readTiles(const pugi::xml_node& data, size_t count, std::vector<uint32_t>& tiles,
               std::string& error)
{
    std::string_view encoding = data.attribute("encoding").as_string();
    std::string_view compression = data.attribute("compression").as_string();
    tiles.clear();
    tiles.reserve(count);
    if (encoding.empty()) {
        for (pugi::xml_node tile : data.children("tile")) {
            // Read as 64 bits unsigned, since flip bits can push a gid beyond a signed int. A tile
            // without a gid attribute becomes 0, an empty cell.
            tiles.push_back(static_cast<uint32_t>(tile.attribute("gid").as_ullong()));
        }
    } else if (encoding == "csv") {
        std::string_view text = data.text().as_string();
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            while (p < end && std::strchr(" \t\r\n,", *p)) ++p;
            if (p == end) break;
            uint32_t gid = 0;
            // from_chars fails on a sign or on a value over 32 bits. Doubled commas pass here, but
            // the count check below then finds too few tiles.
            auto [next, status] = std::from_chars(p, end, gid);
            if (status != std::errc()) {
                error = "bad number in CSV tile data";
                return false;
            }
            tiles.push_back(gid);
            p = next;
        }
    } else if (encoding == "base64") {
        std::string bytes;
        if (!base64Decode(data.text().as_string(), bytes)) {
            error = "bad base64 tile data";
            return false;
        }
        if (!compression.empty()) {
            std::string inflated;
            if ((compression != "zlib" && compression != "gzip") || !inflate(bytes, inflated)) {
                error =
                    "tile data compressed with \"" + std::string(compression) + "\" cannot be read";
                return false;
            }
            bytes.swap(inflated);
        }
        if (bytes.size() % 4 != 0) {
            error = "tile data is not a whole number of tiles";
            return false;
        }
        for (size_t i = 0; i < bytes.size(); i += 4) {
            auto byte = [&](size_t k) { return static_cast<uint32_t>(uint8_t(bytes[i + k])); };
            // Tiles are stored as 32-bit little-endian numbers, whatever the machine's own order:
            // bytes 01 00 00 80 give 0x80000001, tile 1 with the top bit set.
            tiles.push_back(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
        }
    } else {
        error = "unknown tile encoding \"" + std::string(encoding) + "\"";
        return false;
    }
    // TMXLayer::init indexes the tiles by row * width + column and relies on this exact count.
    if (tiles.size() != count) {
        error = "layer has " + std::to_string(tiles.size()) + " tiles instead of " +
                std::to_string(count);
        return false;
    }
    return true;
}

} // namespace

int TMXTilesetInfo::columns() const
{
    if (tileSize.width <= 0) return 1;
    // The last column has no gap after it, so one spacing is added before dividing: 136 pixels
    // with margin 1, spacing 2 and tiles of 32 give (136 - 2 + 2) / 34 = 4. The result is at least
    // 1, because rectForGid divides by it.
    int c = static_cast<int>((imageSize.width - 2 * margin + spacing) / (tileSize.width + spacing));
    return std::max(c, 1);
}

Rect TMXTilesetInfo::rectForGid(uint32_t gid) const
{
    // The gid must not be below firstGid, or the unsigned subtraction wraps; a tileset from
    // tilesetForGid meets this. With firstGid 17 and 4 columns, gid 22 is id 5: column 1, row 1.
    uint32_t id = (gid & ~kTMXFlipMask) - firstGid;
    int column = static_cast<int>(id % static_cast<uint32_t>(columns()));
    int row = static_cast<int>(id / static_cast<uint32_t>(columns()));
    return {margin + column * (tileSize.width + spacing),
            margin + row * (tileSize.height + spacing), tileSize.width, tileSize.height};
}

Size TMXMapInfo::sizeInPixels() const
{
    const float w = tileSize.width, h = tileSize.height;
    switch (orientation) {
    case TMXOrientation::kIsometric:
        return {(width + height) * w / 2, (width + height) * h / 2};
    case TMXOrientation::kStaggered:
        // Rows overlap by half, so 4 rows of height 32 take 5 * 16 = 80 pixels; the extra half
        // width makes room for the shifted rows.
        return {width * w + w / 2, (height + 1) * h / 2};
    case TMXOrientation::kOrthogonal:
        break;
    }
    return {width * w, height * h};
}

const TMXTilesetInfo* TMXMapInfo::tilesetForGid(uint32_t gid) const
{
    gid &= ~kTMXFlipMask;
    if (gid == 0) return nullptr;
    const TMXTilesetInfo* found = nullptr;
    for (const TMXTilesetInfo& tileset : tilesets) {
        // The highest firstGid not above the gid wins, in whatever order the tilesets stand: with
        // 1 and 65, gid 64 belongs to the first and 65 to the second. The pointer goes into
        // tilesets and holds until that list changes.
        if (tileset.firstGid <= gid && (!found || tileset.firstGid > found->firstGid)) {
            found = &tileset;
        }
    }
    return found;
}

// The lists are appended to, not cleared, and a false return leaves what was read up to then, so
// call it on a fresh object and drop that object on failure.
bool TMXMapInfo::parse(std::string_view xml, const std::string& folder, const FileReader& reader,
                       std::string& error)
{
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description();
        return false;
    }
    pugi::xml_node map = document.child("map");
    if (!map) {
        error = "no <map> element";
        return false;
    }

    std::string_view orientationName = map.attribute("orientation").as_string("orthogonal");
    if (orientationName == "orthogonal") {
        orientation = TMXOrientation::kOrthogonal;
    } else if (orientationName == "isometric") {
        orientation = TMXOrientation::kIsometric;
    } else if (orientationName == "staggered") {
        orientation = TMXOrientation::kStaggered;
    } else {
        error = "orientation \"" + std::string(orientationName) + "\" is not supported";
        return false;
    }
    staggerOddRows = std::string_view(map.attribute("staggerindex").as_string("odd")) != "even";
    width = map.attribute("width").as_int();
    height = map.attribute("height").as_int();
    tileSize = {map.attribute("tilewidth").as_float(), map.attribute("tileheight").as_float()};
    if (width <= 0 || height <= 0 || tileSize.empty()) {
        error = "map or tile size missing";
        return false;
    }
    readProperties(map, properties);

    for (pugi::xml_node element : map.children()) {
        std::string_view kind = element.name();
        if (kind == "tileset") {
            TMXTilesetInfo tileset;
            // firstgid belongs to the map and is read from its own element even when the rest
            // comes from a tileset file.
            tileset.firstGid = static_cast<uint32_t>(element.attribute("firstgid").as_uint(1));
            pugi::xml_node source = element;
            // Has to outlive source, which points into it once the tileset comes from a file.
            pugi::xml_document external;
            std::string tilesetFolder = folder;
            if (pugi::xml_attribute file = element.attribute("source")) {
                std::string path = joinPath(folder, file.as_string());
                std::string text;
                if (!reader || !reader(path, text) || !external.load_string(text.c_str()) ||
                    !external.child("tileset")) {
                    error = "tileset file \"" + path + "\" cannot be read";
                    return false;
                }
                source = external.child("tileset");
                tilesetFolder = folderOf(path);
            }
            tileset.name = source.attribute("name").as_string();
            tileset.tileSize = {source.attribute("tilewidth").as_float(),
                                source.attribute("tileheight").as_float()};
            tileset.spacing = source.attribute("spacing").as_int();
            tileset.margin = source.attribute("margin").as_int();
            pugi::xml_node offset = source.child("tileoffset");
            tileset.tileOffset = {offset.attribute("x").as_float(),
                                  -offset.attribute("y").as_float()};
            pugi::xml_node image = source.child("image");
            if (!image || tileset.tileSize.empty()) {
                error = "tileset \"" + tileset.name + "\" has no picture or tile size";
                return false;
            }
            // Picture paths are relative to the file that names them: the tileset's own folder
            // when it is external, else the map's.
            tileset.imagePath = joinPath(tilesetFolder, image.attribute("source").as_string());
            tileset.imageSize = {image.attribute("width").as_float(),
                                 image.attribute("height").as_float()};
            for (pugi::xml_node tile : source.children("tile")) {
                ValueMap tileProps;
                readProperties(tile, tileProps);
                if (!tileProps.empty()) {
                    // Tile ids count from 0 within a tileset; adding firstGid makes the map-wide
                    // key, so id 3 with firstGid 17 is stored under 20.
                    tileProperties[tileset.firstGid + tile.attribute("id").as_uint()] =
                        std::move(tileProps);
                }
            }
            tilesets.push_back(std::move(tileset));
        } else if (kind == "layer") {
            TMXLayerInfo layer;
            layer.name = element.attribute("name").as_string();
            layer.width = element.attribute("width").as_int(width);
            layer.height = element.attribute("height").as_int(height);
            // Clamped first, as a result beyond 255 would not fit the byte; 0.5 becomes 127.5 and
            // rounds to 128.
            float opacity = std::clamp(element.attribute("opacity").as_float(1), 0.f, 1.f);
            layer.opacity = static_cast<uint8_t>(std::lround(opacity * 255));
            layer.visible = element.attribute("visible").as_int(1) != 0;
            layer.offset = {element.attribute("offsetx").as_float(),
                            -element.attribute("offsety").as_float()};
            readProperties(element, layer.properties);
            if (layer.width <= 0 || layer.height <= 0) {
                error = "layer \"" + layer.name + "\" has no size";
                return false;
            }
            std::string reason;
            // A layer without a data element reads as zero tiles and fails on the count.
            if (!readTiles(element.child("data"), static_cast<size_t>(layer.width) * layer.height,
                           layer.tiles, reason)) {
                error = "layer \"" + layer.name + "\": " + reason;
                return false;
            }
            layers.push_back(std::move(layer));
        } else if (kind == "objectgroup") {
            TMXObjectGroupInfo group;
            group.name = element.attribute("name").as_string();
            group.offset = {element.attribute("offsetx").as_float(),
                            -element.attribute("offsety").as_float()};
            readProperties(element, group.properties);
            for (pugi::xml_node object : element.children("object")) {
                ValueMap fields;
                for (pugi::xml_attribute attribute : object.attributes()) {
                    fields[attribute.name()] = Value(attribute.as_string());
                }
                // The properties come after the attributes and replace those of the same name.
                // Attributes such as x and y stay texts as in the file, with no flip to y up.
                readProperties(object, fields);
                group.objects.push_back(std::move(fields));
            }
            objectGroups.push_back(std::move(group));
        }
    }
    return true;
}

} // namespace engine
