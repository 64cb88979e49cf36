#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/tables/resources/ResourceInfo.h"
#include "engine/base/Object.h"

class CBaseDataStorage;
class IDashboard;

// One report waiting for the game services: an achievement's progress or a leaderboard score,
// under the platform's id for it.
class IObjectSend : public engine::Object
{
public:
    // Hands the report to the platform; a report that fails is not tried again.
    virtual void send(IDashboard& dashboard) = 0;
    const std::string& getObjId() const { return objId_; }
    void setObjId(std::string id) { objId_ = std::move(id); }

private:
    std::string objId_;
};

// An achievement's progress in percent; 100 completes it.
class AchiventObject final : public IObjectSend
{
public:
    bool init() { return true; }
    void send(IDashboard& dashboard) override;
    float getProgress() const { return progress_; }
    void setProgress(float progress) { progress_ = progress; }

private:
    float progress_ = 0;
};

// The player's score on a leaderboard.
class LeaderboardObject final : public IObjectSend
{
public:
    bool init() { return true; }
    void send(IDashboard& dashboard) override;
    int getScore() const { return score_; }
    void setScore(int score) { score_ = score; }

private:
    int score_ = 0;
};

// The platform's game services: the player's sign-in, its own achievements and leaderboard
// screens, and the two kinds of report. A platform without them answers "not signed in", and
// that no sign-in can succeed.
class IDashboard : public engine::Object
{
public:
    virtual bool canSignIn() { return true; }
    virtual bool isSessionValid() = 0;
    virtual void open() = 0;
    virtual void initDashboard() = 0;
    virtual void logout() {}
    virtual void openAchivents() = 0;
    virtual void openLeaderBoard() = 0;
    virtual std::string getCenterID() = 0;
    virtual void sendAchievementProgress(const std::string& id, int percent) = 0;
    virtual void sendLeaderboardProgress(const std::string& id, int score) = 0;
};

// The game services of the application's Java part. Every screen it opens, and the sign-in,
// pauses the game's director first; the Java side resumes it when the player is back
// (nativeOnEndLogin). A method that the Java side lacks does nothing and leaves the director be.
class CDashboard_android final : public IDashboard
{
public:
    bool init() { return true; }
    bool canSignIn() override;
    bool isSessionValid() override;
    void open() override;
    void initDashboard() override;
    void logout() override;
    void openAchivents() override;
    void openLeaderBoard() override;
    std::string getCenterID() override;
    void sendAchievementProgress(const std::string& id, int percent) override;
    void sendLeaderboardProgress(const std::string& id, int score) override;
};

// Reports the player's achievements and XP to the platform's game services. Reports wait in a
// queue that goes out, whole and in order, on the first tick of a second-long timer that finds
// the player signed in, so nothing is lost while signed out. The queue holds one report for each
// achievement and leaderboard, the latest, so that a player who never signs in (or a platform
// without game services) does not pile up a score for every XP change. Achievements that the
// platform has confirmed as complete are kept in "achivent_complate.dat" and never sent again.
class CGameCenterManager : public engine::Object, public IResourcesListener
{
public:
    static CGameCenterManager* sharedManager();

    // Puts other game services in place of the Java ones (a platform without them, and tests).
    void setDashboard(IDashboard* dashboard);
    IDashboard* getDashboard() const { return dashboard_.get(); }

    // The platform's sign-in.
    void login();
    void activate();
    void logout();
    // Whether the platform has game services that a player could sign in to.
    bool canSignIn();
    bool isSessionValid();
    // The signed-in account's name, or an empty text.
    std::string getCenterID();
    void openDashboard();
    void openAchivents();
    void openLeaderBoard();

    // Queues the achievement's progress, or updates the one queued for it; nothing for an empty
    // id or one confirmed complete.
    void addAchivent(const std::string& id, float progress);
    // Remembers for good that the platform confirmed the achievement as complete.
    void addComplateAchivent(const std::string& id);
    bool isAchiventComplete(const std::string& id) const;
    // The platform's report of a sent achievement: kept as complete once it is at 100 percent.
    void onAchievementSent(const std::string& id, bool complete, float progress);
    // Queues a score, or updates the one queued for that leaderboard; nothing for an empty id.
    void addLeaderboard(const std::string& id, int score);

    // The player's XP goes to the leaderboard as it changes.
    void onResourceAmountChanged(int resourceId, int amount, int oldAmount) override;
    void onResourceLimitChanged(int, int) override {}

    // Sends the whole queue when signed in; the timer calls it every second.
    void trySend(float dt = 0);
    const std::vector<engine::Ref<IObjectSend>>& queue() const { return queue_; }

    static constexpr const char* kCompletedFileName = "achivent_complate.dat";

    CGameCenterManager();
    ~CGameCenterManager() override;
    bool init() { return true; }

private:
    std::unique_ptr<CBaseDataStorage> completed_;
    std::vector<engine::Ref<IObjectSend>> queue_;
    engine::Ref<IDashboard> dashboard_;
};
