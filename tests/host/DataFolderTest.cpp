/*
 * Checks how the data folder is created, held by one user at a time, refused on a bad path and
 * placed by default. The tests that open a folder work under a temporary path of their own and
 * remove it at the end.
 */
#include "host/native/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

fs::path freshFolder()
{
    // The process id and test name keep parallel runs apart. Leftovers are removed but the folder
    // is not made, so a test that needs it must create it.
    fs::path base = fs::temp_directory_path() /
                    ("corvane-data-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    return base;
}

TEST(DataFolder, CreatesMissingFoldersOwnerOnly)
{
    fs::path base = freshFolder();
    std::string error;
    auto folder = host::DataFolder::open((base / "deep" / "corvane").string(), error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(folder->path(), (base / "deep" / "corvane").string() + "/");
    struct stat info
    {};
    ASSERT_EQ(::stat((base / "deep" / "corvane").c_str(), &info), 0);
    // The mask drops the file type bits, leaving 0700: full access for the owner and none for
    // group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    fs::remove_all(base);
}

TEST(DataFolder, SecondUserIsRefusedUntilTheFirstLetsGo)
{
    fs::path base = freshFolder();
    fs::create_directories(base);
    {
        // The inner block closes the stream, so the text is on disk before the folder is opened.
        std::ofstream(base / "save.db") << "player state";
    }

    std::string error;
    auto first = host::DataFolder::open(base.string(), error);
    ASSERT_TRUE(first) << error;
    // Both holders live in the same process, so the refusal has to work between two handles and
    // not just between two programs.
    auto second = host::DataFolder::open(base.string(), error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);

    first.reset();
    error.clear();
    EXPECT_TRUE(host::DataFolder::open(base.string(), error)) << error;

    // The file must come through the two successful opens and the refused one unchanged.
    std::ifstream save(base / "save.db");
    std::ostringstream content;
    content << save.rdbuf();
    EXPECT_EQ(content.str(), "player state");
    fs::remove_all(base);
}

TEST(DataFolder, PathThroughAFileIsAnError)
{
    fs::path base = freshFolder();
    fs::create_directories(base);
    {
        std::ofstream(base / "plain-file") << "x";
    }
    std::string error;
    // A regular file stands where a parent folder is needed, so creation fails whatever the user's
    // rights.
    EXPECT_FALSE(host::DataFolder::open((base / "plain-file" / "corvane").string(), error));
    EXPECT_NE(error.find("cannot create data folder"), std::string::npos) << error;
    fs::remove_all(base);
}

TEST(DataFolder, DefaultFollowsXdgDataHome)
{
    setenv("XDG_DATA_HOME", "/srv/share", 1);
    EXPECT_EQ(host::DataFolder::defaultPath(), "/srv/share/corvane");
    setenv("HOME", "/home/ana", 1);
    // An empty or relative value counts as unset, and the path is built from HOME instead.
    for (const char* unusable : {"", "relative/share"}) {
        setenv("XDG_DATA_HOME", unusable, 1);
        EXPECT_EQ(host::DataFolder::defaultPath(), "/home/ana/.local/share/corvane") << unusable;
    }
}

} // namespace
