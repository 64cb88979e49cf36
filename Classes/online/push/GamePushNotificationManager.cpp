/*
 * Chooses which local notifications to leave behind when the game goes to the background, and
 * cancels them when it returns. At launch the texts are read and sorted by key into lists_. On
 * leaving, gatherTimers takes the game's timers, collectCandidates turns them into timed
 * candidates with a random text each, and registerReadyPush draws at most one per window and
 * empties the candidates. The push manager exists only after launch, and scheduling on the way out
 * also waits for setEnabled.
 */
#include "online/push/GamePushNotificationManager.h"

#include <algorithm>
#include <cstdio>

#include "core/data/Value.h"
#include "core/tables/texts/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "map/controller/MapController.h"
#include "online/push/PushNotificationManager.h"
#include "online/settings/FileKeys.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/tutorial/TutorialController.h"
#include "windows/buildings/bonus/WindowDailyBonus.h"

namespace {

// The name each list's keys contain, by list.
constexpr const char* kListNames[CGamePushNotificationManager::kPushListCount] = {
    "get_harvest_fish",
    "get_harvest_farm",
    "all_get_harvest",
    "finish_contact",
    "all_finish_contact",
    "return_to_game_five_minutes",
    "return_to_game_thirty_minutes",
    "return_to_game_one_hour",
    "return_to_game_twelve_hour",
    "return_to_game_one_day",
    "return_to_game_one_and_half_day",
    "return_to_game_two_day",
    "return_to_game_week",
    "return_to_game_two_week",
    "return_to_game_three_week",
    "return_to_game_month",
    "return_to_tutorial",
    "daily_bonus",
    "finish_expedition",
    "all_finish_expedition",
};

// The windows of absence, in seconds, each open below and closed above; at most one
// notification is registered in each.
constexpr std::pair<float, float> kWindows[] = {
    {60, 1800},      {1800, 7200},     {7200, 18000},     {18000, 86400},
    {86400, 172800}, {172800, 604800}, {604800, 1814400}, {1814400, 2419200},
};

constexpr const char* kEnglishMessages = "configs/push_local_config_en.plist";
// Real ids count up from 0, so this negative one cannot be mistaken for a candidate's.
constexpr int kNoPush = -10;
constexpr float kShortest = 600; // nothing is scheduled sooner
constexpr float kAlone = 1500;   // a deal ending later than this is told of on its own
constexpr float kSoon = 3600;    // something ending sooner replaces the first absence calls

bool contains(const std::string& key, const char* name)
{
    return key.find(name) != std::string::npos;
}

std::string messageFile(const std::string& language)
{
    char path[96];
    std::snprintf(path, sizeof path, "configs/push_local_config_%s.plist", language.c_str());
    return path;
}

// Every candidate takes a number, whether or not it is registered, so the registered ids can have
// gaps.
int pushIdCounter = 0;

} // namespace

CGamePushNotificationManager* CGamePushNotificationManager::sharedManager()
{
    // The Ref itself is allocated and never deleted, so its hold on the manager lasts until the
    // process ends.
    static auto* manager = new engine::Ref<CGamePushNotificationManager>(
        engine::createWith<CGamePushNotificationManager>());
    return manager->get();
}

// Defined here because the header only forward-declares the types its Ref members hold; in this
// file they are complete.
CGamePushNotificationManager::CGamePushNotificationManager() = default;
CGamePushNotificationManager::~CGamePushNotificationManager() = default;

void CGamePushNotificationManager::onApplicationDidFinishLaunching()
{
    pushManager_ = engine::createWith<CPushNotificationManager>();
    readMessages();
    pushManager_->init(kStorageFileName, online::pushStorageKey());
}

void CGamePushNotificationManager::onApplicationDidEnterBackground()
{
    // The flag is tested before the timers are gathered, so the map and expedition controllers are
    // not asked while it is off.
    if (!enabled_) return;
    schedule(gatherTimers());
}

void CGamePushNotificationManager::onApplicationWillEnterForeground()
{
    if (!pushManager_) return;
    pushManager_->resume();
    pushManager_->unregistrationAllPushNotification();
    // The numbering can start again at 0 because everything registered earlier has just been
    // cancelled.
    pushIdCounter = 0;
}

int CGamePushNotificationManager::listForKey(const std::string& key)
{
    // The match is by substring, and "all_finish_contact" also contains "finish_contact", which
    // comes earlier in the table. The two longer names must be tried first, or their keys would
    // land in the single lists.
    if (contains(key, kListNames[kAllContracts])) return kAllContracts;
    if (contains(key, kListNames[kAllExpeditions])) return kAllExpeditions;
    for (int list = 0; list < kPushListCount; ++list) {
        if (contains(key, kListNames[list])) return list;
    }
    return -1;
}

// The language's file, else the English one; without either nothing is ever scheduled.
void CGamePushNotificationManager::readMessages()
{
    const engine::FileUtils& files = engine::FileUtils::shared();
    engine::ValueMap entries;
    const std::string localized = messageFile(getAppLocale());
    if (files.isFileExist(localized)) entries = files.getValueMapFromFile(localized);
    // Covers both a language without a file and a file that yields no entries.
    if (entries.empty()) entries = files.getValueMapFromFile(kEnglishMessages);
    if (entries.empty()) engine::log("push: no notification texts");

    messages_ = CValueDictionary::dictionary();
    // Emptied first, so that reading the texts again would not enter the same keys twice.
    for (auto& list : lists_) list.clear();
    for (const auto& [key, text] : entries) {
        if (!text.isString()) continue;
        messages_->setObject(CValue::ValueFromString(text.asString()), key);
        const int list = listForKey(key);
        // A key that matches no list keeps its text in messages_ but is never drawn.
        if (list >= 0) lists_[list].push_back(key);
    }
}

SPushTimers CGamePushNotificationManager::gatherTimers()
{
    SPushTimers timers;
    timers.tutorialCompleted = TutorialController::tutorialCompleted();
    // Before the tutorial is done the other timers stay empty, and collectCandidates does not look
    // at them.
    if (!timers.tutorialCompleted) return timers;
    timers.deals = MapController::sharedController()->getTimeDeal();
    timers.expeditions = ExpeditionController::sharedController()->getCurrentExpeditionTime();
    timers.nextDailyBonus = WindowDailyBonusController::sharedController().getNextTimeBonus();
    return timers;
}

void CGamePushNotificationManager::schedule(const SPushTimers& timers)
{
    // The candidates must be complete before the draw, because each window chooses among all that
    // fall into it.
    collectCandidates(timers);
    registerReadyPush();
}

void CGamePushNotificationManager::collectCandidates(const SPushTimers& timers)
{
    if (!timers.tutorialCompleted) {
        // Several delays may share a window: 600 and 1800 both lie in the first, which is closed
        // at 1800, so only one of them can be registered.
        for (float delay : {600, 1800, 3600, 21600, 43200, 86400, 604800, 1209600})
            addPushByTime(kReturnToTutorial, delay);
        addPushByTime(kReturnTwoDays, 172800);
        addPushByTime(kReturnWeek, 604800);
        addPushByTime(kReturnTwoWeeks, 1209600);
        addPushByTime(kReturnThreeWeeks, 1814400);
        addPushByTime(kReturnMonth, 2592000);
        return;
    }
    // The names follow the order of the deals array: ordinary, fishing, farms.
    const auto& [ordinary, fishing, farms] = timers.deals;
    const bool soon = hasLowThan(ordinary, kSoon) || hasLowThan(fishing, kSoon) ||
                      hasLowThan(farms, kSoon) || hasLowThan(timers.expeditions, kSoon);

    // addGroup takes its times by value and erases from that copy, so the caller's timers stay
    // whole.
    addGroup(kHarvestFish, kAllHarvest, fishing);
    addGroup(kHarvestFarm, kAllHarvest, farms);
    addGroup(kContract, kAllContracts, ordinary);

    if (!soon) {
        addPushByTime(kReturnThirtyMinutes, 1800);
        addPushByTime(kReturnOneHour, 3600);
    }
    addPushByTime(kReturnOneHour, 7200);
    addPushByTime(kReturnFiveHours, 18000);
    addPushByTime(kReturnTwelveHours, 43200);
    addPushByTime(kReturnOneDay, 86400);
    addPushByTime(kReturnTwoDays, 172800);
    addPushByTime(kReturnWeek, 604800);
    addPushByTime(kReturnTwoWeeks, 1209600);
    addPushByTime(kReturnThreeWeeks, 1814400);
    addPushByTime(kReturnMonth, 2592000);

    addGroup(kExpedition, kAllExpeditions, timers.expeditions);

    if (timers.nextDailyBonus > kShortest) addPushByTime(kDailyBonus, timers.nextDailyBonus);
}

void CGamePushNotificationManager::registerReadyPush()
{
    for (const auto& [low, high] : kWindows) {
        // The windows touch but do not overlap, so no candidate can be drawn twice.
        const SPushData chosen = getPushByParam(low, high);
        if (chosen.getPushId() != kNoPush && pushManager_)
            pushManager_->registrationPushNotification(chosen);
    }
    // Emptied even when there is no push manager, so the next departure starts without leftovers.
    candidates_.clear();
}

void CGamePushNotificationManager::addPushByTime(int list, float delay)
{
    const std::vector<std::string>& keys = lists_[list];
    // A list without texts adds no candidate, and its window is left to the others.
    if (keys.empty() || !messages_) return;
    const std::string& key = keys[engine::Random::next32() % keys.size()];
    CValue* text = messages_->objectForKey(key);
    if (!text) return;
    SPushData candidate;
    candidate.setMessage(text->toString());
    candidate.setSoundName(kSoundName);
    // The fraction is cut off: 1799.6 becomes 1799.
    candidate.setScheduleTime(static_cast<int64_t>(delay));
    candidate.setPushId(pushIdCounter++);
    candidates_.push_back(candidate);
}

// One group of timers (the fishing deals, say): a single call for what ends together soon, else
// one for the first to end and one for the last.
void CGamePushNotificationManager::addGroup(int oneList, int allList, std::vector<float> times)
{
    if (times.empty()) return;
    // Relies on the ascending order: if the last time is too short, all are. Times of 200 and 500
    // give one call for the whole group at 600.
    if (times.back() < kShortest) {
        addPushByTime(allList, kShortest);
        return;
    }
    // The last time is at least 600 here, so something always remains and front() is valid.
    removeItemLow(times, kShortest);
    if (hasMoreThan(times, kAlone)) {
        addPushByTime(oneList, times.front());
        // At least one time lies above 1500, so the list cannot become empty. Times of 700, 900,
        // 2000 and 5000 give single calls at 700 and 2000 and the group's call at 5000; 900 gets
        // none.
        removeItemLow(times, kAlone);
        if (times.size() == 1) {
            addPushByTime(allList, times.front());
        } else {
            addPushByTime(oneList, times.front());
            addPushByTime(allList, times.back());
        }
        return;
    }
    if (times.size() <= 2) {
        for (float time : times) addPushByTime(oneList, time);
    } else {
        // Times of 700, 800 and 1200 give a single call at 700 and the group's call at 1200.
        addPushByTime(oneList, times.front());
        addPushByTime(allList, times.back());
    }
}

SPushData CGamePushNotificationManager::getPushByParam(float low, float high) const
{
    std::vector<const SPushData*> inWindow;
    for (const SPushData& candidate : candidates_) {
        const auto time = static_cast<float>(candidate.getScheduleTime());
        if (time > low && time <= high) inWindow.push_back(&candidate);
    }
    if (inWindow.empty()) {
        SPushData none;
        none.setPushId(kNoPush);
        return none;
    }
    // Returned as a copy, since the pointers lead into candidates_, which is cleared after the
    // draw.
    return *inWindow[engine::Random::next32() % inWindow.size()];
}

bool CGamePushNotificationManager::hasMoreThan(const std::vector<float>& values, float x)
{
    // An empty list gives false here and in hasLowThan, so a group without timers does not count
    // as ending soon.
    return std::any_of(values.begin(), values.end(), [x](float value) { return value > x; });
}

bool CGamePushNotificationManager::hasLowThan(const std::vector<float>& values, float x)
{
    return std::any_of(values.begin(), values.end(), [x](float value) { return value < x; });
}

void CGamePushNotificationManager::removeItemLow(std::vector<float>& values, float x)
{
    // A time equal to the limit stays: 600 survives a limit of 600.
    std::erase_if(values, [x](float value) { return value < x; });
}
