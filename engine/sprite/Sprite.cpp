/*
 * Keeps a textured quad up to date for a scene node and hands it to the renderer. The picture
 * initialisers come down to initWithTexture, and sheet frames then go through setSpriteFrame,
 * which adds the trim offset and original size. Later setters store their value and refresh the
 * parts of quad_ that depend on it: updatePositions the corners, updateTexCoords the texture
 * coordinates, updateColor the vertex colours. draw computes nothing, so a change to the texture,
 * rectangle, offset or a flip must be followed by the matching update.
 */
#include "engine/sprite/Sprite.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

Sprite* Sprite::create()
{
    return createWith<Sprite>();
}

Sprite* Sprite::create(const std::string& filename)
{
    // initWithFile is overloaded, so the cast picks the one-argument form; createBy could not
    // deduce its Init type from the bare name.
    return createBy<Sprite>(
        static_cast<bool (Sprite::*)(const std::string&)>(&Sprite::initWithFile), filename);
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    return createBy<Sprite>(
        static_cast<bool (Sprite::*)(const std::string&, const Rect&)>(&Sprite::initWithFile),
        filename, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    // The size is read from the texture here, so null has to be caught before initWithTexture
    // would reject it.
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect{Vec2::ZERO, texture->getContentSize()});
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return createBy<Sprite>(&Sprite::initWithTexture, texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createBy<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createBy<Sprite>(&Sprite::initWithSpriteFrameName, name);
}

Sprite::~Sprite() = default;

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    updateColor();
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture || !init()) return false;
    // The rectangle goes in last: setTexture replaces an empty rect_ by the whole texture, so with
    // the order reversed an empty rect would come out as the full picture.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

// A picture packed into a shared sheet draws from its region there, so that it joins its
// neighbours' batch; any other picture from its own texture.
bool Sprite::initWithFile(const std::string& filename)
{
    if (SpriteFrame* packed = SpriteFrameCache::shared().getPackedPictureFrame(filename))
        return initWithSpriteFrame(packed);
    Texture2D* texture = TextureCache::shared().addImage(filename);
    return texture && initWithTexture(texture, Rect{Vec2::ZERO, texture->getContentSize()}, false);
}

// A part of a packed picture is the same part of its region, as long as the region holds the
// whole picture and the part lies inside it; otherwise the picture's own file serves.
bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    if (SpriteFrame* packed = SpriteFrameCache::shared().getPackedPictureFrame(filename)) {
        const Rect& region = packed->getRect();
        const Rect whole{Vec2::ZERO, region.size};
        // Adding the origins is right only for an upright, untrimmed region. A region at (100,50)
        // of size 40x30 and a part at (10,5) of size 20x10 give the sheet rectangle (110,55) of
        // size 20x10.
        if (!packed->isRotated() && region.size == packed->getOriginalSize() &&
            whole.containsPoint(rect.origin) &&
            whole.containsPoint({rect.getMaxX(), rect.getMaxY()}))
            return initWithTexture(packed->getTexture(), {region.origin + rect.origin, rect.size},
                                   false);
    }
    Texture2D* texture = TextureCache::shared().addImage(filename);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated()))
        return false;
    // initWithTexture has sized the content to the trimmed rectangle; this second pass puts in the
    // frame's offset and its original size.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    if (SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name))
        return initWithSpriteFrame(frame);
    return initWithFile(name);
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture == texture_.get()) return;
    texture_ = texture;
    // Without a texture the premultiplied blend is taken, the same case updateColor makes, so
    // blend and vertex colours agree. Once setBlendFunc has been called, a texture change leaves
    // the blend alone.
    if (!blendChosen_)
        blend_ = !texture || texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                              : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // A kept rectangle still needs new coordinates, because they are fractions of the texture's
    // pixel size and the new texture may have another.
    if (texture && rect_.size.empty())
        setTextureRect(Rect{Vec2::ZERO, texture->getContentSize()});
    else
        updateTexCoords();
    // The new texture may differ from the old in premultiplied alpha, which decides how the
    // colours are stored.
    updateColor();
}

bool Sprite::setTexture(const std::string& filename)
{
    if (SpriteFrame* packed = SpriteFrameCache::shared().getPackedPictureFrame(filename)) {
        setSpriteFrame(packed);
        return true;
    }
    Texture2D* texture = TextureCache::shared().addImage(filename);
    if (!texture) return false;
    setTexture(texture);
    // A plain file has no trim, so the offset of an earlier frame is cleared, and before
    // setTextureRect, whose updatePositions reads it. The rectangle is set explicitly because
    // setTexture keeps one that is not empty.
    unflippedOffsetInPoints_ = Vec2::ZERO;
    setTextureRect(Rect{Vec2::ZERO, texture->getContentSize()});
    return true;
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    rect_ = rect;
    rectRotated_ = rotated;
    // The content size must be set before updatePositions, which centres the rectangle inside it.
    setContentSize(untrimmedSize);
    updatePositions();
    updateTexCoords();
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    // Stored first, since the setTextureRect calls below place the corners with it.
    unflippedOffsetInPoints_ = frame->getOffset();
    if (frame->getTexture() != texture_.get()) {
        rect_ = Rect::ZERO; // the old rectangle means nothing in the new texture
        setTexture(frame->getTexture());
    }
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) frame = SpriteFrameCache::shared().getPictureFrame(name);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

// Compares what is shown, not which object was set: two frames with the same texture, rectangle
// and rotation both count as displayed, even if their offsets or original sizes differ.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_;
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    if (!texture_) return nullptr;
    // The content size serves as the original size, since setTextureRect stored the untrimmed size
    // there.
    return SpriteFrame::createWithTexture(texture_.get(), rect_, rectRotated_,
                                          unflippedOffsetInPoints_, getContentSize());
}

void Sprite::setFlippedX(bool flipped)
{
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    // Both updates are needed: the trimmed rectangle moves to the mirrored offset, and the picture
    // inside it is mirrored through the texture coordinates.
    updatePositions();
    updateTexCoords();
}

void Sprite::setFlippedY(bool flipped)
{
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    updatePositions();
    updateTexCoords();
}

// The trimmed picture sits in the content box at the frame's offset from the centre; a flip
// mirrors that offset along with the picture.
void Sprite::updatePositions()
{
    Vec2 offset = unflippedOffsetInPoints_;
    if (flippedX_) offset.x = -offset.x;
    if (flippedY_) offset.y = -offset.y;
    const Size& size = getContentSize();
    // With content 100x80, a rectangle of 60x40 and offset (10,-5), the corner is (10+20, -5+20) =
    // (30,15). Flipped in x it is (-10+20, 15) = (10,15), so the span 30 to 90 becomes 10 to 70,
    // mirrored about the centre at 50.
    offsetPosition_ = {offset.x + (size.width - rect_.size.width) / 2,
                       offset.y + (size.height - rect_.size.height) / 2};
    const float x1 = offsetPosition_.x;
    const float y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width;
    const float y2 = y1 + rect_.size.height;
    quad_.bl.x = x1, quad_.bl.y = y1;
    quad_.br.x = x2, quad_.br.y = y1;
    quad_.tl.x = x1, quad_.tl.y = y2;
    quad_.tr.x = x2, quad_.tr.y = y2;
}

// Texture coordinates in the picture's own orientation: row 0 is the top of the picture. A rotated
// rectangle lies in the texture turned 90 degrees clockwise.
void Sprite::updateTexCoords()
{
    if (!texture_) return;
    const float scale = Texture2D::contentScale();
    const float atlasWidth = static_cast<float>(texture_->getPixelsWide());
    const float atlasHeight = static_cast<float>(texture_->getPixelsHigh());
    // The rectangle is in points and the texture size in pixels. At scale 2, x 10 and width 50 in
    // a texture 200 pixels wide give left 20/200 = 0.1 and right 120/200 = 0.6.
    const float x = rect_.origin.x * scale;
    const float y = rect_.origin.y * scale;
    const float w = rect_.size.width * scale;
    const float h = rect_.size.height * scale;
    if (rectRotated_) {
        float left = x / atlasWidth;
        // rect_.size stays that of the upright picture, so in the texture a turned region is h
        // wide and w high.
        float right = (x + h) / atlasWidth;
        float top = y / atlasHeight;
        float bottom = (y + w) / atlasHeight;
        // The picture's horizontal axis runs along v here, so a flip in x swaps top and bottom,
        // and a flip in y swaps left and right.
        if (flippedX_) std::swap(top, bottom);
        if (flippedY_) std::swap(left, right);
        // The clockwise turn carries the picture's lower-left corner to the region's upper left,
        // and its upper-left corner to the upper right.
        quad_.bl.u = left, quad_.bl.v = top;
        quad_.br.u = left, quad_.br.v = bottom;
        quad_.tl.u = right, quad_.tl.v = top;
        quad_.tr.u = right, quad_.tr.v = bottom;
    } else {
        float left = x / atlasWidth;
        float right = (x + w) / atlasWidth;
        float top = y / atlasHeight;
        float bottom = (y + h) / atlasHeight;
        if (flippedX_) std::swap(left, right);
        if (flippedY_) std::swap(top, bottom);
        quad_.bl.u = left, quad_.bl.v = bottom;
        quad_.br.u = right, quad_.br.v = bottom;
        quad_.tl.u = left, quad_.tl.v = top;
        quad_.tr.u = right, quad_.tr.v = top;
    }
}

void Sprite::updateColor()
{
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    if (!texture_ || texture_->hasPremultipliedAlpha()) color = premultiplied(color);
    quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = color;
}

void Sprite::draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags)
{
    (void)flags;
    if (!texture_ || rect_.size.empty()) return;
    renderer.drawQuad(quad_, transform, texture_.get(), getGLProgram(), blend_);
}

} // namespace engine
