// The bottom-right corner's menus: the options column that slides up out of the panel, the two
// strips that slide in from the right edge (actions, and the island's edit modes), and the reset
// button that stands in for the world-map button while an edit mode runs.
#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceViewDelegate.h"
#include "interface/factory/WindowParts.h"
#include "interface/hud/InterfaceView.h"
#include "interface/widgets/UIBadgeNode.h"
#include "online/gameservices/GameCenterManager.h"

namespace {

constexpr float kColumnSeconds = 0.3f;
constexpr float kStripSeconds = 0.25f;
constexpr float kStripEntryWidth = 57.5f;
constexpr float kStripGap = 2.5f;
const engine::Color4B kStripTextColour{255, 240, 100, 255};

} // namespace

// --- options items

InterfaceView::CExtraOptionsNode*
InterfaceView::CExtraOptionsNode::create(const std::string& normal, const std::string& active)
{
    return engine::createWith<CExtraOptionsNode>(normal, active);
}

// Both pictures are required and a missing one makes init fail, while a missing filler is
// tolerated. The filler makes the node taller below the picture: a picture 50 high with a filler
// 20 high gives 50 + 0.3 * 20 = 56, so the picture's centre lies at 56 - 25 = 31 and its top edge
// stays level with the node's.
bool InterfaceView::CExtraOptionsNode::init(const std::string& normal, const std::string& active)
{
    if (!Node::init()) return false;
    normal_ = createUISprite(normal);
    active_ = createUISprite(active);
    if (!normal_ || !active_) return false;
    engine::Size size = normal_->getContentSize();
    if (engine::Sprite* filler = createUISprite("items_gap_filler.png")) {
        size.height += filler->getContentSize().height * 0.3f;
        filler->setAnchorPoint({0.5f, 1});
        filler->setPosition({0.5f * size.width, 0.46f * size.height});
        addChild(filler);
    }
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    const engine::Vec2 picture{0.5f * size.width,
                               size.height - 0.5f * normal_->getContentSize().height};
    for (engine::Sprite* sprite : {normal_.get(), active_.get()}) {
        sprite->setPosition(picture);
        addChild(sprite, 1);
    }
    active_->setVisible(false);
    return true;
}

void InterfaceView::CExtraOptionsNode::selected()
{
    normal_->setVisible(false);
    active_->setVisible(true);
}

void InterfaceView::CExtraOptionsNode::unselected()
{
    normal_->setVisible(true);
    active_->setVisible(false);
}

// Two flags overrule the caller: an item marked alwaysVisible_ turns a request to hide into one to
// show, and an item that is not allowed_ ignores a request to show. Hiding an ordinary item goes
// through whatever allowed_ says. The touch item follows, so that picture and touch area come and
// go together.
void InterfaceView::CExtraOptionsNode::setVisible(bool visible)
{
    if (alwaysVisible_)
        visible = true;
    else if (visible && !allowed_)
        return;
    Node::setVisible(visible);
    if (menuItem_) {
        menuItem_->setVisible(visible);
        menuItem_->setEnabled(visible);
    }
}

void InterfaceView::CExtraOptionsNode::open()
{
    stopAllActions();
    // An item that isn't allowed is hidden yet still makes the move below, so that
    // updateScaleItems can later show it in place without a new slide.
    setVisible(allowed_);
    runAction(engine::MoveTo::create(kColumnSeconds, activePos_));
    if (menuItem_) {
        menuItem_->stopAllActions();
        menuItem_->runAction(engine::MoveTo::create(kColumnSeconds, activePos_));
    }
}

void InterfaceView::CExtraOptionsNode::close()
{
    stopAllActions();
    // Keeps the item alive for as long as the pending callback may run. For an always visible item
    // the callback's setVisible(false) comes out as a show, so it ends the slide still on screen.
    engine::Ref<CExtraOptionsNode> self(this);
    runAction(
        engine::Sequence::create({engine::MoveTo::create(kColumnSeconds, hiddenPos_),
                                  engine::CallFunc::create([self] { self->setVisible(false); })}));
    if (!menuItem_) return;
    // Touch goes off as the slide starts, not when it ends, so that a button on its way out no
    // longer answers. An always visible item stays pressable throughout.
    if (!alwaysVisible_) menuItem_->setEnabled(false);
    menuItem_->stopAllActions();
    if (alwaysVisible_) {
        menuItem_->runAction(engine::MoveTo::create(kColumnSeconds, hiddenPos_));
    } else {
        menuItem_->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kColumnSeconds, hiddenPos_), engine::Hide::create()}));
    }
}

// --- the options column

void InterfaceView::createOptionsColumn(const engine::Vec2& top)
{
    // One row per pair of pictures. Rows with the same place lie on top of one another and must be
    // adjacent, because the loop below raises the column whenever place differs from the row
    // before.
    struct Entry
    {
        const char* normal;
        const char* active;
        void (InterfaceView::*handler)();
        int place; // 1 = right above the options button
    };
    const Entry entries[] = {
        {"btn_scale50.png", "btn_scale50_active.png", &InterfaceView::clickScale, 1},
        {"btn_scale100.png", "btn_scale100_active.png", &InterfaceView::clickScale, 1},
        {"btn_scale200.png", "btn_scale200_active.png", &InterfaceView::clickScale, 1},
        {"btn_screenshot.png", "btn_screenshot_active.png", &InterfaceView::clickScreenshot, 2},
        {"btn_options.png", "btn_options_active.png", &InterfaceView::clickSetup, 3},
        {"btn_game_center_android.png", "btn_game_center_android_active.png",
         &InterfaceView::clickGameCenter, 4},
    };
    // Top edge of the current place. With a top.y of 60 and items 50 high, the three scale buttons
    // share 110, the screenshot button gets 160, the third place 210 and the fourth 260.
    float placeTop = top.y;
    int lastPlace = 0;
    engine::Vec2 firstPlace = top;
    for (const Entry& entry : entries) {
        CExtraOptionsNode* item = CExtraOptionsNode::create(entry.normal, entry.active);
        if (!item) continue;
        if (entry.place != lastPlace) {
            placeTop += item->getContentSize().height;
            lastPlace = entry.place;
        }
        const engine::Vec2 active{top.x, placeTop};
        // Relies on place 1 coming before place 4 in the table: the game services' button retreats
        // to this spot, where the scale button stood, while the others go back to top.
        if (entry.place == 1) firstPlace = active;
        const bool services = entry.place == 4;
        item->setAnchorPoint({0.5f, 1});
        item->setActivePos(active);
        item->setHiddenPos(services ? firstPlace : top);
        item->setPosition(item->getHiddenPos());
        // The negative order draws nearer places over farther ones, and the whole column beneath
        // the panel's children of order 0 and up, from behind which it emerges.
        bottomRight_->addChild(item, -entry.place);

        // The picture and its touch area are separate nodes under different parents, so size,
        // anchor and position are copied over here, and open() and close() later run the same move
        // on both.
        engine::MenuItem* touch = engine::MenuItem::create(
            [this, handler = entry.handler](engine::MenuItem*) { (this->*handler)(); });
        touch->setContentSize(item->getContentSize());
        touch->setAnchorPoint({0.5f, 1});
        touch->setPosition(item->getPosition());
        touch->setUserObject(item);
        touch->setSelectedCallback([](engine::MenuItem* pressed) {
            static_cast<CExtraOptionsNode*>(pressed->getUserObject())->selected();
        });
        touch->setUnselectedCallback([](engine::MenuItem* pressed) {
            static_cast<CExtraOptionsNode*>(pressed->getUserObject())->unselected();
        });
        bottomRightMenu_->addChild(touch);
        item->setMenuItem(touch);
        // The game services' button stays in the column only where signing in can succeed; on a
        // desktop without them it would be a button that never answers.
        const bool offered = !services || CGameCenterManager::sharedManager()->canSignIn();
        item->setAllowed(offered);
        item->setIsAlwaysVis(services && offered);
        item->setVisible(services && offered);
        options_.emplace_back(item);
    }
    // An item that failed to load is skipped and shifts the indexes after it, so the scale
    // pointers are taken from their fixed places only when the full six exist. While one of them
    // is null, updateScaleItems does nothing.
    if (options_.size() == 6) {
        scale50_ = options_[0];
        scale100_ = options_[1];
        scale200_ = options_[2];
    }
    updateScaleItems(scaleMode_);
}

// A valid mode leaves exactly one of the three items allowed. Going from 50 to 100 clears the flag
// on the 50 item and sets it on the 100 item; with the column closed that is enough, because
// open() reads the flag at the next showing. A mode outside the three is recorded but leaves the
// buttons as they were.
void InterfaceView::updateScaleItems(kScaleMode mode)
{
    if (!scale50_ || !scale100_ || !scale200_) return;
    scaleMode_ = mode;
    CExtraOptionsNode* chosen = mode == kScaleMode100   ? scale100_
                                : mode == kScaleMode200 ? scale200_
                                : mode == kScaleMode50  ? scale50_
                                                        : nullptr;
    if (!chosen) return;
    for (CExtraOptionsNode* item : {scale50_, scale100_, scale200_}) {
        item->setAllowed(item == chosen);
        // An open column has to swap the buttons at once. setAllowed comes first, because
        // setVisible(true) refuses an item that isn't allowed.
        if (optionsOpen_) {
            if (item == chosen) {
                item->setVisible(true);
            } else {
                item->setVisible(false);
            }
        }
    }
}

void InterfaceView::showExtraOptions()
{
    if (optionsOpen_) return;
    for (const auto& item : options_) item->open();
    hideExpeditionsPlate(kColumnSeconds);
    optionsOpen_ = true;
}

void InterfaceView::hideExtraOptions()
{
    if (!optionsOpen_) return;
    for (const auto& item : options_) item->close();
    showExpeditionsPlate(kColumnSeconds);
    optionsOpen_ = false;
}

void InterfaceView::onExtraOptionsItemPressed()
{
    if (interfaceHidden_) return;
    playSound(kSoundButtonPress);
    if (optionsOpen_)
        hideExtraOptions();
    else
        showExtraOptions();
    closeInfos();
}

// --- the strips

engine::MenuItem* InterfaceView::createExtraMenuItem(const ExtraMenuItemData& data)
{
    // Called once per state because a node can have just one parent, so the normal and the
    // selected look need their own sprites. A missing sprite gives a null face and with it no
    // entry at all, while a missing label merely leaves the plate blank.
    auto face = [&](const std::string& icon, float itemScale) -> engine::Node* {
        engine::Sprite* base = createUISprite("bg_extra_item_base.png");
        engine::Sprite* plate = createUISprite("bg_extra_item_plate.png");
        engine::Sprite* background = createUISprite("bg_extra_item.png");
        engine::Sprite* picture = createUISprite(icon);
        if (!base || !plate || !background || !picture) return nullptr;
        const engine::Size size = base->getContentSize();
        plate->setPosition({0.5f * size.width, 0.36f * size.height});
        base->addChild(plate, 2);
        LabelStyle style;
        style.size = 6;
        style.color = kStripTextColour;
        style.hAlignment = engine::TextHAlignment::kCenter;
        if (engine::Label* label = createLabel(data.text, style)) {
            label->setPosition(
                {plate->getContentSize().width / 2, plate->getContentSize().height / 2});
            squeezeNode(label,
                        {plate->getContentSize().width * 0.9f, plate->getContentSize().height});
            plate->addChild(label);
        }
        background->setAnchorPoint({0.5f, 0});
        background->setPosition({0.5f * size.width, 6});
        // Scaled about its bottom centre, the background grows upward and sideways, and the icon
        // grows with it as its child; base and plate keep their size. At 1.05 a background 40 high
        // reaches 42.
        background->setScale(itemScale);
        base->addChild(background, 1);
        picture->setPosition(
            {background->getContentSize().width / 2, background->getContentSize().height / 2});
        squeezeNode(picture, background->getContentSize() * 0.9f);
        background->addChild(picture);
        return base;
    };
    engine::Node* normal = face(data.normalIcon, 1);
    engine::Node* selected = face(data.activeIcon, 1.05f);
    if (!normal || !selected) return nullptr;
    engine::MenuItemSprite* item = createMenuItemSprite({normal, selected, nullptr, data.callback});
    if (!item) return nullptr;
    // Made just to be measured and added nowhere. The 6 matches the background's offset from the
    // base's bottom edge in face, so a background 40 high makes the entry 46 high before scaling.
    engine::Sprite* background = createUISprite("bg_extra_item.png");
    const float height = 6 + (background ? background->getContentSize().height : 0);
    item->setScale(scale_);
    item->setContentSize({kStripEntryWidth, height});
    for (engine::Node* image : {normal, selected}) {
        image->setAnchorPoint({0.5f, 0});
        image->setPosition({kStripEntryWidth / 2, 0});
    }
    return item;
}

namespace {

// Lines the entries up left to right in a node of their size, holding their menu.
engine::Node* buildStrip(const std::vector<engine::MenuItem*>& entries,
                         engine::Ref<engine::Menu>& menu)
{
    engine::Node* strip = engine::Node::create();
    menu = engine::Menu::create();
    menu->setPosition({0, 0});
    float x = 0, height = 0;
    for (engine::MenuItem* entry : entries) {
        if (!entry) continue;
        entry->setAnchorPoint({0, 0});
        entry->setPosition({x, 0});
        menu->addChild(entry);
        // Sizes count after scaling. Three entries 57.5 wide at a scale of 0.8 stand at 0, 46 and
        // 92 and make a strip 138 wide.
        x += entry->getContentSize().width * entry->getScale();
        height = std::max(height, entry->getContentSize().height * entry->getScale());
    }
    strip->setContentSize({x, height});
    strip->setAnchorPoint({0, 0});
    strip->addChild(menu);
    return strip;
}

} // namespace

void InterfaceView::createMovedMenu()
{
    // An entry that opens a window folds the strip away, so that none of it shows around the
    // window; the actions entry leaves it open on the edit tools.
    auto entry = [this](const char* icon, const char* active, const char* key,
                        void (InterfaceView::*handler)(), bool opensWindow) {
        // The handler runs first and the strip folds afterwards. closeExtraMenu also puts the mode
        // back to actions, so the next press on the toggle starts there.
        return createExtraMenuItem(
            {icon, active, text(key, "hud"), [this, handler, opensWindow](engine::MenuItem*) {
                 (this->*handler)();
                 if (opensWindow) closeExtraMenu();
             }});
    };
    engine::MenuItem* achievements =
        entry("btn_achievements.png", "btn_achievements_active.png", "button_achievements",
              &InterfaceView::clickAchievements, true);
    engine::Ref<engine::Menu> menu;
    setMovedMenuNode(buildStrip({entry("btn_actions.png", "btn_actions_active.png",
                                       "button_actions", &InterfaceView::clickMovedItem, false),
                                 entry("btn_storage.png", "btn_storage_active.png",
                                       "button_storage", &InterfaceView::clickStorage, true),
                                 achievements},
                                menu));
    setMovedMenu(menu.get());
    if (achievements) {
        achievementsBadge_ = CUIBadgeNode::create(0);
        if (achievementsBadge_) {
            achievementsBadge_->setAnchorPoint({1, 1});
            achievementsBadge_->setPosition(
                {achievements->getContentSize().width, achievements->getContentSize().height});
            // Starts hidden. closeExtraMenu reads this badge's visibility to decide whether the
            // toggle has to carry a badge in its place.
            achievementsBadge_->setVisible(false);
            achievements->addChild(achievementsBadge_, 3);
        }
    }
    addChild(movedMenuNode_, 5);
}

// Needs createMovedMenu to have run and the bottom-right panel to exist, because the positions of
// both strips are worked out here from the sizes of all three nodes.
void InterfaceView::createMovementMenu()
{
    auto entry = [this](const char* icon, const char* active, const char* key,
                        void (InterfaceView::*handler)()) {
        return createExtraMenuItem({icon, active, text(key, "hud"),
                                    [this, handler](engine::MenuItem*) { (this->*handler)(); }});
    };
    engine::Ref<engine::Menu> menu;
    setHidenMovementMenuNode(
        buildStrip({entry("btn_move.png", "btn_move_active.png", "button_move",
                          &InterfaceView::clickMapStateMove),
                    entry("btn_pack.png", "btn_pack_active.png", "button_to_warehouse",
                          &InterfaceView::clickMapStateStorage),
                    entry("btn_sell.png", "btn_sell_active.png", "button_sale",
                          &InterfaceView::clickMapStateSell)},
                   menu));
    setMovementMenu(menu.get());
    addChild(movementMenuNode_, 5);

    // Both strips end just left of the bottom-right panel; out of sight they wait past the edge.
    const float panel =
        (bottomRight_->getContentSize().width + kStripGap) * bottomRight_->getScale();
    stripHiddenX_ = screen_.width;
    // With a panel 100 wide at a scale of 0.8, panel is (100 + 2.5) * 0.8 = 82. On a screen 480
    // wide a strip of 138 then stands at 480 - 82 - 138 = 260, with its right edge at 398.
    movedShownX_ = screen_.width - panel - movedMenuNode_->getContentSize().width;
    movementShownX_ = screen_.width - panel - movementMenuNode_->getContentSize().width;
    stripHiddenY_ = -std::max(movedMenuNode_->getContentSize().height,
                              movementMenuNode_->getContentSize().height);
    movedMenuNode_->setPosition({stripHiddenX_, 0});
    movementMenuNode_->setPosition({stripHiddenX_, stripHiddenY_});
}

void InterfaceView::createExtraMenuToggle()
{
    if (engine::Sprite* base = createUISprite("bg_item_mid_base.png")) {
        base->setFlippedX(true);
        base->setPosition({0.16f * bottomRight_->getContentSize().width,
                           0.16f * bottomRight_->getContentSize().height});
        bottomRight_->addChild(base);
    }
    engine::Sprite* middle = createUISprite("bg_item_mid.png");
    if (!middle) return;
    const engine::Vec2 place{0.154f * bottomRight_->getContentSize().width,
                             0.157f * bottomRight_->getContentSize().height};
    middle->setPosition(place);
    bottomRight_->addChild(middle);
    extraMenuToggle_ =
        addButton(bottomRightMenu_, "btn_extra_menu.png", "btn_extra_menu_active.png", place,
                  &InterfaceView::clickHidenMenu);
    if (extraMenuToggle_) {
        extraMenuToggle_->setContentSize(middle->getContentSize());
        for (engine::Node* image :
             {extraMenuToggle_->getNormalImage(), extraMenuToggle_->getSelectedImage()}) {
            if (!image) continue;
            image->setAnchorPoint({0.5f, 0.5f});
            image->setPosition(
                {middle->getContentSize().width / 2, middle->getContentSize().height / 2});
        }
    }
    // The badge sits on the toggle's top-right corner, above the panel's menu.
    toggleBadge_ = CUIBadgeNode::create(0);
    if (toggleBadge_) {
        // The badge is a child of the panel, not of the toggle, so it stays upright while the
        // toggle turns by 180 degrees.
        toggleBadge_->setAnchorPoint({0.75f, 0.75f});
        toggleBadge_->setPosition(place + engine::Vec2{middle->getContentSize().width / 2,
                                                       middle->getContentSize().height / 2});
        toggleBadge_->setVisible(false);
        bottomRight_->addChild(toggleBadge_, 3);
    }
}

void InterfaceView::openExtraMenu(kExtraMenuMode mode)
{
    // A repeated request is dropped, but an open menu asked for the other mode goes on, which is
    // how clickMovedItem swaps the actions for the edit tools.
    if (extraMenuOpen_ && extraMenuMode_ == mode) return;
    if (extraMenuToggle_) {
        extraMenuToggle_->stopAllActions();
        extraMenuToggle_->runAction(engine::RotateTo::create(kStripSeconds, 180));
    }
    // Mode and flag are set before moveStrips is called, while closeExtraMenu calls it before
    // changing them, so in both cases extraMenuMode_ names the strip concerned during the call.
    extraMenuMode_ = mode;
    extraMenuOpen_ = true;
    moveStrips(kStripSeconds, true);
    // With the strip out, the achievements entry's own badge can be seen, so the toggle's goes.
    // Stopping its actions cancels a fade-in still pending from closeExtraMenu.
    if (toggleBadge_ && toggleBadge_->isVisible()) {
        toggleBadge_->stopAllActions();
        toggleBadge_->setVisible(false);
    }
}

void InterfaceView::closeExtraMenu()
{
    if (!extraMenuOpen_) return;
    if (extraMenuToggle_) {
        extraMenuToggle_->stopAllActions();
        extraMenuToggle_->runAction(engine::RotateTo::create(kStripSeconds, 0));
    }
    moveStrips(kStripSeconds, false);
    extraMenuMode_ = kExtraMenuModeActions;
    extraMenuOpen_ = false;
    // The toggle's badge takes over from the one that slides away with its strip. It waits 0.25 s
    // for the strip and then fades in over 0.3 s, so it is full after 0.55 s. Without the opacity
    // of 0 set first it would show at once.
    if (achievementsBadge_ && achievementsBadge_->isVisible() && toggleBadge_) {
        toggleBadge_->setVisible(true);
        toggleBadge_->setOpacity(0);
        toggleBadge_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kStripSeconds), engine::FadeTo::create(0.3f, 255)}));
    }
}

void InterfaceView::clickHidenMenu()
{
    playSound(kSoundButtonPress);
    if (extraMenuOpen_) {
        if (delegate_) delegate_->onEventResetMapActionsMenu();
        closeExtraMenu();
    } else {
        openExtraMenu(extraMenuMode_);
    }
    closeInfos();
}

void InterfaceView::clickMovedItem()
{
    playSound(kSoundButtonPress);
    openExtraMenu(kExtraMenuModeEdit);
}

void InterfaceView::onResetExtraMenuItemPressed()
{
    playSound(kSoundButtonPress);
    // Works from a closed menu too: onMapStateActivated folds the strip away for building, and
    // this brings the actions strip out before the delegate is told.
    openExtraMenu(kExtraMenuModeActions);
    if (delegate_) delegate_->onEventResetMapActionsMenu();
}

// --- edit modes

void InterfaceView::onMapStateActivated(kMapState state)
{
    if (state == kMapStateNone) return;
    if (state == kMapStateBuild) closeExtraMenu();
    if (resetButton_) resetButton_->setVisible(true);
    if (worldMapButton_) worldMapButton_->setEnabled(false);
    if (ribbonWorldMapLabel_ && ribbonCloseLabel_) {
        // The stops matter when modes change quickly: a Hide still queued from the opposite fade
        // would otherwise remove a label that has just been asked for. The incoming label is made
        // visible before its fade, because that Hide may already have run.
        ribbonWorldMapLabel_->stopAllActions();
        ribbonWorldMapLabel_->runAction(
            engine::Sequence::create({engine::FadeTo::create(0.25f, 0), engine::Hide::create()}));
        ribbonCloseLabel_->stopAllActions();
        ribbonCloseLabel_->setVisible(true);
        ribbonCloseLabel_->runAction(engine::FadeTo::create(0.15f, 255));
    } else if (worldMapRibbon_) {
        worldMapRibbon_->stopAllActions();
        worldMapRibbon_->runAction(
            engine::Sequence::create({engine::FadeTo::create(0.25f, 0), engine::Hide::create()}));
    }
}

// Which state was left doesn't matter, as the same controls come back in each case. A strip that
// was folded away for building stays folded.
void InterfaceView::onMapStateDeactivated(kMapState)
{
    if (resetButton_) resetButton_->setVisible(false);
    if (worldMapButton_) worldMapButton_->setEnabled(true);
    if (ribbonWorldMapLabel_ && ribbonCloseLabel_) {
        ribbonCloseLabel_->stopAllActions();
        ribbonCloseLabel_->runAction(
            engine::Sequence::create({engine::FadeTo::create(0.25f, 0), engine::Hide::create()}));
        ribbonWorldMapLabel_->stopAllActions();
        ribbonWorldMapLabel_->setVisible(true);
        ribbonWorldMapLabel_->runAction(engine::FadeTo::create(0.15f, 255));
    } else if (worldMapRibbon_) {
        worldMapRibbon_->stopAllActions();
        worldMapRibbon_->setVisible(true);
        worldMapRibbon_->runAction(engine::FadeTo::create(0.25f, 255));
    }
}
