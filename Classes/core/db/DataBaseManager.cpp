#include "core/db/DataBaseManager.h"

#include <cstdio>
#include <limits>
#include <memory>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include "core/utils/Files.h"
#include "core/utils/Sha256.h"
#include "engine/base/Counters.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"

#ifndef CORVANE_DB_PASSPHRASE
#error "CORVANE_DB_PASSPHRASE must be set by the build"
#endif

namespace {

std::unique_ptr<CDataBaseManager> gShared;

const std::string kSnapshotPrefix = "snapshot_";
// A snapshot is written under this name first and renamed when complete, so that a copy cut
// short never takes the place of the save at the next start.
const std::string kPartialSuffix = ".part";

Json::Value failureObject(const char* message)
{
    Json::Value failure(Json::objectValue);
    failure["resultState"] = "false";
    failure["resultArray"] = Json::Value::null;
    failure["resultStateError"] = message ? Json::Value(message) : Json::Value::null;
    return failure;
}

bool bindAll(sqlite3_stmt* statement, const SqlParams& params)
{
    int index = 1;
    for (const SqlValue& value : params) {
        int code = SQLITE_OK;
        if (const auto* integer = std::get_if<long long>(&value)) {
            code = sqlite3_bind_int64(statement, index, *integer);
        } else if (const auto* real = std::get_if<double>(&value)) {
            code = sqlite3_bind_double(statement, index, *real);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            code = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                     SQLITE_TRANSIENT);
        } else {
            code = sqlite3_bind_null(statement, index);
        }
        if (code != SQLITE_OK) return false;
        ++index;
    }
    return true;
}

Json::Value readRow(sqlite3_stmt* statement)
{
    Json::Value row(Json::objectValue);
    const int count = sqlite3_column_count(statement);
    for (int column = 0; column < count; ++column) {
        const char* name = sqlite3_column_name(statement, column);
        if (!name) continue;
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            // Integers come back as 32 bits: every stored number of the game fits.
            row[name] = static_cast<int>(sqlite3_column_int64(statement, column));
            break;
        case SQLITE_FLOAT:
            row[name] = sqlite3_column_double(statement, column);
            break;
        default: {
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row[name] = text ? text : "";
        }
        }
    }
    return row;
}

} // namespace

CDataBaseManager* CDataBaseManager::shared()
{
    if (!gShared) gShared.reset(new CDataBaseManager());
    return gShared.get();
}

void CDataBaseManager::end()
{
    gShared.reset();
}

CDataBaseManager::~CDataBaseManager()
{
    if (connection_) sqlite3_close_v2(connection_);
}

bool CDataBaseManager::openDataBase(const char* name)
{
    if (!name) return false;
    const std::string wanted = name;
    {
        std::unique_lock lock(mutex_);
        if (connection_ && wanted == name_) return true;
    }
    if (!openName().empty()) closeDataBase(openName().c_str());

    const std::string snapshot = kSnapshotPrefix + wanted;
    utils::removeFile(snapshot + kPartialSuffix);
    if (dataBaseExists(snapshot.c_str())) {
        deleteDataBase(name);
        // The journal belongs to the database it replaces; left behind, it would be played back
        // into the restored copy.
        utils::removeFile(wanted + "-journal");
        utils::renameFile(snapshot, wanted);
    }

    std::unique_lock lock(mutex_);
    if (connection_) return true;
    const std::string path = utils::writablePath() + wanted;
    std::printf("[CDataBaseManager::openDataBase(%s)]:", name);
    if (sqlite3_open_v2(path.c_str(), &connection_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        std::printf("status: NO [Error: %s]\n", sqlite3_errmsg(connection_));
        sqlite3_close_v2(connection_);
        connection_ = nullptr;
        return false;
    }
    std::printf("status: OK\n");
    const std::string key = toSHA256(CORVANE_DB_PASSPHRASE);
    sqlite3_key(connection_, key.data(), static_cast<int>(key.size()));
    sqlite3_commit_hook(
        connection_,
        [](void*) {
            ++engine::Counters::shared().commits;
            return 0; // go on with the commit
        },
        nullptr);
    name_ = wanted;
    return true;
}

void CDataBaseManager::closeDataBase(const char* name)
{
    if (!name) return;
    std::unique_lock lock(mutex_);
    if (!connection_ || name_ != name) return;
    if (statement_) sqlite3_finalize(statement_);
    statement_ = nullptr;
    closeGathered();
    sqlite3_close_v2(connection_);
    connection_ = nullptr;
    name_.clear();
}

bool CDataBaseManager::dataBaseExists(const char* name) const
{
    if (!name) return false;
    return engine::FileUtils::shared().isFileExist(utils::writablePath() + name);
}

void CDataBaseManager::deleteDataBase(const char* name)
{
    if (!name) return;
    closeDataBase(name);
    utils::removeFile(name);
}

std::string CDataBaseManager::openName() const
{
    std::unique_lock lock(mutex_);
    return name_;
}

void CDataBaseManager::waitForTransaction(std::unique_lock<std::mutex>& lock)
{
    const auto self = std::this_thread::get_id();
    transactionEnded_.wait(lock, [&] { return !owner_ || *owner_ == self; });
}

void CDataBaseManager::reportFailure(const std::string& sql, Json::Value* result,
                                     const char* message)
{
    engine::log("[CDataBaseManager] %s -- in: %s\n", message ? message : "failed", sql.c_str());
    if (result) *result = failureObject(message);
}

bool CDataBaseManager::makeQuery(const std::string& sql, const SqlParams& params,
                                 Json::Value* result, int* lastRowId)
{
    std::unique_lock lock(mutex_);
    waitForTransaction(lock);
    if (!connection_) {
        if (result) *result = failureObject("Failed to open database!");
        return false;
    }
    engine::Counters::shared().sqlStatements++;

    const int prepared = sqlite3_prepare_v2(connection_, sql.c_str(), -1, &statement_, nullptr);
    if ((prepared >= 1 && prepared <= 99) || !statement_) {
        reportFailure(sql, result, prepared == SQLITE_OK ? nullptr : sqlite3_errmsg(connection_));
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        return false;
    }
    openGatheredIfWriting();
    if (!bindAll(statement_, params)) {
        reportFailure(sql, result, sqlite3_errmsg(connection_));
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        return false;
    }

    if (result) *result = Json::Value(Json::arrayValue);
    int step = sqlite3_step(statement_);
    for (; step == SQLITE_ROW; step = sqlite3_step(statement_)) {
        if (result) result->append(readRow(statement_));
    }
    // A failed step (a duplicate key, a full disk) is a failed statement: its row id would be
    // that of an earlier row.
    if (step != SQLITE_DONE) {
        reportFailure(sql, result, sqlite3_errmsg(connection_));
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        return false;
    }
    if (lastRowId) *lastRowId = static_cast<int>(sqlite3_last_insert_rowid(connection_));
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    return true;
}

bool CDataBaseManager::execute(const char* sql)
{
    engine::Counters::shared().sqlStatements++;
    char* error = nullptr;
    if (sqlite3_exec(connection_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    reportFailure(sql, nullptr, error);
    sqlite3_free(error);
    return false;
}

void CDataBaseManager::beginTransaction()
{
    std::unique_lock lock(mutex_);
    if (!connection_) return;
    waitForTransaction(lock);
    if (level_ == 0) {
        owner_ = std::this_thread::get_id();
        execute("BEGIN TRANSACTION");
    }
    ++level_;
}

void CDataBaseManager::commitTransaction()
{
    std::unique_lock lock(mutex_);
    if (!connection_) return;
    waitForTransaction(lock);
    // A commit without its begin has nothing to close.
    if (level_ == 0) return;
    if (--level_ == 0) {
        execute("COMMIT TRANSACTION");
        gatheredOpen_ = false;
        owner_.reset();
        lock.unlock();
        transactionEnded_.notify_all();
    }
}

void CDataBaseManager::gatherWrites()
{
    std::unique_lock lock(mutex_);
    gatherer_ = std::this_thread::get_id();
}

void CDataBaseManager::releaseWrites()
{
    std::unique_lock lock(mutex_);
    if (gatherer_ != std::this_thread::get_id()) return;
    gatherer_.reset();
    closeGathered();
    lock.unlock();
    transactionEnded_.notify_all();
}

void CDataBaseManager::openGatheredIfWriting()
{
    if (!gatherer_ || *gatherer_ != std::this_thread::get_id() || level_ > 0) return;
    if (sqlite3_stmt_readonly(statement_)) return;
    if (!execute("BEGIN TRANSACTION")) return;
    level_ = 1;
    owner_ = std::this_thread::get_id();
    gatheredOpen_ = true;
}

void CDataBaseManager::closeGathered()
{
    if (!gatheredOpen_ || level_ != 1 || owner_ != std::this_thread::get_id()) return;
    // A full disk or a failed write may have rolled the transaction back already.
    if (!sqlite3_get_autocommit(connection_)) execute("COMMIT TRANSACTION");
    level_ = 0;
    owner_.reset();
    gatheredOpen_ = false;
}

void CDataBaseManager::vacuum()
{
    std::unique_lock lock(mutex_);
    if (!connection_) return;
    waitForTransaction(lock);
    closeGathered();
    if (level_ == 0) execute("VACUUM");
}

void CDataBaseManager::makeSnapshot()
{
    std::unique_lock lock(mutex_);
    if (!connection_) return;
    waitForTransaction(lock);
    closeGathered();
    // Inside our own transaction the file may hold pages of a change that is not committed.
    if (level_ > 0) {
        engine::log("[CDataBaseManager] no snapshot inside an open transaction\n");
        return;
    }
    const std::string snapshot = kSnapshotPrefix + name_;
    const std::string partial = snapshot + kPartialSuffix;
    utils::removeFile(partial);
    if (utils::copyFile(name_, partial) && utils::renameFile(partial, snapshot)) return;
    utils::removeFile(partial);
    engine::log("[CDataBaseManager] snapshot of %s failed\n", name_.c_str());
}

void CDataBaseManager::removeSnapshot()
{
    utils::removeFile(kSnapshotPrefix + openName());
}

namespace db {
bool openDataBase(const char* name)
{
    return CDataBaseManager::shared()->openDataBase(name);
}
void closeDataBase(const char* name)
{
    CDataBaseManager::shared()->closeDataBase(name);
}
bool dataBaseExists(const char* name)
{
    return CDataBaseManager::shared()->dataBaseExists(name);
}
void deleteDataBase(const char* name)
{
    CDataBaseManager::shared()->deleteDataBase(name);
}
void makeSnapshot()
{
    CDataBaseManager::shared()->makeSnapshot();
}
void removeSnapshot()
{
    CDataBaseManager::shared()->removeSnapshot();
}

void gatherWritesEachFrame()
{
    // Before every other update of the frame, and after every other.
    static const char opening = 0, closing = 0;
    engine::Scheduler& scheduler = engine::Director::shared().getScheduler();
    scheduler.scheduleUpdate([](float) { CDataBaseManager::shared()->gatherWrites(); }, &opening,
                             std::numeric_limits<int>::min());
    scheduler.scheduleUpdate([](float) { CDataBaseManager::shared()->releaseWrites(); }, &closing,
                             std::numeric_limits<int>::max());
}
} // namespace db
