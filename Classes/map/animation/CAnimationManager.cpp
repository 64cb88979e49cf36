/*
 * Builds frame animations by name from sprite sheets listed in a config file. The constructor
 * fills infos_ once, and getAnimation then loads a sheet on first need and collects its numbered
 * frames from the shared frame cache. Two things are kept separately: the loaded flag of each
 * entry, which stands for its sheet, and animations_, which holds the built animations that
 * callers asked to keep. unloadAnimation gives up both.
 */
#include "map/animation/CAnimationManager.h"

#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

using engine::Animation;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

CAnimationManager::SAnimationInfo::SAnimationInfo(std::string adminName_, std::string fileName_,
                                                  std::string prefix_, float frameDelay_,
                                                  bool preload_)
    : adminName(std::move(adminName_)),
      fileName(std::move(fileName_)),
      prefix(std::move(prefix_)),
      frameDelay(frameDelay_),
      preload(preload_)
{}

CAnimationManager& CAnimationManager::sharedManager()
{
    return processWide<CAnimationManager>();
}

CAnimationManager::CAnimationManager()
{
    readConfig();
}

// The list is read before any asset pack arrives, so a sheet that is not there yet is simply
// loaded later, on first use.
void CAnimationManager::readConfig()
{
    const engine::Value root = engine::FileUtils::shared().getValueFromFile(kConfigFile);
    // Without a usable list infos_ stays empty, so lookups by name find nothing and getAnimation
    // returns null.
    if (root.getType() != engine::Value::Type::kVector) {
        engine::log("animations: %s is missing or not an array", kConfigFile);
        return;
    }
    for (const engine::Value& entry : root.asVector()) {
        if (entry.getType() != engine::Value::Type::kMap) continue;
        const engine::ValueMap& fields = entry.asMap();
        auto field = [&fields](const char* key) -> const engine::Value& {
            // Static because a reference to it is returned: a local value would be gone by the
            // time the caller read it. A missing key thus reads as an empty value.
            static const engine::Value none;
            const engine::Value* found = fields.find(key);
            return found ? *found : none;
        };
        std::string adminName = field("name_admin").asString();
        if (adminName.empty() || infos_.count(adminName)) continue; // the first entry wins
        // The name is copied, not moved, because it is needed again below as the key.
        SAnimationInfo animation(adminName, field("name_file").asString(),
                                 field("prefix_name").asString(), field("delay_frame").asFloat(),
                                 field("preload").asInt() != 0);
        auto [placed, inserted] = infos_.emplace(adminName, std::move(animation));
        // Loads through the entry in the map, since the local one has been moved from and a loaded
        // flag set on it would be lost.
        if (placed->second.preload) asynsLoadAnimation(placed->second, nullptr);
    }
}

// Gives write access to the entry so that loading and unloading can change its loaded flag; null
// for a name not in the list.
CAnimationManager::SAnimationInfo* CAnimationManager::info(const std::string& adminName)
{
    auto found = infos_.find(adminName);
    return found == infos_.end() ? nullptr : &found->second;
}

const CAnimationManager::SAnimationInfo*
CAnimationManager::findInfo(const std::string& adminName) const
{
    auto found = infos_.find(adminName);
    return found == infos_.end() ? nullptr : &found->second;
}

bool CAnimationManager::loadAnimation(const std::string& adminName)
{
    SAnimationInfo* animation = info(adminName);
    return animation && loadAnimation(*animation);
}

// The sheet names its own picture, which may be a sheet shared with other pictures; a sheet
// already loaded is not read again.
bool CAnimationManager::loadAnimation(SAnimationInfo& animation)
{
    if (animation.loaded) return true;
    const std::string sheet = animation.fileName + ".plist";
    // A missing sheet leaves the loaded flag false, so the next request looks for it again.
    if (!engine::FileUtils::shared().isFileExist(sheet)) return false;
    animation.loaded = SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
    return true;
}

void CAnimationManager::asynsLoadAnimation(const std::string& adminName,
                                           IAnimationManagerDelegate* delegate)
{
    // For a name not in the list the delegate is not called.
    if (SAnimationInfo* animation = info(adminName)) asynsLoadAnimation(*animation, delegate);
}

void CAnimationManager::asynsLoadAnimation(SAnimationInfo& animation,
                                           IAnimationManagerDelegate* delegate)
{
    // The sheet is read within this call, so the delegate is told before the call returns.
    // Preloading passes no delegate.
    loadAnimation(animation);
    if (delegate) delegate->onDidLoadAnimation(animation.adminName);
}

void CAnimationManager::loadAllAnimations()
{
    for (auto& [name, animation] : infos_) loadAnimation(animation);
}

void CAnimationManager::asynsLoadAllAnimations(IAnimationManagerDelegate* delegate)
{
    // The delegate is told once for each entry in the list, including those whose sheets were
    // loaded before.
    for (auto& [name, animation] : infos_) asynsLoadAnimation(animation, delegate);
}

Animation* CAnimationManager::getAnimation(const std::string& adminName, bool cache)
{
    if (auto kept = animations_.find(adminName); kept != animations_.end()) {
        // A clone lets the caller change its animation without altering the kept one. This path
        // needs neither the list entry nor the sheet.
        return kept->second->clone();
    }
    SAnimationInfo* animation = info(adminName);
    if (!animation) return nullptr;
    if (!animation->loaded && !loadAnimation(*animation)) return nullptr;

    std::vector<SpriteFrame*> frames;
    const SpriteFrameCache& frameCache = SpriteFrameCache::shared();
    char name[256];
    // Frames count from 0 and the first gap ends the animation: with 00000, 00001 and 00003 in the
    // sheet, only the first two are used.
    for (int number = 0;; ++number) {
        // The number is padded to five digits, so prefix "walk" and number 7 give
        // "walk_00007.png". Longer names are cut to fit the buffer, and a cut name finds no frame
        // unless the sheet holds that same cut name.
        std::snprintf(name, sizeof name, "%s_%05d.png", animation->prefix.c_str(), number);
        SpriteFrame* frame = frameCache.getSpriteFrameByName(name);
        if (!frame) break;
        frames.push_back(frame);
    }
    // A sheet without the first frame (a wrong prefix, or a picture that was already loaded
    // elsewhere, so its frame list was never added) would give an animation that shows nothing.
    if (frames.empty()) {
        engine::log("animations: no frame \"%s_00000.png\" for \"%s\"", animation->prefix.c_str(),
                    adminName.c_str());
        return nullptr;
    }
    Animation* built = Animation::createWithSpriteFrames(frames, animation->frameDelay);
    // Only a finished animation is kept, so a failed attempt is made anew at the next call.
    if (built && cache) animations_[adminName] = built;
    return built;
}

void CAnimationManager::unloadAnimation(const std::string& adminName)
{
    // The built animation goes first, whether or not the sheet is loaded; otherwise getAnimation
    // would keep handing out clones of it after the unload.
    animations_.erase(adminName);
    SAnimationInfo* animation = info(adminName);
    if (!animation) return;
    if (!animation->loaded) return;
    SpriteFrameCache::shared().removeSpriteFramesFromFile(animation->fileName + ".plist");
    // A sheet's own picture goes with it; a shared sheet's stays for its other pictures.
    engine::TextureCache& textures = engine::TextureCache::shared();
    // The picture is looked up under the sheet's own name. For a sheet "hero" that is "hero.png";
    // if its frames come from a picture with another name, that picture is not touched here.
    if (engine::Texture2D* own = textures.getTextureForKey(animation->fileName + ".png"))
        textures.removeTexture(own);
    // Makes the next getAnimation read the sheet again.
    animation->loaded = false;
}

void CAnimationManager::asynsUnloadAnimation(const std::string& adminName,
                                             IAnimationManagerDelegate*)
{
    // Drops only the built animation. The sheet, its picture and the loaded flag stay, so the next
    // getAnimation rebuilds it from the cached frames without reading the sheet.
    animations_.erase(adminName);
}
