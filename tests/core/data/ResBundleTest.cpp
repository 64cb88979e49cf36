/*
 * Checks how a bundle merges, subtracts and copies its packs, which are kept one per resource in
 * the order they were first added.
 */
#include "core/data/ResBundle.h"

#include <gtest/gtest.h>

namespace {
constexpr int kWood = 3, kStone = 5, kGold = 1;
}

TEST(ResBundle, MergesRepeatedResourcesInFirstAddedOrder)
{
    ResBundle bundle;
    bundle.addResource(ResPack(kStone, 10, 1, 50));
    bundle.addResource(ResPack(kWood, 4));
    bundle.addResource(ResPack(kStone, 3, 2, 70));
    // Packs whose ID is zero or negative are ignored, so the size stays 2.
    bundle.addResource(ResPack(0, 99));
    bundle.addResource(ResPack(-2, 99));

    ASSERT_EQ(bundle.size(), 2u);
    // Amounts add up, 10 + 3 = 13, and so do the third values, 1 + 2 = 3, while the last value is
    // the newer pack's 70.
    EXPECT_EQ(bundle[0u], ResPack(kStone, 13, 3, 70));
    EXPECT_EQ(bundle[1u], ResPack(kWood, 4));
    EXPECT_EQ(bundle.getResourceAmount(kGold), 0);

    const ResBundle& constant = bundle;
    // An index past the end gives a default pack, through a const bundle or not.
    EXPECT_EQ(constant[3u], ResPack());
    EXPECT_EQ(bundle[3u].getRate(), 100);
}

TEST(ResBundle, SubtractsOnlyItsOwnResources)
{
    ResBundle have;
    have.setMainResourceID(kWood);
    have.addResource(ResPack(kWood, 10));
    have.addResource(ResPack(kStone, 5));
    ResBundle take;
    take.addResource(ResPack(kStone, 7));
    take.addResource(ResPack(kGold, 1));

    const ResBundle rest = have - take;
    EXPECT_EQ(rest.getMainResourceID(), kWood);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0u], ResPack(kWood, 10));
    // The result may go below zero, 5 - 7 = -2, and gold, which only the other bundle has, is not
    // added.
    EXPECT_EQ(rest[1u], ResPack(kStone, -2));
}

TEST(ResBundle, CopiesAreIndependent)
{
    ResBundle original;
    original.setMainResourceID(kGold);
    original.addResource(ResPack(kGold, 7));
    ResBundle copy(original);
    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(copy.getMainResourceID(), 0);
    EXPECT_EQ(original.getResourceAmount(kGold), 7);
    EXPECT_EQ(original.getMainResourceID(), kGold);
}
