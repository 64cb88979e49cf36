/*
 * Drives the shared FileUtils against real files in a temporary folder and checks lookup order,
 * the record of misses, concurrent reads, zip archives, replacing writes and property list
 * loading. Each test points the shared object at its folder, through setDefaultResourceRootPath or
 * setWritablePath, before it asks for files. Where several copies of one name exist, their texts
 * differ, so the text read back tells which copy won.
 */
#include "engine/platform/FileUtils.h"
#include "engine/base/Counters.h"
#include "engine/base/Log.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "tests/engine/TempFolder.h"

using engine::FileUtils;

namespace {

// Each case runs in a process of its own, so the shared FileUtils starts clean in every one.
class FileUtilsTest : public testing::Test
{
protected:
    FileUtils& files = FileUtils::shared();
    // Paths are built as root.path() + name with no separator added, so path() has to end in a
    // slash.
    TempFolder root;

    // Zips the given files (already written below root) into root + archive.
    std::string zip(const std::string& archive, const std::string& members, const std::string& from)
    {
        // The cd comes first so that entries are stored relative to that folder, as
        // "interface/zipped.png" and not "pack/interface/zipped.png". The shell splits members at
        // spaces, so one string can name several files.
        const std::string command =
            "cd " + root.path() + from + " && zip -q -X " + root.path() + archive + " " + members;
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
        // void.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return root.path() + archive;
    }
};

} // namespace

TEST_F(FileUtilsTest, SearchPathsThenResolutionsThenTheRoot)
{
    root.write("configs/table.plist", "root config");
    root.write("hd/configs/table.plist", "hd under root");
    root.write("external/interface/button.png", "downloaded button");
    root.write("external/hd/interface/button.png", "downloaded hd button");
    root.write("interface/button.png", "packaged button");
    root.write("interface/only_here.png", "packaged only");
    files.setDefaultResourceRootPath(root.path());
    // A relative search path is taken below the resource root, while an absolute one is used as it
    // stands. The folder that does not exist must not stop the lookup from going on to the root.
    files.setSearchPaths({"external", root.path() + "missing-folder/"});
    files.setSearchResolutionsOrder({"hd"});

    struct Case
    {
        const char* name;
        std::string found;
    };
    // The button exists three times, and the "hd" copy in the first search path wins.
    // only_here.png is in neither "external" nor root "hd", so it falls through to the plain root.
    // For table.plist the root's own "hd" copy beats the plain one. An unknown name and an empty
    // name both give an empty path.
    const Case cases[] = {
        {"interface/button.png", root.path() + "external/hd/interface/button.png"},
        {"interface/only_here.png", root.path() + "interface/only_here.png"},
        {"configs/table.plist", root.path() + "hd/configs/table.plist"},
        {"interface/nothing.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(files.fullPathForFilename(c.name), c.found) << c.name;

    // An absolute path passes through when it is there.
    const std::string absolute = root.path() + "interface/only_here.png";
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files.getStringFromFile(absolute), "packaged only");
    EXPECT_EQ(files.fullPathForFilename(root.path() + "nope.png"), "");

    // A front search path wins; a file that appears later is found at once (no cached miss).
    EXPECT_FALSE(files.isFileExist("late.txt"));
    root.write("fresh/late.txt", "late");
    files.addSearchPath(root.path() + "fresh", true);
    EXPECT_EQ(files.getStringFromFile("late.txt"), "late");
    root.write("fresh/interface/button.png", "fresh button");
    // The fresh folder has no "hd" copy, yet its plain file beats external/hd: the order of search
    // paths counts before the resolution. This name was already resolved above, so that earlier
    // answer must not outlive the change of paths.
    EXPECT_EQ(files.getStringFromFile("interface/button.png"), "fresh button");
    // "fresh button" is 12 bytes long. A missing file answers -1, which keeps it apart from an
    // empty file.
    EXPECT_EQ(files.getFileSize("interface/button.png"), 12);
    EXPECT_EQ(files.getFileSize("interface/nothing.png"), -1);
}

TEST_F(FileUtilsTest, MissesAreRecordedOnceAndExistenceChecksStayQuiet)
{
    files.setDefaultResourceRootPath(root.path());
    // The result is dropped on purpose: misses recorded earlier must not get into the exact list
    // compared below.
    engine::takeMissing(engine::MissingKind::kFile);
    EXPECT_FALSE(files.isFileExist("quiet.png"));
    EXPECT_TRUE(files.getValueFromFile("configs/optional_ext_01.plist").isNull());
    std::string out = "untouched";
    EXPECT_FALSE(files.getContents("a.png", out));
    // A failed read leaves the caller's string alone instead of clearing it.
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(files.fullPathForFilename("b.png"), "");
    EXPECT_EQ(files.getStringFromFile("a.png"), "");
    // a.png is missed twice, by getContents and by getStringFromFile, but listed once. The
    // existence check on quiet.png and the absent property list leave no entry.
    EXPECT_EQ(files.takeMissingFiles(), (std::vector<std::string>{"a.png", "b.png"}));
    // Taking the list also empties it.
    EXPECT_TRUE(files.takeMissingFiles().empty());
}

TEST_F(FileUtilsTest, ReadsAreCountedAndThreadSafe)
{
    root.write("data.txt", std::string(100000, 'x'));
    files.setDefaultResourceRootPath(root.path());
    const auto before = engine::CounterSnapshot::take();
    std::vector<std::thread> workers;
    std::atomic<int> good{0};
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                std::string text;
                if (files.getContents("data.txt", text) && text.size() == 100000) ++good;
                // Changes the search paths while the other workers are resolving names, so lookup
                // and update really overlap. The workers also add the same 25 names as each other.
                files.addSearchPath(root.path() + "extra" + std::to_string(i));
            }
        });
    }
    for (auto& worker : workers) worker.join();
    // 4 workers times 25 reads. A read counts as good only with the full 100000 bytes, so a
    // partial one would show here.
    EXPECT_EQ(good.load(), 100);
    // One open for each read: probing the search paths must not count as opening a file.
    EXPECT_EQ((engine::CounterSnapshot::take() - before).fileOpens, 100u);
}

TEST_F(FileUtilsTest, ZipArchivesAreSearchedLikeFoldersAndRefreshed)
{
    root.write("pack/interface/zipped.png", "from zip");
    root.write("pack/hd/interface/zipped.png", "from zip hd");
    const std::string list =
        "<plist><array><string>one</string><integer>2</integer></array></plist>";
    root.write("pack/configs/list.plist", list);
    const std::string archive =
        zip("main.obb", "interface/zipped.png hd/interface/zipped.png configs/list.plist", "pack");
    root.write("interface/plain.png", "plain");
    root.write("interface/zipped.png", "packaged copy");
    files.setDefaultResourceRootPath(root.path());
    files.setSearchResolutionsOrder({"hd/"});

    EXPECT_FALSE(files.addZipResourceFile(root.path() + "none.zip"));
    // Neither the .zip ending nor a leading "PK", which real zip files also start with, is enough
    // to be accepted.
    EXPECT_FALSE(files.addZipResourceFile(root.write("fake.zip", "PK but not really")));
    // The relative name is resolved below the resource root. The assertion is fatal because the
    // remaining checks need the archive.
    ASSERT_TRUE(files.addZipResourceFile("main.obb"));

    // Archives come after the search paths but before the package root.
    EXPECT_EQ(files.fullPathForFilename("interface/zipped.png"),
              archive + "/hd/interface/zipped.png");
    EXPECT_EQ(files.getStringFromFile("interface/zipped.png"), "from zip hd");
    EXPECT_EQ(files.getStringFromFile("interface/plain.png"), "plain");
    EXPECT_EQ(files.getValueVectorFromFile("configs/list.plist").at(1).asInt(), 2);
    // An entry can be addressed as the archive's path, a slash and the entry name. The size
    // reported is that of the unpacked text.
    EXPECT_EQ(files.getFileSize(archive + "/configs/list.plist"), static_cast<long>(list.size()));
    EXPECT_TRUE(files.isFileExist(archive + "/interface/zipped.png"));
    EXPECT_FALSE(files.isFileExist(archive + "/interface/none.png"));

    // Replace the archive: nothing changes until the refresh, which sees the new contents.
    root.write("pack2/interface/new.png", "new in zip");
    // zip adds to an archive that already exists, so without this removal the old entries would
    // still be in the new file.
    std::filesystem::remove(archive);
    zip("main.obb", "interface/new.png", "pack2");
    files.refreshZipResourceFiles();
    EXPECT_EQ(files.getStringFromFile("interface/new.png"), "new in zip");
    // The new archive lacks this entry, so the lookup goes on to the copy in the package root.
    EXPECT_EQ(files.getStringFromFile("interface/zipped.png"), "packaged copy");

    // An archive that went away only leaves its entries unfound.
    std::filesystem::remove(archive);
    files.refreshZipResourceFiles();
    EXPECT_FALSE(files.isFileExist("interface/new.png"));
}

TEST_F(FileUtilsTest, WritesReplaceAtomicallyWithOwnerOnlyAccess)
{
    files.setWritablePath(root.path() + "save");
    EXPECT_EQ(files.getWritablePath(), root.path() + "save/");
    ASSERT_TRUE(files.createDirectory(files.getWritablePath()));
    EXPECT_TRUE(files.isDirectoryExist(files.getWritablePath()));

    const std::string path = files.getWritablePath() + "state.plist";
    engine::ValueMap map;
    map["level"] = engine::Value("12");
    ASSERT_TRUE(files.writeValueMapToFile(map, path));
    map["level"] = engine::Value("13");
    // The second write goes over an existing file, so the 13 read below proves replacement and not
    // just creation.
    ASSERT_TRUE(files.writeValueMapToFile(map, path));
    EXPECT_EQ(files.getValueMapFromFile(path).find("level")->asInt(), 13);
    struct stat info
    {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask keeps the permission bits; 0600 is read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.getWritablePath()),
                            std::filesystem::directory_iterator()),
              1);

    // Missing parent folders are not created; the write just fails.
    EXPECT_FALSE(files.writeStringToFile("x", root.path() + "no/such/folder/file"));
    EXPECT_TRUE(files.renameFile(path, path + ".old"));
    EXPECT_TRUE(files.removeFile(path + ".old"));
    EXPECT_FALSE(files.removeFile(path + ".old"));
}

TEST_F(FileUtilsTest, MalformedPropertyListIsNullWithOneLogLine)
{
    // A key without a value makes the whole list invalid.
    root.write("configs/bad.plist", "<plist><dict><key>a</key></dict></plist>");
    root.write("configs/array.plist", "<plist><array><string>x</string></array></plist>");
    files.setDefaultResourceRootPath(root.path());
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it is taken off again before the fatal
    // size assertion, which could leave the test early.
    engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(files.getValueFromFile("configs/bad.plist").isNull());
    // A well-formed list with the wrong kind of root gives an empty map and no log line. The empty
    // name below is quiet too, so only bad.plist accounts for the one line expected.
    EXPECT_TRUE(files.getValueMapFromFile("configs/array.plist").empty());
    EXPECT_EQ(files.getValueVectorFromFile("configs/array.plist").size(), 1u);
    EXPECT_TRUE(files.getValueFromFile("").isNull());
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("configs/bad.plist"), std::string::npos);
}
