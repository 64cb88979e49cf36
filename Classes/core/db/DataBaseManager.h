#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <json/value.h>

struct sqlite3;
struct sqlite3_stmt;

// One value bound to a "?" of a statement. Values always travel as parameters, never as SQL text,
// so that nothing a row carries can change the statement that stores it.
using SqlValue = std::variant<std::nullptr_t, long long, double, std::string>;
using SqlParams = std::vector<SqlValue>;

// The game's only connection to its encrypted database. Every game-design and player-state table
// lives in one file in the writable folder; the main thread and the data-package worker share the
// connection, and a thread that opens a transaction holds every other thread off until its
// outermost commit, so that a package is applied as one piece.
class CDataBaseManager
{
public:
    static CDataBaseManager* shared();
    // Closes the database and forgets the connection; the next shared() starts afresh.
    static void end();

    CDataBaseManager(const CDataBaseManager&) = delete;
    CDataBaseManager& operator=(const CDataBaseManager&) = delete;
    ~CDataBaseManager();

    // Names are relative to the writable folder.
    bool openDataBase(const char* name);
    void closeDataBase(const char* name);
    bool dataBaseExists(const char* name) const;
    void deleteDataBase(const char* name);

    // Runs one statement with its parameters. When result is given it receives the rows, an array
    // of objects keyed by column name, or on failure an object with "resultState" = "false" and
    // "resultStateError". When lastRowId is given it receives the last inserted row id.
    bool makeQuery(const std::string& sql, const SqlParams& params, Json::Value* result,
                   int* lastRowId = nullptr);
    bool makeQuery(const std::string& sql, Json::Value* result = nullptr, int* lastRowId = nullptr)
    {
        return makeQuery(sql, {}, result, lastRowId);
    }

    // Transactions nest per thread: only the outermost pair reaches the database. When a write
    // inside fails because the file is in trouble (a full disk, an I/O error, damage), the rest
    // of the transaction is refused and its outermost commit rolls it all back, so that an action
    // is saved whole or not at all and the file keeps its last good state.
    void beginTransaction();
    void commitTransaction();
    void vacuum();

    // While on, the writes of the thread that turned it on gather in one transaction that opens
    // at the first write or transaction and closes at endFrame(): all that a frame changes, every
    // player action in it and the transactions of each included, reaches the file in one commit,
    // and a frame that writes nothing costs no statement. The game turns it on at launch and ends
    // each drawn frame.
    void setFrameBatching(bool on);
    void endFrame();

    // The crash-safety copy that the next open restores: the guild tutorial takes one, and
    // removes it once the tutorial is done.
    void makeSnapshot();
    void removeSnapshot();

    // The open database's name, "" when none is open.
    std::string openName() const;

private:
    CDataBaseManager() = default;

    // These expect the mutex to be held.
    void waitForTransaction(std::unique_lock<std::mutex>& lock);
    bool execute(const char* sql);
    void reportFailure(const std::string& sql, Json::Value* result, const char* message);
    // A file that does not read whole (damaged, truncated, another pass phrase) is moved aside
    // under a name of its own and never written again; the game then starts a new save.
    enum class OpenResult { kOpened, kUnreadable, kCannotOpen };
    OpenResult openChecked(const std::string& name);
    void beginOutermost();
    void endOutermost(std::unique_lock<std::mutex>& lock);
    void noteFailure(int code);
    // The digest of the player's tables, logged before each commit and at opening when
    // CORVANE_SAVE_TRACE is set, so that a crash test can tell which commits reached the file.
    void traceState(const char* event);

    sqlite3* connection_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable transactionEnded_;
    std::optional<std::thread::id> owner_;
    int level_ = 0;
    bool failed_ = false;
    std::optional<std::thread::id> batchThread_;
    bool batchOpen_ = false;
    bool trace_ = false;
};

namespace db {
// Opens a transaction for the life of the scope.
class Transaction
{
public:
    Transaction() { CDataBaseManager::shared()->beginTransaction(); }
    ~Transaction() { CDataBaseManager::shared()->commitTransaction(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
};
} // namespace db

// The same operations on the one connection.
namespace db {
bool openDataBase(const char* name);
void closeDataBase(const char* name);
bool dataBaseExists(const char* name);
void deleteDataBase(const char* name);
void makeSnapshot();
void removeSnapshot();
} // namespace db
