/*
 * Turns encoded or raw pictures into tightly packed RGBA rows and writes them back as PNG. Both
 * encoded inputs end in decode(), which converts any SDL surface to one layout and premultiplies
 * it; saveToFile() reverses that on a copy. The members are assigned only once the input has been
 * accepted, so a failed load leaves the earlier picture in place.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <mutex>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

void initDecoders()
{
    // Decoding may run on several threads at once; one initialises the library while the others
    // wait.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
void premultiply(std::vector<uint8_t>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}

// Rounding is lossy: 100 at alpha 128 comes back as 25564 / 128 = 199, not the 200 it began as.
// The cap at 255 catches raw data whose channel exceeds its alpha, and alpha 0 is skipped because
// it would divide by zero.
void unpremultiply(std::vector<uint8_t>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255 || a == 0) continue;
        for (size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>(std::min(255u, (rgba[i + c] * 255 + a / 2) / a));
    }
}

} // namespace

bool Image::initWithImageFile(const std::string& path)
{
    std::string bytes;
    if (!FileUtils::shared().getContents(path, bytes)) {
        log("picture missing: %s", path.c_str());
        return false;
    }
    return decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path);
}

bool Image::initWithImageData(const uint8_t* data, size_t length)
{
    return decode(data, length, "picture in memory");
}

bool Image::decode(const uint8_t* data, size_t length, const std::string& name)
{
    initDecoders();
    SDL_Surface* decoded = nullptr;
    // SDL takes the length as an int, so larger buffers are refused before the cast.
    if (data && length > 0 && length <= static_cast<size_t>(INT32_MAX)) {
        SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(length));
        // The 1 hands the stream to SDL_image, which closes it even when decoding fails.
        if (stream) decoded = IMG_Load_RW(stream, 1);
    }
    if (!decoded) {
        log("not a picture: %s (%s)", name.c_str(), IMG_GetError());
        return false;
    }
    // RGBA32 means the bytes lie in R, G, B, A order on any endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        log("cannot convert picture: %s", name.c_str());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    data_.resize(static_cast<size_t>(width_) * height_ * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than width * 4.
    for (int y = 0; y < height_; ++y)
        std::memcpy(data_.data() + static_cast<size_t>(y) * width_ * 4,
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width_) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiply(data_);
    premultiplied_ = true;
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied)
{
    if (!rgba || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    // The caller's buffer must hold width * height * 4 bytes; they are copied.
    data_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    premultiplied_ = premultiplied;
    return true;
}

bool Image::saveToFile(const std::string& path, bool flipped) const
{
    if (empty()) return false;
    initDecoders();
    std::vector<uint8_t> rows(data_.size());
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        const int from = flipped ? height_ - 1 - y : y;
        std::memcpy(rows.data() + y * rowBytes, data_.data() + from * rowBytes, rowBytes);
    }
    if (premultiplied_) unpremultiply(rows);
    // The surface borrows the pixels of rows, so rows has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        rows.data(), width_, height_, 32, static_cast<int>(rowBytes), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) log("cannot write %s: %s", path.c_str(), IMG_GetError());
    return saved;
}

} // namespace engine
