/*
 * Exercises the shared texture cache with pictures written to a scratch folder: loading at once
 * and on a worker, failures, removal of textures nobody holds, and the memory that decoding takes.
 * The fixture readies a GL context before each test body and binds a reference to the one shared
 * cache. Tests that check removal first drain the release pool and reset their own Refs, since
 * either would keep a texture in use. Asynchronous answers arrive through the cache's update call,
 * which the fixture's finishing helper repeats until nothing is pending.
 */
#include <gtest/gtest.h>

#include "engine/base/Counters.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

#include <SDL2/SDL_image.h>

#include <chrono>
#include <fstream>
#include <malloc.h>
#include <thread>

using engine::Ref;
using engine::Texture2D;
using engine::TextureCache;
using namespace testsupport;

namespace {

class TextureCacheTest : public testing::Test
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test touches the cache
    // without a working context.
    void SetUp() override { ASSERT_TRUE(context_.ready()) << context_.error(); }

    // Runs frames until every asynchronous load has been answered.
    void finishAsyncLoads()
    {
        // Bounded to 500 rounds of at least 2 ms, about a second, so an answer that never comes
        // shows up as a failed check in the caller and not as a hang.
        for (int i = 0; i < 500 && cache_.pendingAsyncLoads() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            cache_.update();
        }
        // Runs even when nothing was pending on entry, so each call gives the cache at least one
        // update.
        cache_.update();
    }

    // Declared ahead of cache_, so the context is constructed before the shared cache is fetched;
    // gtest builds a new fixture, and with it a new context, for each test.
    GLTestContext context_{16, 16};
    TextureCache& cache_ = TextureCache::shared();
};

// Reads the first two fields of the Linux statm file, total and resident size in pages, and
// converts the second with a page size of 4096 bytes: 25600 pages give 100 MB. If the file can't
// be opened the result is 0.
double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096 / (1024 * 1024);
}

// Reports its own destruction through a flag owned by the test, which must outlive the probe. The
// destructor writes through the pointer without a check, so init has to have run.
class Probe : public engine::Object
{
public:
    bool init(bool* destroyed)
    {
        destroyed_ = destroyed;
        return true;
    }
    ~Probe() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

TEST_F(TextureCacheTest, LoadsOnceQueriesWithoutLoadingAndRecordsFailures)
{
    const std::string path = writeQuadrants("q.png", 4);
    // Throws away names recorded earlier, so the exact comparison at the end of the test sees just
    // the failures caused here.
    engine::takeMissing(engine::MissingKind::kFile);
    EXPECT_EQ(cache_.getTextureForKey(path), nullptr);
    // Taken before the first load: the load, the repeated addImage and the query together may add
    // a single upload.
    const auto before = engine::CounterSnapshot::take();
    Texture2D* texture = cache_.addImage(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(cache_.addImage(path), texture);
    EXPECT_EQ(cache_.getTextureForKey(path), texture);
    EXPECT_EQ((engine::CounterSnapshot::take() - before).textureUploads, 1u);
    EXPECT_GE(Texture2D::maxTextureSize(), 2048);
    EXPECT_EQ(Texture2D::createEmpty(Texture2D::maxTextureSize() + 1, 4), nullptr);

    const std::string missing = scratchFolder() + "missing.png";
    // The text starts like a PNG signature and the name ends in .png, so the file is found and the
    // failure has to come from decoding it.
    const std::string junk = writeText("junk.png", "\x89PNG but not really");
    std::vector<std::string> lines;
    // The sink captures a local vector by reference and must be cleared before that goes away. The
    // checks up to the reset are EXPECTs, which carry on after a failure; an ASSERT would return
    // with the sink still installed.
    engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(cache_.addImage(missing), nullptr);
    EXPECT_EQ(lines.size(), 1u) << "one line for a missing picture";
    EXPECT_EQ(cache_.addImage(junk), nullptr);
    EXPECT_EQ(lines.size(), 2u) << "one line for a malformed one";
    EXPECT_EQ(cache_.addImage(""), nullptr);
    engine::setLogSink({});
    // A file that is absent and one that can't be decoded are both recorded, in the order they
    // were asked for.
    EXPECT_EQ(engine::takeMissing(engine::MissingKind::kFile),
              (std::vector<std::string>{missing, junk}));
}

TEST_F(TextureCacheTest, RemovingTexturesNeverHarmsSpritesHoldingThem)
{
    const std::string path = writeQuadrants("q.png", 4);
    Ref<engine::Sprite> sprite = engine::Sprite::create(path);
    ASSERT_TRUE(sprite);
    Ref<Texture2D> unused = cache_.addImage(writeSolid("unused.png", 2, 2, {1, 2, 3, 255}));
    // The pool may still hold references from creation; only after the drain and the reset below
    // is the cache the last holder of unused.png.
    engine::ReleasePool::current().drain();
    unused.reset();

    // Anything else in the cache that nobody holds goes too, which is why the count can be exact.
    cache_.removeUnusedTextures();
    EXPECT_EQ(cache_.size(), 1u) << "only the sprite's texture stays";
    // The cache gives up its reference twice over, by texture and then wholesale; the sprite's own
    // reference keeps the texture alive for the checks below.
    cache_.removeTexture(sprite->getTexture());
    cache_.removeAllTextures();
    EXPECT_EQ(cache_.size(), 0u);
    ASSERT_TRUE(sprite->getTexture());
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 4);
    // The sprite still holds the old texture, so its address can't be reused and a different
    // pointer proves a new object.
    EXPECT_NE(cache_.addImage(path), sprite->getTexture()) << "loaded afresh";
}

// A screen's pictures go with it: what was loaded after the mark and is shown no more leaves the
// cache; what came before the mark, and what a sprite still shows, stays.
TEST_F(TextureCacheTest, LetsGoOfUnusedTexturesLoadedAfterAMark)
{
    Ref<Texture2D> before = cache_.addImage(writeSolid("before.png", 2, 2, {1, 2, 3, 255}));
    const uint64_t mark = cache_.getLoadMark();
    cache_.addImage(writeSolid("after.png", 2, 2, {4, 5, 6, 255}));
    Ref<engine::Sprite> shown =
        engine::Sprite::create(writeSolid("shown.png", 2, 2, {7, 8, 9, 255}));
    ASSERT_TRUE(shown);
    engine::ReleasePool::current().drain();
    // From here before.png is as unused as after.png; only its place ahead of the mark keeps it in
    // the cache.
    before.reset();

    // The result is the number of textures removed: after.png goes, while shown.png is also newer
    // than the mark but held by its sprite.
    EXPECT_EQ(cache_.removeUnusedTexturesSince(mark), 1u);
    EXPECT_TRUE(cache_.getTextureForKey(scratchFolder() + "before.png"));
    EXPECT_FALSE(cache_.getTextureForKey(scratchFolder() + "after.png"));
    EXPECT_EQ(cache_.getTextureForKey(scratchFolder() + "shown.png"), shown->getTexture());
    // With the sprite gone, shown.png becomes removable under the same mark; the call after that
    // finds nothing left and returns 0.
    shown.reset();
    EXPECT_EQ(cache_.removeUnusedTexturesSince(mark), 1u);
    EXPECT_EQ(cache_.removeUnusedTexturesSince(mark), 0u);
    EXPECT_TRUE(cache_.getTextureForKey(scratchFolder() + "before.png"));
}

TEST_F(TextureCacheTest, AsyncLoadAnswersOncePerRequestOnTheFrameThreadNeverInsideTheCall)
{
    const std::string path = writeQuadrants("q.png", 4);
    const std::string junk = writeText("junk.jpg", "no jpeg here");
    const std::thread::id frameThread = std::this_thread::get_id();
    struct Answer
    {
        std::string name;
        Texture2D* texture;
    };
    std::vector<Answer> answers;
    // Declared outside the inner block because the probe writes to it when the request lets go,
    // which happens later, in finishAsyncLoads.
    bool targetDestroyed = false;
    {
        Probe* target = engine::createWith<Probe>(&targetDestroyed);
        auto ask = [&](const std::string& name, engine::Object* holder) {
            // The callback runs after ask has returned, so it copies name; answers and frameThread
            // are captured by reference and live until the test ends.
            cache_.addImageAsync(
                name,
                [&, name](Texture2D* texture) {
                    EXPECT_EQ(std::this_thread::get_id(), frameThread);
                    answers.push_back({name, texture});
                },
                holder);
        };
        ask(path, target);
        ask(path, nullptr);
        ask(junk, nullptr);
        ask(scratchFolder() + "missing.png", nullptr);
        engine::ReleasePool::current().drain(); // only the request holds the target now
        EXPECT_FALSE(targetDestroyed);
        EXPECT_TRUE(answers.empty());
    }
    finishAsyncLoads();
    // Two of the four requests name the same path, and each still gets its own answer; failures
    // are answered as well, with null.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_TRUE(targetDestroyed);
    Texture2D* loaded = cache_.getTextureForKey(path);
    ASSERT_TRUE(loaded);
    size_t withTexture = 0;
    // Answers are matched by name, so the test does not depend on the order in which they arrive.
    for (const Answer& answer : answers) {
        if (answer.name == path) {
            EXPECT_EQ(answer.texture, loaded);
            ++withTexture;
        } else {
            EXPECT_EQ(answer.texture, nullptr) << answer.name;
        }
    }
    EXPECT_EQ(withTexture, 2u);

    // Already cached: still answered later, not inside the call.
    bool answered = false;
    cache_.addImageAsync(path, [&](Texture2D* texture) {
        answered = true;
        EXPECT_EQ(texture, loaded);
    });
    EXPECT_FALSE(answered);
    // A single update is enough, as there is no decoding to wait for.
    cache_.update();
    EXPECT_TRUE(answered);
}

TEST_F(TextureCacheTest, DecodesJpegAndPremultipliesPng)
{
    // A JPEG written by the picture library of the system, decoded by ours.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
    const std::string jpeg = scratchFolder() + "solid.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, jpeg.c_str(), 95), 0);
    SDL_FreeSurface(surface);
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(jpeg));
    const uint8_t* p = image.pixelAt(4, 4);
    // JPEG is lossy, so each channel may be off by a few steps; it stores no alpha, and the
    // decoder is expected to fill in 255.
    EXPECT_PRED3(nearWithin, engine::Color4B(p[0], p[1], p[2], p[3]),
                 engine::Color4B(200, 100, 50, 255), 4);
    EXPECT_TRUE(cache_.addImage(jpeg));

    ASSERT_TRUE(image.initWithImageFile(writeSolid("half.png", 2, 2, {200, 100, 50, 128})));
    // Fetched again because the earlier pointer referred to the JPEG's pixels, which the second
    // load replaced.
    p = image.pixelAt(1, 1);
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    // Each colour is scaled by alpha / 255: 200 * 128 / 255 is about 100, 100 becomes 50 and 50
    // becomes 25, while alpha stays 128.
    EXPECT_PRED2(near, engine::Color4B(p[0], p[1], p[2], p[3]), engine::Color4B(100, 50, 25, 128));
}

// Pictures decoded on the worker and let go once uploaded give their pixels back, also after a
// larger picture has come and gone (which is what once raised the allocator's thresholds).
TEST_F(TextureCacheTest, PixelsDecodedOnTheWorkerGoBackOnceTheirPicturesAreLetGo)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers bring an allocator of their own";
#endif
    constexpr int kPictures = 6; // 4 MB of pixels each
    std::vector<std::string> paths;
    for (int i = 0; i < kPictures; ++i)
        paths.push_back(writeSolid("large_" + std::to_string(i) + ".png", 1024, 1024,
                                   {static_cast<uint8_t>(i * 40), 100, 50, 255}));
    const std::string larger = writeSolid("larger.png", 2048, 2048, {9, 9, 9, 255});
    cache_.removeTexture(cache_.addImage(larger));
    engine::ReleasePool::current().drain();

    const uint64_t mark = cache_.getLoadMark();
    malloc_trim(0); // what writing the files left
    const double before = residentMegabytes();
    // No callback is given, so once uploaded and drained the textures are held by the cache alone
    // and can be removed as unused.
    for (const std::string& path : paths) cache_.addImageAsync(path, nullptr);
    // The worker decodes them all before the frame thread takes any: the most it ever holds.
    for (int i = 0; i < 2500 && residentMegabytes() < before + kPictures * 4 - 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(residentMegabytes(), before + kPictures * 4 - 2);
    finishAsyncLoads();
    engine::ReleasePool::current().drain();
    EXPECT_EQ(cache_.removeUnusedTexturesSince(mark), static_cast<size_t>(kPictures));
    // The allowance of 6 MB leaves room for noise and one 4 MB picture; the pixels of two, 8 MB,
    // would already exceed it.
    EXPECT_LT(residentMegabytes(), before + 6) << "of " << kPictures * 4 << " MB decoded";
}

} // namespace
