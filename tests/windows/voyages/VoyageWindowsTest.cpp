#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/windows/WindowsQueueController.h"
#include "support/common/TableFixture.h"
#include "tests/voyages/worldmap/ChartHarness.h"
#include "tests/windows/voyages/ShipWindowsFixture.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/hints/CHintController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/quests/CQTask.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/ships/plate/CShipFrame.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapPort.h"
#include "windows/voyages/config/WindowExpeditionConfig.h"
#include "windows/voyages/ports/ExpeditionPlate.h"
#include "windows/voyages/ports/WindowExpeditionPorts.h"

using worldmap_test::ChartHarness;

namespace {

// The shipped world of the ship windows, with the chart's free ports to hand.
class VoyageWindowsTest : public shipwin_test::ShipWindowsTest
{
protected:
    std::vector<const CWorldMapPort*> freePorts(bool withLocked = false) const
    {
        std::vector<const CWorldMapPort*> all, free;
        ChartHarness::map().fetchExistingPorts(all);
        for (const CWorldMapPort* port : all)
            if (!port->isBusy() && (withLocked || !port->getIsLocked())) free.push_back(port);
        return free;
    }

    // Ready ships of the kind the port asks for.
    std::vector<int> readyShips(const CWorldMapPort& port, int count)
    {
        return ShipWindowsTest::readyShips(shipKind(port), count);
    }
};

} // namespace

// Each voyage window builds from the shipped world, opens, and leaves once closed.
TEST_F(VoyageWindowsTest, EveryVoyageWindowOpensAndCloses)
{
    const auto ports = freePorts();
    ASSERT_FALSE(ports.empty());
    const int portId = ports.front()->getObjectID();
    readyShips(*ports.front(), 2);
    const struct
    {
        const char* name;
        std::function<CWindowView*()> view;
    } windows[] = {
        {"expedition-list",
         [] { return WindowExpeditionListController::sharedController().view(); }},
        {"expedition-slider",
         [portId] { return WindowExpeditionSliderController::sharedController().view(portId); }},
        {"expedition-config",
         [portId] { return WindowExpeditionConfigController::sharedController().view(portId); }},
    };
    auto& queue = WindowsQueueController::sharedController();
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        engine::Ref<CWindowView> view = open(window.view());
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->isOpen());
        shoot(window.name);
        queue.closeCurrentWindow();
        harness_.seconds(0.5f);
        EXPECT_FALSE(queue.activeWindowExists());
        EXPECT_EQ(view->getParent(), nullptr);
    }
    EXPECT_FALSE(ChartHarness::map().portsUpdatePaused());
}

// Ships go aboard while the ships picked carry less than the port takes: the pick that crosses
// the limit is accepted, the next one is refused, and the same ship never counts twice.
TEST_F(VoyageWindowsTest, PicksStopAtTheCargoLimit)
{
    const auto ports = freePorts();
    ASSERT_FALSE(ports.empty());
    CWorldMapPort* port = ChartHarness::map().getPortWithID(ports.front()->getObjectID());
    const std::vector<int> ships = readyShips(*port, 3);
    ASSERT_EQ(ships.size(), 3u);
    const int capacity = CShipsController::sharedController()->getShip(ships[0])->getCapacity();
    port->setResourceAmountLeft(capacity + 1);

    auto& config = WindowExpeditionConfigController::sharedController();
    auto* view = static_cast<WindowExpeditionConfigView*>(open(config.view(port->getObjectID())));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->getRunItem()->isEnabled());
    const auto& model = config.getModel();
    for (int id : ships)
        EXPECT_NE(std::find(model.ships.begin(), model.ships.end(), id), model.ships.end()) << id;
    EXPECT_TRUE(std::is_sorted(model.ships.begin(), model.ships.end()));

    config.onEventSelectShip(ships[0]);
    config.onEventUnselectShip(ships[0]);
    config.onEventSelectShip(ships[0]);
    EXPECT_EQ(model.selectedShips, std::vector<int>{ships[0]});
    EXPECT_EQ(model.getExpeditionWeight(), capacity);
    EXPECT_TRUE(view->getRunItem()->isEnabled());

    config.onEventSelectShip(ships[1]); // below the limit before: accepted, crossing it
    config.onEventSelectShip(ships[2]); // at or above it: refused with a dialog
    EXPECT_EQ(model.selectedShips, (std::vector<int>{ships[0], ships[1]}));
    EXPECT_EQ(model.getExpeditionWeight(), 2 * capacity);
    harness_.seconds(0.5f);
    EXPECT_EQ(view->getShipSlots()[1].uniqueId, ships[1]);
    EXPECT_EQ(view->getShipSlots()[2].uniqueId, 0);

    // The figures follow the picks.
    const ResBundle cost = port->calculateCost(2);
    const int main = cost.getMainResourceID();
    ASSERT_TRUE(view->getAmountLabel(main, false));
    EXPECT_EQ(view->getAmountLabel(main, false)->getString(),
              std::to_string(cost.getResourceAmount(main)));
    shoot("expedition-config-picked");
}

// The run asks for a ship first; with ships it sends them, pays, closes, and the port refresh
// that the window paused runs again.
TEST_F(VoyageWindowsTest, RunNeedsAShipAndSendsThePicked)
{
    const auto ports = freePorts();
    ASSERT_FALSE(ports.empty());
    const CWorldMapPort& port = *ports.front();
    const std::vector<int> ships = readyShips(port, 1);
    ASSERT_EQ(ships.size(), 1u);
    auto& config = WindowExpeditionConfigController::sharedController();
    ASSERT_TRUE(open(config.view(port.getObjectID())));
    EXPECT_TRUE(ChartHarness::map().portsUpdatePaused());

    config.onEventRunExpedition();
    EXPECT_TRUE(config.isBusy()); // "info_select_ship" is up
    config.onEventSelectShip(ships[0]);
    EXPECT_TRUE(config.getModel().selectedShips.empty());
    harness_.seconds(0.5f);
    DialogsQueueController::sharedController().removeCurrentDialog();
    harness_.seconds(1);
    ASSERT_FALSE(config.isBusy());

    // Enough of everything, so nothing is offered for crystals.
    ManagerResources& resources = ManagerResources::sharedManager();
    const ResBundle cost = port.calculateCost(1);
    for (int id : cost.resourceIds())
        resources.addResource(ResPack(id, cost.getResourceAmount(id) + 10));
    config.onEventSelectShip(ships[0]);
    config.onEventRunExpedition();
    config.onEventRunExpedition();
    harness_.seconds(0.5f);
    ASSERT_TRUE(ExpeditionController::sharedController()->getExpedition(port.getObjectID()));
    EXPECT_EQ(ExpeditionController::sharedController()->getExpeditions().size(), 1u);
    EXPECT_FALSE(config.currentView());
    EXPECT_FALSE(ChartHarness::map().portsUpdatePaused());
}

// The strip opens at the tapped port, so even a strip of one opens its voyage; the arrows stop
// at the ends; a busy or locked port is left out.
TEST_F(VoyageWindowsTest, SliderOpensThePortInView)
{
    const auto ports = freePorts();
    ASSERT_FALSE(ports.empty());
    const int first = ports.front()->getObjectID();
    auto& slider = WindowExpeditionSliderController::sharedController();
    auto* view = static_cast<WindowExpeditionSliderView*>(open(slider.view(first)));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getSelectedPortID(), first);
    EXPECT_EQ(slider.getModel().getPorts().size(), ports.size());
    EXPECT_EQ(view->getHeaderLabel()->getString(), getObjectLocalizedName(first, ""));

    // On the first row the right arrow has nowhere to go.
    view->onRightScrollItemPressed();
    harness_.seconds(1);
    EXPECT_EQ(view->getSelectedPortID(), first);
    if (ports.size() > 1) {
        view->onLeftScrollItemPressed();
        harness_.seconds(1.5f);
        EXPECT_EQ(view->getSelectedPortID(), ports[1]->getObjectID());
        EXPECT_EQ(slider.getModel().getTargetPortID(), ports[1]->getObjectID());
    }
    const int shown = view->getSelectedPortID();
    view->getOpenButton()->activate();
    harness_.seconds(1);
    auto& config = WindowExpeditionConfigController::sharedController();
    ASSERT_TRUE(config.currentView());
    EXPECT_EQ(config.getModel().getTargetPortID(), shown);
    EXPECT_TRUE(config.currentView()->isOpen());
}

// Locked ports are listed but cannot be picked; leaving without a pick resumes the refresh, a
// pick keeps it paused for the voyage window.
TEST_F(VoyageWindowsTest, ListPausesTheRefreshUntilClosedWithoutAPick)
{
    auto& list = WindowExpeditionListController::sharedController();
    auto* view = static_cast<WindowExpeditionListView*>(open(list.view()));
    ASSERT_TRUE(view);
    EXPECT_TRUE(ChartHarness::map().portsUpdatePaused());
    const auto listed = list.getModel().getPorts();
    EXPECT_EQ(listed.size(), freePorts(true).size());
    auto locked = std::find_if(listed.begin(), listed.end(),
                               [](const CWorldMapPort* port) { return port->getIsLocked(); });
    if (locked != listed.end()) {
        ScrollListData tap;
        tap.row = static_cast<unsigned>(locked - listed.begin());
        view->listDidClickCellAtRow(view->getList(), tap);
        harness_.seconds(0.5f);
        EXPECT_TRUE(view->isOpen());
    }
    WindowsQueueController::sharedController().closeCurrentWindow();
    harness_.seconds(0.5f);
    EXPECT_FALSE(ChartHarness::map().portsUpdatePaused());

    view = static_cast<WindowExpeditionListView*>(open(list.view()));
    ASSERT_TRUE(view);
    auto open = std::find_if(listed.begin(), listed.end(),
                             [](const CWorldMapPort* port) { return !port->getIsLocked(); });
    ASSERT_NE(open, listed.end());
    ScrollListData tap;
    tap.row = static_cast<unsigned>(open - listed.begin());
    view->listDidClickCellAtRow(view->getList(), tap);
    harness_.seconds(1);
    EXPECT_FALSE(list.currentView());
    EXPECT_TRUE(ChartHarness::map().portsUpdatePaused());
    EXPECT_EQ(WindowExpeditionConfigController::sharedController().getModel().getTargetPortID(),
              (*open)->getObjectID());
}

// A port's plate marks its reputation on the frame's five fields, from the first at grade 1 or
// less to the last at grade 5 or more.
TEST_F(VoyageWindowsTest, APlateMarksThePortsReputation)
{
    const auto ports = freePorts();
    ASSERT_FALSE(ports.empty());
    CWorldMapPort* port = ChartHarness::map().getPortWithID(ports.front()->getObjectID());
    const std::pair<int, float> marks[] = {{0, 0.13f}, {1, 0.13f}, {2, 0.31f}, {3, 0.5f},
                                           {4, 0.68f}, {5, 0.86f}, {9, 0.86f}};
    for (const auto& [grade, share] : marks) {
        SCOPED_TRACE(grade);
        port->setReputationGrade(grade);
        engine::Ref<engine::Node> plate = createExpeditionPlate({300, 100}, *port);
        ASSERT_TRUE(plate);
        const engine::Texture2D* picture = engine::TextureCache::shared().addImage(
            "interface/window/expedition/relations_frame.png");
        ASSERT_TRUE(picture);
        engine::Node* frame = nullptr;
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                auto* sprite = dynamic_cast<engine::Sprite*>(child);
                if (sprite && sprite->getTexture() == picture) frame = sprite;
                find(child);
            }
        };
        find(plate.get());
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->getChildrenCount(), 1u); // the check mark
        EXPECT_NEAR(frame->getChildren()[0]->getPositionX() / frame->getContentSize().width, share,
                    1e-4);
    }
}

// The tutorial's first voyage lights the one control to tap on the port's strip and then on the
// voyage's set-up. The shadow that was up before (the chart's, over the port) must not keep its
// hole: the windows' shadow comes up with its hole on the control the arrow points at.
TEST_F(VoyageWindowsTest, TheTutorialSpotlightStandsOnTheButtonTheArrowPointsAt)
{
    constexpr int kFirstVoyageQuest = 19;
    TableTest::loadShippedQuests();
    std::vector<const QTaskInfo*> tasks;
    ManagerQTask::sharedManager().fetchQTaskInfos(
        ManagerQuest::sharedManager().getQuestID(kFirstVoyageQuest), tasks);
    ASSERT_EQ(tasks.size(), 1u);
    TutorialController::activateTutorialStep(kFirstVoyageQuest, tasks.front()->getID());
    ASSERT_TRUE(TutorialController::active());
    engine::Ref<CQTask> voyage = CQTask::create(tasks.front());
    CHintController& hints = CHintController::sharedController();
    hints.activateHint(voyage.get(), true);
    ASSERT_EQ(hints.getHintedObjectIDs().size(), 1u);
    const int port = hints.getHintedObjectIDs().front();
    for (int i = 0; i < 10 && CHintController::getCurrentHintType() != kHintTypeExpeditionConfig;
         ++i)
        hints.advanceHintChain(CHintController::getCurrentHintType());
    ASSERT_EQ(CHintController::getCurrentHintType(), kHintTypeExpeditionConfig);
    const CWorldMapPort* target = ChartHarness::map().getPortWithID(port);
    ASSERT_TRUE(target);
    readyShips(*target, 1);

    CFocusController& focus = CFocusController::sharedController();
    const auto expectSpotlightOn = [&focus](const engine::Node& node) {
        ASSERT_EQ(focus.getActiveFocusMode(), kFocusModeWindows);
        const engine::Vec2 centre = node.convertToWorldSpace(node.getContentSize().toVec2() / 2);
        const engine::Vec2 hole = focus.getActiveShadowLayer()->getCurrentFocusPos();
        EXPECT_NEAR(hole.x, centre.x, 0.5f);
        EXPECT_NEAR(hole.y, centre.y, 0.5f);
        EXPECT_GT(focus.getActiveShadowLayer()->getCurrentFocusRadius(), 0);
    };
    // The chart's spotlight over the port, as the step before leaves it.
    focus.showFocus(kFocusModeWorldMap);
    focus.setFocusPos({3, 4});
    focus.setFocusRadius(20);

    auto* slider = static_cast<WindowExpeditionSliderView*>(
        open(WindowExpeditionSliderController::sharedController().view(port)));
    ASSERT_TRUE(slider);
    ASSERT_EQ(slider->getSelectedPortID(), port);
    ASSERT_TRUE(slider->getOpenButton());
    {
        SCOPED_TRACE("the port's strip");
        expectSpotlightOn(*slider->getOpenButton());
    }

    // The strip leaves as the set-up opens, and takes its spotlight with it.
    slider->getOpenButton()->activate();
    harness_.seconds(1);
    auto& config = WindowExpeditionConfigController::sharedController();
    ASSERT_TRUE(config.currentView());
    ASSERT_EQ(CHintController::getCurrentHintType(), kHintTypeLoadShip);
    // The plate the arrow stands on.
    const CShipFrame* hinted = nullptr;
    for (const auto& item : config.currentView()->getShipItems())
        for (const engine::Node* child :
             item.frame ? item.frame->getChildren() : std::vector<engine::Node*>{})
            if (dynamic_cast<const HintArrow*>(child)) hinted = item.frame.get();
    ASSERT_TRUE(hinted);
    SCOPED_TRACE("the voyage's set-up");
    expectSpotlightOn(*hinted);
}
