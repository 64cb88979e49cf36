#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace engine {

// One tile layer of a map: a node that draws all its tiles itself, one batch for each tileset it
// uses (usually one). Tiles are laid out by the map's orientation; the node's content size is the
// map's. Its opacity and visibility start as the editor set them.
class TMXLayer : public Node
{
public:
    // textures: one per tileset of the map, null for tilesets no layer uses.
    static TMXLayer* create(const TMXMapInfo& map, const TMXLayerInfo& layer,
                            const std::vector<Ref<Texture2D>>& textures);
    using Node::init;
    bool init(const TMXMapInfo& map, const TMXLayerInfo& layer,
              const std::vector<Ref<Texture2D>>& textures);

    const std::string& getLayerName() const { return name_; }
    // In tiles.
    Size getLayerSize() const { return {float(width_), float(height_)}; }
    // The gid at a tile coordinate (column, row from the top), 0 for none or outside; flags gets
    // the flip bits when asked.
    uint32_t getTileGIDAt(const Vec2& tile, uint32_t* flags = nullptr) const;
    // The lower-left corner of a tile's cell in the layer, in points.
    Vec2 getPositionAt(const Vec2& tile) const;
    const ValueMap& getProperties() const { return properties_; }
    const Value& getProperty(const std::string& name) const;

    // Linear filtering when smooth, nearest otherwise, on the layer's tileset textures.
    void setTextureFiltering(bool smooth);

    void draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;

protected:
    TMXLayer() = default;
    ~TMXLayer() override = default;

    void updateColor() override;

private:
    // The tiles of one tileset, ready for the renderer.
    struct Batch
    {
        Ref<Texture2D> texture;
        std::vector<V3F_C4B_T2F> vertices;
        std::vector<uint16_t> indices;
    };

    Batch& batchFor(Texture2D* texture);
    void addTile(Batch& batch, const TMXTilesetInfo& tileset, uint32_t gid, Vec2 cellInPixels);

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    TMXOrientation orientation_ = TMXOrientation::kOrthogonal;
    bool staggerOddRows_ = true;
    Size tileSizeInPixels_;
    std::vector<uint32_t> tiles_;
    ValueMap properties_;
    std::vector<Batch> batches_;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
};

} // namespace engine
