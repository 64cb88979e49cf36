/*
 * Drives the expedition panel through its public calls, against seeded tables and a live test
 * scene. SetUp seeds the rows, loads the managers, starts the harness and only then builds the
 * panel, so a test begins with no voyage announced. Tests add voyages through sail(), press the
 * button or an item, let harness time pass and read the states back. A slide takes time, so the
 * state right after a press differs from the one it settles in.
 */
#include <filesystem>
#include <memory>
#include <string>

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/voyages/ManagerExpedition.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "voyages/expeditions/panel/CExpeditionInfoPanel.h"
#include "voyages/tutorial/TutorialController.h"

#include "interface/InterfaceHarness.h"
#include "support/common/TableFixture.h"

namespace {

// Port ids are kFirstPort + i, 201 to 206, both in the seeded rows and in sail(), so an index
// names the same port in both.
constexpr int kFirstPort = 201;

// Six ports served by sloops, and the panel at the right edge of a phone screen.
class ExpeditionPanelTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type", dict("idx=1;name_admin=external_port") + dict("idx=2;name_admin=Ships") +
                             dict("idx=3;name_admin=task_deal"));
        // The sloop's class_num equals the ship_class_num of each port row below; change the two
        // together.
        std::string objects = dict("idx=104;name_admin=sloop;rec_type_idx=2;class_num=1");
        std::string ports;
        for (int i = 0; i < 6; ++i) {
            const std::string id = std::to_string(kFirstPort + i);
            objects += dict("idx=" + id + ";name_admin=port" + id + ";rec_type_idx=1");
            ports += dict("object_idx=" + id + ";ship_class_num=1;t_travel=10");
        }
        seed("object", objects);
        seed("object_port", ports);
        seed("qtask", dict("idx=20;quest_idx=10;rec_type_idx=3;am_units=1;ind_required=10"));
        seed("qtask_object", dict("qtask_idx=20;object_idx=104;act_num=1"));
        // Order matters: rows are seeded first, then the singletons are touched, then all are
        // loaded and initialised, so the load finds both its data and its managers in place.
        CDTMainState::shared();
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerObject::sharedManager();
        ManagerObjectPort::sharedManager();
        ManagerExpedition::sharedManager();
        ManagerQTaskObject::sharedManager();
        ManagerQTask::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        harness_ = std::make_unique<interface_test::InterfaceHarness>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a null
        // panel_.
        ASSERT_TRUE(harness_->ready());
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ships/ships.plist");
        panel_ = CExpeditionInfoPanel::create();
        ASSERT_TRUE(panel_);
        // Anchored at the middle of its right side, the panel ends at x = 1000.
        panel_->setAnchorPoint({1, 0.5f});
        panel_->setPosition(1000, 500);
        harness_->scene().addChild(panel_.get());
    }

    // A voyage to the i-th port that has the given seconds left of ten minutes.
    engine::Ref<CExpedition> sail(int i, double secondsLeft)
    {
        engine::Ref<CExpedition> voyage = CExpedition::create(kFirstPort + i);
        voyage->setExpeditionDuration(600);
        // Progress is the elapsed share: with 100 s left it is (600 - 100) / 600, about 0.83.
        voyage->setProgress(static_cast<float>((600 - secondsLeft) / 600));
        // Kept so that tests can tick a voyage or pass it on later; the panel is handed only a raw
        // pointer.
        voyages_.push_back(voyage);
        panel_->onExpeditionStarted(voyage.get());
        return voyage;
    }

    // Members are destroyed in reverse order, so the voyages and the panel reference go before the
    // harness.
    std::unique_ptr<interface_test::InterfaceHarness> harness_;
    engine::Ref<CExpeditionInfoPanel> panel_;
    std::vector<engine::Ref<CExpedition>> voyages_;
};

} // namespace

// Of six voyages the row shows the first five; the sixth comes forward once one is collected.
TEST_F(ExpeditionPanelTest, RowShowsFiveAndTheButtonFollowsTheFirst)
{
    EXPECT_FALSE(panel_->getButton()->isVisible());
    // Time left grows with the index, from 100 s to 600 s, so voyage 0 is the nearest to arrival
    // and voyage 5 has progress 0.
    for (int i = 0; i < 6; ++i) sail(i, 100.0 * (i + 1));
    EXPECT_TRUE(panel_->getButton()->isVisible());
    EXPECT_TRUE(panel_->getMoreSprite()->isVisible());
    EXPECT_EQ(panel_->getButton()->getPortID(), kFirstPort);

    panel_->onButtonPressed();
    EXPECT_EQ(panel_->getState(), kExpeditionPanelAnimating);
    panel_->onButtonPressed(); // sliding: ignored
    EXPECT_EQ(panel_->getState(), kExpeditionPanelAnimating);
    harness_->seconds(0.7f);
    EXPECT_EQ(panel_->getState(), kExpeditionPanelOpen);
    const auto& items = panel_->getItems();
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(items[i]->getState(), kExpeditionItemShown) << i;
        // Items run leftwards, each left of its predecessor; the first has none and is only held
        // below 1000.
        EXPECT_LT(items[i]->getPositionX(), i ? items[i - 1]->getPositionX() : 1000.0f) << i;
    }
    // The sixth voyage has an item too, merely hidden, so index 5 is valid.
    EXPECT_EQ(items[5]->getState(), kExpeditionItemHidden);

    voyages_[0]->update(0); // a tick shows the time left
    EXPECT_EQ(items[0]->getTimeLabel()->getString(), "01:40");
    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(harness_->screen().savePng(folder + "expedition-panel.png"));

    panel_->onButtonPressed();
    harness_->seconds(0.5f);
    EXPECT_EQ(panel_->getState(), kExpeditionPanelClosed);
    panel_->onExpeditionCompleted(kFirstPort);
    EXPECT_EQ(panel_->getItems().size(), 5u);
    EXPECT_EQ(panel_->getButton()->getPortID(), kFirstPort + 1);
    panel_->openItems();
    harness_->seconds(0.7f);
    // Index 4 now holds what was items[5], because the collected voyage left the front of the
    // list.
    EXPECT_EQ(panel_->getItems()[4]->getState(), kExpeditionItemShown);
}

TEST_F(ExpeditionPanelTest, OneVoyageActsAtOnceAndShowsItsArrival)
{
    sail(0, 60);
    EXPECT_FALSE(panel_->getMoreSprite()->isVisible());
    panel_->onButtonPressed(); // one voyage: no row
    EXPECT_EQ(panel_->getState(), kExpeditionPanelClosed);

    // Ended and completed differ: an ended voyage keeps its item, marked ready to accept, while a
    // completed one is taken out of the row.
    panel_->onExpeditionEnded(kFirstPort);
    EXPECT_TRUE(panel_->getItems()[0]->getReadyAccept());
    ASSERT_NE(panel_->getButton()->getAcceptLabel(), nullptr);
    panel_->onExpeditionEnded(kFirstPort); // a second arrival makes no second caption
    harness_->seconds(0.5f);
    EXPECT_EQ(panel_->getButton()->getTimeLabel(), nullptr);
    EXPECT_EQ(panel_->getButton()->getMarkInterval(), 10);
    EXPECT_NE(panel_->getButton()->getHintArrow(), nullptr);

    // Re-pointed at the same port the button starts afresh, then hears the arrival again.
    panel_->onExpeditionsReordered({voyages_[0].get()});
    EXPECT_NE(panel_->getButton()->getAcceptLabel(), nullptr);
    panel_->onExpeditionCompleted(kFirstPort);
    EXPECT_FALSE(panel_->getButton()->isVisible());
}

TEST_F(ExpeditionPanelTest, TutorialStepHoldsBackTapsOnVoyagesAtSea)
{
    sail(0, 300);
    sail(1, 400);
    TutorialController::activateTutorialStep(3, 20);
    panel_->openItems();
    harness_->seconds(0.7f);
    panel_->onClickItem(panel_->getItems()[1].get()); // at sea, in the tutorial: only closes
    harness_->seconds(0.5f);
    EXPECT_EQ(panel_->getState(), kExpeditionPanelClosed);
    // Both items remain, so the tap removed no voyage.
    EXPECT_EQ(panel_->getItems().size(), 2u);
}
