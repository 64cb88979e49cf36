// The small encrypted files under bad conditions: a full disk, and a file that no longer reads.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/data/DataStorage.h"
#include "support/common/DataFolder.h"

namespace {

const std::string kKey = "settings-key-of-the-test";
const std::string kFile = "settings_social.data";

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Saves the file twice, so that a good file and the good one before it lie in the folder.
void saveTwoGoodFiles(CBaseDataStorage& storage)
{
    storage.setObject("coins", 1);
    ASSERT_TRUE(storage.save());
    storage.setObject("coins", 2);
    ASSERT_TRUE(storage.save());
}

} // namespace

// The new file is written where /dev/full stands, as on a disk with no room left: the save says
// it failed and the two good files stay as they were.
TEST(KeyValueFile, AFullDiskLeavesTheSavedFilesAlone)
{
    ScopedDataFolder folder;
    CBaseDataStorage storage(kKey, kFile);
    ASSERT_NO_FATAL_FAILURE(saveTwoGoodFiles(storage));
    const std::string good = bytesOf(folder.file(kFile));
    const std::string previous = bytesOf(folder.file(kFile + "~~"));

    std::filesystem::create_symlink("/dev/full", folder.file(kFile + "~"));
    LogCapture log;
    storage.setObject("coins", 3);
    EXPECT_FALSE(storage.save());
    EXPECT_EQ(log.count("could not write " + kFile), 1);
    EXPECT_EQ(bytesOf(folder.file(kFile)), good);
    EXPECT_EQ(bytesOf(folder.file(kFile + "~~")), previous);
    EXPECT_FALSE(std::filesystem::is_symlink(folder.file(kFile + "~")));
    EXPECT_EQ(CBaseDataStorage(kKey, kFile).intForKey("coins", 0), 2);
}

// A file under another key, or damaged along with its predecessor, is moved aside before any save
// could rotate it away; saves go on in a new file.
TEST(KeyValueFile, AnUnreadableFileSurvivesTheSavesAfterIt)
{
    ScopedDataFolder folder;
    {
        CBaseDataStorage theirs("a-key-of-another-build", kFile);
        theirs.setObject("coins", 9);
        ASSERT_TRUE(theirs.save());
    }
    const std::string original = bytesOf(folder.file(kFile));

    LogCapture log;
    CBaseDataStorage storage(kKey, kFile);
    EXPECT_EQ(storage.getDictionary()->count(), 0u);
    EXPECT_EQ(log.count("cannot be read"), 1);
    for (int coins = 1; coins <= 3; ++coins) {
        storage.setObject("coins", coins);
        ASSERT_TRUE(storage.save());
    }
    EXPECT_EQ(bytesOf(folder.file(kFile + ".damaged")), original);
    EXPECT_EQ(CBaseDataStorage(kKey, kFile).intForKey("coins", 0), 3);
    std::filesystem::rename(folder.file(kFile + ".damaged"), folder.file("theirs.data"));
    EXPECT_EQ(CBaseDataStorage("a-key-of-another-build", "theirs.data").intForKey("coins", 0), 9);
}

// A damaged file gives way to the save before it, which the game keeps for this: the values come
// back, the log says so once, and the damaged bytes are kept aside through the saves after it.
TEST(KeyValueFile, ADamagedFileGivesWayToTheSaveBeforeIt)
{
    struct Case
    {
        const char* what;
        std::string (*damage)(std::string bytes);
    };
    const Case cases[] = {
        {"cut short", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"cut inside its header", [](std::string bytes) { return bytes.substr(0, 3); }},
        {"a length beyond the file",
         [](std::string bytes) {
             bytes[2] ^= 0x40;
             return bytes;
         }},
        {"a flipped bit in the first block",
         [](std::string bytes) {
             bytes[4 + 3] ^= 0x08;
             return bytes;
         }},
        {"a flipped bit in the last block",
         [](std::string bytes) {
             bytes[bytes.size() - 9] ^= 0x01;
             return bytes;
         }},
        {"emptied", [](std::string) { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedDataFolder folder;
        {
            CBaseDataStorage storage(kKey, kFile);
            ASSERT_NO_FATAL_FAILURE(saveTwoGoodFiles(storage));
        }
        const std::string damaged = c.damage(bytesOf(folder.file(kFile)));
        std::ofstream(folder.file(kFile), std::ios::binary | std::ios::trunc) << damaged;

        LogCapture log;
        CBaseDataStorage storage(kKey, kFile);
        EXPECT_EQ(storage.intForKey("coins", 0), 1);
        EXPECT_EQ(log.count("the save before it is used"), 1);
        for (int coins = 3; coins <= 4; ++coins) {
            storage.setObject("coins", coins);
            ASSERT_TRUE(storage.save());
        }
        EXPECT_EQ(bytesOf(folder.file(kFile + ".damaged")), damaged);
        EXPECT_EQ(CBaseDataStorage(kKey, kFile).intForKey("coins", 0), 4);
    }
}
