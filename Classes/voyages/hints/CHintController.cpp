/*
 * Turns a quest task or a single object into hints: an arrow on the map, the port, the shop or the
 * world map button, or a chain of steps. activateHint stores the target in taskType_,
 * actionNumber_, objectsCount_ and objectIds_, which needHint later answers from. A chain moves on
 * when advanceHintChain is called with the current step's type or when a popup step's dialog is
 * closed. Each move first clears the old step's arrows, touch targets, focus and popup, then shows
 * the new popup and tells the observers. The processTouch methods pass touches to the registered
 * targets.
 */
#include "voyages/hints/CHintController.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerDialog.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "interface/common/ITouchHandler.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/widgets/ShadowLayer.h"
#include "map/controller/MapController.h"
#include "map/utils/MapUtils.h"
#include "voyages/quests/CQTask.h"

namespace {

// The tutorial's popup of each chain step, and the corner its speaker stands in.
struct StepPopup
{
    kHintType type;
    const char* key;
    kPopupMode mode;
};

// Steps without an entry, such as the final one, show no popup.
constexpr StepPopup kStepPopups[] = {
    {kHintTypeOpenWorldMap, "tut_wm_open", kPopupModeLeft},
    {kHintTypeWorldMapIntro, "tut_wm_intro", kPopupModeLeft},
    {kHintTypeSelectPort, "tut_wm_select_port", kPopupModeLeft},
    {kHintTypeExpeditionConfig, "tut_wm_expedition_config", kPopupModeLeft},
    {kHintTypeLoadShip, "tut_wm_load_ship", kPopupModeRight},
    {kHintTypeRunExpedition, "tut_wm_run_expedition", kPopupModeLeft},
    {kHintTypeExpeditionList, "tut_wm_expedition_list", kPopupModeRight},
    {kHintTypeSelectExpedition, "tut_wm_select_expedition", kPopupModeLeft},
    {kHintTypeSpeedupExpedition, "tut_wm_speedup_expedition", kPopupModeLeft},
};

const StepPopup* findStepPopup(kHintType type)
{
    for (const StepPopup& popup : kStepPopups)
        if (popup.type == type) return &popup;
    return nullptr;
}

bool holdsObjectOfType(const std::vector<int>& ids, kObjectType type)
{
    return std::any_of(ids.begin(), ids.end(),
                       [type](int id) { return ManagerObject::getObjectType(id) == type; });
}

// Whether the point lies in the item's own box.
bool itemContains(engine::MenuItem* item, const engine::Vec2& worldPoint)
{
    const engine::Vec2 local = item->convertToNodeSpace(worldPoint);
    const engine::Size& size = item->getContentSize();
    // The point is converted to the item's own space first, so its position and scale are
    // accounted for. The edges count as inside: in an item of 100 by 40 the point (100, 40) is a
    // hit.
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

engine::Menu* parentMenu(engine::MenuItem* item)
{
    // Null when the item has no parent or its parent is not a menu; callers then skip the menu
    // call.
    return dynamic_cast<engine::Menu*>(item->getParent());
}

} // namespace

void CHintController::onDialogShown(int) {}

void CHintController::onDialogHidden(int dialogId)
{
    // Closing the dialog completes a popup step. An action step waits for its action, so a closed
    // dialog does not advance it.
    if (!chainRunning() || getCurrentHintStep().getHintMode() != kHintModePopup) return;
    if (popup_ && popup_->getDialogID() == dialogId)
        advanceHintChain(getCurrentHintStep().getHintType());
}

void CHintController::activateHint(const CQTask* task, bool tutorialMode)
{
    if (!task) return;
    // Ends the previous chain first. This also sets tutorialMode_ to false, so the new mode has to
    // be stored after it, and generateHintChain reads that mode to pick the steps.
    completeActiveHintChain();
    tutorialMode_ = tutorialMode;
    taskType_ = task->getQTaskType();
    generateHintChain(taskType_);
    showDialog();

    actionNumber_ = task->getActNum();
    // What is left to do: 2 units done of 5 leaves 3, and a task that is overfulfilled gives 0
    // rather than a negative count.
    objectsCount_ = std::max(0, task->getMaxUnitsAmount() - task->getUnitsAmount());
    objectIds_.clear();
    task->fetchObjectIDs(objectIds_);

    switch (taskType_) {
    case kQTaskTypeRunExpedition:
    case kQTaskTypeSmashPirates:
    case kQTaskTypeSmashNavyFleet:
    case kQTaskTypeSmashAnyEnemy:
        InterfaceController::sharedController()->showHintAtMapButton(tutorialMode_);
        return;
    case kQTaskTypeFindArtefact:
        if (holdsObjectOfType(objectIds_, kObjectTypeExternalPort)) {
            InterfaceController::sharedController()->showHintAtMapButton(tutorialMode_);
            return;
        }
        break;
    case kQTaskTypeCollect:
        if (holdsObjectOfType(objectIds_, kObjectTypeResource) && !objectIds_.empty()) {
            // The dialog is named after the first object of the task: an admin name of "wood"
            // gives "info_collect_wood".
            const std::string name =
                "info_collect_" + ManagerObject::getObjectAdminName(objectIds_.front());
            DialogsQueueController::sharedController().addDialogToQueue(
                CDialogBase::create(name, nullptr));
            return;
        }
        break;
    case kQTaskTypeUpgrade:
    case kQTaskTypeRepair:
        if (holdsObjectOfType(objectIds_, kObjectTypeShip)) {
            if (MapController::sceneLoaded()) MapController::sharedController()->showHintAtPort();
            return;
        }
        break;
    case kQTaskTypeUnlockArea:
        hintLockedAreas();
        return;
    default:
        break;
    }
    // Reached by task types without a branch of their own and by those whose objects did not fit
    // theirs, such as an upgrade of something that is not a ship.
    hintMapObjects(true);
}

// The arrow goes to the unlock button of the first hinted area that can take it.
void CHintController::hintLockedAreas()
{
    if (!MapController::sceneLoaded()) return;
    // An ID whose area cannot take the arrow passes the turn to the next one; if none can, no hint
    // is shown.
    for (int objectId : objectIds_)
        if (MapController::sharedController()->showHintOnLockedArea(getAreaIndex(objectId))) return;
}

// Outside the tutorial, a task whose objects are not (all) on the island turns into building one
// from the shop, when the shop sells it.
void CHintController::hintMapObjects(bool fromTask)
{
    // The number of objects the map could point at; without a loaded map scene it counts as none.
    const int placed =
        MapController::sceneLoaded() ? MapController::sharedController()->showHintAtObjects() : 0;
    if (fromTask) {
        if (tutorialMode_ || placed >= objectsCount_) return;
        // With 3 objects wanted and 1 on the island, an upgrade task goes on to the shop, while
        // other types are content with the arrow on that one. With none placed, every type goes
        // on.
        if (placed != 0 && taskType_ != kQTaskTypeUpgrade) return;
        if (const int objectId = turnIntoBuildHint())
            InterfaceController::sharedController()->openShopWindow(objectId);
        return;
    }
    // For a plain hint a single object on the island is enough.
    if (placed > 0) return;
    // An object that lies in storage does not need to be bought, so the shop is not suggested for
    // it.
    for (const auto& [uniqueId, state] :
         ManagerMapObjectState::sharedManager().getStoragedObjectStates())
        if (state && std::find(objectIds_.begin(), objectIds_.end(), state->getObjectID()) !=
                         objectIds_.end())
            return;
    if (turnIntoBuildHint()) InterfaceController::sharedController()->showHintAtShopButton(false);
}

// The first hinted object that the shop sells becomes the hint: build it (its first grade).
int CHintController::turnIntoBuildHint()
{
    InterfaceController* hud = InterfaceController::sharedController();
    // When the shop sells none of the objects, the stored hint stays unchanged and 0 is returned,
    // which both callers take as no shop hint.
    for (int objectId : objectIds_) {
        if (!hud->shopSellsObject(objectId)) continue;
        taskType_ = kQTaskTypeUpgrade;
        actionNumber_ = 1;
        // objectId is a copy and the loop ends right here, so the list being walked can be
        // replaced.
        objectIds_ = {objectId};
        return objectId;
    }
    return 0;
}

void CHintController::activateHint(kQTaskType type, int objectId, int actionNumber, int count)
{
    // A plain hint does not displace a running chain or the tutorial, whereas a hint for a task
    // ends the old chain and takes its place.
    if (tutorialMode_ || chainRunning()) return;
    taskType_ = type;
    actionNumber_ = actionNumber;
    objectsCount_ = count;
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    if (!info) return;
    // A negative number asks for the highest grade: -1 for an object whose maxGrade is 5 is stored
    // as 5.
    if (actionNumber_ < 0) actionNumber_ = info->maxGrade;
    objectIds_.clear();
    // A group is replaced by its members, because needHint compares against the IDs of single
    // objects.
    if (info->isGroup)
        objectIds_ = info->memberIds;
    else
        objectIds_.push_back(objectId);

    if (type == kQTaskTypeRunExpedition ||
        (type == kQTaskTypeFindArtefact &&
         holdsObjectOfType(objectIds_, kObjectTypeExternalPort))) {
        InterfaceController::sharedController()->showHintAtMapButton(false);
        return;
    }
    if ((type == kQTaskTypeUpgrade || type == kQTaskTypeRepair) && !objectIds_.empty() &&
        ManagerObject::getObjectType(objectIds_.front()) == kObjectTypeShip) {
        if (MapController::sceneLoaded()) MapController::sharedController()->showHintAtPort();
        return;
    }
    if (type == kQTaskTypeUnlockArea) {
        hintLockedAreas();
        return;
    }
    hintMapObjects(false);
}

bool CHintController::needHint(int objectId, int number, bool exact) const
{
    if (std::find(objectIds_.begin(), objectIds_.end(), objectId) == objectIds_.end()) return false;
    // An exact query wants the very number. Otherwise the upgrade types accept any grade up to the
    // target: with actionNumber_ 3, grade 2 matches and grade 4 does not. Other types match on the
    // object alone.
    if (exact) return actionNumber_ == number;
    if (taskType_ == kQTaskTypeUpgrade || taskType_ == kQTaskTypeUpgradeStart ||
        taskType_ == kQTaskTypeUpgradeSpeedup)
        return static_cast<unsigned>(actionNumber_) >= static_cast<unsigned>(number);
    return true;
}

void CHintController::resetHint()
{
    // Refused while a chain or the tutorial is on. completeActiveHintChain clears both before it
    // calls this.
    if (chainRunning() || tutorialMode_) return;
    taskType_ = kQTaskTypeNone;
    actionNumber_ = 0;
    objectsCount_ = 0;
    objectIds_.clear();
    removeHintObjects();
}

void CHintController::addHintObject(HintObject* object)
{
    if (!object) return;
    // Each object is held once, so a single removeHintObject lets it go.
    for (const auto& held : hintObjects_)
        if (held.get() == object) return;
    hintObjects_.emplace_back(object);
}

void CHintController::removeHintObject(HintObject* object)
{
    auto it = std::find_if(
        hintObjects_.begin(), hintObjects_.end(),
        [object](const engine::Ref<HintObject>& held) { return held.get() == object; });
    if (it != hintObjects_.end()) hintObjects_.erase(it);
}

void CHintController::removeHintObjects()
{
    // Ending an animation can lead back into removeHintObject, which changes hintObjects_; the
    // copy keeps the loop valid and the objects alive. The list itself is not cleared here.
    const std::vector<engine::Ref<HintObject>> snapshot = hintObjects_;
    for (const auto& object : snapshot) object->endAnimation();
}

void CHintController::addTouchHandler(ITouchHandler* handler)
{
    // Handlers are kept as plain pointers, so each has to be removed before it is destroyed. Menu
    // items are held by reference instead.
    if (handler && std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end())
        handlers_.push_back(handler);
}

void CHintController::removeTouchHandler(ITouchHandler* handler)
{
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

void CHintController::addTouchHandler(engine::MenuItem* item)
{
    if (!item) return;
    for (const auto& held : items_)
        if (held.get() == item) return;
    items_.emplace_back(item);
}

bool CHintController::isTouchTarget(const engine::MenuItem* item) const
{
    return item && std::any_of(items_.begin(), items_.end(),
                               [item](const auto& held) { return held.get() == item; });
}

void CHintController::removeTouchHandler(engine::MenuItem* item)
{
    auto it = std::find_if(
        items_.begin(), items_.end(),
        [item](const engine::Ref<engine::MenuItem>& held) { return held.get() == item; });
    if (it != items_.end()) items_.erase(it);
}

kHintType CHintController::getCurrentHintType()
{
    const CHintController& hints = sharedController();
    return hints.chainRunning() ? hints.chain_[hints.currentStep_].getHintType() : kHintTypeNone;
}

const CHintChainStep& CHintController::getCurrentHintStep() const
{
    // Stands in when no chain runs, so the caller gets a valid reference in either case. A
    // reference to a real step points into chain_ and does not outlast its rebuilding.
    static const CHintChainStep none(kHintTypeNone, kHintModePopup);
    return chainRunning() ? chain_[currentStep_] : none;
}

void CHintController::generateHintChain(kQTaskType type)
{
    // Types without a case below leave the chain empty, and their hint consists of the arrow
    // alone.
    chain_.clear();
    currentStep_ = 0;
    const auto steps = [this](std::initializer_list<CHintChainStep> list) { chain_ = list; };
    switch (type) {
    case kQTaskTypeFindArtefact:
    case kQTaskTypeRunExpedition:
        if (tutorialMode_) {
            // The first tutorial step is to open the world map, so the map is unlocked before the
            // chain begins.
            setWorldMapLocked(false);
            steps({{kHintTypeOpenWorldMap, kHintModeAction},
                   {kHintTypeWorldMapIntro, kHintModePopup},
                   {kHintTypeSelectPort, kHintModeAction},
                   {kHintTypeExpeditionConfig, kHintModeAction},
                   {kHintTypeLoadShip, kHintModeAction},
                   {kHintTypeRunExpedition, kHintModeAction},
                   {kHintTypeSelectExpedition, kHintModeAction},
                   {kHintTypeSpeedupExpedition, kHintModeAction},
                   {kHintTypeExpeditionList, kHintModePopup},
                   {kHintTypeFinal, kHintModeAction}});
        } else {
            steps({{kHintTypeOpenWorldMap, kHintModeAction},
                   {kHintTypeSelectPort, kHintModeAction},
                   {kHintTypeExpeditionConfig, kHintModeAction},
                   {kHintTypeLoadShip, kHintModeAction},
                   {kHintTypeRunExpedition, kHintModeAction}});
        }
        break;
    case kQTaskTypeSmashPirates:
        steps({{kHintTypeOpenWorldMap, kHintModeAction},
               {kHintTypeSelectPirates, kHintModeAction},
               {kHintTypeAttack, kHintModeAction}});
        break;
    case kQTaskTypeSmashNavyFleet:
        steps({{kHintTypeOpenWorldMap, kHintModeAction},
               {kHintTypeSelectNavy, kHintModeAction},
               {kHintTypeAttack, kHintModeAction}});
        break;
    case kQTaskTypeSmashAnyEnemy:
        steps({{kHintTypeOpenWorldMap, kHintModeAction},
               {kHintTypeSelectEnemy, kHintModeAction},
               {kHintTypeAttack, kHintModeAction}});
        break;
    default:
        break;
    }
}

void CHintController::showDialog()
{
    // Popups belong to the tutorial; an ordinary chain runs with arrows alone.
    if (!tutorialMode_ || !chainRunning()) return;
    const CHintChainStep& step = chain_[currentStep_];
    const StepPopup* popup = findStepPopup(step.getHintType());
    if (!popup) return;
    CDialogPopup* dialog = CDialogPopup::create(ManagerDialog::getDialogID(popup->key));
    if (!dialog) return;
    dialog->setPopupMode(popup->mode);
    attachPopupDialog(dialog, step.getHintMode());
}

void CHintController::attachPopupDialog(CDialogPopup* popup, kHintMode mode)
{
    // One popup at a time: while one is attached, another is not queued.
    if (!popup || popup_) return;
    popup->setDelegate(this);
    // An action step is not over when the player taps the dialog, so the tap must not close it.
    if (mode == kHintModeAction) popup->setHideByTap(false);
    popup_ = popup;
    DialogsQueueController::sharedController().addDialogToQueue(popup);
}

// With no chain the current type is none, so ending "none" still clears what a plain hint left.
void CHintController::endHintChainStep(kHintType type)
{
    if (type != getCurrentHintType()) return;
    removeHintObjects();
    handlers_.clear();
    items_.clear();
    CFocusController::sharedController().hideFocus();
    // popup_ is emptied before the dialog is hidden. onDialogHidden then finds no popup, so hiding
    // it here does not advance the chain a second time.
    if (engine::Ref<CDialogPopup> popup = std::move(popup_)) popup->hideDialog();
}

void CHintController::tellAdvanced()
{
    // A copy, because an observer may advance or rebuild the chain while the others are still
    // being told. After the last step the observers get the "none" step.
    const CHintChainStep step = getCurrentHintStep();
    observers_.notify([&](IHintChainObserver* observer) { observer->onHintChainAdvanced(step); });
}

kHintType CHintController::advanceHintChain(kHintType type)
{
    // A call for any other step changes nothing, so places in the game can report their step
    // without knowing where the chain stands.
    if (type != getCurrentHintType()) return getCurrentHintType();
    // The clean-up comes first and the observers last: arrows and touch targets that observers put
    // up for the new step would otherwise be wiped at once.
    endHintChainStep(type);
    ++currentStep_;
    showDialog();
    tellAdvanced();
    return getCurrentHintType();
}

void CHintController::jumpForwardToHintStep(kHintType from, kHintType to)
{
    if (from != getCurrentHintType()) return;
    endHintChainStep(from);
    // Looks only at later steps. In the tutorial's expedition chain, a jump from selecting the
    // port (index 2) to running the expedition (index 5) skips the two steps between. If the
    // wanted step is not ahead, the chain stays where it is and that step is announced again.
    for (size_t i = currentStep_ + 1; i < chain_.size(); ++i) {
        if (chain_[i].getHintType() == to) {
            currentStep_ = i;
            break;
        }
    }
    showDialog();
    tellAdvanced();
}

void CHintController::completeActiveHintChain()
{
    // Needs the chain still in place, since it works on the current step. The chain and the
    // tutorial flag go next, because resetHint returns early while either is set.
    endHintChainStep(getCurrentHintType());
    chain_.clear();
    currentStep_ = 0;
    tutorialMode_ = false;
    resetHint();
}

bool CHintController::processTouchBegan(engine::Touch* touch)
{
    // Handlers may add or remove targets while they run, so the loops walk copies. Handlers are
    // asked before menu items.
    const std::vector<ITouchHandler*> handlers = handlers_;
    for (ITouchHandler* handler : handlers)
        if (handler->onTouchBegan(touch)) return true;
    const std::vector<engine::Ref<engine::MenuItem>> items = items_;
    for (const auto& item : items) {
        if (!itemContains(item.get(), touch->getLocation())) continue;
        if (engine::Menu* menu = parentMenu(item.get())) menu->onTouchBegan(touch);
        // A touch on an allowed item counts as taken even when the item has no menu to pass it to.
        // False means the touch hit no target.
        return true;
    }
    return false;
}

void CHintController::processTouchMoved(engine::Touch* touch)
{
    const std::vector<engine::Ref<engine::MenuItem>> items = items_;
    // Each target's menu hears of the move without a hit test, so it can also follow a finger that
    // leaves the item.
    for (const auto& item : items)
        if (engine::Menu* menu = parentMenu(item.get())) menu->onTouchMoved(touch);
    const std::vector<ITouchHandler*> handlers = handlers_;
    for (ITouchHandler* handler : handlers)
        if (handler->onTouchMoved(touch)) return;
}

// Each allowed target serves one touch: the one that takes a touch's end is let go.
void CHintController::processTouchEnded(engine::Touch* touch)
{
    const std::vector<ITouchHandler*> handlers = handlers_;
    for (ITouchHandler* handler : handlers) {
        if (handler->onTouchEnded(touch)) {
            // The handler is used as a bare address here and is not called again.
            removeTouchHandler(handler);
            return;
        }
    }
    const std::vector<engine::Ref<engine::MenuItem>> items = items_;
    // The menus are cancelled so that they do not fire the item themselves; the loop below
    // activates it, once, if the touch ended on it. A touch that ends elsewhere leaves the targets
    // registered.
    for (const auto& item : items)
        if (engine::Menu* menu = parentMenu(item.get())) menu->onTouchCancelled(touch);
    for (const auto& item : items) {
        if (!itemContains(item.get(), touch->getLocation())) continue;
        // Removed before it is activated: the action may start a step that registers the same item
        // again, and a later removal would undo that. The copied list keeps the item alive
        // meanwhile.
        removeTouchHandler(item.get());
        item->activate();
        return;
    }
}
