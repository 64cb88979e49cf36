#include "online/avatars/ImageCache.h"

#include <cstdio>
#include <fstream>

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "online/settings/FileKeys.h"

namespace {

constexpr long kConnectTimeout = 10;

long now()
{
    return static_cast<long>(engine::Clock::unixSeconds());
}

bool isSafeId(const std::string& id)
{
    if (id.empty()) return false;
    for (char c : id) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!safe) return false;
    }
    return true;
}

} // namespace

void IFacebookImageDescription::updateCacheTime()
{
    cacheTime_ = now();
}

bool IFacebookImageDescription::isExpireCache() const
{
    return now() >= cacheTime_ + static_cast<long>(cacheLifeTime_);
}

CFacebookAvatarDescription* CFacebookAvatarDescription::descrioption(const std::string& userId,
                                                                     const std::string& variant)
{
    return engine::createWith<CFacebookAvatarDescription>(userId, variant);
}

bool CFacebookAvatarDescription::init(const std::string& userId, const std::string& variant)
{
    userId_ = userId;
    variant_ = variant;
    return true;
}

std::string CFacebookAvatarDescription::getUrlForDownload() const
{
    std::string url = online::avatarHost() + "/" + userId_ + "/picture";
    if (!variant_.empty()) url += "?width=140&height=140";
    return url;
}

std::string CFacebookAvatarDescription::getPathOnDisk() const
{
    return "fbinage" + userId_ + variant_ + ".png";
}

std::string CFacebookAvatarDescription::getCacheKey() const
{
    return userId_ + variant_;
}

bool CFacebookAvatarDescription::isValid() const
{
    return isSafeId(userId_) && (variant_.empty() || isSafeId(variant_));
}

bool IFacebookImageLoader::initWithImageDescription(IFacebookImageDescription* description,
                                                    IFacebookImageLoaderDelegate* delegate,
                                                    IFacebookImageLoaderDelegate* manager)
{
    description_ = description;
    delegate_ = delegate;
    manager_ = manager;
    return true;
}

CFacebookImageLoader* CFacebookImageLoader::loader()
{
    return engine::createWith<CFacebookImageLoader>();
}

CFacebookImageLoader::~CFacebookImageLoader()
{
    if (downloading_ && handlers_) handlers_->detachHandlerDelegate(this);
}

// Every result comes on a later frame, never inside the call that started the load, so that the
// requester has taken the loader before it hears of it.
void CFacebookImageLoader::startLoadImage()
{
    if (!description_ || !description_->isValid()) {
        engine::log("avatars: a picture id that is no safe name is not loaded");
        engine::Director::shared().getScheduler().scheduleOnce(
            [this](float) { fail("the picture's id is not a safe name"); },
            static_cast<engine::Object*>(this), "refuse", 0);
        return;
    }
    if (description_->isExpireCache())
        loadFromUrl();
    else
        loadFromDisk();
}

// The texture cache answers on a later frame, never inside the call.
void CFacebookImageLoader::loadFromDisk()
{
    const std::string path =
        engine::FileUtils::shared().getWritablePath() + description_->getPathOnDisk();
    if (!std::ifstream(path)) {
        loadFromUrl();
        return;
    }
    engine::Ref<CFacebookImageLoader> self = this;
    engine::TextureCache::shared().addImageAsync(
        path,
        [self](engine::Texture2D* texture) {
            if (texture)
                self->succeed(texture);
            else
                self->loadFromUrl();
        },
        this);
}

void CFacebookImageLoader::loadFromUrl()
{
    CHttpRequest* request = CHttpRequest::requestByURL(description_->getUrlForDownload(),
                                                       CHttpRequest::kHttpGet, kConnectTimeout, -1);
    if (!handlers_) handlers_ = CHttpRequestHandlerManager::shared();
    downloading_ = true;
    handlers_->startAsyncRequestHandlerFromRequest(request, this);
}

void CFacebookImageLoader::onFinishReceiveResponse(CHttpRequestHandler* handler)
{
    downloading_ = false;
    CHttpResponse* response = handler->getResponse();
    if (!response || response->getResponseCode() != 200) {
        fail("Error Responce COde");
        return;
    }
    const std::string& body = response->getOutputData();
    engine::Image image;
    if (!image.initWithImageData(reinterpret_cast<const uint8_t*>(body.data()), body.size())) {
        fail("the downloaded picture cannot be decoded");
        return;
    }
    const std::string key = description_->getPathOnDisk();
    if (!image.saveToFile(engine::FileUtils::shared().getWritablePath() + key))
        engine::log("avatars: cannot keep the picture %s", key.c_str());
    description_->updateCacheTime();
    engine::TextureCache& cache = engine::TextureCache::shared();
    cache.removeTextureForKey(key); // an older download of the same picture
    engine::Texture2D* texture = cache.addImage(image, key);
    if (!texture) {
        fail("no texture can be made of the downloaded picture");
        return;
    }
    succeed(texture);
}

void CFacebookImageLoader::onFailResponse(CHttpRequestHandler* handler)
{
    downloading_ = false;
    const char* error = handler->getError();
    fail(error ? error : "the download failed");
}

void CFacebookImageLoader::succeed(engine::Texture2D* texture)
{
    if (manager_) manager_->onDidLoadImage(this, texture);
}

void CFacebookImageLoader::fail(const std::string& error)
{
    if (manager_) manager_->onLoadImageFail(this, error);
}

CFacebookImageLoaderManager::CFacebookImageLoaderManager(int maxActiveLoaders)
    : maxActiveLoaders_(maxActiveLoaders),
      handlers_(CHttpRequestHandlerManager::shared())
{}

CFacebookImageLoaderManager::~CFacebookImageLoaderManager() = default;

void CFacebookImageLoaderManager::loadImage(IFacebookImageLoader* loader)
{
    if (!loader) return;
    loader->setRequestHandlerManager(handlers_);
    waiting_.emplace(loader);
    tryLoadNextImage();
}

void CFacebookImageLoaderManager::tryLoadNextImage()
{
    while (!waiting_.empty() && static_cast<int>(active_.size()) < maxActiveLoaders_) {
        engine::Ref<IFacebookImageLoader> next = *waiting_.begin();
        waiting_.erase(waiting_.begin());
        active_.insert(next);
        next->startLoadImage();
    }
}

void CFacebookImageLoaderManager::onDidLoadImage(IFacebookImageLoader* loader,
                                                 engine::Texture2D* texture)
{
    engine::Ref<IFacebookImageLoader> hold = loader;
    if (!active_.count(hold)) return;
    active_.erase(hold);
    if (IFacebookImageLoaderDelegate* delegate = loader->getDelegate())
        delegate->onDidLoadImage(loader, texture);
    tryLoadNextImage();
}

void CFacebookImageLoaderManager::onLoadImageFail(IFacebookImageLoader* loader,
                                                  const std::string& error)
{
    engine::Ref<IFacebookImageLoader> hold = loader;
    if (!active_.count(hold)) return;
    active_.erase(hold);
    if (IFacebookImageLoaderDelegate* delegate = loader->getDelegate())
        delegate->onLoadImageFail(loader, error);
    tryLoadNextImage();
}

// A waiting load is dropped; a running one finishes unheard.
void CFacebookImageLoaderManager::cancelLoadImage(IFacebookImageLoader* loader)
{
    if (!loader) return;
    engine::Ref<IFacebookImageLoader> hold = loader;
    loader->cancel();
    waiting_.erase(hold);
}

void CFacebookImageLoaderManager::cancelAllLoadersWhereDelegate(
    IFacebookImageLoaderDelegate* delegate)
{
    std::vector<engine::Ref<IFacebookImageLoader>> loaders(waiting_.begin(), waiting_.end());
    loaders.insert(loaders.end(), active_.begin(), active_.end());
    for (const auto& loader : loaders) {
        if (loader->getDelegate() == delegate) cancelLoadImage(loader.get());
    }
}

void CFacebookImageLoaderManager::cancelAllLoaders()
{
    for (const auto& loader : active_) loader->cancel();
    for (const auto& loader : waiting_) loader->cancel();
    waiting_.clear();
}

CFacebookImageCache& CFacebookImageCache::sharedInsrance()
{
    static auto* cache = new CFacebookImageCache();
    return *cache;
}

CFacebookImageCache::CFacebookImageCache() : manager_(kMaxActiveLoaders) {}

// A description seen before in this run is used in place of the given one, so that its last
// download time carries over.
IFacebookImageLoader* CFacebookImageCache::loadImage(IFacebookImageDescription* description,
                                                     IFacebookImageLoaderDelegate* delegate)
{
    if (!description) return nullptr;
    auto found = descriptions_.find(description->getCacheKey());
    if (found == descriptions_.end())
        found = descriptions_.emplace(description->getCacheKey(), description).first;
    IFacebookImageDescription* known = found->second.get();

    CFacebookImageLoader* loader = CFacebookImageLoader::loader();
    known->setCacheLifeTime(kCacheLifeTime);
    loader->initWithImageDescription(known, delegate, &manager_);
    manager_.loadImage(loader);
    return loader;
}
