#pragma once

#include "online/loaders/LoaderProtocol.h"
#include "online/loaders/assets/ManagerAssets.h"

// Brings the downloadable asset packs up to date on the loading screen, showing the megabytes
// downloaded under the bar. Packs that fail put the loader in the failed state, which the loading
// screen reports; the main theme starts either way.
class CAssetsLoader final : public ILoaderProtocol, public IAssetsInitializationDelegate
{
public:
    static constexpr const char* kMainTheme = "sounds/main_theme.mp3";

    ~CAssetsLoader() override;

    void startLoading() override;
    double getLoadingProgress() override;
    void onFinishInitialization(bool success) override;
};
