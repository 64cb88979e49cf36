#pragma once

#include <map>
#include <string>

#include "engine/base/Value.h"
#include "engine/sprite/Animation.h"

namespace engine {

// Animations shared by name. A file of animations is a property list with an "animations"
// dictionary: name -> { "frames": [frame names], "delay": seconds per frame } or, in the newer
// form, { "frames": [{ "spriteframe": name, "delayUnits": n }], "delayPerUnit": s, "loops": n },
// and an optional "properties" { "spritesheets": [sheets] } loaded into the frame cache first.
class AnimationCache
{
public:
    static AnimationCache& shared();

    void addAnimation(Animation* animation, const std::string& name);
    // Null when no animation has that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll() { animations_.clear(); }

    // False (one log line) when the file is missing or malformed; animations whose frames are
    // missing are skipped with a log line each.
    bool addAnimationsWithFile(const std::string& plist);
    bool addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& name);

private:
    AnimationCache() = default;

    std::map<std::string, Ref<Animation>> animations_;
};

} // namespace engine
