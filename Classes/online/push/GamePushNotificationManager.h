#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "online/push/PushNotification.h"

class CPushNotificationManager;
class CValueDictionary;

// The running timers that decide which notifications call the player back.
struct SPushTimers
{
    bool tutorialCompleted = false;
    // Seconds left of the running deals, each list ascending: ordinary buildings, fishing, farms.
    std::array<std::vector<float>, 3> deals;
    // Seconds left of the running expeditions, ascending.
    std::vector<float> expeditions;
    // Seconds to the next daily bonus.
    float nextDailyBonus = 0;
};

// The game's rules for local notifications. When the player leaves, it gathers candidates (a
// harvest or a contract done, an expedition home, the daily bonus ready, absences from half an
// hour to a month, or, before the tutorial is done, reminders to finish it) and registers at most
// one in each of eight time windows; on the way back every scheduled one is cancelled. The texts
// come from "configs/push_local_config_<language>.plist", with English as the fall-back.
class CGamePushNotificationManager : public engine::Object
{
public:
    // Which message list a key of the message file feeds.
    enum kPushList : int {
        kHarvestFish = 0,
        kHarvestFarm = 1,
        kAllHarvest = 2,
        kContract = 3,
        kAllContracts = 4,
        kReturnFiveMinutes = 5,
        kReturnThirtyMinutes = 6,
        kReturnOneHour = 7,
        kReturnTwelveHours = 8,
        kReturnOneDay = 9,
        kReturnFiveHours = 10, // named "one and a half day", scheduled after 18000 s
        kReturnTwoDays = 11,
        kReturnWeek = 12,
        kReturnTwoWeeks = 13,
        kReturnThreeWeeks = 14,
        kReturnMonth = 15,
        kReturnToTutorial = 16,
        kDailyBonus = 17,
        kExpedition = 18,
        kAllExpeditions = 19,
        kPushListCount = 20,
    };

    static CGamePushNotificationManager* sharedManager();

    void onApplicationDidFinishLaunching();
    void onApplicationDidEnterBackground();
    void onApplicationWillEnterForeground();

    // Nothing is scheduled until the game scene is assembled.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    CPushNotificationManager* getPushManager() const { return pushManager_.get(); }

    // The list a message key feeds, or -1.
    static int listForKey(const std::string& key);
    const std::vector<std::string>& messageList(int list) const { return lists_.at(list); }

    // Gathers the candidates for the timers, then registers one per window.
    void schedule(const SPushTimers& timers);
    void collectCandidates(const SPushTimers& timers);
    void registerReadyPush();
    const std::vector<SPushData>& candidates() const { return candidates_; }

    static bool hasMoreThan(const std::vector<float>& values, float x);
    static bool hasLowThan(const std::vector<float>& values, float x);
    static void removeItemLow(std::vector<float>& values, float x);

    static constexpr const char* kStorageFileName = "push_storage.data";
    static constexpr const char* kSoundName = "system_notification.wav";

    CGamePushNotificationManager();
    ~CGamePushNotificationManager() override;
    bool init() { return true; }

private:
    static SPushTimers gatherTimers();
    void readMessages();
    void addPushByTime(int list, float delay);
    void addGroup(int oneList, int allList, std::vector<float> times);
    // One candidate whose time lies in (low, high], chosen at random; push id -10 for none.
    SPushData getPushByParam(float low, float high) const;

    engine::Ref<CPushNotificationManager> pushManager_;
    engine::Ref<CValueDictionary> messages_;
    std::array<std::vector<std::string>, kPushListCount> lists_;
    std::vector<SPushData> candidates_;
    bool enabled_ = false;
};
