#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

// Touch priorities the engine itself uses. The menu's default lies between the map's bubbles and
// the interface's plain layers.
enum MenuTouchPriority : int {
    kMenuDefaultTouchPriority = -128,
};

// A window-sized layer whose children are items. It claims a touch only when it lands on an
// enabled, visible item while the menu is enabled and it and all its ancestors are visible; it
// then swallows the touch, highlights the item under the finger and fires it on release. The touch
// handlers are public so that other code can hand a menu touches itself; moves, ends and
// cancellations without a claimed start are ignored. The menu (and the item) stay alive until the
// handler returns, even when the item's callback removes them.
class Menu : public Layer
{
public:
    static Menu* create(const std::vector<MenuItem*>& items = {});
    using Layer::init;
    bool init(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item for a touch: the top-most enabled, visible item under it, or null.
    MenuItem* itemForTouch(Touch* touch) const;
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // Lines the items up around the menu's origin, top to bottom or left to right.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    using Node::removeChild;

private:
    bool takesTouches() const;
    std::vector<MenuItem*> items() const;
    void dropSelection();

    bool enabled_ = true;
    bool tracking_ = false;
    Ref<MenuItem> selectedItem_;
};

} // namespace engine
