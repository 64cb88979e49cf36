/*
 * Owns one GL texture of RGBA bytes, from allocation and upload to deletion, and keeps a table
 * from GL names back to live objects. The create functions lead to init(), which allocates the
 * storage; rows can be replaced later through updateRows(). Filter and wrap flags are held in the
 * object and written to GL together by applyParameters(). Binding goes through GLStateCache, the
 * same cache the renderer binds with.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"

#include "engine/base/Counters.h"
#include "engine/base/Director.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

// Every live texture by its GL name. Frame thread only, as GL is.
std::unordered_map<GLuint, Texture2D*>& liveTextures()
{
    static std::unordered_map<GLuint, Texture2D*> textures;
    return textures;
}

} // namespace

Texture2D* Texture2D::findByName(GLuint name)
{
    auto found = liveTextures().find(name);
    return found == liveTextures().end() ? nullptr : found->second;
}

Texture2D* Texture2D::createWithImage(const Image& image)
{
    if (image.empty()) return nullptr;
    return createWith<Texture2D>(image.getData().data(), image.getWidth(), image.getHeight(),
                                 image.hasPremultipliedAlpha());
}

Texture2D* Texture2D::createWithData(const uint8_t* rgba, int pixelsWide, int pixelsHigh,
                                     bool premultiplied)
{
    return createWith<Texture2D>(rgba, pixelsWide, pixelsHigh, premultiplied);
}

Texture2D* Texture2D::createEmpty(int pixelsWide, int pixelsHigh)
{
    return createWith<Texture2D>(nullptr, pixelsWide, pixelsHigh, true);
}

Texture2D* Texture2D::createWithTopRows(const uint8_t* rgba, int pixelsWide, int pixelsHigh,
                                        int rows, bool premultiplied)
{
    // Enough rows for the whole height makes this an ordinary full upload.
    if (rows >= pixelsHigh) return createWithData(rgba, pixelsWide, pixelsHigh, premultiplied);
    Texture2D* texture = createWith<Texture2D>(nullptr, pixelsWide, pixelsHigh, premultiplied);
    // Calls uploadRows() and not updateRows(), because init() has already counted this texture as
    // one upload. Rows below the uploaded ones have undefined content until they are written.
    if (texture) texture->uploadRows(rgba, 0, rows);
    return texture;
}

void Texture2D::updateRows(const uint8_t* rgba, int first, int count)
{
    // first is clamped before count, whose limit depends on it: in a texture 100 high, first 90
    // and count 20 become 90 and 10.
    first = std::clamp(first, 0, pixelsHigh_);
    count = std::clamp(count, 0, pixelsHigh_ - first);
    if (count == 0) return;
    ++Counters::shared().textureUploads;
    uploadRows(rgba, first, count);
}

void Texture2D::uploadRows(const uint8_t* rgba, int first, int count)
{
    if (count <= 0 || !rgba) return;
    GLStateCache::bindTexture2D(name_, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const size_t rowBytes = static_cast<size_t>(pixelsWide_) * 4;
    // rgba points at row 0 of the full image, not at the first row to send. For a width of 256 and
    // first 10, reading starts at byte 256 * 4 * 10 = 10240.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, pixelsWide_, count, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba + rowBytes * static_cast<size_t>(first));
    Counters::shared().textureUploadBytes += rowBytes * static_cast<uint64_t>(count);
}

bool Texture2D::init(const uint8_t* rgba, int pixelsWide, int pixelsHigh, bool premultiplied)
{
    // Both size checks fail before a GL name is generated, so a refused texture has nothing to
    // release.
    if (pixelsWide <= 0 || pixelsHigh <= 0) return false;
    const int limit = maxTextureSize();
    if (pixelsWide > limit || pixelsHigh > limit) {
        log("texture of %d x %d exceeds the limit of %d", pixelsWide, pixelsHigh, limit);
        return false;
    }
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    premultiplied_ = premultiplied;
    glGenTextures(1, &name_);
    liveTextures()[name_] = this;
    GLStateCache::bindTexture2D(name_, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // With null data GL only reserves the storage and its content is undefined; the upload is
    // still counted, but no bytes are.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide, pixelsHigh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba);
    ++Counters::shared().textureUploads;
    if (rgba)
        Counters::shared().textureUploadBytes += static_cast<uint64_t>(pixelsWide) * pixelsHigh * 4;
    // Needed even for the defaults: GL's initial minifying filter expects mipmaps, and without
    // them the texture would be incomplete.
    applyParameters();
    return true;
}

Texture2D::~Texture2D()
{
    if (!name_) return;
    // Removed before the name is deleted, since GL may give the same name to a later texture.
    liveTextures().erase(name_);
    GLStateCache::deleteTexture(name_);
}

void Texture2D::setAntiAliasTexParameters()
{
    if (antiAliased_) return;
    antiAliased_ = true;
    applyParameters();
}

void Texture2D::setAliasTexParameters()
{
    if (!antiAliased_) return;
    antiAliased_ = false;
    applyParameters();
}

void Texture2D::setRepeat(bool repeat)
{
    // In plain GLES 2, GL_REPEAT works only for textures whose sides are powers of two.
    if (repeated_ == repeat) return;
    repeated_ = repeat;
    applyParameters();
}

void Texture2D::applyParameters()
{
    // glTexParameteri acts on the bound texture, so this one has to be bound first.
    GLStateCache::bindTexture2D(name_, 0);
    const GLint filter = antiAliased_ ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = repeated_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

int Texture2D::maxTextureSize()
{
    static GLint size = 0;
    // Asked once and kept; 0 means not yet known, so a query that yields nothing is tried again on
    // the next call.
    if (size == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

float Texture2D::contentScale()
{
    const float scale = Director::shared().getContentScaleFactor();
    // A factor of zero or less becomes 1, so callers can divide by the result.
    return scale > 0 ? scale : 1;
}

} // namespace engine
