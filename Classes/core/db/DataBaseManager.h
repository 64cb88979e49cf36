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

    // Transactions nest per thread: only the outermost pair reaches the database.
    void beginTransaction();
    void commitTransaction();
    // Between these two the calling thread's writes share one transaction, which the first write
    // opens, so that a stretch of reads alone costs nothing. The frame loop gathers each frame's
    // writes so: however many buildings finish in a frame, the save takes one commit, and a
    // frame's changes reach the file together or not at all. Closing the database, a vacuum and a
    // snapshot commit what was gathered first.
    void gatherWrites();
    void releaseWrites();
    void vacuum();

    // The crash-safety copy that the next open restores: the guild tutorial takes one, and
    // removes it once the tutorial is done.
    void makeSnapshot();
    void removeSnapshot();

    // The open database's name, "" when none is open.
    std::string openName() const;

private:
    CDataBaseManager() = default;

    // Both expect the mutex to be held.
    void waitForTransaction(std::unique_lock<std::mutex>& lock);
    bool execute(const char* sql);
    // Opens the gathering transaction before the prepared statement if that writes.
    void openGatheredIfWriting();
    // Commits the gathering transaction when nothing else is open inside it.
    void closeGathered();
    void reportFailure(const std::string& sql, Json::Value* result, const char* message);

    sqlite3* connection_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable transactionEnded_;
    std::optional<std::thread::id> owner_;
    int level_ = 0;
    std::optional<std::thread::id> gatherer_;
    bool gatheredOpen_ = false; // level_ counts the gathering transaction while it is open
};

// The same operations on the one connection.
namespace db {
bool openDataBase(const char* name);
void closeDataBase(const char* name);
bool dataBaseExists(const char* name);
void deleteDataBase(const char* name);
void makeSnapshot();
void removeSnapshot();
// Gathers the writes of every frame of the main loop into one transaction from now on.
void gatherWritesEachFrame();
} // namespace db
