#include "core/startup/VideoScene.h"

#include <string>
#include <utility>
#include <vector>

#include "StartupFixture.h"
#include "engine/base/NotificationCenter.h"

namespace {

// A player that only writes down what it was asked.
class RecordingPlayer final : public CIntroVideoPlayer
{
public:
    bool init() { return true; }
    void playIntro(const char* path, bool flag) override { played.emplace_back(path, flag); }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }

    std::vector<std::pair<std::string, bool>> played;
    std::vector<std::string> calls;
};

class CountingDelegate final : public IVideoSceneDelegate
{
public:
    void onEventExitVideoScene() override { ++exits; }
    int exits = 0;
};

class VideoSceneTest : public StartupTest
{
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        player_ = engine::createWith<RecordingPlayer>();
        CIntroVideoPlayer::setShared(player_);
    }

    engine::Scene& startScene()
    {
        scene_ = CVideoScene::scene(&delegate_);
        screen_.runScene(*scene_, 3); // entering, then the start a frame later
        return *scene_;
    }

    void post(const char* name) { engine::NotificationCenter::shared().postNotification(name); }

    engine::Ref<RecordingPlayer> player_;
    engine::Ref<engine::Scene> scene_;
    CountingDelegate delegate_;
};

} // namespace

TEST_F(VideoSceneTest, PlaysTheMakersVideoThenTheTitleVideoThenHandsOverOnce)
{
    startScene();
    ASSERT_EQ(player_->played.size(), 1u);
    EXPECT_EQ(player_->played[0], std::make_pair(std::string("video/vt_intro.mp4"), false));

    // The end arrives through the player, on the next tick.
    player_->scheduleEndOfVideo();
    screen_.runScene(*scene_, 2);
    ASSERT_EQ(player_->played.size(), 2u);
    // Not yet seen to the end: the title video may not be skipped.
    EXPECT_EQ(player_->played[1], std::make_pair(std::string("video/cv_intro.mp4"), true));
    EXPECT_EQ(delegate_.exits, 0);

    // Two reports of one end before the tick are heard once.
    player_->scheduleEndOfVideo();
    player_->scheduleEndOfVideo();
    screen_.runScene(*scene_, 3);
    EXPECT_EQ(delegate_.exits, 1);

    player_->scheduleEndOfVideo();
    screen_.runScene(*scene_, 3);
    EXPECT_EQ(delegate_.exits, 1);
    EXPECT_EQ(player_->played.size(), 2u);
}

TEST_F(VideoSceneTest, PausesAndResumesWithTheApplicationUntilTheIntroIsOver)
{
    startScene();
    post("applicationDidEnterBackground");
    post("applicationWillEnterForeground");
    EXPECT_EQ(player_->calls, (std::vector<std::string>{"pause", "resume"}));

    player_->getDelegate()->onEndShowVideo();
    player_->getDelegate()->onEndShowVideo();
    EXPECT_EQ(delegate_.exits, 1);
    post("applicationDidEnterBackground");
    EXPECT_EQ(player_->calls.size(), 2u);

    // Once the scene is gone, the player forgets it.
    screen_.runScene(*root_, 2);
    scene_.reset();
    screen_.runScene(*root_, 2);
    EXPECT_EQ(player_->getDelegate(), nullptr);
}
