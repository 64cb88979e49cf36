/*
 * Checks the scene node's contract: child order, enter and exit, timers, transforms, cascading
 * opacity and colour, and drawing while the tree changes. Recorder nodes append to a journal
 * string that a test compares as a whole, so one comparison covers both the order of events and
 * their number. Hooks inside onEnter, onExit and draw alter the tree in the middle of a walk. Most
 * of the trees are driven by calling onEnter and onExit directly, without a scene being run by the
 * Director.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Node.h"
#include "support/common/GLTestContext.h"

using namespace engine;

namespace {

// Logs its life (and any child entering before its parent, as '!') into a shared journal and runs
// an optional hook inside onEnter or onExit.
class Recorder : public Node
{
public:
    using Node::init;
    // The journal is borrowed and must outlive the node, since enter, exit and update write to it
    // without a check.
    bool init(std::string name, std::string* journal)
    {
        name_ = std::move(name);
        journal_ = journal;
        return true;
    }
    // Logs before the children are told; a parent is always running before its children enter.
    void onEnter() override
    {
        *journal_ += "+" + name_;
        // The root of a tree has no parent and so never earns the '!'.
        if (getParent() && !getParent()->isRunning()) *journal_ += "!";
        Node::onEnter();
        if (onEnterHook) onEnterHook();
    }
    void onExit() override
    {
        *journal_ += "-" + name_;
        Node::onExit();
        // Runs after Node::onExit, when the children have already been told and have logged their
        // own exits.
        if (onExitHook) onExitHook();
    }
    void update(float) override { *journal_ += "u" + name_; }

    std::function<void()> onEnterHook;
    std::function<void()> onExitHook;

private:
    std::string name_;
    std::string* journal_ = nullptr;
};

// Returns an owning Ref, so a node taken out of its tree stays valid for the test's later checks.
Ref<Recorder> recorder(const std::string& name, std::string* journal)
{
    return createWith<Recorder>(name, journal);
}

// Joins the names in the order getChildren yields them, which the tests below compare with the
// drawing order.
std::string names(const Node& parent)
{
    std::string out;
    for (Node* child : parent.getChildren()) out += child->getName();
    return out;
}

void expectNear(Vec2 got, Vec2 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

} // namespace

TEST(Node, ChildrenDrawByZThenArrival)
{
    Ref<Node> parent = Node::create();
    for (auto [name, z] : {std::pair{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2}, {"e", -1}}) {
        Node* child = Node::create();
        child->setName(name);
        parent->addChild(child, z);
    }
    // By z the groups are b and e at -1, a and c at 0, and d at 2; inside a group the earlier
    // arrival comes first.
    EXPECT_EQ(names(*parent), "beacd");

    // A new z keeps the child's arrival among its new equals.
    parent->getChildByName("c")->setLocalZOrder(-1);
    // c arrived after b and before e, so it lands between them and not at the end of the -1 group.
    EXPECT_EQ(names(*parent), "bcead");
    parent->reorderChild(parent->getChildByName("b"), 5);
    EXPECT_EQ(names(*parent), "ceadb");
}

TEST(Node, EnterRunsParentFirstThenChildrenInInsertionOrder)
{
    std::string journal;
    Ref<Recorder> root = recorder("R", &journal);
    Ref<Recorder> high = recorder("H", &journal);
    Ref<Recorder> low = recorder("L", &journal);
    // The z values oppose the insertion order: H would be drawn after L, yet must enter first.
    root->addChild(high, 10);
    root->addChild(low, -10);
    EXPECT_EQ(journal, ""); // nothing runs before the tree joins a running scene
    root->onEnter();
    EXPECT_EQ(journal, "+R+H+L");

    Ref<Recorder> late = recorder("N", &journal);
    root->addChild(late);
    EXPECT_EQ(journal, "+R+H+L+N"); // at once, and once
    // Being invisible does not exempt a node from exit: N still logs one below.
    late->setVisible(false);
    root->onExit();
    EXPECT_EQ(journal, "+R+H+L+N-R-H-L-N");
}

TEST(Node, ChildMayReparentASiblingDuringEnter)
{
    std::string journal;
    Ref<Recorder> root = recorder("R", &journal);
    Ref<Recorder> mover = recorder("A", &journal);
    Ref<Recorder> worker = recorder("B", &journal);
    Ref<Recorder> holder = recorder("C", &journal);
    root->addChild(mover);
    root->addChild(worker);
    root->addChild(holder);
    // Runs while root is still telling its children. C is not running yet, so B does not enter on
    // being added to it; B enters once, after C, and root's walk must not visit it again at its
    // old place.
    mover->onEnterHook = [&] {
        worker->removeFromParent(false);
        holder->addChild(worker);
    };
    root->onEnter();
    EXPECT_EQ(journal, "+R+A+C+B");
    EXPECT_EQ(worker->getParent(), holder.get());
}

TEST(Node, ExitMayRemoveEveryChildAndDestroyedParentsLetGo)
{
    std::string journal;
    Ref<Node> root = Node::create();
    root->onEnter();
    Ref<Recorder> window = recorder("W", &journal);
    Ref<Recorder> part = recorder("P", &journal);
    Ref<Recorder> other = recorder("O", &journal);
    window->addChild(part);
    window->addChild(other);
    root->addChild(window);
    // The hook is stored in the window itself, so capturing the Ref would make the node own itself
    // and never be destroyed.
    Recorder* raw = window.get();
    window->onExitHook = [raw] { raw->removeAllChildren(); };
    window->removeFromParent();
    // P and O have logged their exits by the time the hook removes them, and the removal must not
    // make them exit twice.
    EXPECT_EQ(journal, "+W+P+O-W-P-O");

    // A child that removes itself from inside the exit its removal caused.
    journal.clear();
    Ref<Recorder> self = recorder("S", &journal);
    root->addChild(self);
    // Captures the local Ref by reference, which adds no ownership; the nested removal meets a
    // node already on its way out and must not repeat the exit.
    self->onExitHook = [&self] { self->removeFromParent(); };
    root->removeChild(self);
    EXPECT_EQ(journal, "+S-S");
    EXPECT_EQ(part->getParent(), nullptr);

    Ref<Node> kept = Node::create();
    {
        Ref<Node> parent = Node::create();
        parent->addChild(kept);
        // Drops the pool's reference so that the Ref going out of scope at the brace is the last
        // one and the parent is destroyed there.
        ReleasePool::current().drain();
    }
    EXPECT_EQ(kept->getParent(), nullptr);
}

TEST(Node, TimersWaitForEnterAndRemovalWithoutCleanupKeepsThem)
{
    std::string journal;
    Ref<Node> root = Node::create();
    Ref<Recorder> node = recorder("n", &journal);
    // Both timers are set up while the node is outside any running tree, so the first scheduler
    // update must reach neither.
    node->scheduleUpdate();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    Scheduler& scheduler = Director::shared().getScheduler();
    scheduler.update(0.1f);
    EXPECT_EQ(journal, "");
    EXPECT_EQ(ticks, 0);

    root->onEnter();
    root->addChild(node);
    scheduler.update(0.1f);
    EXPECT_EQ(journal, "+nun");
    // Passing false keeps the timers but stops them while the node is out: the update that follows
    // logs nothing, and adding the node again resumes them without scheduling anew.
    node->removeFromParent(false);
    scheduler.update(0.1f);
    root->addChild(node);
    scheduler.update(0.1f);
    EXPECT_EQ(journal, "+nun-n+nun");
    // One tick for each of the two updates made while the node was in the running tree.
    EXPECT_EQ(ticks, 2);
    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST(Node, TransformsFollowPositionAnchorScaleAndRotation)
{
    Ref<Node> parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Ref<Node> child = Node::create();
    child->setContentSize({20, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child); // a detached tree converts all the same

    // The anchor, 10 points into the child, sits on position (10, 10), so the child's corner is at
    // the parent's origin. The AR form measures from the anchor instead: 100 + 2 * 10 = 120 and 50
    // + 2 * 10 = 70.
    expectNear(child->convertToWorldSpace({0, 0}), {100, 50});
    expectNear(child->convertToWorldSpaceAR({0, 0}), {120, 70});
    expectNear(child->convertToNodeSpace({140, 90}), {20, 20});
    // The box is in the parent's coordinates, so the parent's scale of 2 has no part in it.
    EXPECT_EQ(child->getBoundingBox(), Rect(0, 0, 20, 20));

    child->setRotation(90); // clockwise
    // A clockwise quarter turn takes (5, 0) to (0, -5); doubled by the parent, that is 10 below
    // the anchor at (120, 70).
    expectNear(child->convertToWorldSpaceAR({5, 0}), {120, 60});
    parent->setScaleY(0.5f);
    // The anchor is now at y = 50 + 0.5 * 10 = 55. The offset (0, 10) turns into (10, 0), and the
    // x scale of 2 makes it 120 + 20 = 140.
    expectNear(child->convertToWorldSpaceAR({0, 10}), {140, 55});

    // Anchors outside 0..1, and a node placed by its corner whatever its anchor.
    Ref<Node> odd = Node::create();
    odd->setContentSize({10, 10});
    odd->setAnchorPoint({1.5f, -0.5f});
    // The anchor lies at (1.5 * 10, -0.5 * 10) = (15, -5), and placing it on the origin puts the
    // corner at (-15, 5).
    expectNear(odd->convertToWorldSpace({0, 0}), {-15, 5});
    EXPECT_EQ(odd->getAnchorPointInPoints(), Vec2(15, -5));
    odd->setIgnoreAnchorPointForPosition(true);
    expectNear(odd->convertToWorldSpace({0, 0}), {0, 0});
}

TEST(Node, OpacityAndColourCascadeOnlyWhenAskedFor)
{
    Ref<Node> parent = Node::create();
    Ref<Node> child = Node::create();
    Ref<Node> grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);

    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255); // the child does not pass it on
    child->setOpacity(128);
    // The two opacities multiply: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    Ref<Node> late = Node::create();
    child->addChild(late);
    // A child added later takes on the cascaded value at once.
    EXPECT_EQ(late->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    // With the parent's share gone, child displays its own 128 again and passes that on through
    // its own cascade, which is still enabled.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
    // The cascade changes only the displayed colour; the colour set on the child itself stays
    // white.
    EXPECT_EQ(child->getColor(), Color3B::WHITE);
}

namespace {

// Writes its name each time it is drawn, then runs the hook, which may change the tree. The log
// pointer must be set before the first draw.
class Drawer : public Node
{
public:
    void draw(Renderer&, const glm::mat4&, uint32_t) override
    {
        *log += getName();
        if (hook) hook();
    }
    std::string* log = nullptr;
    std::function<void()> hook;
};

} // namespace

TEST(Node, VisitDrawsBehindSelfInFrontAndSurvivesChangesWhileWalking)
{
    testsupport::SceneRenderer screen(64, 64);
    ASSERT_TRUE(screen.ready()) << screen.error();
    std::string log;
    auto drawer = [&](const char* name) {
        Ref<Drawer> node = createWith<Drawer>();
        node->setName(name);
        node->log = &log;
        return node;
    };
    Ref<Drawer> parent = drawer("P");
    Ref<Drawer> back = drawer("k"), a = drawer("a"), inner = drawer("1"), b = drawer("b"),
                front = drawer("c");
    parent->addChild(front, 1);
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(back, -1);
    a->addChild(inner);
    // Plain pointers, because Refs in the hook would keep both nodes alive and defeat the test.
    Drawer* rawA = a.get();
    Drawer* rawB = b.get();
    a->hook = [rawA, rawB] {
        rawB->removeFromParent();
        rawA->removeFromParent(); // and with it the last reference
    };
    a.reset();
    b.reset();
    inner.reset();
    screen.render(*parent);
    // k lies behind at z -1 and c in front at z 1. b is removed before its turn and never drawn,
    // while inner still follows a, so the walk has to keep a and its children alive until it is
    // done with them.
    EXPECT_EQ(log, "kPa1c");
    EXPECT_EQ(names(*parent), "kc");
}
