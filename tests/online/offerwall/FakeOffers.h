#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/offerwall/OfferwallManager.h"

namespace offer_test {

// Offer providers whose presence a test switches, keeping what the game asked them to show.
struct FakeOffers final : IOfferwallNativeHelper
{
    void init(IOfferwallNativeHelperDelegate* d) override { delegate = d; }
    void doShowOfferwall(int place) override { shown.push_back("wall " + std::to_string(place)); }
    void doShowVideo(int place) override { shown.push_back("video " + std::to_string(place)); }
    bool isHasOfferwall(int place) override { return wall && place == servedPlace; }
    bool isHasVideo(int place) override { return video && place == servedPlace; }
    int getAvailableReward(int) override { return 0; }
    void checkReward() override { shown.push_back("check"); }
    IOfferwallNativeHelperDelegate* getDelegate() const override { return delegate; }
    void setDelegate(IOfferwallNativeHelperDelegate* d) override { delegate = d; }

    bool wall = true;
    bool video = true;
    int servedPlace = 40; // the last place asked, so that the whole range must be walked
    IOfferwallNativeHelperDelegate* delegate = nullptr;
    std::vector<std::string> shown;
};

// Installs fake providers as the manager's and returns them.
inline FakeOffers& installFakeOffers()
{
    auto offers = std::make_unique<FakeOffers>();
    FakeOffers& kept = *offers;
    COfferwallManager::sharedManager()->setNativeHelper(std::move(offers));
    return kept;
}

} // namespace offer_test
