#pragma once

#include <string>

// The player's registration as the statistics report it; this build keeps none.
struct SRegistrationData
{
    std::string registrationId;
    std::string ip;
    std::string countryIp;
    long registrationDate = 0;
};

// A credited purchase, as the store reports it.
struct PaymentEventData
{
    std::string productId;
    std::string transactionId;
    std::string currencyCode;
    std::string productName;
    std::string transactionDate;
    float localPrice = 0;
    float realPrice = 0;
    int hardAmount = 0; // crystals bought
    int softAmount = 0; // gold bought
    int actionRate = 0;
    bool sandbox = false;
};

// The figures of the player and the session that the analytics events carry.
class IStatisticsDataProtocol
{
public:
    virtual ~IStatisticsDataProtocol() = default;
    virtual int getSessionId() = 0;
    virtual double getSessionTime() = 0;
    virtual long getInstallData() = 0;
    virtual SRegistrationData getRegistrationData() = 0;
    virtual int getSupportId() = 0;
    virtual std::string getSKU() = 0;
    virtual std::string getFacebookId() = 0;
    virtual std::string getTwitterId() = 0;
    virtual std::string getDeviceId() = 0;
    virtual int getIsDidFirstPurchase() = 0;
    virtual int getStartSessionFromLocalPush() = 0;
    virtual int getStartSessionFromServerPush() = 0;
    virtual int getStartSessionTime() = 0;
    virtual int getStartSessionLevel() = 0;
    virtual int getSessionLevelChanges() = 0;
    virtual int getCurrentLevel() = 0;
    virtual int getStartSessionHardValue() = 0;
    virtual int getStartSessionSoftValue() = 0;
    virtual int getCurrentHardValue() = 0;
    virtual int getCurrentSoftValue() = 0;
    virtual int getSessionHardChanges() = 0;
    virtual int getSessionSoftChanges() = 0;
    virtual int getSessionSoftBought() = 0;
    virtual int getSessionHardBought() = 0;
};

// The platform's analytics.
class IStatisticsNativeHelper
{
public:
    virtual ~IStatisticsNativeHelper() = default;
    virtual void initWithProtocol(IStatisticsDataProtocol* protocol) = 0;
    virtual void applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void logSessionEvent() = 0;
    virtual void logDeviceEvent() = 0;
    virtual void logUserInfoEvent() = 0;
    virtual void logPaymentEvent(const PaymentEventData& payment) = 0;
    virtual void logTestGroupEvent(int test, int group) = 0;
    virtual void logShowOfferwall(const std::string& place) = 0;
    virtual void logShowOffervideo(const std::string& place) = 0;
    virtual void logReceiveRewardOfferwall(const std::string& place, int reward) = 0;
    virtual void logReceiveRewardOffervideo(const std::string& place, int reward) = 0;
    virtual void logLevelUpEvent(int level) = 0;
    virtual void logSpendHardEvent(const std::string& name, int price,
                                   const std::string& location) = 0;
    virtual void logStartQuestEvent(int questId) = 0;
    virtual void logFinishQuestEvent(int questId) = 0;
    virtual void logTutorialStepEvent(int step, long time, int startSession, int endSession) = 0;
    virtual void logTutorialComplateEvent() = 0;
    virtual void logTutorialStartEvent() = 0;
    virtual void logScreen(const std::string& name) = 0;
};
