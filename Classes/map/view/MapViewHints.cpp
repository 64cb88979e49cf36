// Where the island view puts quest and tutorial hints; the choice itself is MapHintPlacement's.
#include <algorithm>

#include "engine/base/Director.h"
#include "interface/controller/InterfaceController.h"
#include "interface/widgets/ShadowLayer.h"
#include "map/controller/MapController.h"
#include "map/grid/CCGrid.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/view/MapView.h"
#include "voyages/tutorial/TutorialController.h"

using engine::Size;
using engine::Vec2;

// Carries out the placement's choices on the real island.
class MapView::HintActions : public HintPlacementActions
{
public:
    // The object list is held by reference, not copied, so it must outlive these actions and keep
    // its order while a hint is placed. Each index the placement hands back is a position in this
    // list.
    HintActions(MapView& view, const std::vector<engine::Ref<CMapObjectStatic>>& objects)
        : view_(view),
          objects_(objects)
    {}

    void addHintArrow(size_t index, bool withFocus) override
    {
        view_.addHintArrowToObject(objects_[index].get(), withFocus);
    }
    void scrollCameraTo(const Vec2& point, float seconds) override
    {
        view_.autoscrollToMapPos(point, seconds);
    }
    bool showHintOnLockedArea(int areaIndex) override
    {
        return MapController::sharedController()->showHintOnLockedArea(areaIndex);
    }
    void setTutorialDelegate(size_t index) override
    {
        // An index past the end of the list is ignored, so no delegate is added for it.
        if (index < objects_.size())
            TutorialController::addDelegate(objects_[index]->getTutorialDelegate());
    }
    void showShopButtonHint() override
    {
        InterfaceController::sharedController()->showHintAtShopButton(true);
    }
    void showFocus(const Vec2& point, float radius) override
    {
        // The point and radius are remembered in map units because the camera may move while the
        // focus is up; onEventMapTransformed projects them again on each camera change, as long as
        // the focus is in map mode.
        view_.focusPosition_ = point;
        view_.focusRadius_ = radius;
        CFocusController& focus = CFocusController::sharedController();
        focus.showFocus(kFocusModeMap);
        focus.setFocusPos(view_.convertMapToScreenPos(point));
        focus.setFocusRadius(radius);
    }

private:
    MapView& view_;
    const std::vector<engine::Ref<CMapObjectStatic>>& objects_;
};

// Gives exactly one entry per model object and skips none, so an index into the result is also an
// index into the model's list. HintActions depends on that match; filtering here would put arrows
// on the wrong buildings.
std::vector<HintCandidate> MapView::describeObjectsForHints() const
{
    std::vector<HintCandidate> described;
    if (!model_) return described;
    CCGrid& grid = CCGrid::sharedGrid();
    for (const auto& object : model_->getObjects()) {
        HintCandidate hint;
        hint.objectId = object->getObjectID();
        hint.grade = object->getObjectGrade();
        hint.buildType = object->getBuildType();
        // The value is cast straight across, so both enumerations must keep the same numbers.
        hint.runningAction = static_cast<HintCandidate::ActionKind>(object->getActiveActionType());
        hint.hasDealRevenue = !object->getDealRevenue().empty();
        hint.beingPlaced = object->getTag() == kMapObjectTagBuild;
        const CMapGridCell* anchor =
            grid.getCellAtGridPoint(Vec2(static_cast<float>(object->getObjectGridX()),
                                         static_cast<float>(object->getObjectGridY())));
        // With no cell under the anchor the object counts as unlocked and its area index is 0, so
        // those two fields mean something only when anchorExists is true.
        hint.anchorExists = anchor != nullptr;
        hint.anchorLocked = anchor && anchor->isLocked;
        hint.lockedAreaIndex = anchor ? anchor->lockedAreaIndex : 0;
        hint.rect = object->getObjectRect();
        hint.center = object->getObjectCenter();
        described.push_back(hint);
    }
    return described;
}

int MapView::showHintAtObjects(const HintTask& task)
{
    if (!model_ || !mapParallax_) return 0;
    const std::vector<HintCandidate> objects = describeObjectsForHints();
    const float contentScale = engine::Director::shared().getContentScaleFactor();
    // The visible size in map units is the screen divided by both scales: 2048 wide at content
    // scale 2 and zoom 2 shows 2048 / 4 = 512. The centre below is divided by the content scale
    // alone, as convertScreenToMapPos takes it on into map coordinates.
    const float scale = mapParallax_->getScale() * contentScale;
    const Size viewSize(screenSize_.width / scale, screenSize_.height / scale);
    const Vec2 centre = convertScreenToMapPos(
        Vec2(screenSize_.width * 0.5f / contentScale, screenSize_.height * 0.5f / contentScale));
    HintActions actions(*this, model_->getObjects());
    return MapHintPlacement::showHintAtObjects(task, &objects, viewSize, centre, actions);
}

int MapView::showTutorialHint(int taskType, const std::vector<int>& objectIds,
                              const std::vector<Vec2>& tiles)
{
    if (!model_) return 0;
    const auto& placed = model_->getObjects();
    // Compares by address and answers -1 for an object the model does not list.
    auto indexOf = [&placed](const CMapObjectStatic* object) {
        for (size_t i = 0; i < placed.size(); ++i)
            if (placed[i].get() == object) return static_cast<int>(i);
        return -1;
    };
    CCGrid& grid = CCGrid::sharedGrid();
    // A building covers several cells, so it turns up once per cell; only its first appearance
    // counts. Cells leading to objects 3, 3, 1, 3 give the scan order 3, 1.
    std::vector<size_t> scanOrder;
    for (const CMapGridCell* cell : grid.getCellsByType(kGridCellsOccupied, nullptr)) {
        const int index = indexOf(cell->mapObject);
        // The sign is tested before the cast, since -1 as size_t would become a huge index.
        if (index >= 0 &&
            std::find(scanOrder.begin(), scanOrder.end(), size_t(index)) == scanOrder.end())
            scanOrder.push_back(static_cast<size_t>(index));
    }
    auto objectAtTile = [&](const Vec2& tile) {
        const CMapGridCell* cell = grid.getCellAtGridPoint(tile);
        return cell ? indexOf(cell->mapObject) : -1;
    };
    const std::vector<HintCandidate> objects = describeObjectsForHints();
    const std::vector<size_t> marked =
        MapHintPlacement::selectTutorialObjects(objectIds, tiles, objectAtTile, objects, scanOrder);
    HintActions actions(*this, placed);
    return MapHintPlacement::showTutorialHint(taskType, marked, objects, actions);
}

void MapView::showHintAtPort()
{
    // Without a port there is neither an arrow nor a camera move.
    if (!portObject_) return;
    addHintArrowToObject(portObject_.get(), false);
    autoscrollToMapPos(portObject_->getObjectCenter(), MapHintPlacement::kPortScrollSeconds);
}

void MapView::addHintArrowToObject(CMapObjectStatic* object, bool withFocus)
{
    if (object) object->addHintArrow(withFocus);
}
