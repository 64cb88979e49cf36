/*
 * Runs one model through its counters, their amounts and the flying amounts; the steps share that
 * model, so resource 4 must be added before its amounts are set.
 */
#include "interface/hud/InterfaceModel.h"

#include <gtest/gtest.h>

// A counter is added once, only counters take amounts, and a flying amount never goes below 0.
TEST(InterfaceModel, KeepsOneCounterEachAndFlyingAmountsAtZeroOrAbove)
{
    engine::Ref<InterfaceModel> model = InterfaceModel::create();
    model->addDisplayedResource(4);
    model->addDisplayedResource(2);
    model->addDisplayedResource(4);
    // IDs keep the order of first adding, not numeric order.
    EXPECT_EQ(model->getDisplayedResourceIDs(), (std::vector<int>{4, 2}));

    model->setDisplayedResourceAmount(7, 30);
    model->setDisplayedResourceMaxAmount(7, 30);
    EXPECT_FALSE(model->isResourceDisplayed(7));
    EXPECT_EQ(model->getDisplayedResourceInfo(7), nullptr);
    EXPECT_EQ(model->getDisplayedResourceAmount(7), 0);

    model->setDisplayedResourceAmount(4, 12);
    model->setDisplayedResourceMinAmount(4, 10);
    model->setDisplayedResourceMaxAmount(4, 20);
    const DisplayedResourceInfo* info = model->getDisplayedResourceInfo(4);
    // Stops the test here on null, since the next lines dereference info.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getAmount(), 12);
    EXPECT_EQ(info->getMinAmount(), 10);
    EXPECT_EQ(info->getMaxAmount(), 20);

    model->increaseDroppingResourceAmount(4, 5);
    model->reduceDroppingResourceAmount(4, 8);
    EXPECT_EQ(model->getDroppingResourceAmount(4), 0);
    // The 5 - 8 above was held at 0, so this gives 0 + 5 + 2 - 3 = 4; a kept -3 would end at 1.
    model->increaseDroppingResourceAmount(4, 5);
    model->increaseDroppingResourceAmount(4, 2);
    model->reduceDroppingResourceAmount(4, 3);
    EXPECT_EQ(model->getDroppingResourceAmount(4), 4);
    EXPECT_EQ(model->getResourceObjectID(4), 0);
}
