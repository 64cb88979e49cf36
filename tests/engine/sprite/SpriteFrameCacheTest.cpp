/*
 * Writes small plist sheets and pictures to disk, loads them through the shared frame cache and
 * checks what comes back: the frames' numbers, the geometry and texture coordinates of sprites
 * made from them, and in one test the rendered pixels. A helper wraps frame entries in a plist,
 * and the path of the written file is then the key for loading a sheet, asking about it and
 * removing it. The cache and the director's content scale are shared between tests, so the fixture
 * empties the cache after each of its tests, and the scale test puts the factor back.
 */
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Rect;
using engine::Ref;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;
using namespace testsupport;

namespace {

// Pastes the arguments in unescaped, so the frames must already be well-formed key and dict pairs;
// an empty string gives a sheet with no frames. The default texture is the picture the fixture
// writes.
std::string sheet(const std::string& format, const std::string& frames,
                  const std::string& texture = "sheet.png")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>)" +
           frames + R"(</dict><key>metadata</key><dict><key>format</key><integer>)" + format +
           R"(</integer><key>textureFileName</key><string>)" + texture +
           R"(</string></dict></dict></plist>)";
}

class SpriteFrames : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs without a context.
        ASSERT_TRUE(context_.ready()) << context_.error();
        // The side of 32 is the divisor in the texture coordinates expected below.
        writeQuadrants("sheet.png", 32);
    }
    // Runs before the members are destroyed, so the frames are dropped while the GL context still
    // exists.
    void TearDown() override { cache_.removeSpriteFrames(); }

    GLTestContext context_{16, 16};
    SpriteFrameCache& cache_ = SpriteFrameCache::shared();
};

// Every format describes the same trimmed, rotated frame: a 10 x 6 picture cut from a 16 x 12
// original, stored turned in the sheet at (4, 2), its centre 1 right of and 2 below the original's.
TEST_F(SpriteFrames, ReadsEveryFormatWithTrimAndRotation)
{
    struct Case
    {
        const char* format;
        const char* frame;
        // False for formats 0 and 1, whose entries carry no rotation key.
        bool rotated;
    };
    // Format 0 gives the original height as -12 and the test still expects 12, so the sign must be
    // dropped. Format 3 has the same numbers under other key names.
    const Case cases[] = {
        {"0",
         "<key>f</key><dict><key>x</key><real>4</real><key>y</key><real>2</real><key>width</key>"
         "<real>10</real><key>height</key><real>6</real><key>offsetX</key><real>1</real>"
         "<key>offsetY</key><real>-2</real><key>originalWidth</key><integer>16</integer>"
         "<key>originalHeight</key><integer>-12</integer></dict>",
         false},
        {"1",
         "<key>f</key><dict><key>frame</key><string>{{4,2},{10,6}}</string><key>offset</key>"
         "<string>{1,-2}</string><key>sourceSize</key><string>{16,12}</string></dict>",
         false},
        {"2",
         "<key>f</key><dict><key>frame</key><string>{{4,2},{10,6}}</string><key>offset</key>"
         "<string>{1,-2}</string><key>rotated</key><true/><key>sourceSize</key>"
         "<string>{16,12}</string></dict>",
         true},
        {"3",
         "<key>f</key><dict><key>textureRect</key><string>{{4,2},{10,6}}</string>"
         "<key>spriteOffset</key><string>{1,-2}</string><key>textureRotated</key><true/>"
         "<key>spriteSourceSize</key><string>{16,12}</string><key>aliases</key><array>"
         "<string>alias/f</string></array></dict>",
         true},
    };
    for (const Case& c : cases) {
        const std::string plist =
            writeText(std::string("format") + c.format + ".plist", sheet(c.format, c.frame));
        ASSERT_TRUE(cache_.addSpriteFramesWithFile(plist)) << c.format;
        SpriteFrame* frame = cache_.getSpriteFrameByName("f");
        ASSERT_TRUE(frame) << c.format;
        EXPECT_EQ(frame->getRect(), Rect(4, 2, 10, 6)) << c.format;
        EXPECT_EQ(frame->getOffset(), Vec2(1, -2)) << c.format;
        EXPECT_EQ(frame->getOriginalSize(), Size(16, 12)) << c.format;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.format;

        // The sprite is as large as the original, the picture placed by the trim offset.
        Ref<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName("f");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getContentSize(), Size(16, 12));
        // The trim offset runs between centres, the sprite's from corner to corner: half the
        // trimmed space is (16 - 10) / 2 = 3 across and (12 - 6) / 2 = 3 up, which gives (4, 1).
        EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1 + 3, -2 + 3)) << c.format;
        const engine::Quad& quad = sprite->getQuad();
        // The quad is 10 x 6 whether or not the frame is rotated; rotation only changes which
        // texture corner each vertex samples.
        EXPECT_FLOAT_EQ(quad.tr.x - quad.bl.x, 10);
        EXPECT_FLOAT_EQ(quad.tr.y - quad.bl.y, 6);
        // Texture coordinates: the top-left corner of the picture is the rectangle's origin.
        EXPECT_FLOAT_EQ(c.rotated ? quad.bl.u : quad.tl.u, 4.f / 32);
        EXPECT_FLOAT_EQ(c.rotated ? quad.bl.v : quad.tl.v, 2.f / 32);
        // A turned frame takes 6 x 10 pixels in the sheet, so its u runs from 4 to 10 and ends at
        // 10/32; an unturned one ends at 14/32. The far u sits on the top-right vertex when
        // turned, because the upright right edge is stored at the bottom.
        const float farU = c.rotated ? quad.tr.u : quad.br.u;
        EXPECT_FLOAT_EQ(farU, (c.rotated ? 4.f + 6 : 4.f + 10) / 32) << c.format;
        // The next case reuses the name "f", so this one has to be gone first or a leftover frame
        // could answer for it.
        cache_.removeSpriteFramesFromFile(plist);
        EXPECT_EQ(cache_.getSpriteFrameByName("f"), nullptr);
    }
}

// A packer stores a frame turned a quarter clockwise; drawn, it must stand upright again.
TEST(SpriteFramesOnScreen, RotatedFrameIsDrawnUpright)
{
    SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    // The frame upright is 8 x 4 with coloured quadrants; stored turned, it is 4 wide, 8 high.
    constexpr int kWidth = 8, kHeight = 4;
    std::vector<uint8_t> stored(kHeight * kWidth * 4);
    for (int y = 0; y < kWidth; ++y)
        for (int x = 0; x < kHeight; ++x) {
            // Undoes a clockwise quarter turn: stored (0, 0) is upright (0, 3), the bottom-left
            // corner, and stored (3, 0) is upright (0, 0), the top-left.
            const int uprightX = y;
            const int uprightY = kHeight - 1 - x;
            const engine::Color4B& c = uprightY < kHeight / 2
                                           ? (uprightX < kWidth / 2 ? kTopLeft : kTopRight)
                                           : (uprightX < kWidth / 2 ? kBottomLeft : kBottomRight);
            // A stored row is kHeight pixels long, so that is the stride here.
            uint8_t* p = &stored[(y * kHeight + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    engine::Image image;
    // Width and height are swapped on purpose, since the stored picture is 4 wide and 8 high.
    image.initWithRawData(stored.data(), kHeight, kWidth, false);
    ASSERT_TRUE(image.saveToFile(scratchFolder() + "turned.png"));
    // The plist gives the upright size {8,4} although the region in the picture is 4 x 8; the
    // rotated key tells the reader to swap them.
    const std::string plist = writeText(
        "turned.plist",
        sheet("2",
              "<key>t</key><dict><key>frame</key><string>{{0,0},{8,4}}</string>"
              "<key>rotated</key><true/><key>sourceSize</key><string>{8,4}</string></dict>",
              "turned.png"));
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(plist));
    Ref<engine::Node> root = engine::Node::create();
    Ref<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName("t");
    ASSERT_TRUE(sprite);
    // Without nearest sampling the fourfold enlargement would blend the quadrants' colours into
    // each other.
    sprite->getTexture()->setAliasTexParameters();
    sprite->setScale(4); // 32 x 16 around the middle
    sprite->setPosition(32, 32);
    root->addChild(sprite.get());
    // The sprite covers x 16 to 48 and y 24 to 40, with y upwards, so the four samples lie one in
    // each quadrant, 4 pixels in from the outer edges. Flipping must swap left and right and leave
    // top and bottom alone, also for a turned frame.
    for (bool flipped : {false, true}) {
        sprite->setFlippedX(flipped);
        scene.render(*root);
        EXPECT_PRED2(near, scene.pixel(20, 36), flipped ? kTopRight : kTopLeft)
            << flipped << describe(scene.pixel(20, 36));
        EXPECT_PRED2(near, scene.pixel(44, 36), flipped ? kTopLeft : kTopRight) << flipped;
        EXPECT_PRED2(near, scene.pixel(20, 28), flipped ? kBottomRight : kBottomLeft) << flipped;
        EXPECT_PRED2(near, scene.pixel(44, 28), flipped ? kBottomLeft : kBottomRight) << flipped;
    }
}

// Both sheets define shared/x.png with different rectangles, so the rectangle tells whose frame
// the cache holds.
TEST_F(SpriteFrames, NamesAreGlobalAndRemovalGoesBySheet)
{
    const std::string one = writeText(
        "one.plist",
        sheet(
            "2",
            "<key>shared/x.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>"
            "<key>only_one.png</key><dict><key>frame</key><string>{{8,0},{8,8}}</string></dict>"));
    const std::string two =
        writeText("two.plist", sheet("2", "<key>shared/x.png</key><dict><key>frame</"
                                          "key><string>{{16,16},{4,4}}</string></dict>"));
    ASSERT_TRUE(cache_.addSpriteFramesWithFile(one));
    // Made while the first sheet is loaded, so that it still holds the frame's picture when the
    // sheet is removed below.
    Ref<engine::Sprite> holder = engine::Sprite::createWithSpriteFrameName("only_one.png");
    ASSERT_TRUE(cache_.addSpriteFramesWithFile(two));
    EXPECT_EQ(cache_.getSpriteFrameByName("shared/x.png")->getRect(), Rect(16, 16, 4, 4))
        << "the later sheet wins";
    EXPECT_TRUE(cache_.isSpriteFramesWithFileLoaded(one));

    // The first sheet also lists shared/x.png, but the second has taken that name over, so only
    // only_one.png may go.
    cache_.removeSpriteFramesFromFile(one);
    EXPECT_EQ(cache_.getSpriteFrameByName("only_one.png"), nullptr);
    EXPECT_TRUE(cache_.getSpriteFrameByName("shared/x.png")) << "now the second sheet's";
    EXPECT_FALSE(cache_.isSpriteFramesWithFileLoaded(one));
    // The sprite that showed a removed frame keeps its picture.
    EXPECT_EQ(holder->getTextureRect(), Rect(8, 0, 8, 8));
    EXPECT_TRUE(holder->getTexture());
}

// Sheets and pictures are in pixels; with a content scale of 2 every size and offset in points is
// half of it, and the texture coordinates stay where they were.
TEST_F(SpriteFrames, ContentScaleTurnsPixelsIntoPoints)
{
    // Set before the sheet is loaded and the sprites are made, so both see the factor.
    engine::Director::shared().setContentScaleFactor(2);
    const std::string plist = writeText(
        "scaled.plist",
        sheet("2",
              "<key>f</key><dict><key>frame</key><string>{{4,2},{10,6}}</string><key>offset</key>"
              "<string>{2,-2}</string><key>sourceSize</key><string>{16,12}</string></dict>"));
    ASSERT_TRUE(cache_.addSpriteFramesWithFile(plist));
    SpriteFrame* frame = cache_.getSpriteFrameByName("f");
    ASSERT_TRUE(frame);
    // The pixel rectangle {4,2,10,6} halved; the pixel version beside it stays whole.
    EXPECT_EQ(frame->getRect(), Rect(2, 1, 5, 3));
    EXPECT_EQ(frame->getRectInPixels(), Rect(4, 2, 10, 6));
    EXPECT_EQ(frame->getOffset(), Vec2(1, -1));
    EXPECT_EQ(frame->getOriginalSize(), Size(8, 6));
    Ref<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    // Pixels over pixels: 4/32 on the left and (4 + 10)/32 on the right, the same as at a scale of
    // 1.
    EXPECT_FLOAT_EQ(sprite->getQuad().tl.u, 4.f / 32);
    EXPECT_FLOAT_EQ(sprite->getQuad().br.u, 14.f / 32);
    // A sprite made straight from a file follows the same rule: 32 pixels become 16 points.
    Ref<engine::Sprite> whole = engine::Sprite::create(scratchFolder() + "sheet.png");
    EXPECT_EQ(whole->getContentSize(), Size(16, 16));
    EXPECT_EQ(whole->getTexture()->getContentSizeInPixels(), Size(32, 32));
    // The director outlives this test, and the other tests expect a factor of 1.
    engine::Director::shared().setContentScaleFactor(1);
}

TEST_F(SpriteFrames, MissingOrMalformedSheetsGiveFalseAndFramesFallBackToFiles)
{
    EXPECT_FALSE(cache_.addSpriteFramesWithFile(scratchFolder() + "none.plist"));
    EXPECT_FALSE(cache_.addSpriteFramesWithFile(writeText("bad.plist", "<plist><dict")));
    // The plist itself is well formed and holds a frame; only its picture is absent.
    EXPECT_FALSE(cache_.addSpriteFramesWithFile(writeText(
        "nopicture.plist",
        sheet("2", "<key>a</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>",
              "absent.png"))));
    EXPECT_FALSE(cache_.addSpriteFramesWithFile(writeText("format9.plist", sheet("9", ""))));
    // A refused sheet must leave nothing behind, not even frame "a", whose entry could be read.
    EXPECT_EQ(cache_.size(), 0u);

    // Not a frame: the same name is tried as a file.
    Ref<engine::Sprite> fromFile =
        engine::Sprite::createWithSpriteFrameName(scratchFolder() + "sheet.png");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->getContentSize(), Size(32, 32));
    EXPECT_TRUE(fromFile->setSpriteFrame(scratchFolder() + "sheet.png"));
    // A name that is neither a frame nor a file is refused, and the sprite keeps the size it had.
    EXPECT_FALSE(fromFile->setSpriteFrame("nothing by this name"));
    EXPECT_EQ(fromFile->getContentSize(), Size(32, 32));
}

} // namespace
