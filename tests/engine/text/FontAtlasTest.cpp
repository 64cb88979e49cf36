#include "engine/text/FontAtlas.h"
#include "engine/base/Counters.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Utf8.h"
#include "support/common/GLTestContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::shared_ptr<const std::string> ptSansBold()
{
    std::ifstream in("/usr/share/fonts/truetype/paratype/PTS75F.ttf", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::make_shared<const std::string>(bytes.str());
}

engine::Ref<engine::FontAtlas> atlasAt(float points)
{
    auto face = engine::FontFace::create(ptSansBold(), static_cast<int>(points * 64));
    return engine::createWith<engine::FontAtlas>(std::move(face), nullptr, 2048);
}

TEST(FontAtlas, RefusesBytesThatAreNoFont)
{
    EXPECT_EQ(engine::FontFace::create(std::make_shared<const std::string>("not a font"), 768),
              nullptr);
    EXPECT_EQ(engine::createWith<engine::FontAtlas>(nullptr, nullptr, 2048), nullptr);
}

TEST(FontAtlas, DrawsEachGlyphOnceAndOutlinesLarger)
{
    auto atlas = atlasAt(12);
    ASSERT_TRUE(atlas);
    auto before = engine::CounterSnapshot::take();
    for (char32_t c : engine::decodeUtf8("Жж Жж")) atlas->glyph(c);
    EXPECT_EQ((engine::CounterSnapshot::take() - before).glyphRenders, 2u); // space has no picture
    EXPECT_EQ(atlas->glyph(U' '), nullptr);

    const engine::AtlasGlyph plain = *atlas->glyph(U'Ж');
    const engine::AtlasGlyph outlined = *atlas->glyph(U'Ж', 2 * 64);
    EXPECT_NEAR(outlined.width, plain.width + 4, 1);
    EXPECT_NEAR(outlined.left, plain.left - 2, 1);
    EXPECT_NE(outlined.x + outlined.y * 10000, plain.x + plain.y * 10000);

    // The picture holds the glyph's coverage, white and premultiplied.
    bool inked = false;
    for (int row = 0; row < plain.height; ++row) {
        for (int col = 0; col < plain.width; ++col) {
            const uint8_t* p =
                &atlas->pixels()[((plain.y + row) * atlas->width() + plain.x + col) * 4];
            inked |= p[3] > 200;
            EXPECT_TRUE(p[0] == p[3] && p[1] == p[3] && p[2] == p[3]);
        }
    }
    EXPECT_TRUE(inked);
}

TEST(FontAtlas, GrowsWhenFullAndTellsByItsGeneration)
{
    auto atlas = atlasAt(40);
    ASSERT_TRUE(atlas);
    const int firstHeight = atlas->height();
    const uint32_t firstGeneration = atlas->generation();
    for (int outline : {0, 3 * 64}) {
        for (char32_t c = U'A'; c <= U'z'; ++c) atlas->glyph(c, outline);
        for (char32_t c = 0x410; c < 0x450; ++c) atlas->glyph(c, outline);
    }
    EXPECT_GT(atlas->height(), firstHeight);
    EXPECT_NE(atlas->generation(), firstGeneration);
    // Glyphs placed before the growth stay where they were.
    const engine::AtlasGlyph a = *atlas->glyph(U'A');
    EXPECT_GE(a.y, 0);
    EXPECT_LT(a.y + a.height, firstHeight);
}

TEST(FontAtlas, FractionalSizesHaveTheirOwnMetrics)
{
    auto small = atlasAt(7), half = atlasAt(7.5f), large = atlasAt(8);
    float word[3] = {};
    engine::Ref<engine::FontAtlas> atlases[] = {small, half, large};
    for (int i = 0; i < 3; ++i) {
        for (char32_t c : engine::decodeUtf8("Привет, Ёлка")) word[i] += atlases[i]->advance(c);
    }
    EXPECT_LT(word[0], word[1]);
    EXPECT_LT(word[1], word[2]);
    EXPECT_GT(half->lineHeight(), small->lineHeight());
}

// Where the atlas says a glyph lies, the texture shows it: each inked pixel comes out white.
// Returns the inked pixels, or -1 when one of them does not show.
int inkShownByTexture(testsupport::SceneRenderer& scene, const engine::FontAtlas& atlas,
                      engine::Texture2D* texture, const engine::AtlasGlyph& glyph)
{
    engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
    if (!sprite) return -1;
    sprite->setAnchorPoint({0, 0});
    scene.render(*sprite);
    int inked = 0, matched = 0;
    for (int row = 0; row < glyph.height; ++row) {
        for (int col = 0; col < glyph.width; ++col) {
            const int x = glyph.x + col, y = glyph.y + row;
            if (atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3] < 250)
                continue;
            ++inked;
            matched += scene.pixel(x, atlas.height() - 1 - y).r > 240;
        }
    }
    return matched == inked ? inked : -1;
}

// A window's first frame brings new glyphs to many atlases, and each goes to GL again: only the
// shelves drawn so far, straight from the atlas's pixels, and the glyphs show from the texture.
TEST(FontAtlas, UploadsOnlyTheShelvesItHasDrawn)
{
    testsupport::SceneRenderer scene(512, 256);
    ASSERT_TRUE(scene.ready()) << scene.error();
    auto atlas = atlasAt(20);
    ASSERT_TRUE(atlas);
    for (char32_t c : engine::decodeUtf8("Ab")) atlas->glyph(c);
    const engine::AtlasGlyph a = *atlas->glyph(U'A');
    ASSERT_EQ(atlas->height(), 256);
    EXPECT_LE(a.y + a.height, atlas->filledRows());
    EXPECT_LT(atlas->filledRows(), atlas->height() / 4);

    const auto before = engine::CounterSnapshot::take();
    engine::Texture2D* texture = atlas->texture();
    ASSERT_TRUE(texture);
    const auto spent = engine::CounterSnapshot::take() - before;
    EXPECT_EQ(spent.textureUploads, 1u);
    EXPECT_EQ(spent.textureUploadBytes, static_cast<uint64_t>(atlas->width()) *
                                            static_cast<uint64_t>(atlas->filledRows()) * 4);
    EXPECT_EQ(atlas->texture(), texture); // nothing new drawn: no upload
    EXPECT_GT(inkShownByTexture(scene, *atlas, texture, a), 10);
}

// Glyphs added after a frame go into the texture between frames, as the rows they took alone;
// glyphs added while a frame draws come in a new texture, since quads of that frame may still
// sample the old one; and an atlas that grew needs a texture of its new size.
TEST(FontAtlas, TakesNewGlyphsInPlaceBetweenFrames)
{
    testsupport::SceneRenderer scene(512, 512); // the atlas grows to 512 rows
    ASSERT_TRUE(scene.ready()) << scene.error();
    auto atlas = atlasAt(20);
    ASSERT_TRUE(atlas);
    for (char32_t c = U'A'; c <= U'z'; ++c) atlas->glyph(c); // more than one shelf
    engine::Texture2D* texture = atlas->texture();
    ASSERT_TRUE(texture);

    const engine::AtlasGlyph zhe = *atlas->glyph(U'Ж');
    ASSERT_GT(zhe.y, 1); // on a later shelf: the rows written start below the top
    const auto before = engine::CounterSnapshot::take();
    atlas->updateTexture();
    EXPECT_EQ(atlas->texture(), texture);
    const auto spent = engine::CounterSnapshot::take() - before;
    EXPECT_EQ(spent.textureUploads, 1u);
    EXPECT_EQ(spent.textureUploadBytes,
              static_cast<uint64_t>(atlas->width()) * (atlas->filledRows() - zhe.y) * 4);
    EXPECT_GT(inkShownByTexture(scene, *atlas, texture, zhe), 10);
    EXPECT_GT(inkShownByTexture(scene, *atlas, texture, *atlas->glyph(U'A')), 10);

    atlas->glyph(U'Ы');
    engine::Texture2D* replaced = atlas->texture();
    EXPECT_NE(replaced, texture);
    EXPECT_GT(inkShownByTexture(scene, *atlas, replaced, *atlas->glyph(U'Ы')), 10);

    const int height = atlas->height();
    for (char32_t c = U'A'; atlas->height() == height && c < 0x500; ++c) atlas->glyph(c, 3 * 64);
    ASSERT_GT(atlas->height(), height);
    atlas->updateTexture();
    engine::Texture2D* grown = atlas->texture();
    EXPECT_NE(grown, replaced);
    EXPECT_EQ(grown->getPixelsHigh(), atlas->height());
    EXPECT_GT(inkShownByTexture(scene, *atlas, grown, *atlas->glyph(U'A', 3 * 64)), 10);
}

} // namespace
