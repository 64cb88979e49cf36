#pragma once

#include <string>

#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "interface/widgets/ExtendableButton.h"

// A big green button that sells something for crystals: "Speed up [crystal] x3", as wide as its
// caption needs but never narrower than a least width for what it holds, so that it grows and
// shrinks as the price changes.
class CrystalPriceButton
{
public:
    // False when its faces, icon or labels cannot be made.
    bool build(const std::string& word, float fontSize, float minContentWidth,
               engine::MenuCallback callback);

    // Lays the button out for the price; nothing when it already shows it.
    void setPrice(int price);
    int getPrice() const { return price_; }
    // Word, crystal and price side by side; what the faces are widened for.
    float contentWidth() const;

    engine::MenuItemSprite* getItem() const { return item_.get(); }
    engine::Label* getPriceLabel() const { return priceLabel_.get(); }
    CExtendableButton* getNormalFace() const { return normal_.get(); }

private:
    void layout();

    float minContentWidth_ = 0;
    int price_ = -1;
    engine::Ref<CExtendableButton> normal_;
    engine::Ref<CExtendableButton> pressed_;
    engine::Ref<engine::MenuItemSprite> item_;
    engine::Ref<engine::Label> word_;
    engine::Ref<engine::Sprite> icon_;
    engine::Ref<engine::Label> priceLabel_;
};
