#include "online/statistics/StatisticsManager.h"

#include "core/common/GameFunctions.h"
#include "core/data/DataStorage.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/stats/CDTStatOffer.h"
#include "online/android/DeviceInfo.h"
#include "online/identity/UIDStorage.h"
#include "online/session/GameSession.h"
#include "online/settings/FileKeys.h"
#include "online/statistics/StatisticsNativeHelper.h"

namespace {

constexpr const char* kCrystal = "crystal";
constexpr const char* kGold = "gold";
constexpr const char* kFirstStart = "first_start";
constexpr const char* kFirstPurchase = "is_first_purchase";
constexpr const char* kLastPurchaseTime = "last_purchase_time";

// The purse is read only once the resource table is loaded; before that the player has nothing.
ManagerResources* loadedResources()
{
    CCBaseManager* table = CCBaseManager::getManagerForObject("resource");
    return table && table->isReady() ? &ManagerResources::sharedManager() : nullptr;
}

int amountOf(const char* adminName)
{
    ManagerResources* resources = loadedResources();
    return resources ? resources->getAmount(adminName) : 0;
}

// Counts only what lies above the highest amount seen, so spending and regaining adds nothing.
void countGain(int amount, int& highest, int& gained)
{
    if (amount <= highest) return;
    gained += amount - highest;
    highest = amount;
}

} // namespace

CStatisticsManager::CStatisticsManager()
    : state_(std::make_unique<CBaseDataStorage>(online::statisticsStateKey(), kStateFileName))
{
    setNativeHelper(std::make_unique<CStatisticsNativeHelper_android>());
    listenToPurse();
}

void CStatisticsManager::setNativeHelper(std::unique_ptr<IStatisticsNativeHelper> helper)
{
    native_ = std::move(helper);
    if (native_) native_->initWithProtocol(this);
}

void CStatisticsManager::listenToPurse()
{
    ManagerResources& resources = ManagerResources::sharedManager();
    resources.addListener(this, resources.getResourceID(kGold));
    resources.addListener(this, resources.getResourceID(kCrystal));
}

void CStatisticsManager::onTablesInitialized()
{
    listenToPurse();
    setStartSessionParams();
}

void CStatisticsManager::setStartSessionParams()
{
    startTime_ = getCurrentUnixTime();
    startGold_ = getCurrentSoftValue();
    startCrystals_ = getCurrentHardValue();
    startLevel_ = getCurrentLevel();
    highestGold_ = startGold_;
    highestCrystals_ = startCrystals_;
    crystalsGained_ = goldGained_ = crystalsBought_ = goldBought_ = 0;
}

void CStatisticsManager::onResourceAmountChanged(int resourceId, int amount, int)
{
    ManagerResources* resources = loadedResources();
    if (!resources) return;
    if (resourceId == resources->getResourceID(kCrystal))
        countGain(amount, highestCrystals_, crystalsGained_);
    else if (resourceId == resources->getResourceID(kGold))
        countGain(amount, highestGold_, goldGained_);
}

void CStatisticsManager::onQuestActivated(const CQuest* quest)
{
    if (quest && quest->isNew()) logStartQuest(quest->getQuestID());
}

void CStatisticsManager::onQuestFinalized(const CQuest* quest)
{
    if (quest) logFinishQuest(quest->getQuestID());
}

void CStatisticsManager::applicationDidFinishLaunching()
{
    setStartSessionParams();
    if (native_) native_->applicationDidFinishLaunching();
    if (state_->intForKey(kFirstStart, 1) == 0) return;
    logTutorialStartEvent();
    state_->setObject(kFirstStart, 0);
    state_->save();
}

void CStatisticsManager::applicationDidEnterBackground()
{
    if (native_) native_->applicationDidEnterBackground();
}

void CStatisticsManager::applicationWillEnterForeground()
{
    setStartSessionParams();
    if (native_) native_->applicationWillEnterForeground();
}

// clang-format off
void CStatisticsManager::logSessionEvent() { if (native_) native_->logSessionEvent(); }
void CStatisticsManager::logDeviceEvent() { if (native_) native_->logDeviceEvent(); }
void CStatisticsManager::logUserInfoEvent() { if (native_) native_->logUserInfoEvent(); }
void CStatisticsManager::logScreen(const std::string& name) { if (native_) native_->logScreen(name); }
void CStatisticsManager::logTutorialStartEvent() { if (native_) native_->logTutorialStartEvent(); }
void CStatisticsManager::logTutorialComplateEvent() { if (native_) native_->logTutorialComplateEvent(); }
void CStatisticsManager::logShowOfferwall(const std::string& place) { if (native_) native_->logShowOfferwall(place); }
void CStatisticsManager::logShowOffervideo(const std::string& place) { if (native_) native_->logShowOffervideo(place); }
// clang-format on

void CStatisticsManager::logTestGroupEvent(int test, int group)
{
    if (native_) native_->logTestGroupEvent(test, group);
}

void CStatisticsManager::logReceiveRewardOfferwall(const std::string& place, int amount)
{
    if (native_) native_->logReceiveRewardOfferwall(place, amount);
}

void CStatisticsManager::logReceiveRewardOffervideo(const std::string& place, int amount)
{
    if (native_) native_->logReceiveRewardOffervideo(place, amount);
}

void CStatisticsManager::logOfferRow(int eventNumber, ESourceType source, int amount)
{
    CDTStatOffer::shared().logEvent(eventNumber, static_cast<int>(source), amount);
}

void CStatisticsManager::logShowOfferwall(ESourceType source)
{
    logOfferRow(kEventOfferwallShown, source, 0);
}

void CStatisticsManager::logShowOffervideo(ESourceType source)
{
    logOfferRow(kEventOffervideoShown, source, 0);
}

void CStatisticsManager::logReceiveRewardOfferwall(ESourceType source, int amount)
{
    if (amount >= 1) logOfferRow(kEventOfferwallReward, source, amount);
}

void CStatisticsManager::logReceiveRewardOffervideo(ESourceType source, int amount)
{
    if (amount >= 1) logOfferRow(kEventOffervideoReward, source, amount);
}

void CStatisticsManager::logLevelUpEvent(int level)
{
    CDTStatGen::shared().logEvent(kEventLevelUp, level);
    if (native_) native_->logLevelUpEvent(level);
}

void CStatisticsManager::logStartQuest(int questId)
{
    CDTStatGen::shared().logEvent(kEventQuestStarted, questId);
    if (native_) native_->logStartQuestEvent(questId);
}

void CStatisticsManager::logFinishQuest(int questId)
{
    CDTStatGen::shared().logEvent(kEventQuestFinished, questId);
    if (native_) native_->logFinishQuestEvent(questId);
}

void CStatisticsManager::logTutorialStepEvent(int step, long time, int startSession, int endSession)
{
    CDTStatGen::shared().logEvent(kEventTutorialStep, step);
    if (native_) native_->logTutorialStepEvent(step, time, startSession, endSession);
}

void CStatisticsManager::logSpendHardEvent(const SStatExchange& exchange)
{
    CDTStatExchange::shared().logEvent(exchange);
    if (native_)
        native_->logSpendHardEvent(exchange.receiveName, exchange.spendAmount,
                                   CDTStatExchange::getLocationBySource(exchange.source));
}

// The bridge hears of the purchase before it is recorded, so that it can tell a first one.
void CStatisticsManager::logPaymentEvent(const PaymentEventData& payment)
{
    goldBought_ += payment.softAmount;
    crystalsBought_ += payment.hardAmount;
    if (native_) native_->logPaymentEvent(payment);
    if (getIsDidFirstPurchase() == 0) {
        state_->setObject(kFirstPurchase, 1);
        state_->save();
    }
    CDTMainState::setValueForKey(kLastPurchaseTime, getCurrentUnixTime());
}

int CStatisticsManager::getTimeLastPurchase()
{
    return CDTMainState::getValueForKey(kLastPurchaseTime);
}

int CStatisticsManager::getSessionId()
{
    return CGameSession::shared()->getSessionID();
}

double CStatisticsManager::getSessionTime()
{
    return CGameSession::shared()->getSessionDuration();
}

int CStatisticsManager::getSupportId()
{
    return CUIDStorage::shared()->serverIndex();
}

std::string CStatisticsManager::getFacebookId()
{
    return CUIDStorage::shared()->facebookID();
}

std::string CStatisticsManager::getTwitterId()
{
    return CUIDStorage::shared()->twitterID();
}

std::string CStatisticsManager::getDeviceId()
{
    const std::string vendor = getIdentifierForVendor();
    return vendor.empty() ? getOpenUDID() : vendor;
}

int CStatisticsManager::getIsDidFirstPurchase()
{
    return state_->intForKey(kFirstPurchase, 0);
}

int CStatisticsManager::getCurrentLevel()
{
    return getCurrentXPLevel();
}

int CStatisticsManager::getCurrentHardValue()
{
    return amountOf(kCrystal);
}

int CStatisticsManager::getCurrentSoftValue()
{
    return amountOf(kGold);
}
