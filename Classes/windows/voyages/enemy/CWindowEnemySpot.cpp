/*
 * Shows the unlocked enemy spots of the world map as a sliding strip and sends ships against the
 * one in view. The controller fills the model with spots and a target ID, then asks for a view,
 * whose build() reads both, so the model has to be set first. Sliding, or stepping with an arrow,
 * ends in select(), which writes the new target back into the model and moves the chart's
 * highlight. An attack takes its spot from that target, checks for a free ship, runs the costed
 * action and then starts the battle. Spots are borrowed pointers, looked up by ID again at each
 * use.
 */
#include "windows/voyages/enemy/CWindowEnemySpot.h"

#include <algorithm>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowFrame.h"
#include "voyages/hints/CHintController.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "windows/buildings/common/BuildingWindowParts.h"
#include "windows/voyages/common/ClothWindow.h"
#include "windows/voyages/common/DestinationPlate.h"

using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// Gives null for a type without a picture; listCellForRow then leaves both picture and name unset
// on the plate.
const char* enemyPicture(kEnemyType type)
{
    switch (type) {
    case kEnemyTypePirates:
        return "pirates.png";
    case kEnemyTypeNavyFleet:
        return "navy_fleet.png";
    default:
        return nullptr;
    }
}

} // namespace

// Null when the ID is not among the listed spots, so callers test the result before using it.
const CEnemySpot* CWindowEnemySpotModel::findSpot(int id) const
{
    const int row = rowOf(id);
    return row < 0 ? nullptr : spots_[row];
}

int CWindowEnemySpotModel::rowOf(int id) const
{
    for (size_t i = 0; i < spots_.size(); ++i)
        if (spots_[i]->getObjectID() == id) return static_cast<int>(i);
    return -1;
}

// The strip of plates on dark red cloth in the wooden frame, the attack button under it and the
// arrows at its sides.
bool CWindowEnemySpotView::build()
{
    const float height = destinationPlateHeight();
    // An empty strip has no plate to show and no target to attack, so the window is not built at
    // all.
    if (height <= 0 || model().getSpots().empty()) return false;
    // Filled before the header and the list are made, since the title and listCellForRow both read
    // these names.
    enemyNames_[kEnemyTypePirates] = getLocalizedText("pirates", nullptr, "Pirates");
    enemyNames_[kEnemyTypeNavyFleet] = getLocalizedText("navy_fleet", nullptr, "Navy fleet");

    const Size size(kWidth, height);
    Sprite* cloth = createClothBody(size);
    if (!cloth) return false;
    createBackground(cloth);

    list_ = CScrollListView::create(kScrollListModeHorizontal);
    // Leaves an even margin: 340 - 2.5 = 337.5 wide, placed at 1.25, keeps 1.25 free on each side,
    // and 1 above and below.
    list_->setContentSize(Size(size.width - 2.5f, size.height - 2));
    list_->setPosition(1.25f, 1);
    list_->setOpacity(0);
    list_->setHandlerPriority(kTouchPriorityWindowMenu);
    list_->setDelegate(this);
    // Stays locked until openAnimationEnded(), so the strip is not slid while the window is still
    // opening.
    list_->lock();
    cloth->addChild(list_, 1);

    // The one the window opens at is selected from the start, so that a list of one, which never
    // reports a scroll, still attacks it.
    const CEnemySpot* target = model().findSpot(model().getTargetID());
    selectedId_ = target ? target->getObjectID() : 0;
    ChromeSpec header;
    header.header = kWindowHeaderTypeBigRibbons;
    header.title = target ? enemyNames_[target->getEnemyType()] : "";
    header.foliage = false;
    header_ = addChrome(*cloth, header);
    headerType_ = target ? target->getEnemyType() : kEnemyTypeNone;
    list_->reload();
    // Jumps without animation. As selectedId_ already holds this spot, a scroll report for its row
    // makes select() return at once.
    if (target) list_->scrollCellsToRow(static_cast<unsigned>(model().rowOf(selectedId_)), false);
    addButtons(*cloth);
    // During the tutorial the window neither closes by a tap outside nor gets the side arrows.
    setCloseByTapOutside(!TutorialController::active());
    return true;
}

void CWindowEnemySpotView::addButtons(Node& body)
{
    const Size size = body.getContentSize();
    ButtonSpec look;
    look.caption = getLocalizedText("attack", nullptr, "Attack");
    look.type = kButtonTypeBig;
    look.innerWidth = size.width / 4;
    look.callback = buttonAction([this] { observer().onEventAttackEnemy(); });
    engine::MenuItemSprite* button = addBottomButton(body, look, 0.25f);
    // The arrows' touch items go into the button's menu, so without the button there is no place
    // for them and they are skipped too.
    if (!button) return;
    attackButton_ = button;
    engine::Menu* menu = static_cast<engine::Menu*>(button->getParent());
    if (!TutorialController::active()) addScrollArrows(body, *menu);
}

// An arrow at each side, under a clear item a little wider than it.
void CWindowEnemySpotView::addScrollArrows(Node& body, engine::Menu& menu)
{
    const Size size = body.getContentSize();
    for (bool right : {false, true}) {
        Sprite* arrow = Sprite::create("interface/window/scroll_arrow.png");
        if (!arrow) return;
        arrow->setFlippedX(right);
        // Anchors beyond 0..1 push the arrows off the body: for an arrow 20 wide, 1.1 at x = 0
        // puts its right edge at -2, and -0.1 at the right border puts its left edge 2 past it.
        arrow->setAnchorPoint(right ? Vec2{-0.1f, 0.5f} : Vec2{1.1f, 0.5f});
        arrow->setPosition(right ? size.width : 0, size.height / 2);
        body.addChild(arrow, 3);
        // The left arrow moves on to the next spot in the list, the right one back.
        engine::MenuItem* cover =
            engine::MenuItem::create(buttonAction([this, right] { step(right ? -1 : 1); }));
        const engine::Rect box = arrow->getBoundingBox();
        cover->setContentSize(Size(box.size.width * 1.1f, box.size.height));
        cover->setAnchorPoint({0.5f, 0.5f});
        cover->setPosition(box.getMidX(), box.getMidY());
        menu.addChild(cover);
        (right ? previousItem_ : nextItem_) = cover;
    }
}

// Moves by a signed number of rows and stops at the ends: with three spots and row 2 selected, a
// step of 1 gives 3 and is ignored. When the selected ID is not listed, rowOf gives -1, so a step
// of 1 lands on row 0 and a step of -1 does nothing.
void CWindowEnemySpotView::step(int rows)
{
    const int row = model().rowOf(selectedId_) + rows;
    if (row < 0 || row >= static_cast<int>(model().getSpots().size())) return;
    list_->scrollCellsToRow(static_cast<unsigned>(row), true);
    // Selects right away instead of waiting for the scroll to report, so a quick second press
    // counts from the new row.
    select(model().getSpots()[row]->getObjectID());
}

void CWindowEnemySpotView::listNumberOfRows(CScrollListView*, ScrollListData& data)
{
    data.rowCount = static_cast<unsigned>(model().getSpots().size());
}

void CWindowEnemySpotView::listCellForRow(CScrollListView* list, ScrollListData& data)
{
    CScrollListCell* cell = CScrollListCell::plain();
    const Size size = list->getContentSize();
    cell->setContentSize(size);
    // Handed over before the range check, so a row past the end still gets an empty cell of the
    // right size.
    data.cell = cell;
    if (data.row >= model().getSpots().size()) return;
    const CEnemySpot& spot = *model().getSpots()[data.row];
    DestinationSpec plan;
    if (const char* picture = enemyPicture(spot.getEnemyType())) {
        plan.picture = Sprite::createWithSpriteFrameName(picture);
        plan.name = enemyNames_[spot.getEnemyType()];
    }
    plan.shipClass = spot.getShipClassRequired();
    plan.chance = spot.getExtraRevenue();
    plan.cost = spot.getCost();
    plan.revenue = spot.getRevenue();
    if (Node* plate = createDestinationPlate(size, plan)) {
        plate->setPosition(size.width / 2, size.height / 2);
        cell->addChild(plate);
    }
}

void CWindowEnemySpotView::listDidClickCellAtRow(CScrollListView*, ScrollListData&)
{
    // Taps are ignored unless the window is open. The attack goes against the model's target, not
    // against a row read from the tap.
    if (isOpen()) observer().onEventAttackEnemy();
}

void CWindowEnemySpotView::listDidScrollToRow(CScrollListView*, ScrollListData& data)
{
    engine::log("DID SCROLL TO Row %i", static_cast<int>(data.row));
    const auto& spots = model().getSpots();
    // A row outside the list is passed on as -1, the same value rowOf uses for "not listed".
    select(data.row < spots.size() ? spots[data.row]->getObjectID() : -1);
}

// The spot in view: highlighted on the chart, the next attack's target, named in the header.
void CWindowEnemySpotView::select(int spotId)
{
    // Also absorbs the scroll report that follows step(), which has already selected that row.
    if (spotId == selectedId_) return;
    selectedId_ = spotId;
    WorldMapController* chart = WorldMapController::sharedController();
    chart->unselectSpot();
    chart->selectSpotWithID(spotId);
    // The controller reads the target from the model, so this line is what turns the next attack
    // to the spot in view.
    model().setTargetID(spotId);
    const CEnemySpot* spot = model().findSpot(spotId);
    // Names belong to types, so the label is rewritten just when the type differs, not on a slide
    // from one pirate spot to another.
    if (spot && header_ && spot->getEnemyType() != headerType_) {
        headerType_ = spot->getEnemyType();
        header_->setString(enemyNames_[headerType_]);
    }
}

void CWindowEnemySpotView::openAnimationEnded()
{
    CWindowView::openAnimationEnded();
    if (list_) list_->unlock();
    CHintController& hints = CHintController::sharedController();
    if (CHintController::getCurrentHintType() == kHintTypeSelectPort)
        hints.advanceHintChain(kHintTypeSelectPort);
    // The hint type is read again because advancing the chain above may have changed it.
    if (CHintController::getCurrentHintType() != kHintTypeAttack || !attackButton_) return;
    const auto& hinted = hints.getHintedObjectIDs();
    // The arrow points at the button just when the selected spot is one of the hinted ones.
    if (std::find(hinted.begin(), hinted.end(), selectedId_) == hinted.end()) return;
    const Size size = attackButton_->getContentSize();
    // Half a button height above the top edge: a button 40 high gets the arrow at 60.
    addHintArrow(*attackButton_, {size.width / 2, size.height * 1.5f}, kHintArrowDown, false);
}

CWindowEnemySpotController::CWindowEnemySpotController()
    : Base({false}),
      action_(
          [this] {
              // Looked up when the action asks, not at construction: the controller is shared by
              // the whole process and its target changes with each slide.
              const CEnemySpot* spot = model().findSpot(model().getTargetID());
              return spot ? spot->getCost() : ResBundle();
          },
          [this] { attackEnemy(); }, {false, kAfterPurchaseAct})
{}

CWindowEnemySpotView* CWindowEnemySpotController::view(int spotId)
{
    // An open window is returned as it is; the new spotId and the spot list are not applied to it.
    if (currentView()) return currentView();
    std::vector<const CEnemySpot*> all;
    WorldMapController::sharedController()->fetchExistingEnemySpots(all);
    std::vector<const CEnemySpot*> shown;
    for (const CEnemySpot* spot : all) {
        // If the requested spot is dropped here, the window can still open on the others, with an
        // empty title and no selection.
        if (!spot->getIsLocked() && spot->getEnemyType() != kEnemyTypeNone) shown.push_back(spot);
    }
    model().setSpots(std::move(shown));
    model().setTargetID(spotId);
    return existingOrNewView();
}

void CWindowEnemySpotController::onEventAttackEnemy()
{
    // A second tap is ignored while the action is busy or the ship dialog is still held.
    if (hasPendingDialog()) return;
    CHintController::sharedController().removeHintObjects();
    const CEnemySpot* spot = model().findSpot(model().getTargetID());
    if (!spot) return;
    // Ships are checked before the costed action runs, so a player without a free ship of the
    // class is not led into buying resources.
    if (CShipsController::sharedController()->getAvailableShipsCount(spot->getShipClassRequired()) >
        0) {
        action_.run();
        return;
    }
    // Held until onDialogHidden resets it, which is what lets the next attack through.
    shipDialog_ = CDialogBase::create("info_invalid_ship", this);
    if (shipDialog_) DialogsQueueController::sharedController().addDialogToQueue(shipDialog_);
}

// The cost is taken as it stands and the battle starts on the chart.
void CWindowEnemySpotController::attackEnemy()
{
    // Looked up afresh, since the action may reach this point some time after the tap.
    const CEnemySpot* spot = model().findSpot(model().getTargetID());
    if (!spot) return;
    ManagerResources::sharedManager().subtractResources(spot->getCost());
    playSound(kSoundRunExpedition);
    WorldMapController::sharedController()->runShipsBattle(model().getTargetID());
    onEventClose();
}

void CWindowEnemySpotController::removeAnimationBegan(CWindowView& view)
{
    // A report about another view must not cancel the current window's action or dialog.
    if (&view != currentView()) return;
    WorldMapController::sharedController()->unselectSpot();
    action_.cancel();
    if (shipDialog_) {
        // The local reference keeps the dialog alive through both calls, and the member is given
        // up first. The delegate is cleared before hiding so that the dialog does not call back
        // into this controller.
        engine::Ref<CDialogBase> dialog = std::move(shipDialog_);
        dialog->setDelegate(nullptr);
        dialog->hideDialog();
    }
}
