#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/base/Object.h"
#include "online/http/HttpRequestHandler.h"

namespace engine {
class Texture2D;
}

class IFacebookImageLoader;
class CFacebookImageLoader;

// What to load: where to download the picture, where to keep it in the writable folder, and
// when it was last downloaded; a picture is fetched again once its life time has passed.
class IFacebookImageDescription : public engine::Object
{
public:
    virtual std::string getUrlForDownload() const = 0;
    virtual std::string getPathOnDisk() const = 0;
    virtual std::string getCacheKey() const = 0;
    // Whether the description can be loaded at all; one that cannot fails without a request.
    virtual bool isValid() const { return true; }

    long getCacheTime() const { return cacheTime_; }
    void updateCacheTime();
    bool isExpireCache() const;
    void setCacheLifeTime(unsigned int seconds) { cacheLifeTime_ = seconds; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    long cacheTime_ = 0;
    unsigned int cacheLifeTime_ = 0;
    int tag_ = 0;
};

// A player's public profile picture on the social network, 140 points square.
class CFacebookAvatarDescription final : public IFacebookImageDescription
{
public:
    static CFacebookAvatarDescription* descrioption(const std::string& userId,
                                                    const std::string& variant);
    std::string getUrlForDownload() const override;
    std::string getPathOnDisk() const override;
    std::string getCacheKey() const override;
    // Only letters, digits, "_" and "-": the id goes into a file name and an address.
    bool isValid() const override;

    bool init(const std::string& userId, const std::string& variant);

private:
    std::string userId_;
    std::string variant_;
};

// Hears how a load ended, on the main thread.
class IFacebookImageLoaderDelegate
{
public:
    virtual ~IFacebookImageLoaderDelegate() = default;
    virtual void onDidLoadImage(IFacebookImageLoader* loader, engine::Texture2D* texture) = 0;
    virtual void onLoadImageFail(IFacebookImageLoader* loader, const std::string& error) = 0;
};

// One picture's load, from the file kept on disk while it is fresh, else from the network.
class IFacebookImageLoader : public engine::Object
{
public:
    virtual bool initWithImageDescription(IFacebookImageDescription* description,
                                          IFacebookImageLoaderDelegate* delegate,
                                          IFacebookImageLoaderDelegate* manager);
    virtual void startLoadImage() = 0;
    // The HTTP client through which the load downloads.
    virtual void setRequestHandlerManager(CHttpRequestHandlerManager* handlers) = 0;
    // Forgets the requester: the load runs on, but nobody hears its end.
    virtual void cancel() { delegate_ = nullptr; }

    IFacebookImageLoaderDelegate* getDelegate() const { return delegate_; }
    IFacebookImageDescription* getDescription() const { return description_.get(); }

protected:
    IFacebookImageLoaderDelegate* delegate_ = nullptr;
    IFacebookImageLoaderDelegate* manager_ = nullptr;
    engine::Ref<IFacebookImageDescription> description_;
};

class CFacebookImageLoader final : public IFacebookImageLoader, public IHttpRequestHandlerDelegate
{
public:
    static CFacebookImageLoader* loader();
    bool init() { return true; }

    void startLoadImage() override;
    void setRequestHandlerManager(CHttpRequestHandlerManager* handlers) override
    {
        handlers_ = handlers;
    }
    void onFinishReceiveResponse(CHttpRequestHandler* handler) override;
    void onFailResponse(CHttpRequestHandler* handler) override;
    ~CFacebookImageLoader() override;

private:
    void loadFromDisk();
    void loadFromUrl();
    void succeed(engine::Texture2D* texture);
    void fail(const std::string& error);

    engine::Ref<CHttpRequestHandlerManager> handlers_;
    bool downloading_ = false;
};

// Runs at most a given number of loads at once; the others wait their turn.
class CFacebookImageLoaderManager final : public IFacebookImageLoaderDelegate
{
public:
    explicit CFacebookImageLoaderManager(int maxActiveLoaders);
    ~CFacebookImageLoaderManager() override;

    void onDidLoadImage(IFacebookImageLoader* loader, engine::Texture2D* texture) override;
    void onLoadImageFail(IFacebookImageLoader* loader, const std::string& error) override;
    void loadImage(IFacebookImageLoader* loader);
    void cancelLoadImage(IFacebookImageLoader* loader);
    void cancelAllLoadersWhereDelegate(IFacebookImageLoaderDelegate* delegate);
    void cancelAllLoaders();
    void setMaxActiveLoaders(int count) { maxActiveLoaders_ = count; }

    size_t waitingLoaders() const { return waiting_.size(); }
    size_t activeLoaders() const { return active_.size(); }

private:
    void tryLoadNextImage();
    void finish(IFacebookImageLoader* loader);

    struct ByAddress
    {
        bool operator()(const engine::Ref<IFacebookImageLoader>& a,
                        const engine::Ref<IFacebookImageLoader>& b) const
        {
            return std::less<const IFacebookImageLoader*>()(a.get(), b.get());
        }
    };
    using LoaderSet = std::set<engine::Ref<IFacebookImageLoader>, ByAddress>;

    // Ordered by address, each loader held while it is here.
    LoaderSet waiting_;
    LoaderSet active_;
    int maxActiveLoaders_;
    CHttpRequestHandlerManager* handlers_;
};

// The process's picture cache: at most ten downloads at a time, each picture kept as a PNG in
// the writable folder for a day.
class CFacebookImageCache
{
public:
    static CFacebookImageCache& sharedInsrance();

    // Starts (or queues) the load and gives its loader.
    IFacebookImageLoader* loadImage(IFacebookImageDescription* description,
                                    IFacebookImageLoaderDelegate* delegate);
    void cancelLoad(IFacebookImageLoader* loader) { manager_.cancelLoadImage(loader); }
    void cancelAllLoadersWhereDelegate(IFacebookImageLoaderDelegate* delegate)
    {
        manager_.cancelAllLoadersWhereDelegate(delegate);
    }
    void cancelAllLoaders() { manager_.cancelAllLoaders(); }
    CFacebookImageLoaderManager& loaderManager() { return manager_; }

    static constexpr unsigned int kCacheLifeTime = 86400;
    static constexpr int kMaxActiveLoaders = 10;

    CFacebookImageCache();

private:
    CFacebookImageLoaderManager manager_;
    std::map<std::string, engine::Ref<IFacebookImageDescription>> descriptions_;
};
