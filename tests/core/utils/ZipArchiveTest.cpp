/*
 * Checks the archive class against the command-line zip and unzip tools in both directions, so a
 * mistake shared by its own reader and writer would still show. Archives are built in a scoped
 * data folder, extracted below it, and compared by file contents and by what the listener
 * recorded. A failed extraction must report one failure and no success.
 */
#include "core/utils/ZipArchive.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "support/common/DataFolder.h"

namespace {

// Keeps every callback, so a test can tell one report from several and not just see that one came.
struct Recorder : CUnzipListener
{
    void progress(int done, int total) override { steps.push_back({done, total}); }
    void unzipEndSuccess() override { ++successes; }
    void unzipFail(const char* message) override { failures.emplace_back(message); }

    std::vector<std::pair<int, int>> steps;
    int successes = 0;
    std::vector<std::string> failures;
};

int run(const std::string& command)
{
    // Returns the raw status, of which the tests use only that zero means success. In a chain
    // joined with && the redirection covers just the last command.
    return std::system((command + " >/dev/null 2>&1").c_str());
}

class ZipArchiveTest : public testing::Test
{
protected:
    ScopedDataFolder folder_;
};

} // namespace

TEST_F(ZipArchiveTest, ArchiveMadeByZipExtractsWithProgress)
{
    folder_.write("src/pack/a.txt", "alpha");
    folder_.write("src/pack/deep/b.bin", std::string(10000, 'b'));
    // Changes into src first so that the entry names start at "pack/" and not with the path of the
    // data folder.
    ASSERT_EQ(run("cd " + folder_.file("src") + " && zip -r ../pack.zip pack"), 0);

    CZipArchive archive;
    ASSERT_TRUE(archive.unzipOpenFile(folder_.file("pack.zip")));
    Recorder recorder;
    EXPECT_TRUE(archive.unzipFileTo(folder_.file("out/"), true, &recorder));
    EXPECT_EQ(folder_.read("out/pack/a.txt"), "alpha");
    EXPECT_EQ(folder_.read("out/pack/deep/b.bin"), std::string(10000, 'b'));
    EXPECT_EQ(recorder.successes, 1);
    EXPECT_TRUE(recorder.failures.empty());
    ASSERT_EQ(recorder.steps.size(), 4u); // two folders and two files
    EXPECT_EQ(recorder.steps.back(), std::make_pair(4, 4));
}

TEST_F(ZipArchiveTest, OurArchivesOpenInUnzipAndPasswordsFailInTheOpen)
{
    folder_.write("note.txt", "sealed words");
    CZipArchive archive;
    ASSERT_TRUE(archive.createZipFile2(folder_.file("made.zip")));
    ASSERT_TRUE(archive.addFileToZip(folder_.file("note.txt"), "inner/note.txt"));
    // A zip file keeps its list of entries at the end, so the archive is closed before another
    // program or reader opens it.
    ASSERT_TRUE(archive.closeZipFile2());
    EXPECT_EQ(run("unzip -t " + folder_.file("made.zip")), 0);
    CZipArchive reader;
    ASSERT_TRUE(reader.unzipOpenFile(folder_.file("made.zip")));
    Recorder recorder;
    // The target has no trailing slash here, unlike "out/" in the test above; both forms must
    // work.
    EXPECT_TRUE(reader.unzipFileTo(folder_.file("x"), true, &recorder));
    EXPECT_EQ(folder_.read("x/inner/note.txt"), "sealed words");

    // Asking for a password makes creation fail, rather than quietly giving an unprotected
    // archive.
    EXPECT_FALSE(archive.createZipFile2(folder_.file("sealed.zip"), "tide"));
    ASSERT_EQ(run("cd " + folder_.path() + " && zip -P tide locked.zip note.txt"), 0);
    CZipArchive locked;
    // Opening an encrypted archive succeeds even though its entries cannot be extracted; the
    // refusal comes from the extraction, once.
    ASSERT_TRUE(locked.unzipOpenFile(folder_.file("locked.zip"), "tide"));
    Recorder refused;
    EXPECT_FALSE(locked.unzipFileTo(folder_.file("y"), true, &refused));
    EXPECT_EQ(refused.failures.size(), 1u);
    EXPECT_EQ(refused.successes, 0);
}

TEST_F(ZipArchiveTest, UnsafeNamesAndDamagedEntriesFailOnceWithoutSuccess)
{
    folder_.write("payload", "overwrite me");
    // Names that climb out of the target, directly, through a subfolder or with a backslash, and
    // one absolute name. From "dest/inside" the first two would land on "dest/x", which is why
    // that path is checked below.
    for (const std::string name : {"../x", "a/../../x", "/tmp/corvane-abs-x", "..\\x"}) {
        CZipArchive maker;
        ASSERT_TRUE(maker.createZipFile2(folder_.file("evil.zip")));
        ASSERT_TRUE(maker.addFileToZip(folder_.file("payload"), name));
        ASSERT_TRUE(maker.closeZipFile2());

        CZipArchive archive;
        ASSERT_TRUE(archive.unzipOpenFile(folder_.file("evil.zip")));
        Recorder recorder;
        EXPECT_FALSE(archive.unzipFileTo(folder_.file("dest/inside"), true, &recorder)) << name;
        EXPECT_EQ(recorder.failures.size(), 1u);
        EXPECT_EQ(recorder.successes, 0);
        EXPECT_FALSE(folder_.exists("dest/x"));
        // Lets the next name start without an archive left from this round.
        std::remove(folder_.file("evil.zip").c_str());
    }
    EXPECT_FALSE(folder_.exists("/tmp/corvane-abs-x"));

    // A stored entry whose bytes no longer match its checksum.
    folder_.write("plain.txt", std::string(64, 'p'));
    // Level 0 stores the bytes uncompressed, so the run of 64 letters can be found in the archive
    // and changed there.
    ASSERT_EQ(run("cd " + folder_.path() + " && zip -0 stored.zip plain.txt"), 0);
    std::string bytes = folder_.read("stored.zip");
    const size_t at = bytes.find(std::string(64, 'p'));
    ASSERT_NE(at, std::string::npos);
    // Changing one byte keeps all the sizes right, so only the checksum can reveal the damage.
    bytes[at + 10] = 'q';
    folder_.write("stored.zip", bytes);
    CZipArchive archive;
    ASSERT_TRUE(archive.unzipOpenFile(folder_.file("stored.zip")));
    Recorder recorder;
    EXPECT_FALSE(archive.unzipFileTo(folder_.file("bad"), true, &recorder));
    EXPECT_EQ(recorder.failures.size(), 1u);
    EXPECT_EQ(recorder.successes, 0);
}
