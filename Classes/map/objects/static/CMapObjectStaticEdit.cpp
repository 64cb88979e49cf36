// A static object in the island's edit modes: following the finger cell by cell, judging its
// footprint, and ending the mode with OK or cancel (placing, moving, storing, selling, clearing).
#include <algorithm>
#include <cmath>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/sound/SoundManager.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/widgets/Shaders.h"
#include "map/controller/MapController.h"
#include "map/icons/FloatingIconsController.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/state/MapObjectStateController.h"
#include "online/statistics/StatisticsManager.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/tutorial/TutorialController.h"

using engine::Vec2;

namespace {

// Button scale: readable on small screens, never huge on big ones.
float stateMenuScale()
{
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    const float height = view ? view->getFrameSize().height : 0;
    // No view or no height yet means no scaling, which also keeps the division below away from
    // zero.
    if (height <= 0) return 1;
    // A frame 768 high gives 2 and is held at 1.2, one 1400 high gives about 1.1, and one 2048
    // high gives 0.75 and is raised to 1.
    return std::clamp(1536.0f / height, 1.0f, 1.2f);
}

bool tutorialActive()
{
    return TutorialController::active();
}

} // namespace

// Kinds of object that may be built over: they do not block a footprint, but are removed by
// clearTerritory when the player confirms. Every other kind makes the place unusable.
bool CMapObjectStatic::isAutoclearable(int buildType)
{
    switch (buildType) {
    case kObjectTypePlant:
    case kObjectTypeGarbage:
    case kObjectTypeTree:
    case kObjectTypeStump:
    case kObjectTypeBigStump:
        return true;
    default:
        return false;
    }
}

bool CMapObjectStatic::canEnterState(kMapObjectState state) const
{
    if (state == kMapObjectStateNone) return true;
    // Only an action that employs people holds the object in place; one that needs nobody does not
    // prevent editing.
    if (activeActionType_ != kObjectActiveActionNone && numPersonsRequired_ > 0) return false;
    switch (state) {
    case kMapObjectStateMove:
        return isMovable_;
    case kMapObjectStateToStorage:
    case kMapObjectStateSale:
        return isRemovable_;
    default:
        return true;
    }
}

void CMapObjectStatic::enterState(kMapObjectState state)
{
    // Entering the current state again is ignored. Otherwise a second move request would overwrite
    // previousPoint_ with a place halfway through the move, and cancel could no longer return to
    // the start.
    if (state == kMapObjectStateNone || state == currentState_) return;
    switch (state) {
    case kMapObjectStateBuild:
        setTag(kMapObjectTagBuild);
        break;
    case kMapObjectStateMove:
        previousPoint_ = getPosition();
        setTag(kMapObjectTagMove);
        break;
    case kMapObjectStateToStorage:
        setTag(kMapObjectTagStorage);
        break;
    case kMapObjectStateSale:
        setTag(kMapObjectTagSale);
        break;
    default:
        break;
    }
    currentState_ = state;
    showStateMenu();
    // The object gives up its cells while edited. Left attached, it would find itself in its own
    // way, and updateLocalGrid would return without judging anything.
    detachFromMapGrid();
    detachSettler(nullptr);
    MapObjectStateController::setActiveObject(this);
}

// Both buttons lead to exitCurrentState and differ only in the flag. They are dead once touch is
// off, as removeFromMap leaves it.
void CMapObjectStatic::onOkItemPressed()
{
    if (!getTouchEnabled()) return;
    CSoundManager::shared()->playSound(kSoundButtonPress);
    exitCurrentState(true);
}

void CMapObjectStatic::onCancelItemPressed()
{
    if (!getTouchEnabled()) return;
    CSoundManager::shared()->playSound(kSoundButtonPress);
    exitCurrentState(false);
}

// Any position is snapped to a grid cell before it reaches the node, so getPosition returns
// snapped points and exitCurrentState can compare them to see whether the object moved. Each call
// also judges the footprint again, unless the object is attached.
void CMapObjectStatic::setPosition(const Vec2& position)
{
    const CCGrid& grid = CCGrid::sharedGrid();
    const Vec2 cell = grid.convertMapToGridPos(position);
    objectGridX_ = static_cast<int>(cell.x);
    objectGridY_ = static_cast<int>(cell.y);
    Node::setPosition(grid.convertGridToMapPos(cell));
    updateLocalGrid();
}

// Occupies the cells of objectMatrix_ as updateLocalGrid last filled it, so the position must be
// final before this call. The flag makes a repeated call harmless to the grid.
void CMapObjectStatic::attachToMapGrid()
{
    if (attachedToGrid_) return;
    CCGrid::sharedGrid().attachObjectToMapGrid(objectMatrix_, this);
    attachedToGrid_ = true;
}

void CMapObjectStatic::detachFromMapGrid()
{
    if (!attachedToGrid_) return;
    CCGrid::sharedGrid().subtractObjectMatrix(objectMatrix_);
    attachedToGrid_ = false;
}

void CMapObjectStatic::updateLocalGrid()
{
    // While attached, the matrix must remain the one given to the map grid, because
    // detachFromMapGrid subtracts exactly these cells. Refreshing it here would free the wrong
    // ones.
    if (attachedToGrid_) return;
    const CCGrid& grid = CCGrid::sharedGrid();
    grid.updateObjectMatrix(grid.convertGridToMapPos(Vec2(objectGridX_, objectGridY_)),
                            objectMatrix_);
    // The verdict is built anew each time: overlapping_ lists the occupants, blocked_ means the
    // place cannot be used at all, and nonEmpty_ means something there must be cleared first. A
    // cell with a tree on it normally sets nonEmpty_ but not blocked_.
    overlapping_.clear();
    nonEmpty_ = false;
    blocked_ = false;
    const bool tutorial = tutorialActive();
    localGrid_.resize(objectMatrix_.size());
    for (size_t i = 0; i < objectMatrix_.size(); ++i) {
        localGrid_[i].resize(objectMatrix_[i].size());
        for (size_t j = 0; j < objectMatrix_[i].size(); ++j) {
            const CMapGridCell* cell = objectMatrix_[i][j].get();
            int value = cell->isLocked ? 0 : 1;
            if (cell->mapObject) {
                // A multi-cell occupant is listed once, however many cells it covers.
                if (std::find(overlapping_.begin(), overlapping_.end(), cell->mapObject) ==
                    overlapping_.end())
                    overlapping_.emplace_back(cell->mapObject);
                // During the tutorial even clearable objects block, so no clearing can be started
                // by placing something over them.
                if (!isAutoclearable(cell->mapObject->getBuildType()) || tutorial) {
                    value = 0;
                    blocked_ = true;
                }
            } else if (cell->cellType != kCCMapGridCellTypeLand) {
                value = 0;
                blocked_ = true;
            }
            if (cell->isLocked) blocked_ = true;
            if (!cell->isFree) nonEmpty_ = true;
            localGrid_[i][j] = value;
        }
    }
    // The OK button and the status message depend on blocked_, so they are refreshed after the
    // whole footprint has been judged.
    updateStateMenu();
    updateStateStatus();
}

// OK is unavailable on a blocked place, and cancel during the tutorial, so the player cannot leave
// the mode that way. Either button may be missing.
void CMapObjectStatic::updateStateMenu()
{
    if (okItem_) okItem_->setEnabled(!blocked_);
    if (cancelItem_) cancelItem_->setEnabled(!tutorialActive());
}

void CMapObjectStatic::updateStateStatus()
{
    const char* key = nullptr;
    if (currentState_ == kMapObjectStateBuild)
        key = blocked_ ? "build_action_unavailable" : "build_action_available";
    else if (currentState_ == kMapObjectStateMove)
        key = blocked_ ? "move_action_unavailable" : "move_action_available";
    // Only building and moving depend on the footprint. Storing and selling have no key, so they
    // are always possible and show an empty message.
    const bool possible = key ? !blocked_ : true;
    MapObjectStateController::setStatus(possible);
    MapObjectStateController::setStatusMessage(key ? getLocalizedText(key, "map_state", "") : "");
}

void CMapObjectStatic::removeFromMap()
{
    setTouchEnabled(false);
    detachFromMapGrid();
    stopIdleStateAnimation();
    removeHintArrow();
    removeDealAnimation();
    removeFloatingIcon();
    // An object without an id, or one that is in storage, is not reported as removed. Cancelling a
    // placement from storage therefore passes silently.
    if (objectUniqueID_ > 0 && !objectInStorageFlag_) onObjectRemoved();
    if (MapController::sceneLoaded()) MapController::sharedController()->removeMapObject(this);
}

void CMapObjectStatic::putToStorage()
{
    // Must come before the storage flag is set: removeFromMap reports the removal only while
    // objectInStorageFlag_ is still 0.
    if (getParent()) removeFromMap();
    setObjectActionStartTime(0);
    setObjectActiveDeal(0);
    setObjectInStorageFlag(1);
    saveObject();
    advanceAchievement(kAchievementAddToStorage, 1);
}

// Gives back a fifth of each consumable pack, rounded up in the player's favour. An amount of 12
// gives 2.9 and becomes 3; 100 gives 20.5 and becomes 21, one more than the exact fifth.
ResBundle CMapObjectStatic::saleRefund(const ResBundle& gradeCost)
{
    auto& resources = ManagerResources::sharedManager();
    ResBundle refund;
    for (unsigned i = 0; i < gradeCost.size(); ++i) {
        const ResPack& pack = gradeCost[i];
        if (!resources.isConsumableResource(pack.getResourceID())) continue;
        const int amount = static_cast<int>(std::roundf(0.2f * pack.getResourceAmount() + 0.5f));
        refund.addResource(ResPack(pack.getResourceID(), amount, 0, 100));
    }
    return refund;
}

// Leaves the edit mode, unless OK meets a blocked place or one to be cleared. Those cases return
// before resetAfterEdit, so the mode stays on; after clearing, onDialogClearTerritoryClosed calls
// this method again.
void CMapObjectStatic::exitCurrentState(bool ok)
{
    bool resetMapState = false;
    switch (currentState_) {
    case kMapObjectStateNone:
        return;
    case kMapObjectStateBuild:
        if (ok) {
            if (blocked_) return;
            if (nonEmpty_) {
                clearTerritory();
                return;
            }
            saveObject();
            attachToMapGrid();
            // Placing a new object begins its first grade, which takes the cost. Cancelling before
            // this point has charged nothing.
            startUpgrade();
        } else {
            removeFromMap();
        }
        resetMapState = true;
        break;
    case kMapObjectStateMove:
        if (ok) {
            if (blocked_) return;
            if (nonEmpty_) {
                clearTerritory();
                return;
            }
            // An object taken out of storage is placed through the move state, so the flag tells
            // the two cases apart. Only a true move to another cell counts for the achievement.
            if (objectInStorageFlag_) {
                setObjectInStorageFlag(0);
                onObjectRestored();
                resetMapState = true;
            } else if (getPosition() != previousPoint_) {
                advanceAchievement(kAchievementMoveBuildings, 1);
            }
            saveObject();
            attachToMapGrid();
        } else if (objectInStorageFlag_) {
            // A cancelled placement from storage has no old place to return to: the object leaves
            // the map and keeps its storage flag.
            removeFromMap();
            resetMapState = true;
        } else {
            // The old position must be set before attaching, since the matrix is not recalculated
            // once the object is attached.
            setPosition(previousPoint_);
            attachToMapGrid();
        }
        break;
    case kMapObjectStateToStorage:
        if (ok)
            putToStorage();
        else
            attachToMapGrid();
        break;
    case kMapObjectStateSale:
        if (ok) {
            // The refund is based on the cost of grade 1, whatever grade the object has reached.
            ResBundle refund = saleRefund(ManagerObject::getGradeCost(objectID_, 1));
            // Collected while the object is still on the map, because the flight of the packs
            // starts from its place. Any part that does not fit remains in the local bundle and is
            // not kept.
            collectDrop(refund);
            removeFromSave();
            removeFromMap();
            advanceAchievement(kAchievementRemoveBuildings, 1);
        } else {
            attachToMapGrid();
        }
        break;
    }
    resetAfterEdit(resetMapState);
}

// Shared ending for every edit state. The state is cleared first; the map's own mode is reset only
// when asked, which exitCurrentState does after a build or a placement from storage.
void CMapObjectStatic::resetAfterEdit(bool resetMapState)
{
    currentState_ = kMapObjectStateNone;
    hideStateMenu();
    applyHiddenState();
    setTag(kMapObjectTagNormal);
    MapObjectStateController::setActiveObject(nullptr);
    if (resetMapState) MapStateController::resetActiveState();
    if (!MapController::sceneLoaded() || !MapController::sharedController()->getModel()) return;
    // Editing may have shown an object that the map currently hides, so it is brought back in line
    // with the map's visibility setting.
    if (MapController::sharedController()->getObjectsVisibility()) {
        showObject();
    } else {
        FloatingIconsController::sharedController().hide(false);
        hideObject();
    }
}

// Adds up the cost of deal 1 for every object in the way, turned into crystals. Rounding up is
// done per pack, not on the total: two packs worth 0.3 crystals each cost 1 apiece, 2 together. No
// consumable pack counts for less than 1.
int CMapObjectStatic::getClearingPrice() const
{
    auto& resources = ManagerResources::sharedManager();
    int price = 0;
    for (const auto& object : overlapping_) {
        const ResBundle& cost = ManagerObject::getDealCost(object->getObjectID(), 1);
        for (unsigned i = 0; i < cost.size(); ++i) {
            if (!resources.isConsumableResource(cost[i].getResourceID())) continue;
            const int crystals =
                static_cast<int>(std::roundf(resources.resourceToCrystals(cost[i]) + 0.5f));
            price += std::max(1, crystals);
        }
    }
    return price;
}

// The crystals paid for clearing are a spending of the statistics.
void CMapObjectStatic::logClearingSpend(int price) const
{
    const SStatExchange exchange{
        .receiveAmount = 1,
        .spendAmount = price,
        .balanceSpend = ManagerResources::sharedManager().getAmount("crystal"),
        .location = "-",
        .receiveName = adminName_,
        .source = EExchangeSource::kClearArea,
    };
    CStatisticsManager::sharedManager()->logSpendHardEvent(exchange);
}

// Does not wait for an answer: the dialog is queued and the object stays in its edit state
// meanwhile. The decision arrives in onDialogClearTerritoryClosed, which without a popup is called
// straight away.
void CMapObjectStatic::clearTerritory()
{
    CPopupClearRegion* popup = CPopupClearRegion::create(this);
    if (!popup) {
        onDialogClearTerritoryClosed(true, 0); // the game offers no price: clearing is free
        return;
    }
    popup->setCrystalsAmount(getClearingPrice());
    DialogsQueueController::sharedController().addDialogToQueue(popup);
}

void CMapObjectStatic::onDialogClearTerritoryClosed(bool accepted, int price)
{
    if (!accepted) {
        // Refusing to clear cancels the whole edit, so a new building is removed and a moved one
        // goes back.
        exitCurrentState(false);
        return;
    }
    auto& resources = ManagerResources::sharedManager();
    // The dialog may have been open for a while, so the occupants are looked up again instead of
    // relying on the list from which the price was made.
    updateLocalGrid();
    ResBundle drop;
    // The loop runs over a copy, so the list it walks and the references it holds do not depend on
    // what happens to overlapping_ during the removals.
    const std::vector<engine::Ref<CMapObjectStatic>> cleared = overlapping_;
    for (const auto& object : cleared) {
        if (MapController::sceneLoaded())
            MapController::sharedController()->removeObjectFromQueue(object.get());
        CQuestController::updateQuestState(kQTaskTypeCollect, object->getObjectID(), 1, 1);
        object->freeAllWorkers();
        object->removeCollectBar();
        // The player receives what deal 1 of each cleared object would have yielded, gathered into
        // one bundle for a single flight.
        const ResBundle& revenue =
            ManagerObject::getActionRevenue(object->getObjectID(), kObjectActiveActionDeal, 1);
        for (unsigned i = 0; i < revenue.size(); ++i)
            if (resources.isDroppableResource(revenue[i].getResourceID()))
                drop.addResource(revenue[i]);
        object->removeFromSave();
        object->removeFromMap();
    }
    if (price > 0) logClearingSpend(price);
    // Only the part that fits is credited and shown; visualizeDrop makes no such check itself.
    if (!drop.empty()) visualizeDrop(drop - resources.getOverage(drop));
    overlapping_.clear();
    // The second look is essential: it turns nonEmpty_ off now that the cells are free. With the
    // old value, exitCurrentState would ask for clearing again instead of placing the object.
    updateLocalGrid();
    exitCurrentState(true);
}

// --- state menu

void CMapObjectStatic::createStateMenu()
{
    const float scale = stateMenuScale();
    auto item = [this, scale](const char* normal, const char* active,
                              void (CMapObjectStatic::*press)()) {
        engine::Sprite* up = engine::Sprite::create(normal);
        engine::Sprite* down = engine::Sprite::create(active);
        // A button that cannot be used now (the tutorial's cancel, a blocked placing) is grey.
        engine::Sprite* off = engine::Sprite::create(normal);
        if (off) off->setGLProgram(shaders::getGrayscaleShader());
        // Without its normal picture a button is not made at all. The menu is then built from
        // whichever button exists, which is why both are checked for null wherever they are used.
        engine::MenuItemSprite* made =
            up ? engine::MenuItemSprite::create(
                     up, down, off, [this, press](engine::MenuItem*) { (this->*press)(); })
               : nullptr;
        if (made) made->setScale(scale);
        return made;
    };
    okItem_ = item("interface/button/btn_ok.png", "interface/button/btn_ok_active.png",
                   &CMapObjectStatic::onOkItemPressed);
    cancelItem_ = item("interface/button/btn_cancel.png", "interface/button/btn_cancel_active.png",
                       &CMapObjectStatic::onCancelItemPressed);
    std::vector<engine::MenuItem*> items;
    float tallest = 0;
    for (engine::MenuItem* made : {okItem_.get(), cancelItem_.get()}) {
        if (!made) continue;
        items.push_back(made);
        // This height is unscaled, so the scale is applied where the position is worked out.
        tallest = std::max(tallest, made->getContentSize().height);
    }
    stateMenu_ = engine::Menu::create(items);
    if (!stateMenu_) return;
    stateMenu_->alignItemsHorizontally();
    // On an object at most one tile high the menu is lowered by half its scaled height to keep the
    // picture visible: buttons 100 high at scale 1.2 give -60.
    const float y = tileRectangleSize_.height <= 1 ? -tallest * scale / 2 : 0;
    stateMenu_->setPosition(Vec2(getContentSize().width / 2, y));
    stateMenu_->setVisible(false);
    addChild(stateMenu_.get());
}

void CMapObjectStatic::showStateMenu()
{
    // The menu is built on first use and then reused. The second check covers a failed creation,
    // in which case the state goes on without buttons.
    if (!stateMenu_) createStateMenu();
    if (!stateMenu_) return;
    // Centred again on each showing, since the object's size may have changed with its picture
    // after the menu was made.
    stateMenu_->setPositionX(getContentSize().width / 2);
    stateMenu_->setVisible(true);
}

void CMapObjectStatic::hideStateMenu()
{
    if (stateMenu_) stateMenu_->setVisible(false);
}
