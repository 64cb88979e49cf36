/*
 * Decides whether an offerwall or a rewarded video may be offered, opens it through the platform
 * helper and credits the crystals earned. Both checks run through one rule chain that reads the
 * server's status, the "offer" parameters and times kept in the main state. Showing a video stamps
 * the time its cooldown is measured from, and each reward raises the period's count that the chain
 * compares with the limit. The show methods do not check the rules themselves, so callers ask
 * first.
 */
#include "online/offerwall/OfferwallManager.h"

#include "core/common/GameFunctions.h"
#include "core/data/ResBundle.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "online/android/OfferwallNativeHelper_android.h"
#include "online/statistics/StatisticsManager.h"

namespace {

// With a value of 0 the level and time rules hold nothing back, and a period of 0 starts anew on
// each check that reaches it.
int offerParam(const char* name)
{
    return ManagerMainParam::getInt(COfferwallManager::kParams, name, 0);
}

} // namespace

const char* offerPlaceText(ESourceType place)
{
    switch (place) {
    case ESourceType::kOfferwall:
        return "tapjoy";
    case ESourceType::kOfferVideo:
        return "addcolony";
    default:
        return "none";
    }
}

COfferwallManager::COfferwallManager()
{
    setNativeHelper(std::make_unique<COfferwallNativeHelper_android>());
}

// The previous helper is destroyed by the assignment, before the new one is initialised. The new
// one gets this manager as its delegate, which is how rewards reach onReceiveReward.
void COfferwallManager::setNativeHelper(std::unique_ptr<IOfferwallNativeHelper> helper)
{
    helper_ = std::move(helper);
    if (helper_) helper_->init(this);
}

bool COfferwallManager::isCanShowOfferwall()
{
    return isCanShow(Offer::kWall);
}

bool COfferwallManager::isCanShowVideo()
{
    return isCanShow(Offer::kVideo);
}

bool COfferwallManager::providerHas(Offer offer)
{
    if (!helper_) return false;
    // Tries the places 0 to 40 inclusive and stops at the first hit. A place numbered above 40
    // would not be found unless kLastPlace is raised with it.
    for (int place = 0; place <= kLastPlace; ++place)
        if (offer == Offer::kWall ? helper_->isHasOfferwall(place) : helper_->isHasVideo(place))
            return true;
    return false;
}

// The server's status decides alone when it has one. Otherwise the offer must be there, the
// player high enough and not a recent buyer, the video past its cooldown, and the period's
// crystals below its limit; a period that has run out starts the next one here, even for a check
// made for display only.
bool COfferwallManager::isCanShow(Offer offer)
{
    const CDTBaseSystemParam& server = CDTBaseSystemParam::shared();
    const int status =
        offer == Offer::kWall ? server.getOfferwallStatus() : server.getOffervideoStatus();
    // A status of 10 shows the offer even without a helper, and 20 hides it. Both return before
    // the period is touched.
    if (status != 0) return status == kStatusShown;
    if (!providerHas(offer)) return false;
    if (getCurrentXPLevel() < offerParam("min_user_level")) return false;
    const int now = getCurrentUnixTime();
    const int lastPurchase = CStatisticsManager::sharedManager()->getTimeLastPurchase();
    // With an activation_time of 86400, a purchase 3600 seconds ago hides the offer and one 90000
    // seconds ago does not.
    if (now - lastPurchase < offerParam("activation_time")) return false;
    if (offer == Offer::kVideo &&
        now - CDTMainState::getValueForKey(kLastVideoKey) < offerParam("video_cooldown"))
        return false;
    // Wall and video share one count. With a limit of 50 and 45 received the offer is still shown;
    // a reward of 10 then makes 55, and offers stop until the period ends. The last reward can
    // thus pass the limit.
    if (now - CDTMainState::getValueForKey(kPeriodStartKey) < offerParam("period"))
        return CDTMainState::getValueForKey(kPeriodCountKey) < offerParam("period_gems_limit");
    CDTMainState::setValueForKey(kPeriodStartKey, now);
    CDTMainState::setValueForKey(kPeriodCountKey, 0);
    return true;
}

// The statistics get the place twice, as text and as the enum value, and are logged even when
// there is no helper to open anything.
void COfferwallManager::showOfferwall(ESourceType place)
{
    CStatisticsManager& statistics = *CStatisticsManager::sharedManager();
    statistics.logShowOfferwall(std::string(offerPlaceText(place)));
    statistics.logShowOfferwall(place);
    if (helper_) helper_->doShowOfferwall(static_cast<int>(place));
}

void COfferwallManager::showVideo(ESourceType place)
{
    CStatisticsManager& statistics = *CStatisticsManager::sharedManager();
    statistics.logShowOffervideo(std::string(offerPlaceText(place)));
    statistics.logShowOffervideo(place);
    if (helper_) helper_->doShowVideo(static_cast<int>(place));
    // The cooldown runs from the moment of showing, whether or not the video is watched to the end
    // or earns a reward.
    CDTMainState::setValueForKey(kLastVideoKey, getCurrentUnixTime());
}

int COfferwallManager::getAvailableReward(ESourceType place)
{
    return helper_ ? helper_->getAvailableReward(static_cast<int>(place)) : 0;
}

void COfferwallManager::applicationWillEnterForeground()
{
    if (helper_) helper_->checkReward();
}

// Crystals are credited and counted for any place, while the statistics are logged just for the
// two known ones. The count also grows after the period has run out; the next check that reaches
// the period rule then resets it to 0.
void COfferwallManager::onReceiveReward(int place, int amount)
{
    CDTMainState::setValueForKey(kPeriodCountKey,
                                 CDTMainState::getValueForKey(kPeriodCountKey) + amount);
    ManagerResources& resources = ManagerResources::sharedManager();
    resources.addResource(ResPack(resources.getResourceID("crystal"), amount, 0, 100));
    CStatisticsManager& statistics = *CStatisticsManager::sharedManager();
    if (place == static_cast<int>(ESourceType::kOfferwall)) {
        statistics.logReceiveRewardOfferwall(std::string("fiber"), amount);
        statistics.logReceiveRewardOfferwall(ESourceType::kOfferwall, amount);
    } else if (place == static_cast<int>(ESourceType::kOfferVideo)) {
        statistics.logReceiveRewardOffervideo(std::string("fiber"), amount);
        statistics.logReceiveRewardOffervideo(ESourceType::kOfferVideo, amount);
    }
}
