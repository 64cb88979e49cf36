/*
 * Gives menu items their reaction to being pressed, released, fired and disabled. The base class
 * keeps the enabled and selected flags and runs the callbacks; the sprite, label and toggle items
 * extend its virtual methods to swap images, zoom a label or step through sub-items. On release a
 * menu calls unselected() and then activate(), and the label's activate() cuts short the zoom that
 * its unselected() has just begun.
 */
#include "engine/ui/MenuItem.h"

#include <cmath>

#include <glm/matrix.hpp>

#include "engine/actions/ActionInterval.h"
#include "engine/sprite/Sprite.h"

namespace engine {

namespace {

// Images sit behind whatever else is added to an item (labels, badges).
constexpr int kImageZOrder = -1;
// The pressed label grows by this much, quickly.
constexpr float kLabelZoom = 1.2f;
constexpr float kLabelZoomSeconds = 0.1f;
constexpr int kLabelZoomActionTag = 0x4d49; // private to MenuItemLabel

} // namespace

// --- MenuItem

MenuItem* MenuItem::create(MenuCallback callback)
{
    return createWith<MenuItem>(std::move(callback));
}

bool MenuItem::init(MenuCallback callback)
{
    // With the anchor in the middle an item's position is its centre, which the menu's alignment
    // and the toggle's placing of sub-items count on.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    Ref<MenuItem> hold(this); // the callback may remove the item
    // The copy is what runs, because the callback may call setCallback() and so replace callback_
    // while it is still executing.
    MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::selected()
{
    // The flag changes first, so the callback already sees isSelected() as true, and it changes
    // even when there is no callback.
    selected_ = true;
    if (!selectedCallback_) return;
    Ref<MenuItem> hold(this);
    MenuCallback callback = selectedCallback_;
    callback(this);
}

void MenuItem::unselected()
{
    selected_ = false;
    if (!unselectedCallback_) return;
    Ref<MenuItem> hold(this);
    MenuCallback callback = unselectedCallback_;
    callback(this);
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

Rect MenuItem::rect() const
{
    // Scale and rotation play no part here, unlike in containsWorldPoint. An item of 40 by 20 at
    // (100, 50), anchored in its middle, gives a box from (80, 40).
    return {getPosition() - getAnchorPointInPoints(), getContentSize()};
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const
{
    const glm::mat4 toWorld = getNodeToWorldTransform();
    // An item squashed to nothing (scale 0 anywhere up the tree) covers no area.
    if (std::abs(toWorld[0][0] * toWorld[1][1] - toWorld[0][1] * toWorld[1][0]) < 1e-12f)
        return false;
    // Taking the point into the item's own space lets one upright rectangle serve a rotated or
    // scaled item. That needs the inverse of the transform, which does not exist when the
    // determinant tested above is 0.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

// --- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       MenuCallback callback)
{
    return createWith<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, MenuCallback callback)
{
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image)
{
    // slot refers to the member itself, so the assignment below updates normal_, selectedImage_ or
    // disabled_. Setting the same image again must stop here, or the node would be removed and
    // cleaned up before being added back.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image, kImageZOrder);
    }
    // A new image may arrive visible, so the choice of the one to show is made again after each
    // change.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image);
    // Only the normal image sets the size, and with it the touch area; clearing that image leaves
    // the last size in force.
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(disabled_, image);
}

void MenuItemSprite::selected()
{
    // The base call comes first because it sets the flag that updateImagesVisibility reads.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// One image shows: disabled when disabled (if there is one), selected while pressed (if there is
// one), normal otherwise.
void MenuItemSprite::updateImagesVisibility()
{
    // The normal image is the fallback: an item disabled while pressed and without a disabled
    // image shows it, not the selected one.
    Node* shown = normal_;
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selectedImage_)
        shown = selectedImage_;
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

// --- MenuItemImage

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, MenuCallback callback)
{
    return createWith<MenuItemImage>(normalFile, selectedFile, disabledFile, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile,
                         const std::string& disabledFile, MenuCallback callback)
{
    // A missing normal picture refuses the item; a missing optional one is left out.
    Node* normal = Sprite::create(normalFile);
    if (!normal) return false;
    Node* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Node* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return MenuItemSprite::init(normal, selected, disabled, std::move(callback));
}

// --- MenuItemLabel

MenuItemLabel* MenuItemLabel::create(Node* label, MenuCallback callback)
{
    return createWith<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, MenuCallback callback)
{
    if (!MenuItem::init(std::move(callback))) return false;
    // Cascading lets a colour or opacity set on the item reach the label, which is its child.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label)
{
    if (label == label_) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label) return;
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(Vec2::ZERO);
    addChild(label);
    // The size is copied once, at this point; it makes the label's box the item's touch area.
    setContentSize(label->getContentSize());
    colorBackup_ = label->getColor();
}

void MenuItemLabel::activate()
{
    if (!isEnabled()) return;
    // The scale jumps back before the callback runs, so no zoom is left half done if the callback
    // removes the item or moves on to something else.
    stopActionByTag(kLabelZoomActionTag);
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected()
{
    if (!isEnabled()) return;
    MenuItem::selected();
    // A zoom still running means that the current scale lies somewhere in between, so the stored
    // one is kept. Pressed again at 1.1 on the way back to 1, the item grows to 1.2; storing 1.1
    // would send it to 1.32 and let it creep up with each quick press.
    if (Action* zooming = getActionByTag(kLabelZoomActionTag))
        stopAction(zooming);
    else
        originalScale_ = getScale();
    Action* zoom = ScaleTo::create(kLabelZoomSeconds, originalScale_ * kLabelZoom);
    zoom->setTag(kLabelZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected()
{
    if (!isEnabled()) return;
    MenuItem::unselected();
    stopActionByTag(kLabelZoomActionTag);
    // The target is the stored scale, not a factor, so the zoom ends there from wherever the
    // growing was stopped.
    Action* zoom = ScaleTo::create(kLabelZoomSeconds, originalScale_);
    zoom->setTag(kLabelZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Without this check a second setEnabled(false) would store the disabled colour as the backup,
    // and enabling would no longer bring the label's own colour back.
    if (enabled == isEnabled()) return;
    MenuItem::setEnabled(enabled);
    if (!label_) return;
    if (!enabled) colorBackup_ = label_->getColor();
    label_->setColor(enabled ? colorBackup_ : disabledColor_);
}

// --- MenuItemToggle

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, MenuCallback callback)
{
    return createWith<MenuItemToggle>(items, std::move(callback));
}

bool MenuItemToggle::init(const std::vector<MenuItem*>& items, MenuCallback callback)
{
    if (!MenuItem::init(std::move(callback))) return false;
    for (MenuItem* item : items) addSubItem(item);
    if (!items_.empty()) setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (item) items_.emplace_back(item);
    // The first sub-item is shown as soon as it is added; a repeated call for index 0 is stopped
    // by hasShown_.
    if (items_.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    return selectedIndex_ < items_.size() ? items_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(size_t index)
{
    // hasShown_ tells the initial index 0, with nothing on display yet, from an index 0 that is
    // already shown. An index out of range changes nothing.
    if (index >= items_.size() || (hasShown_ && index == selectedIndex_)) return;
    // The old sub-item is taken off without cleanup, and items_ still holds a reference to it, so
    // it can be shown again later.
    if (MenuItem* old = getSelectedItem(); old && hasShown_) removeChild(old, false);
    selectedIndex_ = index;
    hasShown_ = true;
    MenuItem* item = items_[index].get();
    addChild(item);
    const Size size = item->getContentSize();
    // The toggle takes on the size of the current sub-item, so the touch area can change with each
    // step. A sub-item of 80 by 30 is placed at (40, 15), the middle of that box.
    setContentSize(size);
    item->setPosition({size.width / 2, size.height / 2});
}

void MenuItemToggle::activate()
{
    if (!isEnabled()) return;
    // The step comes before the callback, which therefore sees the new index. With three sub-items
    // index 2 goes on to (2 + 1) % 3 = 0. The sub-item's own activate() is not called.
    if (!items_.empty()) setSelectedIndex((selectedIndex_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    // The shown sub-item is highlighted along with the toggle, so its own pressed look appears.
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are switched too, so that stepping to one later shows it in the same state.
    for (const Ref<MenuItem>& item : items_) item->setEnabled(enabled);
}

} // namespace engine
