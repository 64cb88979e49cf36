// How the map controller builds the island from its files and the save, locks and opens areas,
// regrows flora and points hints at what stands on the island.
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/sound/SoundManager.h"
#include "core/tables/island/MapLocks.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Label.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/widgets/ExtendableButton.h"
#include "map/controller/MapController.h"
#include "map/utils/MapUtils.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/hints/CHintController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/tutorial/TutorialController.h"

using engine::Vec2;

namespace {

// Both pier pictures stand on this one cell with this one anchor, so they lie exactly over each
// other and only their visibility tells them apart.
const Vec2 kPierCell(28, 66);
const Vec2 kPierAnchor(0.49f, 0.46f);
constexpr float kUnlockLabelSize = 9.0f;
// Applied to the label's width: a text 40 units wide gives the button an inner width of 60.
constexpr float kUnlockButtonWidthFactor = 1.5f;
constexpr float kLockedAreaHintScrollSeconds = 0.3f;
constexpr float kObjectHintScrollSeconds = 0.1f;

// Returns null when the grid gives no cell for the point, so the caller must test the result. The
// pointer is const because it serves only for reading; code that marks cells asks the grid itself.
const CMapGridCell* cellAt(int column, int row)
{
    return CCGrid::sharedGrid().getCellAtGridPoint(
        Vec2(static_cast<float>(column), static_cast<float>(row)));
}

// The centre of a polygon's area; the sum starts at 1, which moves it slightly, as the island has
// always placed its unlock buttons.
Vec2 unlockButtonPosition(const std::vector<Vec2>& points)
{
    // The shoelace sum: each c is twice the signed area of the triangle made by one edge and the
    // origin, so `area` gathers twice the polygon's area and the centre is the sum over 3 * area.
    // A square from (0, 0) to (10, 10) gives 3000 / (3 * 201), about 4.98 instead of 5.
    float sx = 0, sy = 0, area = 1;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = points[i];
        // The remainder closes the outline: after the last point comes the first one again.
        const Vec2& b = points[(i + 1) % n];
        const float c = a.x * b.y - b.x * a.y;
        sx += (a.x + b.x) * c;
        sy += (a.y + b.y) * c;
        area += c;
    }
    // The winding cancels out, since the sums and the area change sign together: the same square
    // walked the other way gives -3000 / (3 * -199), about 5.03.
    Vec2 position(sx / (3 * area), sy / (3 * area));
    if (position.x < 0) position = Vec2(-position.x, -position.y);
    return position;
}

} // namespace

// A config without a "waterTiles" list leaves the grid as it is.
void MapController::readWaterData()
{
    const engine::ValueMap config =
        engine::FileUtils::shared().getValueMapFromFile("configs/waterConfig.plist");
    if (const engine::Value* tiles = config.find("waterTiles"); tiles && tiles->isVector())
        CCGrid::sharedGrid().readTilesFromDictionary(tiles->asVector(), kCCMapGridCellTypeWater);
}

// Works in two passes: first it marks the cells of the areas still locked, then it puts the locks,
// fences and buttons on the map. It has to run before readSavedData, which reads isLocked to
// decide whether an object may stand on its cell.
void MapController::lockMap()
{
    engine::TMXTiledMap* map = view_ ? view_->getMap() : nullptr;
    std::vector<int> territories;
    ManagerObject::getObjectIDsByType(kObjectTypeTerritory, territories);
    std::vector<int> areas;
    for (int territory : territories) {
        const int area = getAreaIndex(territory);
        // Territories without a positive area number and areas already opened stay as they are.
        if (area <= 0 || !CDTMapLocksState::shared().isAreaLocked(area)) continue;
        const auto& cells = ManagerMapLockCells::sharedManager().getMapLockCells(area);
        for (const MapLockCellInfo& info : cells) {
            CMapGridCell* cell = CCGrid::sharedGrid().getCellAtGridPoint(
                Vec2(static_cast<float>(info.getGridX()), static_cast<float>(info.getGridY())));
            if (!cell) continue;
            cell->isLocked = true;
            cell->lockedAreaIndex = area;
        }
        // An area with no cells listed gets no lock, fence or button, because there is nothing on
        // the grid to open.
        if (!cells.empty()) areas.push_back(area);
    }
    // The cells are already marked here, so without a view or a model the areas are still locked
    // on the grid; just the nodes are left out.
    if (!map || !model_) return;
    for (int area : areas) {
        CCMapLock* lock = CCMapLock::create(area);
        if (!lock) continue;
        lock->setTag(kMapChildTagLockedArea);
        map->addChild(lock);
        // canUnlockArea and unlockArea look the lock up in the model, so an area missing there
        // could not be opened.
        model_->addMapLock(lock);
        // The fence pieces hang from the map itself, beside the lock and not under it.
        for (const auto& piece : lock->getFencePieces()) map->addChild(piece.get());
        createUnlockButtonForLock(lock);
    }
}

void MapController::createUnlockButtonForLock(CCMapLock* lock)
{
    engine::TMXTiledMap* map = view_ ? view_->getMap() : nullptr;
    const std::vector<Vec2>& points = lock->getBorderPoints();
    // Fewer than three border points enclose no area to centre the button on. Such an area has no
    // entry in unlockButtons_, so getUnlockButton returns null for it.
    if (!map || points.size() < 3) return;
    engine::Label* label = engine::Label::create(getLocalizedText("button_unlock", "map", ""),
                                                 kGameFont, kUnlockLabelSize);
    CExtendableButton* normal =
        CExtendableButton::create(false, kButtonTypeSmall, kButtonColorGreen);
    CExtendableButton* selected =
        CExtendableButton::create(true, kButtonTypeSmall, kButtonColorGreen);
    if (!label || !normal || !selected) return;
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(0.5f, -0.5f));
    // Both faces get the same width, taken from the translated text, so the button keeps its size
    // while it is pressed.
    const float innerWidth = label->getContentSize().width * kUnlockButtonWidthFactor;
    normal->setInnerWidth(innerWidth);
    selected->setInnerWidth(innerWidth);
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(normal, selected, nullptr, [this](engine::MenuItem* sender) {
            onUnlockAreaButtonPressed(sender);
        });
    if (!item) return;
    // The label belongs to the item and not to one of the two faces, so one label serves both the
    // normal and the pressed picture.
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(item->getContentSize().width * 0.5f, item->getContentSize().height * 0.5f);
    item->addChild(label);
    // The tag carries the area's number to onUnlockAreaButtonPressed, which reads it back to open
    // the right window.
    item->setTag(lock->getAreaID());
    item->setPosition(unlockButtonPosition(points));
    unlockButtons_[lock->getAreaID()] = item;
    // The menu is made with the first button and shared by the later ones. It sits at zero so that
    // a button's position is also a map position, which showHintOnLockedArea relies on when it
    // scrolls there.
    if (!unlockMenu_) {
        unlockMenu_ = engine::Menu::create();
        unlockMenu_->setPosition(Vec2::ZERO);
        map->addChild(unlockMenu_.get(), kMapZOrderUnlockButtons);
    }
    unlockMenu_->addChild(item);
}

engine::MenuItem* MapController::getUnlockButton(int areaId) const
{
    auto it = unlockButtons_.find(areaId);
    return it == unlockButtons_.end() ? nullptr : it->second.get();
}

// Without a model, or for an area that has no lock in it, the answer is no.
bool MapController::canUnlockArea(int areaId) const
{
    CCMapLock* lock = model_ ? model_->getMapLock(areaId) : nullptr;
    return lock && lock->canBeUnlocked();
}

bool MapController::unlockArea(int areaId)
{
    CCMapLock* lock = model_ ? model_->getMapLock(areaId) : nullptr;
    // The lock decides first. When it refuses, the cells, the saved state, the quests and the
    // button all stay untouched.
    if (!lock || !lock->unlock()) return false;
    for (const MapLockCellInfo& info :
         ManagerMapLockCells::sharedManager().getMapLockCells(areaId)) {
        CMapGridCell* cell = CCGrid::sharedGrid().getCellAtGridPoint(
            Vec2(static_cast<float>(info.getGridX()), static_cast<float>(info.getGridY())));
        if (!cell) continue;
        // Undoes the lockObject call of readSavedData for whatever stands here. It is made cell by
        // cell, so an object that several of these cells point to is told several times.
        if (cell->mapObject) cell->mapObject->unlockObject();
        cell->isLocked = false;
        cell->lockedAreaIndex = 0;
    }
    // lockMap asks this same state, so it passes the area over when it next builds the locks.
    CDTMapLocksState::shared().setAreaLocked(areaId, false);
    // The quest is given the object ID that belongs to the area, not the area's own number.
    CQuestController::updateQuestState(kQTaskTypeUnlockArea, getAreaObjectID(areaId), 1, 1);
    auto button = unlockButtons_.find(areaId);
    if (button != unlockButtons_.end()) {
        // This reference keeps the item alive: erasing the entry drops the map's own reference,
        // and removeFromParent then drops the menu's while the item is still in use.
        engine::Ref<engine::MenuItem> item = button->second;
        unlockButtons_.erase(button);
        item->setEnabled(false);
        item->removeFromParent(true);
    }
    return true;
}

// Returns false when the area has no button, for example because it is already open. The arrow is
// optional: if it can't be created, the camera still scrolls and the result is true.
bool MapController::showHintOnLockedArea(int areaId)
{
    engine::MenuItem* button = getUnlockButton(areaId);
    if (!button || !view_) return false;
    if (HintArrow* arrow = HintArrow::createWithDirection(kHintArrowDown)) {
        const engine::Size size = button->getContentSize();
        // Centred and a little above the button: on one of 100 by 40 the arrow stands at (50, 48).
        arrow->setPosition({0.5f * size.width, 1.2f * size.height});
        button->addChild(arrow, 10);
        arrow->startAnimation();
    }
    view_->autoscrollToMapPos(button->getPosition(), kLockedAreaHintScrollSeconds);
    return true;
}

void MapController::onUnlockAreaButtonPressed(engine::Object* sender)
{
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The press is dropped before the sound while the view takes no touches, and likewise during
    // the tutorial, so the player hears a click only when the window is going to be asked for.
    if (!button || !view_ || !view_->isTouchEnabled()) return;
    if (TutorialController::active()) return;
    CSoundManager::shared()->playSound(kSoundButtonPress);
    InterfaceController::sharedController()->openUnlockAreaWindow(button->getTag());
}

// Restores every saved object that still fits where it stood. An object whose cell lies in a
// locked area and that may not stand there goes back to storage.
void MapController::readSavedData()
{
    SettlersController& settlers = SettlersController::sharedController();
    // The controller registers before the load, so settler events raised while loading reach it
    // too.
    settlers.addDelegate(this);
    settlers.loadData();
    // The loop below counts the stored objects afresh, so the counts must start from zero;
    // otherwise a second load would add them again.
    setAchievementValue(kAchievementBuildings, 0);
    setAchievementValue(kAchievementBuildStorage, 0);
    // Moving to storage waits until the loop is over, so nothing putToStorage does can disturb the
    // saved states while they are being walked.
    std::vector<engine::Ref<CMapObjectStatic>> toStorage;
    for (const auto& [uniqueId, state] :
         ManagerMapObjectState::sharedManager().getMapObjectStates()) {
        if (state.getInStorageFlag()) {
            advanceAchievement(kAchievementBuildings, 1);
            continue;
        }
        const CMapGridCell* anchor = cellAt(state.getGridX(), state.getGridY());
        // A saved object whose cell is off the grid or already taken is passed over, so of two
        // objects on one cell the one that comes first in the states wins.
        if (!anchor || !anchor->isFree) continue;
        engine::Ref<CMapObjectStatic> object = CMapObjectStatic::create(state.getObjectID());
        if (!object || !object->loadObject(state)) continue;
        // This test comes before the overlap test on purpose: an object bound for storage must get
        // there even if it would also collide, whereas a colliding object is simply left out.
        if (anchor->isLocked && !object->canBeLocked()) {
            toStorage.push_back(object);
            continue;
        }
        if (object->overlapsNonEmptyCells()) continue;
        if (anchor->isLocked) object->lockObject();
        switch (object->getBuildType()) {
        case kObjectTypePort:
            if (view_) view_->setPortObject(object.get());
            break;
        case kObjectTypeTradeGuild:
            // The first trade guild found is kept; a later one is still placed but does not
            // replace it. The tribune follows the same rule.
            if (!tradeGuild_) tradeGuild_ = object;
            break;
        case kObjectTypeTribune:
            if (!tribune_) {
                tribune_ = object;
                // The piers are created hidden, so they must exist before the port is set to the
                // tribune's grade. Grade 3 of 3 passes true, grade 2 of 3 passes false.
                placeTribunePiers();
                upgradeTradeGuildPort(object->getObjectGrade() == object->getMaxGrade());
            }
            break;
        default:
            break;
        }
        object->setTag(kMapObjectTagNormal);
        // The object joins the grid only after the overlap test, which would otherwise meet the
        // object's own cells.
        object->attachToMapGrid();
        addMapObject(object.get(), false);
    }
    for (const auto& object : toStorage) object->putToStorage();
    // Idle settlers are given something to do last, when the restored buildings already stand on
    // the island.
    SettlersController::sharedController().occupyIdlers();
}

void MapController::placeTribunePiers()
{
    engine::TMXTiledMap* map = view_ ? view_->getMap() : nullptr;
    if (!map) return;
    const Vec2 position = CCGrid::sharedGrid().convertGridToMapPos(kPierCell);
    // Each pair holds the address of a member and its picture, so storing through the pointer
    // fills that member. A picture that can't be loaded leaves its member unset and does not stop
    // the other one.
    for (auto [sprite, file] : {std::pair{&pierSprite_, "object/pier_guildhal_1.png"},
                                std::pair{&pierFullSprite_, "object/pier_guildhal_2.png"}}) {
        engine::Sprite* pier = engine::Sprite::create(file);
        if (!pier) continue;
        pier->setAnchorPoint(kPierAnchor);
        pier->setPosition(position);
        pier->setVisible(false);
        map->addChild(pier, 1);
        *sprite = pier;
    }
}

void MapController::generateGarbage()
{
    generateFlora(kObjectTypeGarbage, "garbage_generation_time");
}

void MapController::generatePlant()
{
    generateFlora(kObjectTypePlant, "plant_generation_time");
}

void MapController::generateTree()
{
    generateFlora(kObjectTypeTree, "tree_generation_time");
}

// One new plant, tree or piece of garbage on a random free cell, when it fits there.
void MapController::generateFlora(kObjectType type, const char* timeKey)
{
    const std::vector<CMapGridCell*> cells =
        CCGrid::sharedGrid().getCellsByType(kGridCellsFree, nullptr);
    if (cells.empty()) return;
    // The remainder needs a list that isn't empty, hence the test above. With 10 cells, a random
    // 27 picks index 7.
    const CMapGridCell* cell = cells[engine::Random::next32() % cells.size()];
    std::vector<int> ids;
    ManagerObject::getObjectIDsByType(type, ids);
    if (ids.empty()) return;
    const int id = ids[engine::Random::next32() % ids.size()];
    engine::Ref<CMapObjectStatic> object = CMapObjectStatic::create(id);
    if (!object) return;
    // The overlap tests look at where the object stands, so it must be moved to the cell first.
    object->setPosition(cell->mapPosition);
    if (object->overlapsBlockedCells() || object->overlapsNonEmptyCells()) return;
    addMapObject(object.get(), false);
    object->setTag(kMapObjectTagNormal);
    object->attachToMapGrid();
    // Saved once it has its position, its tag and its place on the grid, so that the next load can
    // restore it.
    object->saveObject();
    CDTMainState::setValueForKey(timeKey, getCurrentUnixTime());
}

CMapObjectStatic* MapController::findFirstObjectById(int objectId) const
{
    // An occupied cell may have no object of its own, hence the null test. The grid keeps the
    // object; the caller gets a plain pointer and null when none matches.
    for (const CMapGridCell* cell :
         CCGrid::sharedGrid().getCellsByType(kGridCellsOccupied, nullptr))
        if (cell->mapObject && cell->mapObject->getObjectID() == objectId) return cell->mapObject;
    return nullptr;
}

void MapController::showHintAtPort()
{
    if (view_) view_->showHintAtPort();
}

// Without focus the object just gets an arrow. With focus the camera also scrolls to it, the view
// highlights it and the hint controller starts handling touches on it.
void MapController::showHintAtObjectById(int objectId, bool focus)
{
    CMapObjectStatic* object = findFirstObjectById(objectId);
    if (!object || !view_) return;
    view_->addHintArrowToObject(object, focus);
    if (!focus) return;
    view_->autoscrollToMapPos(object->getPosition(), kObjectHintScrollSeconds);
    view_->showFocusOnMapObject(object);
    CHintController::sharedController().addTouchHandler(object);
}

// Passes on the number the view returns, and 0 when there is no view. In tutorial mode the hint is
// limited to the objects and tiles the tutorial names; otherwise the running quest task describes
// what to point at.
int MapController::showHintAtObjects()
{
    if (!view_) return 0;
    CHintController& hints = CHintController::sharedController();
    if (hints.getTutorialModeFlag()) {
        std::vector<Vec2> tiles;
        for (const auto& [x, y] : TutorialController::getAvailableTiles())
            tiles.emplace_back(static_cast<float>(x), static_cast<float>(y));
        return view_->showTutorialHint(static_cast<int>(hints.getQTaskType()),
                                       TutorialController::getObjectIDs(), tiles);
    }
    HintTask task;
    task.taskType = static_cast<int>(hints.getQTaskType());
    task.objectsCount = hints.getObjectsCount();
    task.actionNumber = hints.getActionNumber();
    // The view can put its candidates to this test without knowing the hint controller. It
    // captures nothing, so it stays valid after this method returns.
    task.needHint = [](int objectId, int value) {
        return CHintController::sharedController().needHint(objectId, value, false);
    };
    return view_->showHintAtObjects(task);
}
