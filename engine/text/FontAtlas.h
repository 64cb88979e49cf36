#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Texture2D;

// Where a drawn glyph sits in its atlas and how it sits against the pen, in pixels.
struct AtlasGlyph
{
    int x = 0; // atlas pixels, top-left of the picture
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0; // from the pen to the picture's left edge
    int top = 0;  // from the baseline up to the picture's top edge
};

// Every glyph drawn so far of one font at one pixel size, packed into one picture, so that all the
// labels of that font and size draw from one texture and a steady frame renders no glyph. Outlined
// glyphs live in the same picture beside the plain ones (a label's outline, shadow and fill then
// share one batch). Characters the font lacks come from the fallback face, also into this atlas.
//
// The picture is white with premultiplied coverage in every channel, so the ordinary sprite shader
// tints it by the vertex colour. It grows by doubling its height; when it is full at the largest
// size it starts over, and its generation changes: labels compare it to know that their texture
// coordinates went stale.
class FontAtlas : public Object, public TextMetrics
{
public:
    FontAtlas();
    ~FontAtlas() override;

    // fallback may be null. Takes the faces.
    bool init(std::unique_ptr<FontFace> face, std::unique_ptr<FontFace> fallback,
              int maxTextureSize = 2048);

    // The face whose glyph is used for a character: the font's own, else the fallback's.
    const FontFace& faceFor(char32_t codepoint) const;
    const FontFace& face() const { return *face_; }
    float advance(char32_t codepoint) const override
    {
        return faceFor(codepoint).advance(codepoint);
    }
    float kerning(char32_t left, char32_t right) const override;
    float ascender() const override { return face_->ascender(); }
    float descender() const override { return face_->descender(); }
    float lineHeight() const override { return face_->lineHeight(); }

    // The glyph's place in the atlas, drawing it on first use (Counters::glyphRenders). Null for
    // characters without a picture (spaces, or missing from both faces).
    const AtlasGlyph* glyph(char32_t codepoint, int outline64 = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t generation() const { return generation_; }
    // RGBA, rows top to bottom.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // The picture on the GPU, uploaded again only after glyphs were added. Within a frame, quads
    // already batched may still sample the texture, so glyphs added then come in a new texture,
    // the old one living until the frame's end.
    Texture2D* texture();
    // Between frames, when no quad of the texture waits to be drawn: the glyphs added since it
    // took the pixels go into it in place, the rows they took alone (a new texture when the atlas
    // grew). Labels draw their glyphs into the atlas as their text changes, so that a frame finds
    // its atlases ready and writes no texture while it draws.
    void updateTexture();
    // The rows from the top that hold glyphs (with their padding); the rest is blank.
    int filledRows() const;

private:
    struct Key
    {
        char32_t codepoint;
        int outline64;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& k) const
        {
            return std::hash<uint64_t>()((uint64_t(k.codepoint) << 20) ^ uint64_t(k.outline64));
        }
    };
    struct Entry
    {
        bool drawn = false; // false: nothing to draw (blank or missing)
        AtlasGlyph glyph;
    };

    bool place(int w, int h, int& x, int& y);
    void reset();
    void makeTexture();

    std::unique_ptr<FontFace> face_;
    std::unique_ptr<FontFace> fallback_;
    std::unordered_map<Key, Entry, KeyHash> glyphs_;
    int maxSize_ = 2048;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    // Shelf packing: rows of glyphs, left to right.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint32_t generation_ = 1;
    bool textureStale_ = true;
    int staleFromRow_ = 0; // the first row written since the texture took the pixels
    Ref<Texture2D> texture_;
};

} // namespace engine
