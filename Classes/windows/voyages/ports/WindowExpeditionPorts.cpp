/*
 * Shows the ports open for a voyage in two windows: a vertical list that includes locked ports,
 * and a horizontal slider that shows one port at a time. Each controller fills its model with
 * ports before the view is made, and the view copies their number and builds a plate whenever the
 * list asks for a cell. Choosing a port goes through the observer back to the controller, which
 * opens the configuration window and removes its own. The flag portSelected_ records that way out:
 * the world map's port updates are resumed after the removal only if no port was chosen.
 */
#include "windows/voyages/ports/WindowExpeditionPorts.h"

#include <algorithm>

#include "core/helpers/GlobalHelpers.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/windows/WindowFrame.h"
#include "voyages/hints/CHintController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "voyages/worldmap/WorldMapPort.h"
#include "windows/voyages/common/ClothWindow.h"
#include "windows/voyages/ports/ExpeditionPlate.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const engine::Color4B kHeaderColour{251, 214, 100, 255};

// Creates a frame just to measure its lower border. Without the frame the border counts as 0 and
// the windows come out correspondingly lower.
float frameBottomBorder()
{
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    return frame ? frame->getBottomBorderHeight() : 0;
}

// Sets a header on the body's top edge and returns its label, so that the slider can change the
// title later. Null when the header cannot be made; callers that keep the label must check it.
Label* addHeader(Node& body, kWindowHeaderType type, const std::string& title)
{
    Node* header = createWindowHeader(body.getContentSize().width, type, true);
    if (!header) return nullptr;
    header->setAnchorPoint({0.5f, 0});
    header->setPosition(body.getContentSize().width / 2, body.getContentSize().height);
    body.addChild(header, -1);
    LabelStyle style;
    style.size = 12;
    style.color = kHeaderColour;
    style.maxWidth = windowHeaderTitleWidth(body.getContentSize().width, type);
    Label* label = createLabel(title, style);
    label->setPosition(header->getContentSize().width / 2, windowHeaderTitleHeight(*header));
    header->addChild(label, 5);
    return label;
}

// Always hands back a cell, since the list expects one for each row it counts: for a null port or
// a plate that cannot be built, the cell is merely empty.
CScrollListCell* plateCell(const Size& size, const CWorldMapPort* port)
{
    CScrollListCell* cell = CScrollListCell::plain();
    cell->setContentSize(size);
    if (!port) return cell;
    if (Node* plate = createExpeditionPlate(size, *port)) {
        plate->setPosition(size.width / 2, size.height / 2);
        cell->addChild(plate);
    }
    return cell;
}

} // namespace

// Refills the list from the world map, leaving out busy ports and, unless asked for, locked ones.
// The model holds plain pointers to the ports and owns none of them.
void PortListModel::collectFreePorts(bool withLocked)
{
    std::vector<const CWorldMapPort*> all;
    WorldMapController::sharedController()->fetchExistingPorts(all);
    ports_.clear();
    for (const CWorldMapPort* port : all)
        if (port && !port->isBusy() && (withLocked || !port->getIsLocked())) ports_.push_back(port);
}

// A row past the end gives null rather than an error, and the callers rely on that for rows
// reported by the list.
const CWorldMapPort* PortListModel::portAt(unsigned row) const
{
    return row < ports_.size() ? ports_[row] : nullptr;
}

// Gives -1 for a port that was not collected, for instance because it is busy, or locked in a
// collection made without locked ports. Callers must test for it before turning the result into an
// unsigned row.
int PortListModel::rowOf(int portId) const
{
    for (size_t i = 0; i < ports_.size(); ++i)
        if (ports_[i]->getObjectID() == portId) return static_cast<int>(i);
    return -1;
}

// --- the list

bool WindowExpeditionListView::build()
{
    const float frameHeight = expeditionPlateHeight();
    if (frameHeight <= 0) return false;
    // Leaves room for more than two plates at a time. With a frame 100 high and a border of 20 the
    // body is 286 high, the list 281 and a row 106, so about 2.65 rows are in view.
    const Size size(kWidth, 2.6f * frameHeight + 1.3f * frameBottomBorder());
    Sprite* body = createClothBody(size);
    if (!body) return false;
    body->setAnchorPoint({0.5f, 0.55f});
    createBackground(body);

    rowSize_ = Size(size.width - 2.5f, frameHeight + 6);
    list_ = CScrollListView::create(kScrollListModeVertical);
    list_->setContentSize(Size(size.width - 2.5f, size.height - 5));
    list_->setPosition(1.25f, 2);
    list_->setOpacity(0);
    list_->setDelegate(this);
    // Stays locked until openAnimationEnded, so the list cannot be scrolled while the window is
    // still moving in.
    list_->lock();
    body->addChild(list_, 1);
    // Must be set before the reload, because listNumberOfRows answers with this copy.
    rows_ = static_cast<unsigned>(model().getPorts().size());
    list_->reload();

    ButtonSpec look;
    look.caption = text("button_close", "window_expedition_list", "Close");
    look.width = size.width * 0.3f;
    look.callback = buttonAction([this] { removeWindow(); });
    addBottomButton(*body, look, 0.32f);
    addHeader(*body, kWindowHeaderTypeBig,
              text("label_header", "window_expedition_list", "Voyages"));
    for (bool right : {false, true}) {
        Sprite* corner = Sprite::create("interface/window/foliage_corner.png");
        if (!corner) break;
        corner->setFlippedX(right);
        corner->setAnchorPoint(right ? Vec2{0.62f, 0.143f} : Vec2{0.38f, 0.143f});
        corner->setPosition(right ? size.width : 0, 0);
        body->addChild(corner, 3);
    }
    return true;
}

void WindowExpeditionListView::openAnimationEnded()
{
    CWindowView::openAnimationEnded();
    if (list_) list_->unlock();
}

void WindowExpeditionListView::listNumberOfRows(CScrollListView*, ScrollListData& data)
{
    data.rowCount = rows_;
}

void WindowExpeditionListView::listCellForRow(CScrollListView*, ScrollListData& data)
{
    // The plate is built on each request, so a row that comes into view again is drawn from the
    // port's state at that moment.
    data.cell = plateCell(rowSize_, model().portAt(data.row));
}

void WindowExpeditionListView::listDidClickCellAtRow(CScrollListView*, ScrollListData& data)
{
    // Taps are ignored unless the window is fully its own: not open means no choice, and a locked
    // port is shown but cannot be picked.
    if (!isOpen()) return;
    const CWorldMapPort* port = model().portAt(data.row);
    if (!port || port->getIsLocked()) return;
    observer().onEventPortSelected(port->getObjectID());
}

void WindowExpeditionListView::listDidScrollToRow(CScrollListView*, ScrollListData& data)
{
    engine::log("DID SCROLL TO Row %i", static_cast<int>(data.row));
}

WindowExpeditionListView* WindowExpeditionListController::view()
{
    if (currentView()) return currentView();
    // Has to be cleared for each opening; a choice left over from the last one would keep
    // removeAnimationEnded from resuming the updates.
    portSelected_ = false;
    // Updates are paused before the ports are collected, and stay so while the window shows them.
    WorldMapController::sharedController()->pausePortsUpdate();
    model().collectFreePorts(true);
    return existingOrNewView();
}

void WindowExpeditionListController::onEventPortSelected(int portId)
{
    InterfaceController::sharedController()->openExpeditionConfigWindow(portId);
    // Must be set before the removal ends, as removeAnimationEnded reads it to decide whether the
    // updates resume.
    portSelected_ = true;
    if (WindowExpeditionListView* shown = currentView()) shown->removeWindow();
}

void WindowExpeditionListController::removeAnimationEnded(CWindowView& view)
{
    // Compared before the base call, so the answer does not depend on what that call does to the
    // current view. A view that is no longer the current one must not resume the updates.
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    if (current && !portSelected_) WorldMapController::sharedController()->runPortsUpdate();
}

// --- the slider

bool WindowExpeditionSliderView::build()
{
    const float frameHeight = expeditionPlateHeight();
    if (frameHeight <= 0) return false;
    const Size size(kWidth, frameHeight + 1.3f * frameBottomBorder());
    Sprite* body = createClothBody(size);
    if (!body) return false;
    body->setAnchorPoint({0.5f, 0});
    createBackground(body);
    // Set after createBackground so that this position is the one that holds. The anchor is at the
    // bottom edge, so a body 126 high has its lower edge at 63 and its top at 189.
    body->setPosition(getScreenSize().width / 2, size.height / 2);

    list_ = CScrollListView::create(kScrollListModeHorizontal);
    list_->setContentSize(Size(size.width - 2.5f, size.height - 2));
    list_->setPosition(1, 0);
    list_->setOpacity(0);
    list_->setDelegate(this);
    list_->lock();
    body->addChild(list_, 1);

    // The tapped port is in view from the start, so a strip of one, which never reports a scroll,
    // still opens it.
    const int target = model().getTargetPortID();
    // A target missing from the strip becomes 0, which openExpedition treats as no port. The value
    // is set before the reload and the scroll below, so a report of that same port finds nothing
    // to change in select.
    selectedPortId_ = model().rowOf(target) >= 0 ? target : 0;
    header_ = addHeader(*body, kWindowHeaderTypeBigRibbons, "");
    if (header_) header_->setString(getObjectLocalizedName(target, ""));
    rows_ = static_cast<unsigned>(model().getPorts().size());
    list_->reload();
    // The row is known to exist here, as a positive id was kept only after rowOf had found it. The
    // jump is not animated, so the window opens with the port already in place.
    if (selectedPortId_ > 0)
        list_->scrollCellsToRow(static_cast<unsigned>(model().rowOf(selectedPortId_)), false);
    createButtons(*body);
    setCloseByTapOutside(!TutorialController::active());
    return true;
}

// Adds the button that opens the voyage and, outside the tutorial, an arrow at either side. Each
// arrow is a picture on the body plus an item without a picture in the button's menu, which takes
// the touch. If the button cannot be made there is no menu either, so the arrows are left out too.
void WindowExpeditionSliderView::createButtons(Node& body)
{
    const Size size = body.getContentSize();
    ButtonSpec look;
    look.caption = text("button_close", "window_expedition_slider", "Prepare voyage");
    look.type = kButtonTypeBig;
    look.width = size.width * 0.25f;
    look.callback = [this](engine::MenuItem*) { openExpedition(); };
    engine::MenuItemSprite* button = addBottomButton(body, look, 0.25f);
    if (!button) return;
    openButton_ = button;
    if (TutorialController::active()) return;
    // Relies on addBottomButton placing the button directly in a menu; the cast is unchecked.
    engine::Menu* menu = static_cast<engine::Menu*>(button->getParent());
    for (bool right : {false, true}) {
        Sprite* arrow = Sprite::create("interface/window/scroll_arrow.png");
        if (!arrow) return;
        arrow->setFlippedX(right);
        // The anchors lie outside the picture, which leaves a gap of a tenth of its width to the
        // body. An arrow 20 wide at the left spans -22 to -2, and its item, 22 wide, spans -22 to
        // 0, so the touch area covers the gap as well.
        arrow->setAnchorPoint(right ? Vec2{-0.1f, 0.5f} : Vec2{1.1f, 0.5f});
        arrow->setPosition(right ? size.width : 0, size.height / 2);
        body.addChild(arrow, 3);
        engine::MenuItem* item = engine::MenuItem::create(buttonAction(
            [this, right] { right ? onRightScrollItemPressed() : onLeftScrollItemPressed(); }));
        const Size arrowSize = arrow->getContentSize();
        item->setContentSize(Size(arrowSize.width * 1.1f, arrowSize.height));
        item->setAnchorPoint(right ? Vec2{0, 0.5f} : Vec2{1, 0.5f});
        item->setPosition(arrow->getPosition());
        // The item has nothing of its own to draw, so the press is shown by shrinking the arrow
        // beside it.
        item->setSelectedCallback([arrow](engine::MenuItem*) { arrow->setScale(0.9f); });
        item->setUnselectedCallback([arrow](engine::MenuItem*) { arrow->setScale(1.0f); });
        menu->addChild(item);
        (right ? rightItem_ : leftItem_) = item;
    }
}

// The left arrow moves on to the next port, the right one back to the one before.
void WindowExpeditionSliderView::onLeftScrollItemPressed()
{
    step(1);
}
void WindowExpeditionSliderView::onRightScrollItemPressed()
{
    step(-1);
}

// Moves by rows relative to the port in view and stops at the ends: in a strip of four, row 3 plus
// 1 gives 4 and is refused. The selection itself is not touched here; it follows when the list
// reports the scroll to listDidScrollToRow.
void WindowExpeditionSliderView::step(int rows)
{
    const int from = model().rowOf(selectedPortId_);
    if (from < 0) return;
    const int row = from + rows;
    if (row < 0 || row >= static_cast<int>(rows_)) return;
    list_->scrollCellsToRow(static_cast<unsigned>(row), true);
}

void WindowExpeditionSliderView::openExpedition()
{
    // The test for ids below 1 covers both the 0 of a target not in the strip and the -1 of a row
    // without a port.
    if (!isOpen() || selectedPortId_ < 1) return;
    playSound(kSoundButtonPress);
    // The controller starts removing this window within this call, so what follows uses the shared
    // hint controller and no member of the view.
    observer().onEventPortSelected(selectedPortId_);
    CHintController::sharedController().removeHintObjects();
}

void WindowExpeditionSliderView::listNumberOfRows(CScrollListView*, ScrollListData& data)
{
    data.rowCount = rows_;
}

void WindowExpeditionSliderView::listCellForRow(CScrollListView* list, ScrollListData& data)
{
    // A cell is as large as the whole list, which is what makes the strip show one port per row.
    data.cell = plateCell(list->getContentSize(), model().portAt(data.row));
}

// The row is not needed: a tap on the plate does the same as the button and opens the selected
// port.
void WindowExpeditionSliderView::listDidClickCellAtRow(CScrollListView*, ScrollListData&)
{
    openExpedition();
}

void WindowExpeditionSliderView::listDidScrollToRow(CScrollListView*, ScrollListData& data)
{
    engine::log("DID SCROLL TO Row %i", static_cast<int>(data.row));
    const CWorldMapPort* port = model().portAt(data.row);
    // Whatever moved the strip, a swipe or an arrow, the selection changes through this report.
    select(port ? port->getObjectID() : -1);
}

// The port in view: highlighted on the chart, the voyage's target, named in the header.
void WindowExpeditionSliderView::select(int portId)
{
    // A report of the port already selected ends here, so the chart is not deselected and selected
    // again for nothing.
    if (portId == selectedPortId_) return;
    selectedPortId_ = portId;
    WorldMapController* chart = WorldMapController::sharedController();
    chart->unselectSpot();
    chart->selectSpotWithID(portId);
    model().setTargetPortID(portId);
    if (header_) header_->setString(getObjectLocalizedName(portId, ""));
}

void WindowExpeditionSliderView::openAnimationEnded()
{
    const bool tutorial = TutorialController::active();
    // In the tutorial the strip stays locked, which together with the missing arrows holds the
    // player to the port it opened with.
    if (list_ && !tutorial) list_->unlock();
    CHintController& hints = CHintController::sharedController();
    if (CHintController::getCurrentHintType() == kHintTypeSelectPort)
        hints.advanceHintChain(kHintTypeSelectPort);
    // Read after the chain has been advanced, so that the ids belong to the hint now in force. The
    // arrow is shown only if the selected port is among them.
    const auto& hinted = hints.getHintedObjectIDs();
    if (CHintController::getCurrentHintType() == kHintTypeExpeditionConfig && openButton_ &&
        std::find(hinted.begin(), hinted.end(), selectedPortId_) != hinted.end()) {
        const Size size = openButton_->getContentSize();
        HintArrow* arrow = HintArrow::createWithDirection(kHintArrowDown);
        arrow->setPosition(size.width / 2, size.height * 1.5f);
        openButton_->addChild(arrow, 10);
        if (tutorial) arrow->setBouncesCount(0);
        arrow->startAnimation();
        if (tutorial) {
            // The focus places only the shadow it shows: the windows' one comes up first.
            CFocusController& focus = CFocusController::sharedController();
            focus.showFocus(kFocusModeWindows);
            // The focus is centred on the button in world coordinates, with half its longer side
            // as radius: a button of 85 by 30 gets 42.5, so the circle reaches both ends.
            focus.setFocusPos(openButton_->convertToWorldSpace(size.toVec2() / 2));
            focus.setFocusRadius(std::max(size.width, size.height) / 2);
            hints.addTouchHandler(openButton_);
            // Remembers that a touch handler was registered, so that the destructor takes back
            // only what was added.
            hintTarget_ = true;
        }
    }
    CWindowView::openAnimationEnded();
}

void WindowExpeditionSliderView::windowWillClose()
{
    WorldMapController::sharedController()->unselectSpot();
}

WindowExpeditionSliderView::~WindowExpeditionSliderView()
{
    // The handler was registered for this window's button and must not outlast it. Closing without
    // the tutorial's hint leaves the hint controller alone.
    if (hintTarget_ && openButton_)
        CHintController::sharedController().removeTouchHandler(openButton_);
}

WindowExpeditionSliderView* WindowExpeditionSliderController::view(int portId)
{
    // A slider already up keeps its ports and its selection, even if portId names another port.
    if (currentView()) return currentView();
    portSelected_ = false;
    // Ports and target must both be in the model before the view is made, because build looks the
    // target up among them. Locked ports are left out, so each port in the strip can be opened.
    model().collectFreePorts(false);
    model().setTargetPortID(portId);
    return existingOrNewView();
}

void WindowExpeditionSliderController::onEventPortSelected(int portId)
{
    // Set first, so that the flag already holds when the removal below comes to its end.
    portSelected_ = true;
    InterfaceController::sharedController()->openExpeditionConfigWindow(portId);
    if (WindowExpeditionSliderView* shown = currentView()) shown->removeWindow();
}

void WindowExpeditionSliderController::removeAnimationEnded(CWindowView& view)
{
    // As in the list's controller, the view is compared before the base call, and the updates
    // resume only when the current slider went away without a choice.
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    if (current && !portSelected_) WorldMapController::sharedController()->runPortsUpdate();
}
