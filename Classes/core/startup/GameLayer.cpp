/*
 * Takes the game from the loading screen to the assembled scene. init builds the shader and the
 * loading screen; startLoadingGame, called once the authorization has answered, hands that screen
 * its loaders; the screen reports back through onLoadingFailed and onLoadingCompleted. Completion
 * fills the tables, starts the timer and only then calls createScene, which already reads game
 * state such as the experience level.
 */
#include "core/startup/GameLayer.h"
#include "interface/controller/InterfaceController.h"
#include "interface/hud/InterfaceView.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/windows/WindowsQueueController.h"
#include "online/server/ServerRequestManager.h"
#include "online/session/GameSession.h"
#include "voyages/ships/ShipsController.h"

#include "core/clock/Timer.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/startup/WeatherLayer.h"
#include "core/tables/base/BaseManager.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "map/controller/MapController.h"
#include "map/view/MapModel.h"
#include "online/android/DeviceInfo.h"
#include "online/gameservices/GameCenterManager.h"
#include "online/purchases/InAppPurchaseManager.h"
#include "online/push/GamePushNotificationManager.h"
#include "online/push/PushNotificationManager.h"
#include "online/statistics/StatisticsManager.h"
#include "online/zellop/ZellopManager.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/events/CEventController.h"
#include "voyages/events/HolidayVisitors.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/traders/GuildTradeTutorial.h"
#include "voyages/traders/TradersModel.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "voyages/worldmap/view/WorldMapView.h"
#include "windows/buildings/bonus/WindowDailyBonus.h"

CGameLayer* CGameLayer::create()
{
    return engine::createWith<CGameLayer>();
}

CGameLayer::~CGameLayer()
{
    // The notification callbacks registered in createScene capture this layer, so they must not
    // outlive it.
    engine::NotificationCenter::shared().removeAllObservers(this);
}

bool CGameLayer::init()
{
    if (!Layer::init()) return false;
    loadShaders();
    loadingLayer_ = CLoadingLayer::create();
    if (loadingLayer_) {
        loadingLayer_->setObserver(this);
        // Order 10 keeps the loading screen above the game's layers, which createScene adds at the
        // default order, until it has faded out.
        addChild(loadingLayer_, 10);
    }
    engine::AudioEngine::shared().playBackgroundMusic(kMainTheme, true);
    return true;
}

// The engine binds a_position to slot 0 and a_texCoord to slot 2 before it links any program.
void CGameLayer::loadShaders()
{
    engine::GLProgram* program =
        engine::GLProgram::createWithFiles("shaders/ObjectShadow.vsh", "shaders/ObjectShadow.fsh");
    if (!program) {
        engine::log("the object shadow shader did not build; locked objects show unshaded");
        return;
    }
    engine::GLProgramCache::shared().add(program, kShadowShaderKey);
}

// Loaders run one after another in the order they are added, each with an equal share of the bar.
// An authorized player whose expansion file is present gets three: if all initialise and the
// second reports 0.5, the bar heads for (1 + 0.5) / 3 = 0.5. Without a loading screen nothing can
// drive loaders, so the game is assembled at once.
void CGameLayer::startLoadingGame(bool authorized)
{
    if (!loadingLayer_) {
        onLoadingCompleted();
        return;
    }
    if (getIsObbDownloaded()) {
        engine::FileUtils::shared().refreshZipResourceFiles();
    } else {
        // Added first, so the expansion file is dealt with before the packs and the textures.
        loadingLayer_->addLoader(kLoaderTypeExpansionFile);
    }
    if (authorized) loadingLayer_->addLoader(kLoaderTypeDataPackages);
    loadingLayer_->addLoader(kLoaderTypeAssetPacks);
    loadingLayer_->addLoader(kLoaderTypeTextures);
    loadingLayer_->startLoading();
}

// Only a failed download of the server's packages matters: the tables are then seeded from the
// packaged lists at once. The screen always goes on.
bool CGameLayer::onLoadingFailed(kLoaderType type)
{
    if (type == kLoaderTypeDataPackages) CCBaseManager::loadManagers();
    // True would make the loading screen hide itself and stop, and onLoadingCompleted would never
    // be called.
    return false;
}

void CGameLayer::onLoadingCompleted()
{
    // After a failed package download this is the second call, since onLoadingFailed has already
    // made one.
    CCBaseManager::loadManagers();
    CCBaseManager::setMainStateValue("database_loaded", 1);
    CCBaseManager::initManagers();
    CStatisticsManager::sharedManager()->onTablesInitialized();
    CServerRequestManager::sharedInstance()->loadConfigParams();
    Timer::run();
    createScene();
}

// Every child is added without a z-order, so each draws above those before it.
void CGameLayer::createScene()
{
    CGamePushNotificationManager::sharedManager()->onApplicationDidFinishLaunching();
    if (getCurrentXPLevel() < 1) setCurrentXPLevel(1);
    CShipsController::sharedController()->initialize();
    CEventController::shared().initialize();
    InterfaceController* hud = InterfaceController::sharedController();
    CAchievementsController::sharedController().initialize();
    MapController* map = MapController::sharedController();
    map->loadScene();
    if (MapView* island = map->getView()) addChild(island);
    if (introPassed())
        map->startGame();
    else
        map->startIntro();
    CQuestController::sharedController();
    if (WeatherLayer* weather = WeatherLayer::create()) {
        // The callback holds a plain controller pointer, so the controller must live as long as
        // the weather layer; it checks the model first because there may be none.
        weather->setClearWhile(
            [map] { return map->getModel() && map->getModel()->getMapWindow(); });
        addChild(weather);
    }
    WorldMapController* worldMap = WorldMapController::sharedController();
    worldMap->initialize();
    if (WorldMapView* worldMapView = worldMap->getView()) addChild(worldMapView);
    if (InterfaceView* view = hud->getView()) addChild(view);
    CFocusController& focus = CFocusController::sharedController();
    // The focus layers for the map, the world map and the HUD lie over the HUD but under the
    // windows; the one for kFocusModeWindows is added after the windows so that it draws above
    // them.
    for (kFocusMode mode : {kFocusModeMap, kFocusModeWorldMap, kFocusModeHud})
        if (CShadowLayer* shadow = focus.getShadowLayer(mode)) addChild(shadow);
    if (CAchievementsLayer* banners = CAchievementsController::sharedController().getLayer())
        addChild(banners);
    if (WindowsQueueView* windows = WindowsQueueController::sharedController().getView())
        addChild(windows);
    hud->addWindowsOverlay(this);
    if (CShadowLayer* shadow = focus.getShadowLayer(kFocusModeWindows)) addChild(shadow);
    addChild(DialogsQueueController::sharedController().getView());
    WindowDailyBonusController::sharedController();
    CGamePushNotificationManager::sharedManager()->setEnabled(true);
    CZellopManager::shared()->initialize();
    CGameSession::shared()->runSession();
    CInAppPurchaseManager::shared()->initialize();
    // Game services and server push are activated here only for a player who has completed the
    // tutorial.
    if (TutorialController::tutorialCompleted()) {
        CGameCenterManager::sharedManager()->activate();
        if (CPushNotificationManager* push =
                CGamePushNotificationManager::sharedManager()->getPushManager())
            push->activateServerPush();
    }
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    center.addObserver(static_cast<const void*>(this), "event_game_reload",
                       [this](engine::Object*) { onEventReloadGame(); });
    center.addObserver(static_cast<const void*>(this), "event_game_reset",
                       [this](engine::Object*) { onEventResetGame(); });
    hud->openUpdateVersionWindow();
    // The screen fades for one second and then removes itself; as a child of this layer it stays
    // alive after the reference is dropped. This may run inside the screen's own update, which
    // holds a reference to itself for that reason. The pointer is null here when the screen could
    // not be created.
    if (loadingLayer_) {
        loadingLayer_->hide();
        loadingLayer_.reset();
    }
    ManagerResources& resources = ManagerResources::sharedManager();
    resources.addListener(CGameCenterManager::sharedManager(), resources.getResourceID("xp"));
    CPatrickEventController::shared().initialization();
    CEasterEventController::shared().initialization();
    CGuildTradeTutorialController::shared();
    CTradersModel::shared()->initialize();
    engine::log("the game scene is assembled");
}
