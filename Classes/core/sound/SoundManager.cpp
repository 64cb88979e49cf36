/*
 * Plays sounds by kind, keeping one slot per kind with the latest play id, the count of loops in
 * use and the volume. A request is checked through slot(), turned into a file path, and sent to
 * the channels object, which routes effects to the audio engine and ambiance to the Java helper.
 * Volume changes wait in the slots until the scheduled update() passes them on. The free function
 * at the end computes a source's loudness from its distance and the zoom factor, without touching
 * the manager.
 */
#include "core/sound/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/jni/JniHelper.h"

namespace {

// Indexed by the numeric value of kSoundType, so entries must stay in the order of that enum;
// inserting a kind in one place alone shifts the files of all later kinds. Entry 0 is null and
// marks the kind that has no sound.
constexpr const char* kSoundFiles[kSoundTypeCount] = {
    nullptr,
    "button_press.ogg",
    "window_open.ogg",
    "window_close.ogg",
    "tip_show.ogg",
    "tip_hide.ogg",
    "tab_select.ogg",
    "screenshot.ogg",
    "open_shop.ogg",
    "drop_gold.ogg",
    "drop_gems.ogg",
    "drop.ogg",
    "button_press.ogg",
    "worldmap_open.ogg",
    "run_expedition.ogg",
    "ambient_forest.ogg",
    "ambient_port.ogg",
    "settler_hack.ogg",
    "settler_rake.ogg",
    "settler_sap.ogg",
    "settler_build.ogg",
    "claps.ogg",
    "claps.ogg",
    "open_archer.ogg",
    "open_barracks.ogg",
    "open_binder.ogg",
    "open_brewery.ogg",
    "open_carpenter.ogg",
    "open_castle.ogg",
    "open_coalmine.ogg",
    "open_cotton_plant.ogg",
    "open_farm.ogg",
    "open_fisher.ogg",
    "open_jeweler.ogg",
    "open_lumberjack.ogg",
    "open_marble_plant.ogg",
    "open_mortar.ogg",
    "open_oremine.ogg",
    "open_port.ogg",
    "open_sawmill.ogg",
    "open_stonemason.ogg",
    "open_striker.ogg",
    "open_swordsman.ogg",
    "open_tailor.ogg",
    "open_trooper.ogg",
    "jingle_level_new.ogg",
    "jingle_quest_new.ogg",
    "jingle_quest_completed.ogg",
    "jingle_bonus.ogg",
    "jingle_revenue.ogg",
    "cannon_fire.ogg",
    "cannonball_hit.ogg",
    "cannonball_miss.ogg",
};

// Effects go straight to the audio engine. The ambiance channel and the volume of one playing
// effect go through the sound helper on the Java side, as a phone serves them from its own media
// players; without the helper an ambiance play gets no id (-1) and the rest does nothing.
class EngineSoundChannels : public ISoundChannels
{
public:
    void preload(const std::string& path, bool ambiance) override
    {
        if (ambiance) {
            engine::JniHelper::callStaticVoid(kHelper, "preloadAmbianceMusic",
                                              "(Ljava/lang/String;)V", path);
        } else {
            audio().preloadEffect(path);
        }
    }
    int play(const std::string& path, bool ambiance, bool loop, float volume) override
    {
        if (!ambiance) return audio().playEffect(path, loop, volume);
        // The signature lists a String, a boolean and a float returning an int, and must match
        // both the Java method and the order of the arguments passed. The -1 before them is the
        // result when the call cannot be made.
        return engine::JniHelper::callStatic<int>(
            kHelper, "playAmbianceMusic", "(Ljava/lang/String;ZF)I", -1, path, loop, volume);
    }
    void stop(int id, bool ambiance) override
    {
        onPlay(id, ambiance, "stopAmbianceMusic", &engine::AudioEngine::stopEffect);
    }
    void setVolume(int id, bool ambiance, float volume) override
    {
        engine::JniHelper::callStaticVoid(
            kHelper, ambiance ? "setAmbianceMusicVolume" : "setEffectsVolume", "(IF)V", id, volume);
    }
    void pause(int id, bool ambiance) override
    {
        onPlay(id, ambiance, "pauseAmbianceMusic", &engine::AudioEngine::pauseEffect);
    }
    void resume(int id, bool ambiance) override
    {
        onPlay(id, ambiance, "resumeAmbianceMusic", &engine::AudioEngine::resumeEffect);
    }
    bool isPlaying(int id, bool ambiance) const override
    {
        if (!ambiance) return audio().isEffectPlaying(id);
        return engine::JniHelper::callStatic<bool>(kHelper, "isAmbianceMusicPlaying", "(I)Z", false,
                                                   id);
    }

private:
    // JNI class names use slashes instead of dots; the name must match the Java class.
    static constexpr const char* kHelper = "com/vantor/lib/CorvaneSound";
    static engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }

    // One step on a play: through the helper's ambiance method, or the engine's for effects.
    static void onPlay(int id, bool ambiance, const char* ambianceMethod,
                       void (engine::AudioEngine::*effectStep)(int))
    {
        if (ambiance) {
            engine::JniHelper::callStaticVoid(kHelper, ambianceMethod, "(I)V", id);
        } else {
            (audio().*effectStep)(id);
        }
    }
};

// The kind must have a file: a null name cannot be appended to a string. Callers check slot()
// first or pass a fixed ambient kind.
std::string pathOf(kSoundType type)
{
    return std::string("sounds/") + soundNameForType(type);
}

} // namespace

// Null for 0, negative and too large values. This is the range check that slot() relies on before
// it indexes the array.
const char* soundNameForType(kSoundType type)
{
    const int index = static_cast<int>(type);
    return index > 0 && index < kSoundTypeCount ? kSoundFiles[index] : nullptr;
}

CSoundManager* CSoundManager::shared()
{
    // The static initializer runs once, so update() is scheduled once. The scheduled lambda holds
    // a raw pointer to the manager, which therefore has to stay alive as long as the scheduler may
    // call it.
    static CSoundManager* shared = [] {
        auto* manager = new CSoundManager();
        manager->init();
        return manager;
    }();
    return shared;
}

bool CSoundManager::init()
{
    auto& director = engine::Director::shared();
    director.getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0);
    const engine::Size window = director.getWinSize();
    // The locator starts at the middle of the window: 1280 by 720 gives (640, 360).
    locator_ = {window.width / 2, window.height / 2};
    channels_ = std::make_unique<EngineSoundChannels>();
    return true;
}

// Null for a kind without a file, which makes the public calls on such a kind do nothing or return
// 0.
CSoundManager::Slot* CSoundManager::slot(kSoundType type)
{
    return soundNameForType(type) ? &slots_[type] : nullptr;
}

const CSoundManager::Slot* CSoundManager::slot(kSoundType type) const
{
    return soundNameForType(type) ? &slots_[type] : nullptr;
}

void CSoundManager::preloadSound(kSoundType type)
{
    if (slot(type) && channels_) channels_->preload(pathOf(type), isAmbianceSound(type));
}

void CSoundManager::playSound(kSoundType type, bool loop, float volume)
{
    Slot* entry = slot(type);
    if (!entry || !channels_) return;
    const bool ambiance = isAmbianceSound(type);
    // A loop that is still wanted restarts rather than doubling; single plays overlap.
    if (entry->id > 0 && entry->loops > 0) channels_->stop(entry->id, ambiance);
    // The slot holds one id, so when single plays overlap, a later stop or volume change reaches
    // the newest of them.
    entry->id = channels_->play(pathOf(type), ambiance, loop, volume);
    entry->volume = volume;
    if (loop) ++entry->loops;
}

// Two looped plays bring the count to 2: the first stop lowers it to 1 and returns, the second
// reaches 0 and silences the loop. A single play has a count of 0, so one call stops it at once.
void CSoundManager::stopSound(kSoundType type)
{
    Slot* entry = slot(type);
    if (!entry) return;
    if (entry->loops > 0) --entry->loops;
    if (entry->loops > 0) return;
    if (entry->id > 0 && channels_) channels_->stop(entry->id, isAmbianceSound(type));
}

float CSoundManager::getSoundVolume(kSoundType type) const
{
    const Slot* entry = slot(type);
    return entry ? entry->volume : 0.0f;
}

void CSoundManager::setSoundVolume(kSoundType type, float volume)
{
    Slot* entry = slot(type);
    if (!entry) return;
    // Clamping comes before the comparison, so asking for 1.5 on a sound already at 1 counts as no
    // change and costs no call to the channels.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == entry->volume) return;
    entry->volume = volume;
    entry->volumeChanged = true;
    volumesChanged_ = true;
}

void CSoundManager::update(float)
{
    // The shared flag spares the walk over the slots on frames where no volume changed.
    if (!volumesChanged_) return;
    for (int type = 1; type < kSoundTypeCount; ++type) {
        Slot& entry = slots_[type];
        if (!entry.volumeChanged || entry.id <= 0) continue;
        entry.volumeChanged = false;
        if (channels_) {
            channels_->setVolume(entry.id, isAmbianceSound(static_cast<kSoundType>(type)),
                                 entry.volume);
        }
    }
    volumesChanged_ = false;
}

void CSoundManager::pauseAmbiance()
{
    if (!channels_) return;
    for (kSoundType type : {kSoundAmbientForest, kSoundAmbientPort}) {
        const Slot& entry = slots_[type];
        // Stopping a sound leaves its old id in the slot, so the loop count is what tells a
        // running loop from a finished one. The count is not lowered here, which lets
        // resumeAmbiance() find the same loops again.
        if (entry.id > 0 && entry.loops > 0) channels_->pause(entry.id, true);
    }
}

void CSoundManager::resumeAmbiance()
{
    if (!channels_) return;
    for (kSoundType type : {kSoundAmbientForest, kSoundAmbientPort}) {
        Slot& entry = slots_[type];
        if (entry.id <= 0 || entry.loops <= 0) continue;
        channels_->resume(entry.id, true);
        // Has to follow resume(), because a paused play also reports that it is not playing. The
        // replacement starts at the slot's volume and takes over the id, while the loop count
        // stays as it was, so its users still stop it with the same number of calls.
        if (!channels_->isPlaying(entry.id, true))
            entry.id = channels_->play(pathOf(type), true, true, entry.volume);
    }
}

int CSoundManager::loopCount(kSoundType type) const
{
    const Slot* entry = slot(type);
    return entry ? entry->loops : 0;
}

float soundSourceVolume(float distance, float radius, float attenuation, float distanceFactor)
{
    float factor = distanceFactor;
    if (factor <= 0) return 0;
    if (factor > 1) {
        radius *= factor;
        attenuation *= factor;
        // The zoom has now been spent on the distances; resetting the factor keeps the result from
        // rising above 1.
        factor = 1;
    } else if (factor < 1) {
        factor /= 2;
    }
    float volume = 0;
    if (distance <= radius) {
        volume = 1;
    } else if (distance <= radius + attenuation) {
        // An attenuation of 0 never reaches this division, since a distance beyond the radius then
        // fails the test above.
        volume = 1 - (distance - radius) / attenuation;
    }
    return volume * factor;
}
