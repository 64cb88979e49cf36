// A small stand-in for the game, loaded by the real host in place of libcorvane.so in the host
// tests. It reports on stdout, one line each, what reached it (launch, touches, the back key,
// background and foreground, shutdown), leaves on the back key, and draws through the engine's
// renderer a teal frame with a white square under the last touch, so that a screenshot shows
// whether the frame reached the window.

#include <cstdio>
#include <jni.h>
#include <memory>

#include "engine/base/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kMarkSize = 40;

void report(const char* format, float a = 0, float b = 0, float c = 0)
{
    std::printf(format, static_cast<double>(a), static_cast<double>(b), static_cast<double>(c));
    std::printf("\n");
    std::fflush(stdout);
}

// Takes every touch and the back key, and moves a white square under the last touch.
class ProbeLayer : public engine::LayerColor
{
public:
    static ProbeLayer* create() { return engine::createWith<ProbeLayer>(); }

    bool init() override
    {
        engine::Size frame = engine::Director::shared().getWinSize();
        if (!initWithColor(engine::Color4B(26, 153, 153, 255), frame.width, frame.height))
            return false;
        mark_ =
            engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), kMarkSize, kMarkSize);
        if (!mark_) return false;
        mark_->setPosition(-1000, -1000);
        addChild(mark_);
        setTouchMode(engine::TouchMode::kOneByOne);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch* touch) override
    {
        report("touch began %.0f %.0f %.0f", static_cast<float>(touch->getID()),
               touch->getLocation().x, touch->getLocation().y);
        follow(touch);
        return true;
    }
    void onTouchMoved(engine::Touch* touch) override { follow(touch); }
    void onTouchEnded(engine::Touch* touch) override
    {
        report("touch ended %.0f %.0f %.0f", static_cast<float>(touch->getID()),
               touch->getLocation().x, touch->getLocation().y);
    }
    void onTouchCancelled(engine::Touch* touch) override
    {
        report("touch cancelled %.0f", static_cast<float>(touch->getID()));
    }
    // The back key leaves, as a game's exit window would: the director ends after this frame.
    void keyBackClicked() override
    {
        report("back");
        engine::Director::shared().end();
    }

private:
    void follow(engine::Touch* touch)
    {
        mark_->setPosition(touch->getLocation() - engine::Vec2(kMarkSize / 2, kMarkSize / 2));
    }

    engine::Ref<engine::LayerColor> mark_;
};

class ProbeApplication final : public engine::Application
{
public:
    ~ProbeApplication() override { report("shutdown"); }

    bool applicationDidFinishLaunching() override
    {
        engine::Director& director = engine::Director::shared();
        engine::Size frame = director.getOpenGLView()->getFrameSize();
        report("launched %.0f %.0f", frame.width, frame.height);
        engine::Scene* scene = engine::Scene::create();
        ProbeLayer* layer = ProbeLayer::create();
        if (!scene || !layer) return false;
        scene->addChild(layer);
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override
    {
        engine::Director::shared().pause();
        report("background");
    }
    void applicationWillEnterForeground() override
    {
        engine::Director::shared().resume();
        report("foreground");
    }
};

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*)
{
    engine::Application::setFactory([] { return std::make_unique<ProbeApplication>(); });
    return JNI_VERSION_1_4;
}
