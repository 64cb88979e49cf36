// The save under bad conditions: damaged, cut short or foreign files, and a disk that fills up
// in the middle of an action.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/db/DataBaseManager.h"
#include "engine/base/Counters.h"
#include "support/common/DataFolder.h"
#include "support/common/SqlcipherShell.h"

namespace {

const char* kName = "corvane_config.db";

CDataBaseManager& database()
{
    return *CDataBaseManager::shared();
}

// What another connection, as a new start would, finds in the file.
std::string fromOutside(const ScopedDataFolder& folder, const std::string& sql)
{
    return testsupport::sqlcipherKeyed(folder.file(kName), sql);
}

int count(const char* table)
{
    Json::Value rows;
    if (!database().makeQuery(std::string("select count(*) as n from ") + table + ";", &rows))
        return -1;
    return rows[0]["n"].asInt();
}

// A save with a few pages of rows, closed.
void writeSave()
{
    ASSERT_TRUE(database().openDataBase(kName));
    ASSERT_TRUE(database().makeQuery("create table u_resource(idx integer primary key, am text);"));
    database().beginTransaction();
    for (int i = 0; i < 200; ++i)
        database().makeQuery("insert into u_resource(am) values (?);", {std::string(100, 'g')},
                             nullptr);
    database().commitTransaction();
    database().closeDataBase(kName);
}

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

// Each kind of bad file is kept aside byte for byte, the game opens a new save beside it and says
// so once, and a second bad file never takes the first one's place.
TEST(SaveFile, UnreadableSavesAreKeptAsideAndANewOneBegins)
{
    struct Case
    {
        const char* what;
        std::string (*damage)(std::string bytes);
    };
    const Case cases[] = {
        {"cut short", [](std::string bytes) { return bytes.substr(0, bytes.size() / 3); }},
        {"a flipped bit in a page",
         [](std::string bytes) {
             bytes[4096 + 1500] ^= 0x10;
             return bytes;
         }},
        {"a flipped bit in the first page",
         [](std::string bytes) {
             bytes[100] ^= 0x01;
             return bytes;
         }},
        {"no database at all", [](std::string) { return std::string(5000, 'x'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedDataFolder folder;
        writeSave();
        const std::string damaged = c.damage(bytesOf(folder.file(kName)));
        writeBytes(folder.file(kName), damaged);

        LogCapture log;
        ASSERT_TRUE(database().openDataBase(kName));
        EXPECT_EQ(log.count("cannot be read whole"), 1);
        EXPECT_EQ(bytesOf(folder.file(std::string(kName) + ".damaged")), damaged);
        EXPECT_EQ(count("u_resource"), -1); // a new, empty save
        ASSERT_TRUE(
            database().makeQuery("create table u_resource(idx integer primary key, am text);"));
        database().closeDataBase(kName);

        writeBytes(folder.file(kName), "not a save either, and longer than a header is......");
        ASSERT_TRUE(database().openDataBase(kName));
        EXPECT_EQ(bytesOf(folder.file(std::string(kName) + ".damaged")), damaged);
        EXPECT_TRUE(folder.exists(std::string(kName) + ".damaged-2"));
        database().closeDataBase(kName);
    }
}

TEST(SaveFile, ASaveUnderAnotherPassPhraseIsNeverWritten)
{
    ScopedDataFolder folder;
    testsupport::sqlcipherShell(folder.file(kName),
                                "PRAGMA key='some-other-phrase'; create table t(x); "
                                "insert into t values ('theirs');");
    const std::string theirs = bytesOf(folder.file(kName));
    ASSERT_FALSE(theirs.empty());

    LogCapture log;
    ASSERT_TRUE(database().openDataBase(kName));
    EXPECT_EQ(log.count("under another pass phrase"), 1);
    ASSERT_TRUE(database().makeQuery("create table t(x);"));
    database().closeDataBase(kName);
    const std::string aside = folder.file(std::string(kName) + ".damaged");
    EXPECT_EQ(bytesOf(aside), theirs);
    EXPECT_NE(testsupport::sqlcipherShell(aside, "PRAGMA key='some-other-phrase'; select x from t;")
                  .find("theirs"),
              std::string::npos);
}

// The disk fills up half way through an action: none of it is saved, the file stays whole with
// what was saved before, the log says so, and the next action saves normally.
TEST(SaveFile, AFullDiskRollsTheWholeActionBack)
{
    ScopedDataFolder folder;
    ASSERT_TRUE(database().openDataBase(kName));
    ASSERT_TRUE(
        database().makeQuery("create table u_resource(idx integer primary key, am integer);"));
    ASSERT_TRUE(database().makeQuery("create table u_object(idx integer primary key, note text);"));
    ASSERT_TRUE(database().makeQuery("insert into u_resource(idx, am) values (1, 100);"));
    Json::Value pages;
    database().makeQuery("PRAGMA page_count;", &pages);
    // The file may not grow by a page: the engine answers as it does on a full disk.
    ASSERT_TRUE(database().makeQuery(
        "PRAGMA max_page_count = " + std::to_string(pages[0]["page_count"].asInt()) + ";"));

    LogCapture log;
    {
        db::Transaction action;
        EXPECT_TRUE(database().makeQuery("update u_resource set am = 40 where idx = 1;"));
        Json::Value failure;
        EXPECT_FALSE(database().makeQuery("insert into u_object(note) values (?);",
                                          {std::string(20000, 'b')}, &failure));
        EXPECT_NE(failure["resultStateError"].asString().find("full"), std::string::npos);
        // What follows in the same action is refused rather than saved without its start.
        EXPECT_FALSE(database().makeQuery("update u_resource set am = 41 where idx = 1;"));
    }
    EXPECT_EQ(log.count("is rolled back"), 1);
    Json::Value rows;
    ASSERT_TRUE(database().makeQuery("select am from u_resource where idx = 1;", &rows));
    EXPECT_EQ(rows[0]["am"].asInt(), 100);
    EXPECT_EQ(count("u_object"), 0);
    EXPECT_NE(fromOutside(folder, "PRAGMA integrity_check;").find("ok"), std::string::npos);

    ASSERT_TRUE(database().makeQuery("PRAGMA max_page_count = 100000;"));
    {
        db::Transaction action;
        EXPECT_TRUE(database().makeQuery("update u_resource set am = 40 where idx = 1;"));
        EXPECT_TRUE(database().makeQuery("insert into u_object(note) values ('built');"));
    }
    database().closeDataBase(kName);
    EXPECT_NE(fromOutside(folder, "select am from u_resource; select note from u_object;")
                  .find("40\nbuilt"),
              std::string::npos);
}

// A frame's writes reach the file together at its end, and a frame that writes nothing costs no
// statement at all.
TEST(SaveFile, AFramesWritesReachTheFileInOneCommit)
{
    ScopedDataFolder folder;
    ASSERT_TRUE(database().openDataBase(kName));
    ASSERT_TRUE(
        database().makeQuery("create table u_resource(idx integer primary key, am integer);"));
    ASSERT_TRUE(database().makeQuery("insert into u_resource(idx, am) values (1, 100);"));
    database().setFrameBatching(true);

    ASSERT_TRUE(database().makeQuery("update u_resource set am = 60 where idx = 1;")); // paid
    {
        db::Transaction nested; // an action's own transaction nests in the frame's
        ASSERT_TRUE(database().makeQuery("insert into u_resource(idx, am) values (2, 5);"));
    }
    // Not yet in the file: a kill now finds the state before the frame.
    EXPECT_NE(fromOutside(folder, "select count(*), max(am) from u_resource;").find("1|100"),
              std::string::npos);
    database().endFrame();
    EXPECT_NE(fromOutside(folder, "select count(*), max(am) from u_resource;").find("2|60"),
              std::string::npos);

    const uint64_t before = engine::Counters::shared().sqlStatements;
    database().endFrame();
    Json::Value rows;
    database().makeQuery("select am from u_resource;", &rows);
    database().endFrame();
    EXPECT_EQ(engine::Counters::shared().sqlStatements - before, 1u);

    // A snapshot holds what the frame wrote before it.
    ASSERT_TRUE(database().makeQuery("update u_resource set am = 7 where idx = 2;"));
    database().makeSnapshot();
    EXPECT_NE(testsupport::sqlcipherKeyed(folder.file(std::string("snapshot_") + kName),
                                          "select am from u_resource where idx = 2;")
                  .find("7"),
              std::string::npos);
    database().setFrameBatching(false);
}
