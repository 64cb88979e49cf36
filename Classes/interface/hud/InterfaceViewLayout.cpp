// The HUD's corner panels: where each counter, bar and button sits. Positions inside a panel are
// fractions of the panel picture's own size; the panels themselves grow by the HUD's scale.
#include <algorithm>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/resources/ManagerResources.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceViewDelegate.h"
#include "interface/factory/WindowParts.h"
#include "interface/hud/InterfaceModel.h"
#include "interface/hud/InterfaceView.h"

namespace {

// Turns fractions into a point in the node's own unscaled space, ready for a child's position:
// (0.5, 0.25) on a node of 200 by 100 gives (100, 25).
engine::Vec2 at(engine::Node* node, float fx, float fy)
{
    const engine::Size size = node->getContentSize();
    return {size.width * fx, size.height * fy};
}

// Makes an empty bar that fills from left to right: the midpoint pins the left edge and the change
// rate lets just the width vary. Null when the picture cannot be made, so callers check before
// placing it.
engine::ProgressTimer* createBar(const char* picture)
{
    engine::Sprite* sprite = createUISprite(picture);
    if (!sprite) return nullptr;
    engine::ProgressTimer* bar = engine::ProgressTimer::create(sprite);
    if (!bar) return nullptr;
    bar->setType(engine::ProgressTimer::Type::kBar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    return bar;
}

engine::Menu* addMenu(engine::Node* panel, int z)
{
    engine::Menu* menu = engine::Menu::create();
    // At the panel's origin the menu shares the panel's coordinates, so button positions can come
    // straight from at() on the panel.
    menu->setPosition({0, 0});
    panel->addChild(menu, z);
    return menu;
}

} // namespace

// The anchor pins the panel's matching corner to the position, so the panel grows inwards from the
// screen's edge. Children inherit scale_ from it, but its content size stays unscaled: code that
// places something beside a panel has to multiply by scale_ itself.
engine::Sprite* InterfaceView::addPanel(const char* texture, const engine::Vec2& anchor,
                                        const engine::Vec2& position, int z, bool flipped)
{
    engine::Sprite* panel = createUISprite(texture);
    if (!panel) return nullptr;
    // Flipping mirrors the picture alone. Children keep ordinary left to right coordinates and are
    // placed for the mirrored look.
    panel->setFlippedX(flipped);
    panel->setAnchorPoint(anchor);
    panel->setPosition(position);
    panel->setScale(scale_);
    addChild(panel, z);
    return panel;
}

// Adds a button whose press calls the given method on this HUD; the pressed item itself is
// ignored. The position is in the menu's space, and z orders the button only against others in the
// same menu.
engine::MenuItemSprite* InterfaceView::addButton(engine::Menu* menu, const char* normal,
                                                 const char* pressed, const engine::Vec2& position,
                                                 void (InterfaceView::*handler)(), int z)
{
    if (!menu) return nullptr;
    engine::MenuItemSprite* button =
        createMenuItemSprite({createUISprite(normal), createUISprite(pressed), nullptr,
                              [this, handler](engine::MenuItem*) { (this->*handler)(); }});
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(position);
    menu->addChild(button, z);
    return button;
}

// Makes an empty centred label; the text comes later. Without a parent the label is still
// returned, but neither placed nor attached, so a caller must not take a result as proof that it
// is on the screen.
engine::Label* InterfaceView::addLabel(engine::Node* parent, float size,
                                       const engine::Vec2& position, int z, bool shadow)
{
    LabelStyle style;
    style.size = size;
    style.shadow = shadow;
    style.hAlignment = engine::TextHAlignment::kCenter;
    engine::Label* label = createLabel("", style);
    if (!label || !parent) return label;
    label->setPosition(position);
    parent->addChild(label, z);
    return label;
}

// A blue ribbon under a button with its caption; none when the caption's text is empty.
engine::Node* InterfaceView::addRibbon(engine::Node* panel, const char* key, float x, int z,
                                       engine::Label** label)
{
    // The caption is looked up before anything is built, so an empty text leaves no bare ribbon
    // behind.
    const std::string caption = text(key, nullptr);
    if (!panel || caption.empty()) return nullptr;
    engine::Sprite* ribbon = createUISprite("blue_ribbon.png");
    if (!ribbon) return nullptr;
    ribbon->setAnchorPoint({0.5f, 0});
    ribbon->setPosition(at(panel, x, 0));
    panel->addChild(ribbon, z);
    // Lets the caption fade together with its ribbon.
    ribbon->setCascadeOpacityEnabled(true);
    engine::Label* words = addLabel(ribbon, 8, at(ribbon, 0.5f, 0.44f), 1, true);
    if (words) {
        words->setString(caption);
        // The caption may take up to 80 percent of the ribbon's width: 80 units on a ribbon of
        // 100.
        squeezeNode(words,
                    {ribbon->getContentSize().width * 0.8f, ribbon->getContentSize().height});
    }
    // Written only once a ribbon exists. On the early returns the caller's pointer keeps its old
    // value, so it should start as null.
    if (label) *label = words;
    return ribbon;
}

// Files a counter's parts under its resource id, for the code that later updates figures or lands
// drops. Null parts are skipped and leave an earlier entry in place. Without a slot, dropSlotFor
// sends the resource's drops to the default one.
void InterfaceView::addCounter(int resourceId, engine::Sprite* icon, bool withSlot,
                               engine::Label* label, engine::ProgressTimer* bar)
{
    // Ids of zero or less get no entry, and the delegate calls in the panel methods skip them in
    // the same way.
    if (resourceId <= 0) return;
    if (icon) icons_[resourceId] = icon;
    if (icon && withSlot) dropSlots_[resourceId] = CDropSlot::create(icon);
    if (label) labels_[resourceId] = label;
    if (bar) bars_[resourceId] = bar;
}

// Builds the panel with the two level counters. It has to run before createNodeLeft, which hangs
// its own panel below this one and gives up when topLeft_ is null.
void InterfaceView::createNodeTopLeft()
{
    topLeft_ = addPanel("ui_top_left.png", {0, 1}, {0, screen_.height}, 2);
    if (!topLeft_) return;
    panels_["top_left"] = topLeft_;
    ManagerResources& resources = ManagerResources::sharedManager();

    engine::Sprite* level = createUISprite("icon_level.png");
    engine::ProgressTimer* xpBar = createBar("big_progress_bar.png");
    engine::Label* xpLabel = nullptr;
    if (xpBar) {
        xpBar->setAnchorPoint({0.5f, 0.5f});
        xpBar->setPosition(at(topLeft_, 0.46f, 0.857f));
        topLeft_->addChild(xpBar, 1);
        // The gloss lies on the bar at z 1 and the figure at z 3, so the text stays readable above
        // it.
        if (engine::Sprite* blick = createUISprite("big_progress_bar_blick.png")) {
            blick->setPosition(at(xpBar, 0.5f, 0.5f));
            xpBar->addChild(blick, 1);
        }
        xpLabel = addLabel(xpBar, 8, at(xpBar, 0.5f, 0.5f), 3, true);
    }
    if (level) {
        level->setPosition(at(topLeft_, 0.133f, 0.687f));
        topLeft_->addChild(level, 2);
        xpLevelLabel_ = addLabel(level, 12, at(level, 0.5f, 0.35f), 1, true);
    }
    // The parts may be null when a picture failed; addCounter then files just what there is.
    addCounter(resources.getXPResourceID(), level, true, xpLabel, xpBar);

    engine::ProgressTimer* goodBar = createBar("progress_bar.png");
    if (goodBar) {
        goodBar->setAnchorPoint({0.5f, 0.5f});
        goodBar->setPosition(at(topLeft_, 0.55f, 0.565f));
        topLeft_->addChild(goodBar, 1);
    }
    engine::Sprite* good = nullptr;
    engine::Label* goodLabel = nullptr;
    // The icon, the figure and the level number are children of the overlay, so their fractions
    // refer to the overlay's size and not to the panel's.
    if (engine::Sprite* overlay = createUISprite("good_progress_bar_overlay.png")) {
        overlay->setPosition(at(topLeft_, 0.55f, 0.57f));
        topLeft_->addChild(overlay, 2);
        good = createUISprite("icon_good.png");
        if (good) {
            good->setPosition(at(overlay, 0.114f, 0.5f));
            overlay->addChild(good, 1);
        }
        goodLabel = addLabel(overlay, 8, at(overlay, 0.5f, 0.5f), 2, true);
        goodLevelLabel_ = addLabel(overlay, 10, at(overlay, 0.886f, 0.5f), 2, true);
    }
    addCounter(resources.getGoodResourceID(), good, true, goodLabel, goodBar);

    // The delegate is told after both counters are filed, so the labels and bars can already be
    // found by id if it answers with a figure.
    for (int id : {resources.getXPResourceID(), resources.getGoodResourceID()})
        if (delegate_ && id > 0) delegate_->onEventResourceDisplayed(id);
}

void InterfaceView::createNodeLeft()
{
    if (!topLeft_) return;
    // The left panel starts 60 percent of the way down the corner panel, which overlaps it for the
    // rest. With a screen height of 600, a picture 200 high and a scale of 1.5, y is 600 - 180 =
    // 420.
    const float y = screen_.height - 0.6f * topLeft_->getContentSize().height * scale_;
    left_ = addPanel("ui_left.png", {0, 1}, {0, y}, 2);
    if (!left_) return;
    panels_["left"] = left_;
    engine::Sprite* members = createUISprite("icon_members.png");
    if (members) {
        members->setPosition(at(left_, 0.2f, 0.55f));
        left_->addChild(members, 1);
    }
    engine::Label* label = addLabel(left_, 12, at(left_, 0.55f, 0.55f), 1);
    if (label) label->setTextColor({15, 56, 86, 255});
    const int memberId = ManagerResources::sharedManager().getMemberResourceID();
    // Members have an icon and a figure but no slot and no bar, so a drop of this resource would
    // fly to the default slot.
    addCounter(memberId, members, false, label, nullptr);
    if (delegate_ && memberId > 0) delegate_->onEventResourceDisplayed(memberId);
    if ((questPlate_ = QuestPlate::create())) {
        questPlate_->setAnchorPoint({0, 1});
        questPlate_->setScale(scale_);
        // The plate hangs by its top left corner from the left panel's lower edge; the height is
        // multiplied by scale_ because the content size is the unscaled one.
        questPlate_->setPosition(0,
                                 left_->getPositionY() - left_->getContentSize().height * scale_);
        addChild(questPlate_.get(), 3);
    }
}

// Builds the bag button and, on either side of it, a resource slot with its bar, figure and arrow.
// The bag comes first because its width limits the left counter and its picture becomes the
// default drop slot.
void InterfaceView::createNodeTop()
{
    top_ = addPanel("ui_top.png", {0.5f, 1}, {screen_.width / 2, screen_.height}, 1);
    if (!top_) return;
    panels_["top"] = top_;
    topMenu_ = addMenu(top_, 3);
    bagButton_ = addButton(topMenu_, "btn_bag.png", "btn_bag_active.png", at(top_, 0.5f, 0.6f),
                           &InterfaceView::clickStorage);
    // This is the slot dropSlotFor returns for resources without a counter. It is made from the
    // button's normal picture, provided that picture is a sprite.
    if (bagButton_)
        defaultSlot_ =
            CDropSlot::create(dynamic_cast<engine::Sprite*>(bagButton_->getNormalImage()));

    // The members are references to the HUD's own fields, so one loop body fills the left and the
    // right set. Assigning through them works even though the loop's Side is const.
    struct Side
    {
        engine::Ref<engine::Sprite>& slot;
        engine::Ref<engine::ProgressTimer>& bar;
        engine::Ref<engine::Label>& label;
        engine::Ref<engine::Sprite>& arrow;
        float slotX, barX, arrowX;
    };
    // Each counter's figure sits in the stretch of its bar that neither the resource's icon nor
    // the bag button covers, and shrinks to fit it.
    const float bagHalf = bagButton_ ? bagButton_->getContentSize().width / 2 : 0;
    // All widths below are in the panel's unscaled units, like the positions from at(), so scale_
    // takes no part in the sums.
    const float width = top_->getContentSize().width;
    for (const Side& side :
         {Side{leftSlot_, leftBar_, leftLabel_, leftArrow_, 0.15f, 0.319f, 0.3f},
          Side{rightSlot_, rightBar_, rightLabel_, rightArrow_, 0.64f, 0.706f, 0.7f}}) {
        side.slot = createUISprite("bg_res_icon.png");
        if (side.slot) {
            side.slot->setPosition(at(top_, side.slotX, 0.687f));
            top_->addChild(side.slot, 2);
        }
        side.bar = createBar("progress_bar.png");
        if (side.bar) {
            side.bar->setAnchorPoint({0.5f, 0.5f});
            side.bar->setPosition(at(top_, side.barX, 0.689f));
            top_->addChild(side.bar, 1);
            if (engine::Sprite* blick = createUISprite("progress_bar_blick.png")) {
                blick->setPosition(at(side.bar, 0.5f, 0.5f));
                side.bar->addChild(blick, 2);
                const float barWidth = side.bar->getContentSize().width;
                // Worked through for a panel 1000 wide, a bar of 300 and a slot of 60: the left
                // bar starts at 319 - 150 = 169, and the slot ends at 150 + 30 = 180.
                const float barLeft = side.barX * width - barWidth / 2;
                const float slotRight =
                    side.slotX * width + (side.slot ? side.slot->getContentSize().width / 2 : 0);
                // The left figure ends at the bag's edge, the right one at the end of its bar.
                // With a bag 160 wide, the left end is 500 - 80 = 420; the right one is 556 + 300
                // = 856.
                const float end = side.slotX < 0.5f ? 0.5f * width - bagHalf : barLeft + barWidth;
                // On these numbers the left side has 420 - 180 = 240 units. Should the slot reach
                // past the end, the room is 0 and not negative.
                const float room = std::max(0.f, end - slotRight);
                // The label is the bar's child, so the middle of the free stretch is moved into
                // the bar's space: (180 + 420) / 2 - 169 = 131, left of the bar's own middle at
                // 150.
                side.label = addLabel(side.bar, 10,
                                      {(slotRight + end) / 2 - barLeft, at(side.bar, 0.5f, 0.5f).y},
                                      3, true);
                // The limit is kept per label for when its figure changes, with 8 percent spare:
                // 240 units give 220.8. The key is the label's address, so an entry means
                // something only while that label lives.
                if (side.label) counterRoom_[side.label.get()] = room * 0.92f;
            }
        }
        side.arrow = createUISprite("btn_arrow.png");
        if (side.arrow) {
            side.arrow->setAnchorPoint({0.5f, 0});
            side.arrow->setPosition(at(top_, side.arrowX, 0));
            top_->addChild(side.arrow, 2);
        }
    }
    // The list anchors are points in the panel's own space, set before createProducedResources
    // runs.
    leftListAnchor_ = at(top_, 0.096f, 0.38f);
    rightListAnchor_ = at(top_, 0.6f, 0.38f);
    createProducedResources();
}

// Builds the bank corner: the sale slot, the bank button and the gold and crystal counters.
// createNodeRight depends on topRight_ and has to come after it.
void InterfaceView::createNodeTopRight()
{
    topRight_ = addPanel("ui_top_right.png", {1, 1}, {screen_.width, screen_.height}, 2);
    if (!topRight_) return;
    panels_["top_right"] = topRight_;
    const engine::Vec2 bank = at(topRight_, 0.863f, 0.7f);
    saleSlot_ = engine::Node::create();
    // The slot draws nothing; its size serves to find its middle. For a panel of 300 by 200 it is
    // 150 by 100, so showSaleItem puts the badge at (75, 50).
    saleSlot_->setContentSize(topRight_->getContentSize() * 0.5f);
    saleSlot_->setAnchorPoint({0.5f, 0.5f});
    // Centred on the same point as the bank button, so the badge's flight ends over the button. At
    // z 3 the slot lies above the menu at z 2.
    saleSlot_->setPosition(bank);
    topRight_->addChild(saleSlot_, 3);
    topRightMenu_ = addMenu(topRight_, 2);
    addButton(topRightMenu_, "btn_purchase.png", "btn_purchase_active.png", bank,
              &InterfaceView::clickBank);

    ManagerResources& resources = ManagerResources::sharedManager();
    struct Row
    {
        int id;
        const char* icon;
        float y;
    };
    // A row whose icon is missing still gets its figure, but no drop slot, as the slot is made
    // from the icon.
    for (const Row& row : {Row{resources.getGoldResourceID(), "icon_gold.png", 0.85f},
                           Row{resources.getCrystalResourceID(), "icon_crystal.png", 0.56f}}) {
        engine::Sprite* icon = createUISprite(row.icon);
        if (icon) {
            icon->setPosition(at(topRight_, 0.27f, row.y));
            topRight_->addChild(icon, 1);
        }
        engine::Label* label = addLabel(topRight_, 10, at(topRight_, 0.5f, row.y), 1, true);
        addCounter(row.id, icon, true, label, nullptr);
    }
    for (int id : {resources.getGoldResourceID(), resources.getCrystalResourceID()})
        if (delegate_ && id > 0) delegate_->onEventResourceDisplayed(id);
}

void InterfaceView::createNodeRight()
{
    if (!topRight_) return;
    // The top of this panel lies 65 percent down the bank panel: with a height of 600, a picture
    // 200 high and a scale of 1.5, y is 600 - 195 = 405. Its lower z of 1 tucks the overlap behind
    // the bank panel.
    const float y = screen_.height - 0.65f * topRight_->getContentSize().height * scale_;
    right_ = addPanel("ui_right.png", {1, 1}, {screen_.width, y}, 1);
    if (!right_) return;
    panels_["right"] = right_;
    rightMenu_ = addMenu(right_, 1);
    addButton(rightMenu_, "icon_vt.png", "icon_vt_active.png", at(right_, 0.531f, 0.5f),
              &InterfaceView::onVTItemPressed);
    if ((expeditionPanel_ = CExpeditionInfoPanel::create())) {
        expeditionPanel_->setAnchorPoint({1.5f, 1.5f});
        expeditionPanel_->setScale(scale_);
        // The reference point is the right panel's lower edge at the side of the screen, again
        // with the height brought to its drawn size.
        expeditionPanel_->setPosition(screen_.width, y - right_->getContentSize().height * scale_);
        addChild(expeditionPanel_.get(), 0);
    }
}

void InterfaceView::createNodeBottomLeft()
{
    bottomLeft_ = addPanel("ui_bottom_left.png", {0, 0}, {0, 0}, 1);
    if (!bottomLeft_) return;
    panels_["bottom_left"] = bottomLeft_;
    if (engine::Sprite* collect = createUISprite("collect_ui_bottom_left.png")) {
        collect->setAnchorPoint({0, 0});
        collect->setPosition(at(bottomLeft_, 0.55f, 0));
        bottomLeft_->addChild(collect);
    }
    // The picture hangs in a plain node of its own, so both can be shown or hidden together
    // through freeGoldNode_. The z of -1 draws it behind the panel's picture.
    freeGoldNode_ = engine::Node::create();
    if (engine::Sprite* free = createUISprite("free_ui_bottom_left.png")) {
        free->setAnchorPoint({0, 0});
        free->setPosition(at(bottomLeft_, 0.53f, 0.27f));
        freeGoldNode_->addChild(free);
    }
    bottomLeft_->addChild(freeGoldNode_, -1);
    bottomLeftMenu_ = addMenu(bottomLeft_, 2);
    shopButton_ = addButton(bottomLeftMenu_, "btn_shop.png", "btn_shop_active.png",
                            at(bottomLeft_, 0.325f, 0.265f), &InterfaceView::clickShop);
    collectButton_ = addButton(bottomLeftMenu_, "btn_collect.png", "btn_collect_active.png",
                               at(bottomLeft_, 0.83f, 0.15f), &InterfaceView::clickCollectAll);
    freeGoldButton_ = addButton(bottomLeftMenu_, "btn_free_gold.png", "btn_free_gold_active.png",
                                at(bottomLeft_, 0.77f, 0.48f), &InterfaceView::clickFreeGold);
    if (freeGoldButton_) {
        freeGoldBadge_ = createSprite("interface/hud/badge.png");
        if (freeGoldBadge_) {
            // The badge is the button's child, so it moves, scales and hides with the button and
            // needs no handling of its own.
            freeGoldBadge_->setPosition(at(freeGoldButton_, 0.8f, 0.9f));
            freeGoldButton_->addChild(freeGoldBadge_, 1);
            if (engine::Label* mark =
                    addLabel(freeGoldBadge_, 15, at(freeGoldBadge_, 0.5f, 0.5f), 1, true))
                mark->setString("!");
        }
    }
    // At z 3 the ribbon lies over the foot of the shop button, whose menu is at z 2.
    addRibbon(bottomLeft_, "button_build", 0.32f, 3);
}

// Uses the bottom left picture mirrored, so the main button's place is mirrored as well: 0.325 for
// the shop becomes 0.675 here. Without the panel nothing further is built, and the world map hint
// finds no button and shows no arrow.
void InterfaceView::createNodeBottomRight()
{
    bottomRight_ = addPanel("ui_bottom_left.png", {1, 0}, {screen_.width, 0}, 1, true);
    if (!bottomRight_) return;
    panels_["bottom_right"] = bottomRight_;
    if (engine::Sprite* base = createUISprite("bg_items_base.png")) {
        base->setPosition(at(bottomRight_, 0.618f, 0.515f));
        bottomRight_->addChild(base);
    }
    bottomRightMenu_ = addMenu(bottomRight_, 2);
    const engine::Vec2 worldMap = at(bottomRight_, 0.675f, 0.265f);
    worldMapButton_ = addButton(bottomRightMenu_, "btn_world_map.png", "btn_world_map_active.png",
                                worldMap, &InterfaceView::clickWorldMap, 10);
    // The reset button shares the world map button's place. Its higher z puts it on top when
    // shown, and it starts hidden so that the world map can be pressed.
    resetButton_ =
        addButton(bottomRightMenu_, "btn_reset_extra_menu.png", "btn_reset_extra_menu_active.png",
                  worldMap, &InterfaceView::onResetExtraMenuItemPressed, 20);
    if (resetButton_) resetButton_->setVisible(false);
    hideInterfaceButton_ =
        addButton(bottomRightMenu_, "btn_hide_interface.png", "btn_hide_interface_active.png",
                  at(bottomRight_, 0.33f, 0.55f), &InterfaceView::onSwitchInterfaceItemPressed);
    addButton(bottomRightMenu_, "btn_hide_objects.png", "btn_hide_objects_active.png",
              at(bottomRight_, 0.56f, 0.66f), &InterfaceView::clickHideObjects);
    engine::MenuItemSprite* options =
        addButton(bottomRightMenu_, "btn_options.png", "btn_options_active.png",
                  at(bottomRight_, 0.83f, 0.668f), &InterfaceView::onExtraOptionsItemPressed);
    if (options) {
        // The column starts at the upper edge of the options button: half the button's height
        // above its centre, 30 units for a button 60 high.
        createOptionsColumn(at(bottomRight_, 0.83f, 0.668f) +
                            engine::Vec2{0, options->getContentSize().height / 2});
    }
    createExtraMenuToggle();
    engine::Label* worldMapLabel = nullptr;
    worldMapRibbon_ = addRibbon(bottomRight_, "world_map", 0.68f, 4, &worldMapLabel);
    // Null when the ribbon was not built, because the local pointer starts as null and addRibbon
    // writes to it only on success.
    ribbonWorldMapLabel_ = worldMapLabel;
    if (worldMapRibbon_) {
        const std::string close = text("close", nullptr);
        if (!close.empty()) {
            // The second caption takes the first one's place on the same ribbon and starts hidden,
            // so switching between the two is a matter of visibility. If the first label is
            // missing, the same fractions that addRibbon uses give the spot.
            ribbonCloseLabel_ = addLabel(worldMapRibbon_, 8,
                                         ribbonWorldMapLabel_ ? ribbonWorldMapLabel_->getPosition()
                                                              : at(worldMapRibbon_, 0.5f, 0.44f),
                                         1, true);
            if (ribbonCloseLabel_) {
                ribbonCloseLabel_->setString(close);
                // The same limits as in addRibbon, so both captions fit the ribbon alike.
                squeezeNode(ribbonCloseLabel_, {worldMapRibbon_->getContentSize().width * 0.8f,
                                                worldMapRibbon_->getContentSize().height});
                ribbonCloseLabel_->setVisible(false);
            }
        }
    }
    createMovedMenu();
    createMovementMenu();
}

void InterfaceView::createWMNodeBottomLeft()
{
    engine::Sprite* probe = createUISprite("ui_bottom_left.png");
    if (!probe) return;
    // The drawn size has to be known before the panel is placed, since the panel starts outside
    // the screen. The probe sprite is made just to measure the picture and is never added to the
    // scene.
    const engine::Size size = probe->getContentSize() * scale_;
    // Parked diagonally outside the lower left corner: a picture of 200 by 160 at scale 1.5 goes
    // to (-300, -240), so its upper right corner just touches the screen's corner and nothing
    // shows.
    wmBottomLeft_ = addPanel("ui_bottom_left.png", {0, 0}, {-size.width, -size.height}, 1);
    panels_["wm_bottom_left"] = wmBottomLeft_;
    wmBottomLeftMenu_ = addMenu(wmBottomLeft_, 2);
    expListButton_ =
        addButton(wmBottomLeftMenu_, "btn_exp_list.png", "btn_exp_list_active.png",
                  at(wmBottomLeft_, 0.325f, 0.265f), &InterfaceView::clickExpeditionList);
    addRibbon(wmBottomLeft_, "contracts", 0.32f, 3);
}

void InterfaceView::createWMNodeBottomRight()
{
    engine::Sprite* probe = createUISprite("ui_bottom_left.png");
    if (!probe) return;
    const engine::Size size = probe->getContentSize() * scale_;
    // The anchor is the lower right corner, so the panel is parked one drawn width beyond the
    // right edge. On a screen 1000 wide with a drawn width of 300, it spans 1000 to 1300 and lies
    // wholly below the bottom edge.
    wmBottomRight_ =
        addPanel("ui_bottom_left.png", {1, 0}, {screen_.width + size.width, -size.height}, 1, true);
    panels_["wm_bottom_right"] = wmBottomRight_;
    wmBottomRightMenu_ = addMenu(wmBottomRight_, 2);
    // The home button mirrors the expedition list button's place, 0.675 against 0.325, and so sits
    // where the world map button is on the ordinary HUD.
    homeButton_ = addButton(wmBottomRightMenu_, "btn_city.png", "btn_city_active.png",
                            at(wmBottomRight_, 0.675f, 0.265f), &InterfaceView::clickCloseWorldMap);
    addRibbon(wmBottomRight_, "home", 0.68f, 3);
}
