/*
 * Runs eight building and voyage windows through the same cycle on the shipped tables. The test
 * first makes the buildings and rewards they need, then lists one opener for each window. The loop
 * calls an opener, shows the view, compares two pixels of the last frame and closes it again. The
 * controllers are shared, so each window has to be gone before the next is opened.
 */
#include <functional>

#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "windows/buildings/barrack/WindowBarrack.h"
#include "windows/buildings/bonus/WindowDailyBonus.h"
#include "windows/buildings/castle/WindowCastle.h"
#include "windows/buildings/collect/WindowCollectAll.h"
#include "windows/buildings/deal/WindowDeal.h"
#include "windows/buildings/dwelling/WindowDwelling.h"
#include "windows/voyages/enemy/CWindowEnemySpot.h"
#include "windows/voyages/port/CWindowEventPort.h"

namespace {

// Pairs a window's name, used in the failure trace and the screenshot's file name, with the call
// that makes its view. The call runs only when the loop reaches it, so any set-up inside it comes
// just before its own window.
struct Opener
{
    const char* name;
    std::function<CWindowView*()> view;
};

class BuildingWindows : public windows_test::ShippedGameTest
{};

} // namespace

// Every building window builds on the shipped content, opens inside the screen, draws its body,
// and leaves nothing behind once closed. Its picture goes to the build folder's screenshots.
TEST_F(BuildingWindows, EachBuildsOpensAndClosesCleanly)
{
    engine::Ref<CMapObjectStatic> lumberjack = building("lumberjack", 2);
    engine::Ref<CMapObjectStatic> hut = building("hut", 1);
    hut->setActionDuration(55);
    hut->setActionProgressTime(20);
    engine::Ref<CMapObjectStatic> barrack = building("barracks", 1);
    engine::Ref<CMapObjectStatic> castle = building("castle", 1);
    ResBundle ready;
    for (const char* name : {"wood", "food", "gold"})
        ready.addResource(ResPack(resources().getResourceID(std::string(name)), 25));
    const std::vector<Opener> openers{
        {"deal", [&] { return WindowDealController::sharedController().view(lumberjack); }},
        {"dwelling", [&] { return WindowDwellingController::sharedController().view(hut); }},
        {"barrack", [&] { return WindowBarrackController::sharedController().view(barrack); }},
        {"castle",
         [&] {
             // This view() takes no building, so the target has to be set first.
             WindowCastleController::sharedController().setTargetObject(castle);
             return WindowCastleController::sharedController().view();
         }},
        {"collect-all",
         [&] { return WindowCollectAllController::sharedController().viewFor(ready); }},
        {"daily-bonus", [] { return WindowDailyBonusController::sharedController().view(); }},
        {"event-port",
         [] {
             WorldMapController::sharedController()->initialize();
             return CWindowEventPortController::sharedController().view(
                 ManagerObject::getObjectID(std::string("easter_harbour")));
         }},
        {"enemy-spot",
         [] {
             CShipsController::sharedController()->initialize(); // loads the ships' pictures
             WorldMapController* chart = WorldMapController::sharedController();
             std::vector<const CEnemySpot*> spots;
             chart->fetchExistingEnemySpots(spots);
             // Both returns need the same type for the lambda's return type to be deduced, hence
             // the casts. A null view fails the assertion in showInsideTheScreen, so a chart
             // without spots is reported rather than skipped.
             if (spots.empty()) return static_cast<CWindowView*>(nullptr);
             for (const CEnemySpot* spot : spots)
                 chart->getEnemySpotWithID(spot->getObjectID())->setIsLocked(false);
             return static_cast<CWindowView*>(
                 CWindowEnemySpotController::sharedController().view(spots[0]->getObjectID()));
         }},
    };

    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        // This reference keeps the view alive after closing and is the single one
        // closeLeavingNothing expects to remain.
        engine::Ref<CWindowView> view = opener.view();
        // Long enough for the day's gift to play its show, before which a close from outside
        // leaves it standing.
        ASSERT_NO_FATAL_FAILURE(showInsideTheScreen(view, opener.name, 2.0f));
        // One point lies within the window's body and one near the screen's corner. Equal colours
        // would mean the body was not drawn.
        const engine::Color4B inside = screen_.screen().pixel(512, 384);
        const engine::Color4B beside = screen_.screen().pixel(20, 20);
        EXPECT_FALSE(testsupport::near(inside, beside)) << testsupport::describe(inside);
        closeLeavingNothing(view, 0.5f);
    }
}
