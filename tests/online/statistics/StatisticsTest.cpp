/*
 * Feeds the statistics manager with purse changes, launches, purchases, quest events and offers,
 * and checks the three places they end up: session counters, database rows and the analytics
 * bridge. The fixture seeds the tables, builds and loads the table managers, and then hands over a
 * recording bridge. Rows are counted by SQL, while the bridge's calls are compared as an ordered
 * list of lines. Some events go to both, offers go to the tables alone, and a missing bridge must
 * not stop the rows.
 */
#include <gtest/gtest.h>

#include "core/data/DataStorage.h"
#include "core/db/DataBaseManager.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/quests/ManagerQuestState.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/stats/CDTStatOffer.h"
#include "online/settings/FileKeys.h"
#include "online/statistics/StatisticsManager.h"
#include "support/common/FakeDevice.h"
#include "support/common/RecordingAnalytics.h"
#include "support/common/TableFixture.h"
#include "voyages/quests/CQuest.h"

namespace {

using testsupport::RecordingAnalytics;

// Table and condition are pasted into the SQL as they stand. A count query returns one row even
// when nothing matches, so a successful query with no hits gives 0 through rows[0].
int rowsWhere(const std::string& table, const std::string& condition)
{
    Json::Value rows;
    CDataBaseManager::shared()->makeQuery(
        "select count(*) as n from " + table + " where " + condition + ";", &rows);
    return rows[0]["n"].asInt();
}

// A purse of 500 gold and 100 crystals, the statistics tables, and analytics that record.
class StatisticsTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FakeDevice::install();
        // The names matter as well as the numbers: the spend test expects "event_clear_area",
        // seeded here as 40, at the end of its analytics line.
        seed("rec_type", dict("idx=21;name_admin=produced_resource") +
                             dict("idx=40;name_admin=event_clear_area") +
                             dict("idx=50;name_admin=story_quest") +
                             dict("idx=51;name_admin=task_collect") +
                             dict("idx=52;name_admin=ProductionBuilds"));
        seed("object", dict("idx=60;name_admin=sawmill;rec_type_idx=52"));
        seed("qtask_object", dict("qtask_idx=31;object_idx=60;act_num=1") +
                                 dict("qtask_idx=32;object_idx=60;act_num=1"));
        seed("quest", dict("idx=19;rec_type_idx=50;user_level=1;rec_num=1") +
                          dict("idx=20;rec_type_idx=50;user_level=1;rec_num=2"));
        // Task 31 belongs to quest 19 and task 32 to quest 20, and the rows above tie both tasks
        // to the sawmill, object 60.
        seed("qtask", dict("idx=31;quest_idx=19;rec_type_idx=51;am_units=1;ind_required=10") +
                          dict("idx=32;quest_idx=20;rec_type_idx=51;am_units=1;ind_required=10"));
        seed("resource", dict("idx=1;name_admin=gold;rec_type_idx=21") +
                             dict("idx=2;name_admin=crystal;rec_type_idx=21") +
                             dict("idx=3;name_admin=xp;rec_type_idx=21"));
        seed("u_resource",
             dict("resource_idx=1;am_resource=500") + dict("resource_idx=2;am_resource=100"));
        // These calls drop their results; they are made so that the managers exist before
        // loadManagers and initManagers run. The seeding has to come first, because loading reads
        // the tables.
        CDTMainState::shared();
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        CDTStatExchange::shared();
        CDTStatGen::shared();
        CDTStatOffer::shared();
        ManagerObject::sharedManager();
        createQuestTables();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        auto analytics = std::make_unique<RecordingAnalytics>();
        // The manager takes ownership in the next line, so this pointer is good only until another
        // helper is set.
        analytics_ = analytics.get();
        manager().setNativeHelper(std::move(analytics));
        // Comes last, when purse and bridge are ready: the tests expect the session's starting
        // amounts without any further call.
        manager().onTablesInitialized();
    }

    static CStatisticsManager& manager() { return *CStatisticsManager::sharedManager(); }
    // The purse tells its listeners of each new amount.
    static void setCrystals(int amount)
    {
        const int id = ManagerResources::sharedManager().getResourceID("crystal");
        // Reports an amount to the statistics without touching the purse itself, so the two can
        // differ during a test.
        manager().onResourceAmountChanged(id, amount, 0);
    }

    RecordingAnalytics* analytics_ = nullptr;
};

TEST_F(StatisticsTest, GainsCountOnlyNewHeightsOfTheSession)
{
    EXPECT_EQ(manager().getStartSessionHardValue(), 100);
    EXPECT_EQ(manager().getStartSessionSoftValue(), 500);
    setCrystals(40);
    setCrystals(130);
    setCrystals(120);
    // The session starts at 100. The drop to 40 and the climb back count for nothing, 130 is 30
    // above the start, and 120 stays below that height.
    EXPECT_EQ(manager().getSessionHardChanges(), 30);
    EXPECT_EQ(manager().getSessionSoftChanges(), 0);

    // A return to the foreground starts a new session from the current purse.
    ManagerResources::sharedManager().subtractResource(
        ManagerResources::sharedManager().getResourceID("crystal"), 10);
    // The purse really holds 100 - 10 = 90, although the last reported amount was 120. The new
    // session must start from 90, which shows that it reads the purse and not the last notice.
    manager().applicationWillEnterForeground();
    EXPECT_EQ(manager().getStartSessionHardValue(), 90);
    EXPECT_EQ(manager().getSessionHardChanges(), 0);
    setCrystals(95);
    // Measured from the new start: 95 - 90 = 5. The old height of 130 no longer counts, or this
    // would be 0.
    EXPECT_EQ(manager().getSessionHardChanges(), 5);
}

TEST_F(StatisticsTest, OnlyTheFirstLaunchStartsTheTutorial)
{
    manager().applicationDidFinishLaunching();
    manager().applicationDidFinishLaunching();
    EXPECT_EQ(std::count(analytics_->heard.begin(), analytics_->heard.end(), "tutorial start"), 1);
    CBaseDataStorage state(online::statisticsStateKey(), CStatisticsManager::kStateFileName);
    // The fallback is 1, so the check passes only if the launch has really written a 0 to the
    // file.
    EXPECT_EQ(state.intForKey("first_start", 1), 0);
}

TEST_F(StatisticsTest, PurchasesCountAndOnlyTheFirstSetsTheFlag)
{
    PaymentEventData crystals;
    crystals.hardAmount = 120;
    manager().logPaymentEvent(crystals);
    EXPECT_EQ(manager().getIsDidFirstPurchase(), 1);
    EXPECT_GT(manager().getTimeLastPurchase(), 0);

    // Sets the time back to 5, so the second purchase is seen to renew it even if both happen
    // within the same second.
    CDTMainState::setValueForKey("last_purchase_time", 5);
    PaymentEventData gold;
    gold.softAmount = 300;
    manager().logPaymentEvent(gold);
    EXPECT_GT(manager().getTimeLastPurchase(), 5);
    EXPECT_EQ(manager().getSessionHardBought(), 120);
    EXPECT_EQ(manager().getSessionSoftBought(), 300);
    // The bridge hears each purchase before it is recorded.
    EXPECT_EQ(analytics_->heard, (std::vector<std::string>{"payment first=0", "payment first=1"}));
}

TEST_F(StatisticsTest, EventsWriteTheirRowsAndForward)
{
    manager().logLevelUpEvent(7);
    // Quest 19 starts in this run; quest 20 comes back active from the save, already reported.
    engine::Ref<CQuest> started = CQuest::create(ManagerQuest::sharedManager().getQuestInfo(19));
    const QuestInfo* second = ManagerQuest::sharedManager().getQuestInfo(20);
    engine::Ref<CQuest> earlier = CQuest::create(second);
    ASSERT_TRUE(started && earlier);
    // Saving an active state for quest 20 lets the next object made from the same info find it and
    // come up as not new.
    earlier->setActiveFlag(1);
    earlier->save();
    engine::Ref<CQuest> restored = CQuest::create(second);
    ASSERT_FALSE(restored->isNew());
    manager().onQuestActivated(started.get());
    // Both quests get the same notice; being new or restored is what decides whether a start is
    // reported.
    manager().onQuestActivated(restored.get());
    manager().onQuestFinalized(started.get());
    manager().logTutorialStepEvent(3, 12, 1, 2);
    EXPECT_EQ(rowsWhere("u_stat_gen", "event_idx = 400 and param1i = 7"), 1);
    EXPECT_EQ(rowsWhere("u_stat_gen", "event_idx = 410 and param1i = 19"), 1);
    // The restored quest writes no start row, and the analytics list below has no "start 20"
    // either.
    EXPECT_EQ(rowsWhere("u_stat_gen", "event_idx = 410 and param1i = 20"), 0);
    EXPECT_EQ(rowsWhere("u_stat_gen", "event_idx = 420 and param1i = 19"), 1);
    EXPECT_EQ(rowsWhere("u_stat_gen", "event_idx = 430 and param1i = 3"), 1);

    SStatExchange exchange;
    exchange.spendAmount = 15;
    exchange.receiveName = "ruin";
    exchange.source = EExchangeSource::kClearArea;
    manager().logSpendHardEvent(exchange);
    EXPECT_EQ(rowsWhere("u_stat_exchange", "event_idx = 470 and am_spend = 15"), 1);
    // One list checks content and order together. The spend line joins the receiver's name, the
    // amount 15 and the source's name from the seeded types.
    EXPECT_EQ(analytics_->heard,
              (std::vector<std::string>{"lvlup 7", "start 19", "end 19", "tutorial 3",
                                        "hard_spend ruin 15 event_clear_area"}));
}

TEST_F(StatisticsTest, OfferRowsSkipEmptyRewards)
{
    const auto source = static_cast<ESourceType>(3);
    manager().logShowOfferwall(source);
    manager().logShowOffervideo(source);
    // A reward of 0 is not worth a row, so event 482 stays absent, while the 25 in the next call
    // is written as am_revenue.
    manager().logReceiveRewardOfferwall(source, 0);
    manager().logReceiveRewardOffervideo(source, 25);
    EXPECT_EQ(rowsWhere("u_stat_offer", "event_idx = 480 and site_idx = 3 and call_place = 10"), 1);
    EXPECT_EQ(rowsWhere("u_stat_offer", "event_idx = 490"), 1);
    EXPECT_EQ(rowsWhere("u_stat_offer", "event_idx = 482"), 0);
    EXPECT_EQ(rowsWhere("u_stat_offer", "event_idx = 492 and am_revenue = 25"), 1);
    EXPECT_TRUE(analytics_->heard.empty());
}

TEST_F(StatisticsTest, WithoutAnalyticsRowsAreStillWritten)
{
    // Takes the recording bridge away, so analytics_ must not be read from here on.
    manager().setNativeHelper(nullptr);
    manager().applicationDidFinishLaunching();
    // No row is expected for this call; it is here to run without a bridge to forward to.
    manager().logScreen("screen_bank_open");
    manager().logLevelUpEvent(2);
    EXPECT_EQ(rowsWhere("u_stat_gen", "event_idx = 400"), 1);
}

} // namespace
