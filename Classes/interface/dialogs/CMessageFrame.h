#pragma once

#include "engine/base/Object.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Scale9Sprite.h"

enum kCMessageFrameType : int {
    kCMessageFrameTypePaper = 0,  // the parchment of the small popups' panels
    kCMessageFrameTypeBubble = 1, // the speech bubble of the dialogs
};

// The stretchable frame of a speech bubble or a popup's paper panel: a plain coloured rectangle
// held by four corners and four stretchable edges. Unlike the window frame it has no border that
// reaches outside its content size, so a bubble is exactly as large as it says.
class CMessageFrame : public engine::Node
{
public:
    static CMessageFrame* create(kCMessageFrameType type);
    using Node::init;
    bool init(kCMessageFrameType type);

    const engine::Size& getMinContentSize() const { return minContentSize_; }
    // Sizes below the smallest the art allows are raised to it.
    void setContentSize(const engine::Size& size) override;
    // A fading bubble fades as one: edges and background follow the frame's own opacity.
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateFragmentsPositions();

    engine::LayerColor* getBackground() const { return background_; }

private:
    engine::Ref<engine::Sprite> leftBottom_, leftTop_, rightBottom_, rightTop_;
    engine::Ref<engine::Scale9Sprite> top_, bottom_, left_, right_;
    engine::Ref<engine::LayerColor> background_;
    engine::Size minContentSize_;
};
