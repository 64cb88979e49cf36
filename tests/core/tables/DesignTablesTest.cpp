/*
 * Seeds the design tables, starts them and checks the answers they compute: level steps, running
 * sales and the offers they select, the active event, and small lookups. Sale dates are built from
 * the engine clock, so the tests do not depend on fixed calendar days. Most answers come from data
 * that the tables read at initialisation, which is why rows inserted after the start are followed
 * by another init().
 */
#include "core/tables/design/DesignTables.h"
#include "core/tables/design/Bank.h"

#include <ctime>

#include "core/tables/base/Cells.h"
#include "core/tables/constants/ManagerConstant.h"
#include "engine/base/Clock.h"
#include "support/common/TableFixture.h"

namespace {

// "YYYY-MM-DD" of the local day that lies the given number of days from the clock's now.
std::string localDate(int daysFromNow)
{
    const std::time_t when = static_cast<std::time_t>(engine::Clock::unixSeconds()) +
                             static_cast<std::time_t>(daysFromNow) * 86400;
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

class DesignTablesTest : public TableTest
{
protected:
    // Call this after seed(). Fetching each shared table links it, loadManagers() fills the linked
    // tables, and initManagers() then reads the rows, so the three stages cannot change places.
    void start()
    {
        ManagerConstant::sharedManager();
        CDTEvent::shared();
        CDTGradations::sharedInstance();
        CDTInAppPurchases::shared();
        CDTInAppPurchaseActions::shared();
        CDTQuestObject::shared();
        CDTBaseSystemParam::shared();
        CDTAssetPack::shared();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
    }

    // Midday, so that yesterday and today are whole local days away whatever the zone.
    engine::ManualClock clock_{1'700'000'000.0 - 1'700'000'000 % 86400 + 43200};
};

} // namespace

TEST_F(DesignTablesTest, LevelStepsRiseStrictlyAndAmountsMapToTheHighestLevelReached)
{
    seed("rec_type",
         dict("idx=1;name_admin=gradation_user_level") + dict("idx=2;name_admin=gradation_good"));
    // param1n is the level and param2n its amount. An amount that does not exceed the one before
    // is raised to one more: level 1 goes from 0 to 1 and level 3 from 100 to 101. The -1 of level
    // 5 is dropped, so 250 is the top for any higher level. The last row's type has no name and
    // affects neither scale.
    seed("gradation", dict("rec_type_idx=1;param1n=1;param2n=0") +
                          dict("rec_type_idx=1;param1n=2;param2n=100") +
                          dict("rec_type_idx=1;param1n=3;param2n=100") +
                          dict("rec_type_idx=1;param1n=4;param2n=250") +
                          dict("rec_type_idx=1;param1n=5;param2n=-1") +
                          dict("rec_type_idx=2;param1n=2;param2n=30") +
                          dict("rec_type_idx=9;param1n=7;param2n=9"));
    start();
    const std::pair<int, int> xpLevels[] = {{1, 1},   {2, 100}, {3, 101}, {4, 250},
                                            {6, 250}, {0, 0},   {-3, 0}};
    for (const auto& [level, amount] : xpLevels)
        EXPECT_EQ(CDTGradations::levelXPToAmount(level), amount) << "level " << level;
    const std::pair<int, int> reached[] = {{100, 2}, {101, 3}, {0, 1}, {1000, 4}, {249, 3}};
    for (const auto& [amount, level] : reached)
        EXPECT_EQ(CDTGradations::amountXPToLevel(amount), level) << "amount " << amount;
    EXPECT_EQ(CDTGradations::levelGoodToAmount(1), 0);
    EXPECT_EQ(CDTGradations::levelGoodToAmount(3), 30);
    EXPECT_EQ(CDTGradations::amountGoodToLevel(29), 1);
    EXPECT_EQ(CDTGradations::amountGoodToLevel(30), 2);
}

TEST_F(DesignTablesTest, SalesCountFromTheirFirstDayToTheEndOfTheirLast)
{
    const std::string today = localDate(0);
    const std::string yesterday = localDate(-1);
    // Only the first row can run: the second ended yesterday, and the third covers today but has
    // status 20 instead of 10.
    seed("bank_tab",
         dict("idx=1;name_admin=hard;status_active=10;action_rate=3;d_begin=" + today +
              ";d_end=" + today) +
             dict("idx=2;name_admin=soft;status_active=10;action_rate=2;d_begin=" + yesterday +
                  ";d_end=" + yesterday) +
             dict("idx=3;name_admin=soft;status_active=20;action_rate=4;d_begin=" + yesterday +
                  ";d_end=" + today));
    seed("inapp", dict("idx=1;name_bundle=gems_s;am_buy_currency_hard=10;action_rate=1;"
                       "priority_use=2;name_tab_main=action;priority_tab_main=5") +
                      dict("idx=2;name_bundle=gems_m;am_buy_currency_hard=50;action_rate=1;"
                           "priority_use=1") +
                      dict("idx=3;name_bundle=gems_s3;am_buy_currency_hard=30;action_rate=3;"
                           "priority_use=1;name_tab_main=action;priority_tab_main=2") +
                      dict("idx=4;name_bundle=gold_s;am_buy_currency_soft=500;action_rate=1;"
                           "priority_use=1;name_tab_main=action;priority_tab_main=1") +
                      dict("idx=5;name_bundle=both;am_buy_currency_hard=5;am_buy_currency_soft=9;"
                           "am_bonus_currency_hard=2;action_rate=7;price_real=1.99"));
    start();
    const auto& sales = CDTInAppPurchaseActions::shared();
    const InAppSaleAction gems = sales.getGemsAction();
    EXPECT_TRUE(gems.active);
    EXPECT_EQ(gems.rate, 3);
    // The end is the last second of the closing day, so a sale of one day spans 86400 - 1 seconds.
    EXPECT_EQ(gems.endTime - gems.beginTime, 86399);
    EXPECT_EQ(gems.beginTime, CCBaseManager::timeFromDateString(today));
    const InAppSaleAction gold = sales.getGoldAction();
    EXPECT_FALSE(gold.active); // yesterday's sale is over, the other is switched off
    EXPECT_EQ(gold.rate, 1);
    EXPECT_EQ(gold.endTime, 0);

    const auto& bank = CDTInAppPurchases::shared();
    std::vector<int> ids{42};
    bank.fetchInAppIDs(kInAppTypeCrystals, ids);
    // An offer is listed when its action_rate equals the current rate of its currency: 3 for gems
    // during the sale, 1 for gold without one. The 42 is gone, so the call replaces the list.
    EXPECT_EQ(ids, std::vector<int>{3});
    bank.fetchInAppIDs(kInAppTypeGold, ids);
    EXPECT_EQ(ids, std::vector<int>{4});
    bank.fetchMainInAppIDs(ids);
    // The main tab takes offers with name_tab_main set, under the same rate rule, ordered by
    // priority_tab_main: 1 for offer 4, then 2 for offer 3.
    EXPECT_EQ(ids, (std::vector<int>{4, 3}));

    CDTInAppPurchaseActions::shared().setGemsActionEnded();
    bank.fetchInAppIDs(kInAppTypeCrystals, ids);
    // With the sale ended the gems rate falls back to 1, so offers 2 and 1 appear by priority_use
    // and offer 1 takes the place of 3 on the main tab.
    EXPECT_EQ(ids, (std::vector<int>{2, 1}));
    bank.fetchMainInAppIDs(ids);
    EXPECT_EQ(ids, (std::vector<int>{4, 1}));

    const CInApp* both = bank.getInApp("both");
    ASSERT_NE(both, nullptr);
    // Both currencies are set, and the hard one decides the type and the amount: 5, not 9.
    EXPECT_EQ(both->getType(), kInAppTypeCrystals);
    EXPECT_EQ(both->getAmount(), 5);
    EXPECT_EQ(both->getBonusAmount(), 2);
    EXPECT_FLOAT_EQ(both->getRealPrice(), 1.99f);
    EXPECT_EQ(bank.getInApp(99), nullptr);
    std::vector<std::string> bundles{"kept"};
    EXPECT_TRUE(bank.fetchInAppBundles(bundles));
    // Unlike the id lists, this call appends, and it takes each offer whatever its rate.
    EXPECT_EQ(bundles,
              (std::vector<std::string>{"kept", "gems_s", "gems_m", "gems_s3", "gold_s", "both"}));
}

TEST_F(DesignTablesTest, OnlyTheFirstEventRowRunsAndIdsBelow1AlwaysCount)
{
    start();
    for (int id : {0, -5}) EXPECT_TRUE(CDTEvent::eventActive(id));
    EXPECT_FALSE(CDTEvent::eventActive(7));
    for (int id : {7, 8}) {
        Json::Value row;
        row["idx"] = id;
        row["name_admin"] = id == 7 ? "easter" : "patrick";
        CDTEvent::shared().insertData(row);
    }
    // start() initialised the events while their table was empty, so they have to be read again.
    CDTEvent::shared().init();
    EXPECT_TRUE(CDTEvent::eventActive(7));
    EXPECT_FALSE(CDTEvent::eventActive(8));
    EXPECT_TRUE(CDTEvent::eventActive(-5));
    EXPECT_EQ(CDTEvent::getActiveEventName(), "easter");
}

TEST_F(DesignTablesTest, SmallTablesReadTheirRowsAndAssetFilesStayCompactJson)
{
    seed("quest_object", dict("object_idx=101;quest_idx=5") + dict("object_idx=101;quest_idx=6"));
    start();
    // Two rows name object 101, and the later one counts; an object without a row gives 0.
    EXPECT_EQ(CDTQuestObject::getRequiredQuestID(101), 6);
    EXPECT_EQ(CDTQuestObject::getRequiredQuestID(102), 0);

    auto& params = CDTBaseSystemParam::shared();
    EXPECT_EQ(params.getOfferwallStatus(), 0);
    Json::Value first;
    first["status_offer_slot1"] = 2;
    first["rate_num"] = 17;
    params.insertData(first);
    Json::Value second;
    second["status_offer_slot1"] = 9;
    params.insertData(second);
    ASSERT_TRUE(params.init());
    // Only the first row is used, so the 9 of the second has no effect, and a cell left unset
    // reads 0.
    EXPECT_EQ(params.getOfferwallStatus(), 2);
    EXPECT_EQ(params.getOffervideoStatus(), 0);
    EXPECT_EQ(params.getRateNumber(), 17);

    auto& packs = CDTAssetPack::shared();
    Json::Value pack;
    pack["name_admin"] = "islands";
    pack["files"]["sd"]["a.png"] = 3;
    Json::Value already;
    already["name_admin"] = "text";
    already["files"] = "{\"hd\":1}";
    Json::Value both(Json::arrayValue);
    both.append(pack);
    both.append(already);
    ASSERT_GT(packs.insertData(both), 0);
    Json::Value rows;
    ASSERT_TRUE(packs.selectAll(rows));
    ASSERT_EQ(rows.size(), 2u);
    // An object in files is stored as JSON text without spaces, while a value that is already text
    // goes in unchanged and is not quoted a second time.
    EXPECT_EQ(cell::getString(rows[0], "files"), "{\"sd\":{\"a.png\":3}}");
    EXPECT_EQ(cell::getString(rows[1], "files"), "{\"hd\":1}");
}
