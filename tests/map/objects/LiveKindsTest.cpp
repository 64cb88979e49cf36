/*
 * Checks the edge rules, traits, flights, idle moves and expiring reward of the animals and people
 * that live on the map. The fixture makes a graphics context and generates a 2208 x 924 grid
 * before each test, as that grid is shared and one test turns most of it to water. The edge test
 * asks about loose cells made here, while the others drive whole objects by calling startMoving,
 * processIdleState or update themselves. Fades advance when run() steps the shared action manager,
 * and the reward's time when the manual clock is moved.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "core/tables/objects/ObjectInfo.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "map/grid/CCGrid.h"
#include "map/objects/live/EventCharacters.h"
#include "map/objects/live/Fauna.h"
#include "map/objects/live/StoryPersons.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Ref;
using engine::Vec2;
using namespace testsupport;

namespace {

Ref<CMapObjectStatic> objectOfType(kObjectType type)
{
    ObjectInfo info;
    info.type = type;
    info.size = engine::Size(1, 1);
    return CMapObjectStatic::createWithObjectInfo<CMapObjectStatic>(&info);
}

// The cell belongs to no grid. Its object comes as a plain pointer, so the caller keeps the Ref:
// the edge test declares its objects before its cases, and they outlive the cells.
Ref<CMapGridCell> gridCell(kCCMapGridCellType type, bool locked = false,
                           CMapObjectStatic* object = nullptr)
{
    Ref<CMapGridCell> made = CMapGridCell::create();
    made->cellType = type;
    made->isLocked = locked;
    made->mapObject = object;
    return made;
}

constexpr auto kLand = kCCMapGridCellTypeLand;
constexpr auto kWater = kCCMapGridCellTypeWater;

class LiveKinds : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here also skips the test body, so no test runs without a graphics
        // context.
        ASSERT_TRUE(context_.ready()) << context_.error();
        CCGrid::sharedGrid().generateMapGrid(engine::Size(2208, 924));
    }

    static void run(float seconds)
    {
        // Steps the actions in frames of 1/60 s, so run(0.6f) takes about 36. It does not call
        // update() on objects; a test that needs that calls it itself.
        for (float t = 0; t < seconds; t += 1.0f / 60)
            engine::Director::shared().getActionManager().update(1.0f / 60);
    }

    GLTestContext context_{16, 16};
};

} // namespace

// A creature needs land on at least one side and ignores locks. A person needs unlocked land on at
// least one side, so locked land beside open land passes but locked land beside water fails. Both
// are refused inside one building, along a fence and between port and water. The bird passes in
// each case, even between two null cells.
TEST_F(LiveKinds, AnimalsAndPeopleCrossOnlyTheEdgesTheyMay)
{
    Ref<CMapObjectStatic> port = objectOfType(kObjectTypePort);
    Ref<CMapObjectStatic> house = objectOfType(kObjectTypeDwelling);
    // Two separate fences, and two roads below, show that the type decides there; the house case
    // puts one and the same object on both sides.
    Ref<CMapObjectStatic> fenceA = objectOfType(kObjectTypeFence);
    Ref<CMapObjectStatic> fenceB = objectOfType(kObjectTypeFence);
    Ref<CMapObjectStatic> roadA = objectOfType(kObjectTypeRoad);
    Ref<CMapObjectStatic> roadB = objectOfType(kObjectTypeRoad);
    struct Case
    {
        const char* what;
        Ref<CMapGridCell> a, b;
        bool creature, person;
    } cases[] = {
        {"open land", gridCell(kLand), gridCell(kLand), true, true},
        {"along the shore", gridCell(kLand), gridCell(kWater), true, true},
        {"between two water cells", gridCell(kWater), gridCell(kWater), false, false},
        {"land beside the grid's rim", gridCell(kLand), nullptr, true, true},
        {"beyond the grid", nullptr, nullptr, false, false},
        {"between two locked cells", gridCell(kLand, true), gridCell(kLand, true), true, false},
        {"locked land by the water", gridCell(kLand, true), gridCell(kWater), true, false},
        {"water by locked land", gridCell(kWater), gridCell(kLand, true), true, false},
        {"locked land at the rim", gridCell(kLand, true), nullptr, true, false},
        {"into open land from a locked cell", gridCell(kLand, true), gridCell(kLand), true, true},
        {"through one building", gridCell(kLand, false, house.get()),
         gridCell(kLand, false, house.get()), false, false},
        {"along a fence line", gridCell(kLand, false, fenceA.get()),
         gridCell(kLand, false, fenceB.get()), false, false},
        {"along a road", gridCell(kLand, false, roadA.get()), gridCell(kLand, false, roadB.get()),
         true, true},
        {"from the water onto the port", gridCell(kWater), gridCell(kLand, false, port.get()),
         false, false},
        {"from the port into the water", gridCell(kLand, false, port.get()), gridCell(kWater),
         false, false},
        {"past the port on land", gridCell(kLand, false, port.get()), gridCell(kLand), true, true},
    };
    Ref<ObjectLiveCrab> crab = ObjectLiveCrab::create();
    Ref<ObjectLiveHero> hero = ObjectLiveHero::create();
    Ref<ObjectLiveAlbatross> bird = ObjectLiveAlbatross::create();
    for (const Case& c : cases) {
        EXPECT_EQ(crab->canMoveBetweenCells(c.a.get(), c.b.get()), c.creature) << c.what;
        EXPECT_EQ(hero->canMoveBetweenCells(c.a.get(), c.b.get()), c.person) << c.what;
        EXPECT_TRUE(bird->canMoveBetweenCells(c.a.get(), c.b.get())) << c.what;
    }
}

TEST_F(LiveKinds, KindsCarryTheirNamesSpeedsAndTags)
{
    // The speeds can be compared with EXPECT_EQ because 9.5, 10.5, 62.5 and the others are exact
    // in binary floating point. The bird has tag 13, the walkers share 14.
    struct Case
    {
        Ref<CMapObjectLive> live;
        const char* name;
        float walk;
        int tag;
    } cases[] = {
        {ObjectLiveCounselor::create(), "counselor", 9.5f, 14},
        {ObjectLivePrincess::create(), "princess", 9.5f, 14},
        {ObjectLiveHero::create(), "hero", 8.f, 14},
        {ObjectLiveRabbit::create(), "rabbit", 10.5f, 14},
        {ObjectLiveCrab::create(), "crab", 6.f, 14},
        {ObjectLiveTurtle::create(), "turtle", 1.f, 14},
        {ObjectLiveAlbatross::create(), "albatross", 62.5f, 13},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.live) << c.name;
        EXPECT_EQ(c.live->getObjectName(), c.name);
        EXPECT_EQ(c.live->getWalkSpeed(), c.walk) << c.name;
        EXPECT_EQ(c.live->getRunSpeed(), 75.f) << c.name;
        EXPECT_EQ(c.live->getTag(), c.tag) << c.name;
    }
}

TEST_F(LiveKinds, AnAlbatrossCrossesTheMapAndNeverTwiceTheSameWay)
{
    const engine::Size map = CCGrid::sharedGrid().getMapContentSize();
    Ref<ObjectLiveAlbatross> bird = ObjectLiveAlbatross::create();
    bird->setContentSize(engine::Size(40, 20));
    // The seed makes the forty draws repeatable. Each direction is compared with the one just
    // before it, so an older one may come back; starting from kDirectionNone also demands that the
    // first flight picks a direction.
    engine::Random::seed(7);
    int previous = kDirectionNone;
    for (int flight = 0; flight < 40; ++flight) {
        bird->startMoving();
        ASSERT_NE(bird->getFlightDirection(), previous);
        previous = bird->getFlightDirection();
        ASSERT_EQ(bird->getPath().size(), 0u); // its single point is on its way already
        EXPECT_EQ(bird->getState(), kMapObjectLiveStateBusy);
        // Ends this flight so that the next startMoving begins with no action left over.
        bird->stopAllActions();
    }

    // The flight ends where its line leaves the area through the far side or top or bottom.
    const engine::Rect area(-40, -20, map.width + 80, map.height + 40);
    Vec2 end;
    // The start lies 120 above the area's bottom at -20, and the direction falls as fast as it
    // goes left, so x loses 120 as well.
    ASSERT_TRUE(
        ObjectLiveAlbatross::flightEnd(Vec2(map.width + 80, 100), Vec2(-0.5f, -0.5f), area, end));
    EXPECT_FLOAT_EQ(end.y, -20); // down-left from low on the right: out through the bottom
    EXPECT_FLOAT_EQ(end.x, map.width + 80 - 120);
    ASSERT_TRUE(ObjectLiveAlbatross::flightEnd(Vec2(-40, 100), Vec2(0.5f, 0.5f), area, end));
    EXPECT_FLOAT_EQ(end.y, map.height + 20); // up-right from low on the left: out at the top
    // With a zero direction the line never leaves the area, so there is no end to report.
    EXPECT_FALSE(ObjectLiveAlbatross::flightEnd(Vec2(-40, 100), Vec2(0, 0), area, end));
}

TEST_F(LiveKinds, AStrandedWalkerClimbsOutUnseenAndAHiddenPersonReappearsOnItsGoal)
{
    // Water everywhere but the top rows: walkers below find their goals up there but no way.
    CCGrid& grid = CCGrid::sharedGrid();
    for (int row = 4; row < CCGrid::kRows; ++row)
        for (int column = 0; column < CCGrid::kColumns; ++column)
            grid.getCellAtGridPoint(Vec2(column, row))->cellType = kWater;
    const Vec2 stranded = grid.convertGridToMapPos(Vec2(20, 40));

    Ref<ObjectLiveTurtle> turtle = ObjectLiveTurtle::create();
    turtle->setPosition(stranded);
    // One idle call moves the turtle a single row up, from 40 to 39, and makes it invisible while
    // it is out on the water.
    turtle->processIdleState();
    EXPECT_EQ(turtle->getPosition(), grid.convertGridToMapPos(Vec2(20, 39)));
    EXPECT_EQ(turtle->getOpacity(), 0);

    Ref<ObjectLiveHero> hero = ObjectLiveHero::create();
    hero->onEnter();
    hero->setPosition(stranded);
    hero->setOpacity(0);
    // The qualified call bypasses virtual dispatch, so the version of CMapObjectLivePerson runs
    // even if the hero overrides it.
    hero->CMapObjectLivePerson::processIdleState();
    EXPECT_LE(grid.convertMapToGridPos(hero->getPosition()).y, 4); // on its goal by the land
    run(0.6f);
    EXPECT_EQ(hero->getOpacity(), 255);
    hero->onExit();
}

TEST_F(LiveKinds, ARabbitsRewardExpiresWhileItKeepsHopping)
{
    engine::FileUtils::shared().addSearchPath(scratchFolder(), true);
    std::filesystem::create_directories(scratchFolder() + "interface/settler_deal");
    writeSolid("interface/settler_deal/cloud.png", 20, 12, {255, 255, 255, 255});
    engine::ManualClock clock(1.7e9);
    Ref<ObjectLiveRabbit> rabbit = ObjectLiveRabbit::create();
    // Gives the rabbit a 16 x 16 touch area; (8, 8) below is its middle.
    rabbit->setContentSize(engine::Size(16, 16));
    rabbit->onEnter();
    rabbit->addEventDrop(ResPack(1, 5), 60);
    EXPECT_EQ(rabbit->getStateRabbitReward(), ObjectLiveRabbit::kRewardCarrying);
    ASSERT_TRUE(rabbit->getEventReward().getCloud());
    EXPECT_EQ(rabbit->getEventReward().getReward().getRate(), 100);

    engine::Touch touch(1, rabbit->convertToWorldSpace(Vec2(8, 8)));
    EXPECT_TRUE(rabbit->onTouchBegan(&touch));

    // The reward lasts 60 s, so 61 puts the clock just past its end. The update gets a step of
    // 1/60 s, which shows that expiry goes by the clock and not by summed frames.
    clock.advance(61);
    rabbit->update(1.0f / 60);
    EXPECT_EQ(rabbit->getStateRabbitReward(), ObjectLiveRabbit::kRewardNone);
    EXPECT_FALSE(rabbit->getEventReward().getCloud());
    EXPECT_FALSE(rabbit->onTouchBegan(&touch));
    EXPECT_FALSE(rabbit->onTouchEnded(&touch));
    rabbit->onExit();
}
