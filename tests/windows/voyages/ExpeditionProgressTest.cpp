#include "windows/voyages/progress/CWindowExpeditionProgress.h"

#include <filesystem>
#include <memory>
#include <string>

#include "core/clock/Timer.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/voyages/WorldMapStates.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/worldmap/WorldMapPort.h"

#include "interface/InterfaceHarness.h"
#include "support/common/TableFixture.h"

namespace {

// These ids must match the idx values seeded in SetUp, and kVoyageSeconds must match the port's
// t_travel: 10 minutes make 600 s.
constexpr int kCrystal = 4;
constexpr int kHarbour = 201;
constexpr double kVoyageSeconds = 600;

// Stands in for the chart: counts the closes and takes the bubble off, as the chart does.
struct ChartStandIn : IMapWindowObserver
{
    // Counts repeated closes too, so a test can tell one close from two.
    int closes = 0;
    void onEventMapWindowClose(CMapWindow* window) override
    {
        ++closes;
        // The bubble outlives this call because the fixture's bubble_ still holds a reference; the
        // tests go on to use it after it has left the scene.
        window->removeFromParent();
    }
};

// One harbour 600 s away served by sloops; two of them are under way there, on a phone screen.
class ExpeditionProgressTest : public TableTest
{
protected:
    // The order matters: rows first, then the managers that load them, then the controllers, the
    // voyage and last the screen. A failed ASSERT here ends SetUp, and the test body is not run.
    void SetUp() override
    {
        TableTest::SetUp();
        // Rows are tied together by idx: object 201 has rec_type 1, external_port, and object 104
        // has rec_type 2, Ships.
        seed("rec_type", dict("idx=1;name_admin=external_port") + dict("idx=2;name_admin=Ships") +
                             dict("idx=3;name_admin=produced_resource") +
                             dict("idx=4;name_admin=static_resource") +
                             dict("idx=5;name_admin=port_export_resource"));
        // The time row's rate_crystal is about 1/60 crystal a second, in line with the 60 s per
        // crystal that the bubble is expected to report.
        seed("resource", dict("idx=1;name_admin=wood;rec_type_idx=3") +
                             dict("idx=2;name_admin=food;rec_type_idx=3") +
                             dict("idx=3;name_admin=gold;rec_type_idx=4") +
                             dict("idx=4;name_admin=crystal;rec_type_idx=3") +
                             dict("idx=5;name_admin=time;rec_type_idx=4;rate_crystal=0.0166667"));
        // The crystal stock is read here, so a derived fixture has to change crystals_ before it
        // calls this SetUp.
        seed("u_resource", dict("resource_idx=1;am_resource=500;production_state=1") +
                               dict("resource_idx=2;am_resource=50;production_state=1") +
                               dict("resource_idx=4;am_resource=" + std::to_string(crystals_)));
        seed("object", dict("idx=201;name_admin=harbour;rec_type_idx=1") +
                           dict("idx=104;name_admin=sloop;rec_type_idx=2;class_num=1"));
        // Class 1 links three tables: the port asks for it, the sloop has it as class_num, and the
        // ship_class1 parameters below describe it.
        seed("object_port", dict("object_idx=201;ship_class_num=1;t_travel=10;"
                                 "min_deal_size=200;max_deal_size=200;rate_food=2.5"));
        // The port's export: 30 wood at a drop chance of 100, so chance plays no part in the
        // cargo.
        seed("objectact", dict("idx=201;object_idx=201;act_num=1;rec_type_idx=5"));
        seed("objectact_resource",
             dict("objectact_idx=201;resource_idx=1;am_resource=30;drop_chance=100"));
        seed("mainparam",
             dict("namespace=ship_class1;var_name=capacity;var_type=I;value_text=100") +
                 dict("namespace=ship_class1;var_name=max_travel_time;var_type=I;value_text=60"));
        seed("u_ship", dict("idx=1;object_idx=104") + dict("idx=2;object_idx=104"));
        // The returned references are dropped; the calls are made so that each manager exists
        // before loadManagers() and initManagers() run.
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObject::sharedManager();
        ManagerObjectResources::sharedManager();
        ManagerObjectResBundles::sharedManager();
        ManagerObjectPort::sharedManager();
        ManagerShipState::sharedManager();
        ManagerExpedition::sharedManager();
        ManagerObjectPortState::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        Timer::run();
        CShipsController::sharedController()->initialize();
        port_ = CWorldMapPort::create(kHarbour);
        // Any id but the harbour's gives null. The source is set before the voyage starts, so the
        // controller can find the port without a chart.
        voyages().setPortSource([this](int id) { return id == kHarbour ? port_.get() : nullptr; });
        voyages().initialize();
        // 1 and 2 are the idx values of the two u_ship rows, not the ship kind 104.
        voyages().runExpedition(kHarbour, {1, 2});
        ASSERT_NE(voyage(), nullptr);
        harness_ = std::make_unique<interface_test::InterfaceHarness>();
        ASSERT_TRUE(harness_->ready());
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ships/ships.plist");
    }

    // The bubble as the chart puts it up, in the middle of the screen.
    CWindowExpeditionProgress* open()
    {
        bubble_ = CWindowExpeditionProgress::create(kHarbour);
        if (!bubble_) return nullptr;
        // The negative anchor puts the bubble's left edge a fifth of its width to the right of x =
        // 300.
        bubble_->setAnchorPoint({-0.2f, 0.5f});
        bubble_->setPosition(300, 384);
        bubble_->setDelegate(&chart_);
        harness_->scene().addChild(bubble_.get(), 1000);
        return bubble_.get();
    }

    // Puts the voyage at that many seconds before arrival and lets it tell the bubble.
    void leave(double secondsLeft)
    {
        // Progress is the share already sailed: 125 s left gives 475 / 600, about 0.79, and 0 s
        // left gives 1.
        voyage()->setProgress(static_cast<float>((kVoyageSeconds - secondsLeft) / kVoyageSeconds));
        bubble_->onExpeditionTimerTick(voyage());
    }

    static ExpeditionController& voyages() { return *ExpeditionController::sharedController(); }
    static CExpedition* voyage() { return voyages().getExpedition(kHarbour); }
    static int amount(int id) { return ManagerResources::sharedManager().getAmount(id); }

    int crystals_ = 100;
    engine::Ref<CWorldMapPort> port_;
    std::unique_ptr<interface_test::InterfaceHarness> harness_;
    // Keeps the bubble alive after the chart takes it off, so a test may still tick it, press it
    // or read its parent.
    engine::Ref<CWindowExpeditionProgress> bubble_;
    ChartStandIn chart_;
};

// A player with one crystal, too few for the price of 2 at 125 s left.
class ExpeditionProgressShortTest : public ExpeditionProgressTest
{
protected:
    void SetUp() override
    {
        crystals_ = 1;
        ExpeditionProgressTest::SetUp();
    }
};

} // namespace

// The price is the time left divided by the crystal time, rounded down and raised to at least 1:
// 125 / 60 gives 2, 599.9 / 60 gives 9 and 0 / 60 gives 1. A crystal time of 0 also costs 1
// instead of dividing by zero.
TEST(ExpeditionProgressPrice, OneCrystalPerWholeCrystalTimeAndNeverBelowOne)
{
    struct Case
    {
        double left;
        int crystalTime;
        int price;
    };
    for (const Case& c : {Case{125, 60, 2}, Case{60, 60, 1}, Case{61, 60, 1}, Case{0, 60, 1},
                          Case{599.9, 60, 9}, Case{600, 60, 10}, Case{125, 0, 1}})
        EXPECT_EQ(CWindowExpeditionProgress::speedupPrice(c.left, c.crystalTime), c.price)
            << c.left << " s at " << c.crystalTime << " s a crystal";
}

// With 125 s left the button asks "x2", the bar and clock follow the voyage, and the bubble reads
// the port, the ship kind and what two ships bring home.
TEST_F(ExpeditionProgressTest, ShowsTheVoyageAndPricesTheRest)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(bubble_->getCrystalTime(), 60);
    // No tick has come yet, and the price stays 0 until one does.
    EXPECT_EQ(bubble_->getPrice(), 0);
    const float narrowest = bubble_->getSpeedupItem()->getContentSize().width;
    // The half second keeps float rounding of the progress away from a whole second, where the
    // clock could read 02:04.
    leave(125.5);
    EXPECT_EQ(bubble_->getPrice(), 2);
    EXPECT_EQ(bubble_->getPriceLabel()->getString(), "x2");
    EXPECT_EQ(bubble_->getTimeLabel()->getString(), "02:05");
    EXPECT_NEAR(bubble_->getProgressBar()->getPercentage(), 100 * (1 - 125.5 / kVoyageSeconds),
                0.1);
    // A short price text never narrows the button below its least content.
    EXPECT_GE(bubble_->getSpeedupItem()->getContentSize().width, narrowest);
    EXPECT_GE(bubble_->getSpeedupItem()->getContentSize().width,
              CWindowExpeditionProgress::kMinButtonContentWidth);
    // 30 s is less than one crystal's time, so the price is raised from 0 to 1.
    leave(30);
    EXPECT_EQ(bubble_->getPriceLabel()->getString(), "x1");
    harness_->frames(2);
    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(harness_->screen().savePng(folder + "expedition-progress.png"));
    EXPECT_EQ(chart_.closes, 0);
}

// The voyage arriving under an open bubble closes it on the next tick, once, and it leaves.
TEST_F(ExpeditionProgressTest, ClosesByItselfWhenTheVoyageArrives)
{
    ASSERT_TRUE(open());
    leave(0);
    // This tick reaches a bubble that has already closed and must not report a second close.
    leave(0);
    EXPECT_EQ(chart_.closes, 1);
    EXPECT_EQ(bubble_->getParent(), nullptr);
    EXPECT_TRUE(bubble_->getChildren().empty()) << "leaving the scene takes its parts down";
}

// A press pays the shown price once and hurries the voyage; a second press on the closing bubble
// does nothing.
TEST_F(ExpeditionProgressTest, SpeedupPaysTheShownPriceOnce)
{
    ASSERT_TRUE(open());
    leave(125);
    bubble_->onSpeedupItemPressed();
    bubble_->onSpeedupItemPressed();
    // 100 crystals less the price of 2; a second payment would leave 96.
    EXPECT_EQ(amount(kCrystal), 98);
    EXPECT_TRUE(voyage()->getAcceleratedFlag());
    EXPECT_EQ(voyage()->getAccelerationCostCharged().getResourceAmount(), 2);
    EXPECT_EQ(chart_.closes, 1);
    EXPECT_EQ(harness_->soundCount("button_press"), 1) << "one press sound";
}

// Short of crystals the bubble closes and nothing is paid.
TEST_F(ExpeditionProgressShortTest, ShortOfCrystalsPaysNothing)
{
    ASSERT_TRUE(open());
    leave(125);
    bubble_->onSpeedupItemPressed();
    // The price is 2 and the stock 1: the crystal stays, and the voyage is not hurried.
    EXPECT_EQ(amount(kCrystal), 1);
    EXPECT_FALSE(voyage()->getAcceleratedFlag());
    EXPECT_EQ(chart_.closes, 1);
}
