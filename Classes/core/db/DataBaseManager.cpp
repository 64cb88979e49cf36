#include "core/db/DataBaseManager.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include "core/utils/Files.h"
#include "core/utils/Sha256.h"
#include "engine/base/Counters.h"
#include "engine/base/Log.h"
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

// Failures that say the file itself is in trouble rather than the statement.
bool fileInTrouble(int code)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
        return true;
    default:
        return false;
    }
}

// The player's tables: what a crash must never leave half written.
bool isPlayerTable(const std::string& name)
{
    return name.rfind("u_", 0) == 0 || name == "mainstate" || name == "map_locks_state" ||
           name == "object_drop";
}

// A name beside the given one that no file has yet.
std::string freeName(const std::string& base)
{
    std::string name = base;
    for (int n = 2; engine::FileUtils::shared().isFileExist(utils::writablePath() + name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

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
    const bool restoring = dataBaseExists(snapshot.c_str());
    if (restoring) {
        deleteDataBase(name);
        // The journal belongs to the database it replaces; left behind, it would be played back
        // into the restored copy.
        utils::removeFile(wanted + "-journal");
        utils::renameFile(snapshot, wanted);
    }

    std::unique_lock lock(mutex_);
    if (connection_) return true;
    trace_ = std::getenv("CORVANE_SAVE_TRACE") != nullptr;
    const OpenResult opened = openChecked(wanted);
    if (opened == OpenResult::kCannotOpen) return false;
    if (opened == OpenResult::kUnreadable) {
        const std::string aside = freeName(wanted + ".damaged");
        engine::log("[CDataBaseManager] %s cannot be read whole (damaged, cut short or under "
                    "another pass phrase); it is kept as %s and a new save begins\n",
                    wanted.c_str(), aside.c_str());
        utils::renameFile(wanted, aside);
        utils::renameFile(wanted + "-journal", aside + "-journal");
        if (openChecked(wanted) != OpenResult::kOpened) return false;
    }
    name_ = wanted;
    traceState(restoring ? "restored" : "open");
    return true;
}

CDataBaseManager::OpenResult CDataBaseManager::openChecked(const std::string& name)
{
    const std::string path = utils::writablePath() + name;
    std::printf("[CDataBaseManager::openDataBase(%s)]:", name.c_str());
    if (sqlite3_open_v2(path.c_str(), &connection_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        std::printf("status: NO [Error: %s]\n", sqlite3_errmsg(connection_));
        sqlite3_close_v2(connection_);
        connection_ = nullptr;
        return OpenResult::kCannotOpen;
    }
    std::printf("status: OK\n");
    const std::string key = toSHA256(CORVANE_DB_PASSPHRASE);
    sqlite3_key(connection_, key.data(), static_cast<int>(key.size()));
    // Counts the commits that reach the file, for the benchmark and the tests.
    sqlite3_commit_hook(
        connection_,
        [](void*) {
            ++engine::Counters::shared().commits;
            return 0; // go on with the commit
        },
        nullptr);
    // The quick check reads every page once: a few milliseconds for the game's save, and the
    // only moment at which damage can be told from a failed write.
    sqlite3_stmt* check = nullptr;
    bool whole =
        sqlite3_prepare_v2(connection_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW;
    if (whole) {
        const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        whole = answer && std::string_view(answer) == "ok";
    }
    sqlite3_finalize(check);
    if (whole) return OpenResult::kOpened;
    sqlite3_close_v2(connection_);
    connection_ = nullptr;
    return OpenResult::kUnreadable;
}

void CDataBaseManager::closeDataBase(const char* name)
{
    if (!name) return;
    std::unique_lock lock(mutex_);
    if (!connection_ || name_ != name) return;
    if (batchOpen_ && level_ == 1) endOutermost(lock);
    if (statement_) sqlite3_finalize(statement_);
    statement_ = nullptr;
    sqlite3_close_v2(connection_);
    connection_ = nullptr;
    name_.clear();
    level_ = 0;
    failed_ = false;
    batchOpen_ = false;
    owner_.reset();
    transactionEnded_.notify_all();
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
    const bool writes = !sqlite3_stmt_readonly(statement_);
    if (writes && failed_ && level_ > 0) {
        reportFailure(sql, result, "refused: an earlier write of this transaction failed");
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        return false;
    }
    if (writes && level_ == 0 && batchThread_ == std::this_thread::get_id()) {
        beginOutermost();
        batchOpen_ = true;
        level_ = 1;
    }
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
        noteFailure(step);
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

void CDataBaseManager::noteFailure(int code)
{
    if (level_ == 0) return;
    // The engine may have rolled the transaction back by itself (a full disk does that).
    if (fileInTrouble(code) || sqlite3_get_autocommit(connection_)) failed_ = true;
}

void CDataBaseManager::beginOutermost()
{
    owner_ = std::this_thread::get_id();
    failed_ = false;
    if (!execute("BEGIN TRANSACTION")) failed_ = true;
}

void CDataBaseManager::endOutermost(std::unique_lock<std::mutex>& lock)
{
    if (!failed_) {
        traceState("commit");
        if (!execute("COMMIT TRANSACTION")) failed_ = true;
    }
    if (failed_) {
        if (!sqlite3_get_autocommit(connection_)) execute("ROLLBACK TRANSACTION");
        engine::log("[CDataBaseManager] a write to %s failed, so everything since the last "
                    "commit is rolled back; the file keeps its last good state\n",
                    name_.c_str());
    }
    level_ = 0;
    failed_ = false;
    batchOpen_ = false;
    owner_.reset();
    lock.unlock();
    transactionEnded_.notify_all();
    lock.lock();
}

void CDataBaseManager::beginTransaction()
{
    std::unique_lock lock(mutex_);
    if (!connection_) return;
    waitForTransaction(lock);
    if (level_ == 0) {
        beginOutermost();
        // On the gathering thread the frame's own transaction holds this one too: an action
        // that opens a frame reaches the file with whatever else the frame does, such as a
        // quest closed in one transaction and its reward credited in the next.
        if (batchThread_ == std::this_thread::get_id()) {
            batchOpen_ = true;
            level_ = 1;
        }
    }
    ++level_;
}

void CDataBaseManager::commitTransaction()
{
    std::unique_lock lock(mutex_);
    if (!connection_) return;
    waitForTransaction(lock);
    // A commit without its begin has nothing to close; the frame's own level closes at its end.
    if (level_ == 0 || (batchOpen_ && level_ == 1)) return;
    if (--level_ == 0) endOutermost(lock);
}

void CDataBaseManager::setFrameBatching(bool on)
{
    std::unique_lock lock(mutex_);
    if (on) {
        batchThread_ = std::this_thread::get_id();
        return;
    }
    batchThread_.reset();
    if (connection_ && batchOpen_ && level_ == 1) endOutermost(lock);
}

void CDataBaseManager::endFrame()
{
    std::unique_lock lock(mutex_);
    if (connection_ && batchOpen_ && level_ == 1 && owner_ == std::this_thread::get_id())
        endOutermost(lock);
}

void CDataBaseManager::traceState(const char* event)
{
    if (!trace_) return;
    // The whole digest names the state; beside it, each table's own digest and row count and the
    // resources' amounts let a crash test tell what a commit changed: a payment with nothing
    // bought, a yield credited while it still waits, a yield taken and never credited.
    std::string whole;
    std::string tablesPart;
    std::string resourcesPart;
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(connection_,
                           "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                           &tables, nullptr) == SQLITE_OK) {
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
            if (!isPlayerTable(name)) continue;
            sqlite3_stmt* rows = nullptr;
            const std::string select = "SELECT * FROM \"" + name + "\" ORDER BY rowid";
            if (sqlite3_prepare_v2(connection_, select.c_str(), -1, &rows, nullptr) != SQLITE_OK)
                continue;
            std::string text = name + "\n";
            int count = 0;
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int column = 0; column < sqlite3_column_count(rows); ++column) {
                    const auto* cell =
                        reinterpret_cast<const char*>(sqlite3_column_text(rows, column));
                    text += cell ? cell : "\\N";
                    text += '\t';
                }
                text += '\n';
                ++count;
            }
            sqlite3_finalize(rows);
            whole += text;
            tablesPart +=
                " " + name + "=" + toSHA256(text).substr(0, 12) + ":" + std::to_string(count);
        }
    }
    sqlite3_finalize(tables);
    sqlite3_stmt* amounts = nullptr;
    if (sqlite3_prepare_v2(connection_,
                           "SELECT resource_idx, am_resource + am_extra FROM u_resource "
                           "ORDER BY resource_idx",
                           -1, &amounts, nullptr) == SQLITE_OK) {
        while (sqlite3_step(amounts) == SQLITE_ROW)
            resourcesPart += " " + std::to_string(sqlite3_column_int64(amounts, 0)) + "=" +
                             std::to_string(sqlite3_column_int64(amounts, 1));
    }
    sqlite3_finalize(amounts);
    engine::log("[save] %s %s tables%s resources%s\n", event, toSHA256(whole).c_str(),
                tablesPart.c_str(), resourcesPart.c_str());
}

void CDataBaseManager::vacuum()
{
    std::unique_lock lock(mutex_);
    if (!connection_) return;
    waitForTransaction(lock);
    if (batchOpen_ && level_ == 1) endOutermost(lock);
    if (level_ == 0) execute("VACUUM");
}

void CDataBaseManager::makeSnapshot()
{
    std::unique_lock lock(mutex_);
    if (!connection_) return;
    waitForTransaction(lock);
    // The frame's writes so far belong in the copy; an action's own transaction does not.
    if (batchOpen_ && level_ == 1) endOutermost(lock);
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
} // namespace db
