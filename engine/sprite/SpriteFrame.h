#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture shown as one picture, with what a sheet packer took away: the
// rectangle may be stored turned 90 degrees clockwise (rotated), and transparent borders may have
// been trimmed, in which case the offset says how far the trimmed centre lies from the centre of
// the original picture and originalSize gives that picture's full size. Sizes and offsets are in
// points; the rectangle in pixels is kept beside them.
class SpriteFrame : public Object
{
public:
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    // rect in points of the texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    // From a picture file loaded through the texture cache; null when it is missing.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);

    bool init(Texture2D* texture, const Rect& rectInPixels, bool rotated,
              const Vec2& offsetInPixels, const Size& originalSizeInPixels);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    const Rect& getRect() const { return rect_; }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Vec2& getOffsetInPixels() const { return offsetInPixels_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }

    SpriteFrame* clone() const;

protected:
    SpriteFrame() = default;

private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Vec2 offset_;
    Vec2 offsetInPixels_;
    Size originalSize_;
    Size originalSizeInPixels_;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

} // namespace engine
