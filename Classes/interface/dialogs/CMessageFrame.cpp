/*
 * Builds a frame from eight art pieces around a coloured rectangle and keeps them joined at
 * whatever size the frame is given. Init loads the pieces, derives the smallest size they can make
 * up and then applies it through setContentSize, which stretches the edges and background and
 * hands over to updateFragmentsPositions. The background doubles as the sign that init got through
 * its art checks: both overrides test it before they touch a piece.
 */
#include "interface/dialogs/CMessageFrame.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/base/Log.h"

using engine::Size;

CMessageFrame* CMessageFrame::create(kCMessageFrameType type)
{
    return engine::createWith<CMessageFrame>(type);
}

bool CMessageFrame::init(kCMessageFrameType type)
{
    if (!Node::init()) return false;
    // A type outside these two leaves the prefix null, and init refuses it rather than look for
    // art that has no name.
    const char* prefix = type == kCMessageFrameTypePaper    ? "paper_"
                         : type == kCMessageFrameTypeBubble ? "bubble_"
                                                            : nullptr;
    if (!prefix) {
        engine::log("CMessageFrame\t::\tno frame look %d", static_cast<int>(type));
        return false;
    }
    // The prefix ends the path without a slash, so "paper_" and "lb_corner.png" give
    // "interface/dialog/paper_lb_corner.png".
    const std::string folder = std::string("interface/dialog/") + prefix;
    // Each piece is anchored at the frame corner or side it belongs to, so it can later be placed
    // by the frame's own coordinates without subtracting its size.
    auto corner = [&](const char* name, engine::Vec2 anchor) {
        engine::Sprite* piece = engine::Sprite::create(folder + name);
        if (piece) piece->setAnchorPoint(anchor);
        return piece;
    };
    auto fragment = [&](const char* name, engine::Vec2 anchor) {
        engine::Scale9Sprite* piece = engine::Scale9Sprite::create(folder + name);
        if (piece) piece->setAnchorPoint(anchor);
        return piece;
    };
    leftBottom_ = corner("lb_corner.png", {0, 0});
    leftTop_ = corner("lt_corner.png", {0, 1});
    rightBottom_ = corner("rb_corner.png", {1, 0});
    rightTop_ = corner("rt_corner.png", {1, 1});
    top_ = fragment("th_fragment.png", {0, 1});
    bottom_ = fragment("bh_fragment.png", {0, 0});
    left_ = fragment("lv_fragment.png", {0, 0});
    right_ = fragment("rv_fragment.png", {1, 0});
    if (!leftBottom_ || !leftTop_ || !rightBottom_ || !rightTop_ || !top_ || !bottom_ || !left_ ||
        !right_) {
        engine::log("CMessageFrame\t::\tmissing art under %s", folder.c_str());
        return false;
    }
    auto size = [](engine::Node* node) { return node->getContentSize(); };
    // Each axis takes the larger need of its two opposite sides. With corners 12 wide and edges 6
    // wide, a row needs 12 + 6 + 12 = 30.
    minContentSize_ =
        Size(std::max(size(leftTop_).width + size(top_).width + size(rightTop_).width,
                      size(leftBottom_).width + size(bottom_).width + size(rightBottom_).width),
             std::max(size(leftBottom_).height + size(left_).height + size(leftTop_).height,
                      size(rightBottom_).height + size(rightTop_).height + size(right_).height));

    const engine::Color4B colour = type == kCMessageFrameTypePaper
                                       ? engine::Color4B{248, 221, 145, 255}
                                       : engine::Color4B{253, 250, 229, 255};
    // Created only after all eight pieces are known to exist, because setContentSize takes a
    // non-null background as leave to use them all.
    background_ = engine::LayerColor::create(colour, 0, 0);
    setCascadeOpacityEnabled(true);
    // All share one z order, so the order of adding decides the drawing: the background comes
    // first and lies beneath the rest.
    for (engine::Node* piece :
         std::array<engine::Node*, 9>{background_, leftTop_, left_, top_, leftBottom_, rightTop_,
                                      bottom_, right_, rightBottom_}) {
        addChild(piece, 0);
    }
    setContentSize(minContentSize_);
    return true;
}

void CMessageFrame::setContentSize(const Size& requested)
{
    if (!background_) { // before init: a plain node
        Node::setContentSize(requested);
        return;
    }
    const Size size(std::max(requested.width, minContentSize_.width),
                    std::max(requested.height, minContentSize_.height));
    // An unchanged size skips the layout; the comparison uses the raised size, so repeated
    // requests below the minimum stop here too.
    if (size == getContentSize()) return;
    const Size lb = leftBottom_->getContentSize(), lt = leftTop_->getContentSize();
    const Size rt = rightTop_->getContentSize();
    // A 100 by 60 frame with 12 by 12 corners leaves 76 by 36 inside. The bottom and right edges
    // reuse these lengths, so opposite corners need matching sizes to meet them without a gap.
    const float innerWidth = size.width - lt.width - rt.width;
    const float innerHeight = size.height - lb.height - lt.height;
    left_->setContentSize(Size(left_->getContentSize().width, innerHeight));
    right_->setContentSize(Size(right_->getContentSize().width, innerHeight));
    top_->setContentSize(Size(innerWidth, top_->getContentSize().height));
    bottom_->setContentSize(Size(innerWidth, bottom_->getContentSize().height));
    background_->setContentSize(Size(innerWidth, innerHeight));
    background_->setPosition(lb.width, lb.height);
    // The base call must come before the placing, which reads the new size back through
    // getContentSize.
    Node::setContentSize(size);
    updateFragmentsPositions();
}

void CMessageFrame::updateFragmentsPositions()
{
    const Size size = getContentSize();
    const Size lb = leftBottom_->getContentSize(), lt = leftTop_->getContentSize();
    leftBottom_->setPosition(0, 0);
    left_->setPosition(0, lb.height);
    leftTop_->setPosition(0, size.height);
    top_->setPosition(lt.width, size.height);
    bottom_->setPosition(lb.width, 0);
    rightTop_->setPosition(size.width, size.height);
    right_->setPosition(size.width, rightBottom_->getContentSize().height);
    rightBottom_->setPosition(size.width, 0);
}

void CMessageFrame::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // The base class works out the frame's displayed opacity first; the pieces are adjusted after
    // it.
    Node::updateDisplayedOpacity(parentOpacity);
    if (!isCascadeOpacityEnabled() || !background_) return;
    // The edges and the background keep no opacity of their own, so that each shows exactly the
    // frame's: giving them the frame's opacity as well would count it twice.
    for (engine::Node* piece :
         std::array<engine::Node*, 5>{top_, bottom_, left_, right_, background_}) {
        if (piece->getOpacity() != 255) piece->setOpacity(255);
    }
}
