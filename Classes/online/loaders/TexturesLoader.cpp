/*
 * Collects the picture paths, keeps those whose file exists and asks the texture cache for each
 * asynchronously, counting the callbacks. Progress and completion are both worked out from that
 * count when asked for, so no callback touches the loader itself.
 */
#include "online/loaders/TexturesLoader.h"

#include <algorithm>

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

const std::vector<std::string>& CTexturesLoader::textureNames()
{
    static const std::vector<std::string> names = {
        "locationMap/staticBackgroundParallaxLayer.png",
        "locationMap/movedParallaxLayer1.png",
        "locationMap/movedParallaxLayer2_0.png",
        "locationMap/movedParallaxLayer2_1.png",
        "locationMap/movedParallaxLayer3_0.png",
        "locationMap/movedParallaxLayer3_1.png",
        "locationMap/border1.png",
        "locationMap/border2.png",
        "locationMap/tileSet.png",
        "locationMap/rocks.png",
        "worldMap/world_map_bkg.jpg",
        "worldMap/world_map.png",
        "object/object_0.png",
        "object/object_1.png",
        "object/object_2.png",
        "object/object_3.png",
        "object/object_4.png",
        "interface/window/revenue/bg_bottom.png",
        "interface/window/revenue/bg_top.png",
        "interface/resources_grades.png",
        "interface/achievements.png",
        "interface/achiev-take.png",
        "ships/ships.png",
    };
    return names;
}

CTexturesLoader::CTexturesLoader() : counts_(engine::createWith<Counts>()) {}

CTexturesLoader::~CTexturesLoader() = default;

void CTexturesLoader::startLoading()
{
    // A fresh count, so that callbacks of an earlier start cannot finish this one.
    counts_ = engine::createWith<Counts>();
    const engine::FileUtils& files = engine::FileUtils::shared();
    // A copy, since the sheets' pictures are appended to it. The six characters of .plist give way
    // to .png, so a/b.plist adds a/b.png.
    std::vector<std::string> names = textureNames();
    // The shared sheets' pictures, which most of the island and the interface draw from.
    for (std::string sheet : engine::SpriteFrameCache::shared().getPictureSheets())
        if (sheet.ends_with(".plist")) names.push_back(sheet.replace(sheet.size() - 6, 6, ".png"));
    std::vector<std::string> present;
    for (const std::string& name : names)
        if (files.isFileExist(name)) present.push_back(files.fullPathForFilename(name));
    // Missing files are left out of the total, as no callback would come for them: 30 names with 2
    // missing give 28.
    counts_->requested = static_cast<int>(present.size());
    // The callback captures a raw pointer, so the object passed as the last argument is what keeps
    // the count alive once counts_ has moved on.
    Counts* counts = counts_.get();
    for (const std::string& path : present)
        engine::TextureCache::shared().addImageAsync(
            path, [counts](engine::Texture2D*) { ++counts->loaded; }, counts);
    // With nothing to load no callback will come, so the state is completed at once.
    setLoaderState(present.empty() ? kLoaderStateCompleted : kLoaderStateLoading);
}

// Completed once every requested texture has called back.
kLoaderState CTexturesLoader::getLoaderState() const
{
    const kLoaderState state = ILoaderProtocol::getLoaderState();
    // The stored state stays at loading; completion is derived from the counts at each call.
    if (state == kLoaderStateLoading && counts_->loaded >= counts_->requested)
        return kLoaderStateCompleted;
    return state;
}

double CTexturesLoader::getLoadingProgress()
{
    // Nothing requested, as before the first start, counts as full and avoids a division by zero.
    // With 7 of 28 loaded the result is 0.25.
    if (counts_->requested == 0) return 1.0;
    return std::clamp(static_cast<double>(counts_->loaded) / counts_->requested, 0.0, 1.0);
}
