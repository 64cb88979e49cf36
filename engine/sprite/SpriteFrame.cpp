/*
 * Builds frames that keep their geometry in pixels and in points. The factories turn point
 * arguments into pixels, and init stores those and divides by the content scale to get the points,
 * so the two sets agree as of that moment.
 */
#include "engine/sprite/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

namespace {

Rect toPixels(const Rect& points)
{
    // At scale 2 the rectangle (10,20) of size 30x40 becomes (20,40) of size 60x80.
    const float scale = Texture2D::contentScale();
    return {points.origin * scale, points.size * scale};
}

} // namespace

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture)
{
    // The texture's size is read next, so null is caught here; the other factories leave that to
    // init.
    if (!texture) return nullptr;
    const Size pixels = texture->getContentSizeInPixels();
    return createWith<SpriteFrame>(texture, Rect{Vec2::ZERO, pixels}, false, Vec2::ZERO, pixels);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    const Rect pixels = toPixels(rect);
    // No trim is assumed: the offset is zero and the rectangle's own size is the original size.
    return createWith<SpriteFrame>(texture, pixels, false, Vec2::ZERO, pixels.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize)
{
    const float scale = Texture2D::contentScale();
    return createWith<SpriteFrame>(texture, toPixels(rect), rotated, offset * scale,
                                   originalSize * scale);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    return createWithTexture(TextureCache::shared().addImage(filename), rect);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                       const Vec2& offsetInPixels, const Size& originalSizeInPixels)
{
    if (!texture) return false;
    const float scale = Texture2D::contentScale();
    texture_ = texture;
    rectInPixels_ = rectInPixels;
    rect_ = {rectInPixels.origin / scale, rectInPixels.size / scale};
    rotated_ = rotated;
    offsetInPixels_ = offsetInPixels;
    offset_ = offsetInPixels / scale;
    originalSizeInPixels_ = originalSizeInPixels;
    originalSize_ = originalSizeInPixels / scale;
    return true;
}

SpriteFrame* SpriteFrame::clone() const
{
    // init expects pixels, so the pixel fields are passed on and the points derived afresh.
    return createWith<SpriteFrame>(texture_.get(), rectInPixels_, rotated_, offsetInPixels_,
                                   originalSizeInPixels_);
}

} // namespace engine
