/*
 * Checks the property list reader and writer, and the Value tree that passes between them, on text
 * in memory. The reader keeps scalars as text, and a number or bool is worked out only when a
 * caller asks for it, so the number rules are tested on Value alone. ValueMap keeps insertion
 * order, which is how the order of keys in a list survives reading and writing. Bad input shows as
 * a null Value, with the reason in an optional error string.
 */
#include "engine/platform/PropertyList.h"
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Supplies the header and the plist element around a body. The malformed cases below spell out
// their whole text instead, since some of them are wrong at this outer level.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
           "</plist>";
}

} // namespace

TEST(PropertyList, ScalarsComeBackAsTheirTextAndKeysKeepFileOrder)
{
    const Value root = engine::readPropertyList(plist(R"(
        <dict>
          <key>zeta</key><integer>42</integer>
          <key>alpha</key><real>-0.25</real>
          <key>yes</key><true/>
          <key>no</key><false/>
          <key>when</key><date>2024-05-01T10:00:00Z</date>
          <key>blob</key><data>
            AAEC
            Aw==
          </data>
          <key>name</key><string>Fish &amp; Chips &#x416;&#1078; caf&#233; &lt;3</string>
          <key>blank</key><string>  </string>
          <key>empty</key><string/>
          <key>rows</key><array><dict><key>idx</key><string>7</string></dict><array/></array>
        </dict>)"));
    ASSERT_TRUE(root.isMap());
    const ValueMap& map = root.asMap();
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    // The order is that of the text, not alphabetical: zeta stays ahead of alpha.
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "yes", "no", "when", "blob", "name",
                                              "blank", "empty", "rows"}));
    // Even integer, real, true and date elements arrive as strings; rows is the one container
    // here.
    for (const auto& [key, value] : map) {
        if (key != "rows") {
            EXPECT_TRUE(value.isString()) << key;
        }
    }
    EXPECT_EQ(map.find("zeta")->asString(), "42");
    EXPECT_EQ(map.find("alpha")->asString(), "-0.25");
    EXPECT_EQ(map.find("yes")->asString(), "1");
    EXPECT_EQ(map.find("no")->asString(), "0");
    EXPECT_EQ(map.find("when")->asString(), "2024-05-01T10:00:00Z");
    // Data stays in its base64 form, with the line breaks and indentation inside it removed.
    EXPECT_EQ(map.find("blob")->asString(), "AAECAw==");
    // Character references may be hexadecimal or decimal and come out as UTF-8: &#x416; gives D0
    // 96, &#1078; (hexadecimal 436) gives D0 B6 and &#233; gives C3 A9.
    EXPECT_EQ(map.find("name")->asString(), "Fish & Chips \xD0\x96\xD0\xB6 caf\xC3\xA9 <3");
    // Blanks inside a string element are content and are kept, unlike the indentation between
    // elements.
    EXPECT_EQ(map.find("blank")->asString(), "  ");
    EXPECT_EQ(map.find("empty")->asString(), "");
    const ValueVector& rows = map.find("rows")->asVector();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].asMap().find("idx")->asInt(), 7);
    // A self-closed array is an empty vector, not a null value.
    EXPECT_TRUE(rows[1].isVector());
}

TEST(PropertyList, ArrayRootAndUtf16AreRead)
{
    const Value root =
        engine::readPropertyList(plist("<array><string>a</string><integer>2</integer></array>"));
    ASSERT_TRUE(root.isVector());
    EXPECT_EQ(root.asVector()[1].asInt(), 2);

    // The same list in UTF-16 with a byte-order mark.
    const std::string utf8 = plist("<array><string>\xD0\x96</string></array>");
    // FF FE marks little-endian UTF-16. The header inside the text still says UTF-8, so the mark
    // has to win over it.
    std::string utf16 = "\xFF\xFE";
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\xD0') {
            // The one character outside ASCII: UTF-8 D0 96 is U+0416, stored low byte first as 16
            // 04. The extra step of i skips the 96.
            utf16 += "\x16\x04";
            ++i;
        } else {
            utf16 += utf8[i];
            // Added as a char, because a "\0" string literal would append nothing.
            utf16 += '\0';
        }
    }
    EXPECT_EQ(engine::readPropertyList(utf16).asVector().at(0).asString(), "\xD0\x96");
}

TEST(PropertyList, MalformedTextGivesNullWithAReason)
{
    // The root must be a plist element holding a dict or an array, so a bare dict and a lone
    // string both fail. Inside a dict, keys and values must alternate. One bad element spoils the
    // whole list: the array with a valid integer and then a bogus element gives null, not a list
    // of one.
    const char* cases[] = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\"?><dict></dict>",
        "<plist></plist>",
        "<plist><string>lonely</string></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><key>a</key><key>b</key><string>x</string></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><array><integer>1</integer><bogus/></array></plist>",
        "<plist><dict><key>a</key><string>unclosed</dict></plist>",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_TRUE(engine::readPropertyList(text, &error).isNull()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // A thousand nested arrays are well formed, but deeper than the reader accepts. This call also
    // leaves out the error argument, which is optional.
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<array>";
    for (int i = 0; i < 1000; ++i) deep += "</array>";
    EXPECT_TRUE(engine::readPropertyList(plist(deep)).isNull());
}

TEST(PropertyList, WrittenListReadsBackTheSame)
{
    ValueMap inner;
    // Holds the characters that XML gives a meaning to. The carriage return matters as well: XML
    // parsing turns a raw CR LF into a single LF, yet the pair has to come back unchanged.
    inner["text"] = Value("<tag> & \"quotes\" 'single'\r\nnext line \xD0\x96");
    inner["spaces"] = Value("   ");
    inner["number"] = Value("-12.5");
    ValueMap map;
    map["z first"] = Value(inner);
    // Empty containers must come back as the kind they were, not as null or as empty text.
    map["array"] = Value(ValueVector{Value("1"), Value(ValueVector{}), Value(ValueMap{})});
    map["empty"] = Value("");

    const Value back = engine::readPropertyList(engine::writePropertyList(Value(map)));
    ASSERT_TRUE(back.isMap());
    const ValueMap& read = back.asMap();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read.begin()->first, "z first");
    const ValueMap& readInner = read.find("z first")->asMap();
    EXPECT_EQ(readInner.find("text")->asString(), inner["text"].asString());
    EXPECT_EQ(readInner.find("spaces")->asString(), "   ");
    EXPECT_EQ(readInner.find("number")->asDouble(), -12.5);
    const ValueVector& array = read.find("array")->asVector();
    ASSERT_EQ(array.size(), 3u);
    EXPECT_TRUE(array[1].isVector());
    EXPECT_TRUE(array[2].isMap());
    EXPECT_EQ(read.find("empty")->asString(), "");
}

TEST(Value, NumbersParseLeniently)
{
    struct Case
    {
        const char* text;
        long long integer;
        double real;
        bool boolean;
    };
    // Leading blanks are skipped and parsing stops at the first character that does not fit, so
    // "1e3" is 1 as an integer but 1000 as a double. Values out of range clamp to the nearest
    // limit, and 1e999 becomes the largest double, not infinity. The bool follows the double, so
    // "1e-999" is false although its integer is 1; the word "true" counts as true without being a
    // number.
    const Case cases[] = {
        {"42", 42, 42, true},
        {"  -17abc", -17, -17, true},
        {"+8", 8, 8, true},
        {"3.75", 3, 3.75, true},
        {"1e3", 1, 1000, true},
        {"junk", 0, 0, false},
        {"", 0, 0, false},
        {"0", 0, 0, false},
        {"true", 0, 0, true},
        {"99999999999999999999", LLONG_MAX, 1e20, true},
        {"-99999999999999999999", LLONG_MIN, -1e20, true},
        {"1e999", 1, std::numeric_limits<double>::max(), true},
        {"1e-999", 1, 0, false},
        {"nan", 0, 0, false},
    };
    for (const Case& c : cases) {
        const Value value(c.text);
        EXPECT_EQ(value.asInt64(), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(value.asDouble(), c.real) << c.text;
        EXPECT_EQ(value.asBool(), c.boolean) << c.text;
    }
    // Clamped again for the narrower type, instead of keeping the low 32 bits.
    EXPECT_EQ(Value("99999999999").asInt(), INT_MAX);
    EXPECT_EQ(Value("0.3").asFloat(), 0.3f);
    // A container has no number of its own, even with a single numeric element in it.
    EXPECT_EQ(Value(ValueVector{Value("5")}).asInt(), 0);
    EXPECT_EQ(Value().asString(), "");
}

TEST(Value, MapKeepsOrderThroughEraseAndCopiesAreDeep)
{
    ValueMap map;
    map["c"] = Value("1");
    map["a"] = Value("2");
    map["b"] = Value("3");
    map["a"] = Value("4"); // an existing key keeps its place
    EXPECT_TRUE(map.erase("c"));
    EXPECT_FALSE(map.erase("c"));
    map["d"] = Value("5");
    std::string order;
    for (const auto& [key, value] : map) order += key + value.asString();
    // c, a, b go in; a is overwritten in place, c is erased and d is added at the end, which
    // leaves a4, b3, d5.
    EXPECT_EQ(order, "a4b3d5");
    EXPECT_EQ(map.find("b")->asString(), "3");
    EXPECT_EQ(map.find("d")->asString(), "5");

    Value original(map);
    Value copy = original;
    // Changing the copy must not show through in the original, nested contents included.
    copy.asMap()["a"] = Value("changed");
    EXPECT_EQ(original.asMap().find("a")->asString(), "4");

    // Assigning a value its own child must not read freed memory.
    Value nested(ValueVector{Value(ValueVector{Value("x")})});
    nested = nested.asVector()[0];
    EXPECT_EQ(nested.asVector().at(0).asString(), "x");

    // Moving out leaves a null value that can be filled again; moving a child over its parent
    // is as safe as copying it.
    Value moved = std::move(original);
    EXPECT_TRUE(original.isNull());
    // Asking a null value for a mutable vector turns it into an empty one, ready to be filled.
    original.asVector().emplace_back("again");
    EXPECT_EQ(original.asVector().size(), 1u);
    EXPECT_EQ(moved.asMap().size(), 3u);
    Value parent(ValueVector{Value(ValueMap{}), Value("y")});
    parent.asVector()[0].asMap()["k"] = Value("v");
    parent = std::move(parent.asVector()[0]);
    EXPECT_EQ(parent.asMap().find("k")->asString(), "v");
}
