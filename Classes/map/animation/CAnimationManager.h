#pragma once

#include <map>
#include <string>

#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "engine/sprite/Animation.h"

// Told when an animation's sheet has been loaded or dropped. Static objects wait on it before they
// start a deal animation.
class IAnimationManagerDelegate
{
public:
    virtual ~IAnimationManagerDelegate() = default;
    virtual void onDidUnloadAnimation(const std::string& adminName) = 0;
    virtual void onDidLoadAnimation(const std::string& adminName) = 0;
    virtual void onErrorLoadAnimation(const std::string& adminName) = 0;
};

// Every frame animation of the island, known by the admin name that objects use. A sheet is loaded
// only when one of its animations is wanted (or at start when the list asks for it), and an
// animation is built once from the sheet's numbered frames and then handed out as copies, so the
// sheets of buildings that are not working stay out of memory.
class CAnimationManager : public engine::Object
{
public:
    struct SAnimationInfo
    {
        SAnimationInfo(std::string adminName, std::string fileName, std::string prefix,
                       float frameDelay, bool preload);

        std::string adminName;
        std::string fileName; // the sheet without extension: fileName + ".png" and + ".plist"
        std::string prefix;   // frames are "<prefix>_00000.png", "<prefix>_00001.png", ...
        float frameDelay;
        bool loaded = false;
        bool preload;
    };

    static constexpr const char* kConfigFile = "configs/object_animations.plist";

    // Made on first use from the animation list.
    static CAnimationManager& sharedManager();

    // True when the sheet is there; false for an unknown name or a missing file.
    bool loadAnimation(const std::string& adminName);
    bool loadAnimation(SAnimationInfo& info);
    // Loads at once like loadAnimation and then tells the delegate, found or not, so that it asks
    // getAnimation and learns the answer there. An unknown name does nothing.
    void asynsLoadAnimation(const std::string& adminName, IAnimationManagerDelegate* delegate);
    void asynsLoadAnimation(SAnimationInfo& info, IAnimationManagerDelegate* delegate);
    // The same for every known animation, by admin name.
    void loadAllAnimations();
    void asynsLoadAllAnimations(IAnimationManagerDelegate* delegate);

    // The animation ready to run, or null (also for a sheet without its first frame). With cache
    // set the built animation is kept: the first answer is that kept animation itself, later
    // answers are copies. A caller that changes the delay works on a copy of its own (clone()), so
    // the kept one keeps its speed.
    engine::Animation* getAnimation(const std::string& adminName, bool cache = true);

    // Forgets the built animation and drops its sheet from the texture and frame caches.
    void unloadAnimation(const std::string& adminName);
    // Forgets the built animation only; the sheet stays, and the delegate is not told.
    void asynsUnloadAnimation(const std::string& adminName, IAnimationManagerDelegate* delegate);

    const SAnimationInfo* findInfo(const std::string& adminName) const;
    bool isCached(const std::string& adminName) const { return animations_.count(adminName) > 0; }

private:
    CAnimationManager();
    friend CAnimationManager& processWide<CAnimationManager>();

    void readConfig();
    SAnimationInfo* info(const std::string& adminName);

    std::map<std::string, SAnimationInfo> infos_;
    std::map<std::string, engine::Ref<engine::Animation>> animations_;
};
