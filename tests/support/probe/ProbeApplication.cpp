// A small stand-in for the game, loaded by the real host in place of libcorvane.so in the host
// tests. It reports on stdout, one line each, what reached it (launch, touches, the back key,
// background and foreground, shutdown), leaves on the back key, and draws through the engine's
// renderer a teal frame with a white square under the last touch, so that a screenshot shows
// whether the frame reached the window. For the scripted driver it also shows a status text and
// three buttons in the bottom right corner: "Count" adds a tap to a count kept in a database in the
// data folder, "Link" asks the Java side to open a link, and "Lose" asks for a file that is not
// there. Coming back from the background shows how long the game was away by its clock.

#include <cstdio>
#include <jni.h>
#include <memory>

#include "core/db/DataBaseManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace {

constexpr float kMarkSize = 40;
constexpr float kTextSize = 20;
constexpr const char* kSave = "probe.db";

// The taps counted so far, kept in the save; 0 when there is none yet.
int storedTaps()
{
    Json::Value rows;
    if (!CDataBaseManager::shared()->makeQuery("SELECT taps FROM probe", &rows) ||
        !rows.isArray() || rows.empty())
        return 0;
    return rows[0]["taps"].asInt();
}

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
        if (!addStatusAndButtons(frame)) return false;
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

    // Shows how long the game was away, by its own clock.
    void cameBack(int64_t seconds) { status_->setString("Away " + std::to_string(seconds) + " s"); }

private:
    engine::Label* text(const std::string& shown)
    {
        return engine::Label::create(shown, engine::FontCache::kSystemFallbackFont, kTextSize);
    }

    bool addStatusAndButtons(const engine::Size& frame)
    {
        taps_ = storedTaps();
        status_ = text("Taps: " + std::to_string(taps_));
        if (!status_) return false;
        status_->setAnchorPoint(engine::Vec2(0, 0));
        status_->setPosition(10, 10);
        addChild(status_);
        struct Button
        {
            const char* title;
            engine::MenuCallback pressed;
        };
        const Button buttons[] = {
            {"Count", [this](engine::MenuItem*) { count(); }},
            {"Link",
             [](engine::MenuItem*) {
                 engine::JniHelper::callStaticVoid("com/vantor/lib/VarnixActivityExtension",
                                                   "openUrl", "(Ljava/lang/String;)V",
                                                   "https://corvane.example/probe");
             }},
            {"Lose",
             [](engine::MenuItem*) {
                 engine::FileUtils::shared().fullPathForFilename("probe/absent.png");
             }},
        };
        std::vector<engine::MenuItem*> items;
        for (const Button& button : buttons) {
            engine::Label* title = text(button.title);
            if (!title) return false;
            items.push_back(engine::MenuItemLabel::create(title, button.pressed));
        }
        engine::Menu* menu = engine::Menu::create(items);
        if (!menu) return false;
        menu->alignItemsHorizontally(20);
        menu->setPosition(frame.width - 120, 24);
        addChild(menu);
        return true;
    }

    void count()
    {
        ++taps_;
        status_->setString("Taps: " + std::to_string(taps_));
        CDataBaseManager& save = *CDataBaseManager::shared();
        save.beginTransaction();
        save.makeQuery("DELETE FROM probe");
        save.makeQuery("INSERT INTO probe (taps) VALUES (?)", {static_cast<long long>(taps_)},
                       nullptr);
        save.commitTransaction();
        report("count %.0f", static_cast<float>(taps_));
    }

    void follow(engine::Touch* touch)
    {
        mark_->setPosition(touch->getLocation() - engine::Vec2(kMarkSize / 2, kMarkSize / 2));
    }

    engine::Ref<engine::LayerColor> mark_;
    engine::Label* status_ = nullptr; // a child
    int taps_ = 0;
};

class ProbeApplication final : public engine::Application
{
public:
    ~ProbeApplication() override { report("shutdown"); }

    bool applicationDidFinishLaunching() override
    {
        engine::Director& director = engine::Director::shared();
        engine::Size frame = director.getOpenGLView()->getFrameSize();
        if (!db::openDataBase(kSave) ||
            !CDataBaseManager::shared()->makeQuery(
                "CREATE TABLE IF NOT EXISTS probe (taps INTEGER NOT NULL)"))
            return false;
        engine::Scene* scene = engine::Scene::create();
        ProbeLayer* layer = ProbeLayer::create();
        if (!scene || !layer) return false;
        scene->addChild(layer);
        layer_ = layer;
        director.runWithScene(scene);
        report("launched %.0f %.0f", frame.width, frame.height);
        return true;
    }
    void applicationDidEnterBackground() override
    {
        engine::Director::shared().pause();
        leftAt_ = engine::Clock::unixSeconds();
        report("background");
    }
    void applicationWillEnterForeground() override
    {
        engine::Director::shared().resume();
        if (layer_) layer_->cameBack(engine::Clock::unixSeconds() - leftAt_);
        report("foreground");
    }

private:
    ProbeLayer* layer_ = nullptr; // held by the running scene
    int64_t leftAt_ = 0;
};

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*)
{
    engine::Application::setFactory([] { return std::make_unique<ProbeApplication>(); });
    return JNI_VERSION_1_4;
}
