// The one path, end to end in this process: C++ calls the Java renderer class, which loads the
// library and calls its natives, which reach the engine and a small application registered
// through the hook; Java's answers come back on a later frame through the frame queue.

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "host/native/GameView.h"
#include "host/native/JavaRuntime.h"
#include "host/native/Window.h"

namespace {

struct Seen
{
    int launches = 0;
    int backgrounds = 0;
    int foregrounds = 0;
    int destroyed = 0;
    int engineBackKeys = 0;
    int videoEnds = 0;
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

void JNICALL endIntroVideo(JNIEnv*, jclass)
{
    ++seen.videoEnds;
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
        settings.properties = {"corvane.library=" CORVANE_BUILD_DIR "/libcorvane.so",
                               "corvane.lang=ru"};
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

    // In the background no frame is drawn, but answers still arrive.
    ASSERT_TRUE(game_.pause());
    EXPECT_EQ(seen.backgrounds, 1);
    uint64_t framesPaused = engine::Director::shared().getTotalFrames();
    playIntro();
    ASSERT_TRUE(game_.drawFrame());
    EXPECT_EQ(seen.videoEnds, 2);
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

} // namespace
