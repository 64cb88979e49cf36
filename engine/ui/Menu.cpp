/*
 * Turns a touch into the highlighting and firing of menu items. A claimed start sets tracking_ and
 * selectedItem_, moves shift the highlight to the item under the finger, and the end fires the
 * item highlighted last. Item hooks run in the middle of the touch handlers and may call back into
 * the menu, so the state is changed before a hook runs and the handlers hold a reference to the
 * menu meanwhile.
 */
#include "engine/ui/Menu.h"

#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create(const std::vector<MenuItem*>& items)
{
    return createWith<Menu>(items);
}

bool Menu::init(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::kOneByOne);
    setTouchPriority(kMenuDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> found;
    // Only direct children that are items count; other nodes added to the menu are passed over.
    for (Node* child : getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child)) found.push_back(item);
    return found;
}

// The menu takes nothing while it is disabled or it or any ancestor is hidden.
bool Menu::takesTouches() const
{
    if (!enabled_) return false;
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const
{
    if (!touch) return nullptr;
    const Vec2 location = touch->getLocation();
    const std::vector<MenuItem*> candidates = items();
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) // top-most first
        if ((*it)->isVisible() && (*it)->isEnabled() && (*it)->containsWorldPoint(location))
            return *it;
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch)
{
    if (!takesTouches()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    Ref<Menu> hold(this);
    dropSelection(); // a start without an end before it: forget that one
    tracking_ = true;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (!tracking_) return;
    Ref<Menu> hold(this);
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_.get()) return;
    // selectedItem_ is emptied before the hook runs, so a cancel from inside the hook does not
    // unselect the same item twice.
    if (Ref<MenuItem> old = std::exchange(selectedItem_, nullptr)) old->unselected();
    if (!tracking_) return; // the unselect hook cancelled us
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch)
{
    (void)touch;
    if (!tracking_) return;
    Ref<Menu> hold(this); // the item's callback may remove and release the menu
    tracking_ = false;
    // The place where the finger lifts is not tested again: the item of the last start or move
    // counts, and nothing fires when the finger had slid off.
    if (Ref<MenuItem> item = std::exchange(selectedItem_, nullptr)) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch)
{
    (void)touch;
    if (!tracking_) return;
    Ref<Menu> hold(this);
    dropSelection();
}

void Menu::dropSelection()
{
    tracking_ = false;
    if (Ref<MenuItem> item = std::exchange(selectedItem_, nullptr)) item->unselected();
}

void Menu::onExit()
{
    dropSelection();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // Removing the highlighted item ends the tracking without calling unselected(), so the later
    // end of that touch does nothing.
    if (child && child == selectedItem_.get()) {
        selectedItem_ = nullptr;
        tracking_ = false;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVertically(float padding)
{
    const std::vector<MenuItem*> list = items();
    // Starting at minus one padding leaves n - 1 gaps for n items. Heights 40 and 20 with padding
    // 5 give 65, so y starts at 32.5 and the items, anchored in their middle, go to 12.5 and
    // -22.5.
    float height = -padding;
    for (MenuItem* item : list)
        height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2;
    for (MenuItem* item : list) {
        const float h = item->getContentSize().height * item->getScaleY();
        item->setPosition({0, y - h / 2});
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding)
{
    const std::vector<MenuItem*> list = items();
    // The same sum across: widths 30 and 50 with padding 10 give 90, x starts at -45 and the
    // centres land at -30 and 20.
    float width = -padding;
    for (MenuItem* item : list) width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width / 2;
    for (MenuItem* item : list) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition({x + w / 2, 0});
        x += w + padding;
    }
}

} // namespace engine
