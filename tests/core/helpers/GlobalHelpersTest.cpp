/*
 * Checks the helpers that look up localized texts and names, word a grade dependency, and fill
 * statistics rows from the player's resources. The fixture seeds the tables first, then touches
 * the managers, and only then loads and initialises them, so the helpers answer from the seeded
 * rows. A row that is absent, or one that points at an absent text, leads to the fallback cases.
 */
#include "core/helpers/GlobalHelpers.h"

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/texts/Localization.h"
#include "support/common/FakeDevice.h"
#include "support/common/TableFixture.h"

namespace {

// A castle, a purse of four resources and the texts that name them, in English.
class GlobalHelpersTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FakeDevice::install().locale = "en";
        seed("rec_type", dict("idx=1;name_admin=StaticBuilds") +
                             dict("idx=21;name_admin=produced_resource") +
                             dict("idx=26;name_admin=ranking_resource"));
        // Only gold has a locale key. The rec_type_idx decides the resource type: 21 for the first
        // three, 26 for the last.
        seed("resource", dict("idx=1;name_admin=gold;rec_type_idx=21;locale_key_idx=31") +
                             dict("idx=2;name_admin=crystal;rec_type_idx=21") +
                             dict("idx=3;name_admin=xp;rec_type_idx=21") +
                             dict("idx=4;name_admin=marine_helm;rec_type_idx=26"));
        // The four amounts differ, so a statistics field filled from the wrong resource shows up
        // as a wrong number.
        seed("u_resource",
             dict("resource_idx=1;am_resource=600") + dict("resource_idx=2;am_resource=40") +
                 dict("resource_idx=3;am_resource=75") + dict("resource_idx=4;am_resource=9"));
        // The ruin points at locale key 99, which has no row in locale_data: the object is found
        // but its name is not.
        seed("object", dict("idx=100;name_admin=castle;rec_type_idx=1;tile_x=10;tile_y=10;"
                            "locale_key_idx=30") +
                           dict("idx=101;name_admin=ruin;rec_type_idx=1;locale_key_idx=99"));
        seed("langdef", dict("key=en"));
        seed("locale_data",
             dict("locale_key_idx=10;langdef_key=en;value_text=Build {name} to grade {grade} "
                  "({count})") +
                 dict("locale_key_idx=11;langdef_key=en;value_text=Build {count} x {name} to "
                      "grade {grade}, {name} {count}") +
                 dict("locale_key_idx=30;langdef_key=en;value_text=Castle") +
                 dict("locale_key_idx=31;langdef_key=en;value_text=Gold"));
        // Two keys share the default namespace: the single form leads to text 10, the other to
        // text 11.
        seed("app_entity", dict("idx=1;namespace=default;name_admin=build_dependency_single;"
                                "locale_key_idx=10") +
                               dict("idx=2;namespace=default;name_admin=build_dependency;"
                                    "locale_key_idx=11"));
        // loadManagers() takes no list, so the managers the helpers need are touched before it
        // runs.
        CDTMainState::shared();
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        CDTLangDef::shared();
        CDTLocalization::shared();
        CDTAppEntity::shared();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObject::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
    }
};

} // namespace

TEST_F(GlobalHelpersTest, TextsAndNamesComeByKeyElseTheFallback)
{
    const char* fallback = "fallback";
    // No row has the namespace "shop"; the text comes from the row in "default".
    EXPECT_STREQ(getLocalizedText("build_dependency", "shop", fallback),
                 "Build {count} x {name} to grade {grade}, {name} {count}");
    // EXPECT_EQ on two char pointers compares addresses, so the caller's own fallback pointer must
    // come back, not a copy.
    EXPECT_EQ(getLocalizedText("no_such_key", nullptr, fallback), fallback);
    EXPECT_EQ(getLocalizedText(12345, fallback), fallback);

    EXPECT_STREQ(getObjectLocalizedName(100, fallback), "Castle");
    EXPECT_STREQ(getObjectLocalizedName("castle", fallback), "Castle");
    EXPECT_EQ(getObjectLocalizedName(101, fallback), fallback); // a kind whose key has no text
    EXPECT_EQ(getObjectLocalizedName("tower", fallback), fallback);
    EXPECT_STREQ(getResourceLocalizedName(1, fallback), "Gold");
    EXPECT_STREQ(getResourceLocalizedName("gold", fallback), "Gold");
    EXPECT_EQ(getResourceLocalizedName("wood", fallback), fallback);
}

// Each field is filled once; "{count}" only when two or more are needed.
TEST_F(GlobalHelpersTest, GradeDependencyTextNamesTheBuildingItsGradeAndCount)
{
    // Counts 1 and 0 pick the single form and leave its "{count}" standing. Count 4 picks the
    // other form, where the second "{name}" and "{count}" stay unfilled. Object 555 has no row, so
    // its name is empty and two spaces remain.
    const struct
    {
        GradeDependency dependency;
        const char* text;
    } cases[] = {
        {{100, 3, 1}, "Build Castle to grade 3 ({count})"},
        {{100, 3, 0}, "Build Castle to grade 3 ({count})"},
        {{100, 2, 4}, "Build 4 x Castle to grade 2, {name} {count}"},
        {{555, 1, 2}, "Build 2 x  to grade 1, {name} {count}"},
    };
    for (const auto& entry : cases) {
        // The old content must be replaced, not appended to.
        std::string text = "left over";
        generateGradeDependencyText(entry.dependency, text);
        EXPECT_EQ(text, entry.text);
    }
}

TEST_F(GlobalHelpersTest, StatisticsRowsCarryThePurseTheLevelAndTheScore)
{
    setCurrentXPLevel(4);
    Json::Value row(Json::objectValue);
    // A stale level is planted to show that it is overwritten with 4, while the unrelated "event"
    // survives.
    row["user_level"] = 99;
    row["event"] = "kept";
    attachUserMetrics(row);
    EXPECT_EQ(row["am_currency_hard"], 40);
    EXPECT_EQ(row["am_currency_soft"], 600);
    EXPECT_EQ(row["am_metric_resource"], 75);
    EXPECT_EQ(row["user_level"], 4);
    // The rate field carries the amount of the ranking resource, the same 9 that getRankingScore()
    // returns.
    EXPECT_EQ(row["am_resource_rate"], 9);
    EXPECT_EQ(row["event"], "kept");
    EXPECT_TRUE(row["user_level"].isInt());
    EXPECT_EQ(getRankingScore(), 9);

    EXPECT_EQ(getResourceType(4), kResourceTypeRanking);
    EXPECT_EQ(getResourceType(1), kResourceTypeProduced);
    // Resource 77 has no row, which gives the none type.
    EXPECT_EQ(getResourceType(77), kResourceTypeNone);
}
