/*
 * Checks the chart's spot nodes by themselves, without the world map view that normally holds
 * them. Setters are called twice with the same value and then with a new one, and the pointers to
 * the child sprites tell whether a node kept its picture or built another. Touches are handed
 * straight to the node's handlers, and their return values are compared with what reached the
 * observer. The harness comes first in each test, since the nodes draw on its loaded tables and
 * art.
 */
#include "voyages/worldmap/view/SpotNodes.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "tests/voyages/worldmap/ChartHarness.h"

using worldmap_test::ChartHarness;

namespace {

// Records taps in order with id and type, so a test can check both what was reported and that
// nothing more was.
struct TapLog : IWorldMapSpotNodeObserver
{
    std::vector<std::pair<int, kWorldMapSpotType>> taps;
    void onWorldMapSpotTouched(int objectId, kWorldMapSpotType type) override
    {
        taps.emplace_back(objectId, type);
    }
};

// A node on a scene of its own, at the screen's centre.
template <class NodeT>
engine::Ref<NodeT> placed(IWorldMapSpotNodeObserver* observer)
{
    // A failed create is passed on as null for the caller to assert on. The node gets no parent,
    // so its position is already in screen points: 256, 192 is the middle of 512 by 384.
    engine::Ref<NodeT> node = NodeT::create(observer);
    if (node) node->setPosition(256, 192);
    return node;
}

} // namespace

TEST(WorldMapSpotNodes, APortRedrawsOnlyWhatChanged)
{
    ChartHarness harness;
    ASSERT_TRUE(harness.ready());
    engine::Ref<CPortNode> port = placed<CPortNode>(nullptr);
    ASSERT_TRUE(port);
    EXPECT_EQ(port->getType(), kWorldMapSpotTypePort);
    port->setDisplayedName("Cove");
    port->setReputationGrade(2);
    engine::Scale9Sprite* ribbon = port->getRibbon();
    ASSERT_TRUE(ribbon);
    EXPECT_EQ(port->getNameLabel()->getParent(), ribbon) << "the name hangs in the ribbon";
    port->setReputationGrade(2);
    EXPECT_EQ(port->getRibbon(), ribbon);
    port->setReputationGrade(3);
    EXPECT_NE(port->getRibbon(), ribbon);
    // The label has to move to the new ribbon, or the name would go away with the old one.
    EXPECT_EQ(port->getNameLabel()->getParent(), port->getRibbon());

    const int wood = ManagerResources::sharedManager().getResourceID("wood");
    port->setResourceID(wood);
    engine::Sprite* icon = port->getResourceIcon();
    ASSERT_TRUE(icon);
    port->setResourceID(wood);
    EXPECT_EQ(port->getResourceIcon(), icon);

    // A long name widens the ribbon to the name plus 8.
    const float plain = port->getRibbon()->getContentSize().width;
    port->setDisplayedName("The Very Long Name Of A Faraway Harbour");
    const float label = port->getNameLabel()->getContentSize().width;
    // Guards the check below: a name no wider than the plain ribbon would not show any widening.
    ASSERT_GT(label, plain);
    EXPECT_FLOAT_EQ(port->getRibbon()->getContentSize().width, label + 8);
}

TEST(WorldMapSpotNodes, AnEnemySpotShowsItsEnemyAndKeepsItsSizeWhenEmpty)
{
    ChartHarness harness;
    ASSERT_TRUE(harness.ready());
    engine::Ref<CEnemySpotNode> spot = placed<CEnemySpotNode>(nullptr);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->getPicture(), nullptr);
    spot->setEnemyType(kEnemyTypePirates);
    engine::Sprite* pirates = spot->getPicture();
    ASSERT_TRUE(pirates);
    EXPECT_EQ(spot->getCaption(), "Pirates");
    spot->setEnemyType(kEnemyTypePirates);
    EXPECT_EQ(spot->getPicture(), pirates);
    spot->setEnemyType(kEnemyTypeNavyFleet);
    ASSERT_TRUE(spot->getPicture());
    EXPECT_NE(spot->getPicture(), pirates);
    // Taken while the navy picture is up, to compare once the picture is gone.
    const engine::Size size = spot->getContentSize();
    spot->setEnemyType(kEnemyTypeNone);
    EXPECT_EQ(spot->getPicture(), nullptr);
    EXPECT_EQ(spot->getContentSize(), size);
}

// Only a visible, unlocked node takes a touch inside its box; without an observer it still does.
TEST(WorldMapSpotNodes, TouchesAreTakenOnlyByAnOpenNode)
{
    ChartHarness harness;
    ASSERT_TRUE(harness.ready());
    TapLog log;
    engine::Ref<CEventPortNode> fair = placed<CEventPortNode>(&log);
    ASSERT_TRUE(fair);
    fair->setObjectID(42);
    const engine::Vec2 inside = ChartHarness::onScreen(*fair);
    // A full width from the centre is half a width past the right edge: for a node 60 wide at 256,
    // the edge is at 286 and this point at 316.
    const engine::Vec2 outside = inside + engine::Vec2{fair->getContentSize().width, 0};
    engine::Touch in(1, inside), out(2, outside);

    EXPECT_FALSE(fair->onTouchEnded(&out));
    EXPECT_TRUE(fair->onTouchBegan(&in));
    EXPECT_TRUE(fair->onTouchEnded(&in));
    // One entry after three calls: neither the release outside nor the touch that began inside is
    // reported, just the release inside.
    ASSERT_EQ(log.taps.size(), 1u);
    EXPECT_EQ(log.taps[0], std::make_pair(42, kWorldMapSpotTypeEventPort));

    fair->setLocked(true);
    EXPECT_FALSE(fair->onTouchBegan(&in));
    EXPECT_FALSE(fair->onTouchEnded(&in));
    fair->setLocked(false);
    // Unlocked again first, so that being hidden is the sole reason for the refusal.
    fair->setVisible(false);
    EXPECT_FALSE(fair->onTouchEnded(&in));
    EXPECT_EQ(log.taps.size(), 1u);

    engine::Ref<CEventPortNode> lone = placed<CEventPortNode>(nullptr);
    EXPECT_TRUE(lone->onTouchEnded(&in));
}
