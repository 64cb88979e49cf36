#include "engine/render/TextureCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/Log.h"

#include <SDL2/SDL_thread.h>

#include <algorithm>

#include <SDL_thread.h>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// A picture's pixels are large blocks that the worker allocates and the frame thread lets go of
// once they are on the GPU. glibc raises its mapping threshold to the largest block let go of (up
// to 32 MB) and its trimming threshold to twice that, and malloc_trim gives back the free blocks
// inside a thread's arena but never its top: the worker's arena kept uploaded pixels resident up
// to twice the largest picture, 22 MB of them once the island showed in one run. Fixed thresholds
// keep blocks up to 32 MB in the arenas, as the raised threshold did (a mapping of its own for
// each picture of a megabyte or more cost a start a quarter of a second of CPU), and give an
// arena's top back beyond 8 MB.
void keepFreedPixelsFromStaying()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
}

} // namespace

TextureCache::TextureCache()
{
    keepFreedPixelsFromStaying();
}

TextureCache& TextureCache::shared()
{
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

Texture2D* TextureCache::cached(const std::string& fullPath) const
{
    auto found = textures_.find(fullPath);
    return found == textures_.end() ? nullptr : found->second.get();
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty()) return nullptr;
    const std::string fullPath = FileUtils::shared().fullPathForFilename(path);
    if (fullPath.empty()) {
        log("picture missing: %s", path.c_str());
        recordMissing(MissingKind::kFile, path);
        return nullptr;
    }
    if (Texture2D* texture = cached(fullPath)) {
        names_[path] = fullPath;
        return texture;
    }
    Image image;
    Texture2D* texture =
        image.initWithImageFile(fullPath) ? Texture2D::createWithImage(image) : nullptr;
    if (!texture) {
        recordMissing(MissingKind::kFile, path);
        return nullptr;
    }
    insert(fullPath, texture);
    names_[path] = fullPath;
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key)
{
    if (Texture2D* texture = cached(key)) return texture;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (texture) insert(key, texture);
    return texture;
}

// Decoded pixels and let-go textures often lie among live blocks of the heap, which keeps their
// pages until it is trimmed: once a run of loads is over, or textures have gone, they go back.
void TextureCache::giveFreedMemoryBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void TextureCache::insert(const std::string& key, Texture2D* texture)
{
    textures_[key] = texture;
    loadedAt_[key] = ++loads_;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    if (Texture2D* texture = cached(key)) return texture;
    auto name = names_.find(key);
    return name == names_.end() ? nullptr : cached(name->second);
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const
{
    for (const auto& [key, held] : textures_)
        if (held.get() == texture) return key;
    return {};
}

void TextureCache::addImageAsync(const std::string& path, Callback callback, Object* target)
{
    auto request = std::make_unique<Request>();
    request->path = path;
    request->fullPath =
        path.empty() ? std::string() : FileUtils::shared().fullPathForFilename(path);
    request->callback = std::move(callback);
    request->target = target;
    const bool needsDecoding = !request->fullPath.empty() && !cached(request->fullPath);
    {
        std::lock_guard lock(mutex_);
        if (needsDecoding)
            toDecode_.push_back(std::move(request));
        else
            done_.push_back(std::move(request));
    }
    if (needsDecoding) {
        startWorker();
        wake_.notify_one();
    }
}

void TextureCache::startWorker()
{
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop()
{
    // The image decoder keeps per-thread state that only threads SDL started free by themselves.
    struct ThreadStateCleanup
    {
        ~ThreadStateCleanup() { SDL_TLSCleanup(); }
    } cleanup;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !toDecode_.empty(); });
        if (stopping_) {
            // The picture library keeps its error texts per thread.
            SDL_TLSCleanup();
            return;
        }
        std::unique_ptr<Request> request = std::move(toDecode_.front());
        toDecode_.pop_front();
        ++decoding_;
        lock.unlock();
        request->decoded = request->image.initWithImageFile(request->fullPath);
        lock.lock();
        --decoding_;
        done_.push_back(std::move(request));
    }
}

void TextureCache::update()
{
    std::deque<std::unique_ptr<Request>> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(done_);
    }
    for (auto& request : done) {
        Texture2D* texture = request->fullPath.empty() ? nullptr : cached(request->fullPath);
        if (!texture && request->decoded) {
            texture = Texture2D::createWithImage(request->image);
            if (texture) insert(request->fullPath, texture);
        }
        if (texture) {
            names_[request->path] = request->fullPath;
        } else {
            if (request->fullPath.empty()) log("picture missing: %s", request->path.c_str());
            recordMissing(MissingKind::kFile, request->path);
        }
        // The request, and with it the target, lives until its callback has returned.
        if (request->callback) request->callback(texture);
    }
    if (!done.empty() && pendingAsyncLoads() == 0) {
        done.clear();
        giveFreedMemoryBack();
    }
}

size_t TextureCache::pendingAsyncLoads() const
{
    std::lock_guard lock(mutex_);
    return toDecode_.size() + decoding_ + done_.size();
}

std::vector<std::string> TextureCache::getCachedKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(textures_.size());
    for (const auto& [key, texture] : textures_) keys.push_back(key);
    return keys;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) return;
    std::erase_if(textures_,
                  [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    if (textures_.erase(key)) return;
    auto name = names_.find(key);
    if (name != names_.end()) textures_.erase(name->second);
}

void TextureCache::removeUnusedTextures()
{
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

size_t TextureCache::removeUnusedTexturesSince(uint64_t mark)
{
    const size_t removed = std::erase_if(textures_, [this, mark](const auto& entry) {
        const auto loaded = loadedAt_.find(entry.first);
        return loaded != loadedAt_.end() && loaded->second > mark &&
               entry.second->referenceCount() == 1;
    });
    if (removed > 0) giveFreedMemoryBack();
    return removed;
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
    loadedAt_.clear();
    names_.clear();
}

} // namespace engine
