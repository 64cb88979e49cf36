#pragma once

#include <array>

#include "engine/render/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {
class GLProgram;
class Texture2D;
} // namespace engine

enum kWindowFrameType : int {
    kWindowFrameTypeDefault = 0,
    kWindowFrameTypeGold = 1,
};

// The chrome of every window body and of many panels inside one: a coloured rectangle with a
// border of four corners and four stretchable fragments centred on its edges. Windows size it by
// what they hold (setInnerSize) and hand it to the window view, which takes its rectangles.
class WindowFrame : public engine::Node
{
public:
    static WindowFrame* create(kWindowFrameType type);
    using Node::init;
    using Node::setColor;
    bool init(kWindowFrameType type);

    // The content size that gives an inner rectangle of exactly this size.
    void setInnerSize(const engine::Size& size);
    void setOuterSize(const engine::Size& size);
    // Sizes below the smallest the art allows are raised to it.
    void setContentSize(const engine::Size& size) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    // The background takes the colour, and its opacity from the alpha.
    void setColor(const engine::Color4B& color);
    const engine::Color4B& getBackgroundColor() const { return backgroundColor_; }
    void disableBackground();
    void enableBackground();
    // A picture over the background, centred; null removes the one there.
    void setBackgroundNode(engine::Node* node);
    // Tiles the frame with a texture whose sides are powers of two; any other leaves it as it is.
    void fillWithTexture(engine::Texture2D* texture);
    // On the corners and the fragments, for a grey, unavailable frame.
    void useShader(engine::GLProgram* program);

    const engine::Rect& getOuterRect() const { return outerRect_; }
    const engine::Rect& getInnerRect() const { return innerRect_; }
    const engine::Size& getMinContentSize() const { return minContentSize_; }
    float getBottomBorderHeight() const { return bottomBorderHeight_; }
    float getTopBorderHeight() const { return topBorderHeight_; }
    float getBorderWidth() const { return borderWidth_; }

    void updateFragmentsPositions();

private:
    // Corners and fragments, in the order they are drawn.
    std::array<engine::Node*, 8> borderPieces() const;

    engine::Color4B backgroundColor_{64, 46, 23, 255};
    engine::Rect outerRect_;
    engine::Rect innerRect_;
    engine::Size minContentSize_;
    float bottomBorderHeight_ = 0;
    float topBorderHeight_ = 0;
    float borderWidth_ = 0;
    engine::Ref<engine::Sprite> bottomLeft_, topLeft_, bottomRight_, topRight_;
    engine::Ref<engine::Scale9Sprite> top_, bottom_, left_, right_;
    engine::Ref<engine::LayerColor> backgroundLayer_;
    engine::Ref<engine::Node> backgroundNode_;
};

// Whether a texture can repeat: both sides powers of two.
bool isRepeatableTexture(const engine::Texture2D* texture);
