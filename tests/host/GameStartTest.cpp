// The game itself, started twice on an empty folder as a player would start it.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <json/value.h>

#include "ChildProcess.h"
#include "core/db/DataBaseManager.h"
#include "engine/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using hosttest::ChildProcess;

const std::string kProgram = CORVANE_BUILD_DIR "/corvane";
const std::map<std::string, std::string> kHeadless = {{"SDL_VIDEODRIVER", "offscreen"},
                                                      {"SDL_AUDIODRIVER", "dummy"}};

// One run up to the assembled scene, then an ordered stop; the lines the game wrote.
std::vector<std::string> startAndStop(const fs::path& folder)
{
    ChildProcess game(kProgram, {"--size", "1024x768", "--data-dir", folder.string()}, kHeadless);
    EXPECT_TRUE(
        game.waitForErrLine("[corvane] the game scene is assembled", std::chrono::seconds(60)))
        << game.err();
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0) << game.err();
    return game.errLines();
}

std::vector<std::string> introVideos(const std::vector<std::string>& lines)
{
    std::vector<std::string> videos;
    for (const std::string& line : lines)
        if (line.rfind("corvane: intro video ", 0) == 0) videos.push_back(line.substr(21));
    return videos;
}

// The save as the game keeps it, read with the game's own connection.
Json::Value query(const fs::path& folder, const std::string& sql)
{
    engine::FileUtils::shared().setWritablePath(folder.string() + "/");
    Json::Value rows;
    CDataBaseManager* database = CDataBaseManager::shared();
    EXPECT_TRUE(database->openDataBase("corvane_config.db"));
    EXPECT_TRUE(database->makeQuery(sql, &rows)) << sql;
    CDataBaseManager::end();
    return rows;
}

int mainState(const fs::path& folder, const std::string& key)
{
    const Json::Value rows =
        query(folder, "select value from mainstate where name_admin = '" + key + "';");
    return rows.size() == 1 ? std::stoi(rows[0]["value"].asString()) : -1;
}

} // namespace

TEST(GameStart, FirstStartSeedsAnEncryptedSaveAndTheSecondKeepsIt)
{
    const fs::path folder =
        fs::temp_directory_path() / ("corvane-start-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    const auto first = startAndStop(folder);
    EXPECT_EQ(introVideos(first),
              (std::vector<std::string>{"video/vt_intro.mp4 (0)", "video/cv_intro.mp4 (1)"}));
    {
        std::ifstream save(folder / "corvane_config.db", std::ios::binary);
        std::string header(16, '\0');
        save.read(header.data(), 16);
        EXPECT_NE(header.rfind("SQLite format 3", 0), 0u) << "the save is not encrypted";
    }
    EXPECT_EQ(mainState(folder, "database_loaded"), 1);
    EXPECT_EQ(mainState(folder, "level_xp"), 1);
    const auto tables =
        query(folder,
              "select name from sqlite_master where type = 'table' and name not like 'sqlite_%';");
    EXPECT_EQ(tables.size(), 47u);
    const auto seeded = query(folder, "select count(*) as n from rec_type;");
    ASSERT_EQ(seeded.size(), 1u);
    EXPECT_GT(std::stoi(seeded[0]["n"].asString()), 0);

    // A row the seeds do not have survives the next start: nothing is seeded again.
    query(folder, "insert into langdef(key, priority_use, status_work) values ('xx', 9, 0);");
    const auto second = startAndStop(folder);
    // The title video may now be skipped, so neither is forced any more.
    EXPECT_EQ(introVideos(second),
              (std::vector<std::string>{"video/vt_intro.mp4 (0)", "video/cv_intro.mp4 (0)"}));
    EXPECT_EQ(query(folder, "select key from langdef where key = 'xx';").size(), 1u);
    EXPECT_EQ(query(folder, "select count(*) as n from rec_type;"), seeded);
    fs::remove_all(folder);
}
