#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/ReleasePool.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "support/common/HeadlessView.h"

using namespace engine;

namespace {

// A handler that logs what it is told and answers began as asked.
struct Probe : TouchDelegate
{
    Probe(std::string probeName, std::string* probeLog, bool probeClaims = false)
        : name(std::move(probeName)),
          log(probeLog),
          claims(probeClaims)
    {}
    bool onTouchBegan(Touch* touch) override
    {
        *log += name + "b ";
        if (onBegan) onBegan(touch);
        return claims;
    }
    void onTouchMoved(Touch*) override { *log += name + "m "; }
    void onTouchEnded(Touch*) override { *log += name + "e "; }
    void onTouchCancelled(Touch*) override { *log += name + "c "; }
    void onTouchesBegan(const std::vector<Touch*>& touches) override
    {
        *log += name + "B" + std::to_string(touches.size()) + " ";
    }
    void onTouchesMoved(const std::vector<Touch*>&) override { *log += name + "M "; }
    void onTouchesEnded(const std::vector<Touch*>&) override { *log += name + "E "; }

    std::string name;
    std::string* log;
    bool claims;
    std::function<void(Touch*)> onBegan;
};

void tap(TouchDispatcher& dispatcher, Touch touch, bool moveToo = true)
{
    std::vector<Touch*> touches{&touch};
    dispatcher.touchesBegan(touches);
    if (moveToo) dispatcher.touchesMoved(touches);
    dispatcher.touchesEnded(touches);
}

// A targeted layer that claims everything and can act inside its handler.
class TapLayer : public Layer
{
public:
    bool init() override
    {
        Layer::init();
        setTouchMode(TouchMode::kOneByOne);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch*) override
    {
        ++began;
        if (onBegan) onBegan();
        return true;
    }
    void onTouchEnded(Touch*) override
    {
        ++ended;
        if (onEnded) onEnded();
    }
    void keyBackClicked() override { ++backs; }
    int began = 0, ended = 0, backs = 0;
    std::function<void()> onBegan, onEnded;
};

} // namespace

TEST(TouchDispatcher, LowerPriorityFirstLatestAmongEqualsAndStandardLast)
{
    TouchDispatcher dispatcher;
    std::string log;
    Probe dialog("D", &log), window("W", &log), popup("P", &log), map("M", &log);
    dispatcher.addStandardDelegate(&map, -200); // standard ones come after all targeted
    dispatcher.addTargetedDelegate(&window, -175, true);
    dispatcher.addTargetedDelegate(&dialog, -190, true);
    dispatcher.addTargetedDelegate(&popup, -175, true);
    tap(dispatcher, Touch(1, {5, 5}));
    EXPECT_EQ(log, "Db Pb Wb MB1 MM ME ");

    // The claimer swallows: nobody after it sees the touch, and its moves and end are its own.
    log.clear();
    popup.claims = true;
    tap(dispatcher, Touch(2, {5, 5}));
    EXPECT_EQ(log, "Db Pb Pm Pe ");

    // A claimer that lets the touch through.
    log.clear();
    dispatcher.removeDelegate(&popup);
    dispatcher.addTargetedDelegate(&popup, -175, false);
    tap(dispatcher, Touch(3, {5, 5}), false);
    EXPECT_EQ(log, "Db Pb Wb MB1 Pe ME ");

    // Adding one that is there already moves it to its new priority's place.
    log.clear();
    dispatcher.addTargetedDelegate(&dialog, -170, true);
    tap(dispatcher, Touch(4, {5, 5}), false);
    EXPECT_EQ(log, "Pb Wb Db MB1 Pe ME ");
}

TEST(TouchDispatcher, HandlersChangeTheListDuringDispatch)
{
    TouchDispatcher dispatcher;
    std::string log;
    Probe first("A", &log), second("B", &log), third("C", &log), added("N", &log);
    dispatcher.addTargetedDelegate(&first, -3, true);
    dispatcher.addTargetedDelegate(&second, -2, true);
    dispatcher.addTargetedDelegate(&third, -1, true);
    first.onBegan = [&](Touch*) {
        dispatcher.removeDelegate(&second);
        dispatcher.addTargetedDelegate(&added, -10, true);
        dispatcher.setPriority(&third, -20);
    };
    tap(dispatcher, Touch(1, {0, 0}), false);
    EXPECT_EQ(log, "Ab Cb ");

    log.clear();
    first.onBegan = nullptr;
    tap(dispatcher, Touch(2, {0, 0}), false);
    EXPECT_EQ(log, "Cb Nb Ab ");
    EXPECT_FALSE(dispatcher.isRegistered(&second));
    EXPECT_EQ(dispatcher.getPriority(&third), -20);
}

TEST(TouchDispatcher, ClaimerGetsTheCancelAndASwallowedTouchNeverLeaks)
{
    TouchDispatcher dispatcher;
    std::string log;
    Probe claimer("A", &log, true), watcher("W", &log);
    dispatcher.addTargetedDelegate(&claimer, 0, true);
    dispatcher.addStandardDelegate(&watcher, 0);
    Touch touch(4, {1, 1});
    std::vector<Touch*> touches{&touch};
    dispatcher.touchesBegan(touches);
    dispatcher.touchesCancelled(touches);
    EXPECT_EQ(log, "Ab Ac ");

    // The claimer leaves in mid-touch: the rest of its touch goes to nobody, not to the map.
    log.clear();
    dispatcher.touchesBegan(touches);
    dispatcher.removeDelegate(&claimer);
    dispatcher.touchesMoved(touches);
    dispatcher.touchesEnded(touches);
    EXPECT_EQ(log, "Ab ");
    dispatcher.touchesBegan(touches);
    EXPECT_EQ(log, "Ab WB1 ");
}

TEST(Layer, RegistersWhileRunningAndSurvivesReleasingItselfInItsHandler)
{
    testing_support::DirectorHarness harness(1024, 768);
    TouchDispatcher& dispatcher = Director::shared().getTouchDispatcher();
    Ref<Node> root = Node::create();
    root->onEnter();

    TapLayer* layer = createWith<TapLayer>();
    EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(dispatcher.isRegistered(layer));
    root->addChild(layer);
    EXPECT_TRUE(dispatcher.isRegistered(layer));
    layer->setVisible(false); // layers test visibility themselves
    tap(dispatcher, Touch(1, {10, 10}));
    EXPECT_EQ(layer->began, 1);

    layer->setTouchEnabled(false);
    EXPECT_FALSE(layer->isTouchEnabled());
    tap(dispatcher, Touch(2, {10, 10}));
    EXPECT_EQ(layer->began, 1);
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-176);
    EXPECT_EQ(dispatcher.getPriority(layer), -176);

    // Removed from the tree and dropped inside its own end handler; the dispatch finishes safely.
    int endedBeforeRelease = 0;
    layer->onEnded = [&] {
        endedBeforeRelease = layer->ended;
        layer->removeFromParent();
    };
    ReleasePool::current().drain(); // the tree holds the only reference
    tap(dispatcher, Touch(3, {10, 10}));
    EXPECT_EQ(endedBeforeRelease, 2);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST(GLView, TouchesArriveInDesignPointsWithStableIdsAndStart)
{
    testing_support::DirectorHarness harness(1536, 768);
    harness.view().setDesignResolutionSize(480, 384, ResolutionPolicy::kFixedHeight);
    EXPECT_EQ(Director::shared().getWinSize(), Size(768, 384));

    struct Recorder : TouchDelegate
    {
        bool onTouchBegan(Touch* touch) override
        {
            began = *touch;
            return true;
        }
        void onTouchMoved(Touch* touch) override { moved = *touch; }
        Touch began, moved;
    } recorder;
    Director::shared().getTouchDispatcher().addTargetedDelegate(&recorder, 0, true);
    harness.view().handleTouchesBegin({7}, {{100, 700}});
    harness.view().handleTouchesMove({7}, {{120, 600}});
    harness.view().handleTouchesMove({8}, {{0, 0}}); // never began: dropped
    EXPECT_EQ(recorder.began.getLocation(), Vec2(50, 34));
    EXPECT_EQ(recorder.moved.getID(), 7);
    EXPECT_EQ(recorder.moved.getStartLocation(), Vec2(50, 34));
    EXPECT_EQ(recorder.moved.getPreviousLocation(), Vec2(50, 34));
    EXPECT_EQ(recorder.moved.getLocation(), Vec2(60, 84));
    EXPECT_EQ(recorder.moved.getLocationInView(), Vec2(60, 300));
}

TEST(Keypad, BackKeyReachesKeypadLayersWhileTheyRun)
{
    testing_support::DirectorHarness harness;
    Ref<Node> root = Node::create();
    root->onEnter();
    Ref<TapLayer> layer = createWith<TapLayer>();
    layer->setKeypadEnabled(true);
    harness.view().handleBackKey();
    EXPECT_EQ(layer->backs, 0);
    root->addChild(layer);
    harness.view().handleBackKey();
    EXPECT_EQ(layer->backs, 1);
    layer->removeFromParent();
    EXPECT_FALSE(Director::shared().getKeypadDispatcher().dispatchKey(KeypadKey::kBack));
}

TEST(GLView, ResolutionPoliciesScaleAndPlaceTheDesign)
{
    struct Case
    {
        ResolutionPolicy policy;
        Size design;
        float scaleX, scaleY;
        Rect viewPort;
        Vec2 topLeftPixelInPoints;
    };
    const Case cases[] = {
        {ResolutionPolicy::kShowAll, {640, 480}, 1.5f, 1.5f, {160, 0, 960, 720}, {-106.667f, 480}},
        {ResolutionPolicy::kExactFit, {640, 480}, 2, 1.5f, {0, 0, 1280, 720}, {0, 480}},
        {ResolutionPolicy::kNoBorder, {640, 480}, 2, 2, {0, -120, 1280, 960}, {0, 420}},
        // The width is rounded up to whole points, and the half pixel over is split evenly.
        {ResolutionPolicy::kFixedHeight,
         {854, 480},
         1.5f,
         1.5f,
         {-0.5f, 0, 1281, 720},
         {1 / 3.0f, 480}},
        {ResolutionPolicy::kFixedWidth, {640, 360}, 2, 2, {0, 0, 1280, 720}, {0, 360}},
    };
    for (const Case& c : cases) {
        testing_support::HeadlessView view(1280, 720);
        view.setDesignResolutionSize(640, 480, c.policy);
        const int policy = static_cast<int>(c.policy);
        EXPECT_EQ(view.getDesignResolutionSize(), c.design) << policy;
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scaleX) << policy;
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scaleY) << policy;
        EXPECT_EQ(view.getViewPortRect(), c.viewPort) << policy;
        const Vec2 corner = view.framePixelsToPoints({0, 0});
        EXPECT_NEAR(corner.x, c.topLeftPixelInPoints.x, 1e-3f) << policy;
        EXPECT_NEAR(corner.y, c.topLeftPixelInPoints.y, 1e-3f) << policy;
    }
}
