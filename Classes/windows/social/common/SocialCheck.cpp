/*
 * Hangs a check box off the left side of a network's icon and lays one touch item over the pair.
 * The pictures go onto the parent at once, while the item is only returned and still has to be put
 * into a menu.
 */
#include "windows/social/common/SocialCheck.h"

#include <algorithm>

#include "engine/sprite/Sprite.h"

using engine::Size;
using engine::Sprite;

namespace {
constexpr float kIconScale = 0.75f;
}

SocialCheck addSocialCheck(engine::Node& parent, const std::string& iconFile,
                           const engine::Vec2& at, engine::MenuCallback callback)
{
    SocialCheck made;
    Sprite* icon = Sprite::create(iconFile);
    Sprite* box = Sprite::create("interface/window/options/checkbox.png");
    // Both pictures are tested before either is attached, so a missing one leaves the parent
    // untouched.
    if (!icon || !box) return made;
    // The networks' art is drawn large: at three quarters two checks fit side by side.
    icon->setScale(kIconScale);
    icon->setPosition(at);
    parent.addChild(icon, 1);
    // The anchor lies beyond the box's right edge, which leaves a gap: a box 40 wide spans -52 to
    // -12 from the icon's left edge.
    box->setAnchorPoint({1.3f, 0.5f});
    box->setPosition(0, icon->getContentSize().height / 2);
    icon->addChild(box);
    if (Sprite* mark = Sprite::create("interface/window/options/check.png")) {
        mark->setAnchorPoint({0.45f, 0.3f});
        mark->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
        box->addChild(mark);
        made.mark = mark;
    }
    // The touch area reaches from the box's left edge to the icon's right edge.
    const Size iconSize = icon->getContentSize() * kIconScale;
    // The box is the icon's child and shrinks with it, so its size needs the same factor here.
    const Size boxSize = box->getContentSize() * kIconScale;
    const float left = boxSize.width * 1.3f;
    const Size area(iconSize.width + left, std::max(iconSize.height, boxSize.height));
    engine::MenuItem* item = engine::MenuItem::create(std::move(callback));
    item->setContentSize(area);
    item->setAnchorPoint({0.5f, 0.5f});
    // The area grows only to the left, so its middle moves by half of that: with an icon 60 wide
    // and left at 40, it spans -70 to 30 around the point.
    item->setPosition(at.x - left / 2, at.y);
    made.item = item;
    return made;
}
