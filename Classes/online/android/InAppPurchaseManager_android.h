#pragma once

#include "online/purchases/InAppPurchaseProtocol.h"

// The store of the application's Java part (com/vantor/purchases/PurchasesHalper). Its answers
// come back through the exported callbacks, which reach the one registered instance and through
// it the delegate; an answer with no instance registered is dropped.
class CInAppPurchaseManager_android final : public IInAppPurchaseManager,
                                            public IInAppPurchaseDelegate
{
public:
    CInAppPurchaseManager_android();
    ~CInAppPurchaseManager_android() override;
    CInAppPurchaseManager_android(const CInAppPurchaseManager_android&) = delete;
    CInAppPurchaseManager_android& operator=(const CInAppPurchaseManager_android&) = delete;

    // The instance the callbacks reach, or null.
    static CInAppPurchaseManager_android* registered();

    void initWithDelegate(IInAppPurchaseDelegate* delegate) override { delegate_ = delegate; }
    bool purchaseItem(const std::string& productId) override;
    // Always false: the prices arrive later.
    bool fetchProducts(const std::vector<std::string>& productIds, bool force) override;
    void* getSkProduct(const std::string&) override { return nullptr; }

    void fetchingProductsDone(CValue* priceList) override;
    // This store never reports a failed fetch.
    void fetchingProductsFailed() override {}
    void purchaseDidComplete(CValue* purchase, CValue* extra) override;
    void purchaseDidFailed(const std::string& productId) override;

private:
    IInAppPurchaseDelegate* delegate_ = nullptr;
};
