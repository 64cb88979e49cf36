#include "windows/voyages/config/WindowExpeditionConfig.h"

#include <algorithm>

#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/ships/ManagerShipState.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/popups/CrystalPayment.h"
#include "map/controller/MapController.h"
#include "online/statistics/StatisticsManager.h"
#include "voyages/hints/CHintController.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "voyages/worldmap/WorldMapPort.h"
#include "windows/voyages/common/FleetSpeedups.h"

namespace {

CWorldMapPort* findPort(int portId)
{
    return WorldMapController::sharedController()->getPortWithID(portId);
}

// Only the consumables of a voyage's cost can be lacking: the cargo is the port's own.
ResBundle consumablePart(const ResBundle& cost)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    ResBundle part;
    for (int id : cost.resourceIds())
        if (resources.isConsumableResource(id))
            part.addResource(ResPack(id, cost.getResourceAmount(id)));
    part.setMainResourceID(cost.getMainResourceID());
    return part;
}

const ResBundle& shipBundle(int shipKind, kObjectResBundleType type)
{
    return ManagerObjectResBundles::getResBundle(shipKind, type, 1);
}

constexpr kObjectResBundleType kBuildBundle = kObjectResBundleGrade;
constexpr kObjectResBundleType kRepairBundle = kObjectResBundleRepair;

} // namespace

void WindowExpeditionConfigModel::setPort(int portId)
{
    targetPortId_ = portId;
    if (const CWorldMapPort* port = findPort(portId)) {
        shipObjectId_ = ManagerObject::getObjectID(kObjectTypeShip, port->getShipClassRequired());
        expeditionTime_ = port->getExpeditionDuration();
        maxResourceAmount_ = port->getResourceAmountLeft();
    }
}

void WindowExpeditionConfigModel::clearData()
{
    weight_ = 0;
    expeditionTime_ = 0;
    shipObjectId_ = 0;
    targetPortId_ = 0;
    ships.clear();
    selectedShips.clear();
}

void WindowExpeditionConfigModel::reloadShips()
{
    ships.clear();
    for (const auto& [uniqueId, state] : ManagerShipState::sharedManager().getShipStates())
        addShip(state.getObjectID(), uniqueId);
}

void WindowExpeditionConfigModel::addShip(int shipKind, int uniqueId)
{
    if (shipKind != shipObjectId_) return;
    if (std::find(ships.begin(), ships.end(), uniqueId) == ships.end()) ships.push_back(uniqueId);
}

bool WindowExpeditionConfigModel::isSelected(int uniqueId) const
{
    return std::find(selectedShips.begin(), selectedShips.end(), uniqueId) != selectedShips.end();
}

void WindowExpeditionConfigModel::addShipToExpedition(int uniqueId)
{
    if (isSelected(uniqueId)) return;
    selectedShips.push_back(uniqueId);
    if (const CShip* ship = CShipsController::sharedController()->getShip(uniqueId))
        weight_ += ship->getCapacity();
}

void WindowExpeditionConfigModel::removeShipFromExpedition(int uniqueId)
{
    auto found = std::find(selectedShips.begin(), selectedShips.end(), uniqueId);
    if (found == selectedShips.end()) return;
    selectedShips.erase(found);
    if (const CShip* ship = CShipsController::sharedController()->getShip(uniqueId))
        weight_ = std::max(0, weight_ - ship->getCapacity());
}

void WindowExpeditionConfigModel::setExpeditionCost(const ResBundle& cost)
{
    cost_ = cost;
    if (observer_) observer_->onExpeditionCostChanged(cost_);
}

void WindowExpeditionConfigModel::setExpeditionRevenue(const ResBundle& revenue)
{
    revenue_ = revenue;
    if (observer_) observer_->onExpeditionRevenueChanged(revenue_);
}

WindowExpeditionConfigController::WindowExpeditionConfigController()
    : Base({false}),
      run_([this] { return consumablePart(model().getExpeditionCost()); }, [this] { performRun(); },
           {false, kAfterPurchaseAct}),
      buildAction_([this] { return shipBundle(pendingBuildShipId_, kBuildBundle); },
                   [this] { buildShip(pendingBuildShipId_); }, {true, kAfterPurchaseAct}),
      repairAction_(
          [this] {
              const CShip* ship =
                  CShipsController::sharedController()->getShip(pendingRepairShipId_);
              return ship ? shipBundle(ship->getShipID(), kRepairBundle) : ResBundle();
          },
          [this] { repairShip(pendingRepairShipId_); }, {true, kAfterPurchaseAct})
{}

WindowExpeditionConfigView* WindowExpeditionConfigController::view(int portId)
{
    if (currentView()) return currentView();
    WorldMapController::sharedController()->pausePortsUpdate();
    model().clearData();
    model().setPort(portId);
    recalculate();
    model().reloadShips();
    return existingOrNewView();
}

bool WindowExpeditionConfigController::isBusy() const
{
    return dialog_ || shipPopup_ || run_.isBusy() || buildAction_.isBusy() ||
           repairAction_.isBusy();
}

void WindowExpeditionConfigController::recalculate()
{
    const int picked = static_cast<int>(model().selectedShips.size());
    if (const CWorldMapPort* port = findPort(model().getTargetPortID())) {
        model().setExpeditionCost(port->calculateCost(picked));
        model().setExpeditionRevenue(port->calculateRevenue(picked));
    } else {
        model().setExpeditionCost(ResBundle());
        model().setExpeditionRevenue(ResBundle());
    }
}

// A ship goes aboard while the ships already picked carry less than the port takes; the pick
// that crosses the limit is still accepted.
void WindowExpeditionConfigController::onEventSelectShip(int uniqueID)
{
    if (isBusy() || model().selectedShips.size() >= WindowExpeditionConfigModel::kMaxShips) return;
    if (model().getExpeditionWeight() < model().getMaxResourceAmount()) {
        model().addShipToExpedition(uniqueID);
        if (WindowExpeditionConfigView* shown = currentView()) shown->selectShip(uniqueID);
        recalculate();
        return;
    }
    if (CDialogBase* full = CDialogBase::create("info_overload", nullptr))
        DialogsQueueController::sharedController().addDialogToQueue(full);
}

void WindowExpeditionConfigController::onEventUnselectShip(int uniqueID)
{
    if (isBusy()) return;
    model().removeShipFromExpedition(uniqueID);
    if (WindowExpeditionConfigView* shown = currentView()) shown->unselectShip(uniqueID);
    recalculate();
}

void WindowExpeditionConfigController::onEventRunExpedition()
{
    if (isBusy()) return;
    pendingBuildShipId_ = 0;
    if (model().selectedShips.empty()) {
        dialog_ = CDialogBase::create("info_select_ship", this);
        if (dialog_) DialogsQueueController::sharedController().addDialogToQueue(dialog_);
        return;
    }
    // The tutorial's voyage goes whatever the stock.
    if (TutorialController::active()) {
        performRun();
        return;
    }
    run_.run();
}

void WindowExpeditionConfigController::performRun()
{
    const int portId = model().getTargetPortID();
    ExpeditionController::sharedController()->runExpedition(portId, model().selectedShips);
    WorldMapController::sharedController()->runExpedition(portId);
    if (CHintController::getCurrentHintType() == kHintTypeRunExpedition)
        CHintController::sharedController().advanceHintChain(kHintTypeRunExpedition);
    playSound(kSoundRunExpedition);
    if (WindowExpeditionConfigView* shown = currentView()) shown->removeWindow();
}

void WindowExpeditionConfigController::onEventBuildShip(int shipID)
{
    if (isBusy() || openShipPopup(shipID, 0)) return;
    // Without its popup the window builds the ship itself.
    pendingBuildShipId_ = shipID;
    if (buildAction_.run() != kCostedActionOffered) pendingBuildShipId_ = 0;
}

void WindowExpeditionConfigController::onEventRepairShip(int shipID, int uniqueID)
{
    if (isBusy() || openShipPopup(shipID, uniqueID)) return;
    pendingRepairShipId_ = uniqueID;
    if (repairAction_.run() != kCostedActionOffered) pendingRepairShipId_ = 0;
}

bool WindowExpeditionConfigController::openShipPopup(int shipID, int uniqueID)
{
    engine::Ref<CWindowShip> popup = CWindowShip::create(shipID, uniqueID);
    if (!popup) return false;
    popup->setDelegate(this);
    shipPopup_ = popup;
    if (WindowsQueueController::sharedController().addPopupWindow(popup)) return true;
    popup->setDelegate(nullptr);
    shipPopup_.reset();
    return false;
}

// Paid only once the fleet has taken the ship.
void WindowExpeditionConfigController::buildShip(int shipKind)
{
    const int uniqueId = CShipsController::sharedController()->buildShip(shipKind);
    if (uniqueId > 0) {
        ManagerResources::sharedManager().subtractResources(shipBundle(shipKind, kBuildBundle));
        model().addShip(shipKind, uniqueId);
    }
    pendingBuildShipId_ = 0;
}

void WindowExpeditionConfigController::repairShip(int uniqueId)
{
    if (const CShip* ship = CShipsController::sharedController()->getShip(uniqueId)) {
        ManagerResources::sharedManager().subtractResources(
            shipBundle(ship->getShipID(), kRepairBundle));
        CShipsController::sharedController()->repairShip(uniqueId);
    }
    pendingRepairShipId_ = 0;
}

void WindowExpeditionConfigController::onEventSpeedupShipAction(int uniqueID, int price)
{
    if (isBusy()) return;
    speedUpShipWithCrystals(uniqueID, price);
}

void WindowExpeditionConfigController::onEventSpeedupExpedition(int portID, int price)
{
    if (isBusy()) return;
    speedUpExpeditionWithCrystals(portID, price, kSpeedupRecordAfterPaying);
}

void WindowExpeditionConfigController::onEventAcceptShip(int portID)
{
    if (isBusy()) return;
    if (WindowExpeditionConfigView* shown = currentView()) shown->removeWindow();
    InterfaceController::sharedController()->closeWorldMap();
    if (MapController::sceneLoaded()) MapController::sharedController()->acceptArrivedShip(portID);
}

void WindowExpeditionConfigController::dropDialog()
{
    run_.cancel();
    buildAction_.cancel();
    repairAction_.cancel();
    if (dialog_) {
        engine::Ref<CDialogBase> dialog = std::move(dialog_);
        dialog->setDelegate(nullptr);
        dialog->hideDialog();
    }
    pendingBuildShipId_ = 0;
    pendingRepairShipId_ = 0;
}

void WindowExpeditionConfigController::removeAnimationBegan(CWindowView& view)
{
    if (&view == currentView()) dropDialog();
}

void WindowExpeditionConfigController::removeAnimationEnded(CWindowView& view)
{
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    if (!current) return;
    if (engine::Ref<CWindowShip> popup = shipPopup_) popup->close();
    model().clearData();
    WorldMapController::sharedController()->runPortsUpdate();
}
