#pragma once

#include "online/statistics/StatisticsProtocol.h"

// The analytics of the Java class com/vantor/lib/StatisticsManager. Most events are a name and a
// JSON object of texts; a method that the Java side lacks is skipped.
class CStatisticsNativeHelper_android final : public IStatisticsNativeHelper
{
public:
    void initWithProtocol(IStatisticsDataProtocol* protocol) override { protocol_ = protocol; }
    void applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void logSessionEvent() override;
    void logDeviceEvent() override;
    void logUserInfoEvent() override;
    void logPaymentEvent(const PaymentEventData& payment) override;
    void logTestGroupEvent(int test, int group) override;
    void logShowOfferwall(const std::string& place) override;
    void logShowOffervideo(const std::string& place) override;
    void logReceiveRewardOfferwall(const std::string& place, int reward) override;
    void logReceiveRewardOffervideo(const std::string& place, int reward) override;
    void logLevelUpEvent(int level) override;
    void logSpendHardEvent(const std::string& name, int price,
                           const std::string& location) override;
    void logStartQuestEvent(int questId) override;
    void logFinishQuestEvent(int questId) override;
    void logTutorialStepEvent(int step, long time, int startSession, int endSession) override;
    void logTutorialComplateEvent() override;
    void logTutorialStartEvent() override;
    void logScreen(const std::string& name) override;

private:
    void logPlaceEvent(const char* event, const std::string& place);
    void logRewardEvent(const char* event, const std::string& place, int reward);
    void logQuestEvent(const char* event, const char* timeKey, int questId);

    IStatisticsDataProtocol* protocol_ = nullptr;
};
