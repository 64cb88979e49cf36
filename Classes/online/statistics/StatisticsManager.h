#pragma once

#include <memory>
#include <string>

#include "core/tables/resources/ResourceInfo.h"
#include "core/tables/stats/StatTables.h"
#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "online/statistics/StatisticsProtocol.h"
#include "voyages/quests/CQuestController.h"

class CBaseDataStorage;
class CValue;
// Where an offer was shown: the offerwall names its providers.
enum class ESourceType : int;

// The one entry point for what the player does: it writes the statistics rows that the server
// session uploads, forwards the platform's analytics events, and keeps the session figures
// (start balances, level, gains, purchases) that those events report.
class CStatisticsManager : public engine::Object,
                           public IStatisticsDataProtocol,
                           public IResourcesListener,
                           public IQuestControllerDelegate
{
public:
    static CStatisticsManager* sharedManager() { return &processWide<CStatisticsManager>(); }

    static constexpr const char* kStateFileName = "statistics_info.data";
    static constexpr int kEventLevelUp = 400;
    static constexpr int kEventQuestStarted = 410;
    static constexpr int kEventQuestFinished = 420;
    static constexpr int kEventTutorialStep = 430;
    static constexpr int kEventOfferwallShown = 480;
    static constexpr int kEventOfferwallReward = 482;
    static constexpr int kEventOffervideoShown = 490;
    static constexpr int kEventOffervideoReward = 492;

    // Puts other analytics in place of the Java ones (null for none); the manager owns them.
    void setNativeHelper(std::unique_ptr<IStatisticsNativeHelper> helper);

    // The resource tables empty their listener lists when they load, so the manager listens
    // again and takes the session's start figures anew once they are ready.
    void onTablesInitialized();

    // Quests, as the quest controller reports them; a quest restored as active is not reported.
    void onQuestStateUpdated(const CQuest*) override {}
    void onQuestActivated(const CQuest* quest) override;
    void onQuestCompleted(const CQuest*) override {}
    void onQuestFinalized(const CQuest* quest) override;

    void onResourceAmountChanged(int resourceId, int amount, int oldAmount) override;
    void onResourceLimitChanged(int, int) override {}

    virtual void applicationDidFinishLaunching();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
    virtual void logSessionEvent();
    virtual void logDeviceEvent();
    virtual void logUserInfoEvent();
    virtual void logPaymentEvent(const PaymentEventData& payment);
    virtual void logTestGroupEvent(int test, int group);
    virtual void logShowOfferwall(ESourceType source);
    virtual void logShowOffervideo(ESourceType source);
    virtual void logReceiveRewardOfferwall(ESourceType source, int amount);
    virtual void logReceiveRewardOffervideo(ESourceType source, int amount);
    virtual void logShowOfferwall(const std::string& place);
    virtual void logShowOffervideo(const std::string& place);
    virtual void logReceiveRewardOfferwall(const std::string& place, int amount);
    virtual void logReceiveRewardOffervideo(const std::string& place, int amount);
    virtual void logScreen(const std::string& name);
    virtual void logLevelUpEvent(int level);
    virtual void logTutorialStepEvent(int step, long time, int startSession, int endSession);
    virtual void logTutorialStartEvent();
    virtual void logTutorialComplateEvent();
    virtual void logStartQuest(int questId);
    virtual void logFinishQuest(int questId);
    virtual void logEvent(const std::string&, CValue*) {}
    virtual void logSpendHardEvent(const SStatExchange& exchange);

    int getSessionId() override;
    double getSessionTime() override;
    long getInstallData() override { return 0; }
    SRegistrationData getRegistrationData() override { return {}; }
    int getSupportId() override;
    std::string getSKU() override { return "0"; }
    std::string getFacebookId() override;
    std::string getTwitterId() override;
    std::string getDeviceId() override;
    int getIsDidFirstPurchase() override;
    int getStartSessionFromLocalPush() override { return 0; }
    int getStartSessionFromServerPush() override { return 0; }
    int getStartSessionTime() override { return startTime_; }
    int getStartSessionLevel() override { return startLevel_; }
    int getSessionLevelChanges() override { return getCurrentLevel() - startLevel_; }
    int getCurrentLevel() override;
    int getStartSessionHardValue() override { return startCrystals_; }
    int getStartSessionSoftValue() override { return startGold_; }
    int getCurrentHardValue() override;
    int getCurrentSoftValue() override;
    int getSessionHardChanges() override { return crystalsGained_; }
    int getSessionSoftChanges() override { return goldGained_; }
    int getSessionSoftBought() override { return goldBought_; }
    int getSessionHardBought() override { return crystalsBought_; }
    virtual int getTimeLastPurchase();

private:
    CStatisticsManager();
    friend CStatisticsManager& processWide<CStatisticsManager>();

    void listenToPurse();
    void setStartSessionParams();
    void logOfferRow(int eventNumber, ESourceType source, int amount);

    std::unique_ptr<CBaseDataStorage> state_;
    std::unique_ptr<IStatisticsNativeHelper> native_;
    int startTime_ = 0;
    int startGold_ = 0;
    int startCrystals_ = 0;
    int startLevel_ = 0;
    int highestCrystals_ = 0;
    int highestGold_ = 0;
    int crystalsGained_ = 0;
    int goldGained_ = 0;
    int crystalsBought_ = 0;
    int goldBought_ = 0;
};
