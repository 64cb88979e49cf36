/*
 * Drives the process from launch to the running game and passes the host's lifecycle on to the
 * services. Launching works in a fixed order: screen and search paths, then the save, then the
 * tables and services, and last the video scene. Two answers then arrive in either order, the
 * authorization and the end of the videos; authorization_ and gameLayer_ remember the first, and
 * the later one starts the loading. Database writes are committed after each drawn frame, so going
 * to the background and shutting down settle them separately.
 */
#include "core/startup/AppDelegate.h"

#include "map/animation/CAnimationManager.h"
#include "online/identity/UIDStorage.h"
#include "online/offerwall/OfferwallManager.h"
#include "online/session/GameSession.h"
#include "online/settings/Settings.h"
#include "online/statistics/StatisticsManager.h"

#include "core/db/DataBaseManager.h"
#include "core/sound/SoundManager.h"
#include "core/startup/GameLayer.h"
#include "core/tables/base/BaseManager.h"
#include "core/utils/Files.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "online/android/DeviceInfo.h"
#include "online/push/GamePushNotificationManager.h"

namespace {

constexpr float kSmallWidth = 480;  // up to here: the base pictures
constexpr float kLargeWidth = 1920; // above: the largest, when textures may be that big
constexpr int kLargeTextureSize = 2048;
constexpr const char* kPictureIndex = "sheets/index.plist";

void post(const char* name)
{
    engine::NotificationCenter::shared().postNotification(name);
}

} // namespace

// Maps the frame width to pictures, scale and search order. A width of 2560 with textures up to
// 4096 gives "ipadhd" at scale 4; the same width with a limit of 2048 falls to "ipad" at scale 2,
// since the comparisons are strict. A width of exactly 480 keeps scale 1 and has only the external
// folder in the list.
ScreenClass chooseScreenClass(float frameWidth, int maxTextureSize, const std::string& external)
{
    ScreenClass screen;
    screen.searchPaths.push_back(external);
    if (frameWidth > kLargeWidth && maxTextureSize > kLargeTextureSize) {
        screen.searchPaths.insert(screen.searchPaths.end(), {external + "ipadhd", "ipadhd"});
        screen.contentScale = 4.0f;
        screen.designResolution = true;
    } else if (frameWidth > kSmallWidth) {
        screen.searchPaths.insert(screen.searchPaths.end(), {external + "ipad", "ipad"});
        screen.contentScale = 2.0f;
        screen.designResolution = true;
    }
    return screen;
}

AppDelegate::~AppDelegate()
{
    // The after-draw observer goes first, so that no later notification can call endFrame once
    // batching is off.
    engine::NotificationCenter::shared().removeObserver(this, engine::kNotificationAfterDraw);
    // What the last frame wrote reaches the file before the process ends.
    CDataBaseManager::shared()->setFrameBatching(false);
    gameLayer_.reset();
    engine::AudioEngine::end();
}

CGameLayer* AppDelegate::gameLayer() const
{
    return gameLayer_.get();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director& director = engine::Director::shared();
    engine::GLView* view = director.getOpenGLView();
    // Without a view there is no frame size to choose pictures by, so the launch stops before the
    // save is opened.
    if (!view) return false;
    engine::setLogTag("corvane");
    engine::AudioEngine::shared();
    const engine::Size frame = view->getFrameSize();

    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string external = files.getWritablePath() + "external/";
    utils::mkpath(external, 0777);
    const ScreenClass screen =
        chooseScreenClass(frame.width, engine::Texture2D::maxTextureSize(), external);
    // With the height held at 384, a 1920 x 1080 frame becomes about 683 x 384 points.
    if (screen.designResolution)
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      engine::ResolutionPolicy::kFixedHeight);
    director.setContentScaleFactor(screen.contentScale);
    files.setSearchPaths(screen.searchPaths);
    // Pictures that draw together come packed into shared sheets of this screen class.
    engine::SpriteFrameCache::shared().addPictureIndex(kPictureIndex);
    setAnimationInterval(1.0 / 60);

    if (db::dataBaseExists(kLegacyDataBase)) db::deleteDataBase(kLegacyDataBase);
    db::openDataBase(kDataBase);
    // Each frame's writes reach the file as one commit, so that a crash or a kill never leaves a
    // player's action half saved.
    CDataBaseManager::shared()->setFrameBatching(true);
    engine::NotificationCenter::shared().addObserver(
        this, engine::kNotificationAfterDraw,
        [](engine::Object*) { CDataBaseManager::shared()->endFrame(); });
    // Batching is already on, so whatever this writes is committed with the first drawn frame.
    prepareDataTables();
    online::installDeviceFacts();
    CSettings::shared();
    // With no game server configured the authorization fails at once and the player plays offline.
    CUIDStorage::shared()->authorize(this);
    CStatisticsManager::sharedManager()->applicationDidFinishLaunching();
    COfferwallManager::sharedManager();
    CAnimationManager::sharedManager();
    CSoundManager::shared();
    // The authorization may have answered by now; with no game layer yet, the answer is only
    // remembered.
    director.runWithScene(CVideoScene::scene(this));
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    CGameSession::shared()->pauseSession();
    engine::Director& director = engine::Director::shared();
    director.pause();
    director.stopAnimation();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    // The ambiance loops on a channel beside the music and the effects, so it needs a pause of its
    // own.
    CSoundManager::shared()->pauseAmbiance();
    CGamePushNotificationManager::sharedManager()->onApplicationDidEnterBackground();
    CStatisticsManager::sharedManager()->applicationDidEnterBackground();
    post("applicationDidEnterBackground");
    // No frame is drawn in the background: what leaving wrote is committed now.
    CDataBaseManager::shared()->endFrame();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director& director = engine::Director::shared();
    director.resume();
    director.startAnimation();
    CGameSession::shared()->resumeSession();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
    CSoundManager::shared()->resumeAmbiance();
    CGamePushNotificationManager::sharedManager()->onApplicationWillEnterForeground();
    CStatisticsManager::sharedManager()->applicationWillEnterForeground();
    COfferwallManager::sharedManager()->applicationWillEnterForeground();
    CSettings::shared().updateSessionState();
    post("applicationWillEnterForeground");
}

void AppDelegate::applicationWillResignActive()
{
    CSettings::shared().save();
    post("applicationResignActive");
}

void AppDelegate::applicationDidBecomeActive()
{
    post("applicationBecomeActive");
}

// Records the answer before looking at the layer: while the videos still run gameLayer_ is null,
// and onEventExitVideoScene reads authorization_ later to start the loading. With the layer up,
// the loading starts here.
void AppDelegate::authorizationDone(const std::string&)
{
    CSettings::shared().loadSocialNetworksState();
    authorization_ = kAuthorizationState::kDone;
    if (gameLayer_) gameLayer_->startLoadingGame(true);
}

void AppDelegate::authorizationFailed()
{
    authorization_ = kAuthorizationState::kFailed;
    if (gameLayer_) gameLayer_->startLoadingGame(false);
}

// Puts up the game layer and starts the loading if the authorization has already answered. While
// it is still kWaiting nothing starts here; the later callback finds gameLayer_ set and does it,
// so neither order of events loses the start.
void AppDelegate::onEventExitVideoScene()
{
    engine::Ref<CGameLayer> layer = CGameLayer::create();
    engine::Scene* scene = engine::Scene::create();
    if (!layer || !scene) return;
    gameLayer_ = layer;
    scene->addChild(layer);
    engine::Director::shared().replaceScene(scene);
    if (authorization_ == kAuthorizationState::kFailed) layer->startLoadingGame(false);
    if (authorization_ == kAuthorizationState::kDone) layer->startLoadingGame(true);
}
