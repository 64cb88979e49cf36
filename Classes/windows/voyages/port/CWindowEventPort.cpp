/*
 * Builds and runs the window that presents one event port and leads on to its voyage
 * configuration. The controller looks the port up on the world map and stores it in the model; the
 * view's build then reads it from there, so the port must be set before the view is made. The main
 * button reports to the controller as observer, which opens the configuration and closes this
 * window. The world map's selection is dropped as soon as the removal animation begins, whichever
 * way the window was closed.
 */
#include "windows/voyages/port/CWindowEventPort.h"

#include <algorithm>

#include "core/helpers/GlobalHelpers.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowFrame.h"
#include "voyages/hints/CHintController.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "voyages/worldmap/WorldMapPort.h"
#include "windows/buildings/common/BuildingWindowParts.h"
#include "windows/voyages/common/ClothWindow.h"
#include "windows/voyages/common/DestinationPlate.h"

using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

// The port's plate on dark red cloth in the wooden frame, with the button that leads on.
bool CWindowEventPortView::build()
{
    // A missing port or missing frame art fails the build before anything is created, since the
    // plate's height comes from that art and every size below depends on it.
    CWorldMapPort* port = model().getPort();
    const float height = destinationPlateHeight();
    if (!port || height <= 0) return false;
    const Size size(kWidth, height);
    Sprite* cloth = createClothBody(size);
    if (!cloth) return false;
    createBackground(cloth);

    const std::string name = getObjectLocalizedName(port->getObjectID(), "");
    // Cost and revenue are worked out for a single ship, so the plate shows the figures of the
    // smallest voyage.
    DestinationSpec plan;
    plan.picture = Sprite::create("worldMap/ports/event.png");
    plan.name = name;
    plan.shipClass = port->getShipClassRequired();
    plan.chance = port->getExtraRevenue();
    plan.cost = port->calculateCost(1);
    plan.revenue = port->calculateRevenue(1);
    Node* plate = createDestinationPlate(Size(size.width - 2.5f, size.height - 2), plan);
    if (!plate) return false;
    plate->setPosition(size.width / 2, size.height / 2);
    cloth->addChild(plate, 1);

    ChromeSpec header;
    header.header = kWindowHeaderTypeBigRibbons;
    header.title = name;
    header.foliage = false;
    addChrome(*cloth, header);
    addMainButton(*cloth);
    // While the tutorial runs, a tap beside the window does not dismiss it.
    setCloseByTapOutside(!TutorialController::active());
    return true;
}

void CWindowEventPortView::addMainButton(Node& body)
{
    const Size size = body.getContentSize();
    ButtonSpec look;
    // The text key says close, but the button carries the player on to the voyage; the window
    // closes as a consequence of that.
    look.caption = text("button_close", "window_expedition_slider");
    look.type = kButtonTypeBig;
    look.innerWidth = size.width / 4;
    look.callback = buttonAction([this] { observer().onEventRunExpedition(); });
    mainButton_ = addBottomButton(body, look, 0.25f);
}

// The chart's hint moves on to this window, and points at its button when the port is the one
// the hint is about.
void CWindowEventPortView::openAnimationEnded()
{
    CWindowView::openAnimationEnded();
    const CWorldMapPort* port = model().getPort();
    if (!port || !mainButton_) return;
    CHintController& hints = CHintController::sharedController();
    if (CHintController::getCurrentHintType() == kHintTypeSelectPort)
        hints.advanceHintChain(kHintTypeSelectPort);
    // The type is read afresh because advancing the chain above may have changed it; a hint that
    // has just moved on from port selection can therefore show its arrow in this same call.
    if (CHintController::getCurrentHintType() != kHintTypeExpeditionConfig) return;
    const auto& hinted = hints.getHintedObjectIDs();
    if (std::find(hinted.begin(), hinted.end(), port->getObjectID()) == hinted.end()) return;
    const Size size = mainButton_->getContentSize();
    // One and a half button heights puts the arrow above the button: on a button of 80 by 30 it
    // stands at (40, 45), 15 over the top edge.
    addHintArrow(*mainButton_, {size.width / 2, size.height * 1.5f}, kHintArrowDown, false);
}

CWindowEventPortView* CWindowEventPortController::view(int portId)
{
    // A window already up is returned as it is, even when portId names another port; the model is
    // left alone so that it still matches what is on screen.
    if (currentView()) return currentView();
    CWorldMapPort* port = WorldMapController::sharedController()->getPortWithID(portId);
    if (!port) {
        engine::log("CWindowEventPortController: no port %d on the chart", portId);
        return nullptr;
    }
    model().setPort(port);
    return existingOrNewView();
}

// The close runs even without a port, so a press on the button does not leave the window standing.
void CWindowEventPortController::onEventRunExpedition()
{
    if (const CWorldMapPort* port = model().getPort()) {
        CHintController::sharedController().removeHintObjects();
        InterfaceController::sharedController()->openExpeditionConfigWindow(port->getObjectID());
    }
    onEventClose();
}

void CWindowEventPortController::removeAnimationBegan(CWindowView& view)
{
    (void)view;
    WorldMapController::sharedController()->unselectSpot();
}
