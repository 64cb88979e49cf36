/*
 * Draws one plate of the storage window: an item with its name, count, picture and a use button,
 * or an empty plate with just an add button. The item's type, id and amount are copied in init,
 * and the item itself is not kept. Presses are handed to the view, which decides what they do.
 * Changes of the count go through updateAmount, which init also uses for the first display, so the
 * label, the flying resources and the greyed button follow from one place.
 */
#include <cstdio>

#include "core/tables/resources/ManagerResources.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/Shaders.h"
#include "windows/buildings/common/BuildingWindowParts.h"
#include "windows/shop/common/ShopWindowParts.h"
#include "windows/shop/storage/WindowStorageView.h"

using engine::Label;
using engine::Size;

namespace {

const char* const kGroup = "window_storage";
const engine::Color4B kInkColour{67, 24, 18, 255};

} // namespace

CWarehouseItemPlate* CWarehouseItemPlate::create(WindowStorageView* view,
                                                 const CWarehouseItem* item)
{
    return engine::createWith<CWarehouseItemPlate>(view, item);
}

bool CWarehouseItemPlate::init(WindowStorageView* view, const CWarehouseItem* item)
{
    if (!Node::init()) return false;
    paper_ = engine::Sprite::create("interface/window/paper_frame.png");
    // The paper is required because its size becomes the plate's size, from which everything else
    // is placed.
    if (!paper_) return false;
    view_ = view;
    const Size size = paper_->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    // Lets the paper, texts and picture fade together with the plate.
    setCascadeOpacityEnabled(true);
    paper_->setPosition(size.width / 2, size.height / 2);
    addChild(paper_);
    if (item) {
        type_ = item->getType();
        itemId_ = item->getID();
        amount_ = item->getAmount();
    }

    ButtonSpec look;
    look.caption = text(item ? "button_use" : "button_add", kGroup);
    look.color = item ? kButtonColorBlue : kButtonColorYellow;
    look.width = size.width;
    look.callback = [this](engine::MenuItem*) { onButtonPressed(); };
    engine::MenuItemSprite* button = createButton(look);
    if (!button) return false;
    button->setAnchorPoint({0.5f, 0});
    button->setPosition(size.width / 2, 0);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    addChild(menu, 5);
    button_ = button;
    // An empty plate is finished here, without a count label or picture, so the methods below test
    // those for null.
    if (!item) return true;

    const float buttonHeight = button->getContentSize().height;
    LabelStyle style;
    style.size = 8;
    style.color = kInkColour;
    if (Label* name = createLabel("\"" + item->getName() + "\"", style)) {
        name->setAnchorPoint({0.5f, 0.5f});
        name->setPosition(size.width * 0.5f, size.height * 0.88f);
        addChild(name, 2);
    }
    amountLabel_ = createLabel("", style);
    if (amountLabel_) {
        // Anchored at its lower right corner, the count grows to the left as it gets longer and
        // stays within the paper, just above the button.
        amountLabel_->setAnchorPoint({1, 0});
        amountLabel_->setPosition(size.width * 0.95f, buttonHeight);
        addChild(amountLabel_, 2);
    }
    // The type decides what itemId_ refers to: an object for a building, a resource for the rest.
    if (type_ == kWarehouseItemBuilding)
        picture_ = createObjectPicture(itemId_);
    else
        picture_ = resourcePicture("images", itemId_);
    if (picture_) {
        // The button's height is taken off twice because the picture is centred: on a plate 100
        // high with a button of 20 it gets the 60 between 20 and 80, clear of the button.
        squeezeNode(picture_, Size(size.width * 0.9f, size.height - 2 * buttonHeight));
        picture_->setPosition(size.width / 2, size.height / 2);
        addChild(picture_, 1);
    }
    const int shown = amount_;
    // updateAmount returns early when nothing changes, so the stored count is first set to a value
    // no item can show. Being below every count, -1 also keeps the first display from looking like
    // a drop, and an item that starts at 0 is greyed at once.
    amount_ = -1;
    updateAmount(shown);
    return true;
}

// The plate's button acts like a tap on the plate, and only while the window stands open.
void CWarehouseItemPlate::onButtonPressed()
{
    if (!view_ || !view_->isOpen() || !view_->isTouchEnabled()) return;
    playSound(kSoundButtonPress);
    view_->onWarehouseItemPlateTouched(this);
}

void CWarehouseItemPlate::updateAmount(int amount)
{
    // Counts below zero are treated as zero: going from 2 to -1 shows x0 and drops 2.
    if (amount < 0) amount = 0;
    if (amount == amount_) return;
    // Has to run before amount_ is overwritten, since the difference is what flies: from 5 to 3, 2
    // fly. A rising count or another type of item changes the number only.
    if (amount_ > amount && type_ == kWarehouseItemExtraResource)
        animateResourceDrop(amount_ - amount);
    amount_ = amount;
    if (amountLabel_) {
        char line[32];
        snprintf(line, sizeof line, "x%d", amount);
        amountLabel_->setString(line);
    }
    // grey_ makes sure the button is greyed once, however often the count returns to zero.
    if (amount == 0 && !grey_ && button_) {
        greyOut(*button_);
        grey_ = true;
    }
}

// What moved out of the warehouse flies from the picture to its counter; the warehouse has
// already credited it.
void CWarehouseItemPlate::animateResourceDrop(int amount)
{
    engine::Node* from = picture_ ? picture_.get() : static_cast<engine::Node*>(this);
    const Size size = from->getContentSize();
    // The centre is given in the node's own unscaled size; the conversion adds the scale that
    // squeezeNode may have set.
    const engine::Vec2 centre = from->convertToWorldSpace({size.width / 2, size.height / 2});
    InterfaceController::sharedController()->collectResourceDrop(ResPack(itemId_, amount), centre,
                                                                 0, engine::Vec2::ZERO, false);
}
