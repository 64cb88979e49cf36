/*
 * Checks how the sound manager turns requests into channel calls, and how distance and zoom set a
 * loop's loudness. A recording channel object stands in for the audio output and logs what the
 * manager asks, so the tests compare whole call lists, including the order and the play ids. Loops
 * are counted per sound type, and volume changes wait for update(). The last test goes through
 * scene nodes instead, which take and release their share of a loop as they enter and leave the
 * scene.
 */
#include "core/sound/SoundManager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/sound/SoundNode.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"

namespace {

// One logged channel call. Fields that a call does not have stay empty or zero, so a stop compares
// equal whatever volume its sound had.
struct Call
{
    std::string what;
    std::string path;
    int id;
    bool ambiance;
    float volume;
    bool operator==(const Call&) const = default;
};

struct RecordingChannels : ISoundChannels
{
    explicit RecordingChannels(std::vector<Call>& log) : calls(log) {}
    void preload(const std::string& path, bool ambiance) override
    {
        calls.push_back({"preload", path, 0, ambiance, 0});
    }
    // The unnamed third argument is not logged, so the expected lists say nothing about it.
    int play(const std::string& path, bool ambiance, bool, float volume) override
    {
        // Ids start at 1, so the default lostID of 0 matches no play.
        calls.push_back({"play", path, ++lastID, ambiance, volume});
        return lastID;
    }
    void stop(int id, bool ambiance) override { calls.push_back({"stop", "", id, ambiance, 0}); }
    void setVolume(int id, bool ambiance, float volume) override
    {
        calls.push_back({"volume", "", id, ambiance, volume});
    }
    void pause(int id, bool ambiance) override { calls.push_back({"pause", "", id, ambiance, 0}); }
    void resume(int id, bool ambiance) override
    {
        calls.push_back({"resume", "", id, ambiance, 0});
    }
    // Stopped ids also count as playing here; only lostID reports false.
    bool isPlaying(int id, bool) const override { return id != lostID; }
    std::vector<Call>& calls;
    int lastID = 0;
    int lostID = 0; // a play that the helper dropped
};

} // namespace

TEST(SoundManager, LoopsAreCountedAndVolumesReachTheEngineOncePerFrame)
{
    std::vector<Call> calls;
    CSoundManager* sound = CSoundManager::shared();
    sound->setChannels(std::make_unique<RecordingChannels>(calls));

    // Single presses overlap; nothing stops them.
    sound->playSound(kSoundButtonPress);
    sound->playSound(kSoundButtonPress);
    EXPECT_EQ(calls, (std::vector<Call>{{"play", "sounds/button_press.ogg", 1, false, 1.0f},
                                        {"play", "sounds/button_press.ogg", 2, false, 1.0f}}));
    calls.clear();

    // Two users of the port loop: the second restarts it, the last one to leave stops it.
    sound->playSound(kSoundAmbientPort, true, 0);
    sound->playSound(kSoundAmbientPort, true, 0);
    EXPECT_EQ(sound->loopCount(kSoundAmbientPort), 2);
    // The first stop only lowers the count from 2 to 1. The list below therefore ends with the
    // restart, id 4, and holds no second stop.
    sound->stopSound(kSoundAmbientPort);
    EXPECT_EQ(calls, (std::vector<Call>{{"play", "sounds/ambient_port.ogg", 3, true, 0},
                                        {"stop", "", 3, true, 0},
                                        {"play", "sounds/ambient_port.ogg", 4, true, 0}}));
    sound->stopSound(kSoundAmbientPort);
    EXPECT_EQ(calls.back(), (Call{"stop", "", 4, true, 0}));
    calls.clear();

    // Without a loop, stopping stops the last play at once.
    sound->playSound(kSoundClaps);
    sound->stopSound(kSoundClaps);
    EXPECT_EQ(calls.back(), (Call{"stop", "", 5, false, 0}));
    calls.clear();

    // Volumes are clamped to 0..1, so 1.7 is kept as 1. With no play id there is nothing to send,
    // and update() below stays silent about the forest.
    sound->setSoundVolume(kSoundAmbientForest, 1.7f); // never played: no id yet
    EXPECT_EQ(sound->getSoundVolume(kSoundAmbientForest), 1.0f);
    // Both settings fall before one update(), so only the last is sent, clamped from -2 to 0. It
    // goes to id 4, which the manager still holds after the stop.
    sound->setSoundVolume(kSoundAmbientPort, 0.3f);
    sound->setSoundVolume(kSoundAmbientPort, -2.0f);
    EXPECT_TRUE(calls.empty());
    sound->update(0);
    // Nothing has changed since the previous update, so this one sends nothing.
    sound->update(0);
    EXPECT_EQ(calls, (std::vector<Call>{{"volume", "", 4, true, 0.0f}}));

    sound->playSound(static_cast<kSoundType>(53));
    EXPECT_EQ(soundNameForType(static_cast<kSoundType>(0)), nullptr);
    EXPECT_STREQ(soundNameForType(kSoundClapsAlt), "claps.ogg");
    EXPECT_STREQ(soundNameForType(kSoundCannonballMiss), "cannonball_miss.ogg");
}

// Away from the game the island's loops pause, and only those still wanted; on the return they
// resume, and one that was dropped meanwhile starts again at the volume it had.
TEST(SoundManager, AmbianceLoopsPauseWhileAwayAndComeBack)
{
    std::vector<Call> calls;
    auto channels = std::make_unique<RecordingChannels>(calls);
    // Taken before the move, because the manager owns the object afterwards and the test still has
    // to set lostID.
    RecordingChannels& helper = *channels;
    CSoundManager* sound = CSoundManager::shared();
    sound->setChannels(std::move(channels));
    sound->playSound(kSoundAmbientForest, true, 0.25f); // id 1
    sound->playSound(kSoundAmbientPort, true, 0);       // id 2, let go below
    sound->stopSound(kSoundAmbientPort);
    // This takes id 3, which is why the restarted loop below gets id 4.
    sound->playSound(kSoundButtonPress); // an effect: the engine pauses those itself
    calls.clear();

    sound->pauseAmbiance();
    EXPECT_EQ(calls, (std::vector<Call>{{"pause", "", 1, true, 0}}));
    calls.clear();
    sound->resumeAmbiance();
    EXPECT_EQ(calls, (std::vector<Call>{{"resume", "", 1, true, 0}}));
    calls.clear();

    // From here isPlaying(1) is false. The manager still tries to resume id 1 first, then plays
    // the file anew at the stored 0.25.
    helper.lostID = 1;
    sound->pauseAmbiance();
    sound->resumeAmbiance();
    EXPECT_EQ(calls, (std::vector<Call>{{"pause", "", 1, true, 0},
                                        {"resume", "", 1, true, 0},
                                        {"play", "sounds/ambient_forest.ogg", 4, true, 0.25f}}));
    sound->stopSound(kSoundAmbientForest);
    EXPECT_EQ(calls.back(), (Call{"stop", "", 4, true, 0})); // the new play is the one kept
}

TEST(SoundManager, SourceLoudnessFollowsDistanceAndZoom)
{
    struct Case
    {
        float distance, factor, volume;
    };
    // Radius 100, attenuation 50.
    const Case cases[] = {{125, 1, 0.5f}, {125, 0.5f, 0.125f}, {50, 1, 1},    {200, 1, 0},
                          {200, 2, 1},    {0, 0, 0},           {250, 2, 0.5f}};
    // At factor 1, distance 125 is 25 past the radius, half of the attenuation of 50, so the
    // volume is 0.5; at factor 0.5 it drops to a quarter of that. The factor 2 rows fit a radius
    // of 200 and an attenuation of 100: 250 gives 0.5. Factor 0 is silent even at the source.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(soundSourceVolume(c.distance, 100, 50, c.factor), c.volume)
            << c.distance << " at " << c.factor;
    }
}

TEST(SoundManager, NodesKeepTheirLoopWhileInTheSceneAndSetItsVolume)
{
    auto& director = engine::Director::shared();
    engine::Scene* scene = engine::Scene::create();
    // The scene has to be running before the nodes are added, as entering it is what makes them
    // take their loop.
    director.runWithScene(scene);
    director.mainLoop(1.0f / 60);

    CSoundManager* sound = CSoundManager::shared();
    // With the locator at the origin, the port at x 125 is at distance 125, the first case of the
    // table above.
    sound->setLocatorPos({0, 0});
    CSoundNode* port = CSoundNode::create(kSoundAmbientPort);
    port->setSourceRadius(100);
    port->setAttenuationDistance(50);
    port->setPosition(125, 0);
    CSoundNode* second = CSoundNode::create(kSoundAmbientPort);
    scene->addChild(port);
    scene->addChild(second);
    EXPECT_EQ(sound->loopCount(kSoundAmbientPort), 2);
    const std::vector<std::string> played = engine::AudioEngine::shared().takePlayedSounds();
    // Ambiance goes through the Java sound helper only, and this process has no Java side.
    EXPECT_EQ(std::count(played.begin(), played.end(), "sounds/ambient_port.ogg"), 0);

    // The volume is read after a frame has run, since the nodes set it then.
    director.mainLoop(1.0f / 60);
    EXPECT_FLOAT_EQ(sound->getSoundVolume(kSoundAmbientPort), 0.5f);
    sound->setDistanceFactor(0.5f);
    director.mainLoop(1.0f / 60);
    EXPECT_FLOAT_EQ(sound->getSoundVolume(kSoundAmbientPort), 0.125f);

    second->removeFromParent();
    EXPECT_EQ(sound->loopCount(kSoundAmbientPort), 1);
    port->removeFromParent();
    EXPECT_EQ(sound->loopCount(kSoundAmbientPort), 0);
}
