#pragma once

#include <memory>
#include <string>

#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "online/loaders/assets/AssetInfo.h"
#include "online/loaders/assets/AssetWork.h"

class CBaseDataStorage;
class CValueDictionary;

// Told once whether the asset packs are up to date.
class IAssetsInitializationDelegate
{
public:
    virtual ~IAssetsInitializationDelegate() = default;
    virtual void onFinishInitialization(bool success) = 0;
};

// Keeps the writable folder "external/", searched before the shipped resources, up to date with
// the asset list of the design tables: every asset that is new or changed is downloaded, then
// every asset not yet installed is unpacked, one at a time each. What has been downloaded and
// installed is remembered in an encrypted state file, so an interrupted start resumes with what is
// still missing, and a pack of another name starts the folder afresh.
class CManagerAssets : public engine::Object, public ILoaderDelegate, public IInstallAssetDelegate
{
public:
    static constexpr const char* kStateFileName = "manager_assets.data";
    static constexpr const char* kDownloaded = "download_complate";
    static constexpr const char* kInstalled = "install_complate";

    static CManagerAssets* shared() { return &processWide<CManagerAssets>(); }

    // True when work was started; the receiver then hears the end once.
    bool startInitializationAssets(IAssetsInitializationDelegate* receiver);
    // A receiver that goes away before the end hears nothing.
    void forgetReceiver(const IAssetsInitializationDelegate* receiver);
    float getCurrentProgress() const;
    void prepareProgressString(std::string& text) const;
    bool checkIsNeedRequest() const { return false; }

    void onDownloadFinish(CLoaderAssetItem* item) override;
    void onDownloadProgressUpdate(CLoaderAssetItem* item, double now, double total) override;
    void onDownloadFail(CLoaderAssetItem* item) override;
    void onInstallFinish(CInstallAssetItem* item) override;
    void onInstallProgressUpdate(CInstallAssetItem*, int, int) override {}
    void onInstallFail(CInstallAssetItem* item) override;

    bool checkIsDownloadAsset(const IAssetInfo& asset) const;
    bool checkIsInstallAsset(const IAssetInfo& asset) const;
    const CAssetsPack* getCurrentPack() const { return pack_.get(); }
    bool isDownloading() const { return downloading_; }
    bool isInstalling() const { return installing_; }

private:
    CManagerAssets();
    ~CManagerAssets() override;
    friend CManagerAssets& processWide<CManagerAssets>();

    bool checkIsNewPack() const;
    bool isUpToDate(const IAssetInfo& asset, const char* list) const;
    // The pack's dictionary of that list, made when asked to.
    CValueDictionary* stateList(const char* list, bool create);
    void saveAssetState(const char* list, const std::string& adminName, const Json::Value& row);
    void saveDownloadAssetState(const CLoaderAssetItem& item);
    void saveInstallAssetState(const CInstallAssetItem& item);
    void dropAssetState(const char* list, const std::string& adminName);
    bool tryToDownloadPack();
    bool tryToInstallPack();
    void finish(bool success);

    std::unique_ptr<CBaseDataStorage> state_;
    CManagerDownloadAssets downloads_;
    CManagerInstallAssets installs_;
    engine::Ref<CAssetsPack> pack_;
    float downloadsStarted_ = 0;
    float downloadsFinished_ = 0;
    float installsStarted_ = 0;
    float installsFinished_ = 0;
    bool downloading_ = false;
    bool installing_ = false;
    double bytesDownloaded_ = 0;
    double bytesSeen_ = 0;
    double bytesToDownload_ = 0;
    IAssetsInitializationDelegate* receiver_ = nullptr;
};
