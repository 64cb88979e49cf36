#include "windows/voyages/common/ClothWindow.h"

#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/windows/WindowFrame.h"

using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {
// How far the carved ends stand from the button's centre, as a share of its width.
constexpr float kDecorOffset = 0.35f;
} // namespace

Sprite* createClothBody(const Size& size)
{
    Sprite* cloth = spriteWithRepeatableTexture(
        engine::TextureCache::shared().addImage("interface/patterns/pattern_dark_red.png"), size);
    WindowFrame* chrome = WindowFrame::create(kWindowFrameTypeDefault);
    if (!cloth || !chrome) return nullptr;
    cloth->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    chrome->disableBackground();
    chrome->setContentSize(size);
    chrome->setAnchorPoint({0.5f, 0.5f});
    chrome->setPosition(size.width / 2, size.height / 2);
    cloth->addChild(chrome, 2);
    return cloth;
}

engine::MenuItemSprite* addBottomButton(engine::Node& body, const ButtonSpec& look, float drop)
{
    engine::MenuItemSprite* button = createButton(look);
    if (!button) return nullptr;
    const Size size = body.getContentSize();
    const Size buttonSize = button->getContentSize();
    button->setPosition(size.width / 2, -drop * buttonSize.height);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    body.addChild(menu, 2);
    const float offset = buttonSize.width * kDecorOffset;
    for (bool mirrored : {false, true}) {
        Sprite* decor = Sprite::create("interface/window/bottom_decor.png");
        if (!decor) break;
        decor->setFlippedX(mirrored);
        decor->setAnchorPoint(mirrored ? Vec2{0, 0.95f} : Vec2{1, 0.95f});
        decor->setPosition(size.width / 2 + (mirrored ? offset : -offset), 0);
        body.addChild(decor, -1);
    }
    return button;
}
