/*
 * Shows what a port's repair costs and starts it. A press goes from the view to the controller,
 * which runs action_ with that cost; action_ calls back startAction, which starts the upgrade and
 * closes the window. setTargetObject has to come before view(), and the port and its id are held
 * until the closing animation ends.
 */
#include "windows/shop/repair/WindowPortRepair.h"

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowFrame.h"
#include "windows/buildings/common/BuildingWindowParts.h"

using engine::Size;
using engine::Sprite;

namespace {

const char* const kGroup = "window_port_repair";
constexpr float kFrameWidth = 187.5f;
// The cost shown, the cost given to action_ and the hint all use this one grade, so they can't
// drift apart.
constexpr int kRepairGrade = 1;

} // namespace

// The port's icon on the left of the plate, what the repair takes on the right, and the button
// under it.
bool WindowPortRepairView::build()
{
    const int objectId = model().getObjectID();
    if (!ManagerObject::getObjectInfo(objectId)) return false;
    Sprite* plate = Sprite::create("interface/window/plate_deal.png");
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!plate || !frame) return false;
    const Size size = plate->getContentSize();
    // The plate is centred in 1.2 times its height, which leaves a tenth above and below: 10 each
    // for a plate 100 high.
    frame->setInnerSize(Size(kFrameWidth, size.height * 1.2f));
    frame->setScale(windowScale());
    createBackground(frame);

    ChromeSpec chrome;
    chrome.header = kWindowHeaderTypeSmall;
    chrome.title = getObjectLocalizedName(objectId, "");
    chrome.foliage = false;
    addChrome(*frame, chrome);

    const engine::Rect inner = frame->getInnerRect();
    plate->setPosition(inner.getMidX(), inner.getMidY());
    frame->addChild(plate, 1);

    // The icon may be missing and the window still opens; a missing plate, frame or button makes
    // build fail.
    if (Sprite* icon = Sprite::create("interface/window/object_icon_port.png")) {
        icon->setPosition(size.width * 0.25f, size.height * 0.5f);
        plate->addChild(icon, 1);
    }

    ExpensesSpec expenses;
    expenses.caption = text("label_expenses", kGroup);
    expenses.plate = size;
    addExpenses(plate, ManagerObject::getGradeCost(objectId, kRepairGrade), expenses);

    ButtonSpec look;
    look.caption = text("button_repair", kGroup);
    look.width = size.width * 0.47f;
    look.callback = buttonAction([this] { repairItemPressed(); });
    engine::MenuItemSprite* button = createButton(look);
    if (!button) return false;
    button->setPosition(size.width * 0.725f, size.height * 0.17f);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    plate->addChild(menu, 3);
    repairButton_ = button;

    if (hintWanted({kQTaskTypeUpgradeSpeedup, kQTaskTypeUpgrade, kQTaskTypeUpgradeStart}, objectId,
                   kRepairGrade, true)) {
        const Size face = button->getContentSize();
        addHintArrow(*button, {face.width, face.height / 2}, kHintArrowRight, false);
    }
    return true;
}

void WindowPortRepairView::repairItemPressed()
{
    if (!isTouchEnabled()) return;
    observer().onRepairItemPressed();
}

// The cost is passed as a function because no port is set yet at construction; it reads the
// model's id when called.
WindowPortRepairController::WindowPortRepairController()
    : action_([this] { return ManagerObject::getGradeCost(model().getObjectID(), kRepairGrade); },
              [this] { startAction(); }, {true, kAfterPurchaseAct})
{}

void WindowPortRepairController::setTargetObject(CMapObjectStatic* port)
{
    // While a window is open the call is ignored, so its port and id can't change under it. A null
    // port sets the id to 0, and view() then opens nothing.
    if (currentView()) return;
    target_ = port;
    model().setObjectID(port ? port->getObjectID() : 0);
}

WindowPortRepairView* WindowPortRepairController::view()
{
    if (currentView()) return currentView();
    if (!target_) {
        engine::log("WindowPortRepairController: no port to repair");
        return nullptr;
    }
    return existingOrNewView();
}

void WindowPortRepairController::onRepairItemPressed()
{
    // A second press while the action is still busy is dropped, so one repair isn't run twice.
    if (action_.isBusy()) return;
    action_.run();
}

void WindowPortRepairController::startAction()
{
    // The upgrade comes before closing, because the end of closing lets go of target_. The window
    // closes even when there is no port left.
    if (target_) target_->startUpgrade();
    onEventClose();
}

void WindowPortRepairController::removeAnimationBegan(CWindowView& view)
{
    if (&view == currentView()) action_.cancel();
}

void WindowPortRepairController::removeAnimationEnded(CWindowView& view)
{
    // Compared before the base call, so the result doesn't depend on what that call does to
    // currentView(). Another view's removal leaves the port and model alone.
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    if (!current) return;
    model().clearData();
    target_.reset();
}
