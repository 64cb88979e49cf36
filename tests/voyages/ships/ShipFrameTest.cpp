/*
 * Checks the plate that shows one ship or one kind of ship: which action it offers, whether its
 * button works, and what a press reports. SetUp seeds the tables, loads the managers, opens the
 * interface harness and only then initialises the ships controller. Tests make plates through
 * plate(), which puts them in the harness scene and connects them to the shared Reports. A press
 * only reports; changing a ship is left to the controller, after which updateContent must run for
 * the plate to follow.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/ships/ManagerShipState.h"
#include "core/tables/voyages/ManagerExpedition.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/ships/plate/CShipFrame.h"

#include "interface/InterfaceHarness.h"
#include "support/common/TableFixture.h"

namespace {

enum : int {
    kSloop = 104,
    kGalleon = 105,
    kHarbour = 201,
};

// Records what a plate reports, one line per press.
struct Reports : IShipFrameEventHandler
{
    std::vector<std::string> heard;
    void onEventRepairShip(int ship, int uid) override { note("repair", ship, uid); }
    void onEventBuildShip(int ship) override { note("build", ship); }
    void onEventSelectShip(int uid) override { note("select", uid); }
    void onEventUnselectShip(int uid) override { note("unselect", uid); }
    void onEventAcceptShip(int port) override { note("accept", port); }
    void onEventSpeedupExpedition(int port, int price) override { note("speedup", port, price); }
    void onEventSpeedupShipAction(int uid, int price) override { note("hurry", uid, price); }
    // A negative b leaves the second number out, so "accept 201" has one number and "repair 104 2"
    // two. A b of 0 is still written.
    void note(const char* what, int a, int b = -1)
    {
        heard.push_back(std::string(what) + " " + std::to_string(a) +
                        (b >= 0 ? " " + std::to_string(b) : ""));
    }
};

// Sloops of class 1 at level 1 (ship 1 whole, ship 2 broken, ship 3 back from the harbour) and
// galleons from level 5; a build takes 10 minutes.
class ShipFrameTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type", dict("idx=1;name_admin=external_port") + dict("idx=2;name_admin=Ships") +
                             dict("idx=3;name_admin=produced_resource") +
                             dict("idx=4;name_admin=static_resource") +
                             dict("idx=6;name_admin=grade"));
        // 600 units of time at this rate come to 10.00002, just over 10, so a fixed price in a
        // test would hang on the rounding. The speed-up test asks the ship for its price instead.
        seed("resource", dict("idx=4;name_admin=crystal;rec_type_idx=3") +
                             dict("idx=5;name_admin=time;rec_type_idx=4;rate_crystal=0.0166667"));
        seed("object", dict("idx=201;name_admin=harbour;rec_type_idx=1") +
                           dict("idx=104;name_admin=sloop;rec_type_idx=2;class_num=1") +
                           dict("idx=105;name_admin=galleon;rec_type_idx=2;class_num=1;"
                                "user_level=5"));
        // The build time hangs on this act: the row below gives act 1 of the sloop 600 units of
        // resource 5. The galleon has no act here.
        seed("objectact", dict("idx=1;object_idx=104;act_num=1;rec_type_idx=6"));
        seed("objectact_resource", dict("objectact_idx=1;resource_idx=5;am_resource=600"));
        seed("mainparam",
             dict("namespace=ship_class1;var_name=capacity;var_type=I;value_text=100") +
                 dict("namespace=ship_class1;var_name=max_travel_time;var_type=I;value_text=60"));
        // Ship 3 is still tied to harbour 201 while no expedition is seeded for it, which stands
        // for a ship that has returned and waits to be accepted.
        seed("u_ship", dict("idx=1;object_idx=104") + dict("idx=2;object_idx=104;broken_flag=1") +
                           dict("idx=3;object_idx=104;expedition_id=201"));
        CDTMainState::shared();
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObject::sharedManager();
        ManagerObjectResources::sharedManager();
        ManagerObjectResBundles::sharedManager();
        ManagerObjectRelations::sharedManager();
        ManagerMapObjectState::sharedManager();
        ManagerShipState::sharedManager();
        ManagerExpedition::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        // Below the galleon's level 5, so its kind stays locked, while the sloop has no level of
        // its own.
        setCurrentXPLevel(1);
        setWorldMapLocked(false);
        harness_ = std::make_unique<interface_test::InterfaceHarness>();
        // A fatal failure in SetUp keeps the test body from running, so tests may use harness_
        // without checking it.
        ASSERT_TRUE(harness_->ready());
        // The ship pictures must be in the frame cache before the first plate is created.
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ships/ships.plist");
        CShipsController::sharedController()->initialize();
    }

    // A uid of 0 means no ship, only the kind. The result is null when the kind has no design
    // record; otherwise the scene holds the plate and the caller only borrows it.
    CShipFrame* plate(int ship, int uid)
    {
        CShipFrame* frame = CShipFrame::create(ship, uid);
        if (frame) {
            frame->setEventHandler(&reports_);
            // Counted before the plate is added, so plates stand side by side: x is 100 with no
            // child in the scene and 220 with one.
            frame->setPosition(100 + 120 * static_cast<float>(harness_->scene().getChildrenCount()),
                               384);
            harness_->scene().addChild(frame);
        }
        return frame;
    }

    std::unique_ptr<interface_test::InterfaceHarness> harness_;
    Reports reports_;
};

} // namespace

// Each state of a sloop gets its one action, and a press reports it to the owner.
TEST_F(ShipFrameTest, EachStateOffersItsOneAction)
{
    // A null report means that the press must stay silent. The three rows for ship 1 show that the
    // same ship changes its action with the loaded flag and the map lock.
    const struct
    {
        int uid;
        bool loaded;
        bool mapLocked;
        kShipFrameEvent event;
        bool enabled;
        const char* report;
    } cases[] = {
        {0, false, false, kShipFrameEventBuild, true, "build 104"},
        {1, false, false, kShipFrameEventSelect, true, "select 1"},
        {1, false, true, kShipFrameEventSelectLocked, false, nullptr},
        {1, true, false, kShipFrameEventUnselect, true, "unselect 1"},
        {2, false, false, kShipFrameEventRepair, true, "repair 104 2"},
        {3, false, false, kShipFrameEventAccept, true, "accept 201"}, // back, not collected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        // The lock is shared state and outlives a plate, so each row sets it before creating its
        // own; otherwise the locked row would spoil the ones after it.
        setWorldMapLocked(c.mapLocked);
        CShipFrame* frame = plate(kSloop, c.uid);
        ASSERT_TRUE(frame);
        if (c.loaded) {
            frame->setLoadedFlag(true);
            // The event is worked out from the flag when the content is updated, so setting the
            // flag must come first.
            frame->updateContent();
        }
        EXPECT_EQ(frame->getFrameEvent(), c.event);
        EXPECT_EQ(frame->getMenu()->isEnabled(), c.enabled);
        reports_.heard.clear();
        // Called directly, not through a tap, so the locked row shows that the handler itself
        // holds back and not just the disabled menu.
        frame->onMenuItemPressed();
        if (c.report)
            EXPECT_EQ(reports_.heard, std::vector<std::string>{c.report});
        else
            EXPECT_TRUE(reports_.heard.empty());
        frame->removeFromParent();
    }
}

// The level is checked per kind: the galleon needs 5, the player has 1, and the lock text must
// name the 5. A locked plate has no button at all, yet a press on it must still be harmless and
// report nothing.
TEST_F(ShipFrameTest, KindAboveThePlayersLevelIsLockedWhateverTheShip)
{
    CShipFrame* frame = plate(kGalleon, 0);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->isLocked());
    EXPECT_NE(frame->getLockText().find('5'), std::string::npos);
    EXPECT_EQ(frame->getButton(), nullptr);
    frame->onMenuItemPressed();
    EXPECT_TRUE(reports_.heard.empty());
    EXPECT_EQ(CShipFrame::create(999, 0), nullptr); // no design record
}

// A build in progress offers a speed-up priced live; once sped up the button greys and stops.
TEST_F(ShipFrameTest, BuildInProgressOffersASpeedupUntilItIsSpedUp)
{
    const int uid = CShipsController::sharedController()->buildShip(kSloop);
    ASSERT_GT(uid, 0);
    CShipFrame* frame = plate(kSloop, uid);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getFrameEvent(), kShipFrameEventSpeedupBuild);
    EXPECT_TRUE(frame->getMenu()->isEnabled());
    // The price falls with the remaining time, so it is read with no frame run since the plate was
    // made. The shown price, the label and the report must all agree with it.
    const int price = CShipsController::sharedController()->getShip(uid)->getSpeedupPrice();
    EXPECT_EQ(frame->getShownPrice(), price);
    EXPECT_EQ(frame->getPriceLabel()->getString(), std::to_string(price));
    frame->onMenuItemPressed();
    EXPECT_EQ(reports_.heard, std::vector<std::string>{"hurry " + std::to_string(uid) + " " +
                                                       std::to_string(price)});

    // These two plates are not checked; they fill the picture with a build offer and a locked
    // kind, and the half second of frames lets all three be drawn.
    plate(kSloop, 0);
    plate(kGalleon, 0);
    harness_->seconds(0.5f);
    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(harness_->screen().savePng(folder + "ship-plates.png"));

    // The press above was only recorded, so the ship is still building until this call.
    CShipsController::sharedController()->speedupShipAction(uid);
    frame->updateContent();
    // The event stays the same after the speed-up; only the disabled menu tells the two states
    // apart, so the event alone does not show whether a press will work.
    EXPECT_EQ(frame->getFrameEvent(), kShipFrameEventSpeedupBuild);
    EXPECT_FALSE(frame->getMenu()->isEnabled());
}
