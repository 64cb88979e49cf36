/*
 * Turns one layer of a parsed map into ready-made textured quads, grouped in batches by tileset
 * texture. init walks the grid once and, for each tile that has a texture, lets batchFor pick the
 * batch and addTile append four vertices and six indices, in points. After that the geometry stays
 * as it is: updateColor rewrites just the vertex colours, and draw hands the stored arrays to the
 * renderer. The raw gids are kept with their flip bits for later lookups.
 */
#include "engine/tilemap/TMXLayer.h"

#include <utility>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

// 16-bit indices: a batch holds at most this many tiles; more start another batch.
constexpr size_t kMaxTilesPerBatch = 65536 / 4;

} // namespace

TMXLayer* TMXLayer::create(const TMXMapInfo& map, const TMXLayerInfo& layer,
                           const std::vector<Ref<Texture2D>>& textures)
{
    return createWith<TMXLayer>(map, layer, textures);
}

bool TMXLayer::init(const TMXMapInfo& map, const TMXLayerInfo& layer,
                    const std::vector<Ref<Texture2D>>& textures)
{
    if (!Node::init()) return false;
    name_ = layer.name;
    width_ = layer.width;
    height_ = layer.height;
    orientation_ = map.orientation;
    staggerOddRows_ = map.staggerOddRows;
    tileSizeInPixels_ = map.tileSize;
    tiles_ = layer.tiles;
    properties_ = layer.properties;

    const float scale = Texture2D::contentScale();
    setContentSize(map.sizeInPixels() / scale);
    setPosition(layer.offset / scale);
    // Opacity has to be set before the tiles are added, since addTile writes the displayed colour
    // and opacity into the vertices.
    setOpacity(layer.opacity);
    setVisible(layer.visible);

    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            uint32_t gid = tiles_[static_cast<size_t>(row) * width_ + column];
            const TMXTilesetInfo* tileset = map.tilesetForGid(gid);
            if (!tileset) continue;
            // textures runs parallel to map.tilesets, so the tileset's place in that list is also
            // the index of its texture.
            Texture2D* texture = textures[static_cast<size_t>(tileset - map.tilesets.data())].get();
            if (!texture) continue;
            Vec2 cell = getPositionAt({float(column), float(row)}) * scale;
            addTile(batchFor(texture), *tileset, gid, cell);
        }
    }
    return true;
}

TMXLayer::Batch& TMXLayer::batchFor(Texture2D* texture)
{
    for (Batch& batch : batches_) {
        // A full batch is passed over, so a texture can own several. At 16384 tiles the last quad
        // starts at vertex 65532 and its highest index is 65535, the limit of 16 bits.
        if (batch.texture.get() == texture && batch.vertices.size() / 4 < kMaxTilesPerBatch) {
            return batch;
        }
    }
    batches_.push_back({texture, {}, {}});
    return batches_.back();
}

void TMXLayer::addTile(Batch& batch, const TMXTilesetInfo& tileset, uint32_t gid, Vec2 cellInPixels)
{
    const float scale = Texture2D::contentScale();
    Rect rect = tileset.rectForGid(gid);
    float textureWidth = static_cast<float>(batch.texture->getPixelsWide());
    float textureHeight = static_cast<float>(batch.texture->getPixelsHigh());
    float u0 = rect.getMinX() / textureWidth, u1 = rect.getMaxX() / textureWidth;
    float v0 = rect.getMinY() / textureHeight, v1 = rect.getMaxY() / textureHeight;

    // Corners bottom-left, bottom-right, top-left, top-right; the editor applies the diagonal
    // flip (a transpose) first, then the horizontal and the vertical.
    std::pair<float, float> uv[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
    if (gid & kTMXFlippedDiagonally) std::swap(uv[1], uv[2]);
    // A flip exchanges texture coordinates between corners and leaves the positions alone: with
    // this flip by itself, the bottom-left corner shows u1 instead of u0.
    if (gid & kTMXFlippedHorizontally) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (gid & kTMXFlippedVertically) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }

    // A tile taller or wider than the map's cells stands on the cell's lower-left corner.
    float x0 = (cellInPixels.x + tileset.tileOffset.x) / scale;
    float y0 = (cellInPixels.y + tileset.tileOffset.y) / scale;
    float x1 = x0 + rect.size.width / scale;
    float y1 = y0 + rect.size.height / scale;
    Color4B color = premultiplied({getDisplayedColor(), getDisplayedOpacity()});
    auto first = static_cast<uint16_t>(batch.vertices.size());
    const float xs[4] = {x0, x1, x0, x1};
    const float ys[4] = {y0, y0, y1, y1};
    for (int k = 0; k < 4; ++k) {
        batch.vertices.push_back({xs[k], ys[k], 0, color, uv[k].first, uv[k].second});
    }
    for (int k : {0, 1, 2, 2, 1, 3}) batch.indices.push_back(static_cast<uint16_t>(first + k));
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tile, uint32_t* flags) const
{
    int column = static_cast<int>(tile.x), row = static_cast<int>(tile.y);
    uint32_t gid = 0;
    if (column >= 0 && row >= 0 && column < width_ && row < height_) {
        gid = tiles_[static_cast<size_t>(row) * width_ + column];
    }
    // The stored value still carries the flip bits; they are split off here, so callers get a gid
    // they can compare.
    if (flags) *flags = gid & kTMXFlipMask;
    return gid & ~kTMXFlipMask;
}

Vec2 TMXLayer::getPositionAt(const Vec2& tile) const
{
    const float w = tileSizeInPixels_.width, h = tileSizeInPixels_.height;
    Vec2 pixels;
    switch (orientation_) {
    case TMXOrientation::kOrthogonal:
        // Rows count from the top but y goes up, so the row is turned round: with 10 rows of 32
        // pixels, row 3 starts at (10 - 1 - 3) * 32 = 192.
        pixels = {tile.x * w, (height_ - 1 - tile.y) * h};
        break;
    case TMXOrientation::kIsometric:
        // Row 0, column 0 is the top corner of the diamond; columns run down to the right.
        pixels = {w / 2 * (height_ - 1 + tile.x - tile.y),
                  h / 2 * (width_ + height_ - 2 - tile.x - tile.y)};
        break;
    case TMXOrientation::kStaggered: {
        // Rows overlap by half a cell height, and every second row moves right by half a width:
        // the odd rows, counted from 0, when staggerOddRows_ is set, else the even ones.
        bool shifted = (static_cast<int>(tile.y) % 2 == 1) == staggerOddRows_;
        pixels = {tile.x * w + (shifted ? w / 2 : 0), (height_ - 1 - tile.y) * h / 2};
        break;
    }
    }
    return pixels / Texture2D::contentScale();
}

const Value& TMXLayer::getProperty(const std::string& name) const
{
    const Value* value = properties_.find(name);
    return value ? *value : Value::Null;
}

void TMXLayer::setTextureFiltering(bool smooth)
{
    // Filtering belongs to the texture, so whatever else draws from the same texture changes with
    // it.
    for (Batch& batch : batches_) {
        if (smooth) {
            batch.texture->setAntiAliasTexParameters();
        } else {
            batch.texture->setAliasTexParameters();
        }
    }
}

void TMXLayer::updateColor()
{
    // The formula has to agree with the one in addTile, or tiles would change their look at the
    // first colour update.
    Color4B color = premultiplied({getDisplayedColor(), getDisplayedOpacity()});
    for (Batch& batch : batches_) {
        for (V3F_C4B_T2F& vertex : batch.vertices) vertex.color = color;
    }
}

void TMXLayer::draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags)
{
    (void)flags;
    RenderState state;
    state.program = getGLProgram(); // null: the renderer's textured program
    for (const Batch& batch : batches_) {
        state.texture = batch.texture->getName();
        renderer.drawTriangles(batch.vertices.data(), batch.vertices.size(), batch.indices.data(),
                               batch.indices.size(), transform, state);
    }
}

} // namespace engine
