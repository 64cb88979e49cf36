#include "SceneQuery.h"

#include <glm/vec4.hpp>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "map/grid/CCGrid.h"

namespace driver {
namespace {

// Scene points (y up) to frame pixels (y down), through the view's design resolution.
engine::Vec2 toFrame(const engine::Vec2& point)
{
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    if (!view) return point;
    const engine::Rect& port = view->getViewPortRect();
    float height = view->getDesignResolutionSize().height;
    return {port.origin.x + point.x * view->getScaleX(),
            port.origin.y + (height - point.y) * view->getScaleY()};
}

// The node's content box as it is drawn, on the frame.
engine::Rect frameBox(const engine::Node& node)
{
    glm::mat4 world = node.getNodeToWorldTransform();
    const engine::Size& size = node.getContentSize();
    float left = 0, right = 0, top = 0, bottom = 0;
    bool first = true;
    for (auto [cx, cy] :
         {std::pair{0.f, 0.f}, {size.width, 0.f}, {0.f, size.height}, {size.width, size.height}}) {
        glm::vec4 p = world * glm::vec4(cx, cy, 0, 1);
        engine::Vec2 f = toFrame({p.x, p.y});
        if (first || f.x < left) left = f.x;
        if (first || f.x > right) right = f.x;
        if (first || f.y < top) top = f.y;
        if (first || f.y > bottom) bottom = f.y;
        first = false;
    }
    return engine::Rect(left, top, right - left, bottom - top);
}

bool onFrame(const engine::Rect& box)
{
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    if (!view) return false;
    engine::Size frame = view->getFrameSize();
    return box.getMaxX() > 0 && box.getMaxY() > 0 && box.getMinX() < frame.width &&
           box.getMinY() < frame.height;
}

// The first label text under a node, itself included.
const engine::Label* firstLabel(const engine::Node& node)
{
    if (auto* label = dynamic_cast<const engine::Label*>(&node)) return label;
    for (engine::Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (const engine::Label* found = firstLabel(*child)) return found;
    }
    return nullptr;
}

class Walker
{
public:
    std::vector<ShownText> shown;

    // Children behind their parent first, then the parent, then the rest: the drawing order.
    void visit(const engine::Node& node, bool inEnabledMenu)
    {
        if (!node.isVisible()) return;
        if (auto* menu = dynamic_cast<const engine::Menu*>(&node))
            inEnabledMenu = menu->isEnabled();
        const auto& children = node.getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            visit(*children[i], inEnabledMenu);
        look(node, inEnabledMenu);
        for (; i < children.size(); ++i) visit(*children[i], inEnabledMenu);
    }

private:
    // A menu item shows the text of its first label; the label itself is listed too.
    void look(const engine::Node& node, bool inEnabledMenu)
    {
        if (node.getDisplayedOpacity() == 0) return;
        if (auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
            const engine::Label* label = firstLabel(node);
            if (!label) return;
            engine::Rect box = frameBox(node);
            if (onFrame(box))
                shown.push_back({label->getString(), box, inEnabledMenu && item->isEnabled()});
            return;
        }
        if (auto* label = dynamic_cast<const engine::Label*>(&node)) {
            engine::Rect box = frameBox(node);
            if (onFrame(box) && !label->getString().empty())
                shown.push_back({label->getString(), box, false});
        }
    }
};

const engine::TMXTiledMap* findMap(const engine::Node& node)
{
    if (!node.isVisible()) return nullptr;
    if (auto* map = dynamic_cast<const engine::TMXTiledMap*>(&node)) return map;
    for (engine::Node* child : node.getChildren())
        if (const engine::TMXTiledMap* map = findMap(*child)) return map;
    return nullptr;
}

} // namespace

std::vector<ShownText> shownTexts()
{
    Walker walker;
    if (engine::Scene* scene = engine::Director::shared().getRunningScene())
        walker.visit(*scene, false);
    return std::move(walker.shown);
}

std::optional<engine::Vec2> pointForText(const std::string& text)
{
    std::vector<ShownText> shown = shownTexts();
    const ShownText* label = nullptr;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (it->text != text) continue;
        if (it->button) return engine::Vec2(it->frame.getMidX(), it->frame.getMidY());
        if (!label) label = &*it;
    }
    if (!label) return std::nullopt;
    return engine::Vec2(label->frame.getMidX(), label->frame.getMidY());
}

std::optional<engine::Vec2> pointForCell(int column, int row, std::string& error)
{
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    const engine::TMXTiledMap* map = scene ? findMap(*scene) : nullptr;
    if (!map) {
        error = "no island map is on screen";
        return std::nullopt;
    }
    CCGrid& grid = CCGrid::sharedGrid();
    CMapGridCell* cell =
        grid.getCellAtGridPoint(engine::Vec2(static_cast<float>(column), static_cast<float>(row)));
    if (!cell) {
        error = "the island has no cell " + std::to_string(column) + " " + std::to_string(row);
        return std::nullopt;
    }
    engine::Vec2 centre;
    std::vector<engine::Vec2> corners = grid.getCellCorners(cell);
    for (const engine::Vec2& corner : corners) centre = centre + corner;
    centre = centre * (1.f / static_cast<float>(corners.size()));
    return toFrame(map->convertToWorldSpace(centre));
}

} // namespace driver
