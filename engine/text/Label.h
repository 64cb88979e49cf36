#pragma once

#include <string>
#include <vector>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {

// Text in a TrueType font, UTF-8, drawn from the shared glyph atlas of its font and size at the
// content scale, so it is sharp on every screen. Its content size is known as soon as the text or
// any setting changes, since layouts chain on label widths; setting the text it already shows
// costs nothing.
//
// A box of width w wraps the text to w (height 0: as tall as the text needs); the alignments
// place the lines within it. The fill colour is the text's own and is multiplied by the node's
// colour and opacity, which are the usual tint. A shadow is the text again at an offset, in a
// colour of its own; an outline is each glyph grown by a stroke, under the fill. Everything a
// label draws comes from one texture and goes to the renderer as one batch. Its glyphs go into the
// atlas as soon as the text or the outline changes, before any frame draws them, so that the
// atlases take a frame's new glyphs before the frame hands them to GL.
class Label : public Node
{
public:
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions = Size::ZERO,
                         TextHAlignment hAlignment = TextHAlignment::kLeft,
                         TextVAlignment vAlignment = TextVAlignment::kTop);
    using Node::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize,
              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Points; fractions such as 7.5 are kept.
    void setFontSize(float points);
    float getFontSize() const { return fontSize_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }

    // The box in points. A width of 0 keeps lines whole; a height of 0 fits the text.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions({width, dimensions_.height}); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlignment_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // Distance between baselines in points; 0 for the font's own.
    void setLineHeight(float points);
    float getLineHeight() const;
    int getLineCount() const { return lineCount_; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // offset in points (y up); the colour's alpha is the shadow's opacity.
    void enableShadow(const Color4B& color = {0, 0, 0, 128}, const Size& offset = {2, -2});
    void disableShadow();
    bool isShadowEnabled() const { return shadow_; }
    // size in points, capped to a tenth of the font size (at least one point): larger strokes
    // given by callers would swallow the letters.
    void enableOutline(const Color4B& color, float size = 1);
    void disableOutline();
    float getOutlineSize() const { return outline_ ? outlineSize_ : 0; }
    static float maxOutlineSize(float fontSize);

    // Whether a font could be read: the label then has a glyph atlas to draw from, shared with
    // every label of its font and size.
    bool hasFont() const { return atlas_ != nullptr; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;

protected:
    Label();
    ~Label() override;

    void updateColor() override;

private:
    // Lays the text out again and sets the content size; the quads follow at the next draw.
    void relayout();
    void drawGlyphsIntoAtlas();
    void buildQuads();
    void addGlyphQuads(const PlacedGlyph& glyph, int outline64, Vec2 offsetInPixels, Color4B color);
    Color4B tinted(Color4B color) const;

    std::string text_;
    std::u32string codepoints_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::kLeft;
    TextVAlignment vAlignment_ = TextVAlignment::kTop;
    float lineHeight_ = 0;
    int lineCount_ = 0;

    Color4B textColor_{255, 255, 255, 255};
    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 128};
    Size shadowOffset_;
    bool outline_ = false;
    Color4B outlineColor_{0, 0, 0, 255};
    float outlineSize_ = 0;
    BlendFunc blend_;

    Ref<FontAtlas> atlas_;
    float scale_ = 1; // pixels per point the layout was made for
    TextLayout layout_;
    // Quads, in passes: shadow, outline, fill. Each quad's colour pass is kept to recolour.
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<uint8_t> quadPass_;
    bool quadsDirty_ = true;
    uint32_t atlasGeneration_ = 0;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
};

// The size in points that a text takes in a font at a size, wrapped to width when it is above 0:
// what a label of that text would measure. For the platform's text-measuring helper.
Size measureText(const std::string& text, const std::string& fontFile, float fontSize,
                 float width = 0);

} // namespace engine
