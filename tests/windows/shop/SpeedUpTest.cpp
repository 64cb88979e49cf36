#include "core/tables/objects/ManagerObject.h"
#include "engine/ui/ProgressTimer.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/windows/WindowFrame.h"
#include "tests/windows/shop/ShopFixture.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/achievements/CAchievementsController.h"
#include "windows/shop/speedup/WindowSpeedUp.h"

using shop_test::ShopTest;

namespace {

// Counts the bubbles that asked to be taken away.
struct MapProbe : IMapWindowObserver
{
    void onEventMapWindowClose(CMapWindow* window) override
    {
        ++closes;
        if (window->getParent()) window->removeFromParent();
    }
    int closes = 0;
};

} // namespace

// Whole crystals of the time left, never below one; a design that gives no time for a crystal
// prices as one second a crystal instead of dividing by zero.
TEST(SpeedUpPrice, TruncatesWholeCrystalsAndNeverFallsBelowOne)
{
    struct Case
    {
        double left;
        int crystalTime;
        int price;
    };
    const Case cases[] = {{125, 60, 2}, {120, 60, 2}, {61, 60, 1}, {60, 60, 1}, {5, 60, 1},
                          {0, 60, 1},   {9.9, 1, 9},  {5, 0, 5},   {5, -3, 5},  {0.5, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(WindowSpeedUp::priceFor(c.left, c.crystalTime), c.price)
            << c.left << " s at " << c.crystalTime;
}

class SpeedUpTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        const std::vector<int>& production = shop().getModel().getObjectIds(kShopGroupProduction);
        ASSERT_FALSE(production.empty());
        building_ = CMapObjectStatic::create(production.front());
        ASSERT_TRUE(building_);
        building_->setActiveActionType(kObjectActiveActionDeal);
        building_->setObjectActiveDeal(1);
        building_->setActionDuration(600);
        building_->setActionProgressTime(600 - 125);
    }

    // The bubble as the island shows it, in the scene, after its first frame.
    engine::Ref<WindowSpeedUp> show(const char* yield = "wood")
    {
        engine::Ref<WindowSpeedUp> bubble =
            WindowSpeedUp::create(*yield ? resources().getResourceID(yield) : 0, building_);
        if (!bubble) return nullptr;
        bubble->setDelegate(&map_);
        bubble->setPosition(512, 384);
        harness().scene().addChild(bubble, 10);
        harness().frames(1);
        return bubble;
    }

    engine::Ref<CMapObjectStatic> building_;
    MapProbe map_;
};

TEST_F(SpeedUpTest, ShowsThePriceOfTheTimeLeftAndPaysItOnce)
{
    engine::Ref<WindowSpeedUp> bubble = show();
    ASSERT_TRUE(bubble);
    const int price = WindowSpeedUp::priceFor(125, bubble->getCrystalTime());
    EXPECT_EQ(bubble->getPrice(), price);
    EXPECT_EQ(bubble->getPriceLabel()->getString(), "x" + std::to_string(price));
    EXPECT_NEAR(bubble->getSpeedUpProgress()->getPercentage(), 475 * 100.0 / 600, 0.01);
    // However short the price, the button keeps room for its caption, icon and figure.
    auto* face = dynamic_cast<CExtendableButton*>(bubble->getSpeedUpItem()->getNormalImage());
    ASSERT_TRUE(face);
    EXPECT_GE(face->getInnerWidth(), 65);
    screenshot("bubble-speedup");

    CAchievementsController::sharedController().initialize();
    const CAchievement* speedUps =
        CAchievementsController::sharedController().findAchievement(kAchievementSpeedupAction);
    ASSERT_TRUE(speedUps);
    hold("crystal", price + 3);
    bubble->onAccelerateItemPressed();
    bubble->onAccelerateItemPressed(); // a second press once it has gone pays nothing
    EXPECT_EQ(amount("crystal"), 3);
    EXPECT_EQ(speedUps->getCount(), 1);
    EXPECT_GT(building_->getSpeedUpParam(), 1);
    EXPECT_EQ(map_.closes, 1);
    EXPECT_EQ(bubble->getParent(), nullptr);
    const std::string admin = ManagerObject::getObjectAdminName(building_->getObjectID());
    EXPECT_EQ(spendings(), std::vector<std::string>{admin + " 125 " + std::to_string(price)});
    // An action already sped up gets no bubble.
    EXPECT_FALSE(WindowSpeedUp::create(resources().getResourceID("wood"), building_));
    EXPECT_FALSE(WindowSpeedUp::create(resources().getResourceID("wood"), nullptr));
}

// The picture of the yield, the bar and the button each keep their own place on the frame: none
// covers another. An action with nothing to show, such as a construction, leaves no empty half:
// its bar takes the middle of the frame.
TEST_F(SpeedUpTest, TheYieldTheBarAndTheButtonStandApart)
{
    engine::Ref<WindowSpeedUp> bubble = show();
    ASSERT_TRUE(bubble);
    ASSERT_TRUE(bubble->getYieldPicture());
    auto onScreen = [](const engine::Node& node) {
        const engine::Rect box = node.getBoundingBox();
        const engine::Vec2 low = node.getParent()->convertToWorldSpace(box.origin);
        const engine::Vec2 high =
            node.getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    const engine::Rect picture = onScreen(*bubble->getYieldPicture());
    const engine::Rect bar = onScreen(*bubble->getSpeedUpProgress()->getParent());
    const engine::Rect button = onScreen(*bubble->getSpeedUpItem()->getNormalImage());
    EXPECT_FALSE(picture.intersectsRect(bar));
    EXPECT_FALSE(bar.intersectsRect(button));
    EXPECT_GT(picture.getMinY(), bar.getMaxY());
    bubble->removeFromParent(true);

    engine::Ref<WindowSpeedUp> bare = show("");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->getYieldPicture());
    engine::Node* back = bare->getSpeedUpProgress()->getParent();
    auto* frame = dynamic_cast<WindowFrame*>(back->getParent());
    ASSERT_TRUE(frame);
    EXPECT_NEAR(back->getPositionY(), frame->getInnerRect().getMidY(), 0.5f);
}

TEST_F(SpeedUpTest, ShortOfCrystalsOpensTheBankAndPaysNothing)
{
    engine::Ref<WindowSpeedUp> bubble = show();
    ASSERT_TRUE(bubble);
    hold("crystal", 0);
    bubble->onAccelerateItemPressed();
    EXPECT_EQ(map_.closes, 1);
    EXPECT_EQ(building_->getSpeedUpParam(), 1);
    EXPECT_TRUE(WindowBankController::sharedController().currentView());
    EXPECT_TRUE(spendings().empty());
}

TEST_F(SpeedUpTest, ClosesByItselfWhenTheTimeRunsOut)
{
    engine::Ref<WindowSpeedUp> bubble = show();
    ASSERT_TRUE(bubble);
    building_->setActionProgressTime(599);
    harness().frames(1);
    EXPECT_EQ(map_.closes, 0);
    building_->setActionProgressTime(600);
    harness().frames(1);
    EXPECT_EQ(map_.closes, 1);
    EXPECT_EQ(bubble->getParent(), nullptr);
}
