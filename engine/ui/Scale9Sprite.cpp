/*
 * Shows a frame stretched to the content size through up to nine child sprites. Cutting the pieces
 * and placing them are separate steps: new insets replace the sprites and then place them, while a
 * new size only moves and scales those that exist. The panel keeps the program and blend function
 * as well as passing them on, so that pieces cut later get them too.
 */
#include "engine/ui/Scale9Sprite.h"

#include <limits>

#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

namespace {
// Pieces stay under whatever the caller adds to the panel, also after they are cut anew.
constexpr int kPieceZ = std::numeric_limits<int>::min();
} // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& name, const Rect& capInsets)
{
    if (SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name)) {
        return createWithSpriteFrame(frame, capInsets);
    }
    return createWithSpriteFrame(SpriteFrameCache::shared().getPictureFrame(name), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets)
{
    return createWithSpriteFrame(SpriteFrameCache::shared().getSpriteFrameByName(name), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    // This null check lets the lookups by name pass on their result unchecked.
    return frame ? createWith<Scale9Sprite>(frame, capInsets) : nullptr;
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame || !frame->getTexture() || !Node::init()) return false;
    frame_ = frame;
    originalSize_ = frame->getRect().size;
    // Only an empty size at the origin counts as not given. Insets such as (10, 10, 0, 0) are kept
    // and cut the picture at 10 with no middle.
    capInsets_ = capInsets.size.empty() && capInsets.origin == Vec2::ZERO
                     ? defaultCenterInsets(originalSize_)
                     : capInsets;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // The order matters: cutting needs the frame, original size and insets set above, and
    // setContentSize places the pieces cut here.
    createPieces();
    setContentSize(originalSize_);
    return true;
}

void Scale9Sprite::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    layoutPieces();
}

void Scale9Sprite::setCapInsets(const Rect& insets)
{
    Rect next = insets.size.empty() && insets.origin == Vec2::ZERO
                    ? defaultCenterInsets(originalSize_)
                    : insets;
    // Past this point the sprites are replaced, so those got earlier from getPiece no longer
    // belong to the panel, and settings made on single pieces are lost.
    if (next == capInsets_) return;
    capInsets_ = next;
    createPieces();
    layoutPieces();
}

void Scale9Sprite::setInsetLeft(float inset)
{
    // The right edge stays put and the width takes up the change: a centre from 10 to 40 with a
    // new left inset of 15 gets width 25.
    setCapInsets(
        {inset, capInsets_.getMinY(), capInsets_.getMaxX() - inset, capInsets_.size.height});
}

void Scale9Sprite::setInsetTop(float inset)
{
    setCapInsets(
        {capInsets_.getMinX(), inset, capInsets_.size.width, capInsets_.getMaxY() - inset});
}

void Scale9Sprite::setInsetRight(float inset)
{
    // The left edge stays put: a picture 60 wide with left inset 10 and a new right inset of 20
    // gets a centre 30 wide.
    setCapInsets({capInsets_.getMinX(), capInsets_.getMinY(),
                  originalSize_.width - inset - capInsets_.getMinX(), capInsets_.size.height});
}

void Scale9Sprite::setInsetBottom(float inset)
{
    setCapInsets({capInsets_.getMinX(), capInsets_.getMinY(), capInsets_.size.width,
                  originalSize_.height - inset - capInsets_.getMinY()});
}

// Cuts the pieces out of the frame's texture. A frame stored turned in its sheet keeps its pieces
// turned too: a piece at (x, y) of the upright picture lies at (height - y - h, x) of the stored
// rectangle.
void Scale9Sprite::createPieces()
{
    // All slots are emptied first, because the loop below skips pieces without a source or a
    // sprite and their slots must read as null.
    for (Ref<Sprite>& piece : pieces_) {
        if (piece) removeChild(piece.get(), true);
        piece.reset();
    }
    // Only the source rectangles matter here; layoutPieces works out the targets again for the
    // real size.
    layout_ = layoutNineSlice(originalSize_, capInsets_, originalSize_);
    const Rect& frameRect = frame_->getRect();
    const bool rotated = frame_->isRotated();
    for (int i = 0; i < 9; ++i) {
        const Rect& source = layout_[i].source;
        if (source.size.empty()) continue;
        Rect rect{frameRect.origin + source.origin, source.size};
        if (rotated) {
            // In an upright picture of 40 by 20, the piece at (0, 0) sized 10 by 5 starts 15 right
            // of the stored origin (20 - 5) and 0 along y.
            rect.origin = {frameRect.getMinX() + originalSize_.height - source.getMaxY(),
                           frameRect.getMinY() + source.getMinX()};
        }
        Sprite* piece = Sprite::createWithTexture(frame_->getTexture(), rect, rotated);
        if (!piece) continue;
        // The layout gives bottom-left corners, so with this anchor layoutPieces can use them as
        // positions unchanged.
        piece->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        piece->setCascadeOpacityEnabled(true);
        piece->setCascadeColorEnabled(true);
        if (getGLProgram()) piece->setGLProgram(getGLProgram());
        piece->setBlendFunc(blend_);
        addChild(piece, kPieceZ);
        pieces_[i] = piece;
    }
}

void Scale9Sprite::layoutPieces()
{
    // Before init has stored a frame there are no pieces, so a size set that early only reaches
    // the node.
    if (!frame_) return;
    layout_ = layoutNineSlice(originalSize_, capInsets_, getContentSize());
    for (int i = 0; i < 9; ++i) {
        Sprite* piece = pieces_[i].get();
        if (!piece) continue;
        const NineSlicePiece& slice = layout_[i];
        piece->setPosition(slice.target.origin);
        // A sprite exists only where the source is not empty, so the divisor is not zero. A source
        // 20 wide on a target of 50 is scaled by 2.5.
        piece->setScaleX(slice.target.size.width / slice.source.size.width);
        piece->setScaleY(slice.target.size.height / slice.source.size.height);
        // Pieces with no room are hidden, not removed, so they show again once the box grows.
        piece->setVisible(!slice.target.size.empty());
    }
}

void Scale9Sprite::setGLProgram(GLProgram* program)
{
    Node::setGLProgram(program);
    for (Ref<Sprite>& piece : pieces_) {
        if (piece) piece->setGLProgram(program);
    }
}

void Scale9Sprite::setBlendFunc(const BlendFunc& blend)
{
    blend_ = blend;
    for (Ref<Sprite>& piece : pieces_) {
        if (piece) piece->setBlendFunc(blend);
    }
}

} // namespace engine
