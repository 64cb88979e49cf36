/*
 * Drives the island view as a player would, with touches sent through the dispatcher and frames
 * run by a test renderer, and checks taps, edit modes, drawing order, flora growth and zoom. The
 * fixture joins a model, a view and a counting delegate; buildings must be put into both model and
 * view. Sorting and hiding are checked after a frame has run. Edit modes are shared static state,
 * so tests that start one also reset it.
 */
#include "map/view/MapView.h"

#include <gtest/gtest.h>

#include "core/tables/params/CDTMainState.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "map/controller/MapController.h"
#include "map/grid/CCGrid.h"
#include "map/icons/FloatingIcon.h"
#include "map/icons/FloatingIconsController.h"
#include "map/state/MapObjectStateController.h"
#include "map/state/MapStateController.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"
#include "voyages/tutorial/TutorialController.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// A building of 60 x 40 points that takes every touch on its box and counts its taps.
class Building : public CMapObjectStatic
{
public:
    Building()
    {
        setContentSize(Size(60, 40));
        setTag(kMapObjectTagNormal);
    }
    void onEnter() override { engine::Node::onEnter(); }
    // Accepting the touch here is what makes the building a candidate for the tap counted in
    // onTouchEnded.
    bool onTouchBegan(engine::Touch* touch) override { return touchInContent(touch); }
    bool onTouchEnded(engine::Touch*) override
    {
        ++taps;
        return true;
    }
    // The position marks the anchor point, so the anchor offset is taken off to get the corner of
    // the box.
    Rect getObjectRect() const override
    {
        return Rect(getPosition() - getAnchorPointInPoints(), getContentSize());
    }
    int taps = 0;
};

// A moving object with an empty idle step, so it does not start a walk of its own and its cell
// stays the one the test chose.
class Walker : public CMapObjectLive
{
public:
    explicit Walker(int tag)
    {
        setContentSize(Size(20, 30));
        setTag(tag);
    }
    void processIdleState() override {}
    bool canMoveBetweenCells(const CMapGridCell*, const CMapGridCell*) override { return true; }
};

// Only the three growth calls are counted; the other callbacks are stubs the interface demands.
struct Flora : MapViewDelegate
{
    int trees = 0, plants = 0, garbage = 0;
    void generateTree() override { ++trees; }
    void generatePlant() override { ++plants; }
    void generateGarbage() override { ++garbage; }
    void onTradeShipClick() override {}
    void onIntroBegan() override {}
    void onIntroEnded() override {}
    bool closeMapWindow() override { return false; }
};

// The object starts with one reference from new. The Ref takes its own and release() drops the
// first, so the object dies with its last Ref.
template <class T, class... Args>
engine::Ref<T> make(Args&&... args)
{
    engine::Ref<T> made(new T(std::forward<Args>(args)...));
    made->release();
    return made;
}

// The baked island in a 1024 x 768 window, its view told by a delegate that counts flora.
class IslandView : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        ASSERT_TRUE(screen_.ready()) << screen_.error();
        engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
        CDTMainState::shared();
        scene_ = engine::Scene::create();
        screen_.runScene(*scene_, 0);
        model_ = MapModel::create();
        view_ = MapView::node(&flora_, model_.get());
        // A failed assertion leaves SetUp at once, so the view is not added to the scene when it
        // could not be made.
        ASSERT_TRUE(view_) << "bake the resources first";
        scene_->addChild(view_.get());
        frames(2);
    }

    void frames(int n) { screen_.runScene(*scene_, n); }

    // Puts a building on the island at a cell near the first view.
    engine::Ref<Building> place(int column, int row)
    {
        auto building = make<Building>();
        building->setPosition(CCGrid::sharedGrid().convertGridToMapPos(Vec2(column, row)));
        // The model and the view are told separately, and the test keeps its own reference through
        // the returned Ref.
        model_->addMapObject(building.get());
        view_->addMapObject(building.get(), false);
        return building;
    }

    // Sends one finger through began, moved and ended without a frame in between. With equal
    // points it is a tap; with distant ones it is a pan.
    static void drag(Vec2 from, Vec2 to)
    {
        engine::Touch touch(1, from);
        std::vector<engine::Touch*> touches{&touch};
        auto& dispatcher = engine::Director::shared().getTouchDispatcher();
        dispatcher.touchesBegan(touches);
        touch.moveTo(to);
        dispatcher.touchesMoved(touches);
        dispatcher.touchesEnded(touches);
    }

    // Half the content size is a point in the node's own space, so the conversion takes in the
    // map's current scroll and zoom.
    static Vec2 centreOnScreen(engine::Node* node)
    {
        return node->convertToWorldSpace(
            Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    // Time stands still unless a test moves it, which lets the flora test compare stored times
    // with now exactly. Declared first, it is also destroyed after the scene and the view.
    engine::ManualClock clock_;
    testsupport::SceneRenderer screen_{1024, 768};
    engine::Ref<engine::Scene> scene_;
    engine::Ref<MapModel> model_;
    engine::Ref<MapView> view_;
    Flora flora_;
};

} // namespace

TEST(MapViewRules, DrawingOrderZoomModesAndFloraCounts)
{
    EXPECT_EQ(MapView::calculateZOrder(10, 1, 20), 8150);
    // Reversing the signs of the first two arguments together leaves the order unchanged.
    EXPECT_EQ(MapView::calculateZOrder(-10, -1, 20), 8150);
    // One row further adds 230, which leaves room for small offsets within a row, such as the 5
    // for settlers below.
    EXPECT_EQ(MapView::calculateZOrder(0, 1, 21) - MapView::calculateZOrder(0, 1, 20), 230);

    // The mode changes somewhere between 0.84 and 0.86, and again between 1.4 and 1.6.
    const std::pair<float, int> zooms[] = {{0.5f, 2}, {0.84f, 2}, {0.86f, 0},
                                           {1.0f, 0}, {1.4f, 0},  {1.6f, 1}};
    for (auto [scale, mode] : zooms) EXPECT_EQ(MapView::hudScaleModeForZoom(scale), mode) << scale;

    // Only whole periods count: 30000 / 14400 is a little over 2, one second short of a period
    // gives 0, and a negative time away gives 0 rather than a negative count.
    EXPECT_EQ(MapView::floraGrowthCount(30000, 14400), 2);
    EXPECT_EQ(MapView::floraGrowthCount(14399, 14400), 0);
    EXPECT_EQ(MapView::floraGrowthCount(-5, 7200), 0);

    const float minimum = 0.5f, maximum = 2.0f;
    // The steps run 0.5, 1, 2 and back to 0.5. A value between steps goes up to the next one, so
    // 0.9 gives 1, and one below the minimum gives the minimum.
    const std::pair<float, float> steps[] = {{0.5f, 1.0f}, {1.0f, 2.0f}, {2.0f, 0.5f},
                                             {0.3f, 0.5f}, {0.9f, 1.0f}, {-1.0f, 0.5f}};
    for (auto [target, next] : steps)
        EXPECT_EQ(MapController::nextZoomStep(target, minimum, maximum), next) << target;
}

TEST_F(IslandView, ATapReachesTheBuildingUnderItAndAPanTapsNothing)
{
    auto building = place(10, 40);
    // A frame has to run before the building's place on the screen is measured.
    frames(1);
    const Vec2 at = centreOnScreen(building.get());
    drag(at, at);
    EXPECT_EQ(building->taps, 1);
    // The view must let go of the object once the touch ends.
    EXPECT_EQ(view_->getTouchedObject(), nullptr);

    drag(at, at + Vec2(250, 120));
    EXPECT_EQ(building->taps, 1) << "a pan that starts on a building does not tap it";
}

TEST_F(IslandView, DuringAnEditModeATapChoosesTheBuildingToEdit)
{
    auto building = place(10, 40);
    frames(1);
    MapStateController::activateState(kMapStateSale);
    const Vec2 at = centreOnScreen(building.get());
    drag(at, at);
    // The mode takes the tap for itself, so the building's own handler is not run.
    EXPECT_EQ(building->taps, 0);
    EXPECT_EQ(MapObjectStateController::getActiveObject(), building.get());
    EXPECT_EQ(building->getCurrentState(), kMapObjectStateSale);
    MapStateController::resetActiveState();
    EXPECT_EQ(building->getCurrentState(), kMapObjectStateNone);
}

TEST_F(IslandView, ChildrenSortByTheirCellAndWhatIsOffScreenHides)
{
    auto building = place(10, 40);
    // This cell lies far outside the first view and serves as the hidden case.
    auto far = place(44, 2);
    const Vec2 cell = CCGrid::sharedGrid().convertGridToMapPos(Vec2(10, 40));
    const int cellZ = MapView::calculateZOrder(10, 1, 40);
    // All three stand on the same cell, so the tag alone decides: a walker gets the cell's order,
    // a settler 5 more, and an albatross a fixed flying order.
    const std::pair<int, int> walkers[] = {{kMapChildTagWalker, cellZ},
                                           {kMapChildTagSettler, cellZ + 5},
                                           {kMapChildTagAlbatross, kMapZOrderFlying}};
    std::vector<engine::Ref<Walker>> placed;
    for (auto [tag, z] : walkers) {
        auto walker = make<Walker>(tag);
        walker->setPosition(cell);
        view_->getMap()->addChild(walker.get());
        placed.push_back(walker);
    }
    frames(1);
    EXPECT_TRUE(building->isVisible());
    EXPECT_EQ(building->getLocalZOrder(), cellZ);
    EXPECT_FALSE(far->isVisible());
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i]->getLocalZOrder(), walkers[i].second) << walkers[i].first;

    // Entering the state also starts the move mode, and the edited building leaves the cell order
    // for one of its own.
    building->enterState(kMapObjectStateMove);
    frames(1);
    EXPECT_EQ(building->getLocalZOrder(), kMapZOrderEdited);
    MapStateController::resetActiveState();
}

TEST_F(IslandView, FloraGrowsOncePerPeriodAwayButNotDuringAnEdit)
{
    const int now = static_cast<int>(engine::Clock::unixSeconds());
    // 30000 seconds hold two periods of 14400 and four of 7200, which fits the 2 pieces of garbage
    // and 4 trees expected below. No time is stored for plants.
    CDTMainState::setValueForKey("garbage_generation_time", now - 30000);
    CDTMainState::setValueForKey("tree_generation_time", now - 30000);

    // Nothing grows back while the tutorial runs, nor during an edit.
    view_->refreshFlora();
    EXPECT_EQ(flora_.garbage + flora_.trees + flora_.plants, 0);
    TutorialController::activateTutorialStep(19, 0); // its last step ends it for good
    TutorialController::deactivateTutorialStep();
    MapStateController::activateState(kMapStateMove);
    view_->refreshFlora();
    EXPECT_EQ(flora_.garbage + flora_.trees + flora_.plants, 0);
    MapStateController::resetActiveState();

    // The refused calls left the stored times alone, so the whole absence is still counted here.
    view_->refreshFlora();
    EXPECT_EQ(flora_.garbage, 2);
    EXPECT_EQ(flora_.trees, 4);
    EXPECT_EQ(flora_.plants, 0) << "without a stored time the time is only stored";
    // The refresh moves all three times to now, the plants' included, so the same absence is not
    // paid out twice.
    for (const char* key :
         {"garbage_generation_time", "tree_generation_time", "plant_generation_time"})
        EXPECT_EQ(CDTMainState::getValueForKey(key), now) << key;
}

TEST_F(IslandView, TheZoomReachesTheMapsScaleFactor)
{
    // With a duration of 0 the zoom needs no animation, and one frame is enough to pass it on.
    view_->getMapParallax()->autozoom(1.5f, 0);
    frames(1);
    EXPECT_FLOAT_EQ(MapController::getScaleFactor(), 1.5f);
}

// A bubble floats over the island: a tap on it reaches its building, also where the bubble
// stands over the picture of a building in front (a low site beside the harbour).
TEST_F(IslandView, ATapOnABubbleReachesItsBuildingOverOneInFront)
{
    auto behind = place(10, 40);
    auto front = place(12, 42);
    frames(1);
    behind->addFloatingIcon(kFloatingIconBuild, 0, true);
    FloatingIconsController::sharedController().show();
    // Gives the bubble time to appear before its position is read.
    frames(60);
    const FloatingIcon* bubble = behind->getFloatingIcon();
    ASSERT_TRUE(bubble);
    // The building in front covers the bubble's middle.
    const Vec2 at = centreOnScreen(const_cast<FloatingIcon*>(bubble));
    // Puts the touched point 30 and 20 points into the 60 x 40 box, so the front building is
    // centred on the bubble.
    front->setPosition(front->getParent()->convertToNodeSpace(at) +
                       front->getAnchorPointInPoints() - Vec2(30, 20));
    // No frame may run between this and the tap, because a frame sorts the children by cell again.
    front->getParent()->reorderChild(front.get(), behind->getLocalZOrder() + 1); // drawn over it
    engine::Touch probe(1, at);
    // Proves that the front building would take this touch. Without it, the test could pass merely
    // because the two did not overlap.
    ASSERT_TRUE(front->onTouchBegan(&probe));
    drag(at, at);
    EXPECT_EQ(behind->taps, 1);
    EXPECT_EQ(front->taps, 0);
}
