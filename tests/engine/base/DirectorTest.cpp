/*
 * Runs the director frame by frame against a headless view and checks when scene changes, pausing
 * and ending take effect. Scenes write their steps into a shared string, where + is enter, u
 * update, - exit and ~ destruction, so one comparison covers the whole order of events. Requests
 * made between frames or inside an update are carried out after that frame's updates. The last
 * test covers the sizes that follow from the view and the content scale.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Scene.h"
#include "support/common/HeadlessView.h"

using namespace engine;

namespace {

// A scene that logs its life and updates; its update can run a hook.
class LoggingScene : public Scene
{
public:
    using Scene::init;
    // The using line above keeps the base overloads visible, which this overload would otherwise
    // hide.
    bool init(std::string name, std::string* log)
    {
        name_ = std::move(name);
        log_ = log;
        return Scene::init();
    }
    ~LoggingScene() override { *log_ += "~" + name_; }
    void onEnter() override
    {
        Scene::onEnter();
        *log_ += "+" + name_;
        // Scheduled on each entry, so a scene that comes back after a pop is updated again.
        scheduleUpdate();
    }
    void onExit() override
    {
        *log_ += "-" + name_;
        Scene::onExit();
    }
    void update(float) override
    {
        *log_ += "u" + name_;
        if (hook) hook();
    }
    // Runs at the end of update, after the u is logged, so what a hook causes shows up behind it
    // in the log.
    std::function<void()> hook;

private:
    std::string name_;
    std::string* log_ = nullptr;
};

} // namespace

// A scene handed to the director becomes the running one only after the updates of the next frame,
// so its own first update comes one frame later.
TEST(Director, SceneChangesWaitUntilTheFrameIsUpdated)
{
    testing_support::DirectorHarness harness;
    Director& director = Director::shared();
    std::string log;
    LoggingScene* first = createWith<LoggingScene>("A", &log);
    director.runWithScene(first);
    EXPECT_EQ(director.getRunningScene(), nullptr);
    harness.frames(1);
    EXPECT_EQ(director.getRunningScene(), first);
    EXPECT_EQ(log, "+A");

    // Replaced from inside its own update: the update finishes, then the switch, and the old
    // scene is cleaned up and released.
    first->hook = [&] {
        director.replaceScene(createWith<LoggingScene>("B", &log));
        log += "!";
    };
    harness.frames(2);
    // The second frame gives uA and !, then the switch -A+B~A; the third gives uB. The old scene
    // is destroyed only after the new one has entered.
    EXPECT_EQ(log, "+AuA!-A+B~AuB");
    EXPECT_EQ(director.getSceneCount(), 1u);
}

// A pushed scene makes the one below exit but does not destroy it. The one below is not updated
// while covered.
TEST(Director, PushAndPopKeepTheSceneBelow)
{
    testing_support::DirectorHarness harness;
    Director& director = Director::shared();
    std::string log;
    director.runWithScene(createWith<LoggingScene>("A", &log));
    harness.frames(1);
    director.pushScene(createWith<LoggingScene>("B", &log));
    harness.frames(1);
    director.popScene();
    harness.frames(1);
    // By frames this is +A, then uA-A+B, then uB-B+A~B. The pop was asked for before the third
    // frame, yet B still gets that frame's update.
    EXPECT_EQ(log, "+AuA-A+BuB-B+A~B");
    director.popScene(); // the last one: the director ends
    harness.frames(1);
    EXPECT_TRUE(director.isEnded());
    EXPECT_TRUE(harness.view().ended);
    EXPECT_EQ(director.getOpenGLView(), nullptr);
}

// Pausing stops scheduled updates and actions, while drawing, notifications and queued functions
// go on.
TEST(Director, PauseStopsTicksButNotTheFrameOrOtherThreadsWork)
{
    testing_support::DirectorHarness harness;
    Director& director = Director::shared();
    std::string log;
    director.runWithScene(createWith<LoggingScene>("A", &log));
    Ref<Node> mover = Node::create();
    harness.frames(1);
    director.getRunningScene()->addChild(mover);
    mover->runAction(MoveBy::create(1, {60, 0}));
    int afterDraw = 0;
    NotificationCenter::shared().addObserver(&afterDraw, kNotificationAfterDraw,
                                             [&](Object*) { ++afterDraw; });

    director.pause();
    director.pause(); // a flag: one resume ends both
    int queued = 0;
    director.getScheduler().performFunctionInMainThread([&] { ++queued; });
    harness.frames(10);
    EXPECT_EQ(log, "+A"); // it entered after the first frame's tick
    EXPECT_EQ(mover->getPositionX(), 0);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(afterDraw, 10);
    // One swap from the frame before the pause and ten from the paused frames.
    EXPECT_EQ(harness.view().swaps, 11);

    director.resume();
    harness.frames(1);
    EXPECT_EQ(log, "+AuA");
    // 60 units in one second make 1 unit for a frame of a sixtieth of a second, so the paused
    // frames added no time to the action.
    EXPECT_EQ(mover->getPositionX(), 1);
    EXPECT_FALSE(director.isPaused());
    // The shared center outlives this test, and the observer refers to local variables, so it has
    // to go before they do.
    NotificationCenter::shared().removeAllObservers(&afterDraw);
}

TEST(Director, EndTakesEffectAfterTheFrame)
{
    testing_support::DirectorHarness harness;
    Director& director = Director::shared();
    std::string log;
    LoggingScene* scene = createWith<LoggingScene>("A", &log);
    director.runWithScene(scene);
    harness.frames(1);
    scene->hook = [&] { director.end(); };
    harness.frames(1);
    EXPECT_EQ(log, "+AuA-A~A"); // the scene finished its update first
    EXPECT_TRUE(director.isEnded());
    harness.frames(3);
    // The frame in which the director ended was still swapped; the three after it do nothing.
    EXPECT_EQ(harness.view().swaps, 2);
}

TEST(Director, SizesComeFromTheViewAndTheContentScale)
{
    testing_support::DirectorHarness harness(1280, 720);
    Director& director = Director::shared();
    EXPECT_EQ(director.getWinSize(), Size(1280, 720)); // no design resolution: the frame
    // The two systems differ in the direction of y: 720 - 20 = 700, and back again.
    EXPECT_EQ(director.convertToGL({10, 20}), Vec2(10, 700));
    EXPECT_EQ(director.convertToUI({10, 700}), Vec2(10, 20));

    harness.view().setDesignResolutionSize(512, 384, ResolutionPolicy::kFixedHeight);
    director.setContentScaleFactor(2);
    // The height is kept at 384 and the width follows the frame: 1280 * 384 / 720 is 682.67, given
    // as 683. The size in pixels is this times the content scale of 2.
    EXPECT_EQ(director.getWinSize(), Size(683, 384));
    EXPECT_EQ(director.getWinSizeInPixels(), Size(1366, 768));
    EXPECT_EQ(director.getVisibleSize(), Size(683, 384));
    EXPECT_EQ(director.getVisibleOrigin(), Vec2::ZERO);

    harness.view().setDesignResolutionSize(640, 480, ResolutionPolicy::kNoBorder);
    // The larger scale wins, 1280 / 640 = 2 over 720 / 480 = 1.5. The frame then shows 720 / 2 =
    // 360 of the 480 units of height, with 60 cut off at the bottom and at the top.
    EXPECT_EQ(director.getVisibleSize(), Size(640, 360));
    EXPECT_EQ(director.getVisibleOrigin(), Vec2(0, 60));
    // A scene takes the full design size, not the visible part.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(640, 480));
}
