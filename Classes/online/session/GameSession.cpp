/*
 * Runs a connection poll and a statistics upload on the engine's scheduler, around a login that
 * the server answers with a session id. The login's answer starts the first upload, and the end of
 * an upload arms the timer for the next or goes straight on when rows are left. Rows are gathered
 * on a background thread from copied arguments and handed back to the main thread, which alone
 * changes the upload state. The session id is kept in the user defaults so that a later run can
 * close a session still open.
 */
#include "online/session/GameSession.h"

#include "core/db/DataBaseManager.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/base/BaseManager.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/stats/CDTSupport.h"
#include "core/utils/Singleton.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/UserDefaults.h"
#include "interface/controller/InterfaceController.h"
#include "online/server/BackgroundWork.h"
#include "online/server/DeviceFacts.h"
#include "online/server/JsonRead.h"
#include "online/server/ServerRequests.h"

namespace {

constexpr const char* kCheckConnectionKey = "scheduleCheckConnection";
constexpr const char* kSendStatsKey = "scheduleSendStats";
constexpr int kUploadTag = 1;
// These three apply when configuredInt finds no integer parameter; the first and the last are in
// seconds.
constexpr int kDefaultUploadInterval = 60;
constexpr int kDefaultRowLimit = 30;
constexpr int kDefaultSessionTimeout = 900;

engine::Scheduler& scheduler()
{
    return engine::Director::shared().getScheduler();
}

int now()
{
    return static_cast<int>(engine::Clock::unixSeconds());
}

} // namespace

CGameSession* CGameSession::shared()
{
    return &processWide<CGameSession>();
}

// The order decides who gets room: earlier tables fill an upload first, and later ones get what is
// left.
const std::vector<std::string>& CGameSession::statisticsTables()
{
    static const std::vector<std::string> tables = {"u_stat_gen", "u_stat_exchange",
                                                    "u_stat_offer"};
    return tables;
}

// A parameter of another type counts as missing and gives the fallback.
int CGameSession::configuredInt(const char* name, int fallback) const
{
    const CParam* param = ManagerMainParam::getParam("server_config", name);
    return param && param->getType() == kParamTypeInt ? param->asInt() : fallback;
}

void CGameSession::load()
{
    auto& defaults = engine::UserDefaults::shared();
    sessionStartTime_ = defaults.getIntegerForKey("session.start_time");
    sessionDuration_ = defaults.getIntegerForKey("session.duration");
    sessionId_ = defaults.getIntegerForKey("session.id");
    pauseTime_ = static_cast<int>(defaults.getDoubleForKey("mTimeStartPause"));
}

// The duration loses its fraction, 12.9 becoming 12. A failed flush is only logged, so the caller
// does not learn of it.
void CGameSession::save()
{
    auto& defaults = engine::UserDefaults::shared();
    defaults.setIntegerForKey("session.start_time", sessionStartTime_);
    defaults.setIntegerForKey("session.duration", static_cast<int>(sessionDuration_));
    defaults.setIntegerForKey("session.id", sessionId_);
    defaults.setDoubleForKey("mTimeStartPause", pauseTime_);
    if (!defaults.flush()) engine::log("Session: its state could not be written");
}

// load has to come before the id is tested, as it brings in the id of the earlier run. After a
// logout the login is not sent here: it follows from the logout's answer, or from its refusal.
void CGameSession::runSession()
{
    if (running_) return;
    load();
    running_ = true;
    if (sessionId_ != 0) {
        // A session of an earlier run was never closed: close it as of its last pause first.
        server::logout(sessionId_, pauseTime_, this);
    } else {
        login();
    }
    startConnectionThread();
}

void CGameSession::login()
{
    server::login(this);
}

// Saves at once, since the process may end in the background without another call; the next run
// then dates its logout by this pause.
void CGameSession::pauseSession()
{
    if (!running_ || paused_) return;
    paused_ = true;
    pauseTime_ = now();
    save();
    stopConnectionThread();
}

void CGameSession::resumeSession()
{
    if (!running_ || !paused_) return;
    paused_ = false;
    const int timeout = configuredInt("session_timeout", kDefaultSessionTimeout);
    // Only a stay longer than the time-out ends the session: at 900, a pause of 900 seconds keeps
    // it and 901 logs out. The new login follows from the answer.
    if (sessionId_ != 0 && now() - pauseTime_ > timeout)
        server::logout(sessionId_, pauseTime_, this);
    startConnectionThread();
}

// The id stays set and is saved, so the next run finds a session to close. With running_ cleared,
// later pause and resume calls do nothing.
void CGameSession::endSession()
{
    if (!running_) return;
    running_ = false;
    save();
}

bool CGameSession::checkInternetConnection(bool showError)
{
    bool connected;
    {
        // Copied out so that the lock is free again before the window opens. The state starts as
        // false, so until the first poll the answer is no connection.
        std::lock_guard lock(connectionMutex_);
        connected = connected_;
    }
    if (!connected && showError) {
        InterfaceController::sharedController()->openConnectionError();
    }
    return connected;
}

void CGameSession::startConnectionThread()
{
    connectionCheckStopped_ = false;
    scheduler().schedule([this](float dt) { scheduleCheckConnection(dt); }, this,
                         kCheckConnectionKey, 1.0f);
}

void CGameSession::stopConnectionThread()
{
    // The poll stays scheduled: the engine runs no timers in the background.
    connectionCheckStopped_ = true;
}

void CGameSession::scheduleCheckConnection(float)
{
    // Asked before the lock is taken, so a slow check keeps no reader waiting.
    const bool connected = deviceFacts().checkConnect();
    std::lock_guard lock(connectionMutex_);
    connected_ = connected;
}

void CGameSession::startScheduleStat()
{
    // The old timer goes first and the interval is read afresh, so a changed "ti_event_all" counts
    // from the next arming.
    stopScheduleStat();
    const int interval = configuredInt("ti_event_all", kDefaultUploadInterval);
    scheduler().schedule([this](float dt) { scheduleSendStats(dt); }, this, kSendStatsKey,
                         static_cast<float>(interval));
}

void CGameSession::stopScheduleStat()
{
    scheduler().unschedule(kSendStatsKey, this);
}

// The timer works as a single shot: it is taken down here and armed again when the upload is over.
// The login's answer and an upload that left rows behind call this directly.
void CGameSession::scheduleSendStats(float)
{
    stopScheduleStat();
    if (uploading_) return; // its answer arms the timer again
    // Covers the gathering as well as the request, so a second call during either one returns
    // above.
    uploading_ = true;
    rowLimit_ = configuredInt("am_item_request_data", kDefaultRowLimit);
    // The database serialises threads; the player's figures and keys are read here, on the main
    // thread, and the request is sent from here too once the rows are gathered.
    const int limit = rowLimit_;
    const int score = getRankingScore();
    std::vector<std::string> tables;
    for (const std::string& table : statisticsTables())
        if (CCBaseManager::getManagerForObject(table)) tables.push_back(table);
    // The session lives for the process, and the thread touches no reference count.
    online::runInBackground([this, tables = std::move(tables), limit, score] {
        Upload upload = gatherRows(tables, limit, score);
        scheduler().performFunctionInMainThread(
            [this, upload = std::move(upload)]() mutable { sendGathered(std::move(upload)); });
    });
}

// With a limit of 30 the first table is asked for 32 rows: 31 fit, at indexes 0 to 30, and the
// 32nd shows that more wait. If that table gave 10, the next is asked for 22. Once the upload is
// full, a single row is enough for compressJsonData to set the flag. A failed query is passed over
// like an empty table.
CGameSession::Upload CGameSession::gatherRows(const std::vector<std::string>& tables, int rowLimit,
                                              int rankingScore)
{
    Upload upload;
    int counter = 0;
    for (const std::string& table : tables) {
        // No more than the upload can still take, and one more to learn whether rows are left.
        const long long wanted = std::max(1, rowLimit + 2 - counter);
        Json::Value rows;
        if (!CDataBaseManager::shared()->makeQuery(
                "select * from " + table + " order by idx limit ?;", {wanted}, &rows) ||
            !rows.isArray() || rows.empty())
            continue;
        compressJsonData(upload, rows, counter, table, "I", rowLimit, rankingScore);
    }
    return upload;
}

// counter runs on across the tables because it is also the next index in upload.data.
void CGameSession::compressJsonData(Upload& upload, Json::Value& rows, int& counter,
                                    const std::string& table, const char* mode, int rowLimit,
                                    int rankingScore)
{
    if (counter > rowLimit) {
        upload.moreRowsWaiting = true;
        return;
    }
    std::vector<int>& sent = upload.rows[table];
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        Json::Value& row = rows[i];
        // The row's idx is set aside for the delete that follows a confirmed upload and is not
        // part of what the server gets.
        sent.push_back(json::intMember(row, "idx"));
        row.removeMember("idx");
        Json::Value item(Json::objectValue);
        item["event_idx"] = row.isMember("event_idx") ? row["event_idx"] : Json::Value();
        row.removeMember("event_idx");
        row["am_resource_rate"] = rankingScore;
        Json::Value element(Json::objectValue);
        element["df"] = row;
        element["mode"] = mode;
        item["elem"].append(element);
        upload.data[counter] = item;
        ++counter;
        if (counter > rowLimit) {
            // At a limit of 30 this is reached with counter at 31. Rows left in this table are
            // noticed here, those of later tables by the check at the top.
            if (i + 1 < rows.size()) upload.moreRowsWaiting = true;
            return;
        }
    }
}

void CGameSession::sendGathered(Upload upload)
{
    uploadedRows_ = std::move(upload.rows);
    moreRowsWaiting_ = upload.moreRowsWaiting;
    // With no rows there is no upload whose answer could clear the flag and arm the timer, so both
    // happen here, and the server gets an online report instead.
    if (upload.data.empty()) {
        uploading_ = false;
        server::reportOnline(this);
        startScheduleStat();
        return;
    }
    Json::Value pack(Json::objectValue);
    pack["name"] = "u_stat";
    server::uploadData(upload.data, pack, this, kUploadTag);
}

// Deletes by a list such as {"idx": [3, 4, 7]}, so rows written while the upload was under way
// stay. One transaction spans the tables.
void CGameSession::deleteDataFromTables()
{
    CDataBaseManager& database = *CDataBaseManager::shared();
    database.beginTransaction();
    for (const auto& [table, rows] : uploadedRows_) {
        CCBaseManager* manager = CCBaseManager::getManagerForObject(table);
        if (!manager || rows.empty()) continue;
        Json::Value condition(Json::objectValue);
        for (int idx : rows) condition["idx"].append(idx);
        manager->deleteData(condition);
    }
    database.commitTransaction();
    uploadedRows_.clear();
}

void CGameSession::onServerResponse(HttpResponse* response)
{
    switch (response->requestType) {
    case kServerRequestLogin:
        sessionId_ = json::intMember(json::member(response->body, "data"), "asess");
        CDTSupport::shared().checkSupportTable();
        scheduleSendStats(0);
        InterfaceController::sharedController()->countLoginForRatePrompt();
        return;
    case kServerRequestLogout:
        login();
        return;
    case kServerRequestUploadData:
        // The flag has to be clear and the sent rows gone before scheduleSendStats runs; otherwise
        // it would return early or gather the same rows again.
        uploading_ = false;
        deleteDataFromTables();
        if (moreRowsWaiting_) {
            scheduleSendStats(0);
            return;
        }
        startScheduleStat();
        // Reached once no rows are waiting, so a requested report goes out after the last batch.
        if (reportOnlineNeeded_) {
            server::reportOnline(nullptr);
            reportOnlineNeeded_ = false;
        }
        return;
    default:
        return;
    }
}

void CGameSession::onServerRequestFailed(HttpResponse* response)
{
    switch (response->requestType) {
    case kServerRequestUploadData:
        // The rows stay and go with the next upload.
        uploading_ = false;
        uploadedRows_.clear();
        startScheduleStat();
        return;
    case kServerRequestLogout:
        // A refused logout gives up the old id and logs in anew. Other failures keep the id, so a
        // later resume past the time-out can try the logout again.
        if (isClientError(response->statusCode)) {
            sessionId_ = 0;
            login();
        }
        return;
    default:
        return;
    }
}
