/*
 * Checks how the game's timers become local notifications. The manager collects candidates from
 * deals, expeditions, the daily bonus and the length of absence, and then registers at most one
 * per time window with the platform. A recording helper stands for the platform and writes into
 * one log shared by the whole file. Message texts equal their keys, so a text tells which list it
 * was drawn from. The last test goes one level lower, to the storage that keeps registered
 * notifications on file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/data/DataStorage.h"
#include "core/data/Value.h"
#include "core/tables/texts/Localization.h"
#include "engine/base/Random.h"
#include "online/push/GamePushNotificationManager.h"
#include "online/push/PushNotificationManager.h"
#include "online/settings/FileKeys.h"
#include "support/common/FakeDevice.h"
#include "support/common/TableFixture.h"

namespace {

using Push = CGamePushNotificationManager;

// What the platform was asked, in order.
struct PlatformLog
{
    std::vector<std::pair<int64_t, std::string>> registered; // schedule time, message
    int cancelAll = 0;
    int serverPush = 0;
};
// File-wide because the helper is built by a plain function and the tests hold no pointer to it.
// SetUp resets it, or calls from one test would count in the next.
PlatformLog platform;

class RecordingPushHelper final : public IPushNotificationHelper
{
public:
    void startServerPush() override { ++platform.serverPush; }
    void registrationPushNotification(IPushNotification* notification) override
    {
        platform.registered.emplace_back(notification->getScheduleTime(),
                                         notification->getMessage());
    }
    void unregistrationPushNotification(IPushNotification*) override {}
    void unregistrationPushNotification(int) override {}
    // Only counts the call and leaves the registered list as it is, so tests can still read what
    // was registered before a cancel.
    void unregistrationAllPushNotification() override { ++platform.cancelAll; }
    std::vector<IPushNotification*> getActivePushNotification() override { return {}; }
    void resume() override {}
};

std::unique_ptr<IPushNotificationHelper> makeRecordingHelper()
{
    return std::make_unique<RecordingPushHelper>();
}

// One message per list, each text naming its key, so a candidate tells which list it came from.
const char* const kKeys[] = {
    "get_harvest_fish_1",
    "get_harvest_farm_1",
    "all_get_harvest_1",
    "finish_contact_1",
    "all_finish_contact_1",
    "return_to_game_thirty_minutes_1",
    "return_to_game_one_hour_1",
    "return_to_game_twelve_hour_1",
    "return_to_game_one_day_1",
    "return_to_game_one_and_half_day_1",
    "return_to_game_two_day_1",
    "return_to_game_week_1",
    "return_to_game_two_week_1",
    "return_to_game_three_week_1",
    "return_to_game_month_1",
    "return_to_tutorial_1",
    "daily_bonus_1",
    "finish_expedition_1",
    "all_finish_expedition_1",
};

// Builds a property list in which each key maps to itself plus the suffix. The suffix tells apart
// files of different languages that share the same keys.
std::string messagesPlist(const std::string& suffix = "")
{
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (const char* key : kKeys)
        xml += std::string("<key>") + key + "</key><string>" + key + suffix + "</string>";
    return xml + "</dict></plist>";
}

// Puts a fake device and the recording helper in place, so that nothing reaches a real
// notification service.
class PushTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        device_ = &FakeDevice::install();
        // Set before a test starts the manager, so that the helper it makes is the recording one.
        IPushNotificationHelper::setMaker(&makeRecordingHelper);
        // A fixed seed makes whatever is drawn at random repeat from run to run.
        engine::Random::seed(7);
        platform = {};
    }

    // Brings the shared manager to the state in which it schedules. The message file has to be
    // written before this call, because launching reads the texts; enabling then lifts the block
    // that holds until the game is ready.
    Push& start()
    {
        Push& push = *Push::sharedManager();
        push.onApplicationDidFinishLaunching();
        push.setEnabled(true);
        return push;
    }

    // The candidates as (time, key) pairs, in the order they were made.
    static std::vector<std::pair<int64_t, std::string>> candidates(const Push& push)
    {
        // Returns copies, so the result stays valid after registerReadyPush has emptied the
        // manager's own list.
        std::vector<std::pair<int64_t, std::string>> out;
        for (const SPushData& data : push.candidates())
            out.emplace_back(data.getScheduleTime(), data.getMessage());
        return out;
    }

    static bool has(const std::vector<std::pair<int64_t, std::string>>& list, int64_t time,
                    const std::string& key)
    {
        return std::find(list.begin(), list.end(), std::make_pair(time, key)) != list.end();
    }

    FakeDevice* device_ = nullptr;
};

} // namespace

TEST(PushKeys, EachKeyFeedsTheFirstListItNames)
{
    // Many keys contain one another: "all_get_harvest" includes "get_harvest", so the longer name
    // must win over the shorter. A key that fits no list gives -1.
    const std::pair<const char*, int> cases[] = {
        {"get_harvest_fish_2", Push::kHarvestFish},
        {"all_get_harvest", Push::kAllHarvest},
        {"finish_contact_3", Push::kContract},
        {"all_finish_contact_3", Push::kAllContracts},
        {"finish_expedition_x", Push::kExpedition},
        {"all_finish_expedition_x", Push::kAllExpeditions},
        {"return_to_game_two_week_1", Push::kReturnTwoWeeks},
        {"return_to_game_week_1", Push::kReturnWeek},
        {"return_to_game_one_and_half_day", Push::kReturnFiveHours},
        {"daily_bonus_ready", Push::kDailyBonus},
        {"greeting", -1},
    };
    for (const auto& [key, list] : cases) EXPECT_EQ(Push::listForKey(key), list) << key;
}

// Each group tells of the first deal to end and of the last, or of all at once when they end
// together soon.
TEST_F(PushTest, DealGroupsGiveOneOrTwoCallsByTheirTimes)
{
    folder_.write("configs/push_local_config_en.plist", messagesPlist());
    Push& push = start();
    struct Case
    {
        std::vector<float> fishing;
        std::vector<std::pair<int64_t, std::string>> expected;
    };
    // Times are seconds from now. A deal that ends before 600 is not called before then: {100,
    // 590} gives a single call for all at 600. In {700, 800, 900} the middle deal gets no call of
    // its own, while in {700, 1600, 4000} it does. In {300, 700, 900} the first is left out and
    // the last gets the text for a single deal.
    const Case cases[] = {
        {{300}, {{600, "all_get_harvest_1"}}},
        {{100, 590}, {{600, "all_get_harvest_1"}}},
        {{700, 1600, 4000},
         {{700, "get_harvest_fish_1"}, {1600, "get_harvest_fish_1"}, {4000, "all_get_harvest_1"}}},
        {{700, 1600}, {{700, "get_harvest_fish_1"}, {1600, "all_get_harvest_1"}}},
        {{300, 700, 900}, {{700, "get_harvest_fish_1"}, {900, "get_harvest_fish_1"}}},
        {{700, 800, 900}, {{700, "get_harvest_fish_1"}, {900, "all_get_harvest_1"}}},
    };
    for (const Case& c : cases) {
        SPushTimers timers;
        timers.tutorialCompleted = true;
        // Slot 1 holds the fishing deals, whose texts are the get_harvest_fish ones.
        timers.deals[1] = c.fishing;
        push.collectCandidates(timers);
        auto made = candidates(push);
        // Calls for absence follow the deal calls in the list, so only the front part is compared.
        // Taking the smaller size keeps resize from padding a list that came out too short with
        // empty pairs.
        made.resize(std::min(made.size(), c.expected.size()));
        EXPECT_EQ(made, c.expected) << "first fishing time " << c.fishing.front();
        // Empties the candidates; otherwise the next case would find this one's calls at the front
        // of the list.
        push.registerReadyPush();
    }
}

TEST_F(PushTest, AbsenceCallsGiveWayToWhatEndsWithinTheHour)
{
    folder_.write("configs/push_local_config_en.plist", messagesPlist());
    Push& push = start();
    SPushTimers idle;
    idle.tutorialCompleted = true;
    idle.nextDailyBonus = 500;
    push.collectCandidates(idle);
    auto made = candidates(push);
    EXPECT_TRUE(has(made, 1800, "return_to_game_thirty_minutes_1"));
    EXPECT_TRUE(has(made, 3600, "return_to_game_one_hour_1"));
    // 18000 s is five hours, whatever the key says; listForKey puts this key in kReturnFiveHours.
    EXPECT_TRUE(has(made, 18000, "return_to_game_one_and_half_day_1"));
    // A bonus due in 500 s gets no call, while the one due in 40000 s further down does.
    EXPECT_FALSE(std::any_of(made.begin(), made.end(),
                             [](const auto& c) { return c.second == "daily_bonus_1"; }));
    push.registerReadyPush();

    SPushTimers sailing = idle;
    // An expedition ending at 2000 s falls within the hour, so the calls at 1800 and 3600 are
    // dropped and the one-hour text moves to 7200. Being the only expedition, it is announced with
    // the text for all.
    sailing.expeditions = {2000};
    sailing.nextDailyBonus = 40000;
    push.collectCandidates(sailing);
    made = candidates(push);
    EXPECT_FALSE(has(made, 1800, "return_to_game_thirty_minutes_1"));
    EXPECT_FALSE(has(made, 3600, "return_to_game_one_hour_1"));
    EXPECT_TRUE(has(made, 7200, "return_to_game_one_hour_1"));
    EXPECT_TRUE(has(made, 2000, "all_finish_expedition_1"));
    EXPECT_TRUE(has(made, 40000, "daily_bonus_1"));
}

// One notification at most per window, none in the last minute's reach or at a month.
TEST_F(PushTest, LeavingRegistersOnePerWindowAndReturningCancelsAll)
{
    folder_.write("configs/push_local_config_en.plist", messagesPlist());
    Push& push = start();
    EXPECT_EQ(platform.cancelAll, 1); // what an earlier run left scheduled
    SPushTimers timers;
    timers.tutorialCompleted = true;
    timers.deals[1] = {300};
    timers.nextDailyBonus = 50000;
    push.schedule(timers);

    // Each window leaves out its start and includes its end, so a call at exactly 1800 belongs to
    // the first.
    const std::pair<int64_t, int64_t> windows[] = {
        {60, 1800},      {1800, 7200},     {7200, 18000},     {18000, 86400},
        {86400, 172800}, {172800, 604800}, {604800, 1814400}, {1814400, 2419200}};
    // Nothing falls in the last window: the month call is never registered.
    ASSERT_EQ(platform.registered.size(), 7u);
    // Registrations come in time order, so the one at index i must lie in window i; together with
    // the count this proves one per window.
    for (size_t i = 0; i < 7; ++i) {
        const int64_t time = platform.registered[i].first;
        EXPECT_GT(time, windows[i].first);
        EXPECT_LE(time, windows[i].second);
    }
    EXPECT_TRUE(push.candidates().empty());
    // The deal ends at 300 but is called at 600, and that call takes the first window.
    EXPECT_EQ(platform.registered[0],
              std::make_pair(int64_t{600}, std::string("all_get_harvest_1")));

    // The second cancel: the first came with the launch, this one with the player's return.
    push.onApplicationWillEnterForeground();
    EXPECT_EQ(platform.cancelAll, 2);
}

TEST_F(PushTest, PushIdsRunOnUntilTheGameReturns)
{
    folder_.write("configs/push_local_config_en.plist", messagesPlist());
    Push& push = start();
    SPushTimers timers;
    timers.tutorialCompleted = true;
    push.collectCandidates(timers);
    // The count is taken before registering, which empties the list. Ids run from 0 to first - 1,
    // so the next batch has to begin at first; with twelve candidates that would be 12. This keeps
    // new ids apart from those already handed to the platform.
    const int first = static_cast<int>(push.candidates().size());
    ASSERT_GT(first, 0);
    EXPECT_EQ(push.candidates().front().getPushId(), 0);
    push.registerReadyPush();
    push.collectCandidates(timers);
    EXPECT_EQ(push.candidates().front().getPushId(), first);
    push.registerReadyPush();
    // Returning cancels everything scheduled, so the numbering can begin at 0 again without a
    // clash.
    push.onApplicationWillEnterForeground();
    push.collectCandidates(timers);
    EXPECT_EQ(push.candidates().front().getPushId(), 0);
}

TEST_F(PushTest, BeforeTheTutorialEndsOnlyRemindersAreScheduled)
{
    folder_.write("configs/push_local_config_en.plist", messagesPlist());
    Push& push = start();
    SPushTimers timers;
    // With the tutorial done, this deal would give a harvest call at 600; here no such text may
    // turn up.
    timers.deals[1] = {300};
    push.schedule(timers);
    ASSERT_FALSE(platform.registered.empty());
    for (const auto& [time, message] : platform.registered) {
        // rfind with position 0 looks only at the start of the text, so this tests for a prefix.
        EXPECT_TRUE(message == "return_to_tutorial_1" || message.rfind("return_to_game_", 0) == 0)
            << message;
        // 2592000 s is 30 days, the time of the month call, which is made as a candidate but not
        // registered.
        EXPECT_LT(time, 2592000);
    }
}

// Nothing is scheduled until the scene is assembled, nor without texts.
TEST_F(PushTest, NothingIsScheduledBeforeTheGameIsReadyOrWithoutTexts)
{
    // start() is avoided here because it would enable the manager at once, and no message file is
    // written in this test.
    Push& push = *Push::sharedManager();
    push.onApplicationDidFinishLaunching();
    push.onApplicationDidEnterBackground();
    EXPECT_TRUE(platform.registered.empty());

    push.setEnabled(true);
    SPushTimers timers;
    timers.tutorialCompleted = true;
    // The manager is enabled now, so only the lack of texts can keep the list empty.
    push.schedule(timers);
    EXPECT_TRUE(platform.registered.empty());
}

TEST_F(PushTest, TextsComeInTheGameLanguageWithEnglishAsFallBack)
{
    // Three languages are known to the game, but only English and Russian get a message file;
    // German has to fall back.
    seed("langdef", dict("key=en;priority_use=1;status_work=10") +
                        dict("key=ru;priority_use=2;status_work=10") +
                        dict("key=de;priority_use=3;status_work=10"));
    folder_.write("configs/push_local_config_en.plist", messagesPlist(" (en)"));
    folder_.write("configs/push_local_config_ru.plist", messagesPlist(" (ru)"));
    CDTLangDef::shared();
    CCBaseManager::loadManagers();
    CCBaseManager::initManagers();
    // The locale is set before start(), since the language is chosen when the texts are read at
    // launch.
    device_->locale = "ru";
    Push& push = start();
    SPushTimers timers;
    timers.tutorialCompleted = true;
    push.collectCandidates(timers);
    ASSERT_FALSE(push.candidates().empty());
    // Without deals or expeditions, the call after thirty minutes is the first candidate made.
    EXPECT_EQ(push.candidates().front().getMessage(), "return_to_game_thirty_minutes_1 (ru)");

    device_->locale = "de";
    // A second launch reads the texts again, now for the changed locale.
    push.onApplicationDidFinishLaunching();
    push.collectCandidates(timers);
    // The last candidate is checked, not the first: the Russian batch was never registered, so it
    // still stands at the front of the list.
    EXPECT_EQ(push.candidates().back().getMessage(), "return_to_game_month_1 (en)");
}

// The file keeps every registered notification, also after all are cancelled; a record read
// twice under one id is kept once, and absent keys read as empty texts and zeros.
TEST_F(PushTest, RegisteredNotificationsOutliveTheRun)
{
    {
        // The manager lives only in this block, so the second one below can know the notification
        // only from the file.
        engine::Ref<CPushNotificationManager> manager =
            engine::createWith<CPushNotificationManager>();
        manager->init(Push::kStorageFileName, online::pushStorageKey());
        SPushData data;
        data.setMessage("the fish are in");
        data.setSoundName(Push::kSoundName);
        // 5 << 33 is 42949672960, too large for 32 bits, so a time cut short on its way through
        // the file would show.
        data.setScheduleTime(int64_t{5} << 33);
        data.setRepeatInterval(2.5f);
        data.setPushId(4);
        manager->registrationPushNotification(data);
        // Both calls reach the platform, which therefore logs two, but the storage keeps the first
        // record under id 4 and ignores the second text.
        data.setMessage("second under the same id");
        manager->registrationPushNotification(data);
        manager->unregistrationAllPushNotification();
        EXPECT_EQ(manager->size(), 1u);
    }
    ASSERT_EQ(platform.registered.size(), 2u);

    engine::Ref<CPushNotificationManager> again = engine::createWith<CPushNotificationManager>();
    // File name and key must match those used for writing, or the record could not be read back.
    again->init(Push::kStorageFileName, online::pushStorageKey());
    IPushNotification* kept = again->getPushNotificationById(4);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getMessage(), "the fish are in");
    EXPECT_EQ(kept->getSoundName(), Push::kSoundName);
    EXPECT_EQ(kept->getScheduleTime(), int64_t{5} << 33);
    EXPECT_FLOAT_EQ(kept->getRepeatInterval(), 2.5f);
    EXPECT_EQ(kept->getUserData(), nullptr);
    // Unlike cancelling all, which leaves the records in place, unregistering a single id removes
    // its record.
    again->unregistrationPushNotification(4);
    EXPECT_EQ(again->getPushNotificationById(4), nullptr);

    CValueDictionary* bare = CValueDictionary::dictionary();
    bare->setObject(CValue::ValueFromString("hi"), "message");
    CPushNotification* sparse = CPushNotification::create(CValue::ValueFromDictionary(bare));
    ASSERT_NE(sparse, nullptr);
    EXPECT_EQ(sparse->getTitle(), "");
    EXPECT_EQ(sparse->getPushId(), 0);
    EXPECT_EQ(sparse->getScheduleTime(), 0);
    // A value that is not a dictionary gives no notification at all, while a dictionary with
    // missing keys gives one with defaults.
    EXPECT_EQ(CPushNotification::create(CValue::ValueFromString("junk")), nullptr);
}
