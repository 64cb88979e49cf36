/*
 * Drives the in-app purchase manager from both sides: a fake store records what it is asked, and
 * listeners record what the manager announces. The store never answers by itself; the tests play
 * its part by calling the manager's done, failed and complete methods with records built from
 * JSON. Prices have to arrive before a purchase can be credited, so most tests begin by delivering
 * some. Sales run on a manual clock, and the last test reaches the manager through the buttons of
 * the bank window.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/data/Value.h"
#include "engine/base/Clock.h"
#include "online/purchases/InAppPurchaseManager.h"
#include "online/server/JsonRead.h"
#include "support/common/RecordingAnalytics.h"
#include "tests/windows/shop/ShopFixture.h"
#include "voyages/achievements/CAchievementsController.h"

using shop_test::ShopTest;

namespace {

// A store that answers nothing by itself and keeps what it was asked.
struct FakeStore final : IInAppPurchaseManager
{
    void initWithDelegate(IInAppPurchaseDelegate* d) override { delegate = d; }
    bool purchaseItem(const std::string& id) override
    {
        // True means only that the request was accepted; the outcome comes later, when a test
        // calls purchaseDidComplete or purchaseDidFailed.
        bought.push_back(id);
        return true;
    }
    bool fetchProducts(const std::vector<std::string>& ids, bool) override
    {
        asked = ids;
        // False reports that no fetch is under way, which the manager passes on to its caller
        // while its state stays idle. The ids are kept all the same, so priceEverything can answer
        // for them.
        return false;
    }
    void* getSkProduct(const std::string&) override { return nullptr; }

    IInAppPurchaseDelegate* delegate = nullptr;
    std::vector<std::string> asked;
    std::vector<std::string> bought;
};

// Keeps the store's answers as short lines.
struct Listener final : IInAppPurchaseListener, IInAppSaleObserver
{
    void onEventInAppPurchaseDone(const CInApp* offer) override
    {
        heard.push_back("done " + offer->getBundle());
    }
    void onEventInAppPurchaseFailed(const CInApp* offer) override
    {
        // The offer is null when the manager can't match the failure to a known product, so it
        // must be tested before its bundle is read.
        heard.push_back("failed " + (offer ? offer->getBundle() : std::string("null")));
    }
    void onEventProductsFetchDone() override { heard.push_back("prices"); }
    void onEventProductsFetchFailed() override { heard.push_back("no prices"); }
    void onInAppSaleEnded() override { heard.push_back("sale ended"); }
    void onInAppSaleBegan(int rate, int left) override
    {
        // Rate first, then the seconds left: a rate of 3 with 500 s to go reads "sale x3 500".
        heard.push_back("sale x" + std::to_string(rate) + " " + std::to_string(left));
    }
    std::vector<std::string> heard;
};

// Builds a value tree from JSON text. The returned Ref owns the tree; callers pass its get()
// within the same expression, so the temporary lives until the manager's method returns and no
// longer.
engine::Ref<CValue> value(const std::string& text)
{
    Json::Value parsed;
    json::parse(text, parsed);
    return CValue::ValueFromJson(parsed);
}

// Gives each test a manager with a fresh fake store and recording analytics on top of the shop
// fixture.
class PurchasesTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        CAchievementsController::sharedController().initialize();
        // Lifts the limit on both currencies, so that a credited sum shows in full in the balance.
        for (const char* currency : {"gold", "crystal"})
            resources().setResourceUnlimited(id(currency));
        auto analytics = std::make_unique<testsupport::RecordingAnalytics>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // manager owns the object from then on; the fixture only looks at it. The store below is
        // handled in the same way.
        analytics_ = analytics.get();
        CStatisticsManager::sharedManager()->setNativeHelper(std::move(analytics));
        auto store = std::make_unique<FakeStore>();
        store_ = store.get();
        manager().setPlatformStore(std::move(store));
    }

    static CInAppPurchaseManager& manager() { return *CInAppPurchaseManager::shared(); }
    static int achievement(int id)
    {
        const CAchievement* a = CAchievementsController::sharedController().findAchievement(id);
        // -1 marks an achievement that was not found. It stays -1 after a purchase, so a check for
        // a growth of 130 fails and does not pass by accident.
        return a ? a->getCount() : -1;
    }
    // Gives every product the manager asks for the same price, 1.5 EUR shown as "$1". The fetch
    // comes first because it fills the store's list of ids, from which the answer is then built.
    void priceEverything()
    {
        manager().fetchProducts(true);
        std::string list = "[";
        // The text starts as "[", so a length above 1 means an entry is already there and a comma
        // is due.
        for (const std::string& id : store_->asked)
            list += (list.size() > 1 ? "," : "") + std::string("{\"key\":\"") + id +
                    "\",\"localizedPrice\":\"$1\",\"price\":1.5,\"code\":\"EUR\"}";
        manager().fetchingProductsDone(value(list + "]").get());
    }

    testsupport::RecordingAnalytics* analytics_ = nullptr;
    FakeStore* store_ = nullptr;
};

} // namespace

// Prices fill the product records field by field; a listener added twice is there once; a
// purchase names the offer's store product and an unknown offer asks nothing.
TEST_F(PurchasesTest, PricesArriveAndPurchasesReachTheStore)
{
    Listener listener;
    manager().addListener(&listener);
    manager().addListener(&listener);
    EXPECT_FALSE(manager().fetchProducts(true));
    // The store refused the fetch, so the manager must not go on waiting for an answer.
    EXPECT_EQ(manager().getFetchState(), CInAppPurchaseManager::kFetchIdle);
    ASSERT_FALSE(store_->asked.empty());
    EXPECT_EQ(store_->asked.front(), "crystals_01");

    // The middle entry has no key and is passed over without stopping the one after it; the last
    // has a price but no texts.
    manager().fetchingProductsDone(value(R"([{"key":"crystals_01","localizedPrice":"0,99 €",
        "price":0.99,"code":"EUR"},{"localizedPrice":"no key"},{"key":"gold_01","price":2}])")
                                       .get());
    EXPECT_EQ(manager().getFetchState(), CInAppPurchaseManager::kFetchDone);
    // The listener was added twice, yet one delivery of prices is heard once.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"prices"}));
    ASSERT_NE(manager().getProduct("crystals_01"), nullptr);
    EXPECT_EQ(manager().getProduct("crystals_01")->localizedPrice, "0,99 €");
    EXPECT_EQ(manager().getProduct("crystals_01")->currencyCode, "EUR");
    EXPECT_DOUBLE_EQ(manager().getProduct("gold_01")->price, 2);
    // A product the store did not mention has no record at all, not one with a price of zero.
    EXPECT_EQ(manager().getProduct("crystals_02"), nullptr);

    // Seen again without a localized price: that field stays, the others are overwritten.
    manager().fetchingProductsDone(value(R"([{"key":"crystals_01","price":1.25}])").get());
    EXPECT_EQ(manager().getProduct("crystals_01")->localizedPrice, "0,99 €");
    EXPECT_DOUBLE_EQ(manager().getProduct("crystals_01")->price, 1.25);

    const CInApp* gold = CDTInAppPurchases::shared().getInApp(std::string("gold_02"));
    ASSERT_NE(gold, nullptr);
    // The manager is given the offer's numeric id, while the store receives the product name, here
    // "gold_02".
    EXPECT_TRUE(manager().purchaseItem(gold->getID()));
    EXPECT_FALSE(manager().purchaseItem(99999));
    EXPECT_EQ(store_->bought, (std::vector<std::string>{"gold_02"}));

    manager().removeListener(&listener);
    // The two lines heard so far are the two price deliveries; a third, "no prices", would show
    // that the listener was still registered.
    manager().fetchingProductsFailed();
    EXPECT_EQ(listener.heard.size(), 2u); // removed once, gone
}

// A complete record credits amount and bonus, the crystal achievement by the amount alone, and
// reports the payment; gold credits gold and no achievement. A sandbox record is marked.
TEST_F(PurchasesTest, CompletePurchaseCreditsOnceAndReportsThePayment)
{
    priceEverything();
    Listener listener;
    manager().addListener(&listener);
    // Balances are compared with these starting values, so the test doesn't depend on what the
    // fixture hands out.
    const int crystals = amount("crystal"), gold = amount("gold");
    const int bought = achievement(CInAppPurchaseManager::kAchievementCrystalsBought);
    // Its content does not matter, but it has to be there: the same kind of record without this
    // second value is refused in BrokenPurchaseRecordsCreditNothing.
    engine::Ref<CValue> extra = CValue::ValueFromString("x");

    manager().purchaseDidComplete(value(R"({"productId":"crystals_02","orderId":"A.1",
        "receipt":"r","purchaseTime":"1700000000"})")
                                      .get(),
                                  extra.get());
    // 130 is the amount and 10 the bonus. The balance and the reported hardAmount take both, 140,
    // while the achievement grows by 130.
    EXPECT_EQ(amount("crystal"), crystals + 130 + 10);
    EXPECT_EQ(achievement(CInAppPurchaseManager::kAchievementCrystalsBought), bought + 130);
    ASSERT_EQ(analytics_->payments.size(), 1u);
    const PaymentEventData& paid = analytics_->payments[0];
    EXPECT_EQ(paid.productId, "crystals_02");
    EXPECT_EQ(paid.transactionId, "A.1");
    EXPECT_EQ(paid.currencyCode, "EUR");
    EXPECT_EQ(paid.transactionDate, "1700000000");
    // The local price is the 1.5 that priceEverything delivered; the real price is a separate
    // figure, which the store's answer does not contain.
    EXPECT_FLOAT_EQ(paid.localPrice, 1.5f);
    EXPECT_FLOAT_EQ(paid.realPrice, 1.99f);
    EXPECT_EQ(paid.hardAmount, 140);
    EXPECT_EQ(paid.softAmount, 0);
    EXPECT_FALSE(paid.sandbox);

    manager().purchaseDidComplete(value(R"({"productId":"gold_02","orderId":"S.2","receipt":"r",
        "purchaseTime":"1","sandbox":1})")
                                      .get(),
                                  extra.get());
    EXPECT_EQ(amount("gold"), gold + 6500 + 500);
    // Still only the 130 of the first purchase: the 7000 gold went to softAmount and left the
    // crystal achievement alone.
    EXPECT_EQ(achievement(CInAppPurchaseManager::kAchievementCrystalsBought), bought + 130);
    ASSERT_EQ(analytics_->payments.size(), 2u);
    EXPECT_EQ(analytics_->payments[1].softAmount, 7000);
    EXPECT_TRUE(analytics_->payments[1].sandbox);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"done crystals_02", "done gold_02"}));
}

// Whatever is wrong with a record, nothing is credited; the listeners hear the offer only when
// the offer is known but its price never came, and nothing at all for a record that is no
// dictionary.
TEST_F(PurchasesTest, BrokenPurchaseRecordsCreditNothing)
{
    // Only crystals_01 gets a price. That leaves crystals_03 as an offer that is known but not
    // priced, which the last case needs.
    manager().fetchingProductsDone(value(R"([{"key":"crystals_01","price":1}])").get());
    Listener listener;
    manager().addListener(&listener);
    const int crystals = amount("crystal");
    engine::Ref<CValue> extra = CValue::ValueFromString("x");
    // Each case spoils one thing: in turn the receipt is missing, the extra value is null, the
    // product id is missing, the product is unknown, and the price never came.
    const struct
    {
        const char* record;
        bool withExtra;
        const char* heard;
    } cases[] = {
        {R"({"productId":"crystals_01","orderId":"1","purchaseTime":"1"})", true, "failed null"},
        {R"({"productId":"crystals_01","orderId":"1","receipt":"r","purchaseTime":"1"})", false,
         "failed null"},
        {R"({"orderId":"1","receipt":"r","purchaseTime":"1"})", true, "failed null"},
        {R"({"productId":"unknown","orderId":"1","receipt":"r","purchaseTime":"1"})", true,
         "failed null"},
        {R"({"productId":"crystals_03","orderId":"1","receipt":"r","purchaseTime":"1"})", true,
         "failed crystals_03"},
    };
    for (const auto& c : cases) {
        // The listener serves all the cases, so its lines are dropped before each one.
        listener.heard.clear();
        manager().purchaseDidComplete(value(c.record).get(), c.withExtra ? extra.get() : nullptr);
        EXPECT_EQ(listener.heard, (std::vector<std::string>{c.heard})) << c.record;
    }
    listener.heard.clear();
    manager().purchaseDidComplete(value("[1,2]").get(), extra.get());
    // A null record is treated like the array above it: it is ignored without a word to the
    // listeners.
    manager().purchaseDidComplete(nullptr, extra.get());
    EXPECT_TRUE(listener.heard.empty());
    manager().purchaseDidFailed("gold_01");
    // An empty product name matches no offer, so the failure is still announced, but with a null
    // offer.
    manager().purchaseDidFailed("");
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"failed gold_01", "failed null"}));
    EXPECT_EQ(amount("crystal"), crystals);
    EXPECT_TRUE(analytics_->payments.empty());
}

// Two sales together: the observers hear the larger rate and the longer time once, and the end
// only when both have run out; an observer that comes while a sale is announced hears it at once.
TEST_F(PurchasesTest, SaleTimerAnnouncesTheCombinedSaleOnce)
{
    // The clock is set up before the time is read, so that now and the later advances count on the
    // same clock.
    engine::ManualClock clock;
    const int now = static_cast<int>(engine::Clock::unixSeconds());
    CDataBaseManager::shared()->makeQuery("DELETE FROM bank_tab");
    // Turns a unix time into the date text stored in the table, in UTC. The ten characters and the
    // terminator fit the 16 bytes.
    auto day = [](int unix) {
        char text[16];
        const time_t t = unix;
        std::strftime(text, sizeof text, "%Y-%m-%d", std::gmtime(&t));
        return std::string(text);
    };
    // The crystal sale ends tonight, the gold sale a day later.
    for (const auto& [name, rate, end] : {std::tuple{"hard", 3, now}, {"soft", 2, now + 86400}})
        CDataBaseManager::shared()->makeQuery(
            "INSERT INTO bank_tab (status_active, name_admin, d_begin, d_end, action_rate) "
            "VALUES (10, '" +
            std::string(name) + "', '" + day(now - 86400) + "', '" + day(end) + "', " +
            std::to_string(rate) + ")");
    ASSERT_TRUE(CDTInAppPurchaseActions::shared().init());
    // The rows hold only dates, so the exact end times are taken from the parsed table and not
    // worked out from now.
    const int gemsEnd = CDTInAppPurchaseActions::shared().getGemsAction().endTime;
    const int goldEnd = CDTInAppPurchaseActions::shared().getGoldAction().endTime;
    ASSERT_GT(goldEnd, gemsEnd);

    Listener early, late;
    manager().addSaleObserver(&early);
    // No sale has been announced before initialize, so a new observer hears nothing yet.
    EXPECT_TRUE(early.heard.empty());
    manager().initialize();
    EXPECT_EQ(manager().getGemsActionRate(), 3);
    // Two ticks in a row: the second must not repeat the announcement.
    manager().updateActionTimer(1);
    manager().updateActionTimer(1);
    // The announced pair mixes the two sales: the rate of 3 comes from the crystal sale, the time
    // left from the gold sale, which ends later.
    const std::string began = "sale x3 " + std::to_string(goldEnd - now);
    EXPECT_EQ(early.heard, (std::vector<std::string>{began}));
    manager().addSaleObserver(&late);
    EXPECT_EQ(late.heard, (std::vector<std::string>{began}));

    clock.advance(gemsEnd - now + 1); // the crystal sale is over, the gold one runs on
    manager().updateActionTimer(1);
    EXPECT_EQ(manager().getGemsActionRate(), 1);
    EXPECT_EQ(manager().getGemsActionTimeLeft(), 0);
    // The expired sale goes back to a rate of 1 in the table as well, not only in what the manager
    // returns.
    EXPECT_EQ(CDTInAppPurchaseActions::shared().getGemsAction().rate, 1);
    // With one sale still running, observers hear neither an end nor a new start at the lower
    // rate.
    EXPECT_EQ(early.heard.size(), 1u);

    // This lands one second past the end of the gold sale, since the first advance already went
    // one second beyond the crystal one.
    clock.advance(goldEnd - gemsEnd);
    manager().updateActionTimer(1);
    manager().updateActionTimer(1);
    EXPECT_EQ(early.heard, (std::vector<std::string>{began, "sale ended"}));
    EXPECT_EQ(manager().getGoldActionRate(), 1);
}

// The bank shows the prices the store has given at once; a purchase asks the store for the
// offer's product and keeps the bank locked until the store answers.
TEST_F(PurchasesTest, BankBuysThroughTheStoreAndWaitsForItsAnswer)
{
    // Prices are delivered before the window opens, so its labels can show "$1" from the start.
    priceEverything();
    engine::Ref<WindowBankView> view = WindowBankController::sharedController().view();
    ASSERT_TRUE(view);
    WindowsQueueController::sharedController().addWindowToQueue(view);
    // Runs half a second of frames for the queue to open the window; the containers are expected
    // only after that.
    harness().seconds(0.5f);
    ASSERT_FALSE(view->getContainers().empty());
    const auto& [bundle, container] = *view->getContainers().begin();
    EXPECT_EQ(container->getItemLabel()->getString(), "$1");
    ASSERT_TRUE(container->getItem()->isEnabled());

    container->getItem()->activate();
    EXPECT_EQ(store_->bought, (std::vector<std::string>{bundle}));
    EXPECT_TRUE(view->getViewLocked());
    container->getItem()->activate(); // locked: asks nothing more
    EXPECT_EQ(store_->bought.size(), 1u);
    // A failure is an answer too: it has to release the lock, or the player could buy nothing more
    // in this window.
    manager().purchaseDidFailed(bundle);
    EXPECT_FALSE(view->getViewLocked());
}
