#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/sound/SoundManager.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/windows/WindowsQueueController.h"
#include "support/common/GLTestContext.h"

#include <gtest/gtest.h>

namespace interface_test {

// The sounds the interface asked for, by file.
struct SoundLog : ISoundChannels
{
    explicit SoundLog(std::vector<std::string>& played) : plays(played) {}
    void preload(const std::string&, bool) override {}
    int play(const std::string& path, bool, bool, float) override
    {
        plays.push_back(path);
        return static_cast<int>(plays.size());
    }
    void stop(int, bool) override {}
    void setVolume(int, bool, float) override {}
    void pause(int, bool) override {}
    void resume(int, bool) override {}
    bool isPlaying(int, bool) const override { return true; }
    std::vector<std::string>& plays;
};

// The game beneath the interface: a layer under every window, dialog and shadow that counts the
// touches that reach it.
class GameBeneath : public engine::Layer
{
public:
    static GameBeneath* create() { return engine::createWith<GameBeneath>(); }
    bool init()
    {
        if (!Layer::init()) return false;
        setTouchMode(engine::TouchMode::kOneByOne);
        setTouchPriority(0);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch*) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

// A real GL surface of a phone's size (768 pixels high, so windows scale by 1.2) running a scene
// that holds the window and dialog queues' layers, with the baked art and a record of the sounds.
class InterfaceHarness
{
public:
    explicit InterfaceHarness(int width = 1024, int height = 768) : screen_(width, height)
    {
        engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
        CSoundManager::shared()->setChannels(std::make_unique<SoundLog>(sounds));
        scene_ = engine::Scene::create();
        screen_.runScene(*scene_, 0); // the surface first: layers take its size
        scene_->addChild(WindowsQueueController::sharedController().getView());
        scene_->addChild(DialogsQueueController::sharedController().getView());
        frames(1);
    }

    bool ready() const { return screen_.ready(); }
    testsupport::SceneRenderer& screen() { return screen_; }
    engine::Scene& scene() { return *scene_; }

    // Frames of 1/60 s with updates, actions and drawing.
    void frames(int count) { screen_.runScene(*scene_, count); }
    void seconds(float s) { frames(static_cast<int>(s * 60) + 1); }

    // A touch that comes down at one point and lifts at another, in scene points.
    static void drag(engine::Vec2 from, engine::Vec2 to)
    {
        engine::Touch touch(1, from);
        std::vector<engine::Touch*> touches{&touch};
        auto& dispatcher = engine::Director::shared().getTouchDispatcher();
        dispatcher.touchesBegan(touches);
        touch.moveTo(to);
        dispatcher.touchesMoved(touches);
        dispatcher.touchesEnded(touches);
    }
    static void tap(engine::Vec2 at) { drag(at, at); }

    int soundCount(const std::string& part) const
    {
        int count = 0;
        for (const auto& path : sounds) count += path.find(part) != std::string::npos;
        return count;
    }

    std::vector<std::string> sounds;

private:
    testsupport::SceneRenderer screen_;
    engine::Ref<engine::Scene> scene_;
};

} // namespace interface_test
