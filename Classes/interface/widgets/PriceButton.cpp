/*
 * Builds a menu item from two stretchable faces and lays a word, a crystal and a price across it.
 * build() must succeed before setPrice() has any effect; from then on each new price changes the
 * label's text and runs layout(), which widens or narrows both faces together and centres the
 * caption again.
 */
#include "interface/widgets/PriceButton.h"

#include <algorithm>

#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"

bool CrystalPriceButton::build(const std::string& word, float fontSize, float minContentWidth,
                               engine::MenuCallback callback)
{
    minContentWidth_ = minContentWidth;
    normal_ = CExtendableButton::create(false, kButtonTypeBig, kButtonColorGreen);
    pressed_ = CExtendableButton::create(true, kButtonTypeBig, kButtonColorGreen);
    word_ = createLabel(word, buttonLabelStyle(fontSize));
    icon_ = engine::Sprite::create("resources/icons/crystal.png");
    priceLabel_ = createLabel("", buttonLabelStyle(fontSize));
    if (!normal_ || !pressed_ || !word_ || !icon_ || !priceLabel_) return false;
    normal_->setInnerWidth(minContentWidth);
    pressed_->setInnerWidth(minContentWidth);
    MenuItemSpriteConfig config;
    config.normal = normal_.get();
    config.selected = pressed_.get();
    config.callback = std::move(callback);
    item_ = createMenuItemSprite(config);
    if (!item_) return false;
    for (engine::Node* part :
         {static_cast<engine::Node*>(word_.get()), static_cast<engine::Node*>(icon_.get()),
          static_cast<engine::Node*>(priceLabel_.get())}) {
        // Anchoring at the left middle lets layout() place each part at the running x without
        // halving widths.
        part->setAnchorPoint({0, 0.5f});
        item_->addChild(part, 1);
    }
    layout();
    return true;
}

float CrystalPriceButton::contentWidth() const
{
    if (!word_) return 0;
    return word_->getContentSize().width + icon_->getContentSize().width +
           priceLabel_->getContentSize().width;
}

void CrystalPriceButton::setPrice(int price)
{
    // price_ starts at -1, so a first price of 0 still gets its label.
    if (price == price_ || !item_) return;
    price_ = price;
    priceLabel_->setString("x" + std::to_string(price));
    layout();
}

// The faces take the wider of the content and the least width; the parts stand centred.
void CrystalPriceButton::layout()
{
    // With parts 80, 30 and 20 wide and a least width of 100, content and inner are 130 and the
    // big face is 160. The parts then start at x = 80 - 65 = 15, 95 and 125.
    const float content = contentWidth();
    const float inner = std::max(content, minContentWidth_);
    normal_->setInnerWidth(inner);
    pressed_->setInnerWidth(inner);
    // The size is read back from the face, since the face may be wider than asked for when its
    // picture's own width is the limit.
    item_->setContentSize(normal_->getContentSize());
    const engine::Size size = item_->getContentSize();
    float x = size.width / 2 - content / 2;
    for (engine::Node* part :
         {static_cast<engine::Node*>(word_.get()), static_cast<engine::Node*>(icon_.get()),
          static_cast<engine::Node*>(priceLabel_.get())}) {
        part->setPosition(x, size.height / 2);
        x += part->getContentSize().width;
    }
}
