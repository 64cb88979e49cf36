#include "online/statistics/StatisticsNativeHelper.h"

#include <cstdio>
#include <ctime>

#include <json/json.h>

#include "core/data/Value.h"
#include "engine/audio/AudioEngine.h"
#include "engine/jni/JniHelper.h"
#include "online/android/DeviceInfo.h"
#include "online/settings/FileKeys.h"
#include "online/social/FacebookManager.h"

namespace {

constexpr const char* kStatistics = "com/vantor/lib/StatisticsManager";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kOneText = "(Ljava/lang/String;)V";

std::string number(long value)
{
    return std::to_string(value);
}

std::string decimal(double value, const char* format = "%f")
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string now()
{
    return number(static_cast<long>(std::time(nullptr)));
}

std::string flag(bool on)
{
    return on ? "1" : "0";
}

std::string styled(const Json::Value& event)
{
    return Json::StyledWriter().write(event);
}

bool callLifecycle(const char* method)
{
    return engine::JniHelper::callStaticVoid(kStatistics, method, "()V");
}

void logScreenName(const std::string& name)
{
    engine::JniHelper::callStaticVoid(kStatistics, "nativeLogScreen", kOneText, name);
}

void send(const char* name, const Json::Value& event)
{
    engine::JniHelper::callStaticVoid(kStatistics, "nativeLogEvent", kTwoTexts, std::string(name),
                                      styled(event));
}

} // namespace

void CStatisticsNativeHelper_android::applicationDidFinishLaunching()
{
    if (!callLifecycle("nativeApplicationDidFinishLaunching")) return;
    CFacebookManager::shared()->logEvent(kFBEventActivation, nullptr);
    logUserInfoEvent();
    logDeviceEvent();
}

void CStatisticsNativeHelper_android::applicationWillEnterForeground()
{
    if (!callLifecycle("nativeApplicationWillEnterForeground")) return;
    logUserInfoEvent();
    logDeviceEvent();
}

void CStatisticsNativeHelper_android::applicationDidEnterBackground()
{
    if (!callLifecycle("nativeApplicationDidEnterBackground")) return;
    logSessionEvent();
}

void CStatisticsNativeHelper_android::logScreen(const std::string& name)
{
    logScreenName(name);
}

void CStatisticsNativeHelper_android::logTutorialStartEvent()
{
    logScreenName("TutorialStart");
}

void CStatisticsNativeHelper_android::logTutorialComplateEvent()
{
    CFacebookManager::shared()->logEvent(kFBEventTutorial, nullptr);
    callLifecycle("nativeLogTutorialComplateEvent");
    logScreenName("TutorialEnd");
}

void CStatisticsNativeHelper_android::logTutorialStepEvent(int step, long time, int startSession,
                                                           int endSession)
{
    if (!protocol_) return;
    Json::Value event;
    event["uid"] = number(protocol_->getSupportId());
    event["step"] = number(step);
    event["time"] = number(time);
    event["sid_start"] = number(startSession);
    event["sid_finish"] = number(endSession);
    event["sku"] = protocol_->getSKU();
    send("tutorial", event);
    logScreenName("Tutorial_Step_End_" + number(step));
    engine::JniHelper::callStaticVoid(kStatistics, "nativeLogTutorialStepEvent", "(IIII)V", step,
                                      static_cast<int>(time), startSession, endSession);
}

void CStatisticsNativeHelper_android::logQuestEvent(const char* name, const char* timeKey,
                                                    int questId)
{
    if (!protocol_) return;
    Json::Value event;
    event["uid"] = number(protocol_->getSupportId());
    event["quest_id"] = number(questId);
    event[timeKey] = now();
    event["sku"] = protocol_->getSKU();
    send(name, event);
}

void CStatisticsNativeHelper_android::logStartQuestEvent(int questId)
{
    logQuestEvent("start_quest", "time_start", questId);
}

void CStatisticsNativeHelper_android::logFinishQuestEvent(int questId)
{
    logQuestEvent("end_quest", "time_end", questId);
}

void CStatisticsNativeHelper_android::logSpendHardEvent(const std::string& name, int price,
                                                        const std::string& location)
{
    if (!protocol_) return;
    Json::Value event;
    event["uid"] = number(protocol_->getSupportId());
    event["sid"] = number(protocol_->getSessionId());
    event["object_id"] = name;
    event["timestamp"] = now();
    event["price"] = number(price);
    event["hud"] = name;
    event["sku"] = protocol_->getSKU();
    event["location"] = location;
    event["context"] = location;
    send("hard_spend", event);
}

void CStatisticsNativeHelper_android::logLevelUpEvent(int level)
{
    if (!protocol_) return;
    Json::Value event;
    event["uid"] = number(protocol_->getSupportId());
    event["sid"] = number(protocol_->getSessionId());
    event["lvl"] = number(level);
    event["datetime"] = now();
    event["hard"] = number(protocol_->getCurrentHardValue());
    event["sku"] = protocol_->getSKU();
    event["soft"] = number(protocol_->getCurrentSoftValue());
    engine::JniHelper::callStaticVoid(kStatistics, "nativeLevelUp",
                                      "(Ljava/lang/String;Ljava/lang/String;I)V",
                                      std::string("lvlup"), styled(event), level);
}

void CStatisticsNativeHelper_android::logPlaceEvent(const char* name, const std::string& place)
{
    if (!protocol_) return;
    Json::Value event;
    event["uid"] = number(protocol_->getSupportId());
    event["place"] = place;
    event["sku"] = protocol_->getSKU();
    send(name, event);
}

void CStatisticsNativeHelper_android::logRewardEvent(const char* name, const std::string& place,
                                                     int reward)
{
    if (!protocol_) return;
    Json::Value event;
    event["uid"] = number(protocol_->getSupportId());
    event["place"] = place;
    event["reward"] = number(reward);
    event["sku"] = protocol_->getSKU();
    send(name, event);
}

void CStatisticsNativeHelper_android::logShowOfferwall(const std::string& place)
{
    logPlaceEvent("show_offerwall", place);
}

void CStatisticsNativeHelper_android::logShowOffervideo(const std::string& place)
{
    logPlaceEvent("show_offervideo", place);
}

void CStatisticsNativeHelper_android::logReceiveRewardOfferwall(const std::string& place,
                                                                int reward)
{
    logRewardEvent("receive_reward_offerwall", place, reward);
}

void CStatisticsNativeHelper_android::logReceiveRewardOffervideo(const std::string& place,
                                                                 int reward)
{
    logRewardEvent("receive_reward_offervideo", place, reward);
}

void CStatisticsNativeHelper_android::logTestGroupEvent(int test, int group)
{
    if (!protocol_) return;
    Json::Value event;
    event["uid"] = number(protocol_->getSupportId());
    event["test"] = number(test);
    event["test_group"] = number(group);
    event["sku"] = protocol_->getSKU();
    send("testgroup", event);
}

void CStatisticsNativeHelper_android::logSessionEvent()
{
    if (!protocol_) return;
    IStatisticsDataProtocol& data = *protocol_;
    Json::Value event;
    event["uid"] = number(data.getSupportId());
    event["sid"] = number(data.getSessionId());
    event["install_date"] = number(data.getInstallData());
    event["start_time"] = number(data.getStartSessionTime());
    event["end_time"] = now();
    event["lvl_start"] = number(data.getStartSessionLevel());
    event["lvl_end"] = number(data.getCurrentLevel());
    event["balance_soft_start"] = number(data.getStartSessionSoftValue());
    event["balance_soft_end"] = number(data.getCurrentSoftValue());
    event["balance_hard_start"] = number(data.getStartSessionHardValue());
    event["balance_hard_end"] = number(data.getCurrentHardValue());
    event["hard_received"] = number(data.getSessionHardChanges());
    event["hard_bought"] = number(data.getSessionHardBought());
    event["soft_received"] = number(data.getSessionSoftChanges());
    event["server_push"] = "0";
    event["local_push"] = "0";
    event["duration"] = decimal(data.getSessionTime());
    event["sku"] = data.getSKU();
    send("session", event);
}

void CStatisticsNativeHelper_android::logDeviceEvent()
{
    if (!protocol_) return;
    IStatisticsDataProtocol& data = *protocol_;
    const engine::AudioEngine& audio = engine::AudioEngine::shared();
    Json::Value event;
    event["uid"] = number(data.getSupportId());
    event["did"] = data.getDeviceId();
    event["local_lang"] = "";
    event["build_version"] = "";
    event["device_model"] = getDeviceModel();
    event["os_version"] = getDeviceOS();
    event["install_date"] = number(data.getInstallData());
    event["auth_date"] = now();
    event["uninstall_date"] = "0";
    event["fbid"] = data.getFacebookId();
    event["twitterid"] = data.getTwitterId();
    event["push_accepted"] = getIsPushAccepted() ? "true" : "false";
    event["ref_id"] = "";
    event["idfa"] = "";
    event["mac"] = getMacAddress();
    event["google_ad_id"] = online::googleAdId();
    event["idfv"] = "";
    event["oudid"] = getOpenUDID();
    event["udid"] = getUDID();
    event["id_telefonia"] = getIDTelefonia();
    event["screen_resolution"] = getDisplay();
    event["java_version"] = "";
    event["browser"] = "";
    event["music"] = flag(audio.getBackgroundMusicVolume() > 0);
    event["sounds"] = flag(audio.getEffectsVolume() > 0);
    event["device_sound"] = "1";
    event["sku"] = data.getSKU();
    send("devices", event);
}

void CStatisticsNativeHelper_android::logUserInfoEvent()
{
    if (!protocol_) return;
    IStatisticsDataProtocol& data = *protocol_;
    const SRegistrationData registration = data.getRegistrationData();
    Json::Value event;
    event["uid"] = number(data.getSupportId());
    event["sid"] = number(data.getSessionId());
    event["did_install"] = registration.registrationId;
    event["reg_date"] = number(registration.registrationDate);
    event["auth_date"] = now();
    event["level"] = number(data.getCurrentLevel());
    // "paying" reads 1 until the first purchase; the receiving side expects it that way round.
    event["paying"] = flag(data.getIsDidFirstPurchase() == 0);
    event["cheat"] = "0";
    event["nickname"] = "";
    event["ip"] = registration.ip;
    event["country_ip"] = registration.countryIp;
    event["gcid"] = "";
    event["gpgsid"] = "";
    event["circleid"] = "";
    event["sku"] = data.getSKU();
    send("users", event);
}

// Called before the manager records the purchase, so the purchase flag still tells whether this
// is the first one.
void CStatisticsNativeHelper_android::logPaymentEvent(const PaymentEventData& payment)
{
    if (!protocol_) return;
    IStatisticsDataProtocol& data = *protocol_;
    const std::string firstPayment = flag(data.getIsDidFirstPurchase() == 0);
    engine::Ref<CValue> facebookPurchase = CValue::ValueFromDictionary(
        {{"price", decimal(payment.localPrice)}, {"currencyCode", payment.currencyCode}});
    CFacebookManager::shared()->logEvent(kFBEventPurchase, facebookPurchase.get());
    Json::Value event;
    event["uid"] = number(data.getSupportId());
    event["tid"] = payment.transactionId;
    event["sid"] = number(data.getSessionId());
    event["transaction_date"] = payment.transactionDate;
    event["level"] = number(data.getCurrentLevel());
    event["install_date"] = "";
    event["hard"] = number(data.getCurrentHardValue());
    event["soft"] = number(data.getCurrentSoftValue());
    event["price"] = decimal(payment.localPrice);
    event["name"] = payment.productName;
    event["value_hard"] = number(payment.hardAmount);
    event["value_soft"] = number(payment.softAmount);
    event["value_other"] = "0";
    event["direct"] = "true";
    event["sku"] = data.getSKU();
    event["offer_id"] = number(payment.actionRate);
    event["sandbox"] = flag(payment.sandbox);
    event["first_payment"] = firstPayment;
    send("users", event);

    Json::Value purchase;
    purchase["product_name"] = payment.productName;
    purchase["token"] = payment.transactionId;
    purchase["is_first_payment"] = firstPayment;
    purchase["transaction_date"] = payment.transactionDate;
    purchase["is_sandbox"] = flag(payment.sandbox);
    purchase["key"] = payment.productId;
    purchase["price"] = decimal(payment.localPrice);
    purchase["code"] = payment.currencyCode;
    purchase["category"] = payment.hardAmount > 0   ? "Bank gems"
                           : payment.softAmount > 0 ? "Bang gold"
                                                    : "";
    purchase["base_currency_price"] = decimal(payment.realPrice, "%.3f");
    engine::JniHelper::callStaticVoid(kStatistics, "nativeLogPaymentEvent", kOneText,
                                      styled(purchase));
}
