/*
 * Checks actions by stepping the shared action manager in frames of 1/60 s and reading the node's
 * values at known frames. Nodes are entered by hand, since an action on a node that has not
 * entered stays paused. The tests cover the end values and timing of single and combined actions,
 * the easing curves, tags, and what happens to actions when their node is removed, released or
 * reused. Expected numbers follow from the frame count: 30 frames are half a second, 6 frames a
 * tenth.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/ReleasePool.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

void frames(int count)
{
    // Drives the manager directly and not through the director's main loop, so time moves only
    // when a test asks for it.
    for (int i = 0; i < count; ++i) Director::shared().getActionManager().update(kFrame);
}

// A node as if it were in a running scene.
Ref<Node> runningNode()
{
    Ref<Node> node = Node::create();
    // Without this call the node's actions would wait and no frame would move them.
    node->onEnter();
    return node;
}

// Records every opacity it is given, as a node that forwards opacity to another would see it.
class OpacityProbe : public Node
{
public:
    void setOpacity(uint8_t opacity) override
    {
        seen.push_back(opacity);
        // Passes the value on, so the node's real opacity still follows the fade.
        Node::setOpacity(opacity);
    }
    std::vector<uint8_t> seen;
};

} // namespace

TEST(Action, IntervalActionsReachTheirValuesFrameByFrame)
{
    // The action comes from a function, so each case builds a fresh one just before it runs. The
    // reader turns the property under test into one float, which lets one loop check all of them.
    struct Case
    {
        const char* name;
        std::function<Action*()> make;
        std::function<float(const Node&)> read;
        float atHalf;
        float atEnd;
    };
    // Each action lasts one second. The "by" cases are relative: scaling by 4 goes from 1 to 4 and
    // passes 2.5. Rotating to 270 takes the short way to -90, so it passes -45. The Speed case
    // runs a two-second move at double rate and so also ends after one second.
    const Case cases[] = {
        {"move to",
         [] {
             return MoveTo::create(1, {60, 30});
         },
         [](const Node& n) { return n.getPositionX(); }, 30, 60},
        {"move by",
         [] {
             return MoveBy::create(1, {0, -40});
         },
         [](const Node& n) { return n.getPositionY(); }, -20, -40},
        {"scale to", [] { return ScaleTo::create(1, 3); },
         [](const Node& n) { return n.getScaleX(); }, 2, 3},
        {"scale by", [] { return ScaleBy::create(1, 4, 1); },
         [](const Node& n) { return n.getScaleX(); }, 2.5f, 4},
        {"rotate by", [] { return RotateBy::create(1, 90); },
         [](const Node& n) { return n.getRotation(); }, 45, 90},
        {"rotate to the short way", [] { return RotateTo::create(1, 270); },
         [](const Node& n) { return n.getRotation(); }, -45, -90},
        {"fade out", [] { return FadeOut::create(1); },
         [](const Node& n) { return float(n.getOpacity()); }, 128, 0},
        {"tint to",
         [] {
             return TintTo::create(1, {255, 0, 55});
         },
         [](const Node& n) { return float(n.getColor().g); }, 128, 0},
        {"twice as fast", [] { return Speed::create(MoveBy::create(2, Vec2(60, 0)), 2); },
         [](const Node& n) { return n.getPositionX(); }, 30, 60},
    };
    for (const Case& c : cases) {
        Ref<Node> node = runningNode();
        node->runAction(c.make());
        frames(30);
        // The wide tolerance is for byte values: halfway from 255 to 0 is 127.5, which may be held
        // as 127 or 128.
        EXPECT_NEAR(c.read(*node), c.atHalf, 0.51f) << c.name;
        frames(30);
        EXPECT_NEAR(c.read(*node), c.atEnd, 1e-3f) << c.name;
        // The finished action must be gone in the same frame that reaches the end value.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST(Action, SequenceSpawnAndRepeatKeepTheirTiming)
{
    Ref<Node> node = runningNode();
    int frame = 0;
    std::vector<std::string> log;
    // The frame number is read through the reference when the callback runs, so the log shows when
    // it fired and not when it was built.
    auto mark = [&](std::string what) {
        return CallFunc::create(
            [&log, &frame, what] { log.push_back(what + "@" + std::to_string(frame)); });
    };
    // The move takes 30 frames. The spawn lasts as long as its longer branch, another 30, which
    // gives 60. Three rounds of 0.1 s then end at 66, 72 and 78. Callbacks take no time, so "end"
    // shares frame 78 with the last round.
    node->runAction(Sequence::create({
        MoveBy::create(0.5f, {10, 0}),
        mark("moved"),
        Spawn::create(
            {DelayTime::create(0.25f), Sequence::create({DelayTime::create(0.5f), mark("spawn")})}),
        Repeat::create(Sequence::create({DelayTime::create(0.1f), mark("r")}), 3),
        mark("end"),
    }));
    // The loop variable is the one the callbacks log, so it has to hold the current number before
    // each step.
    for (frame = 1; frame <= 120; ++frame) frames(1);
    const std::vector<std::string> expected = {"moved@30", "spawn@60", "r@66",
                                               "r@72",     "r@78",     "end@78"};
    EXPECT_EQ(log, expected);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST(Action, RepeatForeverRestartsUntilStopped)
{
    Ref<Node> node = runningNode();
    int calls = 0;
    Action* forever = RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}));
    forever->setTag(7);
    node->runAction(forever);
    // A round takes 6 frames, so the tenth ends at about frame 60 and the eleventh would need
    // frame 66. Frame 61 leaves room for rounding on either side.
    frames(61);
    EXPECT_EQ(calls, 10);
    node->stopActionByTag(7);
    frames(30);
    EXPECT_EQ(calls, 10);
}

TEST(Action, EasingCurves)
{
    // One inner action can serve all the cases because the table only calls the curve functions
    // and never runs it.
    Ref<ActionInterval> inner = DelayTime::create(1);
    struct Case
    {
        const char* name;
        Ref<ActionEase> ease;
        float t;
        float expected;
    };
    // With rate 2, "in" squares the time (0.5 gives 0.25) and "out" takes the root (0.25 gives
    // 0.5). "In-out" does each half at half size: 0.25 doubles to 0.5, squares to 0.25 and halves
    // to 0.125. The bounce and back pairs mirror each other: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {"in rate 2", EaseIn::create(inner, 2), 0.5f, 0.25f},
        {"out rate 2", EaseOut::create(inner, 2), 0.25f, 0.5f},
        {"in-out rate 2, first half", EaseInOut::create(inner, 2), 0.25f, 0.125f},
        {"in-out rate 2, second half", EaseInOut::create(inner, 2), 0.75f, 0.875f},
        {"sine in", EaseSineIn::create(inner), 0.5f, 1 - std::sqrt(0.5f)},
        {"sine out", EaseSineOut::create(inner), 0.5f, std::sqrt(0.5f)},
        {"sine in-out", EaseSineInOut::create(inner), 0.25f, 0.5f - std::sqrt(0.125f)},
        {"bounce out", EaseBounceOut::create(inner), 0.5f, 0.765625f},
        {"bounce in", EaseBounceIn::create(inner), 0.5f, 0.234375f},
        {"back in undershoots", EaseBackIn::create(inner), 0.5f, -0.0876975f},
        {"back out overshoots", EaseBackOut::create(inner), 0.5f, 1.0876975f},
        {"elastic out", EaseElasticOut::create(inner), 0.5f, 1.015625f},
        {"exponential out", EaseExponentialOut::create(inner), 0.5f, 0.96875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.ease->ease(c.t), c.expected, 1e-5f) << c.name;
        // Curves may leave the range from 0 to 1 on the way, but must start at 0 and end at 1, or
        // an eased action would miss its target.
        EXPECT_NEAR(c.ease->ease(0), 0, 1e-6f) << c.name;
        EXPECT_NEAR(c.ease->ease(1), 1, 1e-6f) << c.name;
    }

    // And applied to a move: a quarter of the way at half time.
    Ref<Node> node = runningNode();
    node->runAction(EaseIn::create(MoveTo::create(1, {100, 0}), 2));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 25, 0.01f);
}

TEST(Action, BezierToUsesAbsoluteControlPoints)
{
    Ref<Node> node = runningNode();
    node->setPosition(10, 10);
    node->runAction(BezierTo::create(1, {{10, 110}, {110, 110}, {110, 10}}));
    // Halfway, the start, the two control points and the end weigh 1/8, 3/8, 3/8 and 1/8. For x
    // that is (10 + 30 + 330 + 110) / 8 = 60, for y (10 + 330 + 330 + 10) / 8 = 85.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 85, 0.01f);
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(110, 10));

    // These points are offsets from where the node stands, so (110, 10) plus (100, 0) ends at
    // (210, 10).
    node->runAction(BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}));
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(210, 10));
}

TEST(Action, TagsFindStopAndCountPerNode)
{
    Ref<Node> parent = runningNode();
    Ref<Node> child = Node::create();
    parent->addChild(child);
    // runAction returns the action it was given, so a tag can still be set once the action has
    // started.
    Action* move = parent->runAction(MoveBy::create(1, {1, 0}));
    move->setTag(1);
    parent->runAction(ScaleTo::create(1, 2))->setTag(2);
    child->runAction(FadeOut::create(1));
    // The child's fade is not counted for its parent.
    EXPECT_EQ(parent->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(parent->getActionByTag(1), move);
    EXPECT_EQ(parent->getActionByTag(3), nullptr);

    parent->stopActionByTag(1);
    EXPECT_EQ(parent->getActionByTag(1), nullptr);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 1u);
    parent->stopAllActions();
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u); // children keep theirs
}

TEST(Action, ActionsWaitForTheNodeToEnterAndSurviveRemovalWithoutCleanup)
{
    Ref<Node> parent = runningNode();
    Ref<Node> node = Node::create();
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0); // not in a scene yet

    parent->addChild(node);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);

    node->removeFromParent(false); // keeps the action, paused
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);
    // Adding the node again resumes the paused move where it stopped: 15 units before and 15 now
    // make 30.
    parent->addChild(node);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);

    node->removeFromParent(true); // clean-up ends it
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Action, CallbackMayRemoveAndReleaseItsOwnNode)
{
    Ref<Node> parent = runningNode();
    int ranAfter = 0;
    {
        Ref<Node> node = Node::create();
        parent->addChild(node);
        // A plain pointer, because a counted handle inside the callback would keep the node alive
        // and defeat the test.
        Node* raw = node.get();
        node->runAction(Sequence::create({
            DelayTime::create(0.1f), CallFunc::create([raw] { raw->removeFromParent(); }),
            CallFunc::create([&] { ++ranAfter; }), // the node's actions were cleaned up
        }));
        Ref<Node> self = Node::create();
        parent->addChild(self);
        // The move after the removal must not run on a node that has left its parent.
        self->runAction(Sequence::create({RemoveSelf::create(), MoveBy::create(1, {5, 5})}));
    }
    // The handles ended with the block, so after this the removal can drop the last outside
    // reference while the node's own action is still running.
    ReleasePool::current().drain(); // only the parent holds them now
    frames(10);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(ranAfter, 0);
}

TEST(Action, CallFuncIsReusableCarriesDataAndKeepsItsHolder)
{
    Ref<Node> node = runningNode();
    int data = 41;
    Ref<Object> holder = Node::create();
    Node* seenNode = nullptr;
    Ref<CallFunc> call = CallFunc::create(
        [&](Node* target, void* p) {
            seenNode = target;
            ++*static_cast<int*>(p);
        },
        &data, holder);
    EXPECT_EQ(holder->referenceCount(), 3u); // the handle, the pool and the action
    node->runAction(call);
    frames(1);
    // The counter goes from 41 to 43, one step per run, so a finished action must be able to start
    // afresh.
    node->runAction(call); // the same action again, once the first run is over
    frames(1);
    EXPECT_EQ(data, 43);
    EXPECT_EQ(seenNode, node.get());
}

TEST(Action, ZeroLengthMovesFinishOnePerFrameWithoutRecursion)
{
    Ref<Node> node = runningNode();
    int moves = 0;
    std::function<void()> again = [&] {
        ++moves;
        // The callback starts the next sequence on the same node while the manager is still
        // updating. If new actions ran at once, these zero-length ones would call each other
        // without end.
        node->runAction(
            Sequence::create({MoveBy::create(0, {1, 0}), CallFunc::create([&] { again(); })}));
    };
    node->runAction(MoveTo::create(0, {5, 5}));
    again();
    EXPECT_EQ(node->getPosition(), Vec2(0, 0)); // nothing runs inside runAction
    // The first frame moves to (5, 5) and then by one to (6, 5); the next two frames add one each,
    // giving (8, 5). Each frame also makes one more call, so the count goes from 1 to 4.
    frames(3);
    EXPECT_EQ(moves, 4);
    EXPECT_EQ(node->getPosition(), Vec2(8, 5));
}

TEST(Action, FadeGoesThroughTheVirtualSetterAndClonesRunApart)
{
    Ref<OpacityProbe> probe = createWith<OpacityProbe>();
    probe->onEnter();
    // 0.05 s is three frames, so the setter must be called exactly three times.
    Ref<Action> fade = FadeTo::create(0.05f, 100);
    probe->runAction(fade);
    Ref<OpacityProbe> other = createWith<OpacityProbe>();
    other->onEnter();
    // This call is recorded as seen[0], so the fade's own values begin at seen[1]. The clone must
    // start from this 0 and rise to 100, while the original falls to 100.
    other->setOpacity(0);
    other->runAction(fade->clone());
    frames(3);
    EXPECT_EQ(probe->seen.size(), 3u);
    EXPECT_EQ(probe->seen.back(), 100);
    EXPECT_EQ(other->getOpacity(), 100);
    EXPECT_LT(other->seen[1], other->seen[2]); // its own start: rising from 0
}
