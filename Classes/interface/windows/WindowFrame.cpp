/*
 * Draws a resizable frame from four fixed corners, four stretched edge pieces and a coloured layer
 * behind them. init loads the art, measures the borders and derives the smallest size; from then
 * on each change of size goes through setContentSize, which recomputes the rectangles, stretches
 * the edges and has updateFragmentsPositions place the pieces. The content rectangle runs along
 * the middle of the border, so the outer rectangle lies half a border outside it and the inner one
 * half a border inside.
 */
#include "interface/windows/WindowFrame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

using engine::Rect;
using engine::Size;

WindowFrame* WindowFrame::create(kWindowFrameType type)
{
    return engine::createWith<WindowFrame>(type);
}

bool WindowFrame::init(kWindowFrameType type)
{
    if (!Node::init()) return false;
    const char* prefix = type == kWindowFrameTypeDefault ? "default_"
                         : type == kWindowFrameTypeGold  ? "gold_"
                                                         : nullptr;
    if (!prefix) {
        engine::log("WindowFrame\t::\tno frame look %d", static_cast<int>(type));
        return false;
    }
    setCascadeOpacityEnabled(true);
    const std::string folder = std::string("interface/window/fragments/") + prefix;
    auto sprite = [&](const char* name, engine::Vec2 anchor, bool flipped) {
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(folder + name);
        if (piece) {
            piece->setAnchorPoint(anchor);
            piece->setFlippedX(flipped);
        }
        return piece;
    };
    auto fragment = [&](const char* name, engine::Vec2 anchor) {
        engine::Scale9Sprite* piece = engine::Scale9Sprite::create(folder + name);
        if (piece) piece->setAnchorPoint(anchor);
        return piece;
    };
    // Each corner is anchored at its own outermost point, so it can be placed straight on a corner
    // of the outer rectangle. The right-hand ones reuse the left-hand art, flipped.
    bottomLeft_ = sprite("bottom_corner.png", {0, 0}, false);
    topLeft_ = sprite("top_corner.png", {0, 1}, false);
    bottomRight_ = sprite("bottom_corner.png", {1, 0}, true);
    topRight_ = sprite("top_corner.png", {1, 1}, true);
    top_ = fragment("top_fragment.png", {0, 1});
    bottom_ = fragment("bottom_fragment.png", {0, 0});
    left_ = fragment("left_fragment.png", {0, 0});
    right_ = fragment("right_fragment.png", {1, 0});
    // All eight pieces are required, because the measuring below and each later resize use them
    // without a check.
    if (!bottomLeft_ || !topLeft_ || !bottomRight_ || !topRight_ || !top_ || !bottom_ || !left_ ||
        !right_) {
        engine::log("WindowFrame\t::\tmissing art under %s", folder.c_str());
        return false;
    }
    const Size corner = topLeft_->getContentSize();
    const float l = left_->getContentSize().width;
    const float t = top_->getContentSize().height;
    const float b = bottom_->getContentSize().height;
    // The size at which the edge pieces keep their natural length. With corners 20 wide, a top
    // piece 10 wide and a side border of 6, the width is 2 * 20 + 10 - 6 = 44; the outer width is
    // then 50, which leaves exactly 10 between the corners.
    minContentSize_ = Size(2 * corner.width + top_->getContentSize().width - l,
                           corner.height + bottomLeft_->getContentSize().height +
                               left_->getContentSize().height - t / 2 - b / 2);

    backgroundLayer_ = engine::LayerColor::create(backgroundColor_, 0, 0);
    backgroundLayer_->setCascadeOpacityEnabled(true);
    addChild(backgroundLayer_, 0);
    for (engine::Node* piece : borderPieces()) addChild(piece, 0);
    // The border measures must be stored before setContentSize, which builds both rectangles from
    // them.
    bottomBorderHeight_ = b;
    topBorderHeight_ = t;
    borderWidth_ = l;
    setContentSize(minContentSize_);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

std::array<engine::Node*, 8> WindowFrame::borderPieces() const
{
    return {topLeft_, bottomLeft_, topRight_, bottomRight_, top_, bottom_, left_, right_};
}

// Adds half a border on each side. With a side border of 6, a top of 8 and a bottom of 4, an inner
// size of 200 by 100 gives a content size of 206 by 106. If that is below the minimum, the inner
// rectangle comes out larger than asked.
void WindowFrame::setInnerSize(const Size& size)
{
    setContentSize(Size(size.width + borderWidth_,
                        size.height + topBorderHeight_ / 2 + bottomBorderHeight_ / 2));
}

void WindowFrame::setOuterSize(const Size& size)
{
    setContentSize(Size(size.width - borderWidth_,
                        size.height - topBorderHeight_ / 2 - bottomBorderHeight_ / 2));
}

void WindowFrame::setContentSize(const Size& requested)
{
    if (!backgroundLayer_) { // before init: a plain node
        Node::setContentSize(requested);
        return;
    }
    const Size size(std::max(requested.width, minContentSize_.width),
                    std::max(requested.height, minContentSize_.height));
    if (size == getContentSize()) return;
    const float l = borderWidth_, b = bottomBorderHeight_, t = topBorderHeight_;
    // In the frame's own coordinates, so the outer rectangle starts below zero. With the same
    // borders, a content size of 206 by 106 gives an outer rectangle of 212 by 112 at (-3, -2) and
    // an inner one of 200 by 100 at (3, 2).
    outerRect_ = Rect(-l / 2, -b / 2, size.width + l, size.height + b / 2 + t / 2);
    innerRect_ = Rect(l / 2, b / 2, size.width - l, size.height - b / 2 - t / 2);
    // What the corners leave free along each side. The minimum size keeps these spans from falling
    // below the natural length of the top and left pieces.
    const float spanX = outerRect_.size.width - 2 * topLeft_->getContentSize().width;
    const float spanY = outerRect_.size.height - topLeft_->getContentSize().height -
                        bottomLeft_->getContentSize().height;
    left_->setContentSize(Size(left_->getContentSize().width, spanY));
    right_->setContentSize(Size(right_->getContentSize().width, spanY));
    top_->setContentSize(Size(spanX, top_->getContentSize().height));
    bottom_->setContentSize(Size(spanX, bottom_->getContentSize().height));
    Node::setContentSize(size);
    backgroundLayer_->setContentSize(size);
    if (backgroundNode_) {
        backgroundNode_->setContentSize(size);
        backgroundNode_->setPosition(size.width / 2, size.height / 2);
    }
    // Comes last because the places depend on the new outer rectangle.
    updateFragmentsPositions();
}

void WindowFrame::updateFragmentsPositions()
{
    const float minX = outerRect_.getMinX(), maxX = outerRect_.getMaxX();
    const float minY = outerRect_.getMinY(), maxY = outerRect_.getMaxY();
    bottomLeft_->setPosition(minX, minY);
    bottomRight_->setPosition(maxX, minY);
    topLeft_->setPosition(minX, maxY);
    topRight_->setPosition(maxX, maxY);
    // The side pieces are anchored at their lower end, so they start on top of the lower corners
    // and reach the upper ones by their stretched height.
    left_->setPosition(minX, minY + bottomLeft_->getContentSize().height);
    right_->setPosition(maxX, minY + bottomRight_->getContentSize().height);
    top_->setPosition(minX + topLeft_->getContentSize().width, maxY);
    bottom_->setPosition(minX + bottomLeft_->getContentSize().width, minY);
    backgroundLayer_->setPosition(0, 0);
}

void WindowFrame::updateDisplayedOpacity(uint8_t parentOpacity)
{
    Node::updateDisplayedOpacity(parentOpacity);
    if (!isCascadeOpacityEnabled() || !backgroundLayer_) return;
    // A fading frame takes its background along, whatever alpha the colour gave it.
    const uint8_t shown = getDisplayedOpacity();
    // The corners are not listed: they are left to the base class's cascade.
    for (engine::Node* piece :
         std::array<engine::Node*, 5>{top_, bottom_, left_, right_, backgroundLayer_}) {
        piece->setOpacity(shown);
    }
}

void WindowFrame::setColor(const engine::Color4B& color)
{
    // Stored even before init, which creates the background layer in this colour.
    backgroundColor_ = color;
    if (!backgroundLayer_) return;
    backgroundLayer_->setColor({color.r, color.g, color.b});
    backgroundLayer_->setOpacity(color.a);
}

void WindowFrame::disableBackground()
{
    // The background node is a child of the layer, so hiding the layer hides the picture as well.
    if (backgroundLayer_)
        backgroundLayer_->setVisible(false);
    else if (backgroundNode_)
        backgroundNode_->setVisible(false);
}

void WindowFrame::enableBackground()
{
    if (backgroundLayer_)
        backgroundLayer_->setVisible(true);
    else if (backgroundNode_)
        backgroundNode_->setVisible(true);
}

void WindowFrame::setBackgroundNode(engine::Node* node)
{
    if (!backgroundLayer_) return;
    // The old picture is detached while the reference still holds it; the assignment below may
    // release it.
    if (backgroundNode_) backgroundNode_->removeFromParent();
    backgroundNode_ = node;
    if (!node) return;
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    // As a child of the background layer, the picture covers the colour but stays beneath the
    // border pieces, which were added after the layer.
    backgroundLayer_->addChild(node);
}

bool isRepeatableTexture(const engine::Texture2D* texture)
{
    if (!texture) return false;
    const Size size = texture->getContentSizeInPixels();
    const auto side = [](float v) {
        // A power of two has a single bit set: 64 passes, while 96 (64 + 32) does not. The lower
        // bound turns away an empty side before the conversion to unsigned.
        return v >= 1 && std::has_single_bit(static_cast<unsigned>(v));
    };
    return side(size.width) && side(size.height);
}

void WindowFrame::fillWithTexture(engine::Texture2D* texture)
{
    if (!texture) {
        setBackgroundNode(nullptr);
        return;
    }
    // A texture that cannot repeat leaves any earlier background picture in place, whereas null
    // removes it.
    if (!isRepeatableTexture(texture)) return;
    texture->setAntiAliasTexParameters();
    texture->setRepeat(true);
    const Size size = getContentSize();
    // The rectangle may exceed the texture, and repeating fills the rest: a frame 200 wide shows a
    // texture 64 wide 3.125 times. It is taken from the frame's size at the time of the call.
    setBackgroundNode(
        engine::Sprite::createWithTexture(texture, Rect(0, 0, size.width, size.height)));
}

void WindowFrame::useShader(engine::GLProgram* program)
{
    if (!backgroundLayer_) return;
    // The background layer is not among these pieces and keeps its own program.
    for (engine::Node* piece : borderPieces()) piece->setGLProgram(program);
}
