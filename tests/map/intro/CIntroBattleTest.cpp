#include "map/intro/CIntroBattle.h"

#include "engine/platform/FileUtils.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "map/grid/CCGrid.h"
#include "map/view/MapView.h"
#include "tests/interface/popups/PopupFixture.h"

using engine::Vec2;

namespace {

// Hears the intro begin and end, and when.
struct Director : MapViewDelegate
{
    void generateTree() override {}
    void generatePlant() override {}
    void generateGarbage() override {}
    void onTradeShipClick() override {}
    void onIntroBegan() override { ++began; }
    void onIntroEnded() override { ++ended; }
    bool closeMapWindow() override { return false; }
    int began = 0, ended = 0;
};

DialogsQueueController& dialogs()
{
    return DialogsQueueController::sharedController();
}

// The baked island's view on the game's own dialogs and pictures, running the intro.
class IntroBattle : public interface_test::PopupTest
{
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
        model_ = MapModel::create();
        view_ = MapView::node(&director_, model_.get());
        ASSERT_TRUE(view_) << "bake the resources first";
        harness().scene().addChild(view_.get());
        harness().frames(2);
        view_->createFakeMovie();
        battle_ = view_->getIntroBattle();
        ASSERT_TRUE(battle_ && battle_->getPirateShip()) << "bake the battle's pictures";
    }

    // The effect batches on the tile map.
    int effects() const
    {
        int count = 0;
        for (engine::Node* child : view_->getMap()->getChildren())
            if (dynamic_cast<engine::SpriteBatchNode*>(child) &&
                child->getLocalZOrder() == CIntroBattle::kEffectsOrder)
                ++count;
        return count;
    }

    // Waits for the dialog on screen and sends it away.
    void closeDialog(const char* name)
    {
        harness().seconds(1.2f);
        CDialogBase* dialog = dialogs().getCurrentDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->getDialogID(), ManagerDialog::getDialogInfo(name)->getID());
        dialog->hideDialog();
        harness().seconds(0.7f);
    }

    Director director_;
    engine::Ref<MapModel> model_;
    engine::Ref<MapView> view_;
    CIntroBattle* battle_ = nullptr;
};

} // namespace

// The whole script: the fade over the island, the first volley at 4.3 s, the first dialog once the
// second ball has landed, the red sails coming in and sinking the pirate, and the end after the
// second dialog.
TEST_F(IntroBattle, PlaysTheBattleBetweenItsTwoDialogsAndThenEnds)
{
    EXPECT_EQ(director_.began, 1);
    CCGrid& grid = CCGrid::sharedGrid();
    EXPECT_EQ(battle_->getPirateShip()->getPosition(), grid.convertGridToMapPos(Vec2(16, 55)));
    EXPECT_EQ(battle_->getRedSails()->getParent(), view_->getMap());
    EXPECT_EQ(view_->getRedSailsSprite(), battle_->getRedSails());
    ASSERT_TRUE(battle_->getFadeLayer());
    EXPECT_EQ(battle_->getFadeLayer()->getColor(), engine::Color3B(1, 1, 1));

    harness().seconds(4.2f);
    EXPECT_FALSE(battle_->getFadeLayer());
    EXPECT_EQ(effects(), 0);
    harness().seconds(0.2f); // 4.4 s: the first ball is flying
    EXPECT_EQ(effects(), 1);
    EXPECT_EQ(battle_->getShotCounter(), 0);
    harness().seconds(2.0f); // 6.4 s: the second ball is flying
    EXPECT_EQ(battle_->getShotCounter(), 1);
    EXPECT_FALSE(
        dialogs().isDialogInQueue(ManagerDialog::getDialogInfo("intro_battle_began")->getID()) ||
        dialogs().getCurrentDialog());
    harness().seconds(0.4f); // 6.8 s: the second ball landed at about 6.65 s
    EXPECT_TRUE(
        dialogs().isDialogInQueue(ManagerDialog::getDialogInfo("intro_battle_began")->getID()) ||
        dialogs().getCurrentDialog());
    harness().seconds(1.0f); // 7.8 s: both smokes have ended
    EXPECT_EQ(battle_->getShotCounter(), 2);
    EXPECT_EQ(director_.ended, 0);

    closeDialog("intro_battle_began");
    const Vec2 pirateAt = battle_->getPirateShip()->getPosition();
    harness().seconds(7.0f);
    EXPECT_EQ(battle_->getRedSails()->getPosition().y, grid.convertGridToMapPos(Vec2(18, 45)).y);
    EXPECT_EQ(battle_->getPirateShip()->getPosition(), pirateAt);
    EXPECT_EQ(battle_->getPirateShip()->getOpacity(), 0);
    EXPECT_GT(battle_->getShotCounter(), 2);
    EXPECT_EQ(director_.ended, 0);

    closeDialog("intro_battle_ended");
    EXPECT_EQ(director_.ended, 1);
    EXPECT_EQ(director_.began, 1);
}

// Closing the first dialog before the second smoke has gone ends the intro there.
TEST_F(IntroBattle, ClosingTheFirstDialogEarlyEndsTheIntro)
{
    harness().seconds(6.7f); // the second ball has just landed: the counter is still 1
    ASSERT_EQ(battle_->getShotCounter(), 1);
    CDialogBase* dialog = dialogs().getCurrentDialog();
    ASSERT_TRUE(dialog);
    dialog->hideDialog();
    harness().seconds(0.7f);
    EXPECT_EQ(director_.ended, 1);
    harness().seconds(12.0f);
    EXPECT_EQ(director_.ended, 1);
    EXPECT_EQ(battle_->getRedSails()->getPosition(),
              CCGrid::sharedGrid().convertGridToMapPos(Vec2(24, 56)));
}

// A shot makes one smoke where it leaves and, after its flight, three impacts where it lands,
// which go once their frames have played.
TEST_F(IntroBattle, AShotSmokesAtTheMuzzleAndBurstsAtTheTarget)
{
    const int before = effects();
    const Vec2 from(300, 300), to(400, 500);
    bool followed = false;
    battle_->makeShot(from, to, 0.5f, [&followed] { followed = true; });
    EXPECT_EQ(effects(), before + 1);
    harness().seconds(0.55f);
    EXPECT_TRUE(followed);
    EXPECT_EQ(effects(), before + 4);
    int atTarget = 0;
    for (engine::Node* child : view_->getMap()->getChildren())
        if (dynamic_cast<engine::SpriteBatchNode*>(child) && child->getPosition() == to) {
            ++atTarget;
            ASSERT_EQ(child->getChildren().size(), 1u);
            EXPECT_EQ(child->getChildren().front()->getAnchorPoint(), Vec2(0.5f, 0.45f));
        }
    EXPECT_EQ(atTarget, 3);
    harness().seconds(2.0f); // the longest impact lasts 39 frames of 0.05 s
    for (engine::Node* child : view_->getMap()->getChildren()) {
        if (child->getPosition() == from || child->getPosition() == to) {
            EXPECT_TRUE(child->getChildren().empty());
        }
    }
}
