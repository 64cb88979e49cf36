/*
 * Wraps one layer in a scene, registers it as the delegate of the shared video player and steps
 * through two videos with a pair of flags. Entering the scene starts the first video; each end
 * reported by the player then moves one step on, to the second video or to the delegate's exit
 * call. Observers keyed by the layer's address pass background and foreground changes to the
 * player.
 */
#include "core/startup/VideoScene.h"

#include "engine/base/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "online/settings/Settings.h"

namespace {

constexpr const char* kStartKey = "start_intro";

// Whether the title video may be skipped: once it has been seen to the end.
bool skipIntroAllowed()
{
    return CSettings::shared().getSkipIntroAllowed();
}

} // namespace

engine::Scene* CVideoScene::scene(IVideoSceneDelegate* delegate)
{
    engine::Scene* scene = engine::Scene::create();
    CVideoScene* layer = engine::createWith<CVideoScene>();
    if (!scene || !layer) return scene;
    layer->delegate_ = delegate;
    scene->addChild(layer);
    return scene;
}

bool CVideoScene::init()
{
    if (!Layer::init()) return false;
    CIntroVideoPlayer::shared()->setDelegate(this);
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    center.addObserver(static_cast<const void*>(this), "applicationDidEnterBackground",
                       [](engine::Object*) { CIntroVideoPlayer::shared()->pause(); });
    center.addObserver(static_cast<const void*>(this), "applicationWillEnterForeground",
                       [](engine::Object*) { CIntroVideoPlayer::shared()->resume(); });
    return true;
}

CVideoScene::~CVideoScene()
{
    removeObservers();
    CIntroVideoPlayer* player = CIntroVideoPlayer::shared();
    // The player is shared, so its delegate is cleared only while it is still this layer; one
    // registered since then stays.
    if (player->getDelegate() == this) player->setDelegate(nullptr);
}

void CVideoScene::removeObservers()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
}

void CVideoScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    firstVideoPlaying_ = true;
    scheduleOnce([](float) { CIntroVideoPlayer::shared()->playIntro(kMakerVideo, false); },
                 kStartKey, 1.0f / 60);
}

void CVideoScene::onEndShowVideo()
{
    // Each flag changes before the call that follows it, so an end reported from within playIntro
    // would already count for the title video. With both flags down a further call does nothing.
    if (firstVideoPlaying_) {
        firstVideoPlaying_ = false;
        secondVideoPlaying_ = true;
        CIntroVideoPlayer::shared()->playIntro(kTitleVideo, !skipIntroAllowed());
    } else if (secondVideoPlaying_) {
        CSettings::shared().setSkipIntroAllowed(true);
        secondVideoPlaying_ = false;
        removeObservers();
        if (delegate_) delegate_->onEventExitVideoScene();
    }
}
