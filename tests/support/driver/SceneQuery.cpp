#include "SceneQuery.h"

#include <algorithm>
#include <glm/vec4.hpp>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "interface/dialogs/CDialogBase.h"
#include "map/controller/MapController.h"
#include "map/grid/CCGrid.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/quests/column/QuestMenuItem.h"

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

// The picture file that the first sprite under a node draws, itself included; "" for none.
std::string firstPicture(const engine::Node& node)
{
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        const std::string packed = engine::SpriteFrameCache::shared().getPackedPictureAt(
            sprite->getTexture(), sprite->getTextureRect());
        if (!packed.empty()) return packed;
        return engine::TextureCache::shared().getKeyForTexture(sprite->getTexture());
    }
    for (engine::Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        std::string found = firstPicture(*child);
        if (!found.empty()) return found;
    }
    return {};
}

// A button that a finger can press: an enabled item of an enabled menu, where it is drawn.
struct ShownButton
{
    const engine::MenuItem* item = nullptr;
    engine::Rect frame;
};

// Walks the running scene as it is drawn and notes what a player can see and touch.
class Walker
{
public:
    std::vector<ShownText> shown;
    std::vector<ShownButton> buttons;
    std::vector<const HintArrow*> arrows;
    std::vector<const CDialogBase*> dialogs;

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
        if (auto* dialog = dynamic_cast<const CDialogBase*>(&node)) dialogs.push_back(dialog);
        if (node.getDisplayedOpacity() == 0) return;
        if (auto* arrow = dynamic_cast<const HintArrow*>(&node)) {
            if (arrow->isAnimating()) arrows.push_back(arrow);
            return;
        }
        if (auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
            engine::Rect box = frameBox(node);
            if (!onFrame(box)) return;
            bool enabled = inEnabledMenu && item->isEnabled();
            if (enabled) buttons.push_back({item, box});
            if (const engine::Label* label = firstLabel(node))
                shown.push_back({label->getString(), box, enabled});
            return;
        }
        if (auto* label = dynamic_cast<const engine::Label*>(&node)) {
            engine::Rect box = frameBox(node);
            if (onFrame(box) && !label->getString().empty())
                shown.push_back({label->getString(), box, false});
        }
    }
};

Walker walkScene()
{
    Walker walker;
    if (engine::Scene* scene = engine::Director::shared().getRunningScene())
        walker.visit(*scene, false);
    return walker;
}

engine::Vec2 centreOf(const engine::Rect& box)
{
    return {box.getMidX(), box.getMidY()};
}

// Whether anything under the node still moves, fades or waits on an action.
bool settled(const engine::Node& node)
{
    if (node.getNumberOfRunningActions() > 0) return false;
    for (const engine::Node* child : node.getChildren())
        if (!settled(*child)) return false;
    return true;
}

const engine::Label* labelShowing(const engine::Node& node, const std::string& text)
{
    if (auto* label = dynamic_cast<const engine::Label*>(&node))
        if (label->getString() == text && label->getDisplayedOpacity() == 255) return label;
    for (const engine::Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (const engine::Label* found = labelShowing(*child, text)) return found;
    }
    return nullptr;
}

// A button as large as half the frame is a backdrop that closes a window, not a target.
bool backdrop(const engine::Rect& box)
{
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    if (!view) return false;
    engine::Size frame = view->getFrameSize();
    return box.size.width * box.size.height > 0.5f * frame.width * frame.height;
}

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
    return walkScene().shown;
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

std::optional<engine::Vec2> pointForPicture(const std::string& picture)
{
    Walker walker = walkScene();
    auto draws = [&](const engine::MenuItem& item) {
        std::string file = firstPicture(item);
        return file.size() >= picture.size() &&
               file.compare(file.size() - picture.size(), picture.size(), picture) == 0 &&
               (file.size() == picture.size() || file[file.size() - picture.size() - 1] == '/');
    };
    for (auto it = walker.buttons.rbegin(); it != walker.buttons.rend(); ++it)
        if (draws(*it->item)) return centreOf(it->frame);
    return std::nullopt;
}

// The arrow's tip is its anchor; from there the finger follows the way the arrow points, up to a
// few arrow lengths, and stops at the first button, or in the middle of the stretch that crosses
// the arrow's holder.
std::optional<engine::Vec2> pointForHint(std::string& error)
{
    Walker walker = walkScene();
    if (walker.arrows.empty()) {
        error = "no hint arrow is on screen";
        return std::nullopt;
    }
    const HintArrow& arrow = *walker.arrows.back();
    const engine::Size size = arrow.getContentSize();
    const engine::Vec2 tip = arrow.getAnchorPointInPoints();
    engine::Vec2 way;
    float length = size.height;
    switch (arrow.getDirection()) {
    case kHintArrowRight:
        way = {-1, 0}, length = size.width;
        break;
    case kHintArrowLeft:
        way = {1, 0}, length = size.width;
        break;
    case kHintArrowDown:
        way = {0, -1};
        break;
    case kHintArrowUp:
        way = {0, 1};
        break;
    }
    auto onFrameAt = [&](float distance) {
        glm::mat4 world = arrow.getNodeToWorldTransform();
        engine::Vec2 local = tip + way * distance;
        glm::vec4 p = world * glm::vec4(local.x, local.y, 0, 1);
        return toFrame({p.x, p.y});
    };
    const engine::Vec2 from = onFrameAt(0);
    const float pixels = std::max(1.f, (onFrameAt(length) - from).length());
    const engine::Vec2 step = (onFrameAt(length) - from) * (1 / pixels); // one frame pixel
    const float reach = 3 * pixels;
    const engine::Node* holder = arrow.getParent();
    const engine::Rect holderBox = holder ? frameBox(*holder) : engine::Rect();
    std::optional<engine::Vec2> firstIn, lastIn;
    // Once inside the holder the finger goes on until it leaves it, within the frame.
    const float farthest = reach + 4096;
    for (float d = 1; d <= (firstIn ? farthest : reach); d += 1) {
        const engine::Vec2 at = from + step * d;
        for (auto it = walker.buttons.rbegin(); it != walker.buttons.rend(); ++it)
            if (it->frame.containsPoint(at) && !backdrop(it->frame)) return centreOf(it->frame);
        if (holder && holderBox.containsPoint(at)) {
            if (!firstIn) firstIn = at;
            lastIn = at;
        } else if (firstIn) {
            break;
        }
    }
    if (firstIn) return (*firstIn + *lastIn) * 0.5f;
    return from + step * (pixels / 2);
}

std::optional<engine::Vec2> pointForQuest(int questNum)
{
    Walker walker = walkScene();
    for (auto it = walker.buttons.rbegin(); it != walker.buttons.rend(); ++it) {
        auto* quest = dynamic_cast<const QuestMenuItem*>(it->item);
        if (quest && quest->getQuestNum() == questNum) return centreOf(it->frame);
    }
    return std::nullopt;
}

std::optional<std::pair<const void*, int>> shownDialogLine()
{
    Walker walker = walkScene();
    const CDialogBase* dialog = walker.dialogs.empty() ? nullptr : walker.dialogs.back();
    if (!dialog || dialog->getDialogState() != kDialogStateShown) return std::nullopt;
    return std::pair<const void*, int>(dialog, dialog->getCurrentMessageIndex());
}

std::optional<engine::Vec2> pointForDialog(std::string& error)
{
    Walker walker = walkScene();
    const CDialogBase* dialog = walker.dialogs.empty() ? nullptr : walker.dialogs.back();
    if (!dialog) {
        error = "no dialog is on screen";
        return std::nullopt;
    }
    const CMessage* message = dialog->currentMessage();
    if (dialog->getDialogState() != kDialogStateShown || dialog->isDisabled() || !message ||
        !settled(*dialog)) {
        error = "the dialog on screen is still moving";
        return std::nullopt;
    }
    const engine::Label* line = labelShowing(*dialog, message->getText());
    if (!line) {
        error = "the dialog on screen shows no line of its own";
        return std::nullopt;
    }
    return centreOf(frameBox(*line));
}

bool islandShown()
{
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene && findMap(*scene) && MapController::sceneLoaded();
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
