/*
 * Drives the shared audio engine through effects, ambiance tracks and background music, and checks
 * the state it reports for them. The fixture writes small generated WAV files into a temporary
 * folder, makes that folder the resource root and collects log lines in a vector. The tests name
 * sounds by paths relative to that folder, keep the ids that the play calls return and ask for
 * state through them. The engine is ended after each test, and the last test counts on that, since
 * it needs shared() to choose its device anew.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>

#include "tests/engine/TempFolder.h"

using engine::AudioEngine;

namespace {

// A mono 16-bit WAV tone of the given length.
std::string tone(double seconds)
{
    const uint32_t rate = 22050;
    // The fraction is cut off. For 0.02 s this gives 441 samples, which are 882 bytes of data.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::string wav;
    // WAV fields are little-endian, so the low byte goes first; shifting gives that order whatever
    // the host's own byte order is.
    const auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto put16 = [&](uint16_t v) {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    wav += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36. With 441 samples it is 36 + 882 = 918 in a file of 926
    // bytes.
    put32(36 + samples * 2);
    wav += "WAVEfmt ";
    put32(16);
    // Format 1 is uncompressed PCM, and the 1 after it is the channel count.
    put16(1);
    put16(1);
    put32(rate);
    // Bytes per second, bytes per sample frame and bits per sample must agree: one channel of 16
    // bits is 2 bytes a frame.
    put32(rate * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(samples * 2);
    // A step of 0.125 radians is a tone of about 439 Hz at this rate, and the peak of 8000 fits
    // well into 16 bits. Samples go through int16_t first because casting a negative double
    // straight to uint16_t is undefined.
    for (uint32_t i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.125))));
    return wav;
}

// googletest builds a new fixture for each test, so the folder and the collected lines start empty
// every time.
class AudioEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The lengths matter. The 2 s press must still be sounding after the 400 ms sleep further
        // down, while the 20 ms blip must have ended by then.
        folder.write("sounds/press.wav", tone(2));
        folder.write("sounds/blip.wav", tone(0.02));
        folder.write("sounds/forest.wav", tone(1));
        folder.write("sounds/port.wav", tone(1));
        folder.write("sounds/theme.wav", tone(2));
        engine::FileUtils::shared().setDefaultResourceRootPath(folder.path());
        // The sink captures this fixture and copies each line, as the view may not outlive the
        // call. TearDown has to clear the sink before the fixture is destroyed, or later logging
        // would write into a dead vector.
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override
    {
        AudioEngine::end();
        engine::setLogSink(nullptr);
    }

    TempFolder folder;
    std::vector<std::string> lines;
};

} // namespace

// Follows several plays of the same file at once. Each play has its own id, so stopping or pausing
// one must leave the others as they were.
TEST_F(AudioEngineTest, EffectsOverlapAndAnswerToTheirOwnIds)
{
    AudioEngine& audio = AudioEngine::shared();
    ASSERT_TRUE(audio.hasDevice()); // the dummy driver
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.3f);

    audio.preloadEffect("sounds/press.wav");
    const int first = audio.playEffect("sounds/press.wav");
    const int second = audio.playEffect("sounds/press.wav", false, 0.5f);
    const int looped = audio.playEffect("sounds/blip.wav", true);
    EXPECT_GT(first, 0);
    // A set drops duplicates, so a size of 3 proves that the three ids differ.
    EXPECT_EQ(std::set<int>({first, second, looped}).size(), 3u);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(second));

    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(second));
    // A paused effect reports that it is not playing, just like a stopped one. What sets them
    // apart is that it can be resumed.
    audio.pauseEffect(second);
    EXPECT_FALSE(audio.isEffectPlaying(second));
    audio.resumeEffect(second);
    EXPECT_TRUE(audio.isEffectPlaying(second));

    // Ids that are 0, ended or unknown do nothing, also to the plays that are going on.
    for (int id : {0, -1, first, 9999}) {
        audio.stopEffect(id);
        audio.pauseEffect(id);
        audio.resumeEffect(id);
        audio.setEffectVolume(id, 1);
        EXPECT_FALSE(audio.isEffectPlaying(id));
    }
    EXPECT_TRUE(audio.isEffectPlaying(second));

    // Both remaining plays, the single one and the looped one, must answer to the calls for all
    // effects.
    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(second));
    EXPECT_FALSE(audio.isEffectPlaying(looped));
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(looped));

    // A short single play ends by itself; a looped one of the same length goes on.
    const int shortPlay = audio.playEffect("sounds/blip.wav");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(audio.isEffectPlaying(shortPlay));
    EXPECT_TRUE(audio.isEffectPlaying(looped));

    // Unloading a sound in use leaves the play alone; stopping all ends everything.
    audio.unloadEffect("sounds/blip.wav");
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(second));
    EXPECT_FALSE(audio.isEffectPlaying(looped));
    EXPECT_TRUE(lines.empty());

    // A missing file still gives an id, and one log line however often it is asked for.
    const int missing = audio.playEffect("sounds/none.ogg");
    // Ids keep rising even when the file cannot be played, so a caller can treat the result like
    // that of a normal play.
    EXPECT_GT(missing, looped);
    audio.playEffect("sounds/none.ogg");
    EXPECT_EQ(lines.size(), 1u);
    // Six play calls were made: press twice, blip twice and the missing file twice. The preload is
    // not counted, and the missing file is.
    EXPECT_EQ(audio.takePlayedSounds().size(), 6u);
}

// Ambiance tracks are addressed by id like effects, but form a group of their own with a volume
// for each track.
TEST_F(AudioEngineTest, AmbianceTracksPlayTogetherWithTheirOwnVolumes)
{
    AudioEngine& audio = AudioEngine::shared();
    audio.preloadAmbianceMusic("sounds/forest.wav");
    // A track started at volume 0 still counts as playing, as the checks below show.
    const int forest = audio.playAmbianceMusic("sounds/forest.wav", true, 0.0f);
    const int port = audio.playAmbianceMusic("sounds/port.wav", true, 0.8f);
    const int effect = audio.playEffect("sounds/press.wav");
    EXPECT_GT(forest, 0);
    EXPECT_NE(forest, port);
    EXPECT_TRUE(audio.willPlayAmbianceMusic(forest));
    EXPECT_TRUE(audio.isAmbianceMusicPlaying(forest));
    EXPECT_TRUE(audio.isAmbianceMusicPlaying(port));
    EXPECT_FLOAT_EQ(audio.getAmbianceMusicVolume(forest), 0.0f);
    EXPECT_FLOAT_EQ(audio.getAmbianceMusicVolume(port), 0.8f);
    // Volumes are clamped to 1, so 1.7 is read back as 1.
    audio.setAmbianceMusicVolume(forest, 1.7f);
    EXPECT_FLOAT_EQ(audio.getAmbianceMusicVolume(forest), 1.0f);

    // The effects' switches leave the ambiance alone, and the other way round.
    audio.setEffectsVolume(0);
    audio.stopAllEffects();
    EXPECT_FLOAT_EQ(audio.getAmbianceMusicVolume(port), 0.8f);
    EXPECT_TRUE(audio.isAmbianceMusicPlaying(forest));
    const int effect2 = audio.playEffect("sounds/press.wav");
    audio.stopAmbianceMusic(effect2); // an effect's id names no ambiance track
    EXPECT_TRUE(audio.isEffectPlaying(effect2));
    (void)effect;

    // Rewinding keeps the paused or playing state: a paused track stays paused until it is
    // resumed, and a playing one goes on.
    audio.pauseAmbianceMusic(port);
    EXPECT_FALSE(audio.isAmbianceMusicPlaying(port));
    audio.rewindAmbianceMusic(port);
    EXPECT_FALSE(audio.isAmbianceMusicPlaying(port));
    audio.resumeAmbianceMusic(port);
    EXPECT_TRUE(audio.isAmbianceMusicPlaying(port));
    audio.rewindAmbianceMusic(port);
    EXPECT_TRUE(audio.isAmbianceMusicPlaying(port));

    audio.stopAmbianceMusic(forest);
    EXPECT_FALSE(audio.isAmbianceMusicPlaying(forest));
    // A volume of -1 tells that the id names no track, which cannot be mistaken for a silent track
    // at 0.
    EXPECT_FLOAT_EQ(audio.getAmbianceMusicVolume(forest), -1.0f);
    EXPECT_TRUE(audio.isAmbianceMusicPlaying(port));
    // These ids name no running track, forest having just been stopped. The calls must pass
    // without a log line and without touching port.
    for (int id : {0, forest, 12345}) {
        audio.pauseAmbianceMusic(id);
        audio.resumeAmbianceMusic(id);
        audio.rewindAmbianceMusic(id);
        audio.setAmbianceMusicVolume(id, 0.5f);
        audio.stopAmbianceMusic(id);
    }
    EXPECT_TRUE(audio.isAmbianceMusicPlaying(port));
    EXPECT_TRUE(lines.empty());
}

// Background music is a single track without an id, so the calls act on whatever was played last.
TEST_F(AudioEngineTest, MusicLoopsPausesAndKeepsPlayingWhenAskedAgain)
{
    AudioEngine& audio = AudioEngine::shared();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic(); // nothing to pause
    audio.playBackgroundMusic("sounds/theme.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Asking for the track that is already on must leave it playing.
    audio.playBackgroundMusic("sounds/theme.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(2);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.rewindBackgroundMusic();
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic(); // a stopped track stays stopped
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sounds/theme.wav", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(lines.empty());
}

// Without a device the engine still gives out ids and keeps track of play, pause and stop, so
// callers need no special case.
TEST_F(AudioEngineTest, WithoutADeviceEverythingSucceedsInSilence)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The driver variable has to be set before this first call in the test, because by the time
    // shared() returns the device has been tried and the failure logged.
    AudioEngine& audio = AudioEngine::shared();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(lines.size(), 1u);

    const int effect = audio.playEffect("sounds/press.wav");
    const int loop = audio.playEffect("sounds/press.wav", true, 0.5f);
    EXPECT_GT(effect, 0);
    EXPECT_GT(loop, effect);
    // The looped play has no natural end, so this state holds until stopEffect, with no sound
    // behind it.
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    audio.stopEffect(loop);
    EXPECT_FALSE(audio.isEffectPlaying(loop));

    const int forest = audio.playAmbianceMusic("sounds/forest.wav", true, 0.25f);
    EXPECT_GT(forest, 0);
    EXPECT_TRUE(audio.isAmbianceMusicPlaying(forest));
    EXPECT_FLOAT_EQ(audio.getAmbianceMusicVolume(forest), 0.25f);
    audio.pauseAmbianceMusic(forest);
    EXPECT_FALSE(audio.isAmbianceMusicPlaying(forest));
    audio.resumeAmbianceMusic(forest);
    audio.rewindAmbianceMusic(forest);
    EXPECT_TRUE(audio.isAmbianceMusicPlaying(forest));

    audio.playBackgroundMusic("sounds/theme.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    // Still the one line from the start: none of the calls above logged the lack of a device
    // again.
    EXPECT_EQ(lines.size(), 1u);
}
