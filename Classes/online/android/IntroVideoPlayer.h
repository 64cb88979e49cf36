#pragma once

#include "engine/base/Object.h"

// Told when an intro video has ended.
class IIntroVideoPlayerDelegate
{
public:
    virtual ~IIntroVideoPlayerDelegate() = default;
    virtual void onEndShowVideo() = 0;
};

// The full-screen player of the intro videos, which the application's Java part runs. The game
// asks it to play a file and hears, on the frame thread, when the video has ended.
class CIntroVideoPlayer : public engine::Object
{
public:
    static CIntroVideoPlayer* shared();
    // Puts another player in place of the Java one (a platform without it, and tests).
    static void setShared(CIntroVideoPlayer* player);

    // The flag goes to the Java side as it is: 1 while the player may not yet skip the video.
    virtual void playIntro(const char* path, bool flag) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual IIntroVideoPlayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(IIntroVideoPlayerDelegate* delegate) { delegate_ = delegate; }

    // Delivers the end of a video to the delegate on the next scheduler tick; ends reported
    // again before that tick are heard once.
    void scheduleEndOfVideo();

protected:
    CIntroVideoPlayer() = default;

private:
    void scheduleCall(float);

    IIntroVideoPlayerDelegate* delegate_ = nullptr;
};

// The player of the application's activity.
class CIntroVideoPlayer_android final : public CIntroVideoPlayer
{
public:
    bool init() { return true; }
    void playIntro(const char* path, bool flag) override;
    void pause() override;
    void resume() override;
};
