#pragma once

#include <string>
#include <vector>

#include "core/startup/GameLayer.h"
#include "core/startup/VideoScene.h"
#include "engine/platform/Application.h"

// Told once whether the player is known to the game server.
class IAuthorizationDelegate
{
public:
    virtual void authorizationDone(const std::string& key) = 0;
    virtual void authorizationFailed() = 0;

protected:
    ~IAuthorizationDelegate() = default;
};

// The authorization's answer as the start-up keeps it.
enum class kAuthorizationState : int { kWaiting = 0, kFailed = 1, kDone = 2 };

// The screen classes: the pictures, the content scale and the search paths follow the frame.
struct ScreenClass
{
    std::vector<std::string> searchPaths; // the writable "external/" folder first
    float contentScale = 1.0f;
    bool designResolution = false; // 512 x 384, the height fixed and the width by aspect
};
ScreenClass chooseScreenClass(float frameWidth, int maxTextureSize, const std::string& external);

// The game's application object. Launching chooses the pictures for the screen, opens the save
// and links every table, starts the player's authorization and shows the intro videos; when they
// end it puts up the root game layer, whose loaders start as soon as the authorization has
// answered, whichever comes first. It relays the host's background and foreground to the services
// and to anyone listening on the notification centre.
class AppDelegate final : public engine::Application,
                          public IAuthorizationDelegate,
                          public IVideoSceneDelegate
{
public:
    static constexpr float kDesignWidth = 512;
    static constexpr float kDesignHeight = 384;
    static constexpr const char* kDataBase = "corvane_config.db";
    static constexpr const char* kLegacyDataBase = "Corvane.db";

    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;

    void authorizationDone(const std::string& key) override;
    void authorizationFailed() override;
    void onEventExitVideoScene() override;

    CGameLayer* gameLayer() const;
    kAuthorizationState authorizationState() const { return authorization_; }

private:
    engine::Ref<CGameLayer> gameLayer_;
    kAuthorizationState authorization_ = kAuthorizationState::kWaiting;
};
