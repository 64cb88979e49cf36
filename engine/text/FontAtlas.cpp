#include "engine/text/FontAtlas.h"

#include <algorithm>

#include "engine/base/Counters.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr int kWidth = 512;
constexpr int kFirstHeight = 256;
constexpr int kPadding = 1; // keeps neighbours out of a glyph's filtered edge
} // namespace

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

Texture2D* FontAtlas::texture()
{
    if (textureStale_ || !texture_) {
        // Quads of this frame already batched may still name the old texture: it lives on
        // until the frame's end.
        if (texture_) {
            texture_->retain();
            texture_->autorelease();
        }
        makeTexture();
    }
    return texture_.get();
}

void FontAtlas::updateTexture()
{
    if (!textureStale_ || !texture_) return; // never drawn: made at the first draw
    if (texture_->getPixelsWide() != width_ || texture_->getPixelsHigh() != height_) {
        makeTexture();
        return;
    }
    // New glyphs only fill space that no quad samples yet, so the rows they took are all that
    // changes. Writing a texture while a frame draws would make the driver finish what the frame
    // has drawn so far first; between frames, a window's first glyphs in a dozen atlases cost a
    // few rows each instead of a new texture of each atlas's whole size.
    texture_->updateRows(pixels_.data(), staleFromRow_, filledRows() - staleFromRow_);
    textureStale_ = false;
    staleFromRow_ = height_;
}

void FontAtlas::makeTexture()
{
    // Straight from the atlas's own pixels, and only the shelves drawn so far: below them nothing
    // is ever sampled.
    texture_ = Texture2D::createWithTopRows(pixels_.data(), width_, height_, filledRows(), true);
    textureStale_ = false;
    staleFromRow_ = height_;
}

bool FontAtlas::init(std::unique_ptr<FontFace> face, std::unique_ptr<FontFace> fallback,
                     int maxTextureSize)
{
    if (!face) return false;
    face_ = std::move(face);
    fallback_ = std::move(fallback);
    maxSize_ = std::max(maxTextureSize, kWidth);
    width_ = kWidth;
    reset();
    return true;
}

const FontFace& FontAtlas::faceFor(char32_t codepoint) const
{
    if (fallback_ && !face_->hasGlyph(codepoint) && fallback_->hasGlyph(codepoint)) {
        return *fallback_;
    }
    return *face_;
}

float FontAtlas::kerning(char32_t left, char32_t right) const
{
    const FontFace& face = faceFor(left);
    return &face == &faceFor(right) ? face.kerning(left, right) : 0.f;
}

const AtlasGlyph* FontAtlas::glyph(char32_t codepoint, int outline64)
{
    Key key{codepoint, std::max(outline64, 0)};
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second.drawn ? &found->second.glyph : nullptr;

    GlyphBitmap bitmap;
    Entry entry;
    if (faceFor(codepoint).render(codepoint, key.outline64, bitmap) && bitmap.width > 0 &&
        bitmap.height > 0) {
        ++Counters::shared().glyphRenders;
        int x = 0, y = 0;
        if (!place(bitmap.width, bitmap.height, x, y)) {
            // Full at the largest size: start over. Glyphs handed out so far are stale, and the
            // caller's layout is rebuilt when it sees the new generation.
            reset();
            if (!place(bitmap.width, bitmap.height, x, y)) return nullptr; // larger than a page
        }
        for (int row = 0; row < bitmap.height; ++row) {
            uint8_t* target = &pixels_[(static_cast<size_t>(y + row) * width_ + x) * 4];
            const uint8_t* source = &bitmap.coverage[static_cast<size_t>(row) * bitmap.width];
            for (int column = 0; column < bitmap.width; ++column, target += 4) {
                std::fill(target, target + 4, source[column]);
            }
        }
        entry.drawn = true;
        entry.glyph = {x, y, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
        textureStale_ = true;
        staleFromRow_ = std::min(staleFromRow_, y);
    }
    auto inserted = glyphs_.emplace(key, entry).first;
    return inserted->second.drawn ? &inserted->second.glyph : nullptr;
}

int FontAtlas::filledRows() const
{
    return std::min(height_, shelfY_ + shelfHeight_ + kPadding);
}

bool FontAtlas::place(int w, int h, int& x, int& y)
{
    if (w + kPadding > width_) return false;
    if (shelfX_ + w + kPadding > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kPadding > height_) {
        if (height_ * 2 > maxSize_) return false;
        // Doubling the height keeps every placed glyph where it is; only the texture
        // coordinates, which are relative to the height, change.
        height_ *= 2;
        pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
        ++generation_;
    }
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

void FontAtlas::reset()
{
    glyphs_.clear();
    height_ = kFirstHeight;
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    textureStale_ = true;
    staleFromRow_ = 0;
}

} // namespace engine
