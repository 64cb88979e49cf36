/*
 * Breaks a run of code points into lines, then places the lines in a box. layoutText feeds the
 * characters one by one to a LineBreaker, which keeps an unfinished line with pen positions
 * counted from that line's start and moves it to the finished lines at a newline or when a
 * character would cross the wrap width. The size of the box can depend on the line count and the
 * widest line, so alignment waits for a second pass, once the breaking is over.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

bool isSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000;
}

// Characters of one line, pen positions from the line's start.
struct Line
{
    std::vector<PlacedGlyph> glyphs;
    float width = 0;
};

float factor(TextHAlignment a)
{
    return a == TextHAlignment::kLeft ? 0.f : a == TextHAlignment::kCenter ? 0.5f : 1.f;
}

float factor(TextVAlignment a)
{
    return a == TextVAlignment::kTop ? 0.f : a == TextVAlignment::kCenter ? 0.5f : 1.f;
}

class LineBreaker
{
public:
    LineBreaker(const TextMetrics& metrics, float wrapWidth)
        : metrics_(metrics),
          wrapWidth_(wrapWidth)
    {}

    void add(char32_t c)
    {
        if (c == U'\n') {
            finish(current_.size());
            return;
        }
        if (c == U'\r') return;
        float kern = previous_ ? metrics_.kerning(previous_, c) : 0.f;
        float advance = metrics_.advance(c);
        // A space never triggers a wrap, so spaces may hang past the edge until finish trims them.
        // The small tolerance keeps a text whole when its wrap width is its own measured width,
        // give or take rounding. With a width of 50 and 10 per character, "ab cdef" overflows at
        // e: "ab" becomes a line, c and d move to 0 and 10, and e lands at 20.
        if (wrapWidth_ > 0 && !isSpace(c) && !current_.empty() &&
            pen_ + kern + advance > wrapWidth_ + 1e-3f) {
            if (lastSpace_ >= 0) {
                breakAtLastSpace();
            } else {
                finish(current_.size());
            }
            // A character that opens a line has no left neighbour, so the kerning against the
            // previous line is dropped.
            if (current_.empty()) kern = 0;
        }
        if (isSpace(c)) lastSpace_ = static_cast<int>(current_.size());
        current_.push_back({c, pen_ + kern, 0});
        pen_ += kern + advance;
        previous_ = c;
    }

    std::vector<Line> take(bool anyText)
    {
        // Text that ends in a newline gets a last empty line, so "a\n" counts two; empty text gets
        // none.
        if (anyText) finish(current_.size());
        return std::move(lines_);
    }

private:
    // Ends the line after its first count characters; the rest, past the spaces at the break,
    // starts the next line.
    void finish(size_t count)
    {
        Line line;
        line.glyphs.assign(current_.begin(), current_.begin() + count);
        while (!line.glyphs.empty() && isSpace(line.glyphs.back().codepoint)) {
            line.glyphs.pop_back();
        }
        if (!line.glyphs.empty()) {
            const PlacedGlyph& last = line.glyphs.back();
            line.width = last.penX + metrics_.advance(last.codepoint);
        }
        // Inner spaces go after the width is measured; the other glyphs keep their pen positions,
        // so the gaps stay.
        std::erase_if(line.glyphs, [](const PlacedGlyph& g) { return isSpace(g.codepoint); });
        lines_.push_back(std::move(line));

        size_t rest = count;
        while (rest < current_.size() && isSpace(current_[rest].codepoint)) ++rest;
        current_.erase(current_.begin(), current_.begin() + rest);
        float shift = current_.empty() ? pen_ : current_.front().penX;
        for (PlacedGlyph& g : current_) g.penX -= shift;
        pen_ -= shift;
        if (current_.empty()) {
            pen_ = 0;
            previous_ = 0;
        }
        lastSpace_ = -1;
        for (size_t i = 0; i < current_.size(); ++i) {
            if (isSpace(current_[i].codepoint)) lastSpace_ = static_cast<int>(i);
        }
    }

    // Breaks at the last space, unless only spaces precede it: leading spaces open no empty line.
    void breakAtLastSpace()
    {
        auto space = static_cast<size_t>(lastSpace_);
        bool blankBefore = std::all_of(current_.begin(), current_.begin() + space,
                                       [](const PlacedGlyph& g) { return isSpace(g.codepoint); });
        finish(blankBefore ? current_.size() : space);
    }

    const TextMetrics& metrics_;
    float wrapWidth_;
    std::vector<PlacedGlyph> current_;
    std::vector<Line> lines_;
    float pen_ = 0;
    int lastSpace_ = -1;
    char32_t previous_ = 0;
};

} // namespace

TextLayout layoutText(std::u32string_view text, const TextMetrics& metrics,
                      const TextLayoutOptions& options)
{
    LineBreaker breaker(metrics, std::max(options.wrapWidth, 0.f));
    for (char32_t c : text) breaker.add(c);
    std::vector<Line> lines = breaker.take(!text.empty());

    TextLayout layout;
    layout.lineCount = static_cast<int>(lines.size());
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    float lineHeight = options.lineHeight > 0 ? options.lineHeight : metrics.lineHeight();
    float textHeight = lineHeight * static_cast<float>(lines.size());
    layout.width = options.wrapWidth > 0 ? options.wrapWidth : widest;
    layout.height = options.boxHeight > 0 ? options.boxHeight : textHeight;

    // The font's ink box sits in the middle of each line's height.
    float top = layout.height - (layout.height - textHeight) * factor(options.vAlignment);
    float inkHeight = metrics.ascender() - metrics.descender();
    // With a line height of 20, an ascender of 12 and a descender of -4, the ink is 16 high and
    // the baseline lies 14 below the line's top, which leaves 2 above and 2 below.
    float baseline = top - (lineHeight - inkHeight) / 2 - metrics.ascender();
    for (const Line& line : lines) {
        float x = (layout.width - line.width) * factor(options.hAlignment);
        for (const PlacedGlyph& g : line.glyphs) {
            layout.glyphs.push_back({g.codepoint, x + g.penX, baseline});
        }
        baseline -= lineHeight;
    }
    return layout;
}

} // namespace engine
