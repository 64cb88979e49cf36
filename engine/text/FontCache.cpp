#include "engine/text/FontCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// Every GL the game meets takes textures of this size; a larger atlas would rarely fill.
constexpr int kAtlasMaxSize = 2048;
} // namespace

FontCache& FontCache::shared()
{
    // Lives for the process: its atlases hold GL textures, which must not be freed at exit.
    static FontCache* cache = new FontCache();
    return *cache;
}

std::shared_ptr<const std::string> FontCache::fontData(const std::string& fullPath)
{
    if (fullPath.empty()) return nullptr;
    auto found = data_.find(fullPath);
    if (found != data_.end()) return found->second;
    std::string bytes;
    std::shared_ptr<const std::string> data;
    if (FileUtils::shared().getContents(fullPath, bytes) && !bytes.empty()) {
        data = std::make_shared<const std::string>(std::move(bytes));
    }
    data_.emplace(fullPath, data);
    return data;
}

std::string FontCache::fallbackPath()
{
    // Probed without recording a miss: the system's copy serves as well.
    FileUtils& files = FileUtils::shared();
    if (files.isFileExist(kFallbackFont)) return files.fullPathForFilename(kFallbackFont);
    return files.isFileExist(kSystemFallbackFont) ? kSystemFallbackFont : "";
}

// A name found is kept; a miss is looked up again next time, since packs unpacked while the game
// runs may bring the font. Each miss is reported once.
std::string FontCache::resolve(const std::string& fontFile)
{
    auto found = resolved_.find(fontFile);
    if (found != resolved_.end()) return found->second;
    std::string path = fontFile.empty() ? "" : FileUtils::shared().fullPathForFilename(fontFile);
    if (!path.empty() && fontData(path)) {
        resolved_.emplace(fontFile, path);
        return path;
    }
    if (reported_.insert(fontFile).second) {
        log("font \"%s\" not found, using the fallback font", fontFile.c_str());
    }
    return fallbackPath();
}

FontAtlas* FontCache::atlas(const std::string& fontFile, float pixelSize)
{
    const int size64 = static_cast<int>(std::lround(pixelSize * 64));
    if (size64 <= 0) return nullptr;
    const std::string path = resolve(fontFile);
    auto key = std::make_pair(path, size64);
    auto found = atlases_.find(key);
    if (found != atlases_.end()) return found->second.get();

    std::unique_ptr<FontFace> face = FontFace::create(fontData(path), size64);
    std::string fallback = fallbackPath();
    std::unique_ptr<FontFace> fallbackFace;
    if (fallback != path) fallbackFace = FontFace::create(fontData(fallback), size64);
    if (!face) face = std::move(fallbackFace);
    Ref<FontAtlas> atlas;
    if (face) {
        atlas = createWith<FontAtlas>(std::move(face), std::move(fallbackFace), kAtlasMaxSize);
    }
    if (!atlas && reported_.insert("\n" + path).second) {
        log("no font can be read for \"%s\"", fontFile.c_str());
    }
    atlases_.emplace(key, atlas);
    return atlas.get();
}

void FontCache::updateTextures()
{
    for (auto& [key, atlas] : atlases_)
        if (atlas) atlas->updateTexture();
}

void FontCache::clear()
{
    atlases_.clear();
    data_.clear();
    resolved_.clear();
}

} // namespace engine
