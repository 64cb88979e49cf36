#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A glyph's picture as FreeType drew it: coverage bytes, one per pixel, rows top to bottom. left
// and top place the picture against the pen on the baseline (y up), in pixels.
struct GlyphBitmap
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;
};

// One TrueType face at one pixel size. The font file's bytes are shared by every size of the same
// file, since FreeType reads them in place. Sizes are in 1/64 pixel so that fractional point sizes
// (7.5 at scale 1) keep their own metrics. Only the frame thread uses faces.
class FontFace
{
public:
    // Null when the bytes are no font FreeType can read.
    static std::unique_ptr<FontFace> create(std::shared_ptr<const std::string> fontData,
                                            int size64);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool hasGlyph(char32_t codepoint) const;
    // Horizontal pen advance in pixels; measuring renders nothing.
    float advance(char32_t codepoint) const;
    float kerning(char32_t left, char32_t right) const;
    // Draws a glyph, outlined by outline64 (1/64 pixel) when that is above 0: the outline picture
    // is the glyph grown by that much on every side. False when the face has no such glyph.
    bool render(char32_t codepoint, int outline64, GlyphBitmap& out) const;

    // Vertical metrics in pixels, y up from the baseline (descender is negative).
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }

private:
    FontFace() = default;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    float ascender_ = 0;
    float descender_ = 0;
    float lineHeight_ = 0;
};

} // namespace engine
