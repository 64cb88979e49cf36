#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Textures shared by file name. A texture is keyed by the full path that FileUtils found for it,
// so the same picture reached under two names is loaded once; images added by the program are
// keyed by a name of its choosing.
//
// Removing a texture from the cache never harms a sprite that still holds it: the sprite's
// reference keeps it alive. A missing or undecodable file gives null and one log line, and its
// name is recorded as a missing file (engine::recordMissing).
//
// Asynchronous loading decodes on a worker thread; the upload and the callback happen on the frame
// thread in update(), which the director runs once a frame. A callback never runs inside the call
// that asked for it, even for a cached texture, and runs exactly once per request.
class TextureCache
{
public:
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache& shared();
    ~TextureCache();

    // Loads (or finds) a texture; null when the file is missing or not a picture.
    Texture2D* addImage(const std::string& path);
    // Adds a decoded image under a key; an existing texture of that key is returned unchanged.
    Texture2D* addImage(const Image& image, const std::string& key);
    // The cached texture of that name or key, without loading; null when not loaded.
    Texture2D* getTextureForKey(const std::string& key) const;
    // The key of a cached texture, "" when it is not in the cache.
    std::string getKeyForTexture(const Texture2D* texture) const;

    // Decodes off the frame thread. The target, if any, is held until the callback has run.
    void addImageAsync(const std::string& path, Callback callback, Object* target = nullptr);
    // Runs on the frame thread: uploads what the worker decoded and calls the callbacks.
    void update();
    size_t pendingAsyncLoads() const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    // A mark in the order of loading: the textures loaded after it can later be let go together
    // (a screen's pictures once it has closed), leaving those loaded before it cached.
    uint64_t getLoadMark() const { return loads_; }
    // Drops the textures loaded after the mark that nothing but the cache holds, and gives the
    // memory they took back to the system; the number dropped.
    size_t removeUnusedTexturesSince(uint64_t mark);
    void removeAllTextures();
    size_t size() const { return textures_.size(); }
    // The keys of every cached texture: full paths of pictures, or the keys images were added by.
    std::vector<std::string> getCachedKeys() const;

private:
    struct Request
    {
        std::string path;     // as asked
        std::string fullPath; // "" when FileUtils did not find it
        Callback callback;
        Ref<Object> target;
        Image image;
        bool decoded = false;
    };

    TextureCache();
    Texture2D* cached(const std::string& fullPath) const;
    void startWorker();
    void workerLoop();

    void insert(const std::string& key, Texture2D* texture);
    static void giveFreedMemoryBack();

    std::map<std::string, Ref<Texture2D>> textures_; // by full path, or by the program's key
    std::map<std::string, uint64_t> loadedAt_;       // key -> its place in the order of loading
    uint64_t loads_ = 0;
    std::map<std::string, std::string> names_; // name as asked -> full path

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Request>> toDecode_;
    // Decoded by the worker, or answered without it (cached or missing): run at the next update.
    std::deque<std::unique_ptr<Request>> done_;
    std::thread worker_;
    bool stopping_ = false;
    size_t decoding_ = 0;
};

} // namespace engine
