#include "online/loaders/AssetsLoader.h"

#include "engine/audio/AudioEngine.h"

CAssetsLoader::~CAssetsLoader()
{
    CManagerAssets::shared()->forgetReceiver(this);
}

void CAssetsLoader::startLoading()
{
    const bool working = CManagerAssets::shared()->startInitializationAssets(this);
    setLoaderState(working ? kLoaderStateLoading : kLoaderStateCompleted);
}

double CAssetsLoader::getLoadingProgress()
{
    const CManagerAssets& assets = *CManagerAssets::shared();
    std::string text;
    assets.prepareProgressString(text);
    setProgressString(text);
    return assets.getCurrentProgress();
}

void CAssetsLoader::onFinishInitialization(bool success)
{
    setLoaderState(success ? kLoaderStateCompleted : kLoaderStateFailed);
    engine::AudioEngine::shared().playBackgroundMusic(kMainTheme, true);
}
