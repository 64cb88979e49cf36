/*
 * Checks the design parameters, grouped by namespace, and the key and value store of the main
 * state. The parameters are seeded, loaded and then only read. The main state is written both
 * before and after init, because other code may use it at either time, and must give the same
 * answers.
 */
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"

#include "support/common/TableFixture.h"

TEST_F(TableTest, MainParamsGroupByNamespaceWithTypedValues)
{
    // The rows cover a repeated name, an unknown type, a missing name and a missing namespace.
    seed("mainparam", dict("namespace=quest;var_name=speed;var_type=F;value_text=0.5") +
                          dict("namespace=quest;var_name=odd;var_type=X;value_text=7") +
                          dict("namespace=quest;var_name=speed;var_type=I;value_text=3") +
                          dict("namespace=hollow;var_name=;var_type=I;value_text=1") +
                          dict("namespace=;var_name=lost;var_type=I;value_text=1"));
    ManagerMainParam::sharedManager();
    CCBaseManager::loadManagers();
    CCBaseManager::initManagers();

    const CParam* speed = ManagerMainParam::getParam("quest", "speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->getType(), kParamTypeInt); // the later row wins
    EXPECT_EQ(speed->getValue(), "3");
    // An unknown type letter keeps the parameter but leaves it without a type.
    EXPECT_EQ(ManagerMainParam::getParam("quest", "odd")->getType(), kParamTypeNone);
    EXPECT_EQ(ManagerMainParam::getParam("", "speed"), nullptr);
    EXPECT_EQ(ManagerMainParam::getParam("quest", ""), nullptr);
    // A row without a name still creates its namespace, which stays empty; a row without a
    // namespace creates nothing.
    EXPECT_TRUE(ManagerMainParam::namespaceExists("hollow"));
    EXPECT_TRUE(ManagerMainParam::getParams("hollow").empty());
    EXPECT_FALSE(ManagerMainParam::namespaceExists(""));
    // Comparing addresses shows that an unknown namespace and a null one share the same empty set.
    EXPECT_EQ(&ManagerMainParam::getParams("nowhere"), &ManagerMainParam::getParams(nullptr));
    EXPECT_EQ(ManagerMainParam::getFloat("nowhere", "x", 2.5f), 2.5f);
    EXPECT_EQ(ManagerMainParam::getInt("quest", "speed", 0), 3);
}

TEST_F(TableTest, MainStateWritesThroughBeforeAndAfterInit)
{
    CDTMainState::shared();
    CDTMainState::setValueForKey("k", 3);
    EXPECT_EQ(CDTMainState::getValueForKey("k"), 3); // read back from the database
    // The second write must replace the first row, or the count below would exceed two.
    CDTMainState::setValueForKey("k", 4);

    CCBaseManager::initManagers();
    EXPECT_EQ(CDTMainState::getValueForKey("k"), 4);
    CDTMainState::setValueForKey("k", 5);
    CDTMainState::setValueForKey("fresh", 1);
    Json::Value rows;
    ASSERT_TRUE(CDTMainState::shared().selectData(Json::Value(), rows));
    EXPECT_EQ(rows.size(), 2u); // one row per key, with the last value
    CDTMainState::removeValueForKey("k");
    // A removed key and a null key both read as 0, so the result cannot be told from a stored 0.
    EXPECT_EQ(CDTMainState::getValueForKey("k"), 0);
    EXPECT_EQ(CDTMainState::getValueForKey(nullptr), 0);

    // What was written is what the next start reads.
    CCBaseManager::initManagers();
    EXPECT_EQ(CDTMainState::getValueForKey("fresh"), 1);
}
