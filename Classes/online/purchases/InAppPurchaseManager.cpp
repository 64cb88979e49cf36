/*
 * Keeps the store's prices, the player's purchases and the currency sales in step. initialize
 * loads the sales, starts their timer and asks for prices; the store's answers come back through
 * the delegate methods, which fill products_ and pass the news to the listeners. purchaseItem only
 * starts a purchase: the currency is added later, in purchaseDidComplete, which needs both the
 * offer from the table and the priced product. The timer works apart from the store and shares the
 * combined rate, the time left and the announced flag with addSaleObserver.
 */
#include "online/purchases/InAppPurchaseManager.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/data/Value.h"
#include "core/tables/design/Bank.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "online/android/InAppPurchaseManager_android.h"
#include "online/statistics/StatisticsManager.h"

namespace {

constexpr const char* kSaleTimerKey = "inapp_sale_timer";

engine::Scheduler& scheduler()
{
    return engine::Director::shared().getScheduler();
}

// A member of a dictionary value, or null.
CValue* field(CValue* dictionary, const char* key)
{
    // A null dictionary, a value that gives no dictionary and an absent key all end as null, so
    // callers need a single test.
    CValueDictionary* entries = dictionary ? dictionary->toDictionary() : nullptr;
    return entries ? entries->objectForKey(key) : nullptr;
}

} // namespace

CInAppPurchaseManager::CInAppPurchaseManager()
{
    setPlatformStore(std::make_unique<CInAppPurchaseManager_android>());
}

CInAppPurchaseManager::~CInAppPurchaseManager()
{
    // The timer's callback holds this pointer, so it has to go first; otherwise a later tick would
    // run on a destroyed manager.
    scheduler().unscheduleAllForTarget(this);
}

void CInAppPurchaseManager::setPlatformStore(std::unique_ptr<IInAppPurchaseManager> store)
{
    // The assignment destroys the previous store before the new one learns its delegate. After
    // null, fetchProducts, purchaseItem and getSKProduct answer false or null.
    store_ = std::move(store);
    if (store_) store_->initWithDelegate(this);
}

bool CInAppPurchaseManager::initialize()
{
    if (initialized_) return true;
    CDTInAppPurchaseActions& actions = CDTInAppPurchaseActions::shared();
    const InAppSaleAction gems = actions.getGemsAction();
    // A rate of 1 means no sale, so a rate of 0 or less is raised to 1 and tickSale then passes
    // over it.
    gemsRate_ = std::max(1, gems.rate);
    gemsEndTime_ = gems.endTime;
    const InAppSaleAction gold = actions.getGoldAction();
    goldRate_ = std::max(1, gold.rate);
    goldEndTime_ = gold.endTime;
    scheduler().schedule([this](float dt) { updateActionTimer(dt); }, this, kSaleTimerKey,
                         kSaleTimerSeconds);
    fetchProducts(false);
    initialized_ = true;
    return true;
}

bool CInAppPurchaseManager::fetchProducts(bool force)
{
    if (!store_) return false;
    std::vector<std::string> bundles;
    CDTInAppPurchases::shared().fetchInAppBundles(bundles);
    // Set before the call, because the store may answer inside it: fetchingProductsDone then moves
    // the state to kFetchDone, which a later assignment would overwrite.
    fetchState_ = kFetchAsking;
    if (store_->fetchProducts(bundles, force)) return true;
    // The answer comes later, through fetchingProductsDone; until then nothing is being asked.
    fetchState_ = kFetchIdle;
    return false;
}

bool CInAppPurchaseManager::purchaseItem(int offerId)
{
    // The bank picks an offer by number while the store is asked by bundle name, so the table
    // translates.
    const CInApp* offer = CDTInAppPurchases::shared().getInApp(offerId);
    if (!offer || !store_) return false;
    return store_->purchaseItem(offer->getBundle());
}

const InAppProduct* CInAppPurchaseManager::getProduct(const std::string& productId) const
{
    const auto found = products_.find(productId);
    // The pointer leads into the map. std::map leaves its elements in place when others are added,
    // and a later price list updates the same element, so the pointer outlives further fetches.
    return found == products_.end() ? nullptr : &found->second;
}

void* CInAppPurchaseManager::getSKProduct(const std::string& productId) const
{
    return store_ ? store_->getSkProduct(productId) : nullptr;
}

void CInAppPurchaseManager::addSaleObserver(IInAppSaleObserver* observer)
{
    if (!saleObservers_.add(observer)) return;
    // Observers are otherwise called only when the sale changes, so one that joins in the middle
    // would miss the beginning.
    if (saleRate_ > 1 && saleAnnounced_) observer->onInAppSaleBegan(saleRate_, saleTimeLeft_);
}

void CInAppPurchaseManager::fetchingProductsDone(CValue* priceList)
{
    CValueArray* entries = priceList ? priceList->toArray() : nullptr;
    if (!entries) {
        engine::log("CInAppPurchaseManager: the price list is not an array; ignored");
        return;
    }
    for (const engine::Ref<CValue>& entry : entries->values()) {
        CValue* key = field(entry.get(), "key");
        if (!key) continue;
        // Creates the product at its first mention and reuses it afterwards. A field the entry
        // lacks keeps its earlier value: a second list with only "key" and "price" leaves
        // localizedPrice as it was.
        InAppProduct& product = products_[key->toString()];
        product.key = key->toString();
        if (CValue* price = field(entry.get(), "localizedPrice"))
            product.localizedPrice = price->toString();
        if (CValue* price = field(entry.get(), "price")) product.price = price->toDouble();
        if (CValue* code = field(entry.get(), "code")) product.currencyCode = code->toString();
    }
    // Set before the listeners are called, so that one reading getFetchState already finds
    // kFetchDone.
    fetchState_ = kFetchDone;
    listeners_.notify(
        [](IInAppPurchaseListener* listener) { listener->onEventProductsFetchDone(); });
}

void CInAppPurchaseManager::fetchingProductsFailed()
{
    fetchState_ = kFetchIdle;
    listeners_.notify(
        [](IInAppPurchaseListener* listener) { listener->onEventProductsFetchFailed(); });
}

// The store has taken the player's money: the bank hears of it first, then the currency is
// credited and the payment reported. A record that lacks a field, or names an offer or a product
// the game does not know, credits nothing.
void CInAppPurchaseManager::purchaseDidComplete(CValue* purchase, CValue* extra)
{
    if (!purchase || !purchase->toDictionary()) {
        engine::log("CInAppPurchaseManager: a purchase record that is no dictionary; ignored");
        return;
    }
    // Each lookup runs only if the one before it succeeded, so any gap leaves product null and one
    // test covers them all. The receipt and extra need only be present; their contents are not
    // read here.
    CValue* productId = field(purchase, "productId");
    CValue* orderId = productId ? field(purchase, "orderId") : nullptr;
    CValue* receipt = orderId && extra ? field(purchase, "receipt") : nullptr;
    CValue* purchaseTime = receipt ? field(purchase, "purchaseTime") : nullptr;
    const CInApp* offer =
        purchaseTime ? CDTInAppPurchases::shared().getInApp(productId->toString()) : nullptr;
    const InAppProduct* product = offer ? getProduct(productId->toString()) : nullptr;
    if (!product) {
        engine::log("CInAppPurchaseManager: purchase of \"%s\" not credited",
                    productId ? productId->toString().c_str() : "");
        // Null when the record fell short before the table lookup, but the real offer when only
        // its product is absent from products_.
        const CInApp* known = offer;
        listeners_.notify([known](IInAppPurchaseListener* listener) {
            listener->onEventInAppPurchaseFailed(known);
        });
        return;
    }

    listeners_.notify(
        [offer](IInAppPurchaseListener* listener) { listener->onEventInAppPurchaseDone(offer); });
    credit(*offer);

    // With an amount of 100 and a bonus of 20 the report says 120, the same sum that credit adds;
    // the type decides whether it counts as hard or soft.
    const int total = offer->getAmount() + offer->getBonusAmount();
    PaymentEventData payment;
    payment.productId = offer->getBundle();
    payment.transactionId = orderId->toString();
    payment.currencyCode = product->currencyCode;
    payment.productName = productId->toString();
    payment.transactionDate = purchaseTime->toString();
    payment.localPrice = static_cast<float>(product->price);
    payment.realPrice = offer->getRealPrice();
    payment.hardAmount = offer->getType() == kInAppTypeCrystals ? total : 0;
    payment.softAmount = offer->getType() == kInAppTypeGold ? total : 0;
    payment.actionRate = offer->getActionRate();
    // The desktop's test store marks its purchases; a real store's records carry no such field.
    CValue* sandbox = field(purchase, "sandbox");
    payment.sandbox = sandbox && sandbox->toInt() != 0;
    CStatisticsManager::sharedManager()->logPaymentEvent(payment);
}

void CInAppPurchaseManager::credit(const CInApp& offer)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    int currency = 0;
    if (offer.getType() == kInAppTypeCrystals) currency = resources.getCrystalResourceID();
    if (offer.getType() == kInAppTypeGold) currency = resources.getResourceID("gold");
    // An offer of neither type leaves the id at 0 and adds nothing.
    if (currency <= 0) return;
    resources.addResource(currency, offer.getAmount() + offer.getBonusAmount());
    // The achievement counts the amount without the bonus: 100 in the example of 100 + 20.
    if (offer.getType() == kInAppTypeCrystals)
        advanceAchievement(kAchievementCrystalsBought, offer.getAmount());
}

void CInAppPurchaseManager::purchaseDidFailed(const std::string& productId)
{
    const CInApp* offer =
        productId.empty() ? nullptr : CDTInAppPurchases::shared().getInApp(productId);
    listeners_.notify(
        [offer](IInAppPurchaseListener* listener) { listener->onEventInAppPurchaseFailed(offer); });
}

int CInAppPurchaseManager::tickSale(int& rate, int& timeLeft, int endTime, int now, void (*ended)())
{
    // A rate of 1 marks a sale that is over or never ran. Since the end below sets it to 1, ended
    // is called once and later ticks stop here.
    if (rate <= 1) return 0;
    // With endTime 1000 a tick at 997 leaves 3 seconds; a tick at exactly 1000 leaves 0 and ends
    // the sale.
    const int left = endTime - now;
    if (left > 0) {
        timeLeft = left;
        return left;
    }
    timeLeft = 0;
    rate = 1;
    ended();
    return 0;
}

void CInAppPurchaseManager::updateActionTimer(float)
{
    // Read once, so that both sales are measured against the same moment.
    const int now = getCurrentUnixTime();
    saleRate_ = 1;
    saleTimeLeft_ = 0;
    const int gemsRate = gemsRate_;
    if (tickSale(gemsRate_, gemsTimeLeft_, gemsEndTime_, now,
                 [] { CDTInAppPurchaseActions::shared().setGemsActionEnded(); }) > 0) {
        saleRate_ = gemsRate;
        saleTimeLeft_ = gemsTimeLeft_;
    }
    const int goldRate = goldRate_;
    if (tickSale(goldRate_, goldTimeLeft_, goldEndTime_, now,
                 [] { CDTInAppPurchaseActions::shared().setGoldActionEnded(); }) > 0) {
        // Rate and time are combined separately: gems at 2 with 300 seconds left and gold at 3
        // with 100 give a rate of 3 and 300 seconds.
        saleRate_ = std::max(saleRate_, goldRate);
        saleTimeLeft_ = std::max(saleTimeLeft_, goldTimeLeft_);
    }

    // The flag limits the calls to changes. If the gems sale ends while gold still runs, the rate
    // stays at 2 or more and the observers hear nothing until both are over.
    if (saleRate_ >= 2 && !saleAnnounced_) {
        saleAnnounced_ = true;
        const int rate = saleRate_, left = saleTimeLeft_;
        saleObservers_.notify(
            [rate, left](IInAppSaleObserver* observer) { observer->onInAppSaleBegan(rate, left); });
    } else if (saleRate_ == 1 && saleAnnounced_) {
        saleAnnounced_ = false;
        saleObservers_.notify([](IInAppSaleObserver* observer) { observer->onInAppSaleEnded(); });
    }
}
