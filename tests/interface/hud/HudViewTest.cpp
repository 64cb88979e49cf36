#include <climits>

#include "core/common/GameFunctions.h"
#include "interface/popups/CPopupClearRegion.h"
#include "interface/widgets/Shaders.h"
#include "tests/interface/hud/HudHarness.h"

// What a counter reads for an amount and its range, how full its bar is, and the settlers' red.
TEST_F(HudTest, CountersShowTheirAmountWithinTheirRange)
{
    InterfaceModel& model = *hud_->getModel();
    const int gold = resources().getGoldResourceID();
    struct Case
    {
        int amount, max;
        const char* text;
    };
    for (const Case& c : {Case{-5, 0, "0"}, Case{120, 100, "100/100"}, Case{40, 0, "40"},
                          Case{40, INT_MAX, "40"}, Case{7, 10, "7/10"}}) {
        model.setDisplayedResourceAmount(gold, c.amount);
        model.setDisplayedResourceMaxAmount(gold, c.max);
        view_->updateDisplayedResourceInfo(gold);
        EXPECT_EQ(counter(gold), c.text) << c.amount << " of " << c.max;
    }

    const int xp = resources().getXPResourceID();
    struct Fill
    {
        int amount, min, max;
        float percent;
    };
    for (const Fill& f : {Fill{60, 10, 110, 50}, Fill{10, 10, 110, 0}, Fill{30, 20, 20, 0},
                          Fill{200, 0, 100, 100}}) {
        model.setDisplayedResourceAmount(xp, f.amount);
        model.setDisplayedResourceMinAmount(xp, f.min);
        model.setDisplayedResourceMaxAmount(xp, f.max);
        view_->updateDisplayedResourceInfo(xp);
        EXPECT_FLOAT_EQ(view_->getCounterBar(xp)->getPercentage(), f.percent) << f.amount;
    }

    const int members = resources().getMemberResourceID();
    model.setDisplayedResourceAmount(members, 0);
    view_->updateDisplayedResourceInfo(members);
    EXPECT_EQ(view_->getCounterLabel(members)->getTextColor(), engine::Color4B(228, 14, 42, 255));
    model.setDisplayedResourceAmount(members, 1);
    view_->updateDisplayedResourceInfo(members);
    EXPECT_EQ(view_->getCounterLabel(members)->getTextColor(), engine::Color4B(15, 56, 86, 255));
}

// Two produced resources sit on the top panel; a tap on one half opens that side's list, a tap on
// the other half closes it and opens the other side's once it has closed, and a row tapped in an
// open list takes the place of that side's resource.
TEST_F(HudTest, TheTopPanelSwitchesBetweenItsTwoLists)
{
    ASSERT_GE(view_->getResourcesListRows().size(), 1u) << "ship three produced resources";
    engine::Sprite* top = view_->getPanel("top");
    const engine::Size size = top->getContentSize();
    const engine::Vec2 left = top->convertToWorldSpace({size.width * 0.15f, size.height * 0.5f});
    const engine::Vec2 right = top->convertToWorldSpace({size.width * 0.85f, size.height * 0.5f});

    tap(left);
    EXPECT_EQ(view_->getResourcesListState(), kResourcesListOpening);
    seconds(0.35f);
    EXPECT_EQ(view_->getResourcesListState(), kResourcesListOpen);
    EXPECT_EQ(view_->getResourcesListMode(), kResourcesListModeLeft);

    tap(right);
    EXPECT_EQ(view_->getResourcesListState(), kResourcesListClosing);
    seconds(0.35f);
    EXPECT_EQ(view_->getResourcesListMode(), kResourcesListModeRight);
    seconds(0.35f);
    EXPECT_EQ(view_->getResourcesListState(), kResourcesListOpen);

    // the first row, a band below the list's top edge
    const auto& rows = view_->getResourcesListRows();
    const int picked = rows.front()->getResourceID();
    const int replaced = view_->getRightActiveResource();
    tap(rows.front()->convertToWorldSpace(
        {rows.front()->getContentSize().width / 2, rows.front()->getContentSize().height / 2}));
    EXPECT_EQ(view_->getRightActiveResource(), picked);
    bool listed = false;
    for (const auto& row : rows) listed = listed || row->getResourceID() == replaced;
    EXPECT_TRUE(listed);
}

// While the curtains are in, the HUD stays out; drawing them back brings it in.
TEST_F(HudTest, CurtainsKeepTheHudOut)
{
    view_->showCurtains();
    EXPECT_TRUE(view_->getIsInterfaceHidden());
    view_->showInterface(0.3f);
    EXPECT_TRUE(view_->getIsInterfaceHidden());
    view_->hideCurtains();
    EXPECT_FALSE(view_->getIsInterfaceHidden());
}

// Hidden, the HUD keeps the hide button of its bottom-right corner in reach, turned round.
TEST_F(HudTest, HidingLeavesTheShowButtonInReach)
{
    view_->onSwitchInterfaceItemPressed();
    seconds(0.7f);
    EXPECT_TRUE(view_->getIsInterfaceHidden());
    engine::Sprite* corner = view_->getPanel("bottom_right");
    const engine::Rect box = corner->getBoundingBox();
    const engine::Size screen = engine::Director::shared().getWinSize();
    EXPECT_LT(box.getMinX(), screen.width);
    EXPECT_GT(box.getMaxY(), 0);
    view_->onSwitchInterfaceItemPressed();
    seconds(0.4f);
    EXPECT_FALSE(view_->getIsInterfaceHidden());
    EXPECT_EQ(corner->getPosition(), engine::Vec2(screen.width, 0));
}

// Closed, the column shows only the game-services item, in the first place; open, that item
// moves to the fourth and the zoom item of the current mode shows. A zoom change while closed
// only changes which zoom item will show.
TEST_F(HudTest, TheOptionsColumnStacksItsItems)
{
    const auto& items = view_->getOptionItems();
    ASSERT_EQ(items.size(), 6u);
    InterfaceView::CExtraOptionsNode* services = items[5];
    EXPECT_TRUE(services->isVisible());
    EXPECT_EQ(services->getPosition(), items[0]->getActivePos());
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(items[i]->isVisible()) << i;

    view_->updateScaleItems(kScaleMode200);
    EXPECT_FALSE(items[2]->isVisible());
    view_->onExtraOptionsItemPressed();
    seconds(0.35f);
    EXPECT_TRUE(view_->areExtraOptionsOpen());
    EXPECT_EQ(services->getPosition(), services->getActivePos());
    EXPECT_GT(services->getPositionY(), items[4]->getPositionY());
    EXPECT_TRUE(items[2]->isVisible());
    EXPECT_FALSE(items[0]->isVisible());
    EXPECT_FALSE(items[1]->isVisible());

    view_->hideInterface(0.1f); // closes the column, and the options button then does nothing
    EXPECT_FALSE(view_->areExtraOptionsOpen());
    view_->onExtraOptionsItemPressed();
    EXPECT_FALSE(view_->areExtraOptionsOpen());
}

// "Actions" swaps the actions strip for the edit strip; the build mode closes them, the other
// edit modes keep them and put the reset button over the world-map button.
TEST_F(HudTest, TheStripsSlideInAndTheBuildModeClosesThem)
{
    engine::Node* actions = view_->getMovedMenuNode();
    engine::Node* edit = view_->getHidenMovementMenuNode();
    const float W = engine::Director::shared().getWinSize().width;
    EXPECT_EQ(actions->getPositionX(), W);

    view_->clickHidenMenu();
    seconds(0.3f);
    EXPECT_LT(actions->getPositionX(), W);
    EXPECT_EQ(actions->getPositionY(), 0);
    EXPECT_LE(actions->getBoundingBox().getMaxX(),
              view_->getPanel("bottom_right")->getBoundingBox().getMinX());
    view_->openExtraMenu(kExtraMenuModeActions);
    EXPECT_EQ(actions->getNumberOfRunningActions(), 0u);

    view_->clickMovedItem();
    seconds(0.3f);
    EXPECT_EQ(view_->getExtraMenuMode(), kExtraMenuModeEdit);
    EXPECT_EQ(edit->getPositionY(), 0);
    EXPECT_LT(actions->getPositionY(), 0);

    MapStateController::activateState(kMapStateMove);
    EXPECT_TRUE(view_->isExtraMenuOpen());
    EXPECT_TRUE(view_->getResetButton()->isVisible());
    EXPECT_FALSE(view_->getWorldMapButton()->isEnabled());
    MapStateController::activateState(kMapStateBuild);
    EXPECT_FALSE(view_->isExtraMenuOpen());
    MapStateController::resetActiveState();
    EXPECT_FALSE(view_->getResetButton()->isVisible());
    EXPECT_TRUE(view_->getWorldMapButton()->isEnabled());
}

// The move mode leaves the edit strip open; a clear-region popup that rises over it sends the
// strip down out of sight, so that no button of it stands cut under the popup's panel, and it
// comes back, still in the edit mode, as the popup goes. A HUD shown meanwhile keeps it down.
TEST_F(HudTest, APopupSendsTheOpenStripDownUntilItHasGone)
{
    engine::Node* edit = view_->getHidenMovementMenuNode();
    view_->openExtraMenu(kExtraMenuModeEdit);
    MapStateController::activateState(kMapStateMove);
    seconds(0.3f);
    ASSERT_EQ(edit->getPositionY(), 0);

    struct Region : IPopupClearRegionDelegate
    {
        void onDialogClearTerritoryClosed(bool, int) override {}
    } region;
    engine::Ref<CPopupClearRegion> popup = CPopupClearRegion::create(&region);
    ASSERT_TRUE(popup);
    DialogsQueueController::sharedController().addDialogToQueue(popup);
    seconds(0.8f);
    ASSERT_EQ(popup->getDialogState(), kDialogStateShown);
    EXPECT_LE(edit->getBoundingBox().getMaxY(), 0) << "out of sight below the frame";
    EXPECT_TRUE(view_->isExtraMenuOpen());
    view_->hideInterface(0.1f);
    view_->showInterface(0.1f);
    seconds(0.3f);
    EXPECT_LE(edit->getBoundingBox().getMaxY(), 0) << "still down under the popup";

    popup->close();
    seconds(0.8f);
    EXPECT_TRUE(popup->isFinished());
    EXPECT_EQ(edit->getPositionY(), 0);
    EXPECT_EQ(view_->getExtraMenuMode(), kExtraMenuModeEdit);
    MapStateController::resetActiveState();
}

// The shop's arrow sits on the button and bounces; on the world map there is none.
TEST_F(HudTest, HintArrowsStandOnTheirButtons)
{
    view_->showHintAtShopButton(false);
    engine::MenuItem* shop = view_->getShopButton();
    int arrows = 0;
    for (engine::Node* child : shop->getChildren())
        arrows += dynamic_cast<HintArrow*>(child) != nullptr;
    EXPECT_EQ(arrows, 1);
    view_->showHintAtShopButton(false); // a second call restarts the same arrow
    arrows = 0;
    for (engine::Node* child : shop->getChildren())
        arrows += dynamic_cast<HintArrow*>(child) != nullptr;
    EXPECT_EQ(arrows, 1);

    view_->setIsWorldMapShown(true);
    view_->showHintAtWorldMapButton(true);
    for (engine::Node* child : view_->getWorldMapButton()->getChildren())
        EXPECT_EQ(dynamic_cast<HintArrow*>(child), nullptr);
}

// A new player's chart stays locked until the tutorial's first voyage: its button looks grey until
// then, and takes its colours back when the voyage's hint unlocks it.
TEST_F(HudTest, TheLockedChartsButtonLooksGreyUntilItsHint)
{
    engine::MenuItemSprite* button =
        dynamic_cast<engine::MenuItemSprite*>(view_->getWorldMapButton());
    ASSERT_NE(button, nullptr);
    engine::GLProgram* grey = shaders::getGrayscaleShader();
    ASSERT_NE(grey, nullptr);
    const auto greyImages = [button, grey] {
        return (button->getNormalImage()->getGLProgram() == grey) +
               (button->getSelectedImage()->getGLProgram() == grey);
    };
    ASSERT_TRUE(worldMapLocked());
    EXPECT_EQ(greyImages(), 2);
    view_->clickWorldMap();
    EXPECT_FALSE(view_->getIsWorldMapShown());

    setWorldMapLocked(false);
    view_->showHintAtWorldMapButton(true);
    EXPECT_EQ(greyImages(), 0);
}
