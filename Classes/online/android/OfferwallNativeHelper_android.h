#pragma once

#include "online/offerwall/OfferwallProtocol.h"

// The offer providers of the application's Java part (com/vantor/lib/OfferwallManager). A method
// the Java side lacks answers "not available" or 0, and a show does nothing. The reward callback
// reaches the one registered instance's delegate; with none registered it is dropped.
class COfferwallNativeHelper_android final : public IOfferwallNativeHelper
{
public:
    COfferwallNativeHelper_android();
    ~COfferwallNativeHelper_android() override;
    COfferwallNativeHelper_android(const COfferwallNativeHelper_android&) = delete;
    COfferwallNativeHelper_android& operator=(const COfferwallNativeHelper_android&) = delete;

    static COfferwallNativeHelper_android* registered();

    void init(IOfferwallNativeHelperDelegate* delegate) override;
    void doShowOfferwall(int place) override;
    void doShowVideo(int place) override;
    bool isHasOfferwall(int place) override;
    // The provider answers for both offers through one method.
    bool isHasVideo(int place) override;
    int getAvailableReward(int place) override;
    void checkReward() override;
    IOfferwallNativeHelperDelegate* getDelegate() const override { return delegate_; }
    void setDelegate(IOfferwallNativeHelperDelegate* delegate) override { delegate_ = delegate; }

private:
    IOfferwallNativeHelperDelegate* delegate_ = nullptr;
};
