/*
 * Seeds a small resource economy and its pictures, then reads back the nodes that the cost and
 * revenue displays build from it. The fixture prepares tables, managers and icon files in that
 * order; the tests then inspect child order, positions, texts and colours without running a scene.
 * What the player can afford follows from the seeded store.
 */
#include "interface/factory/CostDisplay.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "interface/widgets/ProgressWidgets.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"
#include "support/common/TestPictures.h"

#include <filesystem>

namespace {

// These ids must match the idx values of the seeded resource rows; the store row names gold by its
// literal 1.
enum : int { kGold = 1, kTime = 3, kWood = 4 };

// Gold, time and wood, with 20 gold in store and no wood, each with its icon.
class CostDisplayTest : public TableTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the seeding and the file folder below come from it.
        TableTest::SetUp();
        seed("rec_type", dict("idx=21;name_admin=produced_resource") +
                             dict("idx=22;name_admin=static_resource"));
        auto resource = [](int id, const char* name, int type, int priority) {
            return dict("idx=" + std::to_string(id) + ";name_admin=" + name +
                        ";rec_type_idx=" + std::to_string(type) +
                        ";rate_crystal=1;priority_use=" + std::to_string(priority));
        };
        // Time has the lowest priority number, so it would take the first cell if it were not left
        // out.
        seed("resource", resource(kGold, "gold", 21, 2) + resource(kTime, "time", 22, 1) +
                             resource(kWood, "wood", 21, 3));
        seed("u_resource", dict("resource_idx=1;am_resource=20;am_extra=0;production_state=0"));
        // The results are dropped: the calls matter only for bringing the managers up before the
        // load and init below, which in turn need the rows seeded above.
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        for (const char* kind : {"icons", "images"}) {
            std::filesystem::create_directories(folder_.file(std::string("resources/") + kind));
            for (const char* name : {"gold", "time", "wood"}) {
                std::filesystem::copy_file(
                    testsupport::writeSolid(std::string(kind) + name + ".png", 10, 12,
                                            {200, 200, 0, 255}),
                    folder_.file(std::string("resources/") + kind + "/" + name + ".png"));
            }
        }
    }
    // Built with the fixture, so the surface exists before SetUp runs.
    testsupport::GLTestContext gl_{64, 64};
};

} // namespace

// Of three costs two are shown: gold at 5 is covered by the 20 in store, wood at 10 is not covered
// at all.
TEST_F(CostDisplayTest, LeavesTimeOutAndMarksWhatThePlayerLacks)
{
    ASSERT_TRUE(gl_.ready());
    engine::Ref<engine::Node> node = engine::Node::create();
    ResBundle cost;
    cost.addResource(ResPack(kTime, 60));
    cost.addResource(ResPack(kGold, 5));
    cost.addResource(ResPack(kWood, 10));
    displayActionCosts(node, cost, engine::Rect(0, 0, 100, 40), false, true, 2);

    std::vector<engine::Sprite*> icons;
    std::vector<engine::Label*> amounts;
    // Splitting by type keeps the child order within each list, so icon and amount at the same
    // index belong to the same resource.
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child))
            amounts.push_back(label);
        else if (auto* icon = dynamic_cast<engine::Sprite*>(child))
            icons.push_back(icon);
    }
    ASSERT_EQ(icons.size(), 2u);
    ASSERT_EQ(amounts.size(), 2u);
    // Gold comes first by priority and takes the first cell; wood the second.
    EXPECT_EQ(icons[0]->getPosition(), engine::Vec2(0, 40));
    // Half of the 100 wide area further on, at the same height.
    EXPECT_EQ(icons[1]->getPosition(), engine::Vec2(50, 40));
    EXPECT_EQ(amounts[0]->getString(), "5");
    EXPECT_EQ(amounts[0]->getTextColor(), (engine::Color4B{255, 240, 100, 255}));
    EXPECT_EQ(amounts[1]->getString(), "10");
    EXPECT_EQ(amounts[1]->getTextColor(), (engine::Color4B{230, 15, 25, 255}));
    // The lacking amount has a pale rim, so that it reads on red cloth; the other has none.
    EXPECT_EQ(amounts[0]->getOutlineSize(), 0);
    EXPECT_GT(amounts[1]->getOutlineSize(), 0);

    engine::Ref<engine::Node> revenue = engine::Node::create();
    ResBundle yield;
    yield.addResource(ResPack(kGold, 25));
    yield.setMainResourceID(kGold);
    displayMainRevenue(revenue, yield, {50, 10}, false, true);
    // Also guards the next line, which takes the last child to be the amount label without
    // checking its type.
    ASSERT_EQ(revenue->getChildrenCount(), 3u);
    EXPECT_EQ(static_cast<engine::Label*>(revenue->getChildren().back())->getString(), "+25");
}

// A new node shows a gain with a plus at full size; the spent type turns the sign and shrinks it
// to 0.6, and the plain type shows the bare number.
TEST_F(CostDisplayTest, AnAmountNodeSignsItsAmountAndShrinksForACost)
{
    ASSERT_TRUE(gl_.ready());
    engine::Ref<ResPackNode> node = ResPackNode::create(ResPack(kWood, 25));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getText(), "+25");
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    node->setType(kResPackNodeSpent);
    // Called by hand because no scene drives the node here; text and scale are read only after it.
    node->update(0);
    EXPECT_EQ(node->getText(), "-25");
    EXPECT_FLOAT_EQ(node->getScale(), 0.6f);
    node->setType(kResPackNodePlain);
    node->setResourceAmount(7);
    node->update(0);
    EXPECT_EQ(node->getText(), "7");
    EXPECT_EQ(ResPackNode::create(ResPack(99, 1)), nullptr); // no such resource, no picture
}
