/*
 * Builds a scene node out of a parsed tile map. Both ways in end in initWithXML, which parses the
 * text into info_, loads the tileset pictures that are in use and hands them, with info_, to one
 * TMXLayer for each layer of the map. The look-ups afterwards read info_ or layers_, and the
 * pointers they give into info_ live no longer than the map.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

bool readFile(const std::string& path, std::string& contents)
{
    return FileUtils::shared().getContents(path, contents);
}

} // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile)
{
    return createWith<TMXTiledMap>(tmxFile);
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& xml, const std::string& folder)
{
    return createBy<TMXTiledMap>(&TMXTiledMap::initWithXML, xml, folder, std::string("(text)"));
}

bool TMXTiledMap::init(const std::string& tmxFile)
{
    std::string xml;
    if (tmxFile.empty() || !readFile(tmxFile, xml)) {
        log("tile map \"%s\" is missing", tmxFile.c_str());
        return false;
    }
    // The folder keeps its trailing slash, as parse expects: "maps/a/town.tmx" gives "maps/a/",
    // and a bare "town.tmx" gives an empty folder.
    size_t slash = tmxFile.rfind('/');
    std::string folder = slash == std::string::npos ? "" : tmxFile.substr(0, slash + 1);
    return initWithXML(xml, folder, tmxFile);
}

bool TMXTiledMap::initWithXML(const std::string& xml, const std::string& folder,
                              const std::string& name)
{
    if (!Node::init()) return false;
    std::string error;
    // readFile goes along so that parse can fetch external tileset files the same way the map
    // itself was read.
    if (!info_.parse(xml, folder, readFile, error)) {
        log("tile map \"%s\" is malformed: %s", name.c_str(), error.c_str());
        return false;
    }

    // Pictures of the tilesets that some layer uses.
    std::vector<bool> used(info_.tilesets.size(), false);
    for (const TMXLayerInfo& layer : info_.layers) {
        for (uint32_t gid : layer.tiles) {
            // Empty cells (gid 0) have no tileset and mark nothing. The pointer leads into
            // info_.tilesets, so its distance from the start is the tileset's index.
            if (const TMXTilesetInfo* tileset = info_.tilesetForGid(gid)) {
                used[static_cast<size_t>(tileset - info_.tilesets.data())] = true;
            }
        }
    }
    std::vector<Ref<Texture2D>> textures(info_.tilesets.size());
    for (size_t i = 0; i < info_.tilesets.size(); ++i) {
        // An unused tileset keeps a null texture at its index, so its picture may be missing
        // without failing the map.
        if (!used[i]) continue;
        textures[i] = TextureCache::shared().addImage(info_.tilesets[i].imagePath);
        if (!textures[i]) {
            log("tile map \"%s\": tileset picture \"%s\" is missing", name.c_str(),
                info_.tilesets[i].imagePath.c_str());
            return false;
        }
    }

    setContentSize(info_.sizeInPixels() / Texture2D::contentScale());
    const int count = static_cast<int>(info_.layers.size());
    for (int i = 0; i < count; ++i) {
        TMXLayer* layer = TMXLayer::create(info_, info_.layers[static_cast<size_t>(i)], textures);
        if (!layer) return false;
        // Three layers get z -3, -2 and -1.
        addChild(layer, i - count); // the last layer at -1: in front of the others, behind z 0
        layers_.push_back(layer);
    }
    return true;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const
{
    // The first layer wins when names repeat.
    for (const Ref<TMXLayer>& layer : layers_) {
        if (layer->getLayerName() == name) return layer.get();
    }
    return nullptr;
}

const TMXObjectGroupInfo* TMXTiledMap::getObjectGroup(const std::string& name) const
{
    for (const TMXObjectGroupInfo& group : info_.objectGroups) {
        if (group.name == name) return &group;
    }
    return nullptr;
}

const Value& TMXTiledMap::getProperty(const std::string& name) const
{
    const Value* value = info_.properties.find(name);
    return value ? *value : Value::Null;
}

const ValueMap* TMXTiledMap::getPropertiesForGID(uint32_t gid) const
{
    // The flip flags are cleared because the table is keyed by the plain gid: 0x80000005 looks up
    // 5.
    auto found = info_.tileProperties.find(gid & ~kTMXFlipMask);
    return found == info_.tileProperties.end() ? nullptr : &found->second;
}

Size TMXTiledMap::getTileSize() const
{
    return info_.tileSize / Texture2D::contentScale();
}

void TMXTiledMap::setTextureFiltering(bool smooth)
{
    for (const Ref<TMXLayer>& layer : layers_) layer->setTextureFiltering(smooth);
}

} // namespace engine
