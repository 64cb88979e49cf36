#pragma once

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/base/Object.h"

class CAssetsPack;

// One archive of an asset in one screen class: its path below the web root, its size in bytes
// and its SHA-256 digest in hex.
struct AssetFileRecord
{
    std::string url;
    int size = 0;
    std::string sha256;
};

// One downloadable asset: where its archive comes from, where it is put and where unpacked.
class IAssetInfo
{
public:
    virtual ~IAssetInfo() = default;
    // False when the row lacks a record for the current screen class, so its address is unknown.
    virtual bool initWithJson(const CAssetsPack& pack, const Json::Value& row) = 0;
    virtual const Json::Value& toJson() const = 0;
    // The record of the current screen class, or null.
    virtual const AssetFileRecord* getFileInfo() const = 0;
    virtual const std::string& getAdminName() const { return adminName_; }
    virtual int getPriority() const { return priority_; }
    virtual const std::string& getUrl() const { return url_; }
    virtual const std::string& getFilePathFolder() const { return fileFolder_; }
    virtual const std::string& getUnzipPathFolder() const { return unzipFolder_; }
    // The archive's file: the file folder and the last segment of the address.
    std::string getArchivePath() const;

    // Orders by priority, the smaller first.
    static bool predicateAsset(const IAssetInfo* a, const IAssetInfo* b)
    {
        return a->getPriority() < b->getPriority();
    }

protected:
    std::string adminName_;
    int priority_ = 0;
    std::string url_;
    std::string fileFolder_;
    std::string unzipFolder_;
};

// An asset as a row of "asset_pack" describes it: "files" holds a JSON object with an "sd" and
// an "hd" record, either possibly missing.
class CAssetInfo final : public IAssetInfo
{
public:
    bool initWithJson(const CAssetsPack& pack, const Json::Value& row) override;
    const Json::Value& toJson() const override { return row_; }
    const AssetFileRecord* getFileInfo() const override;

    // Both records of a "files" text; a missing or malformed variant stays empty.
    static void parseFiles(const std::string& files, std::unique_ptr<AssetFileRecord>& sd,
                           std::unique_ptr<AssetFileRecord>& hd);

private:
    Json::Value row_;
    std::unique_ptr<AssetFileRecord> hd_;
    std::unique_ptr<AssetFileRecord> sd_;
};

// The current list of assets: the file server's web root and every asset, in priority order.
class CAssetsPack : public engine::Object
{
public:
    bool init() { return true; }
    // From {"base": rows of "asset_base", "pack": rows of "asset_pack"}.
    bool initWithJson(const Json::Value& json);

    virtual const std::string& getAdminName() const { return adminName_; }
    virtual const std::string& getWebRoot() const { return webRoot_; }
    const std::vector<std::unique_ptr<IAssetInfo>>& getAssets() const { return assets_; }

private:
    std::vector<std::unique_ptr<IAssetInfo>> assets_;
    std::string adminName_;
    std::string webRoot_;
};

// 1 ("hd") for a frame wider than 1920 pixels, else 0 ("sd").
int assetsTypeForWidth(float framePixels);
// The screen class of the running frame; "sd" without one.
int getAssetsType();
