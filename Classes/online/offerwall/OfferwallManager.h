#pragma once

#include <memory>

#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "online/offerwall/OfferwallProtocol.h"

// Free crystals for watching a rewarded video or completing offers on an offerwall. Decides when
// the HUD, the bank and the choice popup may offer either (the server's status first, then the
// player's level, a purchase not too long ago, the video's cooldown and the crystals a period may
// give), opens them, and credits what the providers report as earned.
class COfferwallManager : public engine::Object, public IOfferwallNativeHelperDelegate
{
public:
    static constexpr const char* kParams = "offer";
    static constexpr const char* kLastVideoKey = "last_show_offerwall_key";
    static constexpr const char* kPeriodStartKey = "start_period_key";
    static constexpr const char* kPeriodCountKey = "count_receive_per_period_key";
    // The server's status that forces an offer on; any other non-zero status forces it off.
    static constexpr int kStatusShown = 10;
    // The places asked for an offerwall.
    static constexpr int kLastPlace = 40;

    static COfferwallManager* sharedManager() { return &processWide<COfferwallManager>(); }

    // Puts other providers in place of the platform's (null for none); the manager owns them.
    void setNativeHelper(std::unique_ptr<IOfferwallNativeHelper> helper);

    bool isCanShowOfferwall();
    bool isCanShowVideo();
    void showOfferwall() { showOfferwall(ESourceType::kOfferwall); }
    void showOfferwall(ESourceType place);
    void showVideo() { showVideo(ESourceType::kOfferVideo); }
    void showVideo(ESourceType place);
    int getAvailableReward(ESourceType place);
    // Rewards earned while the game was away are reported now.
    void applicationWillEnterForeground();

    void onReceiveReward(int place, int amount) override;

private:
    COfferwallManager();
    friend COfferwallManager& processWide<COfferwallManager>();

    enum class Offer { kWall, kVideo };
    bool isCanShow(Offer offer);
    bool providerHas(Offer offer);

    std::unique_ptr<IOfferwallNativeHelper> helper_;
};
