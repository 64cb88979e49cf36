#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(MenuItem*)>;

// A touch area of a menu: its content box, transformed as the item is, is what a touch hits,
// whatever the item shows (an item with no picture at all works). A menu highlights it with
// selected() and unselected() and fires it with activate(); those are virtual for items that
// react otherwise, and each can carry a callback. activate() from code needs only the item to be
// enabled.
class MenuItem : public Node
{
public:
    static MenuItem* create(MenuCallback callback = nullptr);
    using Node::init;
    bool init(MenuCallback callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    // Called after selected() and unselected() (press and release).
    void setSelectedCallback(MenuCallback callback) { selectedCallback_ = std::move(callback); }
    void setUnselectedCallback(MenuCallback callback) { unselectedCallback_ = std::move(callback); }

    // The content box in the parent's coordinates.
    Rect rect() const;
    // Whether a point in world coordinates falls in the item's transformed content box; false for
    // an item scaled to nothing.
    bool containsWorldPoint(const Vec2& worldPoint) const;

private:
    MenuCallback callback_;
    MenuCallback selectedCallback_;
    MenuCallback unselectedCallback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item whose looks are any nodes: normal, and optionally selected and disabled. The images sit
// at the item's origin, anchored at (0, 0), behind anything else added to the item; the item takes
// the normal image's size until told otherwise, and resizing it does not move them.
class MenuItemSprite : public MenuItem
{
public:
    static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                  MenuCallback callback = nullptr);
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normal_ = nullptr; // children of the item
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// A sprite item made from picture files; a missing file gives no item.
class MenuItemImage : public MenuItemSprite
{
public:
    static MenuItemImage* create(const std::string& normalFile,
                                 const std::string& selectedFile = "",
                                 const std::string& disabledFile = "",
                                 MenuCallback callback = nullptr);
    using MenuItemSprite::init;
    bool init(const std::string& normalFile, const std::string& selectedFile,
              const std::string& disabledFile, MenuCallback callback);
};

// An item showing a label-like node, which grows a little while pressed and takes the disabled
// colour while disabled.
class MenuItemLabel : public MenuItem
{
public:
    static MenuItemLabel* create(Node* label, MenuCallback callback = nullptr);
    using MenuItem::init;
    bool init(Node* label, MenuCallback callback);

    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* label_ = nullptr; // a child of the item
    Color3B colorBackup_;
    Color3B disabledColor_{126, 126, 126};
    float originalScale_ = 1;
};

// An item that steps through sub-items on each activation, showing the current one.
class MenuItemToggle : public MenuItem
{
public:
    static MenuItemToggle* create(const std::vector<MenuItem*>& items,
                                  MenuCallback callback = nullptr);
    using MenuItem::init;
    bool init(const std::vector<MenuItem*>& items, MenuCallback callback);

    void addSubItem(MenuItem* item);
    const std::vector<Ref<MenuItem>>& getSubItems() const { return items_; }
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<Ref<MenuItem>> items_;
    size_t selectedIndex_ = 0;
    bool hasShown_ = false;
};

} // namespace engine
