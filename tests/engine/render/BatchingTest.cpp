#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "engine/base/Counters.h"
#include "engine/render/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::CounterSnapshot;
using engine::Ref;
using engine::Sprite;
using namespace testsupport;

namespace {

// A sheet of four 8 x 8 frames in a 16 x 16 picture.
void loadSheet()
{
    const std::string picture = writeQuadrants("sheet.png", 16);
    const std::string plist = writeText("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
<key>a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>
<key>b.png</key><dict><key>frame</key><string>{{8,0},{8,8}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>
<key>c.png</key><dict><key>frame</key><string>{{0,8},{8,8}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(plist));
}

uint64_t drawCallsOf(SceneRenderer& scene, engine::Node& root)
{
    const CounterSnapshot before = CounterSnapshot::take();
    scene.render(root);
    return (CounterSnapshot::take() - before).drawCalls;
}

TEST(Batching, HundredSpritesOfOneSheetAreOneDrawCall)
{
    SceneRenderer scene(128, 128);
    ASSERT_TRUE(scene.ready()) << scene.error();
    loadSheet();
    // The batch node's capacity is a hint: it takes a hundred children all the same.
    Ref<engine::SpriteBatchNode> root = engine::SpriteBatchNode::createWithTexture(
        engine::SpriteFrameCache::shared().getSpriteFrameByName("a.png")->getTexture(), 29);
    ASSERT_TRUE(root);
    const char* names[] = {"a.png", "b.png", "c.png"};
    for (int i = 0; i < 100; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(names[i % 3]);
        ASSERT_TRUE(sprite);
        sprite->setPosition(static_cast<float>(8 + (i % 10) * 12),
                            static_cast<float>(8 + (i / 10) * 12));
        sprite->setRotation(static_cast<float>(i));
        root->addChild(sprite, i % 5);
    }
    EXPECT_EQ(drawCallsOf(scene, *root), 1u);
    EXPECT_EQ(scene.renderer().getDrawCallsThisFrame(), 1u);

    // Another texture in the middle of the order splits the batch in two around it; another blend
    // does the same.
    Ref<Sprite> other = Sprite::create(writeSolid("other.png", 4, 4, {9, 9, 9, 255}));
    root->addChild(other.get(), 2);
    EXPECT_EQ(drawCallsOf(scene, *root), 3u);
    other->removeFromParent();
    auto* last = static_cast<Sprite*>(root->getChildren()[50]);
    root->reorderChild(last, 100);
    last->setBlendFunc(engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(drawCallsOf(scene, *root), 2u);
}

TEST(Batching, SteadyFrameUploadsNothingAndOpensNoFile)
{
    SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    loadSheet();
    Ref<engine::Node> root = engine::Node::create();
    root->addChild(engine::LayerColor::create({10, 20, 30, 255}, 64, 64));
    root->addChild(Sprite::createWithSpriteFrameName("a.png"));
    root->addChild(Sprite::create(scratchFolder() + "sheet.png"));
    scene.render(*root);
    const CounterSnapshot before = CounterSnapshot::take();
    scene.render(*root, 3);
    const CounterSnapshot spent = CounterSnapshot::take() - before;
    EXPECT_EQ(spent.textureUploads, 0u);
    EXPECT_EQ(spent.fileOpens, 0u);
    EXPECT_EQ(spent.drawCalls, 3u * 2u) << "the layer, then both sprites of one texture";
}

// A guard against losing the batching, not a limit on this machine's speed: a thousand sprites over
// two full-screen layers stay within two draw calls, upload nothing, and cost the frame thread a
// few milliseconds of CPU a frame. Its CPU time, not the wall clock: the rasterizer's own threads
// and a loaded machine's waits are not the renderer's cost.
TEST(Batching, ThousandSpritesOverTwoLayersAreCheap)
{
    SceneRenderer scene(1024, 768);
    ASSERT_TRUE(scene.ready()) << scene.error();
    loadSheet();
    Ref<engine::Node> root = engine::Node::create();
    root->addChild(engine::LayerColor::create({40, 120, 160, 255}, 1024, 768));
    root->addChild(engine::LayerColor::create({200, 180, 120, 128}, 1024, 768));
    for (int i = 0; i < 1000; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(i % 2 ? "a.png" : "b.png");
        sprite->setPosition(static_cast<float>((i * 37) % 1024),
                            static_cast<float>((i * 53) % 768));
        sprite->setScale(4);
        root->addChild(sprite);
    }
    scene.render(*root, 5);
    const auto threadSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    };
    const double start = threadSeconds();
    const CounterSnapshot before = CounterSnapshot::take();
    constexpr int kFrames = 20;
    scene.render(*root, kFrames);
    const double ms = (threadSeconds() - start) * 1000 / kFrames;
    const CounterSnapshot spent = CounterSnapshot::take() - before;
    EXPECT_EQ(spent.drawCalls, 2u * kFrames) << "both layers in one batch, the sprites in another";
    EXPECT_EQ(spent.textureUploads, 0u);
    RecordProperty("cpu_ms_per_frame", std::to_string(ms));
    std::printf("1000 sprites over two full-screen layers: %.2f ms of CPU a frame\n", ms);
#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers the renderer runs many times slower; only the batching counts there.
    EXPECT_LT(ms, 10.0);
#endif
}

// What a recorded frame is made of: each batch as it goes to GL, in target points, with a texture
// name that leads back to its texture while that lives.
TEST(Batching, TheBatchObserverSeesEachBatchInTargetPoints)
{
    SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    loadSheet();
    Ref<engine::Node> root = engine::Node::create();
    root->setPosition(10, 0); // the observer sees world points, not the sprites' own
    for (const char* name : {"a.png", "b.png"}) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        sprite->setPosition(20, 20);
        root->addChild(sprite);
    }
    Ref<Sprite> solid = Sprite::create(writeSolid("observed.png", 4, 4, {9, 9, 9, 255}));
    solid->setPosition(40, 40);
    root->addChild(solid.get());

    struct Seen
    {
        GLuint texture;
        size_t vertices, indices;
        float minX, maxX;
    };
    std::vector<Seen> seen;
    scene.renderer().setBatchObserver([&](const engine::RenderState& state,
                                          const engine::V3F_C4B_T2F* vertices, size_t vertexCount,
                                          const uint16_t*, size_t indexCount) {
        Seen batch{state.texture, vertexCount, indexCount, 1e9f, -1e9f};
        for (size_t i = 0; i < vertexCount; ++i) {
            batch.minX = std::min(batch.minX, vertices[i].x);
            batch.maxX = std::max(batch.maxX, vertices[i].x);
        }
        seen.push_back(batch);
    });
    scene.render(*root);
    scene.renderer().setBatchObserver({});
    scene.render(*root);

    ASSERT_EQ(seen.size(), 2u) << "one sheet, then the solid picture; nothing after it stopped";
    EXPECT_EQ(seen[0].vertices, 8u);
    EXPECT_EQ(seen[0].indices, 12u);
    EXPECT_FLOAT_EQ(seen[0].minX, 26);
    EXPECT_FLOAT_EQ(seen[0].maxX, 34);
    EXPECT_EQ(seen[1].texture, solid->getTexture()->getName());
    EXPECT_EQ(engine::Texture2D::findByName(seen[1].texture), solid->getTexture());
    const GLuint name = seen[1].texture;
    root->removeAllChildren();
    solid = nullptr;
    engine::TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(engine::Texture2D::findByName(name), nullptr);
}

} // namespace
