// The plates of the shop's list: one object each, in one of four looks (locked by level, waiting
// for a building, at its most, or ready to build).
#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/ships/ManagerShipState.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/factory/CostDisplay.h"
#include "interface/factory/WindowParts.h"
#include "map/utils/MapUtils.h"
#include "voyages/hints/CHintController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/tutorial/TutorialController.h"
#include "windows/shop/common/ShopWindowParts.h"
#include "windows/shop/shop/WindowShopView.h"

using engine::Size;
using engine::Vec2;

namespace {

const char* const kGroup = "window_shop";
const engine::Color4B kYellowText{255, 240, 100, 255};

// A positive wrap fixes the box's width, leaves its height at 0 and centres the lines. The default
// of 0 keeps the box and alignment LabelStyle starts with, as the short captions and figures need.
LabelStyle plateText(float size, engine::Color4B colour, float wrap = 0)
{
    LabelStyle look;
    look.size = size;
    look.color = colour;
    if (wrap > 0) {
        look.hAlignment = engine::TextHAlignment::kCenter;
        look.box = Size(wrap, 0);
    }
    return look;
}

// Wraps the picture in a node of the given size, so children are placed by the plate's measures
// and do not inherit the scale of the picture. The picture sits at order -1, beneath whatever is
// added later. Returns null if the frame or its sprite is missing, which callers have to check.
engine::Node* framedNode(engine::SpriteFrame* frame, const Size& size)
{
    engine::Sprite* picture = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (!picture) return nullptr;
    engine::Node* node = engine::Node::create();
    node->setContentSize(size);
    node->setAnchorPoint({0.5f, 0.5f});
    scaleToFit(picture, size, false);
    picture->setPosition(size.width / 2, size.height / 2);
    node->addChild(picture, -1);
    return node;
}

// How many of the object the player has: ships in the fleet, buildings at any grade, stored ones
// included.
int ownedCount(const ObjectInfo& info)
{
    // Ships are counted by the fleet's table and not by the map objects' one, so the kind decides
    // which manager is asked.
    if (info.getType() == kObjectTypeShip)
        return ManagerShipState::sharedManager().getShipsCount(info.objectId);
    return ManagerMapObjectState::sharedManager().getObjectsCount(info.objectId, 0, INT_MAX);
}

} // namespace

// Tests the locks in a fixed order: level, dependency, count. Each is tested only if the earlier
// ones are clear, so at most one is set and the plate gives a single reason. An object that needs
// level 5 shows the level lock to a player at level 3, even if something else is also in the way.
// Returns null when a frame picture is missing, and the list then leaves that place empty.
engine::Node* WindowShopView::createPlate(const ObjectInfo& info)
{
    const bool xpShort = xpLevel_ < info.getUserXPLevel();
    const bool goodShort = goodLevel_ < info.getUserResLevel();
    // Filled in by getUncompliedGradeDependency, which is not called under a level lock; read it
    // only in the dependencyLock branch.
    GradeDependency dependency;
    const bool levelLock = xpShort || goodShort;
    const bool dependencyLock =
        !levelLock && getUncompliedGradeDependency(dependency, info.objectId, 1);
    const int owned = levelLock || dependencyLock ? 0 : ownedCount(info);
    // An object without a limit (-1) compares as the largest count and never locks.
    const bool countLock =
        !levelLock && !dependencyLock &&
        static_cast<unsigned>(owned) >= static_cast<unsigned>(info.getMaxCount());
    // With a limit of 3, owning 2 leaves the plate open and owning 3 locks it. A limit of 0 locks
    // it from the start, because 0 >= 0.
    const bool locked = levelLock || dependencyLock || countLock;

    engine::Node* base = createBaseFrame(info, locked);
    engine::Node* paper = base ? createPaperFrame(info, locked) : nullptr;
    if (!base || !paper) return nullptr;
    paper->setAnchorPoint({0, 0.5f});
    // The paper is 85 wide and starts at 4, so it covers the plate up to 89. Costs, revenue, locks
    // and the button are laid out in the right half.
    paper->setPosition(4, base->getContentSize().height / 2);
    base->addChild(paper, 1);

    const Size size = base->getContentSize();
    if (levelLock) {
        // When both levels are too low the experience level is the one named, because xpShort
        // picks icon, number and hint alike.
        addLevelLock(*base, info, xpShort);
    } else if (dependencyLock) {
        std::string message;
        generateGradeDependencyText(dependency, message);
        addLockText(*base, message, 8, 0.4f * size.width,
                    {0.74f * size.width, 0.15f * size.height});
    } else if (countLock) {
        char figures[32];
        // Two ints of at most 11 characters, the separator and the final zero need 26 characters,
        // so 32 hold any pair.
        std::snprintf(figures, sizeof figures, "%d / %d", owned, info.getMaxCount());
        addLockText(*base, figures, 8.5f, 0, {0.7f * size.width, 0.15f * size.height});
    } else {
        // Only this branch and the level lock give the plate a user object. The other two locks
        // leave it unset, so a tap on such a plate does nothing.
        addItemBuildButton(*base, info);
    }
    return base;
}

void WindowShopView::addLockText(engine::Node& base, const std::string& message, float size,
                                 float wrap, Vec2 at)
{
    if (engine::Label* label = createLabel(message, plateText(size, {255, 255, 255, 255}, wrap))) {
        // Order 3 puts the text above the paper, which is at 1.
        label->setPosition(at);
        base.addChild(label, 3);
    }
}

// A level the player has not reached: its number under the icon of what is short, and a touch
// that points at the HUD's level indicator.
void WindowShopView::addLevelLock(engine::Node& base, const ObjectInfo& info, bool experience)
{
    const Size size = base.getContentSize();
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("interface/shadow_frame.png");
    // Without the panel picture the icon and the number are left out, but the touch item below is
    // still made, so the plate keeps reacting to a tap.
    if (panel) {
        panel->setContentSize({81.5f, 88});
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(0.73f * size.width, 0.5f * size.height);
        base.addChild(panel, 2);
        const Size inside = panel->getContentSize();
        if (engine::Sprite* icon = createSprite(experience ? "resources/images/xp.png"
                                                           : "resources/images/good.png")) {
            icon->setPosition(inside.width / 2, 0.65f * inside.height);
            panel->addChild(icon, 1);
        }
        std::string message = text("level_constraint", nullptr, "Нужен уровень {level}");
        const int level = experience ? info.getUserXPLevel() : info.getUserResLevel();
        // The 7 is the length of "{level}"; change both together. Only the first placeholder is
        // replaced, and a text without one is shown as it stands.
        if (const size_t at = message.find("{level}"); at != std::string::npos)
            message.replace(at, 7, std::to_string(level));
        LabelStyle look = plateText(10, {255, 255, 255, 255}, 0.75f * inside.width);
        if (engine::Label* label = createLabel(message, look)) {
            label->enableShadow({0, 0, 0, 128}, {0.75f, -0.75f});
            label->setPosition(inside.width / 2, inside.height / 4);
            panel->addChild(label, 1);
        }
    }
    // This item is never shown. It carries the callback: the plate keeps it as its user object,
    // and listDidClickCellAtRow sets it off with activate().
    engine::MenuItem* item = engine::MenuItem::create([this, experience](engine::MenuItem*) {
        // Taps that arrive while the window is opening or closing are dropped, as they are for the
        // build button.
        if (getWindowState() != kWindowStateOpen) return;
        if (experience)
            InterfaceController::sharedController()->showHintOnLevelXP();
        else
            InterfaceController::sharedController()->showHintOnLevelGood();
    });
    item->setTag(info.objectId);
    item->setContentSize(size);
    item->setVisible(false);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    menu->setVisible(false);
    base.addChild(menu);
    base.setUserObject(item);
}

// Fills the right half of the plate: caption, time and cost above, revenue below. It must know
// about the lock because the greying is done here, before createPlate adds the lock's own text.
engine::Node* WindowShopView::createBaseFrame(const ObjectInfo& info, bool locked)
{
    engine::Node* base = framedNode(plateFrame_.get(), {kPlateWidth, kPlateHeight});
    if (!base) return nullptr;
    const Size size = base->getContentSize();
    const LabelStyle look = plateText(8, kYellowText);
    ManagerResources& resources = ManagerResources::sharedManager();

    // The cost column always has its caption; an object that costs nothing says so under it.
    const ResBundle& cost = ManagerObject::getGradeCost(info.objectId, 1);
    engine::Label* costCaption = createLabel(text("label_expenses", kGroup, "Стоимость:"), look);
    if (costCaption) {
        costCaption->setAnchorPoint({0, 0.6f});
        costCaption->setPosition(size.width / 2, size.height - 8.5f);
        base->addChild(costCaption, 1);
    }
    if (engine::Node* dots = createDottedLine(0.46f * size.width, {255, 240, 100}, 160)) {
        dots->setPosition(size.width / 2, size.height - 17);
        base->addChild(dots, 1);
    }
    if (cost.empty()) {
        if (engine::Label* free = createLabel(text("label_free", kGroup, "Free"), look)) {
            free->setAnchorPoint({0, 1});
            free->setPosition(size.width / 2, size.height - 21);
            base->addChild(free, 1);
        }
    } else {
        // Time is held in the cost bundle as a resource of its own, so it is read by id and shown
        // beside the caption. Only a positive number of seconds draws the clock and the duration.
        const int seconds = cost.getResourceAmount(resources.getTimeResourceID());
        if (seconds > 0) {
            if (engine::Sprite* clock = createSprite("resources/icons/time.png")) {
                clock->setAnchorPoint({0, 0.6f});
                const float x =
                    size.width / 2 + (costCaption ? costCaption->getContentSize().width : 0) + 2;
                // Brings the clock to a height of 12 whatever the picture's size: one 48 high is
                // scaled by 0.25. The lower bound of 1 keeps a picture without height from causing
                // a division by zero.
                clock->setScale(12 / std::max(1.0f, clock->getContentSize().height));
                clock->setPosition(x, size.height - 8.5f);
                base->addChild(clock, 1);
            }
            if (engine::Label* duration = createLabel(secondsToString(seconds), look)) {
                // Anchored at its right end, so a longer duration grows towards the clock and not
                // over the plate's edge.
                duration->setAnchorPoint({1, 0.6f});
                duration->setPosition(size.width - 5.5f, size.height - 8.5f);
                base->addChild(duration, 1);
            }
        }
        displayActionCosts(base, cost, engine::Rect(size.width / 2, 0, 0.48f * size.width, 86.75f),
                           locked, true, 2);
    }

    // A decoration's revenue is that of its first grade, any other object's that of its deal. The
    // active tab decides, not the object's type, so plates must be built while their own tab is
    // the active one; selectTab sees to that by setting the group before it reloads the list.
    const bool decorations = getModel()->getActiveGroupType() == kShopGroupDecorations;
    const int kind = decorations ? kObjectActionGrade : kObjectActionDeal;
    const ResBundle& revenue = ManagerObject::getActionRevenue(info.objectId, kind, 1);
    if (!revenue.empty()) {
        if (engine::Node* dots = createDottedLine(0.46f * size.width, {255, 240, 100}, 160)) {
            dots->setPosition(size.width / 2, size.height / 2);
            base->addChild(dots, 1);
        }
        engine::Label* caption = createLabel(text("label_revenue", kGroup, "Доход:"), look);
        float labelHeight = 0.4f * size.height;
        if (caption) {
            caption->setAnchorPoint({0, 0.5f});
            caption->setPosition(size.width / 2, 0.4f * size.height);
            base->addChild(caption, 1);
        }
        // A bundle that names no main resource is represented by its first one. Taking front()
        // relies on the check above that the revenue is not empty.
        const int mainId = revenue.getMainResourceID() > 0 ? revenue.getMainResourceID()
                                                           : revenue.resourceIds().front();
        const std::string& name = resources.getResourceAdminName(mainId);
        if (engine::Sprite* icon = createSprite("resources/icons/" + name + ".png")) {
            icon->setScale(14 / std::max(1.0f, icon->getContentSize().height));
            icon->setPosition(0.74f * size.width, labelHeight);
            base->addChild(icon, 1);
            // Only decorations show a figure; on the other tabs the icon alone tells what the
            // object brings in.
            if (decorations) {
                engine::Label* amount =
                    createLabel(std::to_string(revenue.getResourceAmount(mainId)),
                                plateText(8.5f, kYellowText));
                if (amount) {
                    amount->setAnchorPoint({0, 0.5f});
                    // The bounding box is read after the icon was scaled and placed; taken
                    // earlier, it would put the figure in the wrong spot.
                    amount->setPosition(icon->getBoundingBox().getMaxX() + 3, labelHeight);
                    base->addChild(amount, 1);
                }
            }
        }
    }
    // Comes last so that the captions, costs and icons are already in place. What createPlate adds
    // afterwards, the lock's panel and text, keeps its colours.
    if (locked) greyOut(*base);
    return base;
}

// Builds the left half of the plate, the object's picture with its name above. A missing picture
// or label is skipped, and only a missing paper frame gives null, which makes createPlate give up
// the whole plate.
engine::Node* WindowShopView::createPaperFrame(const ObjectInfo& info, bool locked)
{
    engine::Node* paper = framedNode(paperFrame_.get(), {85, kPlateHeight});
    if (!paper) return nullptr;
    const Size size = paper->getContentSize();
    if (engine::Node* picture = createObjectPicture(info.objectId)) {
        // With a paper width of 85 the picture gets at most 68, the same width at which the name
        // below wraps.
        squeezeNode(picture, {0.8f * size.width, 0.8f * size.height});
        picture->setPosition(size.width / 2, 0.45f * size.height);
        paper->addChild(picture, 1);
    }
    const char* name = getLocalizedText(info.getLocaleKeyID(), "");
    if (engine::Label* label =
            createLabel(name, plateText(8, {67, 24, 18, 255}, 0.8f * size.width))) {
        label->setPosition(size.width / 2, 0.88f * size.height);
        paper->addChild(label, 2);
    }
    if (locked) greyOut(*paper);
    return paper;
}

// Adds the button and decides how it is pointed out: in the tutorial as the focus target with an
// arrow, otherwise with an arrow only if a quest hint asks for this object's first grade. Without
// a button the plate gets no user object and stays deaf to taps.
void WindowShopView::addItemBuildButton(engine::Node& base, const ObjectInfo& info)
{
    const Size size = base.getContentSize();
    ButtonSpec look;
    look.caption = text("button_build", kGroup, "Построить");
    look.width = 0.48f * size.width;
    look.callback = [this](engine::MenuItem* sender) { onBuildItemPressed(sender); };
    engine::MenuItemSprite* item = createButton(look);
    if (!item) return;
    // The tag is how onBuildItemPressed learns which object was asked for.
    item->setTag(info.objectId);
    item->setPosition(0.73f * size.width, 0.15f * size.height);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    base.addChild(menu, 3);

    // Puts an arrow at the button's left edge, halfway up. The button must have its position by
    // now, since its bounding box is read here. A bounce count of 0 is what endless sets;
    // otherwise the arrow keeps its default.
    const auto pointAt = [&](bool endless) {
        HintArrow* arrow = HintArrow::createWithDirection(kHintArrowLeft);
        if (!arrow) return;
        if (endless) arrow->setBouncesCount(0);
        const engine::Rect box = item->getBoundingBox();
        arrow->setPosition(box.getMinX(), box.getMidY());
        base.addChild(arrow, 10);
        arrow->startAnimation();
    };
    if (TutorialController::active()) {
        if (TutorialController::objectLocked(info.objectId)) {
            // Returns before the user object is set. A disabled menu alone would not be enough,
            // because a tap on the plate calls activate() on that object directly.
            menu->setEnabled(false);
            return;
        }
        pointAt(true);
        // The first unlocked button built becomes the target for the whole life of the view, and
        // later plates only get their arrow. The view's destructor takes the touch handler back.
        if (!focusButton_) {
            focusButton_ = item;
            CHintController::sharedController().addTouchHandler(item);
        }
    } else {
        CHintController& hints = CHintController::sharedController();
        const kQTaskType task = hints.getQTaskType();
        if ((task == kQTaskTypeUpgrade || task == kQTaskTypeUpgradeStart) &&
            hints.needHint(info.objectId, 1, true))
            pointAt(false);
    }
    // Makes the whole plate act as its button, through listDidClickCellAtRow.
    base.setUserObject(item);
}
