// The one path, end to end in this process: C++ calls the Java renderer class, which loads the
// library and calls its natives, which reach the engine and a small application registered
// through the hook; Java's answers come back on a later frame through the frame queue.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/sound/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Application.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "host/native/GameView.h"
#include "host/native/JavaRuntime.h"
#include "host/native/Window.h"
#include "online/statistics/StatisticsNativeHelper.h"

namespace {

struct Seen
{
    int launches = 0;
    int backgrounds = 0;
    int foregrounds = 0;
    int destroyed = 0;
    int engineBackKeys = 0;
    int videoEnds = 0;
    bool playNextOnEnd = false;
    int backClicks = 0;
    std::vector<engine::Vec2> touches;
    std::string language;
};
Seen seen;

class TouchLayer : public engine::Layer
{
public:
    static TouchLayer* create() { return engine::createWith<TouchLayer>(); }
    bool init() override
    {
        if (!Layer::init()) return false;
        setTouchMode(engine::TouchMode::kOneByOne);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch* touch) override
    {
        seen.touches.push_back(touch->getLocation());
        return true;
    }
    void keyBackClicked() override { ++seen.engineBackKeys; }
};

class TestApplication final : public engine::Application
{
public:
    ~TestApplication() override { ++seen.destroyed; }
    bool applicationDidFinishLaunching() override
    {
        ++seen.launches;
        seen.language = getCurrentLanguageCode();
        engine::Scene* scene = engine::Scene::create();
        TouchLayer* layer = TouchLayer::create();
        if (!scene || !layer) return false;
        scene->addChild(layer);
        engine::Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override
    {
        ++seen.backgrounds;
        engine::Director::shared().pause();
    }
    void applicationWillEnterForeground() override
    {
        ++seen.foregrounds;
        engine::Director::shared().resume();
    }
};

// Starts the next video from inside the end of one, as the intro scene does.
void playIntroVideo(JNIEnv* env)
{
    jclass extension = env->FindClass("com/vantor/lib/VarnixActivityExtension");
    jmethodID play = env->GetStaticMethodID(extension, "nativePlayIntro", "(Ljava/lang/String;I)V");
    jstring path = env->NewStringUTF("video/missing.mp4");
    env->CallStaticVoidMethod(extension, play, path, 0);
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(extension);
}

void JNICALL endIntroVideo(JNIEnv* env, jclass)
{
    ++seen.videoEnds;
    if (seen.playNextOnEnd) {
        seen.playNextOnEnd = false;
        playIntroVideo(env);
    }
}
void JNICALL backClick(JNIEnv*, jclass)
{
    ++seen.backClicks;
}

class RoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        window_ = host::Window::open(320, 240, false, error);
        ASSERT_TRUE(window_) << error;
        host::JavaRuntime::Settings settings;
        settings.classPath = CORVANE_BUILD_DIR "/java/corvane.jar";
        settings.checkJni = true;
        dataDir_ = ::testing::TempDir() + "corvane-java-" + std::to_string(::getpid());
        std::filesystem::create_directories(dataDir_);
        settings.properties = {"corvane.library=" CORVANE_BUILD_DIR "/libcorvane.so",
                               "corvane.lang=ru", "corvane.dataDir=" + dataDir_};
        java_ = host::JavaRuntime::start(settings, error);
        ASSERT_TRUE(java_) << error;
        ASSERT_TRUE(game_.bind(*java_, error)) << error;

        extension_ = java_->findClass("com/vantor/lib/VarnixActivityExtension");
        ASSERT_TRUE(extension_);
        JNINativeMethod natives[] = {
            {const_cast<char*>("nativeEndIntroVideo"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&endIntroVideo)},
            {const_cast<char*>("nativeOnBackClick"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&backClick)},
        };
        ASSERT_EQ(java_->env()->RegisterNatives(extension_, natives, 2), JNI_OK);

        engine::Application::setFactory([] { return std::make_unique<TestApplication>(); });
        engine::DesktopGLView::setHostWindow(window_->sdlWindow());
    }

    void callStatic(jclass type, const char* name, const char* signature)
    {
        JNIEnv* env = java_->env();
        jmethodID method = env->GetStaticMethodID(type, name, signature);
        ASSERT_TRUE(method) << name;
        env->CallStaticVoidMethod(type, method);
        ASSERT_FALSE(java_->takeException()) << name;
    }

    void playIntro()
    {
        JNIEnv* env = java_->env();
        jmethodID play =
            env->GetStaticMethodID(extension_, "nativePlayIntro", "(Ljava/lang/String;I)V");
        ASSERT_TRUE(play);
        jstring path = env->NewStringUTF("video/missing.mp4");
        env->CallStaticVoidMethod(extension_, play, path, 1);
        env->DeleteLocalRef(path);
        ASSERT_FALSE(java_->takeException());
    }

    void TearDown() override { std::filesystem::remove_all(dataDir_); }

    std::string callString(jclass type, const char* name)
    {
        JNIEnv* env = java_->env();
        jmethodID method = env->GetStaticMethodID(type, name, "()Ljava/lang/String;");
        EXPECT_TRUE(method) << name;
        if (!method) return {};
        auto value = static_cast<jstring>(env->CallStaticObjectMethod(type, method));
        EXPECT_FALSE(java_->takeException()) << name;
        std::string text = engine::JniHelper::toStdString(env, value);
        env->DeleteLocalRef(value);
        return text;
    }

    std::string dataDir_;
    std::unique_ptr<host::Window> window_;
    std::unique_ptr<host::JavaRuntime> java_;
    host::GameView game_;
    jclass extension_ = nullptr;
};

TEST_F(RoundTrip, LaunchTouchKeysVideoPauseAndShutdown)
{
    // The first init launches the application; a second one finds the view and does nothing.
    ASSERT_TRUE(game_.surfaceCreated(320, 240));
    ASSERT_TRUE(game_.surfaceCreated(320, 240));
    EXPECT_EQ(seen.launches, 1);
    EXPECT_EQ(seen.language, "ru");
    ASSERT_TRUE(engine::Director::shared().getOpenGLView());
    EXPECT_EQ(engine::Director::shared().getOpenGLView()->getFrameSize(), engine::Size(320, 240));
    ASSERT_TRUE(game_.drawFrame());
    uint64_t framesBefore = engine::Director::shared().getTotalFrames();
    ASSERT_TRUE(game_.drawFrame());
    EXPECT_GT(engine::Director::shared().getTotalFrames(), framesBefore);

    // Frame pixels, y down, become scene points, y up.
    game_.touchBegan(0, 10, 20);
    game_.touchEnded(0, 10, 20);
    ASSERT_EQ(seen.touches.size(), 1u);
    EXPECT_EQ(seen.touches[0], engine::Vec2(10, 220));

    // The back key always reaches the engine; the activity's callback only once unlocked, and
    // then on the next frame.
    game_.backPressed();
    ASSERT_TRUE(game_.drawFrame());
    EXPECT_EQ(seen.engineBackKeys, 1);
    EXPECT_EQ(seen.backClicks, 0);
    callStatic(java_->findClass("com/vantor/lib/Device"), "unlockBackBtn", "()V");
    game_.backPressed();
    EXPECT_EQ(seen.backClicks, 0);
    ASSERT_TRUE(game_.drawFrame());
    EXPECT_EQ(seen.backClicks, 1);

    // A video ends on the next frame, never inside the call that started it.
    playIntro();
    EXPECT_EQ(seen.videoEnds, 0);
    ASSERT_TRUE(game_.drawFrame());
    EXPECT_EQ(seen.videoEnds, 1);
    // A video started from inside an end ends on the frame after, not in the same drain.
    seen.playNextOnEnd = true;
    playIntro();
    ASSERT_TRUE(game_.drawFrame());
    EXPECT_EQ(seen.videoEnds, 2);
    ASSERT_TRUE(game_.drawFrame());
    EXPECT_EQ(seen.videoEnds, 3);
    ASSERT_TRUE(game_.drawFrame());
    EXPECT_EQ(seen.videoEnds, 3);

    // In the background no frame is drawn, but answers still arrive.
    ASSERT_TRUE(game_.pause());
    EXPECT_EQ(seen.backgrounds, 1);
    uint64_t framesPaused = engine::Director::shared().getTotalFrames();
    playIntro();
    ASSERT_TRUE(game_.drawFrame());
    EXPECT_EQ(seen.videoEnds, 4);
    EXPECT_EQ(engine::Director::shared().getTotalFrames(), framesPaused);
    ASSERT_TRUE(game_.pause()); // a second pause is not a second background
    EXPECT_EQ(seen.backgrounds, 1);
    ASSERT_TRUE(game_.resume());
    EXPECT_EQ(seen.foregrounds, 1);
    EXPECT_FALSE(engine::Director::shared().isPaused());

    // Shutdown goes through the background, then the application goes.
    ASSERT_TRUE(game_.destroy());
    EXPECT_EQ(seen.backgrounds, 2);
    EXPECT_EQ(seen.destroyed, 1);
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_EQ(engine::Director::shared().getOpenGLView(), nullptr);
}

// A library that gives no application fails the init, so the host can stop with an error.
TEST_F(RoundTrip, InitFailsWithoutAnApplication)
{
    engine::Application::setFactory(nullptr);
    EXPECT_FALSE(game_.surfaceCreated(320, 240));
    EXPECT_FALSE(game_.healthy());
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

// What the game asks of the device before it can start: the expansion file is there, the
// language is the host's, and the device id is kept in the data folder from one start to the next.
TEST_F(RoundTrip, DeviceAnswersWhatTheStartUpNeeds)
{
    {
        std::ofstream(dataDir_ + "/device-id") << "kept-from-last-time\n";
    }
    jclass device = java_->findClass("com/vantor/lib/Device");
    ASSERT_TRUE(device);
    JNIEnv* env = java_->env();
    jmethodID obb = env->GetStaticMethodID(device, "getIsObbDownloaded", "()I");
    ASSERT_TRUE(obb);
    EXPECT_NE(env->CallStaticIntMethod(device, obb), 0);
    ASSERT_FALSE(java_->takeException());
    EXPECT_EQ(callString(device, "getSysLocale"), "ru");
    EXPECT_EQ(callString(device, "getUDID"), "kept-from-last-time");

    std::filesystem::remove(dataDir_ + "/device-id");
    EXPECT_EQ(callString(device, "getOpenUDID"), "kept-from-last-time"); // asked once per run
}

TEST_F(RoundTrip, NewDeviceIdIsWrittenOwnerOnly)
{
    jclass device = java_->findClass("com/vantor/lib/Device");
    ASSERT_TRUE(device);
    std::string id = callString(device, "getUDID");
    EXPECT_EQ(id.size(), 36u) << id;
    std::ifstream stored(dataDir_ + "/device-id");
    std::string onDisk;
    std::getline(stored, onDisk);
    EXPECT_EQ(onDisk, id);
    auto permissions = std::filesystem::status(dataDir_ + "/device-id").permissions();
    EXPECT_EQ(permissions,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Half a second of silence as a WAV file.
std::string writeSilence()
{
    std::string path =
        ::testing::TempDir() + "corvane-silence-" + std::to_string(::getpid()) + ".wav";
    const uint32_t rate = 22050, samples = rate / 2, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    return path;
}

// The game's sound and text helpers are Java classes whose natives come back to the engine.
TEST_F(RoundTrip, SoundAndTextHelpersReachTheEngine)
{
    ASSERT_TRUE(game_.surfaceCreated(320, 240));
    JNIEnv* env = java_->env();
    jclass sound = java_->findClass("com/vantor/lib/CorvaneSound");
    ASSERT_TRUE(sound);
    auto method = [&](const char* name, const char* signature) {
        jmethodID id = env->GetStaticMethodID(sound, name, signature);
        EXPECT_TRUE(id) << name;
        return id;
    };

    std::string file = writeSilence();
    jstring path = env->NewStringUTF(file.c_str());
    jint id = env->CallStaticIntMethod(
        sound, method("playAmbianceMusic", "(Ljava/lang/String;ZF)I"), path, JNI_TRUE, 0.5f);
    env->DeleteLocalRef(path);
    ASSERT_FALSE(java_->takeException());
    ASSERT_GT(id, 0);
    // Every call is checked before the next, as -Xcheck:jni wants.
    auto noException = [&] { return !java_->takeException(); };
    jmethodID playing = method("isAmbianceMusicPlaying", "(I)Z");
    EXPECT_TRUE(env->CallStaticBooleanMethod(sound, playing, id));
    ASSERT_TRUE(noException());
    EXPECT_TRUE(engine::AudioEngine::shared().isAmbianceMusicPlaying(id));
    jmethodID setVolume = method("setAmbianceMusicVolume", "(IF)V");
    env->CallStaticVoidMethod(sound, setVolume, id, 0.25f);
    ASSERT_TRUE(noException());
    jmethodID getVolume = method("getAmbianceMusicVolume", "(I)F");
    EXPECT_FLOAT_EQ(env->CallStaticFloatMethod(sound, getVolume, id), 0.25f);
    ASSERT_TRUE(noException());
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getAmbianceMusicVolume(id), 0.25f);
    jmethodID stop = method("stopAmbianceMusic", "(I)V");
    env->CallStaticVoidMethod(sound, stop, id);
    ASSERT_TRUE(noException());
    EXPECT_FALSE(env->CallStaticBooleanMethod(sound, playing, id));
    ASSERT_TRUE(noException());
    std::remove(file.c_str());

    jclass bitmap = java_->findClass("com/vantor/lib/CorvaneBitmap");
    ASSERT_TRUE(bitmap);
    jmethodID measure = env->GetStaticMethodID(
        bitmap, "calculateStringSize", "(Ljava/lang/String;Ljava/lang/String;I)Ljava/lang/String;");
    ASSERT_TRUE(measure);
    jstring text = env->NewStringUTF("Порт и верфь");
    jstring font = env->NewStringUTF("fonts/missing.ttf");
    auto answer =
        static_cast<jstring>(env->CallStaticObjectMethod(bitmap, measure, text, font, 12));
    ASSERT_FALSE(java_->takeException());
    std::string size = engine::JniHelper::toStdString(env, answer);
    env->DeleteLocalRef(answer);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(font);
    engine::Size expected = engine::measureText("Порт и верфь", "fonts/missing.ttf", 12);
    EXPECT_GT(expected.width, 0);
    float width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size.c_str(), "{%f, %f}", &width, &height), 2) << size;
    EXPECT_FLOAT_EQ(width, expected.width) << size;
    EXPECT_FLOAT_EQ(height, expected.height) << size;
}

// The game's looped ambiance reaches the audio engine only through the sound helper, and the
// last user of the loop stops it the same way.
TEST_F(RoundTrip, AmbianceLoopsGoThroughTheSoundHelper)
{
    ASSERT_TRUE(game_.surfaceCreated(320, 240));
    engine::AudioEngine::shared().takePlayedSounds();
    CSoundManager& sounds = *CSoundManager::shared();
    sounds.playSound(kSoundAmbientForest, true, 0.5f);
    sounds.playSound(kSoundAmbientForest, true, 0.5f);
    ASSERT_FALSE(java_->takeException());
    const std::vector<std::string> played = engine::AudioEngine::shared().takePlayedSounds();
    // A second user restarts the loop rather than adding one.
    const std::string forest = std::string("sounds/") + soundNameForType(kSoundAmbientForest);
    EXPECT_EQ(played, std::vector<std::string>(2, forest));
    EXPECT_EQ(sounds.loopCount(kSoundAmbientForest), 2);
    sounds.stopSound(kSoundAmbientForest);
    sounds.stopSound(kSoundAmbientForest);
    EXPECT_EQ(sounds.loopCount(kSoundAmbientForest), 0);
    ASSERT_FALSE(java_->takeException());
}

} // namespace

namespace {

// Figures of a player who has bought nothing yet.
struct FixedFigures final : IStatisticsDataProtocol
{
    int getSessionId() override { return 11; }
    double getSessionTime() override { return 0; }
    long getInstallData() override { return 0; }
    SRegistrationData getRegistrationData() override { return {}; }
    int getSupportId() override { return 42; }
    std::string getSKU() override { return "0"; }
    std::string getFacebookId() override { return {}; }
    std::string getTwitterId() override { return {}; }
    std::string getDeviceId() override { return "device"; }
    int getIsDidFirstPurchase() override { return 0; }
    int getStartSessionFromLocalPush() override { return 0; }
    int getStartSessionFromServerPush() override { return 0; }
    int getStartSessionTime() override { return 0; }
    int getStartSessionLevel() override { return 1; }
    int getSessionLevelChanges() override { return 0; }
    int getCurrentLevel() override { return 3; }
    int getStartSessionHardValue() override { return 0; }
    int getStartSessionSoftValue() override { return 0; }
    int getCurrentHardValue() override { return 5; }
    int getCurrentSoftValue() override { return 9; }
    int getSessionHardChanges() override { return 0; }
    int getSessionSoftChanges() override { return 0; }
    int getSessionSoftBought() override { return 0; }
    int getSessionHardBought() override { return 0; }
};

} // namespace

TEST_F(RoundTrip, StatisticsEventsReachTheJavaSide)
{
    jclass statistics = java_->findClass("com/vantor/lib/StatisticsManager");
    ASSERT_TRUE(statistics);
    FixedFigures figures;
    CStatisticsNativeHelper_android analytics;
    analytics.initWithProtocol(&figures);
    analytics.logTutorialStepEvent(7, 30, 11, 12);
    PaymentEventData gold;
    gold.softAmount = 300;
    gold.localPrice = 1.5f;
    analytics.logPaymentEvent(gold);
    analytics.applicationWillEnterForeground();

    const std::string heard = callString(statistics, "recorded");
    const size_t step = heard.find("nativeLogEvent|tutorial|");
    const size_t screen = heard.find("nativeLogScreen|Tutorial_Step_End_7");
    ASSERT_NE(step, std::string::npos) << heard;
    EXPECT_GT(screen, step);
    EXPECT_NE(heard.find("nativeLogTutorialStepEvent|7|30|11|12"), std::string::npos);
    EXPECT_NE(heard.find("\"category\" : \"Bang gold\""), std::string::npos) << heard;
    EXPECT_NE(heard.find("\"is_first_payment\" : \"1\""), std::string::npos);
    EXPECT_NE(heard.find("\"first_payment\" : \"1\""), std::string::npos);
    EXPECT_NE(heard.find("\"price\" : \"1.500000\""), std::string::npos);
    // The return to the foreground sends the user info, still "paying" before a purchase.
    EXPECT_NE(heard.find("nativeApplicationWillEnterForeground"), std::string::npos);
    EXPECT_NE(heard.find("\"paying\" : \"1\""), std::string::npos);
}
