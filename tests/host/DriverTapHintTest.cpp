// Where the scripted player's "tap hint" lands: on what the topmost hint arrow points at, the way
// the game's windows, HUD and island hang their arrows.

#include <gtest/gtest.h>

#include "SceneQuery.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/common/ShownScene.h"
#include "voyages/hints/HintArrow.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

engine::MenuItem* button(engine::Menu& menu, const Rect& box)
{
    engine::MenuItem* item = engine::MenuItem::create([](engine::MenuItem*) {});
    item->setContentSize(box.size);
    item->setAnchorPoint({0, 0});
    item->setPosition(box.origin);
    menu.addChild(item);
    return item;
}

HintArrow* arrowOn(engine::Node& holder, const Vec2& at, HintArrowDirection direction)
{
    HintArrow* arrow = HintArrow::createWithDirection(direction);
    arrow->setPosition(at);
    holder.addChild(arrow, 10);
    arrow->startAnimation();
    return arrow;
}

// Frame pixels (y down) of a scene point, on a frame of the design size.
Vec2 frame(const Vec2& scene)
{
    return {scene.x, 720 - scene.y};
}

using DriverTapHint = testsupport::ShownSceneTest;

} // namespace

TEST_F(DriverTapHint, FollowsTheTopmostArrowToWhatItPointsAt)
{
    std::string error;
    EXPECT_FALSE(driver::pointForHint(error));
    EXPECT_EQ(error, "no hint arrow is on screen");

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition({0, 0});
    scene_->addChild(menu);
    // A backdrop that closes the window on a tap outside it is never the target.
    button(*menu, Rect(0, 0, 1280, 720));
    engine::MenuItem* shop = button(*menu, Rect(1100, 40, 80, 60));
    button(*menu, Rect(700, 300, 120, 40)); // the accept button of a plate
    // The building holds its arrow above its roof; what lies under the roof is the building.
    engine::Node* building = engine::Node::create();
    building->setContentSize(Size(160, 120));
    building->setPosition({200, 400});
    scene_->addChild(building);

    struct Case
    {
        const char* what;
        std::function<HintArrow*()> hang;
        Vec2 expected; // in scene points
    };
    const Case cases[] = {
        {"an arrow on a button's top points into that button",
         [&] {
             return arrowOn(*shop, {40, 60}, kHintArrowDown);
         },
         {1140, 70}},
        {"an arrow on a plate, left of a button, points right into it",
         [&] {
             engine::Node* plate = engine::Node::create();
             plate->setContentSize(Size(400, 120));
             plate->setPosition({600, 260});
             scene_->addChild(plate);
             return arrowOn(*plate, {70, 60}, kHintArrowLeft);
         },
         {760, 320}},
        {"an arrow over a building's roof comes down through the building",
         [&] {
             return arrowOn(*building, {80, 132}, kHintArrowDown);
         },
         {280, 460}},
        {"an arrow on a sea chart over a port comes down through the port, not the chart",
         [&] {
             engine::Node* chart = engine::Node::create();
             chart->setContentSize(Size(1280, 720));
             scene_->addChild(chart);
             engine::Node* port = engine::Node::create();
             port->setContentSize(Size(60, 40));
             port->setPosition({900, 100});
             chart->addChild(port);
             return arrowOn(*chart, {930, 148}, kHintArrowDown);
         },
         {930, 120}},
    };
    for (const Case& c : cases) {
        HintArrow* arrow = c.hang();
        show(30);
        auto point = driver::pointForHint(error);
        ASSERT_TRUE(point) << c.what << ": " << error;
        EXPECT_NEAR(point->x, frame(c.expected).x, 1.5) << c.what;
        EXPECT_NEAR(point->y, frame(c.expected).y, 1.5) << c.what;
        arrow->endAnimation();
        show(30);
    }
    EXPECT_FALSE(driver::pointForHint(error)) << "a finished arrow leaves no hint";
}
