/*
 * Builds the shipyard window from the model's port and ship kinds, then keeps its ship plates
 * current. build() lays out the frame, the upgrade strip and the list; the list calls back for its
 * row count and cells, and a cell takes its plates from berths_ and its title from headers_, both
 * filled on first use and kept with the view. Ship and voyage events look plates up in berths_, so
 * a kind whose row was never built is passed over. Upgrade presses and scrolling go on to the
 * observer. The view listens to the two controllers from onEnter() to onExit().
 */
#include <cstdio>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowFrame.h"
#include "map/utils/MapUtils.h"
#include "voyages/hints/CHintController.h"
#include "windows/shop/common/ShopWindowParts.h"
#include "windows/shop/storage/WindowShipStorage.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "window_ship_storage";
const Size kListSize(350, 200);
constexpr float kRowHeight = 137.5f;
constexpr float kPlateHeight = 50;
constexpr int kFirstAct = 1;
const engine::Color4B kTitleColour{251, 214, 100, 255};
const engine::Color4B kRowTitleColour{255, 240, 100, 255};
// How much of a row's width the name plate over its berths takes.
constexpr float kRowPlateShare = 0.55f;

} // namespace

// windowWillClose() stops the cost labels too; stopping them here covers a view that is destroyed
// without having been closed.
WindowShipStorageView::~WindowShipStorageView()
{
    costLabels_.stop();
}

bool WindowShipStorageView::build()
{
    CMapObjectStatic* port = model().getTargetObject();
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    list_ = CScrollListView::create(kScrollListModeVertical);
    // Without a port there is no grade to show, so the build fails before anything is laid out.
    if (!port || !frame || !list_) return false;

    // The strip is made before the frame is sized, because its real height is added to the inner
    // area: a strip 50 high gives 350 by 250, no strip leaves 350 by 200.
    upgradePlate_ = createUpgradePlate(kListSize.width);
    const float plateHeight = upgradePlate_ ? upgradePlate_->getContentSize().height : 0;
    frame->setInnerSize(Size(kListSize.width, kListSize.height + plateHeight));
    createBackground(frame);
    const engine::Rect inner = frame->getInnerRect();
    const Size size = frame->getContentSize();

    // The delegate and the size must be set before reload(), since the cells are asked of this
    // view and take their width from the list's content size.
    list_->setDelegate(this);
    list_->setContentSize(kListSize);
    list_->setPosition(inner.getMinX(), inner.getMaxY() - kListSize.height);
    frame->addChild(list_, 1);
    if (upgradePlate_) {
        upgradePlate_->setAnchorPoint({0.5f, 0});
        upgradePlate_->setPosition(inner.getMidX(), inner.getMinY());
        frame->addChild(upgradePlate_, 2);
    }
    list_->reload();
    // Scrolling needs the rows of the reload above. The clamp comes before the cast, as a negative
    // row would turn into a huge unsigned one.
    list_->scrollCellsToRow(static_cast<unsigned>(std::max(0, model().getActiveRowIndex())), false);

    for (bool right : {false, true}) {
        Sprite* decor = createSprite("interface/window/side_decor.png");
        if (!decor) break;
        decor->setFlippedX(right);
        // The anchors mirror each other, so on both sides four fifths of the picture's width lie
        // outside the inner edge.
        decor->setAnchorPoint(right ? Vec2{0.2f, 0.5f} : Vec2{0.8f, 0.5f});
        // Shrinks only: a picture 300 high on a frame 150 high is scaled to 0.5, while one lower
        // than the frame keeps its size.
        decor->setScale(std::min(1.0f, size.height / decor->getContentSize().height));
        decor->setPosition(right ? inner.getMaxX() : inner.getMinX(), size.height / 2);
        frame->addChild(decor, -2);
    }

    if (Node* header = createWindowHeader(size.width, kWindowHeaderTypeBig, true)) {
        header->setAnchorPoint({0.5f, 0});
        header->setPosition(size.width / 2, size.height);
        frame->addChild(header, 3);
        LabelStyle style;
        style.size = 15;
        style.color = kTitleColour;
        if (Label* title = createLabel(
                withGrade(text("label_header", kGroup), port->getObjectGrade()), style)) {
            const Size headerSize = header->getContentSize();
            title->setAnchorPoint({0.5f, 0.5f});
            title->setPosition(headerSize.width / 2, windowHeaderTitleHeight(*header));
            header->addChild(title, 1);
        }
    }

    ButtonSpec look;
    look.caption = text("button_close", kGroup);
    look.type = kButtonTypeBig;
    look.fontSize = 10;
    // The button's inner width is twice its caption's, so a caption 40 wide asks for 80; if the
    // label can't be made, the spec's default width stays.
    if (Label* measure = createLabel(look.caption, buttonLabelStyle(10)))
        look.innerWidth = measure->getContentSize().width * 2;
    look.callback = buttonAction([this] {
        if (isTouchEnabled()) removeWindow();
    });
    if (engine::MenuItemSprite* close = createButton(look)) {
        close->setAnchorPoint({0.5f, 0.8f});
        close->setPosition(size.width / 2, 0);
        engine::Menu* menu = engine::Menu::create({close});
        menu->setTouchPriority(kTouchPriorityWindowMenu);
        menu->setPosition(0, 0);
        frame->addChild(menu, 4);
        addBottomDecor(*frame, size.width / 2, close->getContentSize().width);
    }
    return true;
}

// The strip under the list: the next grade's cost and the upgrade button, the building the
// grade still waits for, or the note that the port is at its highest grade.
Node* WindowShipStorageView::createUpgradePlate(float width)
{
    // build() has already checked the port, so it is used here without a test.
    CMapObjectStatic* port = model().getTargetObject();
    UpgradeStripSpec plan;
    plan.textGroup = kGroup;
    plan.goldFrame = true;
    plan.pattern = "interface/patterns/pattern_blue.png";
    plan.width = width;
    plan.height = kPlateHeight;
    plan.objectId = port->getObjectID();
    plan.grade = port->getObjectGrade();
    plan.maxGrade = port->getMaxGrade();
    plan.costRow = CostRowLook{3, 3, 8.5f};
    plan.onUpgrade = buttonAction([this] {
        if (isTouchEnabled()) observer().onUpgradeButtonPressed();
    });
    engine::MenuItem* button = nullptr;
    Node* plate = createUpgradeStrip(plan, costLabels_, &button);
    // A strip that comes back without a button is finished as it is; upgradeItem_ and
    // dependencyLabel_ then stay null.
    if (!plate || !button) return plate;
    upgradeItem_ = button;
    const int next = plan.grade + 1;

    GradeDependency dependency;
    // While another building is still needed, the button is hidden and disabled but stays in the
    // strip, and its position places the text. At a width of 350 the text box is 105 wide.
    if (getUncompliedGradeDependency(dependency, plan.objectId, next)) {
        button->setEnabled(false);
        button->setVisible(false);
        std::string line;
        generateGradeDependencyText(dependency, line);
        LabelStyle style;
        style.size = 8;
        style.color = {230, 15, 25, 255};
        style.shadow = true;
        style.hAlignment = engine::TextHAlignment::kCenter;
        style.box = Size(width * 0.3f, 0);
        if ((dependencyLabel_ = createLabel(line, style))) {
            dependencyLabel_->setAnchorPoint({1, 0.5f});
            dependencyLabel_->setPosition(button->getPositionX(), button->getPositionY());
            plate->addChild(dependencyLabel_, 3);
        }
        return plate;
    }
    // Reached only when no building is missing, so the arrow never points at the hidden button.
    // The hint is asked for the grade to come: a port at grade 2 asks for 3.
    if (hintWanted({kQTaskTypeUpgrade, kQTaskTypeUpgradeStart, kQTaskTypeUpgradeSpeedup},
                   plan.objectId, next, false)) {
        addHintArrow(*button, {0, button->getContentSize().height / 2}, kHintArrowLeft, false);
    }
    return plate;
}

// Creates the kind's row on first use and only ever lengthens it, so a smaller berth count leaves
// existing berths in place. Lengthening may move the items, so no pointer to a ShipItem should be
// held across this call.
std::vector<WindowShipStorageView::ShipItem>& WindowShipStorageView::berths(int kind)
{
    std::vector<ShipItem>& row = berths_[kind];
    if (row.size() < sectionsPerRow_) row.resize(sectionsPerRow_);
    return row;
}

// Null for a kind whose row has not been built; unlike berths(), the lookup adds no entry.
const std::vector<WindowShipStorageView::ShipItem>* WindowShipStorageView::getBerths(int kind) const
{
    auto found = berths_.find(kind);
    return found == berths_.end() ? nullptr : &found->second;
}

engine::Label* WindowShipStorageView::getRowHeader(int kind) const
{
    auto found = headers_.find(kind);
    return found == headers_.end() ? nullptr : found->second.get();
}

void WindowShipStorageView::listNumberOfRows(CScrollListView*, ScrollListData& data)
{
    data.rowCount = static_cast<unsigned>(model().getShipsCount());
}

// A row of four berths, the first ones holding the kind's ships by ascending unique id, under the
// kind's name and how many berths are taken. The plates and the title live as long as the view,
// so a row scrolled back into sight shows the same plates.
void WindowShipStorageView::listCellForRow(CScrollListView* list, ScrollListData& data)
{
    // The cell is handed over before the row is checked, so a row past the last kind gets an empty
    // cell rather than none.
    CScrollListCell* cell = CScrollListCell::plain();
    const Size size(list->getContentSize().width, kRowHeight);
    cell->setContentSize(size);
    data.cell = cell;
    const std::vector<int>& kinds = model().getShipIDs();
    if (data.row >= kinds.size()) return;
    const int kind = kinds[data.row];
    const std::vector<int>& ships = model().getUniqueShipIDs(kind);
    std::vector<ShipItem>& row = berths(kind);
    float frameHeight = 0;
    for (unsigned i = 0; i < sectionsPerRow_; ++i) {
        ShipItem& berth = row[i];
        if (!berth.frame) {
            // The model's ids are read only while the berth has no plate; later changes come
            // through onEventShipBuildStarted(). Ships 7 and 9 give berths 7, 9, 0 and 0. If the
            // plate can't be made, the next request for the row tries again.
            berth.uniqueId = i < ships.size() ? ships[i] : 0;
            berth.frame = CShipFrame::create(kind, berth.uniqueId);
            if (!berth.frame) continue;
            berth.frame->setEventHandler(&observer());
        }
        // The plate may still hang in an earlier cell of this row and can have only one parent.
        // The Ref in the berth keeps it alive in between.
        berth.frame->removeFromParent(false);
        frameHeight = berth.frame->getContentSize().height;
        // Centres each plate in an equal share of the width: with 350 and four berths the centres
        // are at 43.75, 131.25, 218.75 and 306.25.
        berth.frame->setPosition((static_cast<float>(i) + 0.5f) * size.width / sectionsPerRow_,
                                 frameHeight / 2);
        cell->addChild(berth.frame);
    }

    // The kind's name and count stand on a name plate over the row, as a window names a part.
    const float plateWidth = size.width * kRowPlateShare;
    engine::Ref<Label>& header = headers_[kind];
    if (!header) {
        LabelStyle style;
        style.size = 11;
        style.color = kRowTitleColour;
        header = createLabel("", style);
        if (!header) return;
        header->setAnchorPoint({0.5f, 0.5f});
        header->enableOutline({67, 24, 18, 255}, 0.6f);
    }
    header->removeFromParent(false);
    // Halfway between the top of the plates and the top of the row: plates 110 high put it at
    // 123.75. With no plate at all it falls to the middle of the row.
    header->setPosition(size.width / 2, (kRowHeight + frameHeight) / 2);
    cell->addChild(header, 1);
    // Comes after both the berths and the header are stored, because recount() finds them by kind
    // and gives up if either is missing.
    recount(kind);
    // This panel is made anew for each cell, unlike the header, and lies under it.
    if (Node* plate = createNamePanelWithWidth(plateWidth)) {
        plate->setPosition(header->getPosition());
        cell->addChild(plate, 0);
    }
}

void WindowShipStorageView::listDidScrollToRow(CScrollListView*, ScrollListData& data)
{
    observer().onEventListScrolledToRow(static_cast<int>(data.row));
}

// "Name (taken/berths)".
void WindowShipStorageView::recount(int kind)
{
    // Counts the berths, not the model's ships, so a fleet larger than its row shows as full. Two
    // ships in four berths give "(2/4)" after the name.
    Label* header = getRowHeader(kind);
    const std::vector<ShipItem>* row = getBerths(kind);
    if (!header || !row) return;
    int taken = 0;
    for (const ShipItem& berth : *row) taken += berth.uniqueId > 0 ? 1 : 0;
    char line[256];
    snprintf(line, sizeof line, "%s (%d/%d)", getObjectLocalizedName(kind, ""), taken,
             static_cast<int>(row->size()));
    header->setString(line);
}

// A new ship takes the kind's first empty berth; with none free only the count changes.
void WindowShipStorageView::onEventShipBuildStarted(int shipID, int uniqueID)
{
    // A row not built yet has no berth to fill; it takes its ids from the model when it is first
    // shown.
    auto found = berths_.find(shipID);
    if (found == berths_.end()) return;
    for (ShipItem& berth : found->second) {
        if (berth.uniqueId > 0) continue;
        // The berth's id and the plate's must change together, as recount() and refresh() go by
        // the berth's. Ship 12 turns berths 7, 0, 0, 0 into 7, 12, 0, 0.
        berth.uniqueId = uniqueID;
        if (berth.frame) berth.frame->setShipUniqueID(uniqueID);
        break;
    }
    recount(shipID);
}

// Shared by the ship events that leave the berths as they are: the plate only reads its content
// again. The id should be a real one, since 0 matches the empty berths.
void WindowShipStorageView::refresh(int kind, int uniqueId)
{
    auto found = berths_.find(kind);
    if (found == berths_.end()) return;
    for (ShipItem& berth : found->second)
        if (berth.uniqueId == uniqueId && berth.frame) berth.frame->updateContent();
}

void WindowShipStorageView::refreshVoyage(int portId)
{
    // Voyage events name a port and no ship, so the plates of all built rows are compared by their
    // expedition id.
    for (auto& [kind, row] : berths_) {
        (void)kind;
        for (ShipItem& berth : row)
            if (berth.frame && berth.frame->getExpeditionID() == portId)
                berth.frame->updateContent();
    }
}

void WindowShipStorageView::onEnter()
{
    CWindowView::onEnter();
    // The controllers are given a plain pointer to this view, so each addDelegate() here needs its
    // removeDelegate() in onExit(), or events could reach a view that is gone.
    CShipsController::sharedController()->addDelegate(this);
    ExpeditionController::sharedController()->addDelegate(this);
}

void WindowShipStorageView::onExit()
{
    CShipsController::sharedController()->removeDelegate(this);
    ExpeditionController::sharedController()->removeDelegate(this);
    CWindowView::onExit();
}

void WindowShipStorageView::openAnimationEnded()
{
    CWindowView::openAnimationEnded();
    // A repair task looks for a plate offering repair, an upgrade task for one offering a build;
    // other tasks show no arrow here.
    const kQTaskType task = CHintController::sharedController().getQTaskType();
    if (task == kQTaskTypeRepair) showRepairOrBuildHint(kShipFrameEventRepair);
    if (task == kQTaskTypeUpgrade) showRepairOrBuildHint(kShipFrameEventBuild);
}

// The first hinted kind among the rows built so far is scrolled into sight, and its first plate
// that offers the hinted action points at its button.
void WindowShipStorageView::showRepairOrBuildHint(kShipFrameEvent event)
{
    const std::vector<int>& kinds = model().getShipIDs();
    // Goes by ascending kind, which need not be the order of the rows, so the row is looked up in
    // the model: with kinds 30, 10, 20 the hinted kind 20 is row 2. Should scrolling build further
    // rows, berths_ grows during the loop, which a std::map allows.
    for (auto& [kind, row] : berths_) {
        if (!CHintController::sharedController().needHint(kind, kFirstAct, false)) continue;
        for (size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i] == kind) list_->scrollCellsToRow(static_cast<unsigned>(i), true);
        for (ShipItem& berth : row) {
            if (berth.frame && berth.frame->getFrameEvent() == event) {
                berth.frame->showHintArrow(false);
                break;
            }
        }
        // Ends at the first hinted kind even if none of its plates offers the action.
        return;
    }
}
