// The island view's touches, its drawing order and what follows the camera.
#include <algorithm>
#include <cmath>

#include "core/common/GameFunctions.h"
#include "core/sound/SoundManager.h"
#include "core/tables/params/CDTMainState.h"
#include "engine/base/Director.h"
#include "interface/controller/InterfaceController.h"
#include "interface/hud/InterfaceView.h"
#include "interface/widgets/ShadowLayer.h"
#include "map/controller/MapController.h"
#include "map/grid/CCGrid.h"
#include "map/icons/FloatingIconsController.h"
#include "map/objects/live/CMapObjectLive.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/state/MapObjectStateController.h"
#include "map/state/MapStateController.h"
#include "map/view/MapView.h"
#include "voyages/tutorial/TutorialController.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

void MapView::onTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    handleTouchesBegan(touches);
}

void MapView::onTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    handleTouchesMoved(touches);
}

void MapView::onTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    handleTouchesEnded(touches);
}

// A cancelled touch lets the camera finish its gesture but taps nothing.
void MapView::onTouchesCancelled(const std::vector<engine::Touch*>& touches)
{
    if (mapParallax_) mapParallax_->handleTouchesEnded(touches);
    releaseTouchedObject();
}

// Offers a new touch in a fixed order: the map window, the camera, the traders' ship, then one map
// object. The object that accepts is kept in touchedObject_ until the touch ends or is cancelled.
void MapView::handleTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    // The answer is not used, so the touch that closes the window also goes on to the island.
    if (viewObserver_) viewObserver_->closeMapWindow();
    if (!mapParallax_ || !map_) return;
    if (mapParallax_->handleTouchesBegan(touches)) return;
    if (touches.size() != 1) return;
    engine::Touch* touch = touches.front();
    // The ship only hears of the touch and does not claim it, so an object can still take the same
    // one.
    if (tradeShip_) tradeShip_->onTouchBegan(map_->convertToNodeSpace(touch->getLocation()));
    // An object already held keeps the touch until it is released; a further finger cannot replace
    // it.
    if (touchedObject_) return;

    CMapObject* taker = nullptr;
    // During an edit only the edited object's own box is tested, in its local space, so its
    // position and scale need no extra handling. A touch outside it takes nothing, and the drag
    // that follows moves the camera.
    if (CMapObjectStatic* edited = MapObjectStateController::getActiveObject()) {
        const Vec2 local = edited->convertToNodeSpace(touch->getLocation());
        const Size size = edited->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) taker = edited;
    } else {
        const bool editing = MapStateController::getActiveState() != kMapStateNone;
        // This is a copy of the child list, so a handler that adds, removes or reorders children
        // does not break the loops over it.
        const std::vector<engine::Node*> children = map_->getChildren();
        // A bubble floats over the island: a tap on it is meant for its building, even where
        // the bubble stands over a settler or a neighbour's picture.
        for (auto it = children.rbegin(); it != children.rend() && !editing && !taker; ++it) {
            auto* object = dynamic_cast<CMapObjectStatic*>(*it);
            if (object && object->isVisible() && object->bubbleTakesTouch(touch)) taker = object;
        }
        // Walks from the last child to the first, so that of two overlapping objects the one drawn
        // on top is asked first. While a mode runs the cast lets only static objects through.
        for (auto it = children.rbegin(); it != children.rend() && !taker; ++it) {
            CMapObject* object =
                editing ? dynamic_cast<CMapObjectStatic*>(*it) : dynamic_cast<CMapObject*>(*it);
            if (object && object->isVisible() && object->onTouchBegan(touch)) taker = object;
        }
    }
    if (!taker) return;
    touchedObject_ = taker;
    // Keeps the gap between object and finger so the object does not jump under the finger when
    // dragged. An object at (300, 200) touched at (280, 190) gives (20, 10); a finger moved to
    // (400, 250) then puts it at (420, 260).
    parameterPoint_ = taker->getPosition() - convertScreenToMapPos(touch->getLocation());
}

void MapView::handleTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    // Only a static object in its build or move state follows the finger. With nothing held the
    // cast gives null, and that case, like several fingers or any other object, goes to the
    // camera.
    auto* dragged = dynamic_cast<CMapObjectStatic*>(touchedObject_.get());
    if (touches.size() == 1 && dragged &&
        (dragged->getCurrentState() == kMapObjectStateBuild ||
         dragged->getCurrentState() == kMapObjectStateMove)) {
        dragged->setPosition(convertScreenToMapPos(touches.front()->getLocation()) +
                             parameterPoint_);
        return;
    }
    if (mapParallax_) mapParallax_->handleTouchesMoved(touches);
}

void MapView::handleTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    // When the camera claims the end of the gesture, or several fingers lift together, the held
    // object is let go without a tap.
    if (!mapParallax_ || mapParallax_->handleTouchesEnded(touches) || touches.size() != 1) {
        releaseTouchedObject();
        return;
    }
    engine::Touch* touch = touches.front();
    if (tradeShip_ && map_)
        tradeShip_->onTouchEnded(map_->convertToNodeSpace(touch->getLocation()));
    // The local reference keeps the object alive through its own tap handler, which could remove
    // it from the island. Releasing the member first means that no early return below leaves an
    // object held.
    engine::Ref<CMapObject> touched = touchedObject_;
    releaseTouchedObject();
    if (!touched) return;
    if (auto* object = dynamic_cast<CMapObjectStatic*>(touched.get())) {
        if (MapStateController::getActiveState() == kMapStateNone) {
            // In the tutorial both the object and the tile of its anchor must be allowed; a
            // refused tap changes nothing, so a focus being shown stays up.
            if (TutorialController::active() &&
                (!TutorialController::objectAllowed(object->getObjectID()) ||
                 !TutorialController::tileAvailable(
                     engine::Vec2(static_cast<float>(object->getObjectGridX()),
                                  static_cast<float>(object->getObjectGridY())))))
                return;
            CFocusController& focus = CFocusController::sharedController();
            if (focus.getActiveFocusMode() != kFocusModeNone) focus.hideFocus();
            object->onTouchEnded(touch);
        } else if (!MapObjectStateController::getActiveObject()) {
            // While a mode runs, a tap selects the object for that mode instead of opening it, and
            // only if no other object is active yet.
            MapObjectStateController::setActiveObject(object);
        }
    } else {
        touched->onTouchEnded(touch);
    }
}

void MapView::releaseTouchedObject()
{
    touchedObject_ = nullptr;
}

// With k = 1 this comes to 230·|y| + 10·|x| + 3450, so cell (2, 3) gives 690 + 20 + 3450 = 4160.
// One row weighs as much as 23 columns, and signs are dropped, so mirrored cells share an order.
int MapView::calculateZOrder(int x, int k, int y)
{
    const int ax = std::abs(x);
    return (5 * std::abs(y) - 1) * 46 + (5 * ax + 3496) * std::abs(k) + 5 * ax;
}

// The branches join into three bands: up to about 0.85 gives 2, from there to 1.5 gives 0, and
// above that gives 1. So 0.8 gives 2, 0.9 gives 0 and 1.6 gives 1.
int MapView::hudScaleModeForZoom(float scale)
{
    if (scale < 0.7f) return 2;
    if (scale <= 1.0f) return scale - 0.7f > 0.15f ? 0 : 2;
    return scale - 1.0f > 0.5f ? 1 : 0;
}

int MapView::floraGrowthCount(double elapsed, int period)
{
    // Also covers a clock that was set back, where elapsed is negative, and a zero period, which
    // would divide by zero. Otherwise only whole periods count: 20000 s at 7200 s gives 2.
    if (period <= 0 || elapsed < period) return 0;
    return static_cast<int>(std::floor(elapsed / period));
}

Rect MapView::visibleMapRect() const
{
    const Size window = engine::Director::shared().getWinSize();
    const Vec2 a = convertScreenToMapPos(Vec2::ZERO);
    const Vec2 b = convertScreenToMapPos(Vec2(window.width, window.height));
    // The two screen corners may map in either order on each axis, so the smaller coordinate
    // becomes the origin and the size is taken without its sign.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Objects off screen are hidden; the rest sort by their cell, so that what stands lower on the
// island draws over what stands behind it.
void MapView::mapObjectsReorder()
{
    if (!map_) return;
    const Rect visible = visibleMapRect();
    // Works on a copy, since reorderChild changes the map's own list during the loop.
    const std::vector<engine::Node*> children = map_->getChildren();
    for (engine::Node* child : children) sortChild(child, visible);
}

void MapView::sortChild(engine::Node* child, const Rect& visible)
{
    int z = 0;
    if (auto* object = dynamic_cast<CMapObjectStatic*>(child)) {
        const bool shown = object->isInRect(visible);
        object->setVisible(shown);
        // A hidden object keeps its old order; it is sorted in the same pass that shows it again.
        if (!shown) return;
        // An object being built or moved is drawn above everything sorted here, whatever cell it
        // stands over.
        if (object->getCurrentState() != kMapObjectStateNone) {
            z = kMapZOrderEdited;
        } else if (object->getBuildType() == kObjectTypeRoad) {
            z = kMapZOrderRoad;
        } else {
            const int tag = object->getTag();
            // Static objects with other tags keep the order they were given when added.
            if (tag != kMapChildTagPlaced && tag != kMapChildTagLockFence &&
                tag != kMapChildTagWalker)
                return;
            const Vec2 g = CCGrid::sharedGrid().convertMapToGridPos(object->getPosition());
            z = calculateZOrder(static_cast<int>(g.x), 1, static_cast<int>(g.y));
        }
    } else if (auto* walker = dynamic_cast<CMapObjectLive*>(child)) {
        const Size size(walker->getContentSize().width * walker->getScaleX(),
                        walker->getContentSize().height * walker->getScaleY());
        // The position marks the anchor, so the box starts an anchor's share of the scaled size
        // before it. A 100x80 walker at scale 0.5, anchor (0.5, 0) and position (300, 200) covers
        // 50x40 from (275, 200).
        const Vec2 origin(walker->getPosition().x - walker->getAnchorPoint().x * size.width,
                          walker->getPosition().y - walker->getAnchorPoint().y * size.height);
        const Rect box(origin.x, origin.y, size.width, size.height);
        const bool shown = box.getMaxX() >= visible.getMinX() &&
                           box.getMinX() <= visible.getMaxX() &&
                           box.getMaxY() >= visible.getMinY() && box.getMinY() <= visible.getMaxY();
        walker->setVisible(shown);
        if (!shown) return;
        const Vec2 g = CCGrid::sharedGrid().convertMapToGridPos(walker->getPosition());
        const int gridZ = calculateZOrder(static_cast<int>(g.x), 1, static_cast<int>(g.y));
        switch (walker->getTag()) {
        case kMapChildTagPlaced:
        case kMapChildTagLockFence:
        case kMapChildTagWalker:
            z = gridZ;
            break;
        case kMapChildTagSettler:
            // Columns are 10 apart, so 5 more puts a settler in front of what stands in its own
            // cell but behind the next column.
            z = gridZ + 5;
            break;
        case kMapChildTagAlbatross:
            z = kMapZOrderFlying;
            break;
        default:
            return;
        }
    } else {
        return;
    }
    // Runs for every child in each pass, so the map is asked to reorder only when the order has
    // really changed.
    if (child->getLocalZOrder() != z) map_->reorderChild(child, z);
}

void MapView::onEventMapTransformed()
{
    if (!mapParallax_) return;
    const float scale = mapParallax_->getScale();
    const auto mode = static_cast<kScaleMode>(hudScaleModeForZoom(scale));
    InterfaceView* hud = InterfaceController::sharedController()->getView();
    // The camera reports changes continually during a pinch, so the HUD is touched only when its
    // zoom state differs.
    if (hud && hud->getScaleMode() != mode) hud->updateScaleItems(mode);
    CSoundManager::shared()->setDistanceFactor(scale);
    CFocusController& focus = CFocusController::sharedController();
    if (focus.getActiveFocusMode() == kFocusModeMap) {
        focus.setTargetFocusRadius(scale * focusRadius_);
        focus.setTargetFocusPos(convertMapToScreenPos(focusPosition_));
    }
    // Icons get the inverse of the zoom, which cancels it: at 0.5 the factor is 2. The test keeps
    // a zero scale out of the division.
    if (scale > 0) FloatingIconsController::sharedController().setScaleFactor(1 / scale);
    MapController::setScaleFactor(scale);
}

// Flora grows back while the player is away, once per period that passed, but not during the
// tutorial or an edit.
void MapView::refreshFlora()
{
    if (!TutorialController::tutorialCompleted()) return;
    // growFlora calls the observer without checking it, so the check belongs here. Skipping leaves
    // the stored times alone, and the time spent in an edit still counts later.
    if (MapStateController::getActiveState() != kMapStateNone || !viewObserver_) return;
    const int now = getCurrentUnixTime();
    growFlora("garbage_generation_time", kGarbagePeriod, &MapViewDelegate::generateGarbage, now);
    growFlora("tree_generation_time", kTreePeriod, &MapViewDelegate::generateTree, now);
    growFlora("plant_generation_time", kPlantPeriod, &MapViewDelegate::generatePlant, now);
}

void MapView::growFlora(const char* key, int period, void (MapViewDelegate::*generate)(), int now)
{
    const int stored = CDTMainState::getValueForKey(key);
    // With no stored time yet, the clock only starts and nothing grows.
    if (stored <= 0) {
        CDTMainState::setValueForKey(key, now);
        return;
    }
    const int count = floraGrowthCount(now - stored, period);
    // The stored time stays as it is, so that short intervals add up to a full period.
    if (count == 0) return;
    for (int i = 0; i < count; ++i) (viewObserver_->*generate)();
    // Counting restarts from now, so the unfinished part is dropped: after 20000 s at 7200 s, two
    // trees grow and 5600 s are not carried over.
    CDTMainState::setValueForKey(key, now);
}
