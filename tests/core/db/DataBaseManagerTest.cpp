#include "core/db/DataBaseManager.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/Counters.h"
#include "support/common/DataFolder.h"
#include "support/common/SqlcipherShell.h"

namespace {

const char* kName = "corvane_config.db";

class DataBaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db().openDataBase(kName));
        ASSERT_TRUE(db().makeQuery("create table t(idx integer primary key, name text, v float);"));
    }
    static CDataBaseManager& db() { return *CDataBaseManager::shared(); }
    static int count()
    {
        Json::Value rows;
        db().makeQuery("select count(*) as n from t;", &rows);
        return rows[0]["n"].asInt();
    }
    ScopedDataFolder folder_;
};

} // namespace

TEST_F(DataBaseTest, FileOpensInTheSqlcipherShellOnlyWithTheKey)
{
    ASSERT_TRUE(
        db().makeQuery("insert into t(name) values (?);", {std::string("anchor")}, nullptr));
    db().closeDataBase(kName);

    EXPECT_NE(
        testsupport::sqlcipherKeyed(folder_.file(kName), "select name from t;").find("anchor"),
        std::string::npos);
    EXPECT_EQ(
        testsupport::sqlcipherShell(folder_.file(kName), "select name from t;").find("anchor"),
        std::string::npos);
    EXPECT_EQ(folder_.read(kName).find("anchor"), std::string::npos);
}

TEST_F(DataBaseTest, RowsComeBackAsJsonAndFailuresAsAnErrorObject)
{
    int id = 0;
    ASSERT_TRUE(db().makeQuery("insert into t(idx, name, v) values (?, ?, ?);",
                               {5000000000LL, nullptr, 1.5}, nullptr, &id));
    Json::Value rows;
    ASSERT_TRUE(db().makeQuery("select * from t;", &rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["idx"].asInt(), static_cast<int>(5000000000LL & 0xffffffff));
    EXPECT_EQ(rows[0]["name"].asString(), "");
    EXPECT_DOUBLE_EQ(rows[0]["v"].asDouble(), 1.5);

    // A failed step is a failed statement: the duplicate key gives no row id.
    id = -7;
    Json::Value failure;
    EXPECT_FALSE(db().makeQuery("insert into t(idx) values (?);", {5000000000LL}, &failure, &id));
    EXPECT_EQ(id, -7);
    EXPECT_EQ(failure["resultState"].asString(), "false");
    EXPECT_FALSE(failure["resultStateError"].asString().empty());

    EXPECT_FALSE(db().makeQuery("select nothing from nowhere;", &failure));
    EXPECT_TRUE(failure["resultArray"].isNull());

    db().closeDataBase(kName);
    EXPECT_FALSE(db().makeQuery("select 1;", &failure));
    EXPECT_EQ(failure["resultStateError"].asString(), "Failed to open database!");
}

TEST_F(DataBaseTest, OuterTransactionHoldsOtherThreadsUntilItsCommit)
{
    db().commitTransaction(); // unbalanced: nothing to close
    db().beginTransaction();
    db().beginTransaction();
    db().makeQuery("insert into t(name) values ('a');");
    std::atomic<bool> done{false};
    std::thread other([&] {
        db().makeQuery("insert into t(name) values ('b');");
        done = true;
    });
    db().commitTransaction();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(done);

    // Vacuum inside the transaction is skipped rather than failing the database.
    const auto before = engine::CounterSnapshot::take();
    db().vacuum();
    EXPECT_EQ((engine::CounterSnapshot::take() - before).sqlStatements, 0u);

    db().commitTransaction();
    other.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(count(), 2);
}

TEST_F(DataBaseTest, SnapshotRestoresTheSaveAtTheNextOpenAndOnlyWhenComplete)
{
    db().makeQuery("insert into t(name) values ('kept');");
    db().makeSnapshot();
    EXPECT_TRUE(folder_.exists(std::string("snapshot_") + kName));
    db().makeQuery("insert into t(name) values ('lost');");
    db().closeDataBase(kName);

    ASSERT_TRUE(db().openDataBase(kName));
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(folder_.exists(std::string("snapshot_") + kName));

    // A copy cut short never replaces the save.
    db().closeDataBase(kName);
    folder_.write(std::string("snapshot_") + kName + ".part", "torn");
    ASSERT_TRUE(db().openDataBase(kName));
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(folder_.exists(std::string("snapshot_") + kName + ".part"));
}

// Commits are what a player action costs on a phone's flash: a write of its own is one, reads are
// none, and a transaction is one however many writes it holds, nested ones included.
TEST_F(DataBaseTest, CommitsAreCountedAsTheyReachTheFile)
{
    struct Case
    {
        const char* what;
        std::function<void()> run;
        uint64_t commits;
    };
    auto insert = [] { db().makeQuery("insert into t(name) values ('x');"); };
    const Case cases[] = {
        {"a write", insert, 1},
        {"a read", [] { count(); }, 0},
        {"five writes in a transaction",
         [&] {
             db().beginTransaction();
             for (int i = 0; i < 5; ++i) insert();
             db().beginTransaction();
             insert();
             db().commitTransaction();
             db().commitTransaction();
         },
         1},
    };
    for (const Case& c : cases) {
        const engine::CounterSnapshot before = engine::CounterSnapshot::take();
        c.run();
        EXPECT_EQ((engine::CounterSnapshot::take() - before).commits, c.commits) << c.what;
    }
    EXPECT_EQ(count(), 7);
}

// A frame's writes go in one commit, opened by the first of them: a frame of reads alone runs no
// statement of its own, and what was gathered survives the database being closed.
TEST_F(DataBaseTest, GatheredWritesShareOneCommitThatTheFirstWriteOpens)
{
    auto insert = [] { db().makeQuery("insert into t(name) values ('x');"); };
    db().setFrameBatching(true);
    engine::CounterSnapshot before = engine::CounterSnapshot::take();
    count();
    db().endFrame();
    engine::CounterSnapshot spent = engine::CounterSnapshot::take() - before;
    EXPECT_EQ(spent.sqlStatements, 1u) << "the read alone";
    EXPECT_EQ(spent.commits, 0u);

    before = engine::CounterSnapshot::take();
    for (int i = 0; i < 3; ++i) insert();
    db().beginTransaction(); // an action's own transaction nests inside
    insert();
    db().commitTransaction();
    EXPECT_EQ((engine::CounterSnapshot::take() - before).commits, 0u) << "nothing before the end";
    db().endFrame();
    EXPECT_EQ((engine::CounterSnapshot::take() - before).commits, 1u);
    EXPECT_EQ(count(), 4);

    // Transactions that open the frame join it as well: a kill between two of them must not find
    // the first one saved without the second.
    before = engine::CounterSnapshot::take();
    for (int i = 0; i < 2; ++i) {
        db::Transaction action;
        insert();
    }
    EXPECT_EQ((engine::CounterSnapshot::take() - before).commits, 0u) << "actions opening a frame";
    db().endFrame();
    EXPECT_EQ((engine::CounterSnapshot::take() - before).commits, 1u);
    EXPECT_EQ(count(), 6);

    insert();
    db().closeDataBase(kName);
    ASSERT_TRUE(db().openDataBase(kName));
    EXPECT_EQ(count(), 7) << "closing commits what was gathered";
    db().setFrameBatching(false);
}
