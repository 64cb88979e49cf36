/*
 * Checks that a picture packed into a sheet can still be asked for by its own file name. The
 * fixture writes a sheet and an index that maps picture names to sheets; sprites, nine-slices and
 * particles then look names up there and take a region of the shared texture. A trimmed picture
 * must keep its full size and place on screen, which is tested by reading back pixels. Pictures
 * outside the index, or whose sheet can't be found, fall back to their own files.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Scale9Sprite.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Rect;
using engine::Ref;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;
using namespace testsupport;

namespace {

// A 32 x 32 sheet of four coloured quadrants holding three pictures: "a.png" is the red
// quadrant whole, "b.png" the white one, and "t.png" a 24 x 24 picture trimmed to the blue
// quadrant, whose lower-left corner sat 2 points right of and above the picture's.
class PackedPictures : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene_.ready()) << scene_.error();
        writeQuadrants("packed.png", 32);
        // Builds one frame entry; rectangle, offset and size are passed in the plist's own brace
        // notation.
        auto frame = [](const char* name, const char* rect, const char* offset,
                        const char* source) {
            return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
                   "</string><key>offset</key><string>" + offset +
                   "</string><key>rotated</key><false/><key>sourceSize</key><string>" + source +
                   "</string></dict>";
        };
        // Offsets run from the centre of the full picture to the centre of the trimmed part: for
        // t.png the part's centre is at 12 - 2 = 10, so its lower-left corner is at 10 - 8 = 2.
        sheet_ = writeText(
            "packed.plist",
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                frame("pictures/a.png", "{{0,0},{16,16}}", "{0,0}", "{16,16}") +
                frame("pictures/b.png", "{{16,16},{16,16}}", "{0,0}", "{16,16}") +
                frame("pictures/t.png", "{{0,16},{16,16}}", "{-2,-2}", "{24,24}") +
                "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                "<key>textureFileName</key><string>packed.png</string></dict></dict></plist>");
        const std::string index = writeText(
            "index.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>pictures"
                           "</key><dict><key>pictures/a.png</key><string>" +
                               sheet_ + "</string><key>pictures/b.png</key><string>" + sheet_ +
                               "</string><key>pictures/t.png</key><string>" + sheet_ +
                               "</string><key>pictures/lost.png</key><string>" + scratchFolder() +
                               "nowhere.plist</string></dict></dict></plist>");
        // Succeeds although one entry points to a sheet that does not exist, since sheets are read
        // only when a picture from them is first wanted.
        ASSERT_TRUE(frames_.addPictureIndex(index));
    }
    // The frame cache is shared and outlives the fixture; without this the next test could find
    // the sheet already loaded.
    void TearDown() override { frames_.removeSpriteFrames(); }

    SceneRenderer scene_{64, 32};
    SpriteFrameCache& frames_ = SpriteFrameCache::shared();
    std::string sheet_;
};

TEST_F(PackedPictures, SpritesFromFilesDrawFromTheirSheetInOneBatchWithTheFilesLook)
{
    EXPECT_FALSE(frames_.isSpriteFramesWithFileLoaded(sheet_)); // loaded on first use
    Ref<Sprite> a = Sprite::create("pictures/a.png");
    Ref<Sprite> b = Sprite::create("pictures/b.png");
    Ref<Sprite> t = Sprite::create("pictures/t.png");
    ASSERT_TRUE(a && b && t);
    // A single shared texture is what allows the one draw call checked further down.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getTexture(), t->getTexture());
    EXPECT_EQ(a->getContentSize(), Size(16, 16));
    EXPECT_EQ(t->getContentSize(), Size(24, 24)); // the picture's own size, not the trimmed part
    EXPECT_EQ(frames_.getPackedPictureAt(b->getTexture(), b->getTextureRect()), "pictures/b.png");
    const Rect region = b->getTextureRect();
    EXPECT_EQ(frames_.getPackedPictureAt(b->getTexture(),
                                         Rect(region.origin.x + 2, region.origin.y + 2, 4, 4)),
              "pictures/b.png")
        << "a piece of the region, as a nine-slice shows it";
    // Starts one point to the left and ends one to the right of b's region, so it spills into the
    // neighbouring quadrant and no picture's name may be returned.
    EXPECT_EQ(frames_.getPackedPictureAt(b->getTexture(),
                                         Rect(region.origin.x - 1, region.origin.y,
                                              region.size.width + 2, region.size.height)),
              "")
        << "wider than any one region";

    Ref<engine::Node> root = engine::Node::create();
    // Sprites are placed by their centres: a covers x 0..16, b 16..32 and t, at its full width of
    // 24, 36..60.
    for (auto [sprite, x] : {std::pair{a, 8}, std::pair{b, 24}, std::pair{t, 48}}) {
        sprite->setPosition(x, 16);
        root->addChild(sprite.get());
    }
    scene_.setBackground({0, 0, 0, 255});
    scene_.render(*root);
    EXPECT_EQ(scene_.renderer().getDrawCallsThisFrame(), 1u);
    // The plist measures from the top of the sheet, so a's rectangle at (0, 0) is the top-left
    // quadrant and b's at (16, 16) the bottom-right one.
    EXPECT_PRED2(near, scene_.pixel(8, 16), kTopLeft) << describe(scene_.pixel(8, 16));
    EXPECT_PRED2(near, scene_.pixel(24, 16), kBottomRight);
    // The trimmed part sits where it sat in the picture (36..60 x 4..28): 38..54 x 6..22.
    EXPECT_PRED2(near, scene_.pixel(40, 8), kBottomLeft) << describe(scene_.pixel(40, 8));
    EXPECT_PRED2(near, scene_.pixel(52, 20), kBottomLeft);
    // Both points lie inside the full picture but outside the trimmed part, one to the right of 54
    // and one above 22, so the background shows there.
    EXPECT_PRED2(near, scene_.pixel(58, 16), engine::Color4B(0, 0, 0, 255));
    EXPECT_PRED2(near, scene_.pixel(40, 25), engine::Color4B(0, 0, 0, 255));
}

TEST_F(PackedPictures, PartsNinesAndParticlesTakeTheRegionAndOtherPicturesTheirOwnFiles)
{
    // A part of an untrimmed picture is that part of its region.
    Ref<Sprite> part = Sprite::create("pictures/b.png", Rect(8, 0, 8, 8));
    ASSERT_TRUE(part);
    // The wanted part is shifted by the origin of b's region: (16 + 8, 16 + 0).
    EXPECT_EQ(part->getTextureRect(), Rect(24, 16, 8, 8));
    Ref<engine::Scale9Sprite> nine = engine::Scale9Sprite::create("pictures/a.png");
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->getOriginalSize(), Size(16, 16));
    // b and a share a sheet, so equal textures show that the nine-slice was cut from it and not
    // loaded from a file.
    EXPECT_EQ(nine->getPiece(engine::Scale9Sprite::kCenter)->getTexture(), part->getTexture());

    // A particle shows only its picture's region.
    const std::string effect = writeText(
        "effect.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                        "<key>maxParticles</key><integer>4</integer><key>duration</key>"
                        "<real>-1</real><key>particleLifespan</key><real>1</real>"
                        "<key>textureFileName</key><string>pictures/b.png</string></dict></plist>");
    Ref<engine::ParticleSystem> particles = engine::ParticleSystem::create(effect);
    ASSERT_TRUE(particles);
    EXPECT_EQ(particles->getTexture(), part->getTexture());

    // Pictures in no sheet, or whose sheet is gone, come from their files.
    const std::string loose = writeSolid("loose.png", 4, 4, {0, 255, 0, 255});
    Ref<Sprite> own = Sprite::create(loose);
    ASSERT_TRUE(own);
    // The cache returns the texture it already has for this path, so equality means the sprite was
    // loaded from the file itself.
    EXPECT_EQ(own->getTexture(), engine::TextureCache::shared().addImage(loose));
    // Its sheet is missing and no picture file of that name was written either, so the fallback
    // fails as well.
    EXPECT_EQ(Sprite::create("pictures/lost.png"), nullptr);
    EXPECT_EQ(frames_.getPackedPictureFrame(loose), nullptr);
    EXPECT_FALSE(frames_.addPictureIndex(scratchFolder() + "no-index.plist"));
    // The failed index above has left the first one in place. A sheet is listed once however many
    // pictures it holds, and the expected list is in path order, although the lost picture comes
    // last in the index.
    EXPECT_EQ(frames_.getPictureSheets(),
              (std::vector<std::string>{scratchFolder() + "nowhere.plist", sheet_}));
}

} // namespace
