#include "SceneQuery.h"

#include <algorithm>
#include <glm/vec4.hpp>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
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
#include "interface/widgets/ShadowLayer.h"
#include "map/controller/MapController.h"
#include "map/grid/CCGrid.h"
#include "map/icons/CMapObjectLiveCloud.h"
#include "map/objects/base/CMapObject.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"
#include "map/view/MapModel.h"
#include "voyages/hints/CHintController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/quests/column/QuestMenuItem.h"
#include "voyages/worldmap/view/SpotNodes.h"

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

// Frame pixels back to scene points, where touches land.
engine::Vec2 toScene(const engine::Vec2& pixel)
{
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    if (!view) return pixel;
    const engine::Rect& port = view->getViewPortRect();
    float height = view->getDesignResolutionSize().height;
    return {(pixel.x - port.origin.x) / view->getScaleX(),
            height - (pixel.y - port.origin.y) / view->getScaleY()};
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

// The picture file a sprite draws: its own file, or the picture packed where it draws from a
// shared sheet.
std::string pictureOf(const engine::Sprite& sprite)
{
    const std::string packed = engine::SpriteFrameCache::shared().getPackedPictureAt(
        sprite.getTexture(), sprite.getTextureRect());
    if (!packed.empty()) return packed;
    return engine::TextureCache::shared().getKeyForTexture(sprite.getTexture());
}

// The picture file that the first sprite under a node draws, itself included; "" for none. A
// sprite that draws nothing itself (a stretchable button) shows the pictures of its parts.
std::string firstPicture(const engine::Node& node)
{
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture())
        return pictureOf(*sprite);
    for (engine::Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        std::string found = firstPicture(*child);
        if (!found.empty()) return found;
    }
    return {};
}

// Every picture file drawn under a node, itself included, in drawing order.
void allPictures(const engine::Node& node, std::vector<std::string>& into)
{
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture())
        into.push_back(pictureOf(*sprite));
    for (engine::Node* child : node.getChildren())
        if (child->isVisible()) allPictures(*child, into);
}

// The pictures a button shows: its own first one, else those of the node it stands for (the
// HUD's options column lays bare touch areas over pictures kept elsewhere in the scene).
std::vector<std::string> buttonPictures(const engine::MenuItem& item)
{
    std::vector<std::string> files;
    if (std::string own = firstPicture(item); !own.empty())
        files.push_back(own);
    else if (auto* shown = dynamic_cast<const engine::Node*>(item.getUserObject()))
        allPictures(*shown, files);
    return files;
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
    std::vector<const CWorldMapSpotNode*> spots;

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
        if (auto* spot = dynamic_cast<const CWorldMapSpotNode*>(&node)) spots.push_back(spot);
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

// While the focus shadow lets only the hint's own buttons take touches, no other can be pressed.
bool passesFocus(const engine::MenuItem* item)
{
    if (CFocusController::sharedController().getActiveFocusMode() == kFocusModeNone) return true;
    const auto& allowed = CHintController::sharedController().getTouchTargetItems();
    return allowed.empty() ||
           std::any_of(allowed.begin(), allowed.end(),
                       [item](const engine::Ref<engine::MenuItem>& one) { return one == item; });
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

std::vector<engine::Rect> shownButtons()
{
    std::vector<engine::Rect> boxes;
    for (const ShownButton& button : walkScene().buttons) boxes.push_back(button.frame);
    return boxes;
}

engine::Rect frameBoxOf(const engine::Node& node)
{
    return frameBox(node);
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

std::optional<engine::Vec2> pointForPicture(const std::string& picture, int nth)
{
    Walker walker = walkScene();
    auto draws = [&](const engine::MenuItem& item) {
        for (const std::string& file : buttonPictures(item))
            if (file.size() >= picture.size() &&
                file.compare(file.size() - picture.size(), picture.size(), picture) == 0 &&
                (file.size() == picture.size() || file[file.size() - picture.size() - 1] == '/'))
                return true;
        return false;
    };
    for (auto it = walker.buttons.rbegin(); it != walker.buttons.rend(); ++it)
        if (draws(*it->item) && --nth == 0) return centreOf(it->frame);
    return std::nullopt;
}

std::vector<std::string> shownButtonPictures()
{
    Walker walker = walkScene();
    std::vector<std::string> pictures;
    for (auto it = walker.buttons.rbegin(); it != walker.buttons.rend(); ++it) {
        std::string names;
        for (const std::string& file : buttonPictures(*it->item))
            names += (names.empty() ? "" : "+") + file.substr(file.find_last_of('/') + 1);
        pictures.push_back(names);
    }
    return pictures;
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
    // What the arrow shows is the node that holds it, a building of the island however large; on
    // any other holder as large as the frame (a sea chart) it is one of the holder's other
    // children, a spot the arrow stands over.
    std::vector<engine::Rect> targets;
    if (const engine::Node* holder = arrow.getParent()) {
        const engine::Rect holderBox = frameBox(*holder);
        if (!backdrop(holderBox) || dynamic_cast<const CMapObject*>(holder)) {
            targets.push_back(holderBox);
        } else {
            for (const engine::Node* child : holder->getChildren()) {
                if (child == &arrow || !child->isVisible() || child->getDisplayedOpacity() == 0)
                    continue;
                const engine::Rect box = frameBox(*child);
                if (!backdrop(box)) targets.push_back(box);
            }
        }
    }
    const engine::Rect* target = nullptr;
    std::optional<engine::Vec2> firstIn, lastIn;
    // Once inside the target the finger goes on until it leaves it, within the frame.
    const float farthest = reach + 4096;
    for (float d = 1; d <= (firstIn ? farthest : reach); d += 1) {
        const engine::Vec2 at = from + step * d;
        for (auto it = walker.buttons.rbegin(); it != walker.buttons.rend(); ++it)
            if (it->frame.containsPoint(at) && !backdrop(it->frame) && passesFocus(it->item))
                return centreOf(it->frame);
        if (!target)
            for (const engine::Rect& box : targets)
                if (box.containsPoint(at)) {
                    target = &box;
                    break;
                }
        if (target && target->containsPoint(at)) {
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

namespace {

// Whether the object's picture takes a finger at this frame point.
bool takesTouch(const CMapObjectStatic& object, const engine::Vec2& pixel)
{
    engine::Touch touch(0, toScene(pixel));
    return object.checkTouchOnSprite(&touch);
}

// Drawn over `object`: a later sibling, or one of a higher z among the same parent's children.
bool drawnOver(const CMapObjectStatic& other, const CMapObjectStatic& object)
{
    if (&other == &object || other.getParent() != object.getParent() || !other.isVisible())
        return false;
    if (other.getLocalZOrder() != object.getLocalZOrder())
        return other.getLocalZOrder() > object.getLocalZOrder();
    const auto& siblings = object.getParent()->getChildren();
    return std::find(siblings.begin(), siblings.end(), &other) >
           std::find(siblings.begin(), siblings.end(), &object);
}

// Beyond the frame's middle three fifths a thing may hide under the HUD's corners: the drag
// that brings it to the middle.
std::optional<engine::Vec2> panTowards(const engine::Vec2& centre)
{
    const engine::Size frame = engine::Director::shared().getOpenGLView()->getFrameSize();
    const engine::Vec2 middle(frame.width / 2, frame.height / 2);
    if (std::abs(centre.x - middle.x) <= 0.3f * frame.width &&
        std::abs(centre.y - middle.y) <= 0.3f * frame.height)
        return std::nullopt;
    return middle - centre;
}

bool namedAs(int objectId, const std::string& name)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    return info && info->adminName == name;
}

// A settler walks about the island: a player taps the bubble over one that asks for a small
// trade, the one nearest the middle. Empty while no settler shows a bubble.
ObjectTarget findSettlerBubble(std::string& error)
{
    const engine::Size frame = engine::Director::shared().getOpenGLView()->getFrameSize();
    const engine::Vec2 middle(frame.width / 2, frame.height / 2);
    std::optional<engine::Vec2> nearest;
    for (const auto& settler : SettlersController::sharedController().getSettlers()) {
        const CMapObjectLiveCloud* cloud = settler->getCloud();
        if (!settler->isVisible() || !cloud || !cloud->isVisible() ||
            cloud->getState() != CMapObjectLiveCloud::kStateShown)
            continue;
        const engine::Vec2 centre = centreOf(frameBox(*cloud));
        if (!nearest || (centre - middle).length() < (*nearest - middle).length()) nearest = centre;
    }
    if (!nearest) {
        error = "no settler shows a bubble";
        return {};
    }
    if (std::optional<engine::Vec2> pan = panTowards(*nearest)) return {std::nullopt, pan};
    return {nearest, std::nullopt};
}

} // namespace

ObjectTarget findObject(const std::string& name, std::string& error)
{
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    // The sea chart's spots take a tap anywhere on them. One at the chart's edge may stay cut
    // by the frame however far the map is dragged, so the tap goes to the middle of what shows.
    Walker walker = walkScene();
    for (const CWorldMapSpotNode* spot : walker.spots) {
        if (!namedAs(spot->getObjectID(), name) || spot->getDisplayedOpacity() == 0) continue;
        const engine::Rect box = frameBox(*spot);
        std::optional<engine::Vec2> where;
        if (view && onFrame(box)) {
            const engine::Size frame = view->getFrameSize();
            const float left = std::max(box.getMinX(), 0.f);
            const float top = std::max(box.getMinY(), 0.f);
            const float right = std::min(box.getMaxX(), frame.width);
            const float bottom = std::min(box.getMaxY(), frame.height);
            where = engine::Vec2((left + right) / 2, (top + bottom) / 2);
        }
        return {where, panTowards(centreOf(box))};
    }

    MapModel* model =
        MapController::sceneLoaded() ? MapController::sharedController()->getModel() : nullptr;
    if (!view || !model || !islandShown()) {
        error = "no island map is on screen";
        return {};
    }
    if (name == "settler") return findSettlerBubble(error);
    const engine::Size frame = view->getFrameSize();
    const engine::Vec2 middle(frame.width / 2, frame.height / 2);
    const CMapObjectStatic* nearest = nullptr;
    engine::Rect nearestBox;
    for (const auto& object : model->getObjects()) {
        // The map hides what lies off the frame, so a hidden object is no reason to look on.
        if (!namedAs(object->getObjectID(), name)) continue;
        const engine::Node* picture = object->getSprite();
        engine::Rect box = frameBox(picture ? *picture : *object);
        // One that takes touches (an obstacle being cleared does not) before the nearer one.
        const bool better =
            !nearest || (object->getTouchEnabled() && !nearest->getTouchEnabled()) ||
            (object->getTouchEnabled() == nearest->getTouchEnabled() &&
             (centreOf(box) - middle).length() < (centreOf(nearestBox) - middle).length());
        if (better) nearest = object.get(), nearestBox = box;
    }
    if (!nearest) {
        // The kinds that can be tapped, to help the script's writer.
        std::vector<std::string> kinds;
        for (const auto& object : model->getObjects()) {
            const ObjectInfo* info = ManagerObject::getObjectInfo(object->getObjectID());
            if (info && std::find(kinds.begin(), kinds.end(), info->adminName) == kinds.end())
                kinds.push_back(info->adminName);
        }
        error = "neither the island nor the sea chart shows a " + name + " to tap (it has";
        for (const std::string& kind : kinds) error += " " + kind;
        error += ")";
        return {};
    }
    // Where the object stands decides the scrolling: a picture the map has hidden for lying off
    // the frame need not be placed.
    const engine::Vec2 standing = centreOf(frameBox(*nearest));
    if (std::optional<engine::Vec2> pan = panTowards(standing)) return {std::nullopt, pan};
    // A bubble over the object (a yield to collect) is what a player taps.
    if (const FloatingIcon* icon = nearest->getFloatingIcon(); icon && icon->isVisible())
        return {centreOf(frameBox(*icon)), std::nullopt};
    const engine::Vec2 centre = centreOf(nearestBox);
    auto covered = [&](const engine::Vec2& at) {
        for (const ShownButton& button : walker.buttons)
            if (button.frame.containsPoint(at) && !backdrop(button.frame)) return true;
        for (const auto& other : model->getObjects())
            if (drawnOver(*other, *nearest) && takesTouch(*other, at)) return true;
        return false;
    };
    // Points of a grid over the picture, nearest its middle first.
    constexpr int kSteps = 12;
    std::vector<engine::Vec2> points;
    for (int i = 1; i < kSteps; ++i)
        for (int j = 1; j < kSteps; ++j)
            points.emplace_back(nearestBox.getMinX() + nearestBox.size.width * i / kSteps,
                                nearestBox.getMinY() + nearestBox.size.height * j / kSteps);
    std::stable_sort(points.begin(), points.end(),
                     [&](const engine::Vec2& a, const engine::Vec2& b) {
                         return (a - centre).length() < (b - centre).length();
                     });
    for (const engine::Vec2& at : points)
        if (at.x > 0 && at.y > 0 && at.x < frame.width && at.y < frame.height &&
            takesTouch(*nearest, at) && !covered(at))
            return {at, std::nullopt};
    error = "every part of the " + name + " on screen is covered";
    return {};
}

bool resolveGameText(std::string& text, std::string& error)
{
    if (text.size() < 2 || text[0] != '@') return true;
    const size_t slash = text.find('/');
    const std::string group = slash == std::string::npos ? "" : text.substr(1, slash - 1);
    const std::string key = text.substr(slash == std::string::npos ? 1 : slash + 1);
    static const char kNone[] = "";
    const char* found = getLocalizedText(key.c_str(), group.c_str(), kNone);
    if (found == kNone) {
        error = "the game has no text " + text;
        return false;
    }
    text = found;
    return true;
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

std::optional<engine::Vec2> pointForObjectCell(const std::string& name, std::string& error)
{
    MapModel* model =
        MapController::sceneLoaded() ? MapController::sharedController()->getModel() : nullptr;
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    if (!view || !model || !islandShown()) {
        error = "no island map is on screen";
        return std::nullopt;
    }
    const engine::Size frame = view->getFrameSize();
    const engine::Vec2 middle(frame.width / 2, frame.height / 2);
    std::optional<engine::Vec2> nearest;
    for (const auto& object : model->getObjects()) {
        if (!namedAs(object->getObjectID(), name)) continue;
        std::optional<engine::Vec2> point =
            pointForCell(object->getObjectGridX(), object->getObjectGridY(), error);
        if (point && (!nearest || (*point - middle).length() < (*nearest - middle).length()))
            nearest = point;
    }
    if (!nearest) error = "the island shows no " + name;
    return nearest;
}

} // namespace driver
