#pragma once

#include <map>
#include <vector>

#include "core/utils/Singleton.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowTriple.h"

class WindowShopView;

// The tabs of the shop, in the order they hang down its left edge.
enum kShopGroup : unsigned {
    kShopGroupNone = 0,
    kShopGroupDwellings = 1,
    kShopGroupProduction = 2,
    kShopGroupMilitary = 3,
    kShopGroupDecorations = 4,
    kShopGroupShips = 5,
};

// The shop's view hears nothing from its model; the interface keeps the window triple's shape.
class WindowShopModelDelegate
{
public:
    virtual ~WindowShopModelDelegate() = default;
};

// The shop's catalogue: every object the player may buy, grouped by tab and ordered by the level
// it needs, then by id; and the tab and row shown first. The catalogue is read once per run, so an
// event that begins later offers its objects from the next start on.
class WindowShopModel : public WindowModel
{
public:
    bool init();

    WindowShopModelDelegate* getObserver() const { return observer_; }
    void setObserver(WindowShopModelDelegate* observer) { observer_ = observer; }
    int getActiveObjectIndex() const { return activeObjectIndex_; }
    void setActiveObjectIndex(int index) { activeObjectIndex_ = index; }
    unsigned getActiveGroupType() const { return activeGroup_; }
    void setActiveGroupType(unsigned group) { activeGroup_ = group; }

    // The objects of a tab (kShopGroupNone: the active one); empty for a tab without objects.
    const std::vector<int>& getObjectIds(unsigned group = kShopGroupNone);
    bool findObjectWithID(int objectId) const;
    // Makes the first tab that sells the object the active one, at the object's row.
    void switchToObjectWithID(int objectId);

    // The tab that sells objects of the kind; kShopGroupNone for kinds never sold.
    static unsigned groupForType(int objectType);

private:
    void loadObjectGroups();

    WindowShopModelDelegate* observer_ = nullptr;
    int activeObjectIndex_ = 0;
    unsigned activeGroup_ = kShopGroupNone;
    std::map<unsigned, std::vector<int>> groups_;
};

class WindowShopViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onBuildButtonPressed(int objectId) = 0;
    virtual void onEventClose() = 0;
};

// Opens the shop (at an object, for the tutorial and quest hints) and buys what a plate's build
// button asks for: a building goes onto the island in build mode, to be paid when the player
// places it; a ship is laid down at once and paid then. A crystal shortage goes straight to the
// bank, any other to the missing-resources popup.
class WindowShopController
    : public WindowController<WindowShopViewDelegate, WindowShopModel, WindowShopView>
{
public:
    static WindowShopController& sharedController() { return processWide<WindowShopController>(); }

    bool findObjectWithID(int objectId) const { return model().findObjectWithID(objectId); }
    void switchToObjectWithID(int objectId) { model().switchToObjectWithID(objectId); }
    WindowShopModel& getModel() const { return model(); }

    // The shop's view, with the tutorial's or the hint's object chosen first.
    WindowShopView* view();

    void onBuildButtonPressed(int objectId) override;
    // Puts the chosen object on the island in build mode, or lays the chosen ship down.
    void buildObject();
    // Sends away a missing-resources popup still waiting for the player.
    void removeDialog() { build_.cancel(); }
    bool isPopupPending() const { return build_.isBusy(); }

    void openAnimationEnded(CWindowView& view) override;
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowShopController();
    friend WindowShopController& processWide<WindowShopController>();

    int chosenObjectId_ = 0;
    int chosenType_ = 0;
    CostedAction build_;
};
