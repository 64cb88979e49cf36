/*
 * Draws what an action yields as one centred row, and what it costs as a grid of icons with
 * amounts. Both functions add their nodes straight to the node they are given and keep nothing, so
 * a second call adds a second set. The grid asks playerLacks about each amount to choose its look.
 */
#include "interface/factory/CostDisplay.h"

#include <string>

#include "core/tables/resources/ManagerResources.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/Shaders.h"
#include "map/settlers/SettlersController.h"

namespace {

constexpr engine::Color4B kRevenueInk{67, 24, 18, 255};
constexpr engine::Color4B kPlenty{255, 240, 100, 255};
constexpr float kRowHeight = 17.5f;

engine::Sprite* resourceIcon(int resourceId)
{
    // An unknown resource gives null, which the callers treat as nothing to draw.
    const ResourceInfo* info = ManagerResources::sharedManager().getResourceInfo(resourceId);
    if (!info) return nullptr;
    return createSprite("resources/icons/" +
                        ManagerResources::sharedManager().getResourceAdminName(resourceId) +
                        ".png");
}

// Null entries are passed over, so a label that could not be made needs no check at the call.
void greyOut(bool grayscale, std::initializer_list<engine::Node*> nodes)
{
    if (!grayscale) return;
    for (engine::Node* node : nodes)
        if (node) node->setGLProgram(shaders::getGrayscaleShader());
}

} // namespace

bool playerLacks(int resourceId, int amount)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    // Time is not a stock that can run short, so it never counts as lacking.
    if (resourceId == resources.getTimeResourceID()) return false;
    if (resourceId == resources.getMemberResourceID())
        return SettlersController::sharedController().getFreeSettlersCount() < amount;
    // Having exactly the amount is enough: with 5 stored, a cost of 5 is met and a cost of 6 is
    // not.
    return resources.getAmount(resourceId) < amount;
}

void displayMainRevenue(engine::Node* node, const ResBundle& bundle, const engine::Vec2& centre,
                        bool grayscale, bool withPlus)
{
    if (!node || bundle.empty()) return;
    const int id = bundle.getMainResourceID();
    engine::Sprite* icon = resourceIcon(id);
    if (!icon) return;
    LabelStyle style;
    style.size = 8;
    style.color = kRevenueInk;
    engine::Label* title = createLabel(text("label_revenue", "window_deal", "Revenue:"), style);
    const int amount = bundle.getResourceAmount(id);
    engine::Label* value = createLabel((withPlus ? "+" : "") + std::to_string(amount), style);
    // Checked before anything is added, so the row appears whole or not at all.
    if (!title || !value) return;
    const float iconWidth = icon->getContentSize().width;
    // Starts half the row's full width left of the centre, counting both gaps of 3. With a title
    // of 40, an icon of 12 and a value of 15 the row is 73 wide, so around x = 100 it runs from
    // 63.5 to 136.5.
    float x = centre.x - title->getContentSize().width / 2 - (iconWidth + 3) / 2 -
              (value->getContentSize().width + 3) / 2;
    for (engine::Node* part : {static_cast<engine::Node*>(title), static_cast<engine::Node*>(icon),
                               static_cast<engine::Node*>(value)}) {
        // Anchored at the left middle, so x is each part's left edge and different heights line up
        // on one axis.
        part->setAnchorPoint({0, 0.5f});
        part->setPosition(x, centre.y);
        node->addChild(part, part == value ? 1 : 0);
        x += part->getContentSize().width + 3;
    }
    greyOut(grayscale, {title, icon, value});
}

void displayActionCosts(engine::Node* node, const ResBundle& bundle, const engine::Rect& rect,
                        bool grayscale, bool skipTime, int columns)
{
    if (!node || bundle.empty() || columns <= 0) return;
    ManagerResources& resources = ManagerResources::sharedManager();
    std::vector<int> ordered;
    resources.sortByPriority(bundle.resourceIds(), ordered);
    const float cellWidth = rect.size.width / static_cast<float>(columns);
    const int timeId = resources.getTimeResourceID();
    // Counts the cells actually drawn, so a skipped time cost or a missing icon leaves no hole in
    // the grid.
    int placed = 0;
    for (int id : ordered) {
        if (skipTime && id == timeId) continue;
        engine::Sprite* icon = resourceIcon(id);
        if (!icon) continue;
        engine::Vec2 at{rect.getMinX(), rect.getMaxY()};
        if (placed % columns != 0) at.x += cellWidth;
        // The division is between integers and gives the row: with two columns, the item at index
        // 3 is in row 1, 17.5 below the top.
        at.y -= static_cast<float>(placed / columns) * kRowHeight;
        icon->setAnchorPoint({0, 1});
        icon->setPosition(at);
        node->addChild(icon);

        const int amount = bundle.getResourceAmount(id);
        LabelStyle style;
        style.size = 8;
        engine::Label* label = createLabel(std::to_string(amount), style);
        if (label) {
            showAmountLacking(*label, playerLacks(id, amount), kPlenty);
            label->setAnchorPoint({0, 0.5f});
            // The icon hangs from its top-left corner, so half its height down is its middle,
            // where the label is centred.
            label->setPosition(at.x + icon->getContentSize().width + 3,
                               at.y - icon->getContentSize().height / 2);
            node->addChild(label);
        }
        greyOut(grayscale, {icon, label});
        ++placed;
    }
}
