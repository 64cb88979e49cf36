#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <json/value.h>

#include "online/loaders/assets/AssetInfo.h"

class CLoaderAssetItem;
class CInstallAssetItem;

// Hears the downloads of the asset queue, on the main thread.
class ILoaderDelegate
{
public:
    virtual ~ILoaderDelegate() = default;
    virtual void onDownloadFinish(CLoaderAssetItem* item) = 0;
    virtual void onDownloadProgressUpdate(CLoaderAssetItem* item, double now, double total) = 0;
    virtual void onDownloadFail(CLoaderAssetItem* item) = 0;
};

// Hears the installs of the asset queue, on the main thread.
class IInstallAssetDelegate
{
public:
    virtual ~IInstallAssetDelegate() = default;
    virtual void onInstallFinish(CInstallAssetItem* item) = 0;
    virtual void onInstallProgressUpdate(CInstallAssetItem* item, int done, int total) = 0;
    virtual void onInstallFail(CInstallAssetItem* item) = 0;
};

enum kAssetWorkState : int {
    kAssetWorkIdle = 0,
    kAssetWorkRunning = 1,
    kAssetWorkFailed = 2,
    kAssetWorkDone = 3,
};

// What a work item's thread and the frame share: the state and the two progress numbers, under
// one mutex. A failure is final, so that a late report of success cannot overwrite it. The
// thread holds its own reference, so the item may go before the thread has ended.
struct AssetWorkProgress
{
    void report(double now, double total);
    void fail();
    void finish();
    kAssetWorkState read(double& now, double& total) const;

    mutable std::mutex mutex;
    kAssetWorkState state = kAssetWorkIdle;
    double now = 0;
    double total = 0;
};

// One download or install of one asset, run on a short-lived thread of its own and watched from
// the frame: every frame it passes the progress on, and once the work has ended it leaves its
// queue and tells its receiver, once. The item keeps copies of what it needs of the asset, so the
// asset list may change while it runs.
class CAssetWorkItem
{
public:
    virtual ~CAssetWorkItem();
    CAssetWorkItem(const CAssetWorkItem&) = delete;
    CAssetWorkItem& operator=(const CAssetWorkItem&) = delete;

    const std::string& getAdminName() const { return adminName_; }
    // The asset's row, as the state file records it.
    const Json::Value& getRow() const { return row_; }
    // The archive's size as the list gives it.
    double getSize() const { return size_; }
    kAssetWorkState getState() const;
    // Starts the work: the per-frame watch first, then the thread.
    void start();

protected:
    explicit CAssetWorkItem(const IAssetInfo& asset);
    // The thread's work, made on the frame thread from copies, so that it needs nothing of the
    // item while it runs.
    virtual std::function<void(AssetWorkProgress&)> makeWork() const = 0;
    // The end: leave the queue, then tell the receiver.
    virtual void ended(bool success) = 0;
    virtual void progressed(double now, double total) = 0;

    std::string adminName_;
    Json::Value row_;
    std::string url_;
    std::string archivePath_;
    std::string unzipFolder_;
    std::string sha256_;
    int size_ = 0;

private:
    void update(float dt);

    std::shared_ptr<AssetWorkProgress> progress_ = std::make_shared<AssetWorkProgress>();
};

// Assets waiting for one kind of work, done one at a time in the order they came.
template <class Item>
class AssetWorkQueue
{
public:
    using Receiver = typename Item::Receiver;

    // False when that asset is queued already.
    bool add(const IAssetInfo& asset, Receiver* receiver)
    {
        if (find(asset.getAdminName())) return false;
        items_.push_back(std::make_unique<Item>(asset, receiver, *this));
        startNextDownloader();
        return true;
    }
    Item* find(const std::string& adminName) const
    {
        for (const auto& item : items_)
            if (item->getAdminName() == adminName) return item.get();
        return nullptr;
    }
    // Starts the first item when none is running.
    void startNextDownloader()
    {
        if (items_.empty()) return;
        for (const auto& item : items_)
            if (item->getState() != kAssetWorkIdle) return;
        items_.front()->start();
    }
    // Takes the ended item out of the queue, handing it to the caller, and starts the next.
    std::unique_ptr<Item> end(Item* item)
    {
        std::unique_ptr<Item> taken;
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->get() == item) {
                taken = std::move(*it);
                items_.erase(it);
                break;
            }
        startNextDownloader();
        return taken;
    }
    size_t size() const { return items_.size(); }

private:
    std::vector<std::unique_ptr<Item>> items_;
};

// A work item that belongs to the queue of its kind and tells one receiver how it went: on its
// end it leaves the queue first (it lives on to the end of the call), then tells the receiver.
template <class Self, class ReceiverType>
class QueuedAssetItem : public CAssetWorkItem
{
public:
    using Receiver = ReceiverType;
    QueuedAssetItem(const IAssetInfo& asset, Receiver* receiver, AssetWorkQueue<Self>& queue)
        : CAssetWorkItem(asset),
          receiver_(receiver),
          queue_(queue)
    {}

protected:
    Receiver* receiver_;

private:
    void ended(bool success) final
    {
        Self* self = static_cast<Self*>(this);
        std::unique_ptr<Self> held = queue_.end(self);
        if (receiver_) self->tellEnded(*receiver_, success);
    }

    AssetWorkQueue<Self>& queue_;
};

// Downloads an asset's archive into its file and checks its size and digest against the list;
// an archive that does not match is a failed download, and its file is removed.
class CLoaderAssetItem final : public QueuedAssetItem<CLoaderAssetItem, ILoaderDelegate>
{
public:
    using QueuedAssetItem::QueuedAssetItem;

private:
    friend QueuedAssetItem;
    std::function<void(AssetWorkProgress&)> makeWork() const override;
    void progressed(double now, double total) override;
    void tellEnded(Receiver& receiver, bool success);
};

// Unpacks an asset's archive into its folder, overwriting, and deletes the archive whether the
// unpacking succeeded or not.
class CInstallAssetItem final : public QueuedAssetItem<CInstallAssetItem, IInstallAssetDelegate>
{
public:
    using QueuedAssetItem::QueuedAssetItem;

private:
    friend QueuedAssetItem;
    std::function<void(AssetWorkProgress&)> makeWork() const override;
    void progressed(double now, double total) override;
    void tellEnded(Receiver& receiver, bool success);
};

// The download queue of the asset manager.
class CManagerDownloadAssets final : public AssetWorkQueue<CLoaderAssetItem>
{
public:
    bool downloadByInfo(const IAssetInfo& asset, ILoaderDelegate* receiver)
    {
        return add(asset, receiver);
    }
    CLoaderAssetItem* getDownloaderById(const std::string& adminName) const
    {
        return find(adminName);
    }
};

// The install queue of the asset manager.
class CManagerInstallAssets final : public AssetWorkQueue<CInstallAssetItem>
{
public:
    bool installByInfo(const IAssetInfo& asset, IInstallAssetDelegate* receiver)
    {
        return add(asset, receiver);
    }
    CInstallAssetItem* getInstallItemById(const std::string& adminName) const
    {
        return find(adminName);
    }
};
