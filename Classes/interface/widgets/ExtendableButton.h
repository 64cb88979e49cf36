#pragma once

#include "engine/sprite/Sprite.h"
#include "engine/ui/Scale9Sprite.h"

enum kButtonType : int {
    kButtonTypeSmall = 0,
    kButtonTypeBig = 1,
};

enum kButtonColor : int {
    kButtonColorGreen = 0,
    kButtonColorRed = 1,
    kButtonColorYellow = 2,
    kButtonColorBlue = 3,
    kButtonColorCyan = 4,
    kButtonColorLightGreen = 5,
};

// The one button face of the interface: a curved button in two heights that stretches to any
// width through the single middle column of its picture, so its rounded ends never distort. It
// draws no label and takes no touches; windows pair a plain and an active face in a menu item.
class CExtendableButton : public engine::Sprite
{
public:
    static CExtendableButton* create(bool active, kButtonType type, kButtonColor color);
    using Sprite::init;
    bool init(kButtonType type, kButtonColor color, bool active);

    void setWidth(float width);
    // The width between the curved ends, where a caption goes.
    void setInnerWidth(float width);
    // The height is always the picture's; the width never goes below it.
    void setContentSize(const engine::Size& size) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void useShader(engine::GLProgram* program);

    kButtonType getButtonType() const { return type_; }
    kButtonColor getButtonColor() const { return color_; }
    float getMinWidth() const { return minWidth_; }
    float getHeight() const { return height_; }
    float getInnerWidth() const { return innerWidth_; }
    float getInnerOffsetX() const { return innerOffset_; }
    engine::Scale9Sprite* getBackground() const { return background_.get(); }

    // The file of a face, as "interface/button/btn_green_small_active.png".
    static std::string textureName(kButtonType type, kButtonColor color, bool active);

private:
    kButtonType type_ = kButtonTypeSmall;
    kButtonColor color_ = kButtonColorGreen;
    float minWidth_ = 0;
    float height_ = 0;
    float innerWidth_ = 0;
    float innerOffset_ = 0;
    engine::Ref<engine::Scale9Sprite> background_;
};
