#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// All the game's sound, on SDL_mixer: one background music track, short effects that may overlap,
// and an ambiance channel set of looped tracks (forest, port) that play beside the music, each
// with its own volume. Plays are named by ids above 0, never the same for two plays of any kind;
// an id that ended, never was (0 among them) or names a play of the other kind is ignored.
//
// With no sound device the engine stays silent and every call still succeeds: plays get ids and
// keep their state, so the game cannot tell. The music and effects volumes start at 0.3, the
// settings' default. Files are read through FileUtils. Frame thread only.
class AudioEngine
{
public:
    static AudioEngine& shared();
    // Stops everything and closes the device; the next call opens it again.
    static void end();

    // Background music (one track at a time; mp3, ogg or wav).
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // Effects. The effects volume scales every effect's own volume.
    void preloadEffect(const std::string& path);
    // An id above 0, also when the file is missing or the device is silent.
    int playEffect(const std::string& path, bool loop = false, float volume = 1.0f);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void setEffectVolume(int id, float volume);
    bool isEffectPlaying(int id) const;
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // Ambiance tracks: looped beds with a volume each, on channels of their own.
    void preloadAmbianceMusic(const std::string& path);
    int playAmbianceMusic(const std::string& path, bool loop, float volume);
    void stopAmbianceMusic(int id);
    void pauseAmbianceMusic(int id);
    void resumeAmbianceMusic(int id);
    void rewindAmbianceMusic(int id);
    bool isAmbianceMusicPlaying(int id) const;
    // -1 for an id that is not playing.
    float getAmbianceMusicVolume(int id) const;
    void setAmbianceMusicVolume(int id, float volume);
    bool willPlayAmbianceMusic(int id) const { return id > 0; }

    // Paths played since the last call, in order, for tests and the driver's sound recorder.
    std::vector<std::string> takePlayedSounds();
    // Whether a device is open; false means silence.
    bool hasDevice() const { return device_; }

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    struct Sound;
    // One play of an effect or an ambiance track.
    struct Play
    {
        std::shared_ptr<Sound> sound;
        int channel = -1; // -1 when silent or when no channel was free
        bool loop = false;
        float volume = 1;
        bool paused = false;
    };
    enum class Group { kEffects, kAmbiance };

    AudioEngine();
    std::shared_ptr<Sound> load(const std::string& path);
    Play* find(Group group, int id);
    const Play* find(Group group, int id) const;
    int start(Group group, const std::string& path, bool loop, float volume);
    void stop(Group group, int id);
    void pause(Group group, int id, bool paused);
    std::map<int, Play>& plays(Group group) { return plays_[static_cast<int>(group)]; }
    const std::map<int, Play>& plays(Group group) const { return plays_[static_cast<int>(group)]; }
    void applyVolume(Group group, const Play& play) const;
    bool playing(int id, const Play& play) const;
    // Forgets plays that have ended, so that their ids turn harmless.
    void sweep(Group group);

    bool device_ = false;
    float musicVolume_ = 0.3f;
    float effectsVolume_ = 0.3f;
    std::string musicPath_;
    std::string musicData_; // SDL_mixer streams the music from this buffer
    void* music_ = nullptr; // Mix_Music
    bool musicPlaying_ = false;
    bool musicPaused_ = false;

    std::unordered_map<std::string, std::shared_ptr<Sound>> sounds_;
    std::vector<std::string> unreadable_; // logged once each
    std::map<int, Play> plays_[2];
    int nextId_ = 1; // one count for both kinds, so an id never names two plays
    // Which play owns each mixer channel; a channel that moved on no longer answers for an id.
    std::vector<int> channelOwner_;
    std::vector<std::string> played_;
};

} // namespace engine
