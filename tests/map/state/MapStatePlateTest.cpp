/*
 * Runs the banner in a rendered scene and checks that it follows the two controllers without being
 * called directly. A mode change slides its background between two resting heights, while status
 * text and status flag add, recolour or remove a second line. Frames have to be run before a slide
 * can be measured, but labels are checked straight after the call.
 */
#include "map/state/MapStatePlate.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"

// The banner of the edit modes on a 1024 x 768 screen.
class EditBanner : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        ASSERT_TRUE(screen_.ready()) << screen_.error();
        engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
        scene_ = engine::Scene::create();
        // Zero frames: the scene is handed to the renderer before the banner is added to it.
        screen_.runScene(*scene_, 0);
        plate_ = MapStatePlate::create();
        ASSERT_TRUE(plate_) << "bake the resources first";
        scene_->addChild(plate_.get());
    }
    // The mode is shared by all tests in the process, so one left active would reach the next
    // banner.
    void TearDown() override { MapStateController::resetActiveState(); }

    float height() const { return plate_->getBackground()->getContentSize().height; }

    testsupport::SceneRenderer screen_{1024, 768};
    engine::Ref<engine::Scene> scene_;
    engine::Ref<MapStatePlate> plate_;
};

TEST_F(EditBanner, SlidesInForAModeAndOutWhenItEnds)
{
    // The resting place lies one banner height above the 768-point screen, the shown place one
    // height below its top edge.
    EXPECT_FLOAT_EQ(plate_->getYPositionTop(), 768 + height());
    EXPECT_FLOAT_EQ(plate_->getYPositionBottom(), 768 - height());
    MapStateController::activateState(kMapStateMove);
    EXPECT_EQ(plate_->getMapState(), kMapStateMove);
    screen_.runScene(*scene_, 10);
    EXPECT_FLOAT_EQ(plate_->getBackground()->getPosition().y, plate_->getYPositionBottom());
    MapStateController::resetActiveState();
    screen_.runScene(*scene_, 10);
    EXPECT_FLOAT_EQ(plate_->getBackground()->getPosition().y, plate_->getYPositionTop());
    EXPECT_EQ(plate_->getMapState(), kMapStateNone);
}

TEST_F(EditBanner, TheStatusLineComesAndGoesAndTheHeaderMakesRoomForIt)
{
    MapStateController::activateState(kMapStateBuild);
    ASSERT_NE(plate_->getHeaderLabel(), nullptr);
    // Alone, the header sits at half height; with a status line it moves up to two thirds.
    EXPECT_FLOAT_EQ(plate_->getHeaderLabel()->getPosition().y, height() * 0.5f);
    EXPECT_EQ(plate_->getStatusLabel(), nullptr);

    MapObjectStateController::setStatusMessage("Cannot stand here");
    ASSERT_NE(plate_->getStatusLabel(), nullptr);
    EXPECT_EQ(plate_->getStatusLabel()->getString(), "Cannot stand here");
    // The status flag has not been set in this test, and the text is red until setStatus(true)
    // turns it green.
    EXPECT_EQ(plate_->getStatusLabel()->getTextColor(), engine::Color4B(173, 24, 22, 255));
    EXPECT_FLOAT_EQ(plate_->getHeaderLabel()->getPosition().y, height() * 2 / 3);
    MapObjectStateController::setStatus(true);
    EXPECT_EQ(plate_->getStatusLabel()->getTextColor(), engine::Color4B(27, 107, 61, 255));

    MapObjectStateController::setStatusMessage("");
    EXPECT_EQ(plate_->getStatusLabel(), nullptr);
    EXPECT_FLOAT_EQ(plate_->getHeaderLabel()->getPosition().y, height() * 0.5f);
}
