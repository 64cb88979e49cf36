/*
 * Builds the node groups that building windows are put together from: cost rows, the upgrade
 * strip, expenses, headers, foliage and hint arrows. The builders either attach their nodes to a
 * given parent or return them for the caller to attach, and they mostly leave out a piece whose
 * picture or label cannot be made and carry on with the rest. The strip passes its cost to the row
 * builder, which registers the amounts with a LiveCostLabels object that the caller supplies. That
 * object recolours them on stock notifications, so the amounts stay live only until it is stopped
 * or destroyed.
 */
#include "windows/buildings/common/BuildingWindowParts.h"

#include <algorithm>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/CostDisplay.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/Shaders.h"
#include "interface/windows/WindowFrame.h"
#include "voyages/hints/CHintController.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr engine::Color4B kPaleGold{255, 240, 100, 255};
constexpr engine::Color4B kPlateTitle{255, 244, 97, 255};
// The expenses' clock beside their caption.
constexpr float kClockHeight = 12;
constexpr float kClockGap = 3;

ManagerResources& resources()
{
    return ManagerResources::sharedManager();
}

// Only the ids are sorted, into a separate list; callers look the amounts up in the bundle again.
std::vector<int> inPriorityOrder(const ResBundle& bundle)
{
    std::vector<int> ordered;
    resources().sortByPriority(bundle.resourceIds(), ordered);
    return ordered;
}

} // namespace

// A null label is ignored, so label() and needed() then answer as if the resource had never been
// added. Adding the same resource again replaces its label and amount, and the earlier label is no
// longer recoloured.
void LiveCostLabels::add(int resourceId, int needed, Label* label, bool listen)
{
    if (!label) return;
    Entry& entry = entries_[resourceId];
    entry.label = label;
    entry.needed = needed;
    // Painted at once, because a notification comes only with a later change and the label would
    // show the wrong colour until then.
    paint(entry, playerLacks(resourceId, needed));
    if (listen) {
        resources().addListener(this, resourceId);
        // One flag covers all resources, since stop() removes this listener as a whole and not per
        // resource.
        listening_ = true;
    }
}

Label* LiveCostLabels::label(int resourceId) const
{
    auto found = entries_.find(resourceId);
    return found == entries_.end() ? nullptr : found->second.label.get();
}

// Gives 0 for a resource that was not added, which looks the same as one added with a need of 0;
// label() tells them apart.
int LiveCostLabels::needed(int resourceId) const
{
    auto found = entries_.find(resourceId);
    return found == entries_.end() ? 0 : found->second.needed;
}

// May be called repeatedly: a window can stop the labels as it closes, and the destructor's call
// then does nothing. The entries stay, so label() and needed() still answer afterwards.
void LiveCostLabels::stop()
{
    if (!listening_) return;
    resources().removeListener(this);
    listening_ = false;
}

// Judges by the amount in the notification and does not ask for the stock again. With 5 needed, an
// amount of 4 paints the label as lacking and 5 as enough.
void LiveCostLabels::onResourceAmountChanged(int resourceId, int amount, int)
{
    auto found = entries_.find(resourceId);
    if (found == entries_.end()) return;
    paint(found->second, found->second.needed > amount);
}

void LiveCostLabels::paint(Entry& entry, bool lacking) const
{
    // The label is not checked for null because add() stores none that is.
    entry.label->setTextColor(lacking ? colours_.lacking : colours_.enough);
}

void addCostRow(Node* parent, const ResBundle& cost, float y, const CostRowLook& look,
                LiveCostLabels& labels)
{
    if (!parent) return;
    const int timeId = resources().getTimeResourceID();
    // With a start and gap of 7.5 and an icon 14 wide, the amount stands at 7.5 + 14 + 7.5 = 29;
    // if it is 10 wide, the next icon stands at 29 + 10 + 7.5 = 46.5.
    float x = look.startX;
    for (int id : inPriorityOrder(cost)) {
        engine::Sprite* icon = resourcePicture("icons", id);
        // Without a picture the amount is skipped too, and it does not join the labels.
        if (!icon) continue;
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(x, y);
        parent->addChild(icon, 1);
        x += icon->getContentSize().width + look.gap;

        const int amount = cost.getResourceAmount(id);
        LabelStyle style;
        style.size = look.fontSize;
        style.color = kPaleGold;
        Label* label = createLabel(
            id == timeId ? secondsToString(amount) : utils::stringWithFormat("%d", amount), style);
        if (!label) continue;
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(x, y);
        parent->addChild(label, 1);
        x += label->getContentSize().width + look.gap;
        if (id != timeId) labels.add(id, amount, label, resources().isDynamicResource(id));
    }
}

Node* createUpgradeStrip(const UpgradeStripSpec& plan, LiveCostLabels& labels,
                         engine::MenuItem** button)
{
    // Cleared first, so the caller reads null on every path that makes no button, the highest
    // grade included.
    if (button) *button = nullptr;
    WindowFrame* frame =
        WindowFrame::create(plan.goldFrame ? kWindowFrameTypeGold : kWindowFrameTypeDefault);
    if (!frame) return nullptr;
    frame->setContentSize(Size(plan.width, plan.height));
    // The frame's corners set its least height, which may exceed the one asked for.
    const float height = frame->getContentSize().height;
    frame->fillWithTexture(engine::TextureCache::shared().addImage(plan.pattern));
    frame->setAnchorPoint({0, 0});
    frame->setPosition(0, 0);
    const engine::Rect inner = frame->getInnerRect();

    // The name plate's width is halfway between the asked width and the frame's outer width: 200
    // and 220 give 210.
    Node* panel = createNamePanelWithWidth((frame->getOuterRect().size.width + plan.width) / 2);
    const float panelHeight = panel ? panel->getContentSize().height : 0;

    // The name plate stands on the cloth's top edge and leaves the cloth whole, so that the row
    // and the button on the cloth's middle line sit in the middle of what the player sees of it.
    Node* strip = Node::create();
    // Tall enough for the plate standing on the cloth, and for at least half a plate above the
    // frame. With a height of 45, a plate of 20 and the cloth's top at 40 this is max(55, 60) =
    // 60; with the cloth's top at 30 it is max(55, 50) = 55.
    strip->setContentSize(
        Size(plan.width, std::max(height + panelHeight / 2, inner.getMaxY() + panelHeight)));
    strip->addChild(frame);
    if (panel) {
        panel->setAnchorPoint({0.5f, 0});
        panel->setPosition(plan.width / 2, inner.getMaxY());
        strip->addChild(panel, 2);
    }

    const int next = plan.grade + 1;
    LabelStyle style;
    // At grade 5 of 5 the next grade is 6, so only the note is added. The name plate stays without
    // a title, and no amounts join the labels.
    if (next > plan.maxGrade) {
        style.size = 12;
        style.color = kPaleGold;
        style.hAlignment = engine::TextHAlignment::kCenter;
        style.box = Size(plan.width / 2, 0);
        if (Label* note = createLabel(text("label_max_level", plan.textGroup), style)) {
            note->setPosition(inner.getMidX(), inner.getMidY());
            strip->addChild(note, 3);
        }
        return strip;
    }

    ButtonSpec look;
    look.caption = text("button_upgrade", plan.textGroup);
    // This label is made only to be measured, in the style size the button's width is planned for;
    // the button comes out a fifth wider than its caption.
    if (Label* measure = createLabel(look.caption, buttonLabelStyle(9)))
        look.innerWidth = measure->getContentSize().width * 1.2f;
    look.callback = plan.onUpgrade;
    if (engine::MenuItemSprite* item = createButton(look)) {
        item->setAnchorPoint({1, 0.5f});
        item->setPosition(inner.getMaxX(), inner.getMidY());
        engine::Menu* menu = engine::Menu::create({item});
        menu->setTouchPriority(kTouchPriorityWindowMenu);
        menu->setPosition(0, 0);
        // Enabling is set on the menu, not on the item, so a disabled button is still shown and
        // still handed back to the caller.
        menu->setEnabled(plan.buttonEnabled);
        strip->addChild(menu, 3);
        if (button) *button = item;
    }
    if (panel) {
        style.size = 10;
        style.color = kPlateTitle;
        if (Label* title =
                createLabel(withGrade(text("label_upgrade_header", plan.textGroup), next), style)) {
            title->setPosition(panel->getContentSize().width / 2,
                               panel->getContentSize().height / 2);
            panel->addChild(title, 1);
        }
    }
    // The row starts inside the frame's border, as the button ends inside it on the right.
    CostRowLook row = plan.costRow;
    // Changes the local copy of the look: a start of 7.5 inside a border 6 wide becomes 13.5.
    row.startX += inner.getMinX();
    addCostRow(strip, ManagerObject::getGradeCost(plan.objectId, next), inner.getMidY(), row,
               labels);
    return strip;
}

void addExpenses(Node* plate, const ResBundle& cost, const ExpensesSpec& plan)
{
    // An empty cost leaves the plate untouched, without even the caption or the dotted line.
    if (!plate || cost.empty()) return;
    const float w = plan.plate.width;
    const float h = plan.plate.height;
    std::vector<Node*> added;
    LabelStyle style;
    style.size = 8;
    style.color = {255, 240, 100, 255};
    Label* caption = createLabel(plan.caption, style);
    if (caption) {
        caption->setAnchorPoint({0, 0.6f});
        caption->setPosition(w * 0.5f, h - 8.5f);
        plate->addChild(caption, 1);
        added.push_back(caption);
    }
    const int duration = cost.getResourceAmount(resources().getTimeResourceID());
    // The clock and the time take their position from the caption, so they are left out without
    // it, as they are when the cost holds no time.
    if (caption && duration > 0) {
        // As tall as the caption's line and a little apart from it, inside the panel's top.
        if (engine::Sprite* clock = createSprite("resources/icons/time.png")) {
            clock->setAnchorPoint({0, 0.6f});
            // A clock 24 high is scaled by 12 / 24 = 0.5; the lower bound of 1 prevents a division
            // by zero.
            clock->setScale(kClockHeight / std::max(1.0f, clock->getContentSize().height));
            // Multiplying by the caption's scale gives the width as drawn, so the clock stays next
            // to a caption that has been scaled.
            clock->setPosition(caption->getPositionX() +
                                   caption->getContentSize().width * caption->getScaleX() +
                                   kClockGap,
                               caption->getPositionY());
            plate->addChild(clock, 1);
            added.push_back(clock);
        }
        if (Label* time = createLabel(secondsToString(duration), style)) {
            time->setAnchorPoint({1, 0.6f});
            // Anchored by its right end, so a longer duration grows to the left, towards the
            // clock, and not off the plate.
            time->setPosition(w - 5.5f, caption->getPositionY());
            plate->addChild(time, 1);
            added.push_back(time);
        }
    }
    if (Node* line = createDottedLine(w * 0.47f, {255, 240, 100}, 255)) {
        line->setAnchorPoint({0, 0.5f});
        line->setPosition(w * 0.5f, h - 17);
        plate->addChild(line, 1);
        added.push_back(line);
    }
    displayActionCosts(plate, cost, engine::Rect(w * 0.5f, 0, w * 0.48f, plan.gridHeight),
                       plan.grey, true, 2);
    if (plan.grey) {
        // Covers only the nodes collected in added. The cost grid is not among them; it gets the
        // grey flag through displayActionCosts.
        for (Node* node : added) node->setGLProgram(shaders::getGrayscaleShader());
    }
}

void addFoliage(Node& body, float scale)
{
    // Flipping mirrors the picture but not its anchor, so the anchor is mirrored by hand: 0.62 is
    // 1 - 0.38. The same point of the leaves then lies on each lower corner.
    const Size size = body.getContentSize();
    for (bool mirrored : {false, true}) {
        engine::Sprite* leaves = createSprite("interface/window/foliage_corner.png");
        if (!leaves) return;
        leaves->setFlippedX(mirrored);
        leaves->setAnchorPoint(mirrored ? Vec2{0.62f, 0.143f} : Vec2{0.38f, 0.143f});
        leaves->setPosition(mirrored ? size.width : 0, 0);
        leaves->setScale(scale);
        body.addChild(leaves, 2);
    }
}

Label* addChrome(Node& body, const ChromeSpec& plan)
{
    const Size size = body.getContentSize();
    // Added before the header is tried, so the leaves remain even when the header fails and null
    // is returned.
    if (plan.foliage) addFoliage(body, plan.foliageScale);
    Node* header =
        createWindowHeader(size.width, static_cast<kWindowHeaderType>(plan.header), true);
    if (!header) return nullptr;
    header->setAnchorPoint({0.5f, 0});
    header->setPosition(size.width / 2, size.height);
    body.addChild(header, -1);
    LabelStyle style;
    style.size = 12;
    style.color = {251, 214, 100, 255};
    // Limits the title to the room the header leaves for it at this body width.
    style.maxWidth =
        windowHeaderTitleWidth(size.width, static_cast<kWindowHeaderType>(plan.header));
    Label* title = createLabel(plan.title, style);
    if (!title) return nullptr;
    title->setPosition(size.width / 2, size.height + windowHeaderTitleHeight(*header));
    // A child of the body and not of the header: inside the header it would be drawn behind the
    // body along with it.
    body.addChild(title, 4);
    return title;
}

// Works on a copy. "Level {grade}" with 3 gives "Level 3"; a text without the placeholder comes
// back unchanged.
std::string withGrade(const std::string& text, int grade)
{
    std::string filled = text;
    replaceAllSubStr(filled, "{grade}", std::to_string(grade));
    return filled;
}

engine::Sprite* resourcePicture(const char* folder, int resourceId)
{
    const std::string& name = resources().getResourceAdminName(resourceId);
    // Stops here for a resource without an admin name, since the path would otherwise end in
    // "/.png". With folder "icons" and the name "wood" it is "resources/icons/wood.png".
    if (name.empty()) return nullptr;
    return engine::Sprite::create(std::string("resources/") + folder + "/" + name + ".png");
}

HintArrow* addHintArrow(Node& parent, const Vec2& at, HintArrowDirection direction, bool endless)
{
    HintArrow* arrow = HintArrow::createWithDirection(direction);
    if (!arrow) return nullptr;
    // A count of 0 stands for bouncing without end; it is set before the animation starts.
    if (endless) arrow->setBouncesCount(0);
    arrow->setPosition(at);
    parent.addChild(arrow, 10);
    arrow->startAnimation();
    return arrow;
}

// The hint controller is asked only when the current task is of a listed kind, and its answer is
// then final. An empty list gives false.
bool hintWanted(std::initializer_list<int> taskKinds, int objectId, int number, bool exact)
{
    const CHintController& hints = CHintController::sharedController();
    const int kind = hints.getQTaskType();
    for (int wanted : taskKinds) {
        if (kind == wanted) return hints.needHint(objectId, number, exact);
    }
    return false;
}
