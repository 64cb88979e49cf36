#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <functional>

#include "core/tables/objects/ManagerObject.h"
#include "core/tables/voyages/ManagerExpedition.h"
#include "engine/base/Director.h"
#include "engine/sprite/Sprite.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/hud/InterfaceView.h"
#include "interface/windows/CMapWindow.h"
#include "map/drawing/CDashedCurve.h"
#include "tests/voyages/worldmap/ChartHarness.h"
#include "voyages/expeditions/Expedition.h"
#include "voyages/expeditions/panel/CExpeditionInfoPanel.h"
#include "voyages/hints/CHintController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/worldmap/WorldMapModel.h"
#include "voyages/worldmap/path/ExpeditionPath.h"

using worldmap_test::ChartHarness;

namespace {

int spotID(const char* name)
{
    return ManagerObject::getObjectID(name);
}

} // namespace

// The shipped layout puts a node on the chart for every spot, where its grid point says, and the
// open ones appear when the chart has faded in.
TEST(WorldMapChart, LaysOutTheShippedWorldAndShowsTheOpenSpots)
{
    ChartHarness harness(10);
    ASSERT_TRUE(harness.ready()) << harness.screen().error();
    WorldMapView& view = ChartHarness::view();
    const WorldMapModel& model = *ChartHarness::map().getModel();
    const size_t spots =
        model.getPorts().size() + model.getEventPorts().size() + model.getEnemySpots().size();
    EXPECT_EQ(view.getSpotNodes().size(), spots);
    EXPECT_EQ(ChartHarness::map().getPresentSpots().size(), spots);
    EXPECT_FLOAT_EQ(view.getMainPortPos().x, 235.25f);
    EXPECT_FLOAT_EQ(view.getMainPortPos().y, 233.25f);
    CWorldMapSpotNode* cove = view.getSpotNode(spotID("fishers_cove"));
    ASSERT_TRUE(cove);
    EXPECT_FLOAT_EQ(cove->getPosition().x, 700 * view.getCellSize().width);

    EXPECT_FALSE(view.isVisible());
    ChartHarness::map().show();
    EXPECT_EQ(view.getViewState(), kWorldMapViewStateShowing);
    EXPECT_FALSE(ChartHarness::map().worldMapOpened());
    EXPECT_FALSE(ChartHarness::map().worldMapClosed());
    harness.seconds(1.1f);
    EXPECT_TRUE(ChartHarness::map().worldMapOpened());
    for (const auto& [id, node] : view.getSpotNodes()) {
        const CWorldMapPort* port = model.getPortWithID(id);
        const CEnemySpot* spot = model.getEnemySpotWithID(id);
        const bool open = port ? !port->getIsLocked() && !port->getDeactivatedFlag()
                               : spot && !spot->getIsLocked() && spot->getEnemyType() != 0;
        EXPECT_EQ(node->isVisible(), open) << ManagerObject::getObjectAdminName(id);
        EXPECT_EQ(node->isLocked(), !open);
    }
    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    harness.frames(1);
    EXPECT_TRUE(harness.screen().savePng(folder + "worldmap-chart.png"));

    ChartHarness::map().close();
    EXPECT_EQ(view.getViewState(), kWorldMapViewStateHiding);
    harness.seconds(0.5f);
    EXPECT_TRUE(ChartHarness::map().worldMapClosed());
    EXPECT_FALSE(view.isVisible());
}

// The chart opens on the home port, in the middle of what the HUD leaves free, and stays there:
// the ports nearest home show whole, clear of the HUD's panels, each time it opens.
TEST(WorldMapChart, OpensOnTheHomePortWithItsNeighboursWholeAndClearOfTheHud)
{
    ChartHarness harness(10);
    ASSERT_TRUE(harness.ready());
    const InterfaceView* hud = InterfaceController::sharedController()->getView();
    ASSERT_TRUE(hud);
    WorldMapView& view = ChartHarness::view();
    const engine::Sprite& chart = *view.getChart();
    for (int opening = 0; opening < 2; ++opening) {
        harness.showMap();
        harness.seconds(2); // the zoom has long ended; nothing may drift afterwards
        const engine::Rect free = hud->getChartFreeRect();
        const engine::Vec2 home = chart.convertToWorldSpace(view.getMainPortPos());
        EXPECT_NEAR(home.x, free.getMidX(), 1) << opening;
        EXPECT_NEAR(home.y, free.getMidY(), 1) << opening;
        for (const char* name : {"fishers_cove", "amber_bay"}) {
            const CWorldMapSpotNode* node = view.getSpotNode(spotID(name));
            ASSERT_TRUE(node && node->isVisible()) << name;
            const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
            const engine::Vec2 high = node->convertToWorldSpace(node->getContentSize().toVec2());
            EXPECT_TRUE(free.containsPoint(low) && free.containsPoint(high))
                << name << " spans " << low.x << "," << low.y << " to " << high.x << "," << high.y
                << " on opening " << opening;
        }
        harness.hideMap();
        harness.seconds(1);
    }
}

TEST(WorldMapChart, TapsSelectSpotsAndOpenWaterOrAPanDoNot)
{
    ChartHarness harness(10);
    ASSERT_TRUE(harness.ready());
    harness.showMap();
    WorldMapView& view = ChartHarness::view();
    CWorldMapSpotNode* cove = view.getSpotNode(spotID("fishers_cove"));
    ASSERT_TRUE(cove && cove->isVisible());

    ChartHarness::tap(ChartHarness::onScreen(*cove));
    EXPECT_EQ(view.getSelectedNode(), cove);
    ASSERT_TRUE(view.getPreviewRoute());
    EXPECT_TRUE(view.getPreviewRoute()->isPreview());
    EXPECT_EQ(cove->getLocalZOrder(), 100) << "the selected spot comes to the front";
    harness.seconds(1.2f); // the camera brings it into view
    EXPECT_TRUE(harness.screen().savePng(CORVANE_BUILD_DIR "/screenshots/worldmap-selected.png"));

    // A tap on open water: the corner of the chart, away from every spot.
    const engine::Sprite& chart = *view.getChart();
    ChartHarness::tap(chart.convertToWorldSpace({30, 30}));
    EXPECT_EQ(view.getSelectedNode(), nullptr);
    EXPECT_EQ(cove->getLocalZOrder(), 10);
    harness.seconds(0.5f);

    // A pan that ends over the spot belongs to the camera.
    const engine::Vec2 at = ChartHarness::onScreen(*cove);
    ChartHarness::drag(at - engine::Vec2{120, 0}, at);
    EXPECT_EQ(view.getSelectedNode(), nullptr);
    harness.seconds(1.0f);

    // Only a tap that starts and ends on the home port closes the chart.
    const engine::Vec2 home = chart.convertToWorldSpace(view.getMainPortPos());
    ChartHarness::drag(home + engine::Vec2{40, 0}, home);
    EXPECT_EQ(view.getViewState(), kWorldMapViewStateShown);
    ChartHarness::tap(home);
    EXPECT_EQ(view.getViewState(), kWorldMapViewStateHiding);
}

TEST(WorldMapChart, ZoomButtonSwingsBetweenTheClosestAndTheWidestView)
{
    ChartHarness harness;
    ASSERT_TRUE(harness.ready());
    harness.showMap();
    CCMapParallax& camera = *ChartHarness::view().getCamera();
    struct Case
    {
        float from, to;
    };
    for (const Case& c : {Case{2.0f, 1.0f}, Case{1.0f, 2.0f}, Case{1.3f, 2.0f}}) {
        camera.autozoom(c.from, 0);
        ChartHarness::map().changeScale();
        EXPECT_FLOAT_EQ(camera.getTargetScale(), c.to) << c.from;
    }
}

// The bubble over the chart is closed by the window queue's close button and by leaving the chart,
// and takes the selection with it.
TEST(WorldMapChart, TheBubbleOverTheChartClosesWithTheSelection)
{
    ChartHarness harness(10);
    ASSERT_TRUE(harness.ready());
    harness.showMap();
    WorldMapView& view = ChartHarness::view();
    EXPECT_FALSE(ChartHarness::map().closeMapWindow()) << "no bubble is open";
    engine::Ref<CMapWindow> bubble = engine::createWith<CMapWindow>();
    view.showMapWindow(bubble);
    ChartHarness::map().selectSpotWithID(spotID("fishers_cove"));
    ASSERT_TRUE(view.getSelectedNode());
    EXPECT_EQ(bubble->getParent(), &view);
    EXPECT_TRUE(ChartHarness::map().closeMapWindow());
    EXPECT_EQ(view.getMapWindow(), nullptr);
    EXPECT_EQ(bubble->getParent(), nullptr);
    EXPECT_EQ(view.getSelectedNode(), nullptr);

    view.showMapWindow(bubble);
    harness.hideMap();
    EXPECT_EQ(bubble->getParent(), nullptr);
}

// A voyage of 600 s that left 450 s ago is on its way home, half-way back; when the rest of its
// time has passed the route and the ship leave the chart.
TEST(WorldMapChart, AVoyageUnderWayIsDrawnWhereItsShipIsAndLeavesWhenHome)
{
    ChartHarness harness;
    ASSERT_TRUE(harness.ready());
    const int cove = spotID("fishers_cove");
    CWorldMapPort* port = ChartHarness::map().getPortWithID(cove);
    ASSERT_TRUE(port);
    const int duration = port->getExpeditionDuration();
    engine::Ref<CExpedition> voyage = CExpedition::create(cove);
    voyage->setExpeditionStartTime(getCurrentUnixTime() - duration * 3 / 4);
    ManagerExpedition::sharedManager().saveExpeditionState(*voyage);

    harness.showMap();
    WorldMapView& view = ChartHarness::view();
    ASSERT_EQ(view.getRoutes().size(), 1u);
    ASSERT_EQ(view.getShips().size(), 1u);
    ExpeditionPath& route = *view.getRoutes().front();
    EXPECT_TRUE(route.isReversed());
    EXPECT_NEAR(route.getCurve()->getProgress(), 0.5f, 0.01f);
    EXPECT_EQ(view.getShips().front()->getPosition(), route.getCurve()->getExtremePoint())
        << "the ship sails at the front of its route";
    EXPECT_EQ(view.getShips().front()->getSprite()->getDisplayedOpacity(), 255)
        << "the ship shows as its route fades in";
    EXPECT_TRUE(harness.screen().savePng(CORVANE_BUILD_DIR "/screenshots/worldmap-voyage.png"));

    // Showing the chart again does not draw the voyage twice.
    harness.hideMap();
    EXPECT_TRUE(view.getRoutes().empty()) << "routes leave with the chart";
    harness.showMap();
    ASSERT_EQ(view.getRoutes().size(), 1u);

    harness.away(duration / 4.0 + 1);
    harness.frames(1);
    EXPECT_TRUE(view.getRoutes().empty());
    EXPECT_TRUE(view.getShips().empty());
}

// Sped up, a voyage of 7200 s runs the rest of its leg 3600 times faster; a tap on its port then
// does nothing.
TEST(WorldMapChart, ASpedUpVoyageRacesHome)
{
    ChartHarness harness;
    ASSERT_TRUE(harness.ready());
    harness.showMap();
    const int cove = spotID("fishers_cove");
    WorldMapView& view = ChartHarness::view();
    ChartHarness::map().runExpedition(cove);
    ASSERT_EQ(view.getRoutes().size(), 1u);
    engine::Ref<ExpeditionPath> route = view.getRoutes().front();
    route->setDuration(3600);
    harness.away(360);
    EXPECT_NEAR(route->getCurve()->getProgress(), 0.1f, 0.001f) << "the route grows on game time";
    ChartHarness::map().speedupExpedition(cove, 3600);
    EXPECT_TRUE(route->isAccelerated());
    harness.away(0.9);
    EXPECT_TRUE(route->isReversed()) << "out at the port, the ship turns home";
    harness.away(1.1);
    EXPECT_TRUE(view.getRoutes().empty());
    EXPECT_EQ(route->getParent(), nullptr);
}

namespace {

std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

std::string pair(const std::string& key, const std::string& items)
{
    return "<key>" + key + "</key><array>" + items + "</array>";
}

const std::string kCove =
    "<dict><key>name_admin</key><string>fishers_cove</string>" +
    pair("grid_pos", "<string>700</string><string>1100</string>") +
    pair("path_points", "<array><string>941</string><string>933</string></array>"
                        "<array><string>1</string></array><string>junk</string>") +
    "</dict>";
const std::string kGrid = pair("grid_size", "<string>2048</string><string>1536</string>");
const std::string kHome = pair("main_grid_point", "<string>941</string><string>933</string>");

struct LayoutCase
{
    const char* what;
    std::string layout;
    size_t nodes;
};

class MalformedLayout : public testing::TestWithParam<LayoutCase>
{};

} // namespace

// A layout without a usable grid or home port lays out nothing; an unusable entry is skipped.
TEST_P(MalformedLayout, IsReadSafely)
{
    ChartHarness harness(1, GetParam().layout);
    ASSERT_TRUE(harness.ready());
    const WorldMapView& view = ChartHarness::view();
    EXPECT_EQ(view.getSpotNodes().size(), GetParam().nodes);
    EXPECT_EQ(ChartHarness::map().getPresentSpots().size(), GetParam().nodes);
    if (GetParam().nodes == 0) return;
    const auto* port = dynamic_cast<const CPortNode*>(view.getSpotNodes().begin()->second.get());
    ASSERT_TRUE(port);
    EXPECT_EQ(port->getGridPathPoints(), std::vector<engine::Vec2>{engine::Vec2(941, 933)})
        << "route points that are not pairs are skipped";
}

INSTANTIATE_TEST_SUITE_P(
    WorldMapChart, MalformedLayout,
    testing::Values(
        LayoutCase{"NoGrid", plist(kHome + pair("ports", kCove)), 0},
        LayoutCase{"GridOfNoColumns",
                   plist(pair("grid_size", "<string>0</string><string>1536</string>") + kHome +
                         pair("ports", kCove)),
                   0},
        LayoutCase{
            "ShortHomePoint",
            plist(kGrid + pair("main_grid_point", "<string>9</string>") + pair("ports", kCove)), 0},
        LayoutCase{
            "BadEntriesAmongGood",
            plist(kGrid + kHome +
                  pair("ports", kCove + "<string>not a spot</string>" +
                                    "<dict><key>name_admin</key><string>amber_bay</string>"
                                    "</dict>") +
                  pair("enemy_spots", "<dict><key>name_admin</key><string>pirate_cove</string>" +
                                          pair("grid_pos", "<string>900</string>") + "</dict>")),
            1}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.what); });

// Asked from the HUD while the chart is closed, the hint opens it and waits for it to be shown.
TEST(WorldMapChart, AHintOnAVoyageWaitsForTheChart)
{
    ChartHarness harness;
    ASSERT_TRUE(harness.ready());
    const int cove = spotID("fishers_cove");
    engine::Ref<CExpedition> voyage = CExpedition::create(cove);
    voyage->setExpeditionStartTime(getCurrentUnixTime());
    ManagerExpedition::sharedManager().saveExpeditionState(*voyage);
    ChartHarness::finishTutorial();

    WorldMapView& view = ChartHarness::view();
    ChartHarness::map().showHintOnExpedition(cove);
    EXPECT_EQ(view.getViewState(), kWorldMapViewStateShowing);
    EXPECT_EQ(view.getPendingHintPort(), cove);
    harness.seconds(1.1f);
    EXPECT_EQ(view.getPendingHintPort(), 0);
    ASSERT_EQ(view.getShips().size(), 1u);
    int arrows = 0;
    for (engine::Node* child : view.getShips().front()->getChildren())
        arrows += dynamic_cast<HintArrow*>(child) != nullptr;
    EXPECT_EQ(arrows, 1) << "an arrow over the voyage's ship";
}

// A step that asks for pirates when the hinted spot holds a navy fleet still points there, and
// says that the enemies it wants are away.
TEST(WorldMapChart, HintStepsPointAtTheSpotsTheyAskFor)
{
    ChartHarness harness(20);
    ASSERT_TRUE(harness.ready());
    harness.showMap();
    WorldMapView& view = ChartHarness::view();
    const int cove = spotID("pirate_cove");
    CEnemySpot* spot = ChartHarness::map().getEnemySpotWithID(cove);
    ASSERT_TRUE(spot);
    spot->setType(kEnemyTypeNavyFleet);
    harness.frames(1);
    CHintController::sharedController().activateHint(kQTaskTypeSmashPirates, cove, 1, 1);
    auto arrows = [&] {
        int count = 0;
        for (engine::Node* child : view.getChart()->getChildren())
            count += dynamic_cast<HintArrow*>(child) != nullptr;
        return count;
    };
    DialogsQueueController& dialogs = DialogsQueueController::sharedController();
    const bool quietBefore = dialogs.queueEmpty();

    view.onHintChainAdvanced(CHintChainStep(kHintTypeSelectNavy, kHintModeAction));
    EXPECT_EQ(arrows(), 1) << "the navy is what the step asks for";
    EXPECT_EQ(dialogs.queueEmpty(), quietBefore);
    view.onHintChainAdvanced(CHintChainStep(kHintTypeSelectPirates, kHintModeAction));
    EXPECT_EQ(arrows(), 2) << "no pirates: the hinted spot anyway";
    EXPECT_FALSE(dialogs.queueEmpty()) << "with word that they are away";
    view.onHintChainAdvanced(CHintChainStep(kHintTypeExpeditionConfig, kHintModeAction));
    EXPECT_EQ(arrows(), 2) << "not a step of the chart";
}

namespace {

// The box on the screen that a node and everything visible on it take (a port's name ribbon
// hangs below its picture).
engine::Rect screenBox(const engine::Node& node)
{
    float left = FLT_MAX, bottom = FLT_MAX, right = -FLT_MAX, top = -FLT_MAX;
    std::function<void(const engine::Node&)> take = [&](const engine::Node& part) {
        if (!part.isVisible()) return;
        const engine::Size size = part.getContentSize();
        for (const engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0),
                                          engine::Vec2(0, size.height), size.toVec2()}) {
            const engine::Vec2 at = part.convertToWorldSpace(corner);
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            bottom = std::min(bottom, at.y);
            top = std::max(top, at.y);
        }
        for (const engine::Node* child : part.getChildren()) take(*child);
    };
    take(node);
    return {left, bottom, right - left, top - bottom};
}

} // namespace

// On a frame of the desktop's shape every spot of the chart, its name included, can be scrolled
// wholly into the part that the HUD leaves free, at the widest view and at the closest: those at
// the chart's edges too, which the scroll bounds used to hold against the frame's edge, under the
// HUD's corners. Up close that holds also while a voyage's panel takes the frame's right side;
// the widest view shows the chart's whole width, so there only the corners count.
TEST(WorldMapChart, EverySpotCanBeScrolledWhollyClearOfTheHud)
{
    ChartHarness harness(30, "", 1280, 720);
    ASSERT_TRUE(harness.ready());
    InterfaceView* hud = InterfaceController::sharedController()->getView();
    ASSERT_TRUE(hud && hud->getExpeditionsPlate());
    harness.showMap();
    WorldMapView& view = ChartHarness::view();
    CCMapParallax& camera = *view.getCamera();
    const engine::Vec2 centre = engine::Director::shared().getVisibleSize().toVec2() / 2;
    engine::Ref<CExpedition> voyage = CExpedition::create(spotID("fishers_cove"));
    voyage->setExpeditionStartTime(getCurrentUnixTime());

    struct Case
    {
        float zoom;
        bool voyage;
    };
    for (const Case& c : {Case{camera.getMinZoom(), false}, Case{camera.getMaxZoom(), false},
                          Case{camera.getMaxZoom(), true}}) {
        if (c.voyage) hud->getExpeditionsPlate()->onExpeditionStarted(voyage.get());
        camera.autozoom(c.zoom, 0);
        const engine::Rect free = hud->getChartFreeRect();
        ASSERT_GT(free.getMinY(), 40) << "the corners take the bottom";
        if (c.voyage) {
            ASSERT_LT(free.getMaxX(), 683 - 40) << "the panel takes the right side";
        }
        int spots = 0;
        for (const auto& [id, node] : view.getSpotNodes()) {
            if (!node->isVisible()) continue;
            ++spots;
            // As far towards the middle of the free part as the bounds let it go.
            camera.scrollToWorldPos(ChartHarness::onScreen(*node) + centre - free.center(), 0);
            const engine::Rect box = screenBox(*node);
            EXPECT_TRUE(free.containsPoint(box.origin) &&
                        free.containsPoint({box.getMaxX(), box.getMaxY()}))
                << ManagerObject::getObjectAdminName(id) << " at zoom " << camera.getScale()
                << (c.voyage ? " with a voyage" : "") << " spans " << box.getMinX() << ","
                << box.getMinY() << " to " << box.getMaxX() << "," << box.getMaxY()
                << "; free: " << free.getMinX() << "," << free.getMinY() << " to " << free.getMaxX()
                << "," << free.getMaxY();
        }
        EXPECT_EQ(spots, static_cast<int>(view.getSpotNodes().size())) << "all are open";
    }
}
