#pragma once

#include "engine/scene/Layer.h"
#include "online/android/IntroVideoPlayer.h"

namespace engine {
class Scene;
}

// Told when the intro is over.
class IVideoSceneDelegate
{
public:
    virtual ~IVideoSceneDelegate() = default;
    virtual void onEventExitVideoScene() = 0;
};

// The game's first scene: the maker's video, then the title video, played one after the other by
// the platform's player, which pauses and resumes with the application. Once the title video has
// been seen to the end, it may be skipped at every later start.
class CVideoScene : public engine::Layer, public IIntroVideoPlayerDelegate
{
public:
    static constexpr const char* kMakerVideo = "video/vt_intro.mp4";
    static constexpr const char* kTitleVideo = "video/cv_intro.mp4";

    static engine::Scene* scene(IVideoSceneDelegate* delegate);
    bool init() override;

    void onEnterTransitionDidFinish() override;
    void onEndShowVideo() override;

protected:
    CVideoScene() = default;
    ~CVideoScene() override;

private:
    void removeObservers();

    IVideoSceneDelegate* delegate_ = nullptr;
    bool firstVideoPlaying_ = false;
    bool secondVideoPlaying_ = false;

    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
};
