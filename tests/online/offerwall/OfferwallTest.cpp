#include <memory>

#include "core/common/GameFunctions.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/params/CDTMainState.h"
#include "engine/base/Clock.h"
#include "support/common/RecordingAnalytics.h"
#include "tests/online/offerwall/FakeOffers.h"
#include "tests/windows/shop/ShopFixture.h"

using offer_test::FakeOffers;
using shop_test::ShopTest;

namespace {

// The game's offer parameters: level 5, an hour after a purchase, 600 s between videos, 50
// crystals a day.
class OfferwallTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        auto analytics = std::make_unique<testsupport::RecordingAnalytics>();
        analytics_ = analytics.get();
        CStatisticsManager::sharedManager()->setNativeHelper(std::move(analytics));
        offers_ = &offer_test::installFakeOffers();
        setCurrentXPLevel(5);
    }

    static COfferwallManager& manager() { return *COfferwallManager::sharedManager(); }
    static void serverStatus(int wall, int video)
    {
        CDataBaseManager::shared()->makeQuery("DELETE FROM u_base_sysparam");
        CDataBaseManager::shared()->makeQuery(
            "INSERT INTO u_base_sysparam (idx, status_offer_slot1, status_offer_slot2, rate_num) "
            "VALUES (1, " +
            std::to_string(wall) + ", " + std::to_string(video) + ", 0)");
        ASSERT_TRUE(CDTBaseSystemParam::shared().init());
    }
    static int state(const char* key) { return CDTMainState::getValueForKey(key); }

    engine::ManualClock clock_;
    testsupport::RecordingAnalytics* analytics_ = nullptr;
    FakeOffers* offers_ = nullptr;
};

} // namespace

// The server's status decides alone: 10 shows an offer the providers lack to a player below the
// level, 20 hides one that every other rule allows; 0 leaves it to the rules.
TEST_F(OfferwallTest, ServerStatusOverridesTheRules)
{
    EXPECT_TRUE(manager().isCanShowOfferwall());
    EXPECT_TRUE(manager().isCanShowVideo());
    offers_->servedPlace = 41; // beyond the places asked: no provider answers
    EXPECT_FALSE(manager().isCanShowOfferwall());
    offers_->servedPlace = 40;

    offers_->wall = false;
    setCurrentXPLevel(1);
    serverStatus(10, 20);
    EXPECT_TRUE(manager().isCanShowOfferwall());
    EXPECT_FALSE(manager().isCanShowVideo());
    serverStatus(0, 0);
    EXPECT_FALSE(manager().isCanShowOfferwall());
    EXPECT_FALSE(manager().isCanShowVideo()); // level 1 is below 5
    setCurrentXPLevel(5);
    EXPECT_TRUE(manager().isCanShowVideo());
}

// A purchase ten seconds ago hides both offers for an hour.
TEST_F(OfferwallTest, RecentPurchaseHidesBothOffers)
{
    const int now = getCurrentUnixTime();
    CDTMainState::setValueForKey("last_purchase_time", now - 10);
    EXPECT_FALSE(manager().isCanShowOfferwall());
    EXPECT_FALSE(manager().isCanShowVideo());
    clock_.advance(3590);
    EXPECT_TRUE(manager().isCanShowOfferwall());
    EXPECT_TRUE(manager().isCanShowVideo());
}

// Showing a video logs it and starts its cooldown, which hides the video but not the offerwall;
// showing the offerwall logs its place.
TEST_F(OfferwallTest, VideoCooldownHidesOnlyTheVideo)
{
    manager().showVideo();
    EXPECT_EQ(offers_->shown, (std::vector<std::string>{"video 40"}));
    EXPECT_EQ(state(COfferwallManager::kLastVideoKey), getCurrentUnixTime());
    EXPECT_FALSE(manager().isCanShowVideo());
    EXPECT_TRUE(manager().isCanShowOfferwall());
    clock_.advance(599);
    EXPECT_FALSE(manager().isCanShowVideo());
    clock_.advance(1);
    EXPECT_TRUE(manager().isCanShowVideo());

    manager().showOfferwall();
    EXPECT_EQ(offers_->shown.back(), "wall 30");
    EXPECT_EQ(analytics_->heard, (std::vector<std::string>{"video addcolony", "wall tapjoy"}));
    manager().applicationWillEnterForeground();
    EXPECT_EQ(offers_->shown.back(), "check");
}

// Rewards count in the period: 30 and 20 of a limit of 50 hide the offers until the day has
// passed, when the first check starts a new period with the count at 0. A reward for another
// place credits and counts but reports nothing.
TEST_F(OfferwallTest, PeriodLimitHidesOffersUntilTheNextPeriod)
{
    ASSERT_TRUE(manager().isCanShowOfferwall()); // starts the period
    const int start = state(COfferwallManager::kPeriodStartKey);
    EXPECT_EQ(start, getCurrentUnixTime());
    const int crystals = amount("crystal");
    manager().onReceiveReward(30, 30);
    manager().onReceiveReward(40, 20);
    EXPECT_EQ(amount("crystal"), crystals + 50);
    EXPECT_EQ(analytics_->heard, (std::vector<std::string>{"reward", "reward"}));
    EXPECT_FALSE(manager().isCanShowOfferwall());
    EXPECT_FALSE(manager().isCanShowVideo());

    clock_.advance(86399);
    EXPECT_FALSE(manager().isCanShowOfferwall());
    clock_.advance(1);
    EXPECT_TRUE(manager().isCanShowOfferwall());
    EXPECT_EQ(state(COfferwallManager::kPeriodCountKey), 0);
    EXPECT_EQ(state(COfferwallManager::kPeriodStartKey), start + 86400);

    manager().onReceiveReward(35, 7);
    EXPECT_EQ(amount("crystal"), crystals + 57);
    EXPECT_EQ(state(COfferwallManager::kPeriodCountKey), 7);
    EXPECT_EQ(analytics_->heard.size(), 2u);
}
