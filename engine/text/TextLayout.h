#pragma once

#include <string_view>
#include <vector>

namespace engine {

enum class TextHAlignment { kLeft, kCenter, kRight };
enum class TextVAlignment { kTop, kCenter, kBottom };

// What laying out needs to know of a font, in pixels.
class TextMetrics
{
public:
    virtual ~TextMetrics() = default;
    virtual float advance(char32_t codepoint) const = 0;
    virtual float kerning(char32_t left, char32_t right) const = 0;
    virtual float ascender() const = 0;
    virtual float descender() const = 0; // negative, below the baseline
    virtual float lineHeight() const = 0;
};

struct TextLayoutOptions
{
    float wrapWidth = 0;  // pixels; 0 keeps each line whole
    float boxHeight = 0;  // pixels; 0: as tall as the text
    float lineHeight = 0; // pixels; 0: the font's own
    TextHAlignment hAlignment = TextHAlignment::kLeft;
    TextVAlignment vAlignment = TextVAlignment::kTop;
};

// A character with a picture, at its pen position on its baseline, in pixels from the box's
// bottom-left corner (y up).
struct PlacedGlyph
{
    char32_t codepoint;
    float penX;
    float baseline;
};

struct TextLayout
{
    std::vector<PlacedGlyph> glyphs; // spaces left out
    float width = 0;                 // the box: the wrap width, else the widest line
    float height = 0;                // the box height, else the lines' height
    int lineCount = 0;
};

// Breaks text into lines and places every character. Lines break at "\n" and, with a wrap width,
// at the last space that keeps the line within it (a word wider than the width breaks between
// characters). Spaces at a break are dropped and trailing spaces do not count towards a line's
// width. Lines are aligned within the box; text taller than a box overflows it by the alignment's
// side.
TextLayout layoutText(std::u32string_view text, const TextMetrics& metrics,
                      const TextLayoutOptions& options);

} // namespace engine
