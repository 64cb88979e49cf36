/*
 * Keeps named animations and fills itself from property lists. Loading a file reads it into a
 * dictionary, loads the sprite sheets it lists, then builds one animation per entry from frames
 * found in the sprite frame cache. Both steps of loading report failure by returning false, while
 * a missing frame only shortens its animation.
 */
#include "engine/sprite/AnimationCache.h"

#include "engine/base/Log.h"

#include "engine/platform/FileUtils.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

namespace {

// A missing key yields the shared Value::Null, so callers can chain a conversion without checking
// a pointer.
const Value& field(const ValueMap& map, const char* key)
{
    const Value* value = map.find(key);
    return value ? *value : Value::Null;
}

// One animation of a file, or null when none of its frames exists.
Animation* parseAnimation(const std::string& name, const ValueMap& entry)
{
    auto& frames = SpriteFrameCache::shared();
    std::vector<AnimationFrame> units;
    float delayPerUnit = 0;
    for (const Value& frame : field(entry, "frames").asVector()) {
        // Either a frame name, or a dictionary with the name and its delay units.
        const std::string& frameName =
            frame.isMap() ? field(frame.asMap(), "spriteframe").asString() : frame.asString();
        SpriteFrame* spriteFrame = frames.getSpriteFrameByName(frameName);
        if (!spriteFrame) {
            log("animation %s: frame %s missing", name.c_str(), frameName.c_str());
            continue;
        }
        // A plain name lasts one unit, and so does a dictionary whose units are zero or negative.
        float units1 = frame.isMap() ? field(frame.asMap(), "delayUnits").asFloat() : 1;
        units.push_back({spriteFrame, units1 > 0 ? units1 : 1});
    }
    if (units.empty()) return nullptr;
    // "delayPerUnit" wins when both keys are present. Three plain names with a "delay" of 0.1 make
    // a loop of 0.3 seconds.
    if (const Value* perUnit = entry.find("delayPerUnit"))
        delayPerUnit = perUnit->asFloat();
    else
        delayPerUnit = field(entry, "delay").asFloat();
    const int loops = entry.contains("loops") ? field(entry, "loops").asInt() : 1;
    Animation* animation = Animation::create(units, delayPerUnit, loops > 0 ? loops : 1);
    animation->setRestoreOriginalFrame(field(entry, "restoreOriginalFrame").asBool());
    return animation;
}

} // namespace

AnimationCache& AnimationCache::shared()
{
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    // An existing entry of the same name is replaced; a null animation leaves it in place.
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    auto found = animations_.find(name);
    // This is the cached object itself, so a change made through it reaches its other users;
    // clone() it first to alter it privately.
    return found == animations_.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name)
{
    animations_.erase(name);
}

bool AnimationCache::addAnimationsWithFile(const std::string& plist)
{
    const ValueMap dictionary = FileUtils::shared().getValueMapFromFile(plist);
    if (dictionary.empty()) {
        log("animation file missing or empty: %s", plist.c_str());
        return false;
    }
    return addAnimationsWithDictionary(dictionary, plist);
}

bool AnimationCache::addAnimationsWithDictionary(const ValueMap& dictionary,
                                                 const std::string& name)
{
    const Value* animations = dictionary.find("animations");
    if (!animations || !animations->isMap()) {
        log("no animations in %s", name.c_str());
        return false;
    }
    // Sheets must load before the loop below, because parseAnimation looks frames up by name and
    // drops those it can't find.
    if (const Value* properties = dictionary.find("properties"))
        for (const Value& sheet : field(properties->asMap(), "spritesheets").asVector())
            SpriteFrameCache::shared().addSpriteFramesWithFile(sheet.asString());
    // An entry with no usable frames is skipped and keeps any earlier animation of that name. The
    // result is true even if every entry was skipped.
    for (const auto& [animationName, entry] : animations->asMap())
        if (Animation* animation = parseAnimation(animationName, entry.asMap()))
            animations_[animationName] = animation;
    return true;
}

} // namespace engine
