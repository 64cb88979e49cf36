/*
 * Wraps FreeType so that one face at one size answers glyph lookups, advances, kerning and
 * coverage pictures. create opens the face over the shared bytes and sets its size once; the later
 * calls reuse that face and its single glyph slot, so each takes its result out before another
 * load overwrites it. Plain glyphs are rendered in the slot, outlined ones in a copy of it, and
 * both end in copyBitmap.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

// The FreeType library lives for the process and is never shut down: faces kept by the font
// cache, itself never destroyed, may outlive any exit-time destructor order.
FT_Library library()
{
    // Made on the first call. A failed start stays null, and create then returns null for every
    // font.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT;

void copyBitmap(const FT_Bitmap& bitmap, GlyphBitmap& out)
{
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int row = 0; row < out.height; ++row) {
        // pitch is the byte distance between source rows and may exceed the width, so rows are
        // copied one by one into the tightly packed coverage.
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        std::copy(source, source + out.width, out.coverage.begin() + row * out.width);
    }
}

} // namespace

struct FontFace::Impl
{
    std::shared_ptr<const std::string> data; // FreeType reads the bytes in place
    FT_Face face = nullptr;
    mutable std::unordered_map<char32_t, float> advances;

    // The body runs before the members are destroyed, so the face closes while its bytes are still
    // alive.
    ~Impl()
    {
        if (face) FT_Done_Face(face);
    }
};

std::unique_ptr<FontFace> FontFace::create(std::shared_ptr<const std::string> fontData, int size64)
{
    if (!fontData || fontData->empty() || size64 <= 0 || !library()) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->data = std::move(fontData);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(impl->data->data());
    if (FT_New_Memory_Face(library(), bytes, static_cast<FT_Long>(impl->data->size()), 0,
                           &impl->face) != 0) {
        // Keeps ~Impl from closing a face that was never opened.
        impl->face = nullptr;
        return nullptr;
    }
    // At 72 dpi a point is a pixel, so size64 is in 1/64 pixel: 480 gives 7.5 pixels. A width of 0
    // means the same as the height.
    if (!FT_IS_SCALABLE(impl->face) || FT_Set_Char_Size(impl->face, 0, size64, 72, 72) != 0) {
        return nullptr;
    }
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);

    std::unique_ptr<FontFace> face(new FontFace());
    const FT_Size_Metrics& metrics = impl->face->size->metrics;
    face->ascender_ = metrics.ascender / 64.f;
    face->descender_ = metrics.descender / 64.f;
    face->lineHeight_ = metrics.height / 64.f;
    face->impl_ = std::move(impl);
    return face;
}

FontFace::~FontFace() = default;

bool FontFace::hasGlyph(char32_t codepoint) const
{
    return FT_Get_Char_Index(impl_->face, codepoint) != 0;
}

float FontFace::advance(char32_t codepoint) const
{
    // Unknown characters measure as the face's missing-glyph box (index 0), and a failed load is
    // remembered as 0.
    auto found = impl_->advances.find(codepoint);
    if (found != impl_->advances.end()) return found->second;
    float advance = 0;
    FT_UInt index = FT_Get_Char_Index(impl_->face, codepoint);
    if (FT_Load_Glyph(impl_->face, index, kLoadFlags) == 0) {
        // A 16.16 fixed-point number: 491520 reads as 7.5 pixels.
        advance = impl_->face->glyph->linearHoriAdvance / 65536.f; // unrounded
    }
    impl_->advances.emplace(codepoint, advance);
    return advance;
}

float FontFace::kerning(char32_t left, char32_t right) const
{
    if (!FT_HAS_KERNING(impl_->face)) return 0;
    FT_Vector delta{};
    FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, left),
                   FT_Get_Char_Index(impl_->face, right), FT_KERNING_DEFAULT, &delta);
    return delta.x / 64.f;
}

bool FontFace::render(char32_t codepoint, int outline64, GlyphBitmap& out) const
{
    FT_Face face = impl_->face;
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // Refused here, so that the missing-glyph box is not drawn.
    if (index == 0) return false;
    if (outline64 <= 0) {
        if (FT_Load_Glyph(face, index, kLoadFlags | FT_LOAD_RENDER) != 0) return false;
        copyBitmap(face->glyph->bitmap, out);
        out.left = face->glyph->bitmap_left;
        out.top = face->glyph->bitmap_top;
        return true;
    }

    // The outline is the glyph's contour stroked on both sides and filled, which grows the
    // picture by the stroke radius all round; the fill is drawn over it.
    if (FT_Load_Glyph(face, index, kLoadFlags | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    // A copy of the slot's outline, owned by this function until FT_Done_Glyph.
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(library(), &stroker);
    // The radius is in 1/64 pixel: 96 grows the glyph by 1.5 pixels on each side.
    FT_Stroker_Set(stroker, outline64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // With a last argument of 1, each call frees the glyph it replaces, and only on success, so
    // exactly one glyph is left to release below either way.
    bool ok = FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 &&
              FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (ok) {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        copyBitmap(bitmapGlyph->bitmap, out);
        out.left = bitmapGlyph->left;
        out.top = bitmapGlyph->top;
    }
    FT_Stroker_Done(stroker);
    FT_Done_Glyph(glyph);
    return ok;
}

} // namespace engine
