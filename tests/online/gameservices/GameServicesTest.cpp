/*
 * Checks how the game services manager queues achievements and scores, merges repeated ones and
 * hands them over once the player is signed in. A fake dashboard stands in for the platform: a
 * test switches its sign-in on, then lets the scheduler tick or calls trySend, and reads what was
 * sent. Completed achievements are also read back from the file they are stored in. The last test
 * uses the Android dashboard with no Java side behind it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/DataStorage.h"
#include "engine/base/Director.h"
#include "engine/base/Object.h"
#include "engine/base/Scheduler.h"
#include "online/gameservices/GameCenterManager.h"
#include "online/settings/FileKeys.h"
#include "support/common/DataFolder.h"

namespace {

// Game services whose sign-in the test controls; every report is kept as "id=value".
class FakeDashboard final : public IDashboard
{
public:
    bool init() { return true; }
    bool isSessionValid() override { return signedIn; }
    void open() override {}
    void initDashboard() override { ++signIns; }
    void openAchivents() override {}
    void openLeaderBoard() override {}
    std::string getCenterID() override { return signedIn ? "player" : ""; }
    // Achievements and scores go into the same list, so a test can check their order across both
    // kinds.
    void sendAchievementProgress(const std::string& id, int percent) override
    {
        sent.push_back(id + "=" + std::to_string(percent));
    }
    void sendLeaderboardProgress(const std::string& id, int score) override
    {
        sent.push_back(id + "=" + std::to_string(score));
    }

    bool signedIn = false;
    int signIns = 0;
    std::vector<std::string> sent;
};

class GameServicesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a new dashboard, signed out and with nothing sent. `dashboard_` is a
        // plain pointer for the test to steer it with; the manager is given the same object.
        dashboard_ = engine::createWith<FakeDashboard>();
        services().setDashboard(dashboard_);
    }
    static CGameCenterManager& services() { return *CGameCenterManager::sharedManager(); }
    // Moves the scheduler by hand, so the manager's timer runs without a frame loop or real
    // waiting.
    static void tick(float dt) { engine::Director::shared().getScheduler().update(dt); }

    ScopedDataFolder folder_;
    FakeDashboard* dashboard_ = nullptr;
};

} // namespace

TEST_F(GameServicesTest, ReportsWaitWhileSignedOutAndGoOutInOrderOnOneTick)
{
    const std::string board = online::leaderboardId();
    // An empty id would make the expected "id=value" text below meaningless, so the test stops
    // here.
    ASSERT_FALSE(board.empty());
    services().onResourceAmountChanged(3, 120, 100);
    services().addAchivent("ach_sailor", 100);
    services().addLeaderboard("board_of_the_week", 7);
    services().onResourceAmountChanged(3, 150, 120);
    services().onResourceAmountChanged(3, 190, 150);
    tick(1.0f);
    EXPECT_TRUE(dashboard_->sent.empty());
    // Five reports make three entries: the scores 120, 150 and 190 are for one leaderboard and
    // share a single place.
    EXPECT_EQ(services().queue().size(), 3u);

    dashboard_->signedIn = true;
    tick(0.5f);
    EXPECT_TRUE(dashboard_->sent.empty()); // the timer runs once a second
    tick(0.5f);
    // Each leaderboard's latest score, in the place of its first.
    EXPECT_EQ(dashboard_->sent,
              (std::vector<std::string>{board + "=190", "ach_sailor=100", "board_of_the_week=7"}));
    EXPECT_TRUE(services().queue().empty());
}

// A player who never signs in, or a platform without game services, changes XP all the time.
TEST_F(GameServicesTest, XpChangesWhileSignedOutKeepOneReport)
{
    services().onResourceAmountChanged(3, 10, 0);
    // Counted after the first report, which creates the one queued object. The 4989 changes that
    // follow may update it but must not leave another object alive.
    const int64_t live = engine::Object::liveCount();
    for (int xp = 11; xp < 5000; ++xp) services().onResourceAmountChanged(3, xp, xp - 1);
    tick(1.0f);
    EXPECT_EQ(engine::Object::liveCount(), live);
    ASSERT_EQ(services().queue().size(), 1u);
    EXPECT_EQ(static_cast<LeaderboardObject&>(*services().queue()[0]).getScore(), 4999);
}

TEST_F(GameServicesTest, AnAchievementIsQueuedOnceUntilConfirmed)
{
    // The report without an id is dropped, and the second progress for "ach_builder" replaces the
    // 40 in place, which leaves one entry at 100.
    services().addAchivent("", 100);
    services().addAchivent("ach_builder", 40);
    services().addAchivent("ach_builder", 100);
    ASSERT_EQ(services().queue().size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<AchiventObject&>(*services().queue()[0]).getProgress(), 100);

    // Completion needs both a successful send and full progress: 99.5 that was sent does not
    // count, nor does 100 that failed.
    services().onAchievementSent("ach_builder", true, 99.5f);
    services().onAchievementSent("ach_builder", false, 100.0f);
    EXPECT_FALSE(services().isAchiventComplete("ach_builder"));
    services().onAchievementSent("ach_builder", true, 100.0f);
    EXPECT_TRUE(services().isAchiventComplete("ach_builder"));

    dashboard_->signedIn = true;
    // Sends without waiting for the timer, which empties the queue. The report added next is then
    // refused because the achievement is already complete, so the queue stays empty.
    services().trySend();
    services().addAchivent("ach_builder", 100);
    EXPECT_TRUE(services().queue().empty());

    // Saved at once, under the file's own key.
    CBaseDataStorage stored(online::achievementsStoreKey(), CGameCenterManager::kCompletedFileName);
    // A separate storage object reads the value, so it comes from what was stored and not from the
    // manager's memory.
    EXPECT_EQ(stored.intForKey("ach_builder", 0), 1);
}

TEST_F(GameServicesTest, TheSignInGoesToTheDashboard)
{
    // Both calls ask the dashboard to sign in. The count is exactly 2, so handing over the
    // dashboard in SetUp does not sign in by itself.
    services().login();
    services().activate();
    EXPECT_EQ(dashboard_->signIns, 2);
    EXPECT_EQ(services().getCenterID(), "");
    dashboard_->signedIn = true;
    EXPECT_EQ(services().getCenterID(), "player");
}

// The platform's screens pause the game, but only when they can open.
TEST(GameServicesBridge, AMissingJavaSideLeavesTheDirectorRunning)
{
    // With no Java side, neither the sign-in nor the leaderboard can open. A director paused here
    // would have no closing screen to resume it, so it must keep running, and the session must
    // read as signed out with an empty id.
    engine::Ref<CDashboard_android> dashboard = engine::createWith<CDashboard_android>();
    dashboard->initDashboard();
    dashboard->openLeaderBoard();
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_FALSE(dashboard->isSessionValid());
    EXPECT_EQ(dashboard->getCenterID(), "");
}
