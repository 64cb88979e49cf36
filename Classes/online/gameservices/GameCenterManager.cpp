/*
 * Collects achievement progress and leaderboard scores in a queue and delivers them through the
 * current dashboard object. addAchivent and addLeaderboard fill the queue, and a repeating timer
 * calls trySend, which empties it once the session is valid. Confirmations come back through
 * onAchievementSent, which records the id in the completed store; addAchivent consults that store
 * and drops reports for ids found there. Sign-in and screen calls go straight to the dashboard.
 */
#include "online/gameservices/GameCenterManager.h"

#include "core/data/DataStorage.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "online/settings/FileKeys.h"

namespace {

constexpr const char* kSendTimer = "trySend";
constexpr float kSendInterval = 1.0f;

engine::Scheduler& scheduler()
{
    return engine::Director::shared().getScheduler();
}

// The report of that kind waiting for the id, if one is.
template <class Report>
Report* findQueued(const std::vector<engine::Ref<IObjectSend>>& queue, const std::string& id)
{
    // The id alone does not decide: an achievement and a leaderboard may share one, so the cast
    // has to match as well. Both adders search here before appending, which keeps one report for
    // each id and kind.
    for (const auto& queued : queue)
        if (queued->getObjId() == id)
            if (auto* report = dynamic_cast<Report*>(queued.get())) return report;
    return nullptr;
}

} // namespace

void AchiventObject::send(IDashboard& dashboard)
{
    // The cast drops the fraction, so 99.9 goes out as 99 and never rounds up to a completed 100.
    dashboard.sendAchievementProgress(getObjId(), static_cast<int>(progress_));
}

void LeaderboardObject::send(IDashboard& dashboard)
{
    dashboard.sendLeaderboardProgress(getObjId(), score_);
}

// Kept for the process: the store is saved at every confirmation, so nothing waits for exit.
CGameCenterManager* CGameCenterManager::sharedManager()
{
    static auto* manager =
        new engine::Ref<CGameCenterManager>(engine::createWith<CGameCenterManager>());
    return manager->get();
}

CGameCenterManager::CGameCenterManager()
    : completed_(
          std::make_unique<CBaseDataStorage>(online::achievementsStoreKey(), kCompletedFileName)),
      dashboard_(engine::createWith<CDashboard_android>())
{
    // The callback captures a bare pointer to the manager, so the destructor has to unschedule
    // with this same key and target.
    scheduler().schedule([this](float dt) { trySend(dt); }, this, kSendTimer, kSendInterval);
}

CGameCenterManager::~CGameCenterManager()
{
    completed_->save();
    scheduler().unschedule(kSendTimer, this);
}

void CGameCenterManager::setDashboard(IDashboard* dashboard)
{
    dashboard_ = dashboard;
}

void CGameCenterManager::login()
{
    dashboard_->initDashboard();
}

void CGameCenterManager::activate()
{
    dashboard_->initDashboard();
}

void CGameCenterManager::logout()
{
    dashboard_->logout();
}

bool CGameCenterManager::canSignIn()
{
    return dashboard_->canSignIn();
}

bool CGameCenterManager::isSessionValid()
{
    return dashboard_->isSessionValid();
}

std::string CGameCenterManager::getCenterID()
{
    return dashboard_->getCenterID();
}

void CGameCenterManager::openDashboard()
{
    dashboard_->open();
}

void CGameCenterManager::openAchivents()
{
    dashboard_->openAchivents();
}

void CGameCenterManager::openLeaderBoard()
{
    dashboard_->openLeaderBoard();
}

void CGameCenterManager::addAchivent(const std::string& id, float progress)
{
    if (id.empty() || isAchiventComplete(id)) return;
    if (auto* queued = findQueued<AchiventObject>(queue_, id)) {
        // The newest value wins even when it is lower: 60 followed by 40 sends 40. The report
        // keeps its place in the queue.
        queued->setProgress(progress);
        return;
    }
    auto* achievement = engine::createWith<AchiventObject>();
    achievement->setObjId(id);
    achievement->setProgress(progress);
    queue_.emplace_back(achievement);
}

void CGameCenterManager::addComplateAchivent(const std::string& id)
{
    completed_->setObject(id, 1);
    completed_->save();
}

void CGameCenterManager::onAchievementSent(const std::string& id, bool complete, float progress)
{
    // The flag alone is not enough: a confirmation at 99.5 is not recorded, so later progress for
    // that id can still be queued.
    if (complete && progress >= 100.0f && !id.empty()) addComplateAchivent(id);
}

bool CGameCenterManager::isAchiventComplete(const std::string& id) const
{
    return completed_->intForKey(id, 0) != 0;
}

void CGameCenterManager::addLeaderboard(const std::string& id, int score)
{
    if (id.empty()) return;
    if (auto* queued = findQueued<LeaderboardObject>(queue_, id)) {
        queued->setScore(score);
        return;
    }
    auto* entry = engine::createWith<LeaderboardObject>();
    entry->setObjId(id);
    entry->setScore(score);
    queue_.emplace_back(entry);
}

void CGameCenterManager::onResourceAmountChanged(int, int amount, int)
{
    addLeaderboard(online::leaderboardId(), amount);
}

// The queue is taken whole before sending, so a report added by a send waits for the next tick.
void CGameCenterManager::trySend(float)
{
    if (queue_.empty() || !dashboard_->isSessionValid()) return;
    const std::vector<engine::Ref<IObjectSend>> sending = std::move(queue_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before sends can
    // append to it.
    queue_.clear();
    // This reference keeps the dashboard alive through the loop, even if a send leads to
    // setDashboard replacing the member.
    engine::Ref<IDashboard> dashboard = dashboard_;
    for (const auto& entry : sending) entry->send(*dashboard);
}
