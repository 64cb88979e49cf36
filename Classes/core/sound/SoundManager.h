#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/sound/SoundTypes.h"
#include "engine/base/Object.h"
#include "engine/math/Geometry.h"

// Where the sound manager's plays go: the audio engine's effects, and its ambiance channel, on
// which several looped tracks run at once, each with its own volume. Ids are above 0.
class ISoundChannels
{
public:
    virtual ~ISoundChannels() = default;
    virtual void preload(const std::string& path, bool ambiance) = 0;
    virtual int play(const std::string& path, bool ambiance, bool loop, float volume) = 0;
    virtual void stop(int id, bool ambiance) = 0;
    virtual void setVolume(int id, bool ambiance, float volume) = 0;
    virtual void pause(int id, bool ambiance) = 0;
    virtual void resume(int id, bool ambiance) = 0;
    // False for a play that ended, is paused, or was never known.
    virtual bool isPlaying(int id, bool ambiance) const = 0;
};

// Plays every sound of the game by kind. Looped plays of a kind are counted, so that two users of
// one loop (two sound nodes, two working settlers) share it and the last one to let go stops it.
// Volume changes are collected and reach the audio engine once a frame.
class CSoundManager : public engine::Object
{
public:
    static CSoundManager* shared();

    virtual engine::Vec2 getLocatorPos() const { return locator_; }
    virtual void setLocatorPos(const engine::Vec2& position) { locator_ = position; }
    virtual float getDistanceFactor() const { return distanceFactor_; }
    virtual void setDistanceFactor(float factor) { distanceFactor_ = factor; }
    virtual bool init();

    void setChannels(std::unique_ptr<ISoundChannels> channels) { channels_ = std::move(channels); }

    void preloadSound(kSoundType type);
    void playSound(kSoundType type, bool loop = false, float volume = 1.0f);
    void stopSound(kSoundType type);
    float getSoundVolume(kSoundType type) const;
    // Clamped to 0..1; applied to the playing sound at the next update.
    void setSoundVolume(kSoundType type, float volume);
    void update(float delta);
    // The island's ambiance loops fall silent while the game is away and go on where they were
    // when it comes back; a loop that the sound helper dropped meanwhile starts again.
    void pauseAmbiance();
    void resumeAmbiance();

    int loopCount(kSoundType type) const;

private:
    CSoundManager() = default;

    struct Slot
    {
        int id = 0;
        int loops = 0;
        float volume = 1.0f;
        bool volumeChanged = false;
    };

    Slot* slot(kSoundType type);
    const Slot* slot(kSoundType type) const;

    engine::Vec2 locator_;
    float distanceFactor_ = 1.0f;
    std::array<Slot, kSoundTypeCount> slots_{};
    bool volumesChanged_ = false;
    std::unique_ptr<ISoundChannels> channels_;
};

// The loudness of a sound source at distance d: full within its radius r, fading over the
// attenuation distance a, silent beyond. Zooming in (factor above 1) widens the circle; zooming out
// halves the loudness.
float soundSourceVolume(float distance, float radius, float attenuation, float distanceFactor);
