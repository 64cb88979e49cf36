/*
 * Checks how profile pictures travel from a loopback server through the image cache to a
 * requester, a sprite or a mask node. A test first serves a picture under a user id, then starts a
 * load and calls settle, which pumps until the expected callbacks or states have arrived. The
 * cache and its loader manager are shared, so loads begun by the controller show up in the same
 * counts as direct ones. Requests counted at the server tell a download from a picture read from
 * disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "online/avatars/AvatarController.h"
#include "online/avatars/ImageCache.h"
#include "online/avatars/MaskNode.h"
#include "support/common/GLTestContext.h"
#include "support/common/OnlineTest.h"
#include "support/common/TestPictures.h"

namespace {

// Binary mode keeps the bytes of the picture as they are. A file that cannot be opened gives an
// empty string, which SetUp asserts against.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Counts what a load told its requester.
struct Requester final : IFacebookImageLoaderDelegate
{
    // Successes and failures are counted apart, so a test can wait for their sum and then check
    // which kind came. `last` is a plain pointer and does not keep the texture alive.
    void onDidLoadImage(IFacebookImageLoader*, engine::Texture2D* texture) override
    {
        ++loaded;
        last = texture;
    }
    void onLoadImageFail(IFacebookImageLoader*, const std::string& error) override
    {
        ++failed;
        lastError = error;
    }
    int loaded = 0;
    int failed = 0;
    engine::Texture2D* last = nullptr;
    std::string lastError;
};

// Profile pictures of 140 x 140 pixels served by the loopback server, drawn into a GL context.
class AvatarsTest : public OnlineTest
{
protected:
    // The base class is set up first. The avatar host is pointed at the loopback server before a
    // test body can start a load, and a failed assertion here keeps the body from running.
    void SetUp() override
    {
        OnlineTest::SetUp();
        ASSERT_TRUE(gl_.ready()) << gl_.error();
        setenv("CORVANE_AVATAR_HOST", gateway_.url().c_str(), 1);
        picture_ = readFile(testsupport::writeSolid("avatar.png", 140, 140, {200, 60, 20, 255}));
        ASSERT_FALSE(picture_.empty());
    }
    // Answers for this one id only; a load for an id that was not served ends as a failure, as
    // "nobody" does below.
    void serve(const std::string& userId)
    {
        gateway_.serveFile("/" + userId + "/picture", picture_, "image/png");
    }
    // Compares the path alone and ignores the query, so a download counts whatever parameters it
    // was sent with.
    size_t downloads(const std::string& userId) const
    {
        size_t count = 0;
        for (const auto& [path, query] : gateway_.plainRequests())
            if (path == "/" + userId + "/picture") ++count;
        return count;
    }
    // The texture cache is updated ahead of every check, so `done` sees what that update brought.
    // The result has to be asserted, since false means that the condition was not met.
    static bool settle(const std::function<bool()>& done)
    {
        return pump([&] {
            engine::TextureCache::shared().update();
            return done();
        });
    }
    static CFacebookImageCache& cache() { return CFacebookImageCache::sharedInsrance(); }

    testsupport::GLTestContext gl_{64, 64};
    std::string picture_;
};

} // namespace

// Twelve loads against a limit of ten leave two waiting. Both counts are read before anything is
// pumped, so no download has been able to finish and let a waiting one in.
TEST_F(AvatarsTest, AtMostTenDownloadsRunAtOnce)
{
    Requester requester;
    for (int i = 0; i < 12; ++i) {
        const std::string id = "player" + std::to_string(i);
        serve(id);
        cache().loadImage(CFacebookAvatarDescription::descrioption(id, ""), &requester);
    }
    EXPECT_EQ(cache().loaderManager().activeLoaders(), 10u);
    EXPECT_EQ(cache().loaderManager().waitingLoaders(), 2u);
    // Waiting for the sum ends the wait on a failure as well; the next line then shows how many
    // really loaded.
    ASSERT_TRUE(settle([&] { return requester.loaded + requester.failed == 12; }));
    EXPECT_EQ(requester.loaded, 12);
    EXPECT_EQ(cache().loaderManager().activeLoaders(), 0u);
}

// The first load keeps the picture on disk; within the day the second one reads it from there.
TEST_F(AvatarsTest, ASecondLoadWithinTheDayReadsTheKeptFile)
{
    serve("42");
    Requester requester;
    cache().loadImage(CFacebookAvatarDescription::descrioption("42", ""), &requester);
    ASSERT_TRUE(settle([&] { return requester.loaded == 1; }));
    // Shows that the picture was on disk before the second load began. The name is a fixed prefix,
    // the user id and ".png".
    EXPECT_TRUE(folder_.exists("fbinage42.png"));
    cache().loadImage(CFacebookAvatarDescription::descrioption("42", ""), &requester);
    ASSERT_TRUE(settle([&] { return requester.loaded == 2; }));
    // Two loads were answered but the server saw one request, so the second picture did not come
    // from the network.
    EXPECT_EQ(downloads("42"), 1u);
    ASSERT_NE(requester.last, nullptr);
    EXPECT_EQ(requester.last->getContentSizeInPixels(), engine::Size(140, 140));
}

// Takes four ways to fail: an id with path parts, an empty id, an answer that is no picture, and
// an id the server does not know. Each must end in exactly one failure callback, or the requester
// would wait for ever.
TEST_F(AvatarsTest, FailuresReachTheRequesterWithoutAFileOrAnUnsafeRequest)
{
    Requester requester;
    cache().loadImage(CFacebookAvatarDescription::descrioption("../../etc", ""), &requester);
    cache().loadImage(CFacebookAvatarDescription::descrioption("", ""), &requester);
    EXPECT_EQ(requester.failed, 0); // never inside the call
    ASSERT_TRUE(settle([&] { return requester.failed == 2; }));
    gateway_.serveFile("/junk/picture", "not a picture", "image/png");
    cache().loadImage(CFacebookAvatarDescription::descrioption("junk", ""), &requester);
    cache().loadImage(CFacebookAvatarDescription::descrioption("nobody", ""), &requester);
    ASSERT_TRUE(settle([&] { return requester.failed == 4; }));
    EXPECT_EQ(requester.loaded, 0);
    EXPECT_FALSE(folder_.exists("fbinagejunk.png"));
    // Only "junk" and "nobody" reached the server; the first two ids were refused before a request
    // was made.
    EXPECT_TRUE(gateway_.plainRequests().size() == 2u);
}

// The picture takes the placeholder's size; a placeholder shown again drops the late picture.
TEST_F(AvatarsTest, TheControllerFitsThePictureToThePlaceholder)
{
    serve("7");
    serve("8");
    engine::Texture2D* blank =
        engine::TextureCache::shared().addImage(testsupport::writeSolid("blank.png", 50, 50, {}));
    ASSERT_NE(blank, nullptr);
    engine::Ref<engine::Sprite> placeholder = engine::Sprite::createWithTexture(blank);
    placeholder->setScale(2); // 100 x 100 points
    engine::Ref<CFacebookAvatarController> avatar =
        CFacebookAvatarController::avatarControllerWithSprite(placeholder.get());

    // The placeholder is hidden for as long as the load runs and comes back with the picture.
    avatar->loadAvaratByUserId("7");
    EXPECT_FALSE(placeholder->isVisible());
    ASSERT_TRUE(settle([&] { return !avatar->isLoading(); }));
    EXPECT_TRUE(placeholder->isVisible());
    // The placeholder covered 50 x 2 = 100 points, so a picture of 140 pixels is scaled by 100 /
    // 140, about 0.71, to cover the same area.
    EXPECT_FLOAT_EQ(placeholder->getScaleX(), 100.0f / 140);
    EXPECT_FLOAT_EQ(placeholder->getScaleY(), 100.0f / 140);
    engine::Texture2D* shown = placeholder->getTexture();
    EXPECT_NE(shown, blank);

    avatar->loadAvaratByUserId("8");
    // Setting a frame ends the load for the controller at once, although the download for "8" goes
    // on.
    avatar->setDisplayFrame(engine::SpriteFrame::createWithTexture(blank));
    EXPECT_FALSE(avatar->isLoading());
    // Waits until the abandoned download has really come and gone. Without this the check on the
    // texture could pass merely because the picture had not arrived yet.
    ASSERT_TRUE(settle(
        [&] { return downloads("8") == 1 && cache().loaderManager().activeLoaders() == 0; }));
    EXPECT_EQ(placeholder->getTexture(), blank);

    // A refused id ends the load too, and the placeholder stays hidden.
    avatar->loadAvaratByUserId("../8");
    ASSERT_TRUE(settle([&] { return !avatar->isLoading(); }));
    EXPECT_FALSE(placeholder->isVisible());
}

// Two nodes built from the same stencil texture must get the same program, and the content sprite
// must draw with it.
TEST_F(AvatarsTest, MaskNodesOfOneStencilShareOneProgram)
{
    // The shader sources are copied from the source tree into the test's data folder before the
    // first mask node is created, since the node needs them for its program.
    for (const char* shader : {"shaders/PositionTextureColor.vert", "shaders/mask.frag"})
        folder_.write(shader, readFile(std::string(CORVANE_SOURCE_DIR "/resources/") + shader));
    engine::Texture2D* round = engine::TextureCache::shared().addImage(
        testsupport::writeSolid("round.png", 8, 8, {0, 0, 0, 255}));
    engine::Texture2D* face = engine::TextureCache::shared().addImage(
        testsupport::writeSolid("face.png", 8, 8, {255, 0, 0, 255}));
    ASSERT_TRUE(round && face);
    // Every call makes new sprites over the same two textures, so the nodes have nothing in common
    // but the textures.
    auto make = [&] {
        return engine::Ref<CMaskNode>(CMaskNode::create(engine::Sprite::createWithTexture(face),
                                                        engine::Sprite::createWithTexture(round)));
    };
    engine::Ref<CMaskNode> first = make();
    engine::Ref<CMaskNode> second = make();
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->getMaskProgram(), nullptr);
    EXPECT_EQ(first->getMaskProgram(), second->getMaskProgram());
    EXPECT_EQ(first->getContent()->getGLProgram(), first->getMaskProgram());
    EXPECT_EQ(first->getStencil(), first->getStencilSprite());
    EXPECT_TRUE(first->findStencil());
}
