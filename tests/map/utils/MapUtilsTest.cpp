/*
 * Checks the map's rule helpers against a small set of table rows: what a cost still lacks, which
 * upgrade dependency is unmet, and how territories and area numbers translate. The fixture writes
 * the rows first, then loads and initialises the managers, and last sets the player's stock, so
 * the helpers read everything through the managers. Changing a seeded number therefore changes the
 * expected results further down.
 */
#include "map/utils/MapUtils.h"

#include <gtest/gtest.h>

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "support/common/TableFixture.h"

namespace {

// These numbers must equal the idx values seeded below, since the rows refer to one another by
// number.
enum : int { kTime = 1, kWood = 2, kMember = 3, kGold = 4 };
enum : int { kSawmill = 101, kStorage = 102, kNorthArea = 103, kSouthArea = 104 };

// A sawmill whose grade 2 needs two warehouses of grade 1 or more, two territories numbered by
// their parameters, and a player with 5 wood.
class MapRules : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type",
             dict("idx=1;name_admin=ProductionBuilds") + dict("idx=2;name_admin=StorageBuilds") +
                 dict("idx=3;name_admin=territory") + dict("idx=6;name_admin=grade") +
                 dict("idx=7;name_admin=deal") + dict("idx=9;name_admin=depend_upgrade") +
                 dict("idx=10;name_admin=static_resource") +
                 dict("idx=11;name_admin=produced_resource"));
        seed("resource", dict("idx=1;name_admin=time;rec_type_idx=10") +
                             dict("idx=2;name_admin=wood;rec_type_idx=11") +
                             dict("idx=3;name_admin=member;rec_type_idx=10") +
                             dict("idx=4;name_admin=gold;rec_type_idx=11"));
        seed("object", dict("idx=101;name_admin=sawmill;rec_type_idx=1;tile_x=3;tile_y=2") +
                           dict("idx=102;name_admin=storage;rec_type_idx=2;tile_x=2;tile_y=2") +
                           dict("idx=103;name_admin=north_woods;rec_type_idx=3") +
                           dict("idx=104;name_admin=south_bay;rec_type_idx=3"));
        // Action 1 raises the sawmill to grade 2 and action 2 is a deal. The cost rows below point
        // at these idx values, not at the object.
        seed("objectact", dict("idx=1;object_idx=101;act_num=2;rec_type_idx=6") +
                              dict("idx=2;object_idx=101;act_num=1;rec_type_idx=7"));
        // The upgrade costs 8 wood, 600 time and 3 gold; the deal costs 60 time and nothing else.
        seed("objectact_resource", dict("objectact_idx=1;resource_idx=2;am_resource=8") +
                                       dict("objectact_idx=1;resource_idx=1;am_resource=600") +
                                       dict("objectact_idx=1;resource_idx=4;am_resource=3") +
                                       dict("objectact_idx=2;resource_idx=1;am_resource=60"));
        // param1i is the lowest grade that counts and param2i the number of warehouses wanted.
        seed("object_ref", dict("object_idx=101;grade_num=2;object_ref_idx=102;param1i=1;"
                                "param2i=2;rec_type_idx=9"));
        // Two warehouses stand on the map, but the second has grade 0, so only one meets the
        // minimum grade of 1.
        seed("u_object", dict("idx=1;object_idx=102;tiled_x=5;tiled_y=5;grade_num=2") +
                             dict("idx=2;object_idx=102;tiled_x=9;tiled_y=5;grade_num=0"));
        // The third row has type F where the others have I, which makes it the case that the area
        // lookup must ignore.
        seed("mainparam",
             dict("namespace=territory_indices;var_name=north_woods;var_type=I;value_text=1") +
                 dict("namespace=territory_indices;var_name=south_bay;var_type=I;value_text=2") +
                 dict("namespace=territory_indices;var_name=east_cliffs;var_type=F;value_text=3"));
        ManagerConstant::sharedManager();
        ManagerMainParam::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObject::sharedManager();
        ManagerObjectRelations::sharedManager();
        ManagerObjectResBundles::sharedManager();
        ManagerObjectResources::sharedManager();
        ManagerMapObjectState::sharedManager();
        // Loading comes after the seeds, as rows written later would not be part of this load, and
        // the stock is set only once the managers are initialised.
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        // Wood gets a limit of 100, well above the 5 added, so the limit does not cut the stock
        // the tests count on.
        ManagerResources::sharedManager().setResourceUnlimited(kGold);
        ManagerResources::sharedManager().setResourceLimit(kWood, 100);
        ManagerResources::sharedManager().addResource(kWood, 5);
        ManagerResources::sharedManager().addResource(kGold, 10);
    }
};

} // namespace

TEST_F(MapRules, MissingResourcesCountConsumablesAndSettlersButNeverStaticOnes)
{
    ResBundle missing;
    getMissingResources(ObjectActionInfo{kObjectActionGrade, 2, kSawmill}, missing);
    // 8 wood against 5 held; gold is there; time is never missing.
    ASSERT_EQ(missing.size(), 1u);
    // 8 needed less 5 held leaves 3.
    EXPECT_EQ(missing.getResourceAmount(kWood), 3);
    EXPECT_EQ(missing[0].getRate(), 100);

    ResBundle cost;
    // The main resource is carried over to the result even though wood itself is not among the
    // costs.
    cost.setMainResourceID(kWood);
    cost.addResource(ResPack(kMember, 2));
    cost.addResource(ResPack(kTime, 90));
    ResBundle lacking;
    getMissingResources(cost, lacking);
    EXPECT_EQ(lacking.getMainResourceID(), kWood);
    EXPECT_EQ(lacking.getResourceAmount(kMember), 2) << "the island has no free settlers";
    EXPECT_FALSE(lacking.hasResource(kTime));

    // With nothing lacking, the target keeps the main resource it had. That holds for an empty
    // cost and for the deal, whose only cost is time.
    ResBundle untouched;
    untouched.setMainResourceID(kGold);
    getMissingResources(ResBundle(), untouched);
    getMissingResources(ObjectActionInfo{7, 1, kSawmill}, untouched);
    EXPECT_EQ(untouched.getMainResourceID(), kGold);
    EXPECT_TRUE(untouched.empty());
}

TEST_F(MapRules, AnUpgradeWaitsForTheFirstDependencyNotMet)
{
    GradeDependency dependency;
    ASSERT_TRUE(getUncompliedGradeDependency(dependency, kSawmill, 2));
    EXPECT_EQ(dependency.getObjectID(), kStorage);
    EXPECT_EQ(dependency.getParam1(), 1);
    EXPECT_EQ(dependency.getParam2(), 2);
    // The third parameter comes back as the number of warehouses that do count, here 1 of the 2
    // wanted.
    EXPECT_EQ(dependency.getParam3(), 1) << "the grade-0 warehouse does not count";
    // The only dependency row is for grade 2, so grade 3 has nothing to wait for.
    EXPECT_FALSE(getUncompliedGradeDependency(dependency, kSawmill, 3));
}

TEST_F(MapRules, AreasAndTheirTerritoriesMapBothWays)
{
    const struct
    {
        int objectId;
        int area;
        const char* name;
    } cases[] = {{kNorthArea, 1, "north_woods"}, {kSouthArea, 2, "south_bay"}, {kSawmill, 0, ""}};
    // The sawmill is no territory and gives area 0, so the way back from area to object is checked
    // for the two real areas only.
    for (const auto& c : cases) {
        EXPECT_EQ(getAreaIndex(c.objectId), c.area) << c.objectId;
        EXPECT_EQ(getAreaIndex(ManagerObject::getObjectInfo(c.objectId)), c.area);
        if (c.area == 0) continue;
        EXPECT_EQ(getAreaObjectName(c.area), c.name);
        EXPECT_EQ(getAreaObjectID(c.area), c.objectId);
    }
    EXPECT_EQ(getAreaIndex("east_cliffs"), 0) << "only whole-number parameters count";
    EXPECT_EQ(getAreaIndex(static_cast<const char*>(nullptr)), 0);
    // The value 3 is stored for east_cliffs, but its type keeps it out of the lookup by number as
    // well.
    EXPECT_EQ(getAreaObjectName(3), "");
    EXPECT_EQ(getAreaObjectID(3), ManagerObject::getObjectID(""));
}
