#pragma once

#include "core/startup/LoadingLayer.h"
#include "engine/scene/Layer.h"

// The root layer of the one game scene. It shows the loading screen with the main theme playing,
// gives the screen its loaders once the player's authorization has answered, and when loading is
// done fills and opens every table and assembles the game above itself in a fixed stacking order:
// the island, the weather, the world map, the HUD, the focus layers, the windows and the dialogs.
class CGameLayer : public engine::Layer, public ILoadingLayerObserver
{
public:
    static constexpr const char* kShadowShaderKey = "kObjectShadowShaderProgram";
    static constexpr const char* kMainTheme = "sounds/main_theme.mp3";

    static CGameLayer* create();
    bool init() override;

    // The shader that static map objects switch to while they show their locked state.
    static void loadShaders();

    // Adds the loaders (the server's packages only for an authorized player) and starts them.
    void startLoadingGame(bool authorized);

    bool onLoadingFailed(kLoaderType type) override;
    void onLoadingCompleted() override;

    // Null once the scene is assembled.
    CLoadingLayer* loadingLayer() const { return loadingLayer_.get(); }

protected:
    CGameLayer() = default;
    ~CGameLayer() override;

private:
    void createScene();
    void onEventReloadGame() {}
    void onEventResetGame() {}

    engine::Ref<CLoadingLayer> loadingLayer_;

    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
};
