#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data/ResBundle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"
#include "interface/hud/CurtainsLayer.h"
#include "interface/hud/HudModes.h"
#include "map/state/MapStateController.h"
#include "map/state/MapStatePlate.h"
#include "voyages/expeditions/panel/CExpeditionInfoPanel.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/hints/HintChain.h"
#include "voyages/quests/column/QuestPlate.h"

class CShadowLayer;
class CUIBadgeNode;
class InterfaceModel;
class InterfaceViewDelegate;
class MapStatePlate;
class ResPackNode;

// The HUD: one full-screen layer over the island and the world map with the corner panels, their
// counters and bars, the buttons that open windows and edit modes, the drop-down lists of produced
// resources, the options column, the two edit strips, the curtains and the HUD's own shadow. It
// lays out, animates and reports presses; every decision is its delegate's.
class InterfaceView : public engine::Layer,
                      public IMapStateObserver,
                      public IHintChainObserver,
                      public HintArrowObserver
{
public:
    // Where a collected drop lands: a counter's icon that pulses and sparkles on arrival.
    class CDropSlot : public engine::Object
    {
    public:
        static CDropSlot* create(engine::Sprite* sprite);
        bool init(engine::Sprite* sprite);
        // The centre of the target in world space.
        engine::Vec2 getSlotCenter() const;
        void trigger();
        engine::Sprite* getTarget() const { return target_.get(); }

    private:
        engine::Ref<engine::Sprite> target_;
        engine::Ref<engine::ParticleSystem> circle_;
        engine::Ref<engine::ParticleSystem> stars_;
    };

    // One row of a drop-down list: a slot for a resource's icon, its bar and its amount.
    class CResourceListItem : public engine::Node
    {
    public:
        static CResourceListItem* create();
        bool init() override;
        engine::Sprite* getSlot() const { return slot_.get(); }
        void setSlot(engine::Sprite* slot) { slot_ = slot; }
        engine::Label* getLabel() const { return label_.get(); }
        void setLabel(engine::Label* label) { label_ = label; }
        engine::ProgressTimer* getBar() const { return bar_.get(); }
        void setBar(engine::ProgressTimer* bar) { bar_ = bar; }
        int getResourceID() const { return resourceId_; }
        void setResourceID(int id) { resourceId_ = id; }

    private:
        engine::Ref<engine::Sprite> slot_;
        engine::Ref<engine::Label> label_;
        engine::Ref<engine::ProgressTimer> bar_;
        int resourceId_ = 0;
        engine::Ref<engine::Sprite> background_;
    };

    // An item of the options column: parked under the options button, it slides up when the
    // column opens. The game-services item is always visible and parks in the first place.
    class CExtraOptionsNode : public engine::Node
    {
    public:
        static CExtraOptionsNode* create(const std::string& normal, const std::string& active);
        using Node::init;
        bool init(const std::string& normal, const std::string& active);
        engine::MenuItem* getMenuItem() const { return menuItem_.get(); }
        void setMenuItem(engine::MenuItem* item) { menuItem_ = item; }
        const engine::Vec2& getHiddenPos() const { return hiddenPos_; }
        void setHiddenPos(const engine::Vec2& position) { hiddenPos_ = position; }
        const engine::Vec2& getActivePos() const { return activePos_; }
        void setActivePos(const engine::Vec2& position) { activePos_ = position; }
        bool getIsAlwaysVis() const { return alwaysVisible_; }
        void setIsAlwaysVis(bool always) { alwaysVisible_ = always; }
        bool isAllowed() const { return allowed_; }
        void setAllowed(bool allowed) { allowed_ = allowed; }
        void open();
        void close();
        void selected();
        void unselected();
        void setVisible(bool visible) override;

    private:
        engine::Ref<engine::MenuItem> menuItem_;
        engine::Vec2 hiddenPos_;
        engine::Vec2 activePos_;
        bool alwaysVisible_ = false;
        bool allowed_ = true;
        engine::Ref<engine::Sprite> normal_;
        engine::Ref<engine::Sprite> active_;
    };

    // One entry of an edit strip.
    struct ExtraMenuItemData
    {
        std::string normalIcon;
        std::string activeIcon;
        std::string text;
        engine::MenuCallback callback;
    };

    static InterfaceView* node(InterfaceViewDelegate* delegate, InterfaceModel* model);
    using Layer::init;
    bool init(InterfaceViewDelegate* delegate, InterfaceModel* model);

    void onEnter() override;
    void onExit() override;
    void setTouchEnabled(bool enabled);
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    float getHudScale() const { return scale_; }
    bool getIsInterfaceHidden() const { return interfaceHidden_; }
    void setIsInterfaceHidden(bool hidden) { interfaceHidden_ = hidden; }
    bool getIsWorldMapShown() const { return worldMapShown_; }
    // The strips along the bottom edge step down out of sight while a popup rises over them, and
    // come back when it has gone; the extra menu stays open in its mode meanwhile.
    void setStripsTucked(bool tucked);
    bool getStripsTucked() const { return stripsTucked_; }
    void setIsWorldMapShown(bool shown);
    kScaleMode getScaleMode() const { return scaleMode_; }
    // The two strips that slide in from the right edge (the actions strip, the edit tools) and
    // their menus; the view holds each node it is given.
    engine::Node* getMovedMenuNode() const { return movedMenuNode_.get(); }
    void setMovedMenuNode(engine::Node* node) { movedMenuNode_ = node; }
    engine::Menu* getMovedMenu() const { return movedMenu_.get(); }
    void setMovedMenu(engine::Menu* menu) { movedMenu_ = menu; }
    engine::Node* getHidenMovementMenuNode() const { return movementMenuNode_.get(); }
    void setHidenMovementMenuNode(engine::Node* node) { movementMenuNode_ = node; }
    engine::Menu* getMovementMenu() const { return movementMenu_.get(); }
    void setMovementMenu(engine::Menu* menu) { movementMenu_ = menu; }
    engine::Layer* getWindowsOverlay() const { return windowsOverlay_.get(); }
    CShadowLayer* getShadowLayer() const { return shadow_.get(); }
    CurtainsLayer* getCurtains() const { return curtains_.get(); }
    MapStatePlate* getMapStatePlate() const { return mapStatePlate_.get(); }
    void setMapStatePlate(MapStatePlate* plate) { mapStatePlate_ = plate; }

    // --- showing and hiding
    void showInterface(float duration);
    void hideInterface(float duration);
    void showCurtains();
    void hideCurtains();
    void showShadow();
    void hideShadow();
    void showFocus(const engine::Vec2& point, float radius);
    void hideFocus();
    void showExpeditionsPlate(float duration);
    void hideExpeditionsPlate(float duration);
    void closeInfos();
    QuestPlate* getQuestsPlate() const { return questPlate_.get(); }
    CExpeditionInfoPanel* getExpeditionsPlate() const { return expeditionPanel_.get(); }
    // The part of the frame that the HUD leaves free over the sea chart once its panels stand
    // there, in world points, so that the chart can open with its spots clear of them.
    engine::Rect getChartFreeRect() const;

    // --- counters and badges
    void updateDisplayedResourceInfo(int resourceId);
    void updateXPLevelLabel();
    void updateGoodLevelLabel();
    void showAchievementsBadge();
    void hideAchievementsBadge();
    void updateAchievementsBadge(int count);
    void setFreeGoldVisible(bool visible);
    void hideFreeGoldBadge();
    engine::Label* getCounterLabel(int resourceId) const;
    engine::ProgressTimer* getCounterBar(int resourceId) const;

    // --- produced resources of the top panel
    int getLeftActiveResource() const { return leftActive_; }
    int getRightActiveResource() const { return rightActive_; }
    void selectLeftActiveResource(int resourceId);
    void selectRightActiveResource(int resourceId);
    void onActiveResourceSelected();
    void openResourcesList(kResourcesListMode mode);
    void closeResourcesList();
    void openLeftResourcesList();
    void openRightResourcesList();
    kResourcesListMode getResourcesListMode() const { return listMode_; }
    kResourcesListState getResourcesListState() const { return listState_; }
    const std::vector<engine::Ref<CResourceListItem>>& getResourcesListRows() const
    {
        return rows_;
    }

    // --- flying drops
    bool collectResourceDrop(ResPackNode* node, const engine::Vec2& from, float delay,
                             const engine::Vec2& offset, bool aboveWindows);
    void runResourceDropAnimation(ResPackNode* node);
    void runArtefactDropAnimation(ResPackNode* node);
    void onResourceDropCollected(ResPackNode* node);
    CDropSlot* dropSlotFor(int resourceId) const;

    // --- the sale badge
    bool dropSaleItem(int rate);
    void showSaleItem(int rate);
    void animateSaleItem();
    void hideSaleItem();
    engine::Sprite* getSaleItem() const { return saleItem_.get(); }

    // --- options column and strips
    void showExtraOptions();
    void hideExtraOptions();
    bool areExtraOptionsOpen() const { return optionsOpen_; }
    void updateScaleItems(kScaleMode mode);
    void openExtraMenu(kExtraMenuMode mode);
    void closeExtraMenu();
    bool isExtraMenuOpen() const { return extraMenuOpen_; }
    kExtraMenuMode getExtraMenuMode() const { return extraMenuMode_; }
    const std::vector<engine::Ref<CExtraOptionsNode>>& getOptionItems() const { return options_; }

    // --- edit modes (IMapStateObserver)
    void onMapStateActivated(kMapState state) override;
    void onMapStateDeactivated(kMapState state) override;

    // --- hint arrows
    void showHintOnLevelGood();
    void showHintOnLevelXP();
    void showHintAtWorldMapButton(bool endless);
    // The sea chart's button looks grey while the chart is still locked, as every button that is
    // shown but not yet available does.
    void updateWorldMapLock();
    void showHintAtExpeditionListButton(bool endless);
    void showHintAtCloseWorldMapButton(bool endless);
    void showHintAtShopButton(bool endless);
    void onEndHintArrowAnimation(HintArrow* arrow) override;
    // A new step of a hint chain: its arrow on the world-map or the expedition-list button.
    void onHintChainAdvanced(const CHintChainStep& step) override;

    // --- presses (public so that tests and the tutorial can press them)
    void clickStorage();
    void clickBank();
    void clickShop();
    void clickCollectAll();
    void clickFreeGold();
    void onVTItemPressed();
    void clickWorldMap();
    void clickCloseWorldMap();
    void clickExpeditionList();
    void clickHideObjects();
    void onSwitchInterfaceItemPressed();
    void clickScale();
    void clickScreenshot();
    void clickSetup();
    void clickGameCenter();
    void clickAchievements();
    void clickMapStateMove();
    void clickMapStateStorage();
    void clickMapStateSell();
    void onExtraOptionsItemPressed();
    void clickHidenMenu();
    void clickMovedItem();
    void onResetExtraMenuItemPressed();

    // The buttons, for hints and tests.
    engine::MenuItem* getShopButton() const { return shopButton_.get(); }
    engine::MenuItem* getWorldMapButton() const { return worldMapButton_.get(); }
    engine::MenuItem* getResetButton() const { return resetButton_.get(); }
    engine::MenuItem* getHomeButton() const { return homeButton_.get(); }
    engine::MenuItem* getFreeGoldButton() const { return freeGoldButton_.get(); }
    engine::Sprite* getPanel(const std::string& name) const;

private:
    ~InterfaceView() override;

    // layout
    void createNodeTopLeft();
    void createNodeLeft();
    void createNodeTop();
    void createNodeTopRight();
    void createNodeRight();
    void createNodeBottomLeft();
    void createNodeBottomRight();
    void createWMNodeBottomLeft();
    void createWMNodeBottomRight();
    void createOptionsColumn(const engine::Vec2& top);
    void createExtraMenuToggle();
    engine::MenuItem* createExtraMenuItem(const ExtraMenuItemData& data);
    void createMovedMenu();
    void createMovementMenu();
    engine::Sprite* addPanel(const char* texture, const engine::Vec2& anchor,
                             const engine::Vec2& position, int z, bool flipped = false);
    engine::MenuItemSprite* addButton(engine::Menu* menu, const char* normal, const char* pressed,
                                      const engine::Vec2& position, void (InterfaceView::*press)(),
                                      int z = 0);
    engine::Node* addRibbon(engine::Node* panel, const char* key, float x, int z,
                            engine::Label** label = nullptr);
    engine::Label* addLabel(engine::Node* parent, float size, const engine::Vec2& position,
                            int z = 0, bool shadow = false);
    void addCounter(int resourceId, engine::Sprite* icon, bool withSlot, engine::Label* label,
                    engine::ProgressTimer* bar);
    void press(void (InterfaceViewDelegate::*event)(), bool closesInfos = false);
    void moveStrips(float duration, bool toShownX);

    // counters and lists
    void createProducedResources();
    void placeInSlot(engine::Node* icon, engine::Node* slot);
    void onResourcesListOpened();
    void onResourcesListClosed();
    bool listContains(const engine::Vec2& world) const;
    void pickListRow(const engine::Vec2& world);
    void setArrowPressed(engine::Sprite* arrow, bool pressed);
    void addShine(int z, float wait);
    void runSaleItemDropAnimation();
    void onSaleItemDropped();
    engine::Sprite* createSaleItem(int rate);
    void flyTo(engine::Node* node, const engine::Vec2& target, float duration,
               engine::FiniteTimeAction* then);

    // hints
    void putHint(engine::Ref<HintArrow>& slot, HintArrowDirection direction, engine::Node* target,
                 bool endless);
    // While the tutorial runs: the HUD's focus hole over a corner, and only the button to tap.
    void focusTutorialOn(engine::MenuItem* button, const engine::Vec2& centre, float radius);

    InterfaceViewDelegate* delegate_ = nullptr;
    engine::Ref<InterfaceModel> model_;
    float scale_ = 1;
    engine::Size screen_;

    std::map<std::string, engine::Ref<engine::Sprite>> panels_;
    engine::Ref<engine::Sprite> topLeft_, left_, top_, topRight_, right_, bottomLeft_, bottomRight_;
    engine::Ref<engine::Sprite> wmBottomLeft_, wmBottomRight_;
    engine::Ref<engine::Menu> topMenu_, topRightMenu_, rightMenu_, bottomLeftMenu_,
        bottomRightMenu_;
    engine::Ref<engine::Menu> wmBottomLeftMenu_, wmBottomRightMenu_;

    std::map<int, engine::Ref<engine::Sprite>> icons_;
    std::map<int, engine::Ref<CDropSlot>> dropSlots_;
    std::map<int, engine::Ref<engine::Label>> labels_;
    std::map<int, engine::Ref<engine::ProgressTimer>> bars_;
    engine::Ref<CDropSlot> defaultSlot_;
    std::set<int> reported_;

    std::vector<int> produced_;
    int leftActive_ = 0, rightActive_ = 0;
    engine::Ref<engine::Sprite> leftSlot_, rightSlot_;
    engine::Ref<engine::Label> leftLabel_, rightLabel_;
    // How wide the top counters' figures may grow before they shrink.
    std::map<const engine::Label*, float> counterRoom_;
    engine::Ref<engine::ProgressTimer> leftBar_, rightBar_;
    engine::Ref<engine::Sprite> leftArrow_, rightArrow_;
    engine::Ref<engine::Node> list_;
    std::vector<engine::Ref<CResourceListItem>> rows_;
    kResourcesListMode listMode_ = kResourcesListModeNone;
    kResourcesListState listState_ = kResourcesListClosed;
    engine::Vec2 leftListAnchor_, rightListAnchor_;

    engine::Ref<engine::Label> xpLevelLabel_, goodLevelLabel_;
    engine::Ref<engine::Node> freeGoldNode_;
    engine::Ref<engine::Sprite> freeGoldBadge_;
    engine::Ref<engine::MenuItemSprite> freeGoldButton_, shopButton_, collectButton_, bagButton_;
    engine::Ref<engine::MenuItemSprite> expListButton_, homeButton_, worldMapButton_, resetButton_;
    engine::Ref<engine::MenuItemSprite> hideInterfaceButton_;
    bool worldMapButtonGrey_ = false;

    std::vector<engine::Ref<CExtraOptionsNode>> options_;
    CExtraOptionsNode* scale50_ = nullptr;
    CExtraOptionsNode* scale100_ = nullptr;
    CExtraOptionsNode* scale200_ = nullptr;
    bool optionsOpen_ = false;

    engine::Ref<engine::Node> movedMenuNode_, movementMenuNode_;
    engine::Ref<engine::Menu> movedMenu_, movementMenu_;
    float movedShownX_ = 0, movementShownX_ = 0, stripHiddenX_ = 0, stripHiddenY_ = 0;
    kExtraMenuMode extraMenuMode_ = kExtraMenuModeActions;
    bool extraMenuOpen_ = false;
    engine::Ref<engine::MenuItemSprite> extraMenuToggle_;
    engine::Ref<CUIBadgeNode> achievementsBadge_, toggleBadge_;

    engine::Ref<engine::Node> worldMapRibbon_;
    engine::Ref<engine::Label> ribbonWorldMapLabel_, ribbonCloseLabel_;
    engine::Ref<HintArrow> goodArrow_, xpArrow_, shopArrow_;
    engine::Ref<HintArrow> buttonArrow_; // on the world-map, expedition-list or home button

    engine::Ref<engine::Sprite> saleItem_;
    engine::Ref<engine::Node> saleSlot_;

    engine::Ref<QuestPlate> questPlate_;                // under the left panel
    engine::Ref<CExpeditionInfoPanel> expeditionPanel_; // under the right panel
    engine::Ref<MapStatePlate> mapStatePlate_;          // the edit-mode banner
    engine::Ref<CurtainsLayer> curtains_;
    engine::Ref<engine::Layer> windowsOverlay_;
    engine::Ref<CShadowLayer> shadow_;

    bool interfaceHidden_ = false;
    bool worldMapShown_ = false;
    bool stripsTucked_ = false;
    kScaleMode scaleMode_ = kScaleMode100;
};
