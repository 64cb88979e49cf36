#pragma once

#include <string>
#include <vector>

class CInApp;
class CValue;

// One store product as the store's price list reported it.
struct InAppProduct
{
    std::string key; // the store's product id
    std::string localizedPrice;
    std::string currencyCode;
    double price = 0;
};

// What the platform's store reports, always on the frame thread.
class IInAppPurchaseDelegate
{
public:
    virtual ~IInAppPurchaseDelegate() = default;
    // An array of dictionaries with "key", "localizedPrice", "price" and "code".
    virtual void fetchingProductsDone(CValue* priceList) = 0;
    virtual void fetchingProductsFailed() = 0;
    // The purchase record (a dictionary) and the store's extra value.
    virtual void purchaseDidComplete(CValue* purchase, CValue* extra) = 0;
    virtual void purchaseDidFailed(const std::string& productId) = 0;
};

// The platform's store, behind which the application's own billing runs.
class IInAppPurchaseManager
{
public:
    virtual ~IInAppPurchaseManager() = default;
    virtual void initWithDelegate(IInAppPurchaseDelegate* delegate) = 0;
    // True once the store was asked.
    virtual bool purchaseItem(const std::string& productId) = 0;
    // True when the store answered inside the call; otherwise the answer comes later.
    virtual bool fetchProducts(const std::vector<std::string>& productIds, bool force) = 0;
    // The platform's own product object, where it has one.
    virtual void* getSkProduct(const std::string& productId) = 0;
};

// The bank hears the store's answers while it is open.
class IInAppPurchaseListener
{
public:
    virtual ~IInAppPurchaseListener() = default;
    virtual void onEventInAppPurchaseDone(const CInApp* offer) = 0;
    // The offer when it is known, else null.
    virtual void onEventInAppPurchaseFailed(const CInApp* offer) = 0;
    virtual void onEventProductsFetchDone() = 0;
    virtual void onEventProductsFetchFailed() = 0;
};

// The HUD shows a running currency sale with its rate and the time it has left.
class IInAppSaleObserver
{
public:
    virtual ~IInAppSaleObserver() = default;
    virtual void onInAppSaleEnded() = 0;
    virtual void onInAppSaleBegan(int rate, int secondsLeft) = 0;
};
