/*
 * Lays text out against a shared font atlas and draws it as textured quads: shadow, then outline,
 * then fill. Changes to text, font, size or box go through relayout, which works in pixels and
 * reports the node's size in points. Shadow and outline changes only mark the quads for
 * rebuilding, and a new text colour rewrites vertex colours in place. draw rebuilds the quads when
 * they are marked or when the atlas's generation has moved since they were built.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontCache.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// The values index the colour array in updateColor, so both must keep the same order.
enum Pass : uint8_t { kShadowPass, kOutlinePass, kFillPass };

// Indices are 16 bits: a label holds at most this many quads (over 5,000 glyphs in all passes).
constexpr size_t kMaxQuads = 65536 / 4;

// Pixels to 1/64 pixel, the unit of outline widths in the atlas: 1.5 gives 96.
int to64(float pixels)
{
    return static_cast<int>(std::lround(pixels * 64));
}

} // namespace

Label::Label() = default;
Label::~Label() = default;

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createWith<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize,
                 const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    text_ = text;
    codepoints_ = decodeUtf8(text);
    fontFile_ = fontFile;
    fontSize_ = std::max(fontSize, 0.f);
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Reads all the fields set above, so it comes last.
    relayout();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    codepoints_ = decodeUtf8(text);
    relayout();
}

void Label::setFontSize(float points)
{
    points = std::max(points, 0.f);
    if (points == fontSize_) return;
    fontSize_ = points;
    // The limit follows the font size: an outline of 4 at size 40 becomes 2 at size 20. Going back
    // to 40 leaves it at 2.
    if (outline_) outlineSize_ = std::min(outlineSize_, maxOutlineSize(fontSize_));
    relayout();
}

void Label::setFontFile(const std::string& fontFile)
{
    if (fontFile == fontFile_) return;
    fontFile_ = fontFile;
    relayout();
}

void Label::setDimensions(const Size& dimensions)
{
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    if (h == hAlignment_ && v == vAlignment_) return;
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
}

void Label::setLineHeight(float points)
{
    points = std::max(points, 0.f);
    if (points == lineHeight_) return;
    lineHeight_ = points;
    relayout();
}

float Label::getLineHeight() const
{
    // A stored 0 means the font's own line height, which the atlas gives in pixels. Without an
    // atlas the result is 0.
    if (lineHeight_ > 0 || !atlas_) return lineHeight_;
    return atlas_->lineHeight() / scale_;
}

void Label::setTextColor(const Color4B& color)
{
    if (color == textColor_) return;
    textColor_ = color;
    // Colours do not affect where glyphs sit, so no new layout or quads are needed.
    updateColor();
}

void Label::enableShadow(const Color4B& color, const Size& offset)
{
    if (shadow_ && color == shadowColor_ && offset == shadowOffset_) return;
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    // No glyphs need drawing here: the shadow uses pictures that the fill or the outline already
    // put into the atlas.
    quadsDirty_ = true;
}

void Label::disableShadow()
{
    if (!shadow_) return;
    shadow_ = false;
    quadsDirty_ = true;
}

float Label::maxOutlineSize(float fontSize)
{
    // A tenth of the font size but at least 1 point: 24 allows 2.4, and 8 allows 1.
    return std::max(1.f, fontSize / 10);
}

void Label::enableOutline(const Color4B& color, float size)
{
    // A size of 0 or less switches the outline off.
    size = std::clamp(size, 0.f, maxOutlineSize(fontSize_));
    if (size <= 0) {
        disableOutline();
        return;
    }
    if (outline_ && color == outlineColor_ && size == outlineSize_) return;
    outline_ = true;
    outlineColor_ = color;
    outlineSize_ = size;
    quadsDirty_ = true;
    // An outlined glyph is an atlas entry of its own for each width, so a new width needs new
    // pictures.
    drawGlyphsIntoAtlas();
}

void Label::disableOutline()
{
    if (!outline_) return;
    outline_ = false;
    quadsDirty_ = true;
}

void Label::relayout()
{
    // Kept so that draw can notice a changed content scale.
    scale_ = Texture2D::contentScale();
    // The atlas is made for the real pixel size: 12 points at scale 2 use a 24 pixel atlas.
    atlas_ = fontSize_ > 0 ? FontCache::shared().atlas(fontFile_, fontSize_ * scale_) : nullptr;
    layout_ = {};
    if (atlas_) {
        TextLayoutOptions options;
        options.wrapWidth = dimensions_.width * scale_;
        options.boxHeight = dimensions_.height * scale_;
        options.lineHeight = lineHeight_ * scale_;
        options.hAlignment = hAlignment_;
        options.vAlignment = vAlignment_;
        layout_ = layoutText(codepoints_, *atlas_, options);
    }
    lineCount_ = layout_.lineCount;
    Size size{layout_.width / scale_, layout_.height / scale_};
    // With no atlas there is nothing to measure, so the node takes the requested box as its size.
    if (!atlas_) size = dimensions_;
    Node::setContentSize(size);
    quadsDirty_ = true;
    drawGlyphsIntoAtlas();
}

// The shadow draws the outlined glyphs when there is an outline, else the plain ones.
void Label::drawGlyphsIntoAtlas()
{
    if (!atlas_) return;
    // The returned places are ignored: a later call may restart the atlas and make them stale.
    // Glyphs already there cost one lookup.
    const int outline64 = outline_ ? to64(outlineSize_ * scale_) : 0;
    for (const PlacedGlyph& g : layout_.glyphs) {
        atlas_->glyph(g.codepoint);
        if (outline64 > 0) atlas_->glyph(g.codepoint, outline64);
    }
}

Color4B Label::tinted(Color4B color) const
{
    const Color3B& tint = getDisplayedColor();
    // Adding 127 rounds to the nearest value: 3 * 128 gives 511 / 255 = 2, where plain division
    // would give 1. Opacity goes into alpha before premultiplying, so that it dims the colour
    // channels too.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    return premultiplied({mul(color.r, tint.r), mul(color.g, tint.g), mul(color.b, tint.b),
                          mul(color.a, getDisplayedOpacity())});
}

void Label::addGlyphQuads(const PlacedGlyph& placed, int outline64, Vec2 offsetInPixels,
                          Color4B color)
{
    const AtlasGlyph* glyph = atlas_->glyph(placed.codepoint, outline64);
    // Blank characters add no quad. Quads past the limit are dropped, because the last allowed one
    // starts at vertex 65532 and its last index, 65535, is the largest that fits.
    if (!glyph || vertices_.size() / 4 >= kMaxQuads) return;
    // Whole pixels, so that glyphs are drawn as they were rasterised.
    float x0 = std::round(placed.penX + offsetInPixels.x) + glyph->left;
    // top counts up from the baseline: baseline 20.4, top 9 and height 12 give y1 = 29 and y0 =
    // 17.
    float y1 = std::round(placed.baseline + offsetInPixels.y) + glyph->top;
    float x1 = x0 + glyph->width;
    float y0 = y1 - glyph->height;
    float w = static_cast<float>(atlas_->width());
    float h = static_cast<float>(atlas_->height());
    float u0 = glyph->x / w, u1 = (glyph->x + glyph->width) / w;
    float v0 = glyph->y / h, v1 = (glyph->y + glyph->height) / h; // rows from the top
    Color4B c = tinted(color);
    auto first = static_cast<uint16_t>(vertices_.size());
    // Corners go bottom left, bottom right, top left, top right. The bottom ones take v1, since
    // atlas rows run down while y runs up. Dividing by the scale turns pixels back into points.
    vertices_.push_back({x0 / scale_, y0 / scale_, 0, c, u0, v1});
    vertices_.push_back({x1 / scale_, y0 / scale_, 0, c, u1, v1});
    vertices_.push_back({x0 / scale_, y1 / scale_, 0, c, u0, v0});
    vertices_.push_back({x1 / scale_, y1 / scale_, 0, c, u1, v0});
    // Two triangles sharing a diagonal, wound the same way: first = 8 gives 8, 9, 10 and 10, 9,
    // 11.
    indices_.insert(indices_.end(),
                    {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                     static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 1),
                     static_cast<uint16_t>(first + 3)});
}

void Label::buildQuads()
{
    quadsDirty_ = false;
    vertices_.clear();
    indices_.clear();
    quadPass_.clear();
    if (!atlas_) return;
    const int outline64 = outline_ ? to64(outlineSize_ * scale_) : 0;
    struct PassSpec
    {
        Pass pass;
        bool on;
        int outline64;
        Vec2 offset;
        Color4B color;
    };
    // Array order is paint order, so the fill lands on top. The shadow takes the outline's width
    // to match the outlined shape, while the fill always uses plain glyphs.
    const PassSpec passes[] = {
        {kShadowPass, shadow_, outline64, shadowOffset_.toVec2() * scale_, shadowColor_},
        {kOutlinePass, outline_, outline64, {}, outlineColor_},
        {kFillPass, true, 0, {}, textColor_},
    };
    // Every glyph first (drawn already, unless the atlas started over since): the atlas may grow
    // meanwhile, which moves texture coordinates.
    drawGlyphsIntoAtlas();
    for (const PassSpec& pass : passes) {
        if (!pass.on) continue;
        for (const PlacedGlyph& g : layout_.glyphs) {
            size_t before = vertices_.size();
            addGlyphQuads(g, pass.outline64, pass.offset, pass.color);
            // One entry per quad really added, so that entry i describes vertices 4i to 4i + 3, as
            // updateColor expects.
            if (vertices_.size() != before) quadPass_.push_back(pass.pass);
        }
    }
    atlasGeneration_ = atlas_->generation();
}

// Recolours existing quads by their recorded pass, leaving positions and texture coordinates
// alone. Each colour is tinted once, not per vertex.
void Label::updateColor()
{
    const Color4B colors[] = {tinted(shadowColor_), tinted(outlineColor_), tinted(textColor_)};
    for (size_t quad = 0; quad < quadPass_.size(); ++quad) {
        for (size_t k = 0; k < 4; ++k) vertices_[quad * 4 + k].color = colors[quadPass_[quad]];
    }
}

void Label::draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags)
{
    (void)flags;
    if (codepoints_.empty()) return;
    // Must come before the atlas checks, since a new scale selects another atlas.
    if (Texture2D::contentScale() != scale_) relayout();
    if (!atlas_) return;
    if (quadsDirty_ || atlas_->generation() != atlasGeneration_) buildQuads();
    // Text made only of blanks has a layout but no quads.
    if (indices_.empty()) return;
    // Asked for after buildQuads, which may add glyphs or grow the atlas: the texture must hold
    // the pictures and have the height that the coordinates assume.
    Texture2D* texture = atlas_->texture();
    if (!texture) return;
    RenderState state;
    state.texture = texture->getName();
    state.program = getGLProgram(); // null: the renderer's textured program
    state.blend = blend_;
    renderer.drawTriangles(vertices_.data(), vertices_.size(), indices_.data(), indices_.size(),
                           transform, state);
}

Size measureText(const std::string& text, const std::string& fontFile, float fontSize, float width)
{
    // Uses the same atlas and scale as a label of this font and size, and returns points. A
    // negative width counts as 0; a font size of 0 or less, or no readable font, measures as zero.
    float scale = Texture2D::contentScale();
    if (fontSize <= 0) return Size::ZERO;
    FontAtlas* atlas = FontCache::shared().atlas(fontFile, fontSize * scale);
    if (!atlas) return Size::ZERO;
    TextLayoutOptions options;
    options.wrapWidth = std::max(width, 0.f) * scale;
    TextLayout layout = layoutText(decodeUtf8(text), *atlas, options);
    return {layout.width / scale, layout.height / scale};
}

} // namespace engine
