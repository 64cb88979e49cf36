/*
 * Checks the bubble that sells the rest of a building's running action for crystals: its price,
 * its layout, and the ways it goes away. The price rule is tested on plain numbers, without a
 * scene. The other tests share a fixture that gives one production building a half-run job, puts a
 * bubble for it in the scene and hands the bubble a probe as its delegate. A press or the end of
 * the job reaches that probe, which counts the request and takes the bubble off the scene. The
 * tests then read crystals, recorded spendings and the building's speed-up value to see what was
 * paid.
 */
#include "core/common/GameFunctions.h"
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
        // Removal drops the parent's hold on the bubble; the tests keep their own Ref, so they can
        // still press it or read its parent afterwards. The check covers a bubble that is already
        // out of the scene.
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
        // Seconds of waiting that one crystal buys; zero and negative values count as 1.
        int crystalTime;
        int price;
    };
    // 125 s at 60 is 2.08, so 2 crystals; 5 s at 60 truncates to 0 and is raised to 1; 9.9 s at 1
    // gives 9, not 10. With 0 or -3 the divisor becomes 1, so 5 s cost 5, and 0.5 s still cost 1.
    const Case cases[] = {{125, 60, 2}, {120, 60, 2}, {61, 60, 1}, {60, 60, 1}, {5, 60, 1},
                          {0, 60, 1},   {9.9, 1, 9},  {5, 0, 5},   {5, -3, 5},  {0.5, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(WindowSpeedUp::priceFor(c.left, c.crystalTime), c.price)
            << c.left << " s at " << c.crystalTime;
}

// Adds to the loaded tables a building in the middle of a deal; a test changes its action or
// progress to reach other cases.
class SpeedUpTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        const std::vector<int>& production = shop().getModel().getObjectIds(kShopGroupProduction);
        // front() on an empty list is undefined, so setup stops here; after a fatal failure in
        // SetUp the test body doesn't run.
        ASSERT_FALSE(production.empty());
        building_ = CMapObjectStatic::create(production.front());
        ASSERT_TRUE(building_);
        building_->setActiveActionType(kObjectActiveActionDeal);
        building_->setObjectActiveDeal(1);
        building_->setActionDuration(600);
        // 475 of 600 seconds have passed, which leaves the 125 the price and spending checks count
        // on.
        building_->setActionProgressTime(600 - 125);
    }

    // The bubble as the island shows it, in the scene, after its first frame.
    engine::Ref<WindowSpeedUp> show(const char* yield = "wood")
    {
        // An empty yield name becomes resource id 0, the case of a job without a picture.
        engine::Ref<WindowSpeedUp> bubble =
            WindowSpeedUp::create(*yield ? resources().getResourceID(yield) : 0, building_);
        if (!bubble) return nullptr;
        // The bubble reports to this probe, so it is a member of the fixture and not a local that
        // would end with show().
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
    // The seconds per crystal come from the bubble itself, so the check holds whatever value the
    // loaded design gives.
    const int price = WindowSpeedUp::priceFor(125, bubble->getCrystalTime());
    EXPECT_EQ(bubble->getPrice(), price);
    EXPECT_EQ(bubble->getPriceLabel()->getString(), "x" + std::to_string(price));
    // 475 of 600 seconds is about 79.17 percent: the bar fills with time passed, not time left.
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
    // Three crystals more than the price: exactly 3 left after both presses means the price was
    // taken once.
    hold("crystal", price + 3);
    bubble->onAccelerateItemPressed();
    bubble->onAccelerateItemPressed(); // a second press once it has gone pays nothing
    EXPECT_EQ(amount("crystal"), 3);
    EXPECT_EQ(speedUps->getCount(), 1);
    // 1 is the value of an action that hasn't been sped up; the test without crystals expects it
    // unchanged.
    EXPECT_GT(building_->getSpeedUpParam(), 1);
    EXPECT_EQ(map_.closes, 1);
    EXPECT_EQ(bubble->getParent(), nullptr);
    const std::string admin = ManagerObject::getObjectAdminName(building_->getObjectID());
    // One entry only, made of the building's admin name, the 125 seconds skipped and the crystals
    // paid.
    EXPECT_EQ(spendings(), std::vector<std::string>{admin + " 125 " + std::to_string(price)});
    // An action already sped up gets no bubble.
    EXPECT_FALSE(WindowSpeedUp::create(resources().getResourceID("wood"), building_));
    EXPECT_FALSE(WindowSpeedUp::create(resources().getResourceID("wood"), nullptr));
}

// Every kind of job has the bar in the middle of a frame no taller than asked (or than its border
// allows); what the job yields, when it has a picture, sits on the bar's left end, level with
// the bar, clear of the time and of the button, and inside the frame's outline.
TEST_F(SpeedUpTest, TheBarStandsInTheMiddleWithTheYieldOnItsLeftEnd)
{
    // A bounding box is in its parent's coordinates. Both corners are taken to world space so that
    // nodes with different parents can be compared.
    auto onScreen = [](const engine::Node& node) {
        const engine::Rect box = node.getBoundingBox();
        const engine::Vec2 low = node.getParent()->convertToWorldSpace(box.origin);
        const engine::Vec2 high =
            node.getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    struct Job
    {
        kObjectActiveAction action;
        const char* yield; // "" for a job that yields nothing with a picture
    };
    const Job jobs[] = {{kObjectActiveActionDeal, "wood"},
                        {kObjectActiveActionDeal, "gold"},
                        {kObjectActiveActionGrade, ""},
                        {kObjectActiveActionDeal, ""}};
    for (const Job& job : jobs) {
        SCOPED_TRACE(std::string(job.yield) +
                     (job.action == kObjectActiveActionGrade ? " grade" : " deal"));
        building_->setActiveActionType(job.action);
        building_->setObjectActiveDeal(job.action == kObjectActiveActionDeal ? 1 : 0);
        engine::Ref<WindowSpeedUp> bubble = show(job.yield);
        ASSERT_TRUE(bubble);
        screenshot(std::string("bubble-speedup-") + (*job.yield ? job.yield : "none") +
                   (job.action == kObjectActiveActionGrade ? "-grade" : ""));
        engine::Node* back = bubble->getSpeedUpProgress()->getParent();
        auto* frame = dynamic_cast<WindowFrame*>(back->getParent());
        ASSERT_TRUE(frame);
        const engine::Size least = frame->getMinContentSize();
        // 160 by 50 is the size asked for, and the border's minimum wins on each axis separately:
        // a minimum of 120 by 60 would give 160 by 60.
        EXPECT_EQ(frame->getContentSize(),
                  engine::Size(std::max(160.0f, least.width), std::max(50.0f, least.height)));
        EXPECT_EQ(bubble->getContentSize(), frame->getContentSize());
        EXPECT_EQ(back->getPosition(), engine::Vec2(frame->getContentSize().width / 2,
                                                    frame->getContentSize().height / 2));

        const engine::Rect bar = onScreen(*back);
        EXPECT_FALSE(bar.intersectsRect(onScreen(*bubble->getSpeedUpItem()->getNormalImage())));
        engine::Sprite* picture = bubble->getYieldPicture();
        EXPECT_EQ(picture != nullptr, *job.yield != 0);
        if (!picture) {
            // Taken away before the next job, so that one bubble at a time is in the scene and in
            // its screenshot.
            bubble->removeFromParent(true);
            continue;
        }
        const engine::Rect drawn = onScreen(*picture);
        EXPECT_EQ(picture->getParent(), back);
        EXPECT_LT(drawn.getMinX(), bar.getMinX());
        EXPECT_GT(drawn.getMaxX(), bar.getMinX());
        EXPECT_NEAR(drawn.getMidY(), bar.getMidY(), 0.5f);
        // A tenth of the picture hangs over the bar's left end: one 40 wide starts 4 to the left
        // of it.
        EXPECT_NEAR(bar.getMinX() - drawn.getMinX(), 0.1f * drawn.size.width, 0.5f);
        // One second short of an hour, to test the gap with a long time. No frame runs before the
        // check, so the bubble's own update can't replace the text.
        bubble->getTimeLabel()->setString(secondsToString(3599));
        EXPECT_FALSE(drawn.intersectsRect(onScreen(*bubble->getTimeLabel())));
        const engine::Rect outline = frame->getOuterRect();
        const engine::Vec2 low = frame->convertToWorldSpace(outline.origin);
        const engine::Vec2 high =
            frame->convertToWorldSpace({outline.getMaxX(), outline.getMaxY()});
        EXPECT_GE(drawn.getMinY(), low.y);
        EXPECT_LE(drawn.getMaxY(), high.y);
        EXPECT_GE(drawn.getMinX(), low.x);
        bubble->removeFromParent(true);
    }
}

TEST_F(SpeedUpTest, ShortOfCrystalsOpensTheBankAndPaysNothing)
{
    engine::Ref<WindowSpeedUp> bubble = show();
    ASSERT_TRUE(bubble);
    // The price is never below one crystal, so an empty purse is short whatever the design says.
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
    // One second is left, so the bubble must stay; at 600 of 600 nothing is left and it asks to
    // close. Each change is followed by a frame because the bubble notices the time only as frames
    // run.
    building_->setActionProgressTime(599);
    harness().frames(1);
    EXPECT_EQ(map_.closes, 0);
    building_->setActionProgressTime(600);
    harness().frames(1);
    EXPECT_EQ(map_.closes, 1);
    EXPECT_EQ(bubble->getParent(), nullptr);
}
