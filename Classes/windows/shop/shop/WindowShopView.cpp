/*
 * Builds the shop window and keeps its tabs, list and purse in step with the model. build() loads
 * pictures, tab names and the player's levels, then calls createWindow, which lays out the parts
 * and selects a tab; selecting fills the list. The list asks back for its row count and cells, and
 * both answers come from the ids of the model's active tab, so the model must be changed before
 * the list is reloaded. Tabs and build buttons carry their group or object id as a tag, which the
 * press handlers read. Gold and crystal amounts arrive through a listener that is held from
 * build() until the window closes.
 */
#include "windows/shop/shop/WindowShopView.h"

#include <algorithm>
#include <cmath>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/ships/ManagerShipState.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/factory/CostDisplay.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/Shaders.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/windows/WindowFrame.h"
#include "map/utils/MapUtils.h"
#include "voyages/hints/CHintController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/tutorial/TutorialController.h"
#include "windows/shop/common/ShopWindowParts.h"

using engine::Size;
using engine::Vec2;

namespace {

const char* const kGroup = "window_shop";
const engine::Color4B kGoldText{251, 214, 100, 255};
const engine::Color4B kYellowText{255, 240, 100, 255};
// A tab caption keeps this far from its icon, and clear of the tab's end under the frame.
constexpr float kTabCaptionGap = 2;
constexpr float kTabCoveredEnd = 8;

LabelStyle style(float size, engine::Color4B colour = {255, 255, 255, 255})
{
    LabelStyle look;
    look.size = size;
    look.color = colour;
    return look;
}

} // namespace

WindowShopView::WindowShopView() = default;

WindowShopView::~WindowShopView()
{
    // windowWillClose normally has done this already and cleared the flag; this covers a view
    // destroyed without being closed. The manager is given a plain pointer to the view, so the
    // registration must not outlive it.
    if (listening_) ManagerResources::sharedManager().removeListener(this);
    if (focusButton_) CHintController::sharedController().removeTouchHandler(focusButton_.get());
    engine::log("%s\t::\t%s", "window destroyed", "WindowShopView");
}

// Null for a group without a tab, which includes all of them when the inactive tab picture is
// missing.
engine::MenuItem* WindowShopView::getTabItem(unsigned group) const
{
    const auto found = tabItems_.find(group);
    return found == tabItems_.end() ? nullptr : found->second;
}

bool WindowShopView::build()
{
    auto& frames = engine::SpriteFrameCache::shared();
    plateFrame_ = frames.getPictureFrame("interface/window/plate_red.png");
    paperFrame_ = frames.getPictureFrame("interface/window/paper_frame.png");
    // This table decides which tabs exist: createRightMenu makes one for each entry.
    // kShopGroupNone has no entry and so no tab.
    groupNames_ = {{kShopGroupDwellings, text("tab_dwellings", kGroup, "Жилые")},
                   {kShopGroupProduction, text("tab_production", kGroup, "Производство")},
                   {kShopGroupMilitary, text("tab_military", kGroup, "Военные")},
                   {kShopGroupDecorations, text("tab_decorations", kGroup, "Декор")},
                   {kShopGroupShips, text("tab_ships", kGroup, "Корабли")}};
    tabInactive_ = frames.getPictureFrame("interface/window/shop/tab_btn_inactive.png");
    tabActive_ = frames.getPictureFrame("interface/window/shop/tab_btn_active.png");
    if (tabInactive_) {
        const Size size = tabInactive_->getOriginalSize();
        // The icon has one place on an inactive tab and another on an active one. Both are worked
        // out before createWindow, because createRightMenu and selectTab move the icons between
        // them.
        inactiveIconPos_ = Vec2(0.272f * size.width, 0.5f * size.height);
    }
    if (tabActive_) {
        const Size size = tabActive_->getOriginalSize();
        activeIconPos_ = Vec2(0.2f * size.width, 0.5f * size.height);
    }
    // Read once for the window. createPlate compares every object with these two numbers, so they
    // must be set before the first plate is made.
    xpLevel_ = getCurrentXPLevel();
    goodLevel_ = getCurrentGoodLevel();
    // Stands between two groups of steps: tabs and plates use the pictures, names and levels from
    // above, and the purse labels filled below are made in here. It fails only without a frame or
    // a list.
    if (!createWindow()) return false;

    ManagerResources& resources = ManagerResources::sharedManager();
    goldId_ = resources.getResourceID("gold");
    crystalId_ = resources.getResourceID("crystal");
    // The labels start at "0" and a listener hears of changes, so the present amounts are written
    // once by hand. The ids have to be known first, since updateResourceLabel picks the label by
    // them.
    updateResourceLabel(goldId_, resources.getAmount(goldId_));
    updateResourceLabel(crystalId_, resources.getAmount(crystalId_));
    resources.addListener(this, goldId_);
    resources.addListener(this, crystalId_);
    listening_ = true;
    // During the tutorial a tap beside the window must not close it, or the step would lose the
    // button it points at.
    setCloseByTapOutside(!TutorialController::active());
    return true;
}

bool WindowShopView::createWindow()
{
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!frame) return false;
    frame->setContentSize({370.5f, 233});
    frame->setAnchorPoint({0.38f, 0.55f});
    frame->setScale(windowScale());
    // The frame becomes the background that createRightMenu and addCloseButton fetch with
    // getBackground(), so it has to be in place before them.
    createBackground(frame);
    if (engine::Texture2D* pattern =
            engine::TextureCache::shared().addImage("interface/patterns/pattern_dark_blue.png"))
        frame->fillWithTexture(pattern);
    // Applies when no tab has been chosen yet. Otherwise the model still holds the last tab, or
    // the one view() switched to, and the shop opens there.
    if (getModel()->getActiveGroupType() == kShopGroupNone)
        getModel()->setActiveGroupType(kShopGroupProduction);

    createRightMenu();
    const Size size = frame->getContentSize();
    if (engine::Node* header = createWindowHeader(size.width)) {
        header->setAnchorPoint({0.5f, 0});
        header->setPosition(size.width / 2, size.height);
        frame->addChild(header, -1);
    }

    engine::Node* panel = createNamePanelWithWidth(frame->getOuterRect().size.width);
    float panelHeight = 0;
    if (panel) {
        panel->setAnchorPoint({0.5f, 0.7f});
        panel->setPosition(size.width / 2, size.height);
        frame->addChild(panel, 2);
        panelHeight = panel->getContentSize().height;
        LabelStyle look = style(10, kYellowText);
        groupNameLabel_ = createLabel("", look);
        if (groupNameLabel_) {
            groupNameLabel_->enableOutline({0, 0, 0, 255}, 1);
            groupNameLabel_->setPosition(panel->getContentSize().width / 2,
                                         panel->getContentSize().height / 2);
            panel->addChild(groupNameLabel_);
        }
    }

    const engine::Rect inner = frame->getInnerRect();
    list_ = CScrollListView::create(kScrollListModeVertical);
    if (!list_) return false;
    list_->setDelegate(this);
    // The list must fit the frame's inner area and also end below the name panel, which hangs over
    // the top edge. With a panel 20 high and an inner area that starts at 10 and is 215 high, the
    // second term is 233 - 13 - 10 = 210, and the list gets 210.
    const float height =
        std::min(inner.size.height, size.height - 0.65f * panelHeight - inner.origin.y);
    list_->setContentSize({inner.size.width, height});
    list_->setPosition(inner.origin);
    // Locked until openAnimationEnded, and for the whole visit during the tutorial, so the plate
    // with the focused button cannot be scrolled away.
    list_->lock();
    frame->addChild(list_);

    // Needs the tabs, the name label and the list, all made above: it highlights the first, writes
    // the second and reloads the third.
    selectTab(getModel()->getActiveGroupType());
    addCloseButton();

    if (engine::Sprite* corner = createSprite("interface/window/foliage_corner.png")) {
        corner->setFlippedX(true);
        corner->setAnchorPoint({0.62f, 0.143f});
        corner->setPosition(size.width, 0);
        frame->addChild(corner, 2);
    }
    if (engine::Sprite* foliage = createSprite("interface/window/foliage_bottom.png")) {
        foliage->setAnchorPoint({0.5f, 0.72f});
        foliage->setPosition(0.1f * size.width, 0);
        frame->addChild(foliage, 2);
    }
    return true;
}

// The tall header of the shop and the bank: the title on its base over a partition that carries
// the purse, between corner pieces, on the header line.
engine::Node* WindowShopView::createWindowHeader(float width)
{
    engine::Node* header = createTallHeader(width, text("label_header", kGroup, "Магазин"),
                                            [this] { onCloseItemPressed(); });
    if (!header) return nullptr;
    engine::Node* partition = header->getChildByTag(kTallHeaderPartitionTag);
    engine::Sprite* bar = createSprite("interface/window/shop/bar.png");
    // Without the partition or the bar the header is used without a purse. The two labels then
    // stay null, which updateResourceLabel allows for.
    if (!partition || !bar) return header;
    const Size barSize = bar->getContentSize();
    bar->setPosition(partition->getContentSize().width / 2,
                     0.74f * partition->getContentSize().height);
    partition->addChild(bar, 2);

    engine::Sprite* plus = createSprite("interface/window/shop/plus.png");
    engine::Sprite* plusActive = createSprite("interface/window/shop/plus_active.png");
    if (plus && plusActive) {
        bankItem_ = createMenuItemSprite(
            {plus, plusActive, nullptr, [this](engine::MenuItem*) { onBankItemPressed(); }});
        bankItem_->setPosition(barSize.width / 2, 0.6f * barSize.height);
        engine::Menu* menu = engine::Menu::create({bankItem_});
        menu->setTouchPriority(kTouchPriorityWindowMenu);
        menu->setPosition(0, 0);
        // The bank would lead out of the tutorial's step, so its button is dead while the tutorial
        // runs.
        menu->setEnabled(!TutorialController::active());
        bar->addChild(menu, 1);
    }
    goldLabel_ = createLabel("0", style(10, kGoldText));
    crystalLabel_ = createLabel("0", style(10, kGoldText));
    if (goldLabel_) {
        goldLabel_->setPosition(41, 11.5f);
        bar->addChild(goldLabel_, 2);
    }
    if (crystalLabel_) {
        crystalLabel_->setPosition(114, 11.5f);
        bar->addChild(crystalLabel_, 2);
    }
    return header;
}

// The tabs hang from the frame's left edge, top down, in tab order.
void WindowShopView::createRightMenu()
{
    // Without this picture there are no tabs at all; selectTab then finds none to highlight and
    // still fills the list.
    if (!tabInactive_) return;
    engine::Node* background = getBackground();
    const float top = background->getContentSize().height;
    engine::Menu* menu = engine::Menu::create();
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    // The tutorial has chosen its tab already, and changing it would remove the plate it points
    // at.
    menu->setEnabled(!TutorialController::active());
    background->addChild(menu, 1);

    const Size tab = tabInactive_->getOriginalSize();
    if (engine::Sprite* decor = createSprite("interface/window/shop/side_decor_01.png")) {
        decor->setAnchorPoint({1, 0});
        decor->setPosition(0, top);
        background->addChild(decor, -1);
    }
    // Walks down the frame's edge, one tab height a step. With a top of 233 and tabs 40 high, the
    // five tabs start at 233, 193, 153, 113 and 73, and the lower ornament goes at 33.
    float y = top;
    for (const auto& [group, name] : groupNames_) {
        if (group != groupNames_.begin()->first) {
            if (engine::Sprite* separator =
                    createSprite("interface/window/shop/side_decor_02.png")) {
                separator->setAnchorPoint({1, 0.5f});
                separator->setPosition(0, y);
                background->addChild(separator, -1);
            }
        }
        // Each tab is made of two layers. This sprite shows the tab's resting look and is what
        // selectTab repaints; the menu item above it has an empty normal look and only adds the
        // caption, the touch and the pressed picture.
        engine::Sprite* back = engine::Sprite::createWithSpriteFrame(tabInactive_.get());
        back->setAnchorPoint({1, 1});
        back->setPosition(0, y);
        background->addChild(back, 0);
        tabBackgrounds_[group] = back;
        char iconName[64];
        // The group's number picks the icon, padded to two digits: group 2 gives tab_icon_02.png.
        // Renumbering the groups means renaming the pictures.
        std::snprintf(iconName, sizeof iconName, "interface/window/shop/tab_icon_%02u.png", group);
        // The caption has the room between the icon and the frame's border, which covers the
        // tab's inner end.
        float captionLeft = 0.4f * tab.width;
        if (engine::Sprite* icon = createSprite(iconName)) {
            icon->setPosition(inactiveIconPos_);
            back->addChild(icon, 1);
            tabIcons_[group] = icon;
            // The larger of the two icon places is used, so the caption stays clear of the icon in
            // both states. On tabs 100 wide with an icon 20 wide, that is 27.2 + 10 + 2 = 39.2.
            // The right end is 92, which leaves 52.8 for the caption, centred at 65.6.
            captionLeft = std::max(activeIconPos_.x, inactiveIconPos_.x) +
                          icon->getContentSize().width / 2 + kTabCaptionGap;
        }
        const float captionRight = tab.width - kTabCoveredEnd;

        engine::Node* normal = engine::Node::create();
        normal->setContentSize(tab);
        // If the active picture is missing a plain node takes its place, so the item still has a
        // pressed look to carry the icon.
        engine::Node* pressed = tabActive_ ? engine::Sprite::createWithSpriteFrame(tabActive_.get())
                                           : engine::Node::create();
        pressed->setContentSize(tab);
        if (engine::Sprite* icon = createSprite(iconName)) {
            icon->setPosition(activeIconPos_);
            pressed->addChild(icon, 1);
        }
        engine::MenuItemSprite* item =
            createMenuItemSprite({normal, pressed, nullptr,
                                  [this](engine::MenuItem* sender) { onTabItemPressed(sender); }});
        item->setSelectedCallback([this](engine::MenuItem* sender) { onTabItemSelected(sender); });
        item->setUnselectedCallback(
            [this](engine::MenuItem* sender) { onTabItemUnselected(sender); });
        // The press handlers turn the tag back into the group, which is also the key of the
        // background sprites.
        item->setTag(static_cast<int>(group));
        item->setAnchorPoint({1, 1});
        item->setPosition(0, y);
        if (engine::Label* caption = createLabel(name, style(8))) {
            // Long names shrink to the room right of the icon.
            squeezeNode(caption, {captionRight - captionLeft, tab.height});
            caption->setPosition(0.5f * (captionLeft + captionRight), 0.5f * tab.height);
            item->addChild(caption, 2);
        }
        menu->addChild(item);
        tabItems_[group] = item;
        y -= tab.height;
    }
    if (engine::Sprite* decor = createSprite("interface/window/shop/side_decor_01.png")) {
        decor->setFlippedY(true);
        decor->setAnchorPoint({1, 1});
        decor->setPosition(0, y);
        background->addChild(decor, -1);
    }
}

void WindowShopView::addCloseButton()
{
    engine::Node* background = getBackground();
    const float centre = background->getContentSize().width / 2;
    const std::string caption = text("button_close", kGroup, "Закрыть");
    ButtonSpec look;
    look.caption = caption;
    look.type = kButtonTypeBig;
    look.fontSize = 10;
    look.callback = [this](engine::MenuItem*) { onCloseItemPressed(); };
    engine::MenuItemSprite* button = createButton(look);
    if (!button) return;
    // The caption takes half the button's inner width.
    if (engine::Label* probe = createLabel(caption, buttonLabelStyle(10)))
        resizeButton(*button, 2 * probe->getContentSize().width);
    closeItem_ = button;
    closeItem_->setAnchorPoint({0.5f, 0.8f});
    closeItem_->setPosition(centre, 0);
    engine::Menu* menu = engine::Menu::create({closeItem_});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    background->addChild(menu, 2);
    // Comes after the resizing because the ornament is fitted to the button's final width.
    addBottomDecor(*background, centre, closeItem_->getContentSize().width);
}

// Repaints the tabs, moves the model to the group and refills the list, in that order. It serves
// the first showing as well as later tab presses, so it must cope with a group that is already
// active in the model.
void WindowShopView::selectTab(unsigned group)
{
    // The old tab is reset before the new one is painted. In the other order, selecting the tab
    // already shown would end with it looking inactive.
    if (auto old = tabBackgrounds_.find(shownGroup_); old != tabBackgrounds_.end()) {
        old->second->setSpriteFrame(tabInactive_.get());
        if (auto icon = tabIcons_.find(shownGroup_); icon != tabIcons_.end())
            icon->second->setPosition(inactiveIconPos_);
    }
    if (auto now = tabBackgrounds_.find(group); now != tabBackgrounds_.end() && tabActive_) {
        now->second->setSpriteFrame(tabActive_.get());
        if (auto icon = tabIcons_.find(group); icon != tabIcons_.end())
            icon->second->setPosition(activeIconPos_);
    }
    shownGroup_ = group;
    WindowShopModel& shop = *getModel();
    // The index goes back to 0 only on a real change of tab. When the shop opens at an object,
    // switchToObjectWithID has set both group and index, the groups match here, and the object's
    // place survives for the scroll below.
    if (group != shop.getActiveGroupType()) {
        shop.setActiveGroupType(group);
        shop.setActiveObjectIndex(0);
    }
    if (list_) {
        // The list asks for its rows again through getObjectIds(), which reads the active tab, so
        // the model had to be updated first.
        list_->reload();
        // Turns the index in the tab's list into a row by whole division: with two objects a row,
        // index 5 lies in row 2, counted from 0.
        list_->scrollCellsToRow(
            static_cast<unsigned>(shop.getActiveObjectIndex()) / kSectionsPerRow, false);
    }
    const auto name = groupNames_.find(group);
    updateGroupNameLabel(name == groupNames_.end() ? std::string() : name->second);
}

void WindowShopView::updateResourceLabel(int resourceId, int amount)
{
    // Any id other than the two in the purse finds no label and is ignored, as is a label that was
    // never made.
    engine::Label* label = resourceId == goldId_      ? goldLabel_.get()
                           : resourceId == crystalId_ ? crystalLabel_.get()
                                                      : nullptr;
    if (label) label->setString(std::to_string(amount));
}

void WindowShopView::updateGroupNameLabel(const std::string& name)
{
    if (groupNameLabel_) groupNameLabel_->setString(name);
}

void WindowShopView::onResourceAmountChanged(int resourceId, int amount, int oldAmount)
{
    (void)oldAmount;
    updateResourceLabel(resourceId, amount);
}

// The purse shows amounts without their limits, so a changed limit leaves nothing to redraw.
void WindowShopView::onResourceLimitChanged(int resourceId, int limit)
{
    (void)resourceId;
    (void)limit;
}

void WindowShopView::listNumberOfRows(CScrollListView* list, ScrollListData& data)
{
    (void)list;
    const size_t count = getModel()->getObjectIds().size();
    // Rounds up so that a last row that is not full still counts: with two a row, 5 objects give
    // (5 + 1) / 2 = 3 rows. An empty tab gives 0.
    data.rowCount = static_cast<unsigned>((count + kSectionsPerRow - 1) / kSectionsPerRow);
}

void WindowShopView::listCellForRow(CScrollListView* list, ScrollListData& data)
{
    CScrollListCell* cell = CScrollListCell::plain();
    // Half the list's height for each row, so two rows fill the view.
    const Size size(list->getContentSize().width, list->getContentSize().height / 2);
    cell->setContentSize(size);
    const std::vector<int>& ids = getModel()->getObjectIds();
    for (unsigned k = 0; k < kSectionsPerRow; ++k) {
        const size_t index = data.row * kSectionsPerRow + k;
        // The last row may have fewer objects than places; the rest stays empty.
        if (index >= ids.size()) break;
        const ObjectInfo* info = ManagerObject::getObjectInfo(ids[index]);
        // An unknown id, or a plate that could not be built, leaves a gap. The others keep their
        // places because the position depends on k and not on how many plates were added.
        if (!info) continue;
        engine::Node* plate = createPlate(*info);
        if (!plate) continue;
        // Centres the plates at a quarter and three quarters of the row: in a row 360 wide, k = 0
        // lands at 90 and k = 1 at 270. The spacing is made for two plates.
        plate->setPosition(size.width / 4 + static_cast<float>(k) * size.width / 2,
                           size.height / 2);
        cell->addChild(plate);
    }
    data.cell = cell;
}

// A tap anywhere on a plate acts like the plate's button: its build button, or its level lock.
void WindowShopView::listDidClickCellAtRow(CScrollListView* list, ScrollListData& data)
{
    (void)list;
    // Nothing reacts while the window opens or closes, and the data may come without a cell or a
    // touch.
    if (getWindowState() != kWindowStateOpen || !data.cell || !data.touch) return;
    // The plates' bounding boxes are in the cell's coordinates, so the touch has to be converted
    // before they can be compared.
    const Vec2 point = data.cell->convertToNodeSpace(data.touch->getLocation());
    // The loop walks its own copy of the child list, because activate() can set off the removal of
    // the window.
    std::vector<engine::Node*> plates = data.cell->getChildren();
    for (engine::Node* plate : plates) {
        if (!plate->getBoundingBox().containsPoint(point)) continue;
        // A plate without a user object gives a null item here and is passed over, as with those
        // locked by a dependency or by their count.
        if (auto* item = dynamic_cast<engine::MenuItem*>(plate->getUserObject())) item->activate();
    }
}

void WindowShopView::listDidScrollToRow(CScrollListView* list, ScrollListData& data)
{
    (void)list;
    // Stores the first object of the row, so row 3 with two a row becomes index 6. As the model
    // outlives the window, the shop opens at this row again unless the tab changes.
    getModel()->setActiveObjectIndex(static_cast<int>(data.row * kSectionsPerRow));
}

// The focus closes in on the tutorial's build button, unless the step let the button go while
// the shop was opening (a tap on a fading quest bubble, say).
void WindowShopView::openAnimationEnded()
{
    if (focusButton_ && CHintController::sharedController().isTouchTarget(focusButton_.get())) {
        CFocusController& focus = CFocusController::sharedController();
        const Size size = focusButton_->getContentSize();
        focus.showFocus(kFocusModeWindows);
        // The focus is placed in world coordinates, while the button's centre is known only in its
        // own. The radius is then set to 0 and scaled from there to the button's longer side.
        focus.setFocusPos(focusButton_->convertToWorldSpace({size.width / 2, size.height / 2}));
        focus.setFocusRadius(0);
        focus.scaleFocus(std::max(size.width, size.height), 0.3f);
    }
    // In the tutorial the list stays locked, since scrolling would move the button out from under
    // the focus.
    if (!TutorialController::active() && list_) list_->unlock();
    WindowViewOf::openAnimationEnded();
}

void WindowShopView::windowWillClose()
{
    if (listening_) ManagerResources::sharedManager().removeListener(this);
    // Cleared so that the destructor does not remove the listener a second time.
    listening_ = false;
}

void WindowShopView::onBuildItemPressed(engine::MenuItem* sender)
{
    if (getWindowState() != kWindowStateOpen) return;
    // The id is read before the observer is told, as that call may build the object and start
    // closing the shop.
    const int objectId = sender->getTag();
    if (getViewObserver()) getViewObserver()->onBuildButtonPressed(objectId);
    CFocusController::sharedController().hideFocus();
    playSound(kSoundButtonPress);
}

void WindowShopView::onBankItemPressed()
{
    if (!isTouchEnabled()) return;
    // The shop goes first and the bank is opened after it, the same order the controller keeps for
    // a crystal shortage.
    removeWindow();
    playSound(kSoundButtonPress);
    InterfaceController::sharedController()->openBankWindow();
}

// Shared by the header's close control and the big button at the bottom. The touch check makes
// further presses do nothing once the window no longer takes touches.
void WindowShopView::onCloseItemPressed()
{
    if (!isTouchEnabled()) return;
    playSound(kSoundButtonPress);
    removeWindow();
}

void WindowShopView::onTabItemPressed(engine::MenuItem* sender)
{
    playSound(kSoundTabSelect);
    const auto group = static_cast<unsigned>(sender->getTag());
    // Pressing the tab already shown only plays the sound; a reload would throw the list back to
    // the stored row.
    if (group != getModel()->getActiveGroupType()) selectTab(group);
}

void WindowShopView::onTabItemSelected(engine::MenuItem* sender)
{
    const auto back = tabBackgrounds_.find(static_cast<unsigned>(sender->getTag()));
    // While the tab is held, the item's pressed picture with its own icon stands in for this
    // sprite. Left visible, the resting icon and tab would show along with it.
    if (back != tabBackgrounds_.end()) back->second->setVisible(false);
}

void WindowShopView::onTabItemUnselected(engine::MenuItem* sender)
{
    const auto back = tabBackgrounds_.find(static_cast<unsigned>(sender->getTag()));
    // Undoes the hiding when the finger lets go or slides off; without it the tab would stay
    // blank, since the item's normal look is empty.
    if (back != tabBackgrounds_.end()) back->second->setVisible(true);
}
