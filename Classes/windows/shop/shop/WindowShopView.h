#pragma once

#include <map>
#include <string>

#include "core/tables/resources/ResourceInfo.h"
#include "interface/list/CScrollListView.h"
#include "windows/shop/shop/WindowShop.h"

#include "engine/render/Texture2D.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/text/Label.h"

class ObjectInfo;

// The shop window: the player's gold and crystals in the header (with a way to the bank), five
// tabs down the left edge, the active tab's name, and a list of object plates two to a row. A
// plate shows the object's picture, name, cost and yield, and either its build button or why it
// cannot be built yet: the level it needs, a building it waits for, or the most the player may own.
class WindowShopView : public WindowViewOf<WindowShopViewDelegate, WindowShopModel>,
                       public WindowShopModelDelegate,
                       public CScrollListViewDelegate,
                       public IResourcesListener
{
public:
    static constexpr unsigned kSectionsPerRow = 2;
    static constexpr float kPlateWidth = 176.5f;
    static constexpr float kPlateHeight = 106;

    WindowShopView();
    ~WindowShopView() override;

    CScrollListView* getList() const { return list_.get(); }
    unsigned getSectionsPerRow() const { return kSectionsPerRow; }
    engine::MenuItem* getTabItem(unsigned group) const;
    engine::MenuItem* getCloseItem() const { return closeItem_; }
    engine::MenuItem* getBankItem() const { return bankItem_; }
    engine::MenuItem* getTutorialFocusButton() const { return focusButton_.get(); }
    engine::Label* getGoldLabel() const { return goldLabel_.get(); }
    engine::Label* getCrystalLabel() const { return crystalLabel_.get(); }
    engine::Label* getGroupNameLabel() const { return groupNameLabel_.get(); }

    void selectTab(unsigned group);
    void updateResourceLabel(int resourceId, int amount);
    void updateGroupNameLabel(const std::string& text);

    void listNumberOfRows(CScrollListView* list, ScrollListData& data) override;
    void listCellForRow(CScrollListView* list, ScrollListData& data) override;
    void listDidClickCellAtRow(CScrollListView* list, ScrollListData& data) override;
    void listDidScrollToRow(CScrollListView* list, ScrollListData& data) override;
    void onResourceAmountChanged(int resourceId, int amount, int oldAmount) override;
    void onResourceLimitChanged(int resourceId, int limit) override;

    // One object's plate as the list shows it; null when its art is missing.
    engine::Node* createPlate(const ObjectInfo& info);

protected:
    bool build() override;
    void openAnimationEnded() override;
    void windowWillClose() override;

private:
    bool createWindow();
    engine::Node* createWindowHeader(float width);
    void createRightMenu();
    void addCloseButton();

    engine::Node* createBaseFrame(const ObjectInfo& info, bool locked);
    engine::Node* createPaperFrame(const ObjectInfo& info, bool locked);
    void addItemBuildButton(engine::Node& base, const ObjectInfo& info);
    void addLevelLock(engine::Node& base, const ObjectInfo& info, bool experience);
    void addLockText(engine::Node& base, const std::string& text, float size, float wrap,
                     engine::Vec2 at);

    void onBuildItemPressed(engine::MenuItem* sender);
    void onBankItemPressed();
    void onCloseItemPressed();
    void onTabItemPressed(engine::MenuItem* sender);
    void onTabItemSelected(engine::MenuItem* sender);
    void onTabItemUnselected(engine::MenuItem* sender);

    engine::Ref<CScrollListView> list_;
    std::map<unsigned, std::string> groupNames_;
    engine::Ref<engine::Label> groupNameLabel_;
    // Frames of the windows' sheet (a picture of its own where no sheet holds it).
    engine::Ref<engine::SpriteFrame> plateFrame_;
    engine::Ref<engine::SpriteFrame> paperFrame_;
    engine::Ref<engine::SpriteFrame> tabInactive_;
    engine::Ref<engine::SpriteFrame> tabActive_;
    std::map<unsigned, engine::Ref<engine::Sprite>> tabBackgrounds_;
    std::map<unsigned, engine::Ref<engine::Sprite>> tabIcons_;
    std::map<unsigned, engine::MenuItem*> tabItems_;
    engine::Vec2 inactiveIconPos_;
    engine::Vec2 activeIconPos_;
    engine::Ref<engine::MenuItem> focusButton_;
    engine::MenuItem* closeItem_ = nullptr;
    engine::MenuItem* bankItem_ = nullptr;
    engine::Ref<engine::Label> goldLabel_;
    engine::Ref<engine::Label> crystalLabel_;
    int xpLevel_ = 0;
    int goodLevel_ = 0;
    int goldId_ = 0;
    int crystalId_ = 0;
    unsigned shownGroup_ = kShopGroupNone;
    bool listening_ = false;
};
