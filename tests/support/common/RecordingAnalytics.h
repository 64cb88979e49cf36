/*
 * Turns the calls of the statistics helper into short text lines in one list, so a test can
 * compare what was forwarded, and in which order, with plain strings. Payments are also kept whole
 * in a second list.
 */
#pragma once

#include <string>
#include <vector>

#include "online/statistics/StatisticsProtocol.h"

namespace testsupport {

// Keeps the name of every event the manager forwards, with its main figure.
struct RecordingAnalytics final : IStatisticsNativeHelper
{
    // Keeps the pointer without owning it; the data object must outlive the calls that read it.
    void initWithProtocol(IStatisticsDataProtocol* data) override { protocol = data; }
    void applicationDidFinishLaunching() override { heard.push_back("launch"); }
    void applicationDidEnterBackground() override { heard.push_back("background"); }
    void applicationWillEnterForeground() override { heard.push_back("foreground"); }
    void logSessionEvent() override { heard.push_back("session"); }
    void logDeviceEvent() override { heard.push_back("devices"); }
    void logUserInfoEvent() override { heard.push_back("users"); }
    void logPaymentEvent(const PaymentEventData& payment) override
    {
        // Needs initWithProtocol first, as protocol is null until then. The purchase flag is read
        // during the call, so the text shows its value at the moment the payment was logged.
        payments.push_back(payment);
        heard.push_back("payment first=" + std::to_string(protocol->getIsDidFirstPurchase()));
    }
    void logTestGroupEvent(int, int) override { heard.push_back("testgroup"); }
    void logShowOfferwall(const std::string& place) override { heard.push_back("wall " + place); }
    void logShowOffervideo(const std::string& place) override { heard.push_back("video " + place); }
    // Both reward calls record the same word and drop place and amount, so the list does not tell
    // a wall's reward from a video's.
    void logReceiveRewardOfferwall(const std::string&, int) override { heard.push_back("reward"); }
    void logReceiveRewardOffervideo(const std::string&, int) override { heard.push_back("reward"); }
    void logLevelUpEvent(int level) override { heard.push_back("lvlup " + std::to_string(level)); }
    void logSpendHardEvent(const std::string& name, int price, const std::string& where) override
    {
        // A name "hat" at price 5 in "shop" is kept as "hard_spend hat 5 shop".
        heard.push_back("hard_spend " + name + " " + std::to_string(price) + " " + where);
    }
    void logStartQuestEvent(int id) override { heard.push_back("start " + std::to_string(id)); }
    void logFinishQuestEvent(int id) override { heard.push_back("end " + std::to_string(id)); }
    void logTutorialStepEvent(int step, long, int, int) override
    {
        heard.push_back("tutorial " + std::to_string(step));
    }
    void logTutorialComplateEvent() override { heard.push_back("tutorial end"); }
    void logTutorialStartEvent() override { heard.push_back("tutorial start"); }
    void logScreen(const std::string& name) override { heard.push_back("screen " + name); }

    IStatisticsDataProtocol* protocol = nullptr;
    std::vector<std::string> heard;
    std::vector<PaymentEventData> payments;
};

} // namespace testsupport
