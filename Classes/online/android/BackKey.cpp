// The device's back key, which the Java side passes on once the island has unlocked it.

#include <jni.h>

#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/controller/MapController.h"
#include "voyages/traders/GuildTradeTutorial.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"

namespace online {

// Closes the topmost thing the player sees, else asks whether to leave the game. Nothing while
// the tutorial leads the player or the island is still being built.
void onBackKey()
{
    if (TutorialController::active()) return;
    MapController* map = MapController::sharedController();
    if (!map->getIsReady()) return;
    if (CGuildTradeTutorialController::shared()->active()) return;
    if (map->closeMapWindow()) return;
    if (WorldMapController::sharedController()->closeMapWindow()) return;
    if (DialogsQueueController::sharedController().removeCurrentDialog()) return;
    WindowsQueueController& windows = WindowsQueueController::sharedController();
    if (windows.activeWindowExists()) {
        windows.closeCurrentWindow();
        return;
    }
    InterfaceController::sharedController()->openExitGameWindow();
}

} // namespace online

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_lib_VarnixActivityExtension_nativeOnBackClick(JNIEnv*, jclass)
{
    online::onBackKey();
}
