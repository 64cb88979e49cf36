/*
 * Checks that UserDefaults reads its settings file from the writable path of FileUtils, answers
 * typed reads with a fallback, and keeps changes in memory until flush writes them. The tests set
 * the writable path before they first fetch the shared object. They also count on starting without
 * settings from another test, as the exact key counts show.
 */
#include "engine/platform/UserDefaults.h"
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "tests/engine/TempFolder.h"

using engine::UserDefaults;

TEST(UserDefaults, ReadsTheStoredFileAndWritesTypedValuesBackAtomically)
{
    TempFolder folder;
    engine::FileUtils::shared().setWritablePath(folder.path());
    const std::string path = folder.write(UserDefaults::kFileName, R"(<plist><dict>
        <key>music_volume</key><real>0.5</real>
        <key>skip_intro_allowed</key><true/>
        <key>session.id</key><string>abc</string>
        <key>nested</key><dict/>
      </dict></plist>)");
    UserDefaults& defaults = UserDefaults::shared();

    EXPECT_FLOAT_EQ(defaults.getFloatForKey("music_volume", 0.3f), 0.5f);
    EXPECT_TRUE(defaults.getBoolForKey("skip_intro_allowed"));
    EXPECT_EQ(defaults.getStringForKey("session.id"), "abc");
    // Unknown keys, and a key holding no scalar, answer the default.
    EXPECT_FLOAT_EQ(defaults.getFloatForKey("effects_volume", 0.3f), 0.3f);
    // The key exists but holds a dict, so reads give the default and hasKey says no. The entry
    // itself still has to survive the flush, as checked further down.
    EXPECT_EQ(defaults.getIntegerForKey("nested", 9), 9);
    EXPECT_FALSE(defaults.hasKey("nested"));
    EXPECT_EQ(defaults.getStringForKey("absent", "dflt"), "dflt");

    defaults.setFloatForKey("effects_volume", 0.3f);
    defaults.setDoubleForKey("session.start_time", 1712345678.125);
    defaults.setIntegerForKey("session.duration", -42);
    defaults.setBoolForKey("skip_intro_allowed", false);
    defaults.setStringForKey("main_key.value", "k\xC3\xA9y <&>");
    defaults.removeKey("session.id");
    // Nothing reaches the file before the flush.
    EXPECT_EQ(engine::FileUtils::shared().getValueMapFromFile(path).size(), 4u);
    ASSERT_TRUE(defaults.flush());

    const engine::ValueMap stored = engine::FileUtils::shared().getValueMapFromFile(path);
    // The float is written in its short form. Widened to double first, 0.3f would print as about
    // 0.30000001192.
    EXPECT_EQ(stored.find("effects_volume")->asString(), "0.3");
    EXPECT_EQ(stored.find("effects_volume")->asFloat(), 0.3f);
    // .125 is an exact binary fraction, so plain equality is right; it fails if the text drops
    // digits.
    EXPECT_EQ(stored.find("session.start_time")->asDouble(), 1712345678.125);
    EXPECT_EQ(stored.find("session.duration")->asInt(), -42);
    EXPECT_FALSE(stored.find("skip_intro_allowed")->asBool());
    EXPECT_EQ(stored.find("main_key.value")->asString(), "k\xC3\xA9y <&>");
    EXPECT_FALSE(stored.contains("session.id"));
    EXPECT_TRUE(stored.contains("nested"));
    struct stat info
    {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Just the settings file remains, with no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);

    // An unchanged settings set writes nothing: the file stays as it is.
    std::filesystem::remove(path);
    // Sets the value already held, which must not count as a change. As the file was deleted, any
    // write by flush would bring it back. Having nothing to write still counts as success.
    defaults.setFloatForKey("effects_volume", 0.3f);
    EXPECT_TRUE(defaults.flush());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(UserDefaults, FailedFlushKeepsTheChangesForTheNextOne)
{
    TempFolder folder;
    engine::FileUtils::shared().setWritablePath(folder.path() + "later");
    UserDefaults& defaults = UserDefaults::shared();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&defaults, t] {
            // Each thread has its own key, k0 to k3, so the final contents are certain: four keys,
            // each at 99, however the threads interleave.
            for (int i = 0; i < 100; ++i) defaults.setIntegerForKey("k" + std::to_string(t), i);
        });
    for (auto& writer : writers) writer.join();
    EXPECT_FALSE(defaults.flush()); // the folder is not there yet
    ASSERT_TRUE(engine::FileUtils::shared().createDirectory(folder.path() + "later"));
    // Nothing was set since the failed flush, so this one can only store the values if they stayed
    // pending.
    EXPECT_TRUE(defaults.flush());
    const auto stored = engine::FileUtils::shared().getValueMapFromFile(folder.path() + "later/" +
                                                                        UserDefaults::kFileName);
    EXPECT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored.find("k3")->asInt(), 99);
}
