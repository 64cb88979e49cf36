#include "map/objects/kinds/ObjectTradeShip.h"

#include "engine/render/Texture2D.h"
#include "tests/interface/InterfaceHarness.h"

namespace {

struct ClickCounter : IObjectTradeShipDelegate
{
    void onTradeShipClick() override { ++clicks; }
    int clicks = 0;
};

} // namespace

// A tap counts only when the finger comes down on the ship and lifts on it; the ship shows its
// laden picture as it leaves.
TEST(TradeShip, ATapIsDownAndUpOnTheShip)
{
    interface_test::InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    ClickCounter counter;
    engine::Ref<ObjectTradeShip> ship = ObjectTradeShip::create(&counter);
    ASSERT_TRUE(ship);
    ship->setPosition(200, 100);
    const engine::Rect box = ship->getBoundingBox();
    const engine::Vec2 on(box.getMidX(), box.getMidY());
    const engine::Vec2 off(box.getMaxX() + 5, box.getMidY());
    const struct
    {
        engine::Vec2 down, up;
        int clicks;
    } cases[] = {{on, on, 1}, {off, on, 0}, {on, off, 0}, {off, off, 0}};
    for (const auto& c : cases) {
        counter.clicks = 0;
        ship->onTouchBegan(c.down);
        ship->onTouchEnded(c.up);
        EXPECT_EQ(counter.clicks, c.clicks) << c.down.x << " -> " << c.up.x;
    }
    ship->onTouchEnded(on); // a lift without a touch down
    EXPECT_EQ(counter.clicks, 0);

    engine::Texture2D* empty = ship->getShipSprite()->getTexture();
    ship->startLeave();
    EXPECT_NE(ship->getShipSprite()->getTexture(), empty);
    ship->startArrive();
    EXPECT_EQ(ship->getShipSprite()->getTexture(), empty);
}
