/*
 * Checks the scheduler that drives per-frame updates, keyed timers and functions handed over from
 * other threads. Work is registered for a target, whose address serves as its identity, and the
 * tests advance time themselves by calling update with a fixed step. Much of it is about changes
 * made while a tick is running: callbacks that cancel, add or reschedule work, or release their
 * own target. The expected strings and frame numbers pin down the exact order of calls.
 */
#include "engine/base/Scheduler.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/ReleasePool.h"
#include "engine/scene/Node.h"

using engine::Scheduler;

namespace {

constexpr float kFrame = 1.0f / 60;

// An object target that counts its own destruction.
class Counted : public engine::Object
{
public:
    bool init(bool* destroyed)
    {
        destroyed_ = destroyed;
        return true;
    }
    ~Counted() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

} // namespace

TEST(Scheduler, UpdatesRunByPriorityThenRegistrationOrder)
{
    Scheduler scheduler;
    std::string order;
    // Plain ints do as targets, since nothing but their addresses is used.
    int targets[5];
    auto add = [&](int i, char name, int priority) {
        scheduler.scheduleUpdate([&order, name](float) { order += name; }, &targets[i], priority);
    };
    add(0, 'a', 0);
    add(1, 'b', -100);
    add(2, 'c', 0);
    add(3, 'd', -1);
    add(4, 'e', -100);
    scheduler.update(kFrame);
    // Lower priorities run first: b and e at -100, d at -1, then a and c at 0. Equal ones keep the
    // order in which they were added.
    EXPECT_EQ(order, "bedac");

    // Scheduling again with the same priority keeps the place; a new priority is a new arrival.
    order.clear();
    scheduler.scheduleUpdate([&order](float) { order += 'A'; }, &targets[0], 0);
    scheduler.scheduleUpdate([&order](float) { order += 'E'; }, &targets[4], -1);
    scheduler.update(kFrame);
    // The new function for a takes over its old place ahead of c, while e moves from -100 to -1
    // and lands behind d.
    EXPECT_EQ(order, "bdEAc");
}

TEST(Scheduler, TimersHonourIntervalRepeatAndDelay)
{
    struct Case
    {
        const char* name;
        float interval;
        // Counts the calls after the first one, so 2 means three calls in all.
        int repeat;
        float delay;
        int frames;
        std::vector<int> expectedFrames; // 1-based frames on which the timer fires
    };
    const Case cases[] = {
        {"every frame", 0, Scheduler::kRepeatForever, 0, 3, {1, 2, 3}},
        {"tenth of a second", 0.1f, Scheduler::kRepeatForever, 0, 13, {6, 12}},
        {"repeat twice", 0.05f, 2, 0, 20, {3, 6, 9}},
        {"delayed then every 0.1", 0.1f, 1, 0.5f, 60, {30, 36}},
        {"once after a second", 0, 0, 1, 90, {60}},
    };
    for (const Case& c : cases) {
        Scheduler scheduler;
        int target = 0;
        int frame = 0;
        std::vector<int> fired;
        scheduler.schedule([&](float) { fired.push_back(frame); }, &target, "t", c.interval,
                           c.repeat, c.delay);
        // This counts in the outer variable, which the callback captured by reference to note the
        // frame it fires on.
        for (frame = 1; frame <= c.frames; ++frame) scheduler.update(kFrame);
        EXPECT_EQ(fired, c.expectedFrames) << c.name;
        const bool finite = c.repeat != Scheduler::kRepeatForever;
        // A timer with a finite count removes itself after its last call.
        EXPECT_EQ(scheduler.isScheduled("t", &target), !finite) << c.name;
    }
}

// The callback is given the whole time since it last ran, not the step of the current frame. Steps
// of 0.125 are exact in binary, so calls fall on the second and fourth update.
TEST(Scheduler, CallbackGetsTimeSinceItsPreviousCall)
{
    Scheduler scheduler;
    int target = 0;
    std::vector<float> got;
    scheduler.schedule([&](float dt) { got.push_back(dt); }, &target, "t", 0.25f);
    for (int i = 0; i < 4; ++i) scheduler.update(0.125f);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FLOAT_EQ(got[0], 0.25f);
    EXPECT_FLOAT_EQ(got[1], 0.25f);
}

TEST(Scheduler, SchedulingAnExistingKeyOnlyRenewsIt)
{
    Scheduler scheduler;
    int target = 0;
    int calls = 0;
    scheduler.schedule([&](float) { ++calls; }, &target, "t", 1);
    scheduler.update(0.5f);
    // With the time kept, 0.5 + 0.25 reaches the new interval of 0.75 and fires. Starting from
    // zero would leave it at 0.25 with no call.
    scheduler.schedule([&](float) { ++calls; }, &target, "t", 0.75f); // keeps its 0.5 s
    scheduler.update(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, CallbacksMayChangeTheSchedulerWhileItTicks)
{
    Scheduler scheduler;
    int self = 0, other = 0, late = 0, adder = 0;
    std::string log;
    // A repeating timer that cancels itself on its second call, and a neighbour it cancels.
    int selfCalls = 0;
    scheduler.schedule(
        [&](float) {
            log += 's';
            if (++selfCalls == 2) scheduler.unschedule("tick", &self);
            scheduler.unschedule("tick", &other);
        },
        &self, "tick", 0);
    scheduler.schedule([&](float) { log += 'o'; }, &other, "tick", 0);
    // An update that adds work during the tick: it first runs on the next one.
    scheduler.scheduleUpdate(
        [&](float) {
            log += 'u';
            scheduler.scheduleUpdate([&](float) { log += 'L'; }, &late, -5);
        },
        &adder, 0);
    scheduler.update(kFrame);
    // Updates run before timers. The first timer cancels its neighbour before that one's turn, so
    // no o is ever logged.
    EXPECT_EQ(log, "us");
    scheduler.update(kFrame);
    // Now the added update runs, ahead of u because of its priority of -5. The timer cancels
    // itself in this tick, which leaves Lu for the third.
    EXPECT_EQ(log, "usLus");
    scheduler.update(kFrame);
    EXPECT_EQ(log, "usLusLu");
    EXPECT_FALSE(scheduler.isScheduled("tick", &self));
}

TEST(Scheduler, OneShotCanRescheduleItsOwnKey)
{
    Scheduler scheduler;
    int target = 0;
    int calls = 0;
    // Declared as std::function because a lambda held in auto could not name itself. It is
    // captured by reference and has to live as long as the scheduler may call it.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) scheduler.scheduleOnce(again, &target, "once", 0);
    };
    scheduler.scheduleOnce(again, &target, "once", 0);
    for (int i = 0; i < 5; ++i) scheduler.update(kFrame);
    EXPECT_EQ(calls, 3);
}

// Pausing belongs to the target: the timer below is added without asking for a pause, yet waits
// along with the paused update.
TEST(Scheduler, PausedTargetsWaitAndKeepTheirWork)
{
    Scheduler scheduler;
    int target = 0;
    int updates = 0, ticks = 0;
    scheduler.scheduleUpdate([&](float) { ++updates; }, &target, 0, true);
    scheduler.schedule([&](float) { ++ticks; }, &target, "t", 0);
    scheduler.update(kFrame);
    EXPECT_EQ(updates + ticks, 0);
    scheduler.resumeTarget(&target);
    scheduler.update(kFrame);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ticks, 1);
    scheduler.unscheduleAllForTarget(&target);
    scheduler.update(kFrame);
    EXPECT_EQ(updates + ticks, 2);
    // Once a target has no work left it does not count as paused.
    EXPECT_FALSE(scheduler.isTargetPaused(&target));
}

TEST(Scheduler, ObjectTargetMayReleaseItselfInItsOwnCallback)
{
    Scheduler scheduler;
    bool destroyed = false;
    // The holder lives on the heap so that the callback can destroy it in the middle of its own
    // run.
    auto* owner = new engine::Ref<Counted>(engine::createWith<Counted>(&destroyed));
    engine::ReleasePool::current().drain();
    // Taken out beforehand, as the callback needs the pointer by value and cannot ask the holder
    // once it is deleted.
    Counted* target = owner->get();
    bool afterRelease = false;
    scheduler.scheduleUpdate(
        [&, target](float) {
            scheduler.unscheduleAllForTarget(target);
            delete owner;              // the last outside reference
            afterRelease = !destroyed; // still held by the scheduler for this call
        },
        target, 0);
    scheduler.update(kFrame);
    EXPECT_TRUE(afterRelease);
    EXPECT_TRUE(destroyed);
}

TEST(Scheduler, NodeReleasingItselfInItsUpdateLeavesNoWorkBehind)
{
    // The sanitizer build checks that nothing touches the node after its update dropped it.
    struct SelfDropping : engine::Node
    {
        int* calls = nullptr;
        void update(float) override
        {
            // Counted before the release, because no member may be touched once the last reference
            // is gone.
            ++*calls;
            release();
        }
    };
    int calls = 0;
    // Made with plain new and not put in the pool, so the one reference is the one that update
    // gives up.
    auto* node = new SelfDropping();
    node->calls = &calls;
    node->scheduleUpdate();
    node->resume(); // not in a scene: its work waits until resumed
    // The node registers with the director's scheduler, so a local one would not reach it.
    Scheduler& scheduler = engine::Director::shared().getScheduler();
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, FunctionsFromOtherThreadsRunOnTheFrameThreadInOrder)
{
    Scheduler scheduler;
    std::vector<int> ran;
    const auto frameThread = std::this_thread::get_id();
    bool onFrameThread = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            scheduler.performFunctionInMainThread([&, i] {
                ran.push_back(i);
                onFrameThread = onFrameThread && std::this_thread::get_id() == frameThread;
            });
    });
    // Joining first puts the worker's 100 functions ahead of the one queued below, which makes the
    // order certain.
    worker.join();
    scheduler.performFunctionInMainThread([&] {
        // Queued while the queue drains: waits for the next drain.
        scheduler.performFunctionInMainThread([&] { ran.push_back(-1); });
    });
    scheduler.runFunctionsFromOtherThreads();
    // The nested function is not among these; its -1 appears after the second drain.
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    EXPECT_TRUE(onFrameThread);
    scheduler.runFunctionsFromOtherThreads();
    EXPECT_EQ(ran.back(), -1);
}
