#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/utils/ObserverList.h"
#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "online/purchases/InAppPurchaseProtocol.h"

// Sells the bank's crystals and gold through the platform's store: asks the store for the
// localized price of every offer, starts the purchase the bank chose, credits the currency when
// the store reports the purchase complete (with the payment event), and times the bank's sales,
// which the HUD shows while one runs.
class CInAppPurchaseManager : public engine::Object, public IInAppPurchaseDelegate
{
public:
    static constexpr int kAchievementCrystalsBought = 19;
    static constexpr float kSaleTimerSeconds = 1.0f;

    enum FetchState {
        kFetchIdle = 0,
        kFetchAsking = 1,
        kFetchDone = 2,
    };

    static CInAppPurchaseManager* shared() { return &processWide<CInAppPurchaseManager>(); }

    // Reads the running sales, starts their timer and asks for the prices; once.
    bool initialize();
    bool isInitialized() const { return initialized_; }
    // Puts another store in place of the platform's (null for none); the manager owns it.
    void setPlatformStore(std::unique_ptr<IInAppPurchaseManager> store);

    // True only when the store answered at once.
    bool fetchProducts(bool force);
    FetchState getFetchState() const { return fetchState_; }
    // The store's answer; false for an offer id that is not in the table.
    bool purchaseItem(int offerId);
    // Null until the store has priced the product.
    const InAppProduct* getProduct(const std::string& productId) const;
    void* getSKProduct(const std::string& productId) const;

    void addListener(IInAppPurchaseListener* listener) { listeners_.add(listener); }
    void removeListener(IInAppPurchaseListener* listener) { listeners_.remove(listener); }
    // A new observer hears a sale that is already announced at once.
    void addSaleObserver(IInAppSaleObserver* observer);
    void removeSaleObserver(IInAppSaleObserver* observer) { saleObservers_.remove(observer); }

    virtual int getGemsActionRate() const { return gemsRate_; }
    virtual int getGemsActionTimeLeft() const { return gemsTimeLeft_; }
    virtual int getGoldActionRate() const { return goldRate_; }
    virtual int getGoldActionTimeLeft() const { return goldTimeLeft_; }

    void fetchingProductsDone(CValue* priceList) override;
    void fetchingProductsFailed() override;
    void purchaseDidComplete(CValue* purchase, CValue* extra) override;
    void purchaseDidFailed(const std::string& productId) override;

    // One tick of the sale timer: ends the sales that ran out and tells the observers when the
    // combined sale begins or ends.
    void updateActionTimer(float dt);

private:
    CInAppPurchaseManager();
    ~CInAppPurchaseManager() override;
    friend CInAppPurchaseManager& processWide<CInAppPurchaseManager>();

    static void credit(const CInApp& offer);
    // One sale kind's tick: its time left, or 0 once it has ended.
    static int tickSale(int& rate, int& timeLeft, int endTime, int now, void (*ended)());

    int gemsRate_ = 1;
    int gemsTimeLeft_ = 0;
    int goldRate_ = 1;
    int goldTimeLeft_ = 0;
    bool initialized_ = false;
    bool saleAnnounced_ = false;
    int saleRate_ = 1;
    int saleTimeLeft_ = 0;
    ObserverList<IInAppSaleObserver> saleObservers_;
    ObserverList<IInAppPurchaseListener> listeners_;
    std::map<std::string, InAppProduct> products_;
    std::unique_ptr<IInAppPurchaseManager> store_;
    int gemsEndTime_ = 0;
    int goldEndTime_ = 0;
    FetchState fetchState_ = kFetchIdle;
};
