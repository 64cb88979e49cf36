#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <json/value.h>

#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "online/server/ServerResponse.h"

// The player's session with the game server, and the upload of the statistics rows that the game
// writes meanwhile. It logs in once the game is assembled, closes a session left open by an
// earlier run, and after a long stay in the background logs out and in again. On a timer it sends
// the waiting rows of the statistics tables in one request and deletes exactly those rows once the
// server confirms them; at most one upload is in flight. It also polls the device's connection
// once a second for the callers that must not go online without one.
class CGameSession : public engine::Object, public IServerRequestDelegate
{
public:
    static CGameSession* shared();

    void onServerResponse(HttpResponse* response) override;
    void onServerRequestFailed(HttpResponse* response) override;
    virtual bool getIsNeedReportOnline() const { return reportOnlineNeeded_; }
    virtual void setIsNeedReportOnline(bool needed) { reportOnlineNeeded_ = needed; }

    void runSession();
    void pauseSession();
    void resumeSession();
    void endSession();
    void login();

    // The last connection state; when there is none and showError is set, the connection-error
    // window opens.
    bool checkInternetConnection(bool showError);
    void startConnectionThread();
    void stopConnectionThread();
    void scheduleCheckConnection(float dt);

    void startScheduleStat();
    void stopScheduleStat();
    // Starts an upload unless one is in flight.
    void scheduleSendStats(float dt);

    void load();
    void save();

    int getSessionID() const { return sessionId_; }
    double getSessionDuration() const { return sessionDuration_; }
    bool isRunning() const { return running_; }
    bool isPaused() const { return paused_; }
    bool isUploading() const { return uploading_; }

    // The tables whose rows the session uploads, in the order they are gathered.
    static const std::vector<std::string>& statisticsTables();

    // One upload's content: the items for the server and the "idx" of every row they carry, by
    // table. Gathered off the main thread from the database alone.
    struct Upload
    {
        Json::Value data{Json::arrayValue};
        std::map<std::string, std::vector<int>> rows;
        bool moreRowsWaiting = false;
    };
    // Adds the table's rows to the upload until it holds one row more than the limit; rows left
    // over set moreRowsWaiting. Each row loses "idx" and "event_idx" and gains the ranking score.
    static void compressJsonData(Upload& upload, Json::Value& rows, int& counter,
                                 const std::string& table, const char* mode, int rowLimit,
                                 int rankingScore);
    // Reads the database alone: the tables are chosen on the main thread, where the table
    // managers register.
    static Upload gatherRows(const std::vector<std::string>& tables, int rowLimit,
                             int rankingScore);

private:
    CGameSession() = default;
    template <class T>
    friend T& processWide();

    void sendGathered(Upload upload);
    void deleteDataFromTables();
    int configuredInt(const char* name, int fallback) const;

    int pauseTime_ = 0;
    bool connected_ = false;
    bool connectionCheckStopped_ = false;
    mutable std::mutex connectionMutex_;
    int sessionId_ = 0;
    double sessionDuration_ = 0;
    bool paused_ = false;
    bool running_ = false;
    int sessionStartTime_ = 0;
    int rowLimit_ = 30;
    bool moreRowsWaiting_ = false;
    bool reportOnlineNeeded_ = false;
    bool uploading_ = false;
    std::map<std::string, std::vector<int>> uploadedRows_;
};
