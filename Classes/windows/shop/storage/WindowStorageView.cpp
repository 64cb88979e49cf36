/*
 * Builds the window that shows the player's resources, warehouse entries and army as tabs of
 * scrolling lists, with an upgrade strip when the model has a target building. build() fixes the
 * sizes first, then makes one list per tab, the header and the tab buttons, and ends by selecting
 * the resources tab. Selecting a tab hides the old list, shows the new one and reloads it; the
 * list then calls back here for its row count and its cells, which are filled from the model. The
 * warehouse plates are also kept by type and id in plates_ while their tab is shown, so an amount
 * change from the model reaches its plate directly. Taps on a plate or on the upgrade button go on
 * to the observer.
 */
#include "windows/shop/storage/WindowStorageView.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/input/Touch.h"
#include "engine/render/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/windows/WindowFrame.h"
#include "voyages/hints/CHintController.h"

using engine::Label;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "window_storage";
constexpr float kWidth = 340;
constexpr float kUpgradeHeight = 50;
// Ties the hidden pressed look made in addTabs to the press callbacks there, which find it among
// the button's children by this tag.
constexpr int kPressedTag = 100;
const engine::Color4B kTitleColour{251, 214, 100, 255};
const engine::Color4B kAmountColour{255, 240, 100, 255};

engine::Texture2D* texture(const char* name)
{
    return engine::TextureCache::shared().addImage(name);
}

// A big tab button of the colour with its caption, as wide as asked.
CExtendableButton* tabFace(bool active, kButtonColor colour, float width,
                           const std::string& caption)
{
    // Gives null when the face cannot be made, which addTabs checks. A missing caption is
    // tolerated and leaves the face blank.
    CExtendableButton* face = CExtendableButton::create(active, kButtonTypeBig, colour);
    if (!face) return nullptr;
    // The width has to be set before the caption is placed, since the caption is centred on the
    // face's content size.
    face->setWidth(width);
    if (Label* label = createLabel(caption, buttonLabelStyle(10))) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
        face->addChild(label, 2);
    }
    return face;
}

} // namespace

WindowStorageView::~WindowStorageView()
{
    // windowWillClose stops the labels too; this covers a view that is destroyed without passing
    // through it.
    costLabels_.stop();
}

bool WindowStorageView::build()
{
    cellFrame_ = texture("interface/window/picture_frame_2.png");
    cellBackground_ = texture("interface/window/picture_frame_bg.png");
    paper_ = texture("interface/window/paper_frame.png");
    // The cell builders read the size of these textures without a check, so the window refuses to
    // build when one is missing.
    if (!cellFrame_ || !cellBackground_ || !paper_) return false;

    // Room for two resource rows: with a frame of height h the list gets 2h + 11.25 - 5 = 2h +
    // 6.25, and two rows of h + 2.5 take 2h + 5.
    Size size(kWidth, 2 * cellFrame_->getContentSize().height + 11.25f);
    listRect_ = Rect(1.25f, 2, size.width - 2.5f, size.height - 5);
    // A target object switches the window to its storage building form: an upgrade strip and two
    // tabs in place of three.
    const bool forStorage = model().getTargetObject() != nullptr;
    if (forStorage) {
        upgradePlate_ = createUpgradePlate(Size(kWidth, kUpgradeHeight));
        if (upgradePlate_) {
            // The window grows by the strip's real height and the list area moves up by the same
            // amount, so the lists keep their size. Without a strip both stay as computed above.
            const float grow = upgradePlate_->getContentSize().height;
            size.height += grow;
            listRect_.origin.y += grow;
        }
    }

    Sprite* background =
        spriteWithRepeatableTexture(texture("interface/patterns/pattern_dark_red.png"), size);
    if (!background) return false;
    background->setTextureRect(Rect(0, 0, size.width, size.height));
    background->setAnchorPoint({0.5f, 0.55f});
    createBackground(background);
    if (WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault)) {
        frame->disableBackground();
        frame->setContentSize(size);
        frame->setAnchorPoint({0.5f, 0.5f});
        frame->setPosition(size.width / 2, size.height / 2);
        background->addChild(frame, 1);
    }
    if (upgradePlate_) {
        upgradePlate_->setPosition(0, 0);
        background->addChild(upgradePlate_, 3);
    }

    // Set before the loop below and before addTabs, since both go by it. The kTab values double as
    // indices into tabs_, and the army tab is the last, so a count of two drops just that one.
    tabCount_ = forStorage ? 2 : 3;
    for (size_t i = 0; i < tabCount_; ++i) {
        CScrollListView* list = CScrollListView::create(kScrollListModeVertical);
        if (!list) return false;
        // The list gets its rows through this delegate, so it must be in place before selectTab
        // reloads the list at the end.
        list->setDelegate(this);
        list->setContentSize(listRect_.size);
        list->setPosition(listRect_.origin);
        // The lists all lie on the same rectangle; each starts hidden and deaf to touches until
        // activateTab turns it on.
        list->setVisible(false);
        list->setTouchEnabled(false);
        background->addChild(list, 2);
        tabs_[i].list = list;
    }

    Label* title = addHeader(*background);
    if (engine::LayerColor* shade = engine::LayerColor::create(
            engine::Color4B(0, 0, 0, 200), size.width, getOuterRect().size.height / 2)) {
        shade->setPosition(0, size.height / 2 + 0);
        background->addChild(shade, -3);
    }
    // The background is complete in size by now; the close button, like the header and the tabs,
    // is laid out from its content size.
    addCloseButton(*background);
    addTabs(*background);
    // The tabs stand over the header's lower part, so its title keeps to the part above them.
    if (title && title->getParent() && tabs_[0].button) {
        Node* header = title->getParent();
        const float headerBottom = header->getPositionY() - header->getAnchorPointInPoints().y;
        // The tab buttons are anchored at 0.15 of their height, so 0.85 of it stands above their
        // position. With a header 40 high and a button 30 high over a window of height H, the
        // header spans H + 16 to H + 56 and the tabs reach H + 28, which leaves 28 free.
        const float tabTop = size.height + 2.5f + 0.85f * tabs_[0].button->getContentSize().height;
        const float headerHeight = header->getContentSize().height;
        const float free = headerBottom + headerHeight - tabTop;
        // In that example the title goes to 40 - 14 - 2 = 24 in the header's own coordinates, or
        // stays where it is if that is higher. When the tabs cover the whole header the title is
        // left alone.
        if (free > 0)
            title->setPositionY(
                std::max(title->getPositionY(), headerHeight - free / 2 - 0.05f * headerHeight));
    }
    // Needs the lists and the tab looks to exist. activeTab_ is still -1 here, which activateTab
    // ignores, so there is no old tab to hide.
    selectTab(kTabResources);
    return true;
}

Label* WindowStorageView::addHeader(Node& background)
{
    const Size size = background.getContentSize();
    Node* header = createWindowHeader(size.width, kWindowHeaderTypeBig, true);
    if (!header) return nullptr;
    const Size headerSize = header->getContentSize();
    // A negative anchor lifts the header clear of the window: its lower edge lies 0.4 of its
    // height above the top edge of the background.
    header->setAnchorPoint({0.5f, -0.4f});
    header->setPosition(size.width / 2, size.height);
    background.addChild(header, -2);
    LabelStyle style;
    style.size = 17;
    style.color = kTitleColour;
    Label* title = createLabel(text("label_header", kGroup), style);
    if (title) {
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(headerSize.width * 0.5f, windowHeaderTitleHeight(*header));
        header->addChild(title, 1);
    }
    float decorWidth = 0;
    float left = 0;
    // The left side comes first; its position and width are kept for the active rectangle below.
    // If the picture is missing, both stay 0.
    for (bool right : {false, true}) {
        Sprite* decor = createSprite("interface/window/side_decor.png");
        if (!decor) break;
        decor->setFlippedX(right);
        decor->setAnchorPoint(right ? Vec2{0.4f, 0.48f} : Vec2{0.6f, 0.48f});
        // Shrinks a decoration taller than the window to the window's height; a shorter one keeps
        // its size.
        if (decor->getContentSize().height > size.height)
            decor->setScale(size.height / decor->getContentSize().height);
        const float x = size.width / 2 + (right ? 0.5f : -0.5f) * headerSize.width;
        decor->setPosition(x, size.height / 2);
        background.addChild(decor, -1);
        if (!right) {
            left = x;
            // Taken from the bounding box after scaling, so a shrunken decoration counts with the
            // width it has on screen.
            decorWidth = decor->getBoundingBox().size.width;
        }
    }
    // Takes in the header and side decorations that stick out of the background. With a window 340
    // wide, a header 360 wide and a decoration 20 wide, it starts at 170 - 180 = -10 and is 370
    // wide.
    setActiveRect(
        Rect(left, 0, headerSize.width + decorWidth / 2, size.height + 0.6f * headerSize.height));
    return title;
}

void WindowStorageView::addCloseButton(Node& background)
{
    const Size size = background.getContentSize();
    ButtonSpec look;
    look.caption = text("button_close", "window_ship_storage");
    look.width = size.width * 0.25f;
    look.fontSize = 10;
    look.callback = buttonAction([this] { closeButtonClick(); });
    engine::MenuItemSprite* close = createButton(look);
    if (!close) return;
    const Size button = close->getContentSize();
    close->setAnchorPoint({0.5f, 0.5f});
    // The button hangs on the bottom edge: its centre is 0.32 of its height below the edge, so the
    // top 0.18 overlaps the window.
    close->setPosition(size.width / 2, -0.32f * button.height);
    engine::Menu* menu = engine::Menu::create({close});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    // With the menu at the background's origin, the item positions are plain background
    // coordinates.
    menu->setPosition(0, 0);
    background.addChild(menu, 5);
    for (bool right : {false, true}) {
        Sprite* decor = createSprite("interface/window/bottom_decor.png");
        if (!decor) break;
        decor->setFlippedX(right);
        decor->setPosition(size.width / 2 + (right ? 0.42f : -0.42f) * button.width,
                           0.15f * decor->getContentSize().height);
        background.addChild(decor, 4);
    }
}

void WindowStorageView::closeButtonClick()
{
    // A tap that comes while the window does not accept touches is dropped.
    if (isTouchEnabled()) removeWindow();
}

// Side by side on the top edge: each tab a green button with a hidden pressed look, a light-green
// look for the tab shown, and an invisible item over both that takes the tap.
void WindowStorageView::addTabs(Node& background)
{
    const Size size = background.getContentSize();
    // The tabs share the whole width evenly: 340 gives 170 each for two tabs and about 113.3 for
    // three.
    const float width = size.width / static_cast<float>(tabCount_);
    const char* const captions[] = {"tab_resources", "tab_warehouse", "tab_military"};
    engine::Menu* menu = engine::Menu::create();
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    background.addChild(menu, 6);
    for (size_t i = 0; i < tabCount_; ++i) {
        const std::string caption = text(captions[i], kGroup);
        CExtendableButton* button = tabFace(false, kButtonColorGreen, width, caption);
        CExtendableButton* pressed = tabFace(true, kButtonColorGreen, width, caption);
        CExtendableButton* selected = tabFace(false, kButtonColorLightGreen, width, caption);
        // A tab that lacks one of its faces gets no button, look or item, but keeps its list;
        // activateTab and build test these pointers for that reason.
        if (!button || !pressed || !selected) continue;
        const Size face = button->getContentSize();
        const Vec2 at(width * static_cast<float>(i), size.height + 2.5f);
        button->setAnchorPoint({0, 0.15f});
        button->setPosition(at);
        background.addChild(button, 5);
        pressed->setTag(kPressedTag);
        pressed->setVisible(false);
        // As a child of the button, the pressed look is hidden together with it once the tab is
        // selected.
        button->addChild(pressed, 1);
        // Same anchor and position as the button, so swapping the two on selection does not shift
        // the tab.
        selected->setAnchorPoint({0, 0.15f});
        selected->setPosition(at);
        selected->setVisible(false);
        background.addChild(selected, 10);

        engine::MenuItem* item = engine::MenuItem::create(
            [this](engine::MenuItem* sender) { onTabItemSelected(sender); });
        // Captures nothing: the button travels as the item's user object, and its pressed look is
        // found by tag.
        item->setSelectedCallback([](engine::MenuItem* sender) {
            if (Node* owner = dynamic_cast<Node*>(sender->getUserObject()))
                if (Node* look = owner->getChildByTag(kPressedTag)) look->setVisible(true);
        });
        item->setUnselectedCallback([](engine::MenuItem* sender) {
            if (Node* owner = dynamic_cast<Node*>(sender->getUserObject()))
                if (Node* look = owner->getChildByTag(kPressedTag)) look->setVisible(false);
        });
        item->setContentSize(face);
        item->setAnchorPoint({0, 0.15f});
        item->setPosition(at);
        // The tag is the tab index, which onTabItemSelected compares with activeTab_ and passes to
        // selectTab.
        item->setTag(static_cast<int>(i));
        item->setUserObject(button);
        menu->addChild(item);
        tabs_[i].item = item;
        tabs_[i].button = button;
        tabs_[i].selectedLook = selected;
    }
}

// The storage's next grade: its cost with live colours and the upgrade button, or the note that
// it is at its highest grade.
Node* WindowStorageView::createUpgradePlate(const Size& size)
{
    // Used without a null check, so this may be called only for a window with a target object, as
    // build() does.
    CMapObjectStatic* target = model().getTargetObject();
    UpgradeStripSpec plan;
    plan.textGroup = kGroup;
    plan.pattern = "interface/patterns/pattern_dark_blue.png";
    plan.width = size.width;
    plan.height = size.height;
    plan.objectId = target->getObjectID();
    plan.grade = target->getObjectGrade();
    plan.maxGrade = target->getMaxGrade();
    plan.costRow = CostRowLook{3, 3, 8.5f};
    plan.onUpgrade = buttonAction([this] {
        if (isTouchEnabled()) observer().onUpgradeButtonPressed();
    });
    // Also hands back the upgrade button through upgradeItem_, which can stay null and is tested
    // before the hint arrow is attached.
    Node* plate = createUpgradeStrip(plan, costLabels_, &upgradeItem_);
    if (upgradeItem_ &&
        hintWanted({kQTaskTypeUpgrade, kQTaskTypeUpgradeStart, kQTaskTypeUpgradeSpeedup},
                   plan.objectId, plan.grade + 1, false)) {
        addHintArrow(*upgradeItem_, {0, upgradeItem_->getContentSize().height / 2}, kHintArrowLeft,
                     false);
    }
    return plate;
}

CScrollListView* WindowStorageView::getList(int tab) const
{
    // Goes by tabCount_ and not by the size of tabs_, so asking for the army list in a storage
    // building's window gives null, as does a negative tab.
    return tab >= 0 && static_cast<size_t>(tab) < tabCount_ ? tabs_[tab].list.get() : nullptr;
}

engine::MenuItem* WindowStorageView::getTabItem(int tab) const
{
    return tab >= 0 && static_cast<size_t>(tab) < tabCount_ ? tabs_[tab].item.get() : nullptr;
}

void WindowStorageView::onTabItemSelected(engine::MenuItem* sender)
{
    // A tap on the tab already shown ends here, with no sound and no reload. selectTab itself has
    // no such check.
    if (!isTouchEnabled() || !sender || sender->getTag() == activeTab_) return;
    playSound(kSoundTabSelect);
    selectTab(sender->getTag());
}

void WindowStorageView::selectTab(int index)
{
    // The old tab is switched off before the new one is switched on. In the reverse order,
    // selecting the tab already shown would leave it hidden; this way it is simply rebuilt.
    activateTab(activeTab_, false);
    activeTab_ = index;
    activateTab(activeTab_, true);
}

void WindowStorageView::activateTab(int index, bool active)
{
    if (index < 0 || static_cast<size_t>(index) >= tabCount_) return;
    Tab& tab = tabs_[index];
    if (tab.button) tab.button->setVisible(!active);
    if (tab.selectedLook) tab.selectedLook->setVisible(active);
    if (tab.list) {
        tab.list->setVisible(active);
        tab.list->setTouchEnabled(active);
    }
    // Lets go of the plates when their tab is left, so getPlate finds nothing until the reload on
    // return registers new ones.
    if (!active && index == kTabWarehouse) plates_.clear();
    // Cells hold the amounts of the moment they were built, so the list is reloaded at each
    // activation to pick up what changed meanwhile.
    if (active && tab.list) tab.list->reload();
}

int WindowStorageView::tabOf(const CScrollListView* list) const
{
    for (size_t i = 0; i < tabCount_; ++i)
        if (tabs_[i].list.get() == list) return static_cast<int>(i);
    return -1;
}

// Rows of five (three on the warehouse tab, whose last plate stores a building); a count that
// fills its rows exactly still ends in an empty row.
void WindowStorageView::listNumberOfRows(CScrollListView* list, ScrollListData& data)
{
    // The row sizes used as divisors below cannot be 0, because the setters turn 0 into 1.
    const int tab = tabOf(list);
    size_t count = 0;
    unsigned perRow = sectionsPerRow_;
    if (tab == kTabResources) count = model().getResourceIDs().size();
    if (tab == kTabArmy) {
        count = model().getMilitaryResourcesIDs().size();
        perRow = armySectionsPerRow_;
    }
    if (tab == kTabWarehouse) {
        // One more place for the plate that stores a building. Five entries need six places, which
        // gives 6 / 3 + 1 = 3 rows, the last one empty.
        count = model().getWarehouseItems().size() + 1;
        perRow = storageSectionsPerRow_;
    }
    // Twelve resources at five a row give 12 / 5 + 1 = 3 rows; no resources at all still give one
    // row.
    data.rowCount = static_cast<unsigned>(count / perRow + 1);
}

void WindowStorageView::listCellForRow(CScrollListView* list, ScrollListData& data)
{
    const int tab = tabOf(list);
    CScrollListCell* cell = CScrollListCell::plain();
    const float height = tab == kTabWarehouse ? 1.1f * paper_->getContentSize().height
                                              : cellFrame_->getContentSize().height + 2.5f;
    cell->setContentSize(Size(list->getContentSize().width, height));
    if (tab == kTabWarehouse)
        fillStorageCell(*cell, data.row);
    else if (tab == kTabArmy)
        fillArmyCell(*cell, data.row);
    else
        fillResourceCell(*cell, data.row);
    data.cell = cell;
}

// Each resource in its picture frame, its amount (and limit, when it has one) below and its name
// above, as they stand when the row is built.
void WindowStorageView::fillCell(CScrollListCell& cell, unsigned row, bool army)
{
    const std::vector<int>& ids =
        army ? model().getMilitaryResourcesIDs() : model().getResourceIDs();
    const unsigned perRow = army ? armySectionsPerRow_ : sectionsPerRow_;
    const Size size = cell.getContentSize();
    // A cell 337.5 wide with five places has slots of 67.5, with centres at 33.75, 101.25 and so
    // on.
    const float slot = size.width / static_cast<float>(perRow);
    ManagerResources& resources = ManagerResources::sharedManager();
    for (unsigned i = 0; i < perRow; ++i) {
        const size_t index = row * perRow + i;
        // The last row may be short or empty: of twelve ids, row 2 shows indices 10 and 11 and
        // stops at 12.
        if (index >= ids.size()) break;
        const int id = ids[index];
        Sprite* frame = Sprite::createWithTexture(cellFrame_);
        // The position comes from i, so a frame that cannot be made leaves its slot empty and the
        // others stay in place.
        if (!frame) continue;
        frame->setAnchorPoint({0.5f, 0.515f});
        frame->setPosition(slot * (static_cast<float>(i) + 0.5f), size.height / 2);
        cell.addChild(frame);
        const Size frameSize = frame->getContentSize();
        if (Sprite* back = Sprite::createWithTexture(cellBackground_)) {
            back->setPosition(frameSize.width / 2, frameSize.height / 2);
            frame->addChild(back, -1);
            if (Sprite* picture = resourcePicture(army ? "military" : "images", id)) {
                picture->setPosition(back->getContentSize().width / 2,
                                     back->getContentSize().height / 2);
                back->addChild(picture, 1);
            }
        }
        char amount[64];
        const ResourceInfo* info = resources.getResourceInfo(id);
        const int limit = info ? info->getLimit() : 0;
        // A limit of 0 or INT_MAX counts as no limit, and so does a resource without info. Having
        // 30 with a limit of 100 reads "30 / 100", otherwise just "30".
        if (limit >= 1 && limit < INT_MAX)
            snprintf(amount, sizeof amount, "%d / %d", resources.getAmount(id), limit);
        else
            snprintf(amount, sizeof amount, "%d", resources.getAmount(id));
        LabelStyle style;
        style.size = 7;
        style.color = kAmountColour;
        style.shadow = true;
        if (Label* label = createLabel(amount, style)) {
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(frameSize.width * 0.5f, frameSize.height * 0.11f);
            frame->addChild(label, 2);
        }
        if (Label* name =
                createLabel(info ? getLocalizedText(info->getLocaleKeyID(), "") : "", style)) {
            name->setAnchorPoint({0.5f, 0.5f});
            name->setPosition(frameSize.width * 0.5f, frameSize.height * 0.89f);
            frame->addChild(name, 2);
        }
    }
}

// Three plates a row; after the last entry comes the plate that stores a building.
void WindowStorageView::fillStorageCell(CScrollListCell& cell, unsigned row)
{
    const auto& items = model().getWarehouseItems();
    const Size size = cell.getContentSize();
    const float slot = size.width / static_cast<float>(storageSectionsPerRow_);
    // Counts the plates really placed, so a skipped entry leaves no gap in its row. The following
    // rows are not moved up: each still starts at its own index.
    unsigned placed = 0;
    auto place = [&](CWarehouseItemPlate* plate) {
        plate->setPosition(slot * (static_cast<float>(placed) + 0.5f), size.height / 2);
        cell.addChild(plate);
        ++placed;
    };
    for (unsigned i = 0; i < storageSectionsPerRow_; ++i) {
        const size_t index = row * storageSectionsPerRow_ + i;
        // The index equal to the entry count belongs to the storing plate, so the row ends only
        // beyond it. With five entries, row 1 holds entries 3 and 4 and that plate, and row 2
        // stops at once on index 6.
        if (index > items.size()) break;
        if (index == items.size()) {
            if (CWarehouseItemPlate* plate = CWarehouseItemPlate::create(this, nullptr))
                place(plate);
            break;
        }
        const CWarehouseItem& item = *items[index];
        if (item.getType() == kWarehouseItemAdd) continue;
        CWarehouseItemPlate* plate = CWarehouseItemPlate::create(this, &item);
        if (!plate) continue;
        // Registered for getPlate; a row built again replaces the plate held under the same type
        // and id. The storing plate is not registered, as it has no entry whose amount could
        // change.
        plates_[item.getType()][item.getID()] = plate;
        place(plate);
    }
}

void WindowStorageView::listDidClickCellAtRow(CScrollListView* list, ScrollListData& data)
{
    // The resource and army lists share this delegate, but their cells do not react to taps.
    if (!list->isTouchEnabled() || !isOpen() || activeTab_ != kTabWarehouse || !data.cell ||
        !data.touch)
        return;
    // Bounding boxes of the plates are in the cell's coordinates, so the touch is converted to
    // them before the test.
    const Vec2 point = data.cell->convertToNodeSpace(data.touch->getLocation());
    for (Node* child : data.cell->getChildren()) {
        auto* plate = dynamic_cast<CWarehouseItemPlate*>(child);
        if (plate && plate->getBoundingBox().containsPoint(point)) {
            onWarehouseItemPlateTouched(plate);
            return;
        }
    }
}

void WindowStorageView::onWarehouseItemPlateTouched(CWarehouseItemPlate* plate)
{
    if (plate && getViewObserver())
        observer().onWarehouseItemActivated(plate->getType(), plate->getItemID());
}

void WindowStorageView::onWarehouseItemAmountChanged(int type, int id, int amount)
{
    // No plate means that the tab is not shown or the row has not been built; the change can be
    // dropped, since building the row reads the entry from the model.
    if (CWarehouseItemPlate* plate = getPlate(type, id)) plate->updateAmount(amount);
}

CWarehouseItemPlate* WindowStorageView::getPlate(int type, int id) const
{
    // Uses find and not the index operator, which would add an empty map for an unknown type.
    auto kind = plates_.find(type);
    if (kind == plates_.end()) return nullptr;
    auto found = kind->second.find(id);
    return found == kind->second.end() ? nullptr : found->second.get();
}

size_t WindowStorageView::getPlateCount() const
{
    size_t count = 0;
    for (const auto& [type, plates] : plates_) {
        (void)type;
        // Adds up the inner maps: four plates of one type and two of another give 6.
        count += plates.size();
    }
    return count;
}
