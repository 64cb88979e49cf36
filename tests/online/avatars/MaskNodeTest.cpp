/*
 * Renders a red picture through a half-clear stencil and reads back two pixels to see that the
 * mask cuts the picture. The shaders go into a temporary data folder before the mask node is
 * created, and the renderer supplies the GL context that the textures and the program need.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "online/avatars/MaskNode.h"
#include "support/common/DataFolder.h"
#include "support/common/GLTestContext.h"

namespace {

// Gives an empty string when the file cannot be opened.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A square picture whose left half has the colour and whose right half is clear.
engine::Texture2D* halfPicture(const char* key, engine::Color4B colour)
{
    constexpr int kSize = 32;
    // Starts with every byte at 0, which is clear; the loop fills only x from 0 to 15, so the
    // right half keeps an alpha of 0.
    std::vector<uint8_t> rgba(kSize * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize / 2; ++x) {
            // Four bytes a pixel, row by row: x = 15 in row 0 starts at byte 60, and x = 16, the
            // first clear one, at byte 64.
            uint8_t* p = &rgba[(y * kSize + x) * 4];
            p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
        }
    engine::Image image;
    if (!image.initWithRawData(rgba.data(), kSize, kSize, true)) return nullptr;
    return engine::TextureCache::shared().addImage(image, key);
}

} // namespace

// The picture shows only where the stencil is opaque.
TEST(MaskNode, ThePictureShowsOnlyThroughTheStencil)
{
    ScopedDataFolder folder;
    for (const char* shader : {"shaders/PositionTextureColor.vert", "shaders/mask.frag"})
        folder.write(shader, readFile(std::string(CORVANE_SOURCE_DIR "/resources/") + shader));
    testsupport::SceneRenderer screen(64, 64);
    ASSERT_TRUE(screen.ready()) << screen.error();

    engine::Texture2D* face = engine::TextureCache::shared().addImage(
        [] {
            engine::Image solid;
            std::vector<uint8_t> red(32 * 32 * 4);
            // Sets only red and alpha, which gives an opaque red; green and blue stay 0.
            for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
            solid.initWithRawData(red.data(), 32, 32, true);
            return solid;
        }(),
        "test.face");
    engine::Texture2D* stencil = halfPicture("test.stencil", {255, 255, 255, 255});
    ASSERT_TRUE(face && stencil);

    engine::Ref<engine::Node> root = engine::Node::create();
    CMaskNode* mask = CMaskNode::create(engine::Sprite::createWithTexture(face),
                                        engine::Sprite::createWithTexture(stencil));
    ASSERT_TRUE(mask);
    ASSERT_NE(mask->getMaskProgram(), nullptr);
    mask->setPosition({32, 32});
    root->addChild(mask);
    screen.render(*root);

    // The pictures are 32 wide and centred on x = 32, so they span 16 to 48. x = 24 lies in the
    // middle of the opaque half and x = 40 in the middle of the clear one, both well away from the
    // edge between them.
    const engine::Color4B inside = screen.pixel(24, 32);
    const engine::Color4B outside = screen.pixel(40, 32);
    // The limits leave room for rounding in the blend. Without the mask, both pixels would be red.
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(outside.r, 10) << "the clear half of the stencil hides the picture";
}
