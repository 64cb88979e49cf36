#pragma once

#include <vector>

#include <json/value.h>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"
#include "online/server/ServerResponse.h"

// Resource grants and withdrawals issued by player support (table "u_stat_support_confirm").
// Rows arrive through the server's data packages; at each login the waiting ones are applied,
// every row is marked with what became of it, and the marks are sent back. The server's answer
// deletes the rows; a failed upload is retried on a timer unless the server refused it.
class CDTSupport : public CCBaseManager, public IServerRequestDelegate
{
public:
    enum Status : int {
        kStatusAdded = 0,
        kStatusWaiting = 1,
        kStatusSubtracted = 3,
        kStatusNotApplied = 4,
    };
    enum Action : int {
        kActionAdd = 10,
        kActionSubtract = 30,
    };
    static constexpr int kEventNumber = 550;

    static CDTSupport& shared();

    bool init() override { return true; }

    // Applies and marks every row, then uploads the marks.
    void checkSupportTable();
    void uploadSupportStat();
    // The upload's rows: one element per row in table order, in update mode by key.
    Json::Value confirmationData() const;

    // The server's answers to the upload. A status of 0 means no answer came.
    void onServerResponse(HttpResponse* response) override
    {
        onUploadConfirmed(response != nullptr);
    }
    void onServerRequestFailed(HttpResponse* response) override
    {
        onUploadFailed(response ? response->statusCode : 0);
    }
    void onUploadConfirmed(bool answered);
    void onUploadFailed(int statusCode);

    bool isBusy() const { return busy_; }
    // Seconds between retries of a failed upload.
    static float retryInterval();

private:
    CDTSupport();
    friend CDTSupport& processWide<CDTSupport>();

    void cancelRetry();

    bool busy_ = false;
    std::vector<int> sentIds_;
};
