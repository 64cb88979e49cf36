// A small stand-in for the game, loaded by the real host in place of libcorvane.so in the host
// tests. It reports on stdout, one line each, what reached it (launch, touches, the back key,
// background and foreground, shutdown), leaves on the back key, and paints its frame teal with a
// white square under the last touch, so that a screenshot shows whether the frame reached the
// window.

#include <GLES2/gl2.h>
#include <cstdio>
#include <jni.h>
#include <memory>

#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLStateCache.h"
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

// Takes every touch and the back key; remembers where the last touch was.
class ProbeLayer : public engine::Layer
{
public:
    static ProbeLayer* create() { return engine::createWith<ProbeLayer>(); }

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
        report("touch began %.0f %.0f %.0f", static_cast<float>(touch->getID()),
               touch->getLocation().x, touch->getLocation().y);
        last_ = touch->getLocation();
        return true;
    }
    void onTouchMoved(engine::Touch* touch) override { last_ = touch->getLocation(); }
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

    engine::Vec2 last_{-1000, -1000};
};

class ProbeApplication final : public engine::Application
{
public:
    ~ProbeApplication() override
    {
        engine::NotificationCenter::shared().removeAllObservers(this);
        report("shutdown");
    }

    bool applicationDidFinishLaunching() override
    {
        engine::Director& director = engine::Director::shared();
        engine::Size frame = director.getOpenGLView()->getFrameSize();
        report("launched %.0f %.0f", frame.width, frame.height);
        engine::Scene* scene = engine::Scene::create();
        layer_ = ProbeLayer::create();
        if (!scene || !layer_) return false;
        scene->addChild(layer_);
        director.runWithScene(scene);
        engine::NotificationCenter::shared().addObserver(static_cast<const void*>(this),
                                                         engine::kNotificationAfterDraw,
                                                         [this](engine::Object*) { paint(); });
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

private:
    // Straight GL, so that the probe needs nothing of the renderer.
    void paint() const
    {
        engine::Size frame = engine::Director::shared().getOpenGLView()->getFrameSize();
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
        glClearColor(0.1f, 0.6f, 0.6f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        engine::Vec2 mark = layer_ ? layer_->last_ : engine::Vec2(-1000, -1000);
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(mark.x - kMarkSize / 2),
                  static_cast<GLint>(mark.y - kMarkSize / 2), static_cast<GLsizei>(kMarkSize),
                  static_cast<GLsizei>(kMarkSize));
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        engine::GLStateCache::invalidate();
    }

    engine::Ref<ProbeLayer> layer_;
};

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*)
{
    engine::Application::setFactory([] { return std::make_unique<ProbeApplication>(); });
    return JNI_VERSION_1_4;
}
