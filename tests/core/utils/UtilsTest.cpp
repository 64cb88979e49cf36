/*
 * Checks the small text, number, rectangle and file helpers, mostly with tables of inputs and
 * exact results. The text and number tests need no set-up. The file test works inside a scoped
 * data folder, and its steps build on each other: the copy made first is the file renamed and then
 * removed.
 */
#include <cerrno>

#include <gtest/gtest.h>

#include "core/utils/Files.h"
#include "core/utils/Text.h"
#include "support/common/DataFolder.h"

TEST(Utils, SplittingAndBracedForms)
{
    std::vector<std::string> pieces;
    utils::split("a,,b", ',', pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "", "b"}));
    pieces.clear();
    utils::split("alone", ',', pieces);
    EXPECT_EQ(pieces, std::vector<std::string>{"alone"});

    struct Case
    {
        const char* text;
        bool accepted;
        size_t count;
    };
    // Accepted forms have outer braces and two or three non-empty pieces without inner braces. A
    // refused form must leave the output empty, with no pieces from a partial split.
    const Case forms[] = {{"{1,2}", true, 2},   {"{1,2,3}", true, 3}, {"{1,2,3,4}", false, 0},
                          {"{1,,3}", false, 0}, {"{}", false, 0},     {"{1,{2},3}", false, 0},
                          {"1,2,3", false, 0}};
    for (const Case& c : forms) {
        std::vector<std::string> out;
        EXPECT_EQ(utils::splitWithForm(c.text, out), c.accepted) << c.text;
        EXPECT_EQ(out.size(), c.count) << c.text;
    }
    // Each number is narrowed to a byte, so 300 becomes 300 - 256 = 44. Two numbers are a valid
    // form but not a colour, which gives black.
    EXPECT_EQ(utils::colorFromString("{255,128,300}"), (engine::Color3B{255, 128, 44}));
    EXPECT_EQ(utils::colorFromString("{255,128}"), engine::Color3B::BLACK);
}

TEST(Utils, NumbersAndTimesAsText)
{
    // 3725 is 1 * 3600 + 2 * 60 + 5. Hours are not wrapped at a day and may take more than two
    // digits.
    EXPECT_EQ(utils::timeToStringFormat(3725), "01:02:05");
    EXPECT_EQ(utils::timeToStringFormat(360000), "100:00:00");
    // 2.25 is exact in binary and lies halfway between two results with one decimal; the tie goes
    // to the even digit, 2.2.
    EXPECT_EQ(utils::valueToString(2.25f), "2.2");
    EXPECT_EQ(utils::valueToString(7u), "7");
    // Longer output is cut to 1023 characters.
    EXPECT_EQ(utils::stringWithFormat("%s", std::string(2000, 'x').c_str()).size(), 1023u);
    std::string hex;
    utils::string_to_hex("\x01\xab", hex);
    EXPECT_EQ(hex, "01AB");
    // The lowest byte comes first; the short takes just the first two bytes.
    const unsigned char bytes[] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(utils::byteToInt(bytes), 0x12345678);
    EXPECT_EQ(utils::byteToShort(bytes), 0x5678);
    EXPECT_EQ(utils::hash(""), 0);
    EXPECT_NE(utils::hash("ab"), utils::hash("ba"));
    EXPECT_EQ(utils::cutRectByRect({0, 0, 10, 10}, {5, 5, 10, 10}), (engine::Rect{5, 5, 5, 5}));
    EXPECT_EQ(utils::cutRectByRect({0, 0, 1, 1}, {5, 5, 1, 1}).size, (engine::Size{0, 0}));
}

TEST(Utils, ReplacingEndsEvenWhenTheReplacementHoldsTheText)
{
    struct Case
    {
        std::string text, what, with, result;
    };
    // Replaced text is not searched again, otherwise "a" to "ba" would never end. An empty search
    // text changes nothing.
    const Case cases[] = {{"a.b.c", ".", "..", "a..b..c"},
                          {"aaa", "a", "ba", "bababa"},
                          {"keep", "", "x", "keep"},
                          {"{name} and {name}", "{name}", "", " and "}};
    // Taken by value because the replacement edits the text in place.
    for (Case c : cases) {
        replaceAllSubStr(c.text, c.what, c.with);
        EXPECT_EQ(c.text, c.result);
    }
}

TEST(Utils, FilesOfTheWritableFolder)
{
    ScopedDataFolder folder;
    folder.write("level", "file");
    // Cleared so that an earlier error cannot pass for the one expected here. "level" is a plain
    // file, so no folder can be made below it.
    errno = 0;
    EXPECT_EQ(utils::mkpath(folder.file("level/inner/deeper"), 0777), -1);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(utils::mkpath(folder.file("a/b/c"), 0777), 0);
    EXPECT_EQ(mkpath(folder.file("a/b/c"), 0777), 0);

    EXPECT_TRUE(utils::copyFile("level", "copy"));
    EXPECT_EQ(folder.read("copy"), "file");
    EXPECT_FALSE(utils::copyFile("missing", "other"));
    EXPECT_FALSE(folder.exists("other"));
    EXPECT_TRUE(utils::renameFile("copy", "moved"));
    utils::removeFile("moved");
    // Removing a file that is already gone must pass quietly.
    utils::removeFile("moved");
    EXPECT_FALSE(folder.exists("moved"));

    folder.write("pack/one", "1");
    folder.write("pack/full/two", "2");
    utils::mkpath(folder.file("pack/empty"), 0777);
    // Files directly inside and empty folders go, but a folder that still holds a file stays with
    // its contents.
    utils::removeAllFileInFolder(folder.file("pack"));
    EXPECT_FALSE(folder.exists("pack/one"));
    EXPECT_FALSE(folder.exists("pack/empty"));
    EXPECT_TRUE(folder.exists("pack/full/two"));
}
