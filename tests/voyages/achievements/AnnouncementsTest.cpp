/*
 * Drives the achievement banners through a scene, frame by frame. Passing a stage queues the id in
 * the controller, the layer takes ids from that queue while it has room, and a banner then enters,
 * stays, fades and leaves. The fixture keeps a fixed order: rows are seeded, tables touched and
 * loaded, the harness built, the controller initialized and last the layer put in the scene. While
 * banners are up, the window and dialog queues are paused.
 */
#include <filesystem>
#include <string>

#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/texts/Localization.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "interface/dialogs/CDialogPopup.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/achievements/layer/CAchievementsLayer.h"

#include "interface/InterfaceHarness.h"
#include "support/common/TableFixture.h"

namespace {

// The first stage of each of these is passed at the value beside it.
constexpr std::pair<int, int> kFirstStages[] = {{1, 5}, {2, 10}, {3, 75}, {4, 75}};

// A phone screen with the banners' layer over it and the texts of the first banner.
class AnnouncementsTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("langdef", dict("key=en"));
        // Texts are found in two steps: an app_entity row names a locale key, and the locale_data
        // row with that key and language holds the words. The three rows cover the window label
        // and the name and first stage of raise_level.
        seed("locale_data", dict("locale_key_idx=1;langdef_key=en;value_text=Achievement!") +
                                dict("locale_key_idx=2;langdef_key=en;value_text=Rising Star") +
                                dict("locale_key_idx=3;langdef_key=en;value_text=Reach level 5"));
        seed("app_entity",
             dict("idx=1;namespace=window_achievement;name_admin=label_main;locale_key_idx=1") +
                 dict("idx=2;namespace=achiev_raise_level;name_admin=name;locale_key_idx=2") +
                 dict("idx=3;namespace=achiev_raise_level;name_admin=stage0;locale_key_idx=3"));
        // The tables are touched after the seeding and before loadManagers, so that the load fills
        // them with the rows above.
        CDTMainState::shared();
        ManagerConstant::sharedManager();
        CDTLangDef::shared();
        CDTLocalization::shared();
        CDTAppEntity::shared();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        harness_ = std::make_unique<interface_test::InterfaceHarness>();
        ASSERT_TRUE(harness_->ready());
        controller().initialize();
        harness_->scene().addChild(layer());
    }

    static CAchievementsController& controller()
    {
        return CAchievementsController::sharedController();
    }
    static CAchievementsLayer* layer() { return controller().getLayer(); }

    // index counts from 0 while the achievement ids start at 1: index 0 reports the value 5 for
    // achievement 1.
    static void passFirstStage(size_t index)
    {
        controller().setAchievementValue(kFirstStages[index].first, kFirstStages[index].second);
    }

    std::unique_ptr<interface_test::InterfaceHarness> harness_;
};

} // namespace

// Three banners stack up the screen; a fourth waits its turn in the controller's queue.
TEST_F(AnnouncementsTest, ThreeBannersStackAndTheFourthWaits)
{
    for (size_t i = 0; i < 4; ++i) passFirstStage(i);
    harness_->frames(5);
    ASSERT_EQ(layer()->getFrames().size(), 3u);
    EXPECT_EQ(controller().displayQueue().size(), 1u);
    // The heights are quarters of 768: 192, 384 and 576, with the banners at x 512.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(layer()->getFrames()[i]->getPosition(),
                  engine::Vec2(512, 768.0f * static_cast<float>(i + 1) / 4));
    EXPECT_TRUE(WindowsQueueController::sharedController().isPaused());
    EXPECT_TRUE(DialogsQueueController::sharedController().isPaused());
    EXPECT_TRUE(layer()->getReportedFlag()); // first stages have game-service ids

    harness_->seconds(1.4f); // shine, fade and glare: the entrance is over
    EXPECT_EQ(layer()->getFrames()[0]->getState(), kAchievementFrameShown);
    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(harness_->screen().savePng(folder + "achievement-banners.png"));

    // About 3.6 s have passed after this, so the first three have made room and the fourth has
    // left the queue; the 4 s below cover its own stay.
    harness_->seconds(2.2f); // 1.5 s on screen, then 0.5 s to fade
    EXPECT_EQ(controller().displayQueue().size(), 0u);
    harness_->seconds(4);
    EXPECT_TRUE(layer()->getFrames().empty());
    EXPECT_EQ(layer()->getState(), kAchievementsLayerIdle);
    EXPECT_FALSE(layer()->getReportedFlag());
    // The pause has to be lifted when the last banner goes, or other windows would stay blocked.
    EXPECT_FALSE(WindowsQueueController::sharedController().isPaused());
}

TEST_F(AnnouncementsTest, WaitsWhileADialogIsQueuedAndIsDroppedOffStage)
{
    engine::Ref<CDialogPopup> popup = CDialogPopup::create("Ahoy!", 0);
    ASSERT_TRUE(popup);
    DialogsQueueController::sharedController().addDialogToQueue(popup.get());
    // The dialog in the queue keeps the banner back, and false tells the caller that it was not
    // taken.
    EXPECT_FALSE(layer()->showAchievementFrame(1));
    DialogsQueueController::sharedController().withdrawDialog(popup.get());

    passFirstStage(0);
    EXPECT_TRUE(layer()->showAchievementFrame(1));
    layer()->removeFromParent();
    // The answer is true though no banner is added: the one frame counted below comes from the
    // call before the removal.
    EXPECT_TRUE(layer()->showAchievementFrame(1)); // not in the scene: dropped
    EXPECT_EQ(layer()->getFrames().size(), 1u);
}

// A tap is a touch that stays within 8 points; one that slides over the banner does nothing.
TEST_F(AnnouncementsTest, OnlyATapSendsTheBannerAway)
{
    passFirstStage(0);
    // 1.6 s is past the entrance and still within the 1.5 s that the banner stays, so the touches
    // meet it in the shown state.
    harness_->seconds(1.6f);
    ASSERT_EQ(layer()->getFrames().size(), 1u);
    // The Ref keeps the frame alive after the layer drops it, since its state and parent are read
    // to the end.
    engine::Ref<CAchievementFrame> frame = layer()->getFrames()[0];
    ASSERT_EQ(frame->getState(), kAchievementFrameShown);
    const engine::Vec2 centre = frame->getPosition();

    harness_->drag(centre, centre + engine::Vec2(12, 0));
    EXPECT_EQ(frame->getState(), kAchievementFrameShown);
    // A slide of (3, 3) is about 4.2 points long and still counts as a tap; the 12 points above do
    // not.
    harness_->drag(centre, centre + engine::Vec2(3, 3));
    EXPECT_EQ(frame->getState(), kAchievementFrameHiding);
    // The layer lets go of the banner as soon as it starts to hide; the 0.6 s below leave time for
    // the 0.5 s fade before the node has to be out of the scene.
    EXPECT_TRUE(layer()->getFrames().empty());
    harness_->seconds(0.6f);
    EXPECT_EQ(frame->getParent(), nullptr);
}
