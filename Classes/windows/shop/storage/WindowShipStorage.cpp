/*
 * Lists the kinds of ship with the player's own ships of each, and carries out what is chosen in
 * that list. view() fills the model from the tables before it asks for a window, and the port
 * stays in the model until that window has gone. Choices are ignored while the controller is busy;
 * the others open a ship popup, pay for a speed-up, start the port's upgrade or leave for the map.
 * When the window starts to close, the pending upgrade and the popup go with it.
 */
#include "windows/shop/storage/WindowShipStorage.h"

#include "core/tables/objects/ManagerObject.h"
#include "core/tables/ships/ManagerShipState.h"
#include "interface/controller/InterfaceController.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/controller/MapController.h"
#include "voyages/hints/CHintController.h"
#include "windows/voyages/common/FleetSpeedups.h"

const std::vector<int>& WindowShipStorageModel::getUniqueShipIDs(int kind) const
{
    // Gives a kind without ships a list to refer to. Other results refer into the model and hold
    // until loadShipIDs clears it.
    static const std::vector<int> none;
    auto found = uniqueIds_.find(kind);
    return found == uniqueIds_.end() ? none : found->second;
}

bool WindowShipStorageModel::switchToShip(int kind)
{
    // The row is the kind's place in shipIds_: with 7, 9 and 12 loaded, kind 9 selects row 1. An
    // unknown kind leaves the row as it was.
    for (size_t i = 0; i < shipIds_.size(); ++i) {
        if (shipIds_[i] != kind) continue;
        activeRow_ = static_cast<int>(i);
        return true;
    }
    return false;
}

void WindowShipStorageModel::loadShipIDs()
{
    // Both are emptied first, because the loop below appends and a second load would list each
    // ship twice.
    shipIds_.clear();
    uniqueIds_.clear();
    ManagerObject::getObjectIDsByType(kObjectTypeShip, shipIds_);
    // Groups the ships by kind: ships 4 and 6, both of kind 9, end up together under 9.
    for (const auto& [uniqueId, state] : ManagerShipState::sharedManager().getShipStates())
        uniqueIds_[state.getObjectID()].push_back(uniqueId);
}

WindowShipStorageController::WindowShipStorageController()
    : upgrade_(
          [this] {
              // Asked for the next grade, so a port at grade 2 is priced for grade 3. Without a
              // port the cost is empty.
              CMapObjectStatic* port = model().getTargetObject();
              return port ? ManagerObject::getGradeCost(port->getObjectID(),
                                                        port->getObjectGrade() + 1)
                          : ResBundle();
          },
          [this] {
              // The reference holds the port through startUpgrade, whatever happens to the model's
              // target meanwhile.
              if (engine::Ref<CMapObjectStatic> port = model().getTargetObject())
                  port->startUpgrade();
              closeWindow();
          },
          {true, kAfterPurchaseCheckAgain})
{
    engine::log("%s\t::\t%s", "WindowShipStorageController", "initialized");
}

// A hint about building or repairing ships starts the list at the first hinted kind.
WindowShipStorageView* WindowShipStorageController::view(CMapObjectStatic* port)
{
    // A window already held is returned as it stands: the port passed in is ignored and the model
    // is not loaded again.
    if (WindowShipStorageView* shown = currentView()) return shown;
    if (!port) return nullptr;
    model().setTargetObject(port);
    model().loadShipIDs();
    CHintController& hints = CHintController::sharedController();
    hints.removeHintObjects();
    const kQTaskType task = hints.getQTaskType();
    if (task == kQTaskTypeRepair || task == kQTaskTypeUpgrade) {
        // The first hinted kind found in the list wins and the others are passed over, so the
        // kinds must be loaded by now.
        for (int kind : hints.getHintedObjectIDs())
            if (model().switchToShip(kind)) break;
    }
    return existingOrNewView();
}

void WindowShipStorageController::closeWindow()
{
    if (WindowShipStorageView* shown = currentView()) shown->removeWindow();
}

void WindowShipStorageController::openShipPopup(int shipID, int uniqueID)
{
    engine::Ref<CWindowShip> popup = CWindowShip::create(shipID, uniqueID);
    if (!popup) return;
    // The delegate and shipPopup_ are set before the queue takes the popup, so it is fully linked
    // from the start. If the queue refuses it, both are undone and no unshown popup stays
    // recorded.
    popup->setDelegate(this);
    shipPopup_ = popup;
    if (!WindowsQueueController::sharedController().addPopupWindow(popup)) {
        popup->setDelegate(nullptr);
        shipPopup_.reset();
    }
}

void WindowShipStorageController::onEventBuildShip(int shipID)
{
    // There is no ship yet to name, so 0 goes where a repair passes the ship's own id.
    if (!isBusy()) openShipPopup(shipID, 0);
}

void WindowShipStorageController::onEventRepairShip(int shipID, int uniqueID)
{
    if (!isBusy()) openShipPopup(shipID, uniqueID);
}

// The voyage is put together on the world map.
void WindowShipStorageController::onEventSelectShip(int)
{
    if (isBusy()) return;
    closeWindow();
    InterfaceController::sharedController()->openWorldMap();
}

void WindowShipStorageController::onEventAcceptShip(int expeditionID)
{
    if (isBusy()) return;
    closeWindow();
    // The window closes either way; the ship is accepted only when the map scene is there to do
    // it.
    if (MapController::sceneLoaded())
        MapController::sharedController()->acceptArrivedShip(expeditionID);
}

void WindowShipStorageController::onEventSpeedupShipAction(int uniqueID, int price)
{
    if (!isBusy()) speedUpShipWithCrystals(uniqueID, price);
}

void WindowShipStorageController::onEventSpeedupExpedition(int expeditionID, int price)
{
    if (!isBusy()) speedUpExpeditionWithCrystals(expeditionID, price, kSpeedupRecordBeforePaying);
}

void WindowShipStorageController::onUpgradeButtonPressed()
{
    if (isBusy()) return;
    // Without a port there is nothing to upgrade, so the window closes instead of running an
    // action with an empty cost.
    if (!model().getTargetObject()) {
        closeWindow();
        return;
    }
    upgrade_.run();
}

void WindowShipStorageController::removeAnimationBegan(CWindowView& view)
{
    // Another view's closing must not cancel the upgrade or shut the popup of the current one.
    if (&view != currentView()) return;
    upgrade_.cancel();
    // The local reference keeps the popup alive through close(), even if shipPopup_ is reset on
    // the way.
    if (engine::Ref<CWindowShip> popup = shipPopup_) popup->close();
}

void WindowShipStorageController::removeAnimationEnded(CWindowView& view)
{
    // Compared before the base call, which may let go of the current view. The port is cleared
    // only for that view; otherwise an older one finishing late would take the port from a newer
    // window.
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    if (current) model().setTargetObject(nullptr);
}
