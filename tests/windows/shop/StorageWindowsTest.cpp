#include <functional>

#include "core/common/GameFunctions.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "windows/shop/action/WindowObjectAction.h"
#include "windows/shop/repair/WindowPortRepair.h"

namespace {

struct Opener
{
    const char* name;
    std::function<CWindowView*()> view;
};

class StorageWindows : public windows_test::ShippedGameTest
{};

} // namespace

// Every window of the group builds on the shipped content, opens inside the screen, draws its
// body and leaves nothing behind once closed. Its picture goes to the build folder's screenshots.
TEST_F(StorageWindows, EachBuildsOpensAndClosesCleanly)
{
    setCurrentXPLevel(3); // the guild's upgrade is open, the barracks' is not
    engine::Ref<CMapObjectStatic> port = building("port", 0);
    engine::Ref<CMapObjectStatic> oak = building("old_oak", 1);
    engine::Ref<CMapObjectStatic> guild = building("trade_guildhall", 1);
    engine::Ref<CMapObjectStatic> barracks = building("barracks", 0);
    auto action = [](CMapObjectStatic* object, kObjectActionType type, int level) {
        WindowObjectActionController& actions = WindowObjectActionController::sharedController();
        actions.setTargetObject(object);
        actions.setActionType(type);
        actions.setActionLevel(level);
        return static_cast<CWindowView*>(actions.view());
    };
    const std::vector<Opener> openers{
        {"port-repair",
         [&] {
             WindowPortRepairController::sharedController().setTargetObject(port);
             return WindowPortRepairController::sharedController().view();
         }},
        {"object-action-deal", [&] { return action(oak, kObjectActionDeal, 1); }},
        {"object-action-upgrade", [&] { return action(guild, kObjectActionGrade, 2); }},
        {"object-action-locked", [&] { return action(barracks, kObjectActionGrade, 1); }},
    };

    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        engine::Ref<CWindowView> view = opener.view();
        ASSERT_NO_FATAL_FAILURE(showInsideTheScreen(view, opener.name, 1.0f));
        closeLeavingNothing(view, 0.5f);
    }
}
