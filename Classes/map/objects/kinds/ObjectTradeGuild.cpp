/*
 * Runs the trade guild's upgrades and what follows from its completion, along with the tribune
 * that completion raises. Finishing an upgrade or loading an idle guild only sets a flag; the next
 * update() clears it and passes the result to the map and the traders. The tribune has no timed
 * upgrade: startUpgrade() sets its grade, picture and helm icon in one call.
 */
#include "map/objects/kinds/ObjectTradeGuild.h"

#include <cstdio>

#include "core/tables/resources/ManagerResources.h"
#include "interface/controller/InterfaceController.h"
#include "map/controller/MapController.h"
#include "map/objects/kinds/BuildingParts.h"
#include "voyages/traders/TradersModel.h"

namespace {

std::string gradePicture(const CMapObjectStatic& object)
{
    char name[256];
    // The grade picks the picture: grade 2 gives the admin name followed by "_2.png".
    std::snprintf(name, sizeof name, "%s_%d.png", object.getAdminName().c_str(),
                  object.getObjectGrade());
    return name;
}

} // namespace

// --- trade guild

std::string ObjectTradeGuild::getImageFileName() const
{
    return gradePicture(*this);
}

bool ObjectTradeGuild::handleInteraction()
{
    // Tested before the grade, because a guild under upgrade must not open the upgrade window
    // again or the trade windows.
    if (getActiveActionType() == kObjectActiveActionGrade) {
        if (getSpeedUpParam() == 1) addSpeedUpWindow();
        return true;
    }
    if (getObjectGrade() < getMaxGrade()) {
        InterfaceController::sharedController()->openOneObjectActWindow(this, kObjectActionGrade);
        return true;
    }
    bounce();
    if (CTradersModel::shared()->getState() == kTradersStateOnTheWay)
        InterfaceController::sharedController()->openWaitTradeShipWindow();
    else
        InterfaceController::sharedController()->openFillTradeShipWindow();
    return true;
}

void ObjectTradeGuild::onUpgradeBegan()
{
    CMapObjectStatic::onUpgradeBegan();
    addFloatingIcon(kObjectIconBuild, 0, true);
}

void ObjectTradeGuild::onWorkerArrived(CMapObjectLive* settler)
{
    if (!settler) return;
    CMapObjectStatic::onWorkerArrived(settler);
    runGradeWork(*this, settler, getMiddlePoint());
}

void ObjectTradeGuild::onUpgradeFinished()
{
    CMapObjectStatic::onUpgradeFinished();
    removeFloatingIcon();
    // Set after every upgrade, not just the last; update() decides from the grade what to do.
    pending_ = true;
}

void ObjectTradeGuild::onObjectLoaded()
{
    CMapObjectStatic::onObjectLoaded();
    // A guild loaded in mid-upgrade is left alone, since onUpgradeFinished() will set the flag
    // later.
    if (getActiveActionType() == kObjectActiveActionNone) pending_ = true;
}

void ObjectTradeGuild::update(float dt)
{
    if (pending_) {
        // Cleared first, so the work below runs once for each time the flag is set.
        pending_ = false;
        MapController* map = MapController::sharedController();
        if (getObjectGrade() >= getMaxGrade()) {
            if (map) {
                map->upgradeTradeGuildPort(true);
                map->upgradeTradeGuildTribune();
            }
            // Outside the map check, so the traders start even when there is no map controller.
            CTradersModel::shared()->startTraders();
        } else if (map) {
            // Below the highest grade the pier is still told its state, with false for not
            // complete.
            map->upgradeTradeGuildPort(false);
        }
    }
    CMapObjectStatic::update(dt);
}

// --- tribune

std::string ObjectTribune::getImageFileName() const
{
    return gradePicture(*this);
}

bool ObjectTribune::handleInteraction()
{
    // An unraised tribune takes the tap but does nothing with it.
    if (getObjectGrade() < getMaxGrade()) return true;
    bounce();
    InterfaceController::sharedController()->openLeaderboardWindow();
    return true;
}

void ObjectTribune::startUpgrade()
{
    // The guild asks for the tribune each time it is found complete, loading included, so a
    // tribune already raised must not be redrawn and saved again.
    if (getObjectGrade() == 1) return;
    // The grade comes first because both the picture name and the saved object depend on it.
    setObjectGrade(1);
    updateImage(true);
    saveObject();
    if (getMaxGrade() == 1) showFloatingIcon();
}

void ObjectTribune::onObjectLoaded()
{
    CMapObjectStatic::onObjectLoaded();
    helmId_ = ManagerResources::sharedManager().getResourceID("marine_helm");
    if (getObjectGrade() >= getMaxGrade()) showFloatingIcon();
}

void ObjectTribune::showFloatingIcon()
{
    // Shown once, faded in over the tribune, with no timer.
    if (!helmId_) helmId_ = ManagerResources::sharedManager().getResourceID("marine_helm");
    // startUpgrade() can get here before onObjectLoaded() has looked up the helm, hence the lookup
    // above when the id is still zero.
    addFloatingIcon(kObjectIconResource, helmId_, false);
}
