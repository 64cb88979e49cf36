/*
 * Checks line breaking, alignment and line spacing against metrics so simple that each expected
 * number can be worked out by hand, and then the decoding of UTF-8. Text goes through the decoder
 * into the layout, and the tests read the result back from the placed glyphs' pen positions and
 * baselines. Baselines are measured upwards from the bottom of the box, so earlier lines have
 * larger ones.
 */
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::TextHAlignment;
using engine::TextVAlignment;

// Every character 10 pixels wide, spaces included; lines 20 high with 15 above the baseline.
class MonoMetrics : public engine::TextMetrics
{
public:
    float advance(char32_t) const override { return 10; }
    float kerning(char32_t, char32_t) const override { return 0; }
    float ascender() const override { return 15; }
    float descender() const override { return -5; }
    float lineHeight() const override { return 20; }
};

// The lines as text, read back from the baselines of the placed glyphs.
std::vector<std::string> linesOf(const engine::TextLayout& layout)
{
    // Sorted from the highest baseline down, which is reading order. Spaces and blank lines place
    // no glyph, so they don't show up here; that is why "hello world" reads back as "helloworld"
    // and the line count is checked separately.
    std::map<float, std::string, std::greater<>> byBaseline;
    // The cast keeps one byte, so this works for ASCII text only.
    for (const auto& g : layout.glyphs) byBaseline[g.baseline] += static_cast<char>(g.codepoint);
    std::vector<std::string> lines;
    for (auto& [baseline, text] : byBaseline) lines.push_back(text);
    return lines;
}

engine::TextLayout layout(const std::string& text, engine::TextLayoutOptions options = {})
{
    static MonoMetrics metrics;
    return engine::layoutText(engine::decodeUtf8(text), metrics, options);
}

TEST(TextLayout, BreaksLinesAtSpacesNewlinesAndInsideLongWords)
{
    struct Case
    {
        const char* text;
        // 0 means no wrapping.
        float wrap;
        std::vector<std::string> lines;
        int lineCount;
        // The wrap width when there is one, otherwise the widest line without its trailing spaces.
        float width;
    };
    // At a wrap of 35 three characters fit (30) and a fourth does not (40). A leading space takes
    // up room, so " bc" fills the first line, while spaces at a break vanish. An exact fit, 110 in
    // 110, does not break.
    const Case cases[] = {
        {"hello world", 0, {"helloworld"}, 1, 110},
        {"hello world", 60, {"hello", "world"}, 2, 60},
        {"hello world", 110, {"helloworld"}, 1, 110},
        {"abcdefgh", 35, {"abc", "def", "gh"}, 3, 35},
        {"ab cdefgh", 35, {"ab", "cde", "fgh"}, 3, 35},
        {"a   b", 15, {"a", "b"}, 2, 15},
        {" bcdefgh", 35, {"bc", "def", "gh"}, 3, 35},
        {"one\ntwo", 0, {"one", "two"}, 2, 30},
        {"one\n\ntwo", 0, {"one", "two"}, 3, 30},
        {"trail   ", 0, {"trail"}, 1, 50},
        {"", 0, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::TextLayout result = layout(c.text, {.wrapWidth = c.wrap});
        EXPECT_EQ(linesOf(result), c.lines);
        EXPECT_EQ(result.lineCount, c.lineCount);
        EXPECT_FLOAT_EQ(result.width, c.width);
        EXPECT_FLOAT_EQ(result.height, 20.f * c.lineCount);
    }
}

TEST(TextLayout, WrappedLinesStartAtTheLeftEdge)
{
    // "ab c" would need 40, so the line breaks at the space, which leaves no glyph.
    engine::TextLayout result = layout("ab cd", {.wrapWidth = 30});
    ASSERT_EQ(result.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(result.glyphs[2].penX, 0); // "c" opens the second line
    EXPECT_FLOAT_EQ(result.glyphs[3].penX, 10);
    EXPECT_FLOAT_EQ(result.glyphs[0].baseline - result.glyphs[2].baseline, 20);
}

TEST(TextLayout, AlignsLinesWithinTheBox)
{
    struct Case
    {
        TextHAlignment h;
        TextVAlignment v;
        // The slack is 40 - 20 = 20: none of it goes on the left, half when centred, all when
        // right-aligned.
        float shortLineX; // "ab" against the 40-wide box of "abcd"
        // The text's top is at 100, 70 or 40 for top, centre and bottom; less 15 that gives 85, 55
        // and 25.
        float firstBaseline;
    };
    // Box 100 high, text 40 high; the first baseline is 15 below the text's top.
    const Case cases[] = {
        {TextHAlignment::kLeft, TextVAlignment::kTop, 0, 85},
        {TextHAlignment::kCenter, TextVAlignment::kCenter, 10, 55},
        {TextHAlignment::kRight, TextVAlignment::kBottom, 20, 25},
    };
    for (const Case& c : cases) {
        engine::TextLayout result =
            layout("ab\nabcd", {.boxHeight = 100, .hAlignment = c.h, .vAlignment = c.v});
        EXPECT_FLOAT_EQ(result.width, 40);
        EXPECT_FLOAT_EQ(result.height, 100);
        EXPECT_FLOAT_EQ(result.glyphs[0].penX, c.shortLineX);
        EXPECT_FLOAT_EQ(result.glyphs[0].baseline, c.firstBaseline);
        // "abcd" fills the box, so it starts at 0 under each alignment.
        EXPECT_FLOAT_EQ(result.glyphs[2].penX, 0);
    }
}

TEST(TextLayout, CustomLineHeightSpacesBaselines)
{
    engine::TextLayout result = layout("a\nb", {.lineHeight = 30});
    EXPECT_FLOAT_EQ(result.height, 60);
    // The ink is 15 + 5 = 20 high in a line of 30, which leaves 5 above and 5 below.
    EXPECT_FLOAT_EQ(result.glyphs[0].baseline, 60 - 5 - 15); // ink box centred in the line
    EXPECT_FLOAT_EQ(result.glyphs[0].baseline - result.glyphs[1].baseline, 30);
}

TEST(Utf8, DecodesAndReplacesMalformedSequences)
{
    EXPECT_EQ(engine::decodeUtf8("Aé\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'A', 0xE9, 0x416, 0x20AC, 0x1F600}));
    EXPECT_EQ(engine::decodeUtf8("\xD0"), std::u32string{0xFFFD});                      // cut short
    EXPECT_EQ(engine::decodeUtf8("\xC0\xAFx"), (std::u32string{0xFFFD, 0xFFFD, U'x'})); // overlong
    // The cut-off pair gives one replacement, and the "x" that ended it is kept.
    EXPECT_EQ(engine::decodeUtf8("\xE2\x82x"), (std::u32string{0xFFFD, U'x'}));
    EXPECT_EQ(engine::decodeUtf8("\xED\xA0\x80"), std::u32string{0xFFFD}); // surrogate
}

} // namespace
