/*
 * Applies support's resource grants and withdrawals to the player's amounts and reports the
 * outcome to the server. checkSupportTable settles and marks the rows, then uploadSupportStat
 * sends them and remembers their ids in sentIds_. The answer arrives in onUploadConfirmed, which
 * deletes those rows, or in onUploadFailed, which may start a retry timer that calls
 * uploadSupportStat again. busy_ spans the time from sending to either answer and keeps a second
 * upload from starting.
 */
#include "core/tables/stats/CDTSupport.h"

#include <cstdlib>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/base/Cells.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/stats/StatRow.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "online/server/ServerRequests.h"

namespace {

const char* kRetryKey = "support_upload_retry";
constexpr float kDefaultRetry = 60;
constexpr float kShortestRetry = 10;

engine::Scheduler& scheduler()
{
    return engine::Director::shared().getScheduler();
}

Json::Value byIdx(int id)
{
    Json::Value condition(Json::objectValue);
    condition["idx"] = id;
    return condition;
}

} // namespace

CDTSupport::CDTSupport()
    : CCBaseManager({"u_stat_support_confirm",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"t_event", kCCDataType::kInteger},
                      {"t_confirm", kCCDataType::kInteger},
                      {"user_level", kCCDataType::kInteger},
                      {"am_metric_resource", kCCDataType::kInteger},
                      {"am_currency_hard", kCCDataType::kInteger},
                      {"am_currency_soft", kCCDataType::kInteger},
                      {"am_resource_rate", kCCDataType::kInteger},
                      {"status_support", kCCDataType::kSmallInt},
                      {"action_support", kCCDataType::kSmallInt},
                      {"name_admin", kCCDataType::kText},
                      {"quantity", kCCDataType::kInteger},
                      {"transaction_id", kCCDataType::kInteger},
                      {"event_idx", kCCDataType::kInteger},
                      {"asess", kCCDataType::kInteger}},
                     "",
                     kContentType::kDesign,
                     true})
{
    link();
}

CDTSupport& CDTSupport::shared()
{
    return processWide<CDTSupport>();
}

void CDTSupport::checkSupportTable()
{
    Json::Value rows;
    if (!selectAll(rows)) return;
    ManagerResources& resources = ManagerResources::sharedManager();
    for (const Json::Value& row : rows) {
        const int resource = resources.getResourceID(cell::getString(row, "name_admin"));
        // The action alone decides the direction, so the sign is dropped: a quantity of -50 with
        // action 30 takes 50 away.
        const int quantity = std::abs(cell::getInt(row, "quantity"));
        // Stays in place unless a branch below applies the row. A resource id of 0 or less, an
        // action other than the two known ones, or a withdrawal from an amount of 0 all end here.
        int status = kStatusNotApplied;
        // A row already processed at an earlier login is marked again as not applied.
        if (resource > 0 && cell::getInt(row, "status_support") == kStatusWaiting) {
            const ResPack pack(resource, quantity, 0, 100);
            const int action = cell::getInt(row, "action_support");
            if (action == kActionAdd) {
                resources.addResource(pack);
                status = kStatusAdded;
            } else if (action == kActionSubtract && resources.getAmount(resource) != 0) {
                resources.subtractResource(pack);
                status = kStatusSubtracted;
            }
        }
        // Filled after the amounts were changed, so the attached metrics are read after the grant
        // or withdrawal. Moving the status away from kStatusWaiting is what keeps the next login
        // from applying the row a second time.
        Json::Value values(Json::objectValue);
        attachStatColumns(values);
        values["status_support"] = status;
        values["event_idx"] = kEventNumber;
        updateData(byIdx(cell::getInt(row, "idx")), values);
    }
    uploadSupportStat();
}

// Row 12 with event 550 becomes an entry with event_idx 550 and one element: mode "U", pk idx 12
// and the marks under df. uploadSupportStat reads the id back from the first element, so a change
// of this shape has to be made there as well.
Json::Value CDTSupport::confirmationData() const
{
    Json::Value data(Json::arrayValue);
    Json::Value rows;
    if (!selectAll(rows)) return data;
    for (const Json::Value& row : rows) {
        Json::Value changes(Json::objectValue);
        for (const char* name : {"asess", "user_level", "am_metric_resource", "am_currency_hard",
                                 "am_currency_soft", "status_support"})
            changes[name] = cell::getInt(row, name);
        attachRankingScore(changes);
        Json::Value element(Json::objectValue);
        element["mode"] = "U";
        element["pk"]["idx"] = cell::getInt(row, "idx");
        element["df"] = changes;
        Json::Value entry(Json::objectValue);
        entry["event_idx"] = cell::getInt(row, "event_idx");
        entry["elem"].append(element);
        data.append(entry);
    }
    return data;
}

void CDTSupport::uploadSupportStat()
{
    // sentIds_ belongs to the upload under way. Clearing it before the answer came would lose
    // track of which rows that answer confirms.
    if (busy_) return;
    sentIds_.clear();
    const Json::Value data = confirmationData();
    if (data.empty()) return;
    for (const Json::Value& entry : data) sentIds_.push_back(entry["elem"][0]["pk"]["idx"].asInt());
    // Raised before the request goes out, so an answer delivered during the call can lower it
    // again without being overwritten.
    busy_ = true;
    Json::Value pack(Json::objectValue);
    pack["name"] = "u_stat_support";
    server::uploadData(data, pack, this, -1);
    // The request is out, so the retry timer has done its work; a failure that calls for another
    // try schedules it anew.
    cancelRetry();
}

// Deletes by the ids that were sent, not the whole table, so rows that arrived in the meantime are
// kept for a later upload. Without an answer nothing is deleted, and the next upload collects the
// rows from the table again.
void CDTSupport::onUploadConfirmed(bool answered)
{
    busy_ = false;
    if (answered) {
        for (int id : sentIds_) deleteData(byIdx(id));
    }
    sentIds_.clear();
    cancelRetry();
}

void CDTSupport::onUploadFailed(int statusCode)
{
    busy_ = false;
    // A refused upload (400 to 499) waits for the next login.
    const bool refused = statusCode >= 400 && statusCode < 500;
    // A 404 ends here, while a 500 goes on to the timer. The rows stay in the table in both cases.
    if (statusCode == 0 || refused) return;
    scheduler().schedule([this](float) { uploadSupportStat(); }, this, kRetryKey, retryInterval());
}

// Without the parameter the interval is 60 seconds. A configured 5 is raised to 10, and a 45 is
// used as it is, so a small or negative setting cannot make the retries come faster than every 10
// seconds.
float CDTSupport::retryInterval()
{
    const CParam* param = ManagerMainParam::getParam("server_config", "ti_event_all");
    if (!param) return kDefaultRetry;
    const float interval = param->asFloat();
    return interval <= kShortestRetry ? kShortestRetry : interval;
}

void CDTSupport::cancelRetry()
{
    scheduler().unschedule(kRetryKey, this);
}
