/*
 * Draws a button face as one nine-slice background whose picture is picked by type, colour and
 * state. init() reads the picture's size, which fixes the height and the least width; after that
 * every width change goes through setContentSize(), which clamps it and keeps the sprite, the
 * background and innerWidth_ in step.
 */
#include "interface/widgets/ExtendableButton.h"

#include <algorithm>

#include "engine/render/GLProgram.h"

CExtendableButton* CExtendableButton::create(bool active, kButtonType type, kButtonColor color)
{
    return engine::createWith<CExtendableButton>(type, color, active);
}

std::string CExtendableButton::textureName(kButtonType type, kButtonColor color, bool active)
{
    static constexpr const char* kColours[] = {"green_", "red_",  "yellow_",
                                               "blue_",  "cyan_", "light_green_"};
    const bool big = type == kButtonTypeBig;
    // Light green comes only in the big height.
    const int colour = color == kButtonColorLightGreen && !big ? kButtonColorGreen : color;
    // A colour outside the table falls back to green, so a small light green active face gives
    // "interface/button/btn_green_small_active.png".
    const char* part =
        colour >= 0 && colour <= kButtonColorLightGreen ? kColours[colour] : "green_";
    return std::string("interface/button/btn_") + part + (big ? "big" : "small") +
           (active ? "_active" : "") + ".png";
}

bool CExtendableButton::init(kButtonType type, kButtonColor color, bool active)
{
    if (!Sprite::init()) return false;
    type_ = type;
    color_ = color;
    setCascadeOpacityEnabled(true);
    background_ = engine::Scale9Sprite::create(textureName(type, color, active));
    if (!background_) return false;
    const engine::Size size = background_->getOriginalSize();
    // Only the middle column of pixels stretches.
    background_->setCapInsets(engine::Rect(size.width * 0.5f - 0.5f, 0, 1, size.height));
    background_->setAnchorPoint({0.5f, 0.5f});
    addChild(background_);
    innerWidth_ = size.width;
    height_ = size.height;
    minWidth_ = size.width;
    innerOffset_ = type == kButtonTypeBig ? 15.0f : 14.0f;
    setAnchorPoint({0.5f, 0.5f});
    // minWidth_ and height_ must be set by now, because the override takes its limits from them.
    setContentSize(size);
    return true;
}

void CExtendableButton::setWidth(float width)
{
    setContentSize(engine::Size(width, getContentSize().height));
}

void CExtendableButton::setInnerWidth(float width)
{
    // On a big face 100 asks for 100 + 2 * 15 = 130. If the picture is 60 wide, asking for 10
    // gives 40, which is raised to 60, and innerWidth_ becomes 30.
    setContentSize(engine::Size(width + 2 * innerOffset_, getContentSize().height));
}

void CExtendableButton::setContentSize(const engine::Size& requested)
{
    // Until init() has made the background there are no limits to apply, so the size passes
    // through unchanged.
    if (!background_) {
        Sprite::setContentSize(requested);
        return;
    }
    const engine::Size size(std::max(requested.width, minWidth_), height_);
    if (size == getContentSize()) return;
    innerWidth_ = size.width - 2 * innerOffset_;
    Sprite::setContentSize(size);
    background_->setContentSize(size);
    background_->setPosition(size.width / 2, size.height / 2);
}

void CExtendableButton::updateDisplayedOpacity(uint8_t parentOpacity)
{
    Sprite::updateDisplayedOpacity(parentOpacity);
    // The background is given the displayed opacity directly, so it fades together with the button
    // and its parents.
    if (isCascadeOpacityEnabled() && background_) background_->setOpacity(getDisplayedOpacity());
}

void CExtendableButton::useShader(engine::GLProgram* program)
{
    if (!program || !background_) return;
    background_->setGLProgram(program);
    program->use();
}
