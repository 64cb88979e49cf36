#pragma once

#include <string>
#include <vector>

#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"
#include "tests/voyages/worldmap/ChartHarness.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/worldmap/WorldMapPort.h"

namespace shipwin_test {

// The shipped world at a level where every port and spot is open, with the window and dialog
// queues in the scene and the fleet and voyages running.
class ShipWindowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness_.ready());
        harness_.scene().addChild(WindowsQueueController::sharedController().getView(), 50);
        harness_.scene().addChild(DialogsQueueController::sharedController().getView(), 60);
        InterfaceController::sharedController();
        CShipsController::sharedController()->initialize();
        ExpeditionController::sharedController()->initialize();
        harness_.frames(2);
    }

    static ManagerResources& resources() { return ManagerResources::sharedManager(); }
    static int resourceId(const char* name) { return resources().getResourceID(std::string(name)); }
    // Sets a stock with no limit in the way.
    static void setStock(const char* name, int amount)
    {
        const int id = resourceId(name);
        resources().setResourceUnlimited(id);
        const int held = resources().getAmount(id);
        if (held > amount) resources().subtractResource(id, held - amount);
        if (held < amount) resources().addResource(id, amount - held);
    }

    // Free settlers are the members an action can take.
    static void addSettlers(int count)
    {
        for (int i = 0; i < count; ++i)
            SettlersController::sharedController().addSettler(ObjectLiveSettler::create());
    }

    static const CWorldMapPort* freePort()
    {
        std::vector<const CWorldMapPort*> all;
        worldmap_test::ChartHarness::map().fetchExistingPorts(all);
        for (const CWorldMapPort* port : all)
            if (!port->isBusy() && !port->getIsLocked()) return port;
        return nullptr;
    }

    static int shipKind(const CWorldMapPort& port)
    {
        return ManagerObject::getObjectID(kObjectTypeShip, port.getShipClassRequired());
    }

    // Ready ships of the kind, built and finished at once.
    std::vector<int> readyShips(int kind, int count)
    {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            const int id = CShipsController::sharedController()->buildShip(kind);
            if (id <= 0) break;
            CShipsController::sharedController()->speedupShipAction(id);
            ids.push_back(id);
        }
        harness_.seconds(3);
        return ids;
    }

    // A voyage to the port that has ended and waits to be collected.
    bool finishedVoyage(const CWorldMapPort& port)
    {
        const std::vector<int> ships = readyShips(shipKind(port), 1);
        if (ships.empty()) return false;
        ExpeditionController& voyages = *ExpeditionController::sharedController();
        voyages.runExpedition(port.getObjectID(), ships);
        harness_.away(24 * 3600);
        harness_.frames(2);
        return voyages.expeditionEnded(port.getObjectID());
    }

    // A building of the named kind at a grade, as the island would hold it (not placed).
    static engine::Ref<CMapObjectStatic> building(const char* name, int grade)
    {
        engine::Ref<CMapObjectStatic> made =
            CMapObjectStatic::create(ManagerObject::getObjectID(std::string(name)));
        if (made) made->setObjectGrade(grade);
        return made;
    }

    CWindowView* open(CWindowView* view)
    {
        if (!view) return nullptr;
        WindowsQueueController::sharedController().addWindowToQueue(view);
        harness_.seconds(0.6f);
        return view;
    }

    void shoot(const std::string& name)
    {
        harness_.screen().savePng(std::string(CORVANE_BUILD_DIR) + "/screenshots/window-" + name +
                                  ".png");
    }

    worldmap_test::ChartHarness harness_{30};
};

} // namespace shipwin_test
