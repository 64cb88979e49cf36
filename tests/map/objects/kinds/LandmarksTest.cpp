/*
 * Checks the objects that follow rules of their own: port, castle, rune cave, festive tree,
 * tribune and returned ships. Each test stands its object with the fixture's helpers, calls the
 * upgrade, deal, load or touch steps directly instead of waiting for time to pass, and compares
 * the result with the seeded rows. Pictures are added partway through some tests on purpose,
 * because what is built depends on whether they exist. The exploration test replaces the random
 * source, which the shared tear-down clears.
 */
#include "core/common/GameFunctions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "map/objects/kinds/KindsFixture.h"
#include "map/objects/kinds/ObjectAnomaly.h"
#include "map/objects/kinds/ObjectPort.h"
#include "map/objects/kinds/ObjectShip.h"
#include "map/objects/kinds/ObjectTradeGuild.h"

using engine::Ref;
using engine::Vec2;
using namespace kinds_test;

namespace {

class Landmarks : public KindsTest
{
protected:
    // Clears the source a test has set; otherwise its fixed draw would carry over into the tests
    // that run next.
    void TearDown() override { engine::Random::setSource({}); }
};

} // namespace

TEST_F(Landmarks, PortWorkersClimbTheFreeScaffoldsInOrderAndTheRestStayHidden)
{
    Ref<ObjectPort> port = standing<ObjectPort>(kPort, {11, 44}, 3);
    port->onUpgradeBegan();
    EXPECT_TRUE(port->getScaffolds().empty()); // no scaffold pictures: none stand
    addFrames({"scaffold_01.png", "scaffold_02.png"});
    // The second call finds the frames and builds the three scaffolds of grade 3. They start fully
    // transparent and fade in when a worker arrives.
    port->onUpgradeBegan();
    ASSERT_EQ(port->getScaffolds().size(), 3u);
    for (const auto& scaffold : port->getScaffolds()) EXPECT_EQ(scaffold.sprite->getOpacity(), 0);

    // Places in the object's own coordinates, in the order they are taken: the middle one first,
    // then the right, then the left.
    const Vec2 expected[] = {{137.5f, 137.5f}, {209.5f, 152}, {65.5f, 116}};
    std::vector<Ref<Crew>> crew;
    for (const Vec2& at : expected) {
        crew.push_back(arrive(*port));
        EXPECT_EQ(crew.back()->getPosition(), port->convertObjectToMapPos(at));
        EXPECT_TRUE(crew.back()->isVisible());
    }
    EXPECT_GT(port->getScaffolds()[0].sprite->getNumberOfRunningActions(), 0u); // fading in
    // All three scaffolds are taken, so the fourth worker is counted but not shown.
    Ref<Crew> fourth = arrive(*port);
    EXPECT_FALSE(fourth->isVisible());
    EXPECT_EQ(port->getArrivedCount(), 4);

    port->onUpgradeFinished();
    EXPECT_TRUE(port->getScaffolds().empty());
    EXPECT_EQ(port->getArrivedCount(), 0);
    // The achievement holds the port's grade, 3, and not the number of upgrades, which is one.
    EXPECT_EQ(achievement(kAchievementUpgradePort), 3);
}

TEST_F(Landmarks, CastleScaffoldsGrowWithTheGradeAndStandFromTheTop)
{
    addFrames({"scaffold_01.png", "scaffold_02.png"});
    Ref<ObjectStatic> castle = standing<ObjectStatic>(kCastle, {20, 30}, 1);
    const float h = castle->getContentSize().height;
    const struct
    {
        // Grades 1 and 6 lie outside the range that has scaffolds and give none. Each call
        // replaces the earlier set: grade 3 after grade 2 leaves 4 standing, not 7.
        int grade;
        size_t count;
    } cases[] = {{1, 0}, {2, 3}, {3, 4}, {4, 5}, {5, 7}, {6, 0}};
    for (const auto& c : cases) {
        castle->setObjectGrade(c.grade);
        castle->onUpgradeBegan();
        EXPECT_EQ(castle->getScaffolds().size(), c.count) << c.grade;
    }
    castle->setObjectGrade(3);
    castle->onUpgradeBegan();
    // Index 3 is the last of grade 3's four scaffolds. Its height is measured down from the top
    // edge, so it follows the height of the castle's content.
    EXPECT_EQ(castle->getScaffolds()[3].sprite->getPosition(), Vec2(339, h - 356.5f));
    // The castle's table row says 4 by 4 tiles, so the 10 does not come from there.
    EXPECT_EQ(castle->getApproachPoint(), Vec2(0, 10)); // the castle always stands on 10 x 10
}

TEST_F(Landmarks, LoadingSetsTheCastleAlwaysAndThePortOnlyAfterTheIntro)
{
    Ref<ObjectStatic> castle = standing<ObjectStatic>(kCastle, {20, 30}, 3);
    Ref<ObjectPort> port = standing<ObjectPort>(kPort, {11, 44}, 2);
    // The returned objects are not needed; loading alone sets the achievements. The port's stays
    // at 0 until the intro is passed, and the same saved row then gives 2.
    reloaded(castle->getObjectUniqueID());
    reloaded(port->getObjectUniqueID());
    EXPECT_EQ(achievement(kAchievementUpgradeCastle), 3);
    EXPECT_EQ(achievement(kAchievementUpgradePort), 0);
    setIntroPassed(true);
    reloaded(port->getObjectUniqueID());
    EXPECT_EQ(achievement(kAchievementUpgradePort), 2);
    // Grade pictures show the grade before while one is being built.
    port->setBuildStage(kBuildStageHalf);
    EXPECT_EQ(port->getImageFileName(), "port_1.png");
}

TEST_F(Landmarks, ExplorationDropsEachPackOnADrawWithinItsRate)
{
    resources().setResourceLimit(kWood, 100);
    resources().setResourceLimit(kFood, 100);
    Ref<ObjectAnomaly> cave = standing<ObjectAnomaly>(kRuneCave);
    // A pack drops when the roll is not above its chance. Food has chance 0, so it needs a roll of
    // exactly 0; draw 100 counts as 0 too, while 50 and 199 miss. Wood has chance 100 and drops
    // each time.
    const struct
    {
        uint32_t draw;
        int wood, food;
    } cases[] = {{0, 3, 2}, {100, 3, 2}, {50, 3, 0}, {199, 3, 0}};
    int explored = 0;
    for (const auto& c : cases) {
        // The draw is copied into the source because the source stays set until TearDown, when
        // this table no longer exists.
        engine::Random::setSource([draw = c.draw] { return draw; });
        cave->startDeal(1);
        cave->onDealFinished(1);
        // Each deal replaces the yield of the one before, so wood stays at 3 over the four rounds
        // instead of adding up. That is also why the collect at the end brings just 3.
        EXPECT_EQ(cave->getDealRevenue().getResourceAmount(kWood), c.wood) << c.draw;
        EXPECT_EQ(cave->getDealRevenue().getResourceAmount(kFood), c.food) << c.draw;
        EXPECT_EQ(cave->getDealRevenue().getMainResourceID(), kWood);
        EXPECT_FALSE(cave->getDealRevenue().hasResource(kRelic)); // no quest seeks one here
        EXPECT_EQ(cave->getActiveActionType(), kObjectActiveActionNone);
        EXPECT_EQ(achievement(kAchievementExploreRuneCave), ++explored);
    }
    EXPECT_TRUE(ObjectAnomaly::packDrops(0, 0));
    EXPECT_FALSE(ObjectAnomaly::packDrops(0, 1));
    EXPECT_TRUE(ObjectAnomaly::packDrops(100, 99));

    collect(*cave);
    EXPECT_EQ(amount(kWood), 3);
    EXPECT_TRUE(stored(*cave).getDealRevenue().empty());
}

// A find that did not drop leaves a yield without its main resource, and a stored yield keeps no
// mark for a main resource it does not hold. After a restart the bubble and the collect badge
// show what did drop, never a nameless icon.
TEST_F(Landmarks, AYieldWithoutItsFindIsShownByWhatDropped)
{
    addBadgeFrames();
    addIconPictures();
    addPicture("resources/icons/food.png");
    resources().setResourceLimit(kFood, 100);
    Ref<ObjectAnomaly> cave = standing<ObjectAnomaly>(kRuneCave);
    // Names wood as the main resource but holds only food, as when the main pack has not dropped.
    ResBundle found;
    found.setMainResourceID(kWood);
    found.addResource(ResPack(kFood, 2));
    cave->setDealRevenue(found);
    cave->saveObject();
    // Empties the list of missing files, so that the check further down sees only what the reload
    // and the collect looked for.
    engine::takeMissing(engine::MissingKind::kFile);

    Ref<ObjectAnomaly> loaded = reloaded<ObjectAnomaly>(cave->getObjectUniqueID());
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->getDealRevenue().getResourceAmount(kFood), 2);
    loaded->handleInteraction();
    ASSERT_NE(loaded->getCollectBar(), nullptr);
    EXPECT_EQ(amount(kFood), 2);
    for (const std::string& name : engine::takeMissing(engine::MissingKind::kFile))
        EXPECT_EQ(name.find("resources/icons/"), std::string::npos) << name;

    // The main resource is shown if it is held. Otherwise the first pack with an amount above 0 is
    // shown, and if there is none, the first pack listed: the last row holds 0 food and still
    // shows food.
    struct Case
    {
        int main, first, firstAmount, second, secondAmount, shown;
    } cases[] = {{kWood, kFood, 2, kWood, 3, kWood},
                 {kWood, kFood, 2, 0, 0, kFood},
                 {0, kFood, 0, kWood, 1, kWood},
                 {kWood, kFood, 0, 0, 0, kFood}};
    for (const Case& c : cases) {
        ResBundle bundle;
        bundle.setMainResourceID(c.main);
        bundle.addResource(ResPack(c.first, c.firstAmount));
        bundle.addResource(ResPack(c.second, c.secondAmount));
        EXPECT_EQ(bundle.getShownResourceID(), c.shown) << c.main << " " << c.first;
    }
    EXPECT_EQ(ResBundle().getShownResourceID(), 0);
}

TEST_F(Landmarks, TheFestiveTreeGivesEachGradesRevenueAndThenLoopsItsDeal)
{
    resources().setResourceLimit(kGold, 100000);
    Ref<CMapObjectStatic> tree = standing(kFestiveTree, {10, 40}, 1);
    // The yield appears as the upgrade ends, without a deal. The tree then stays idle until the 7
    // gold is collected, which makes 1007, and the collect itself starts the next deal.
    tree->onUpgradeFinished();
    EXPECT_EQ(tree->getDealRevenue().getResourceAmount(kGold), 7);
    EXPECT_EQ(tree->getActiveActionType(), kObjectActiveActionNone);
    collect(*tree);
    EXPECT_EQ(amount(kGold), 1007);
    EXPECT_EQ(tree->getActiveActionType(), kObjectActiveActionDeal);
    EXPECT_FALSE(tree->canEnterState(kMapObjectStateSale));
}

TEST_F(Landmarks, TheTribuneRisesForFreeOnce)
{
    Ref<ObjectTribune> tribune = standing<ObjectTribune>(kTribune, {30, 50}, 0);
    // The tribune has no cost rows, so the call goes from grade 0 to 1 at once: no action is left
    // running, the row is saved and the 1000 gold is untouched.
    tribune->startUpgrade();
    EXPECT_EQ(tribune->getObjectGrade(), 1);
    EXPECT_EQ(stored(*tribune).getGrade(), 1);
    EXPECT_EQ(tribune->getActiveActionType(), kObjectActiveActionNone);
    EXPECT_EQ(amount(kGold), 1000);
    EXPECT_EQ(tribune->getImageFileName(), "tribune_1.png");
}

TEST_F(Landmarks, AReturnedShipSailsTheLargestClassItsPortAllowsAndRocks)
{
    EXPECT_EQ(ObjectShip::create(kUnchartedPort), nullptr); // no voyage record
    EXPECT_EQ(ObjectShip::create(kHarbourTown), nullptr);   // no picture yet
    addPicture("ships/galleon_0.png", 40, 30);
    addIconPictures();

    Ref<ObjectShip> ship = ObjectShip::create(kHarbourTown); // class 7 sails as class 5
    ASSERT_TRUE(ship);
    EXPECT_EQ(ship->getPortID(), kHarbourTown);
    // The ship takes the size of its picture, 40 by 30, and its sprite sits in the middle at (20,
    // 15).
    EXPECT_EQ(ship->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(ship->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(ship->getShipSprite()->getPosition(), Vec2(20, 15));
    EXPECT_EQ(ship->getShipSprite()->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(ship->getRevenue().empty());
    EXPECT_FALSE(ship->checkDropOverage());

    // Touches count only while its icon shows, and only on the ship.
    ship->setPosition(Vec2(100, 100));
    // Anchored at its middle and placed at (100, 100), the ship covers x from 80 to 120 and y from
    // 85 to 115. So (10, 10) misses and (110, 105) hits. An ended touch counts only after one has
    // begun on the ship.
    EXPECT_FALSE(ship->onTouchBegan(Vec2(100, 100)));
    ship->addFloatingIcon();
    EXPECT_FALSE(ship->onTouchBegan(Vec2(10, 10)));
    EXPECT_FALSE(ship->onTouchEnded(Vec2(100, 100))); // no touch was started
    EXPECT_TRUE(ship->onTouchBegan(Vec2(100, 100)));
    EXPECT_TRUE(ship->onTouchEnded(Vec2(110, 105)));
}
