#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace engine {

// A tile map read from the editor's ".tmx" file: a plain parent with the map's content size whose
// children are its tile layers, in file order, all at z 0 or below (the first furthest back), so
// that anything the game adds at z 0 or above draws over the ground. Object groups and
// properties are kept for the game to read.
//
// A missing or malformed map, or one whose tileset picture is missing, gives null and one log
// line.
class TMXTiledMap : public Node
{
public:
    static TMXTiledMap* create(const std::string& tmxFile);
    // From the map's text; folder is where its tilesets and pictures are found.
    static TMXTiledMap* createWithXML(const std::string& xml, const std::string& folder);
    using Node::init;
    bool init(const std::string& tmxFile);
    bool initWithXML(const std::string& xml, const std::string& folder, const std::string& name);

    TMXLayer* getLayer(const std::string& name) const;
    const std::vector<Ref<TMXLayer>>& getLayers() const { return layers_; }
    const TMXObjectGroupInfo* getObjectGroup(const std::string& name) const;
    const std::vector<TMXObjectGroupInfo>& getObjectGroups() const { return info_.objectGroups; }
    const ValueMap& getProperties() const { return info_.properties; }
    const Value& getProperty(const std::string& name) const;
    // Properties that the tileset gave a tile; null when none.
    const ValueMap* getPropertiesForGID(uint32_t gid) const;

    TMXOrientation getMapOrientation() const { return info_.orientation; }
    // In tiles.
    Size getMapSize() const { return {float(info_.width), float(info_.height)}; }
    // In points.
    Size getTileSize() const;

    // Linear filtering when smooth, nearest (crisp pixels) otherwise, on every layer.
    void setTextureFiltering(bool smooth);

protected:
    TMXTiledMap() = default;
    ~TMXTiledMap() override = default;

private:
    TMXMapInfo info_;
    std::vector<Ref<TMXLayer>> layers_;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

} // namespace engine
