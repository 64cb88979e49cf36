/*
 * Keeps one music track and two groups of numbered plays going on SDL_mixer. Effects and ambiance
 * both go through start(), which sweeps out ended plays, gets the sound from the cache or the
 * file, picks a mixer channel and files the play under a new id. Later calls look that id up and
 * touch the channel only while channelOwner_ still names it as the owner. Music has a path of its
 * own, with one buffer and two flags. When no device opens, device_ stays false and the same state
 * is kept without the mixer.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Channels 0 to 7 are for ambiance and 8 to 39 for effects, so at most 40 - 8 = 32 effects sound
// at once.
constexpr int kAmbianceChannels = 8;
constexpr int kChannels = 40;
constexpr int kEffectsTag = 1;

// The static is a pointer rather than the engine itself, so that end() can destroy the engine and
// shared() can build another.
std::unique_ptr<AudioEngine>& instance()
{
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// Rounds to the nearest mixer step, with MIX_MAX_VOLUME at 128: 0.3 gives 38.4 + 0.5, cut to 38.
// Values outside 0 to 1 are clamped first.
int mixerVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

// A decoded sound, shared by the cache and the plays still using it.
struct AudioEngine::Sound
{
    std::string path;
    Mix_Chunk* chunk = nullptr; // null when silent

    // Runs when the last holder lets go, be it the cache or a play, so a chunk is never freed
    // under a play that still refers to it.
    ~Sound()
    {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

AudioEngine& AudioEngine::shared()
{
    std::unique_ptr<AudioEngine>& engine = instance();
    if (!engine) {
        FileUtils::shared(); // read from during our whole life
        engine.reset(new AudioEngine());
    }
    return *engine;
}

// The next engine starts from the defaults: volumes, cached sounds, plays and the id count are all
// gone, and references taken from shared() before this dangle.
void AudioEngine::end()
{
    instance().reset();
}

AudioEngine::AudioEngine()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no sound device (%s); staying silent", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // Stereo at 44100 Hz in buffers of 2048 frames, so one buffer lasts about 46 ms; a larger one
    // would delay the start of effects further.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log("no sound device (%s); staying silent", Mix_GetError());
        // Undone here because the destructor returns at once while device_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device_ = true;
    Mix_AllocateChannels(kChannels);
    // The first channels belong to the ambiance; effects take any of the others.
    Mix_ReserveChannels(kAmbianceChannels);
    // The range is inclusive. start() looks for free and oldest channels by this tag, which keeps
    // effects off the ambiance channels.
    Mix_GroupChannels(kAmbianceChannels, kChannels - 1, kEffectsTag);
    // 0 means no owner, as ids start at 1. Without a device the list stays empty, but then no play
    // gets a channel to look up in it.
    channelOwner_.assign(kChannels, 0);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

AudioEngine::~AudioEngine()
{
    if (!device_) return;
    // The order matters: playback halts first, then the plays and the cache drop their sounds, so
    // that chunks and music are freed while the mixer is still open. musicData_ is a member and
    // outlives this body, and with it the music that reads from it.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& plays : plays_) plays.clear();
    sounds_.clear();
    if (music_) Mix_FreeMusic(static_cast<Mix_Music*>(music_));
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Gives back a sound in every case, never null; callers look at its chunk to learn whether it can
// be heard.
std::shared_ptr<AudioEngine::Sound> AudioEngine::load(const std::string& path)
{
    if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
    auto sound = std::make_shared<Sound>();
    sound->path = path;
    if (device_) {
        // A local buffer is enough here, unlike for music: Mix_LoadWAV_RW decodes the whole file
        // into the chunk. Its last argument, 1, makes it close the SDL_RWops.
        std::string data;
        if (FileUtils::shared().getContents(path, data))
            sound->chunk =
                Mix_LoadWAV_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
        if (!sound->chunk) {
            if (std::find(unreadable_.begin(), unreadable_.end(), path) == unreadable_.end()) {
                unreadable_.push_back(path);
                log("cannot play sound %s: %s", path.c_str(),
                    data.empty() ? "no such file" : Mix_GetError());
            }
            return sound; // silent, and not cached: the file may turn up
        }
    }
    // Reached with a decoded chunk, or with no device, in which case the empty sound is cached and
    // the file is never opened.
    sounds_.emplace(path, sound);
    return sound;
}

// The pointer leads into a std::map, so it survives the adding of other plays but not the erasing
// of this one.
AudioEngine::Play* AudioEngine::find(Group group, int id)
{
    auto& list = plays(group);
    auto it = list.find(id);
    return it == list.end() ? nullptr : &it->second;
}

const AudioEngine::Play* AudioEngine::find(Group group, int id) const
{
    const auto& list = plays(group);
    auto it = list.find(id);
    return it == list.end() ? nullptr : &it->second;
}

// Whether a play is still going (paused counts). A silent play goes on while it loops; a silent
// single play is over at once, as a sound no one hears would be soon.
bool AudioEngine::playing(int id, const Play& play) const
{
    if (play.channel < 0) return play.loop;
    // A busy channel proves nothing by itself, since it may have been handed on. If effect 5 loses
    // channel 8 to effect 40, channelOwner_[8] is 40 and effect 5 counts as ended although the
    // channel is playing.
    return channelOwner_[static_cast<size_t>(play.channel)] == id &&
           (Mix_Playing(play.channel) || Mix_Paused(play.channel));
}

void AudioEngine::sweep(Group group)
{
    auto& list = plays(group);
    for (auto it = list.begin(); it != list.end();) {
        if (playing(it->first, it->second)) {
            ++it;
        } else {
            // Gives the channel up only if this play still owns it; otherwise a newer play would
            // lose its claim and seem to have ended.
            if (it->second.channel >= 0 &&
                channelOwner_[static_cast<size_t>(it->second.channel)] == it->first)
                channelOwner_[static_cast<size_t>(it->second.channel)] = 0;
            it = list.erase(it);
        }
    }
}

// Does not check who owns the channel, so callers other than start() must ask playing() first. An
// effect at 0.5 under an effects volume of 0.3 gets 0.15, which is mixer step 19; ambiance is not
// scaled.
void AudioEngine::applyVolume(Group group, const Play& play) const
{
    if (play.channel < 0) return;
    const float scale = group == Group::kEffects ? effectsVolume_ : 1.0f;
    Mix_Volume(play.channel, mixerVolume(play.volume * scale));
}

int AudioEngine::start(Group group, const std::string& path, bool loop, float volume)
{
    // Noted before anything can fail, so silent and missing sounds are listed too.
    played_.push_back(path);
    sweep(group);
    Play play;
    play.sound = load(path);
    play.loop = loop;
    play.volume = std::clamp(volume, 0.0f, 1.0f);
    const int id = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;
    if (play.sound->chunk) {
        int channel = -1;
        if (group == Group::kEffects) {
            channel = Mix_GroupAvailable(kEffectsTag);
            if (channel < 0) { // all busy: the oldest effect makes room
                // The displaced play stays in the list until the next sweep, but no longer counts
                // as playing once the new id owns its channel.
                channel = Mix_GroupOldest(kEffectsTag);
                Mix_HaltChannel(channel);
            }
        } else {
            // Ambiance never pushes out another track. With all 8 channels taken the play keeps
            // channel -1 and stays silent, though a looped one still counts as playing.
            for (int c = 0; c < kAmbianceChannels && channel < 0; ++c)
                if (!Mix_Playing(c) && !Mix_Paused(c)) channel = c;
        }
        if (channel >= 0) {
            // Set the volume first so that the first samples are already at it.
            play.channel = channel;
            applyVolume(group, play);
            // The last argument counts repeats: -1 is endless and 0 plays once. Ownership is
            // recorded only on success; a play that fails to start goes on as a silent one.
            if (Mix_PlayChannel(channel, play.sound->chunk, loop ? -1 : 0) == channel)
                channelOwner_[static_cast<size_t>(channel)] = id;
            else
                play.channel = -1;
        }
    }
    plays(group).emplace(id, std::move(play));
    return id;
}

void AudioEngine::stop(Group group, int id)
{
    Play* play = find(group, id);
    if (!play) return;
    // The play may have lost its channel to a newer one, which must not be halted in its place.
    if (play->channel >= 0 && channelOwner_[static_cast<size_t>(play->channel)] == id) {
        Mix_HaltChannel(play->channel);
        channelOwner_[static_cast<size_t>(play->channel)] = 0;
    }
    plays(group).erase(id);
}

void AudioEngine::pause(Group group, int id, bool paused)
{
    Play* play = find(group, id);
    // Ended plays and repeated requests stop here. A silent loop passes and has its flag changed,
    // so that isEffectPlaying() answers as if it could be heard.
    if (!play || !playing(id, *play) || play->paused == paused) return;
    play->paused = paused;
    if (play->channel < 0) return;
    if (paused)
        Mix_Pause(play->channel);
    else
        Mix_Resume(play->channel);
}

// Music.

void AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    // Keeps a track that is already loaded, or merely named when there is no device. After a
    // failed load music_ is null, so asking again retries the file.
    if (path == musicPath_ && (music_ || !device_)) return;
    // The old music must be freed before musicData_ is changed below, because SDL_mixer reads from
    // that buffer.
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(static_cast<Mix_Music*>(music_));
        music_ = nullptr;
    }
    musicPath_ = path;
    musicData_.clear();
    musicPlaying_ = false;
    if (!device_) return;
    if (!FileUtils::shared().getContents(path, musicData_)) {
        log("cannot play music %s: no such file", path.c_str());
        return;
    }
    // SDL_RWFromConstMem does not copy, so musicData_ must stay untouched until Mix_FreeMusic.
    music_ = Mix_LoadMUS_RW(
        SDL_RWFromConstMem(musicData_.data(), static_cast<int>(musicData_.size())), 1);
    if (!music_) log("cannot play music %s: %s", path.c_str(), Mix_GetError());
}

// Asking for the track that is already playing keeps it going rather than starting it over.
void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    played_.push_back(path);
    // A paused track does not count as playing, so asking for it again starts it from the
    // beginning.
    if (path == musicPath_ && isBackgroundMusicPlaying()) return;
    preloadBackgroundMusic(path);
    // Set after the preload, which clears the flag when it changes tracks.
    musicPlaying_ = true;
    musicPaused_ = false;
    if (music_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
        // Music counts plays rather than repeats, so once is 1 here where a channel takes 0.
        Mix_PlayMusic(static_cast<Mix_Music*>(music_), loop ? -1 : 1);
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    musicPlaying_ = false;
    musicPaused_ = false;
    if (device_) Mix_HaltMusic();
    if (releaseData) {
        // Music first, then its buffer. Clearing the path too makes the next preload read the file
        // again.
        if (music_) Mix_FreeMusic(static_cast<Mix_Music*>(music_));
        music_ = nullptr;
        musicData_.clear();
        musicPath_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    if (!musicPlaying_) return;
    musicPaused_ = true;
    if (device_) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    if (!musicPlaying_) return;
    musicPaused_ = false;
    if (device_) Mix_ResumeMusic();
}

void AudioEngine::rewindBackgroundMusic()
{
    if (device_ && music_ && musicPlaying_) Mix_RewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    if (!musicPlaying_ || musicPaused_) return false;
    // A track played once ends by itself: musicPlaying_ stays true, but the mixer then reports
    // nothing playing.
    return !music_ || Mix_PlayingMusic(); // a silent track plays on
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// Effects.

void AudioEngine::preloadEffect(const std::string& path)
{
    load(path);
}

int AudioEngine::playEffect(const std::string& path, bool loop, float volume)
{
    return start(Group::kEffects, path, loop, volume);
}

void AudioEngine::stopEffect(int id)
{
    stop(Group::kEffects, id);
}

void AudioEngine::pauseEffect(int id)
{
    pause(Group::kEffects, id, true);
}

void AudioEngine::resumeEffect(int id)
{
    pause(Group::kEffects, id, false);
}

void AudioEngine::setEffectVolume(int id, float volume)
{
    Play* play = find(Group::kEffects, id);
    if (!play) return;
    play->volume = std::clamp(volume, 0.0f, 1.0f);
    // An ended play can linger until the next sweep, when its channel may already serve another;
    // then only the stored value changes.
    if (playing(id, *play)) applyVolume(Group::kEffects, *play);
}

bool AudioEngine::isEffectPlaying(int id) const
{
    const Play* play = find(Group::kEffects, id);
    return play && !play->paused && playing(id, *play);
}

void AudioEngine::pauseAllEffects()
{
    // Walking the map directly works because pause() neither adds nor erases plays.
    for (auto& [id, play] : plays(Group::kEffects)) pause(Group::kEffects, id, true);
}

void AudioEngine::resumeAllEffects()
{
    for (auto& [id, play] : plays(Group::kEffects)) pause(Group::kEffects, id, false);
}

void AudioEngine::stopAllEffects()
{
    // stop() erases the play, so each round begins again at the front instead of keeping an
    // iterator.
    while (!plays(Group::kEffects).empty())
        stop(Group::kEffects, plays(Group::kEffects).begin()->first);
}

// Plays still under way keep their sound; the cache only lets go of it.
void AudioEngine::unloadEffect(const std::string& path)
{
    sounds_.erase(path);
}

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Running effects are rescaled from their own volume, so repeated changes do not add up; later
    // ones pick up the scale in start().
    for (const auto& [id, play] : plays(Group::kEffects))
        if (playing(id, play)) applyVolume(Group::kEffects, play);
}

// Ambiance.

void AudioEngine::preloadAmbianceMusic(const std::string& path)
{
    load(path);
}

int AudioEngine::playAmbianceMusic(const std::string& path, bool loop, float volume)
{
    return start(Group::kAmbiance, path, loop, volume);
}

void AudioEngine::stopAmbianceMusic(int id)
{
    stop(Group::kAmbiance, id);
}

void AudioEngine::pauseAmbianceMusic(int id)
{
    pause(Group::kAmbiance, id, true);
}

void AudioEngine::resumeAmbianceMusic(int id)
{
    pause(Group::kAmbiance, id, false);
}

// SDL_mixer cannot seek a channel: start the same chunk again on the same channel.
void AudioEngine::rewindAmbianceMusic(int id)
{
    Play* play = find(Group::kAmbiance, id);
    if (!play || play->channel < 0 || !playing(id, *play)) return;
    // The channel and its owner stay the same, so the id remains valid.
    Mix_PlayChannel(play->channel, play->sound->chunk, play->loop ? -1 : 0);
    // Playing a channel again clears its pause, so a paused track is paused once more, now at its
    // beginning.
    if (play->paused) Mix_Pause(play->channel);
}

bool AudioEngine::isAmbianceMusicPlaying(int id) const
{
    const Play* play = find(Group::kAmbiance, id);
    return play && !play->paused && playing(id, *play);
}

float AudioEngine::getAmbianceMusicVolume(int id) const
{
    const Play* play = find(Group::kAmbiance, id);
    return play && playing(id, *play) ? play->volume : -1.0f;
}

void AudioEngine::setAmbianceMusicVolume(int id, float volume)
{
    Play* play = find(Group::kAmbiance, id);
    if (!play) return;
    play->volume = std::clamp(volume, 0.0f, 1.0f);
    if (playing(id, *play)) applyVolume(Group::kAmbiance, *play);
}

std::vector<std::string> AudioEngine::takePlayedSounds()
{
    // Leaves an empty list behind, so each play is reported once.
    return std::exchange(played_, {});
}

} // namespace engine
