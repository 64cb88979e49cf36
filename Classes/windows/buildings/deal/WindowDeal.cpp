/*
 * Builds the window of a building with four deals above an upgrade strip, and starts what the
 * player taps there. The controller's view() copies the building's id and grades into the model
 * before the view is built from them. Taps come back through observer() to the controller, which
 * records a pending type and number and runs the costed action. That action asks for its cost
 * through one lambda and ends in act(), both reading the pending fields, so these must be set
 * before run(). Closing the current window cancels the action first and releases the building once
 * the animation has ended.
 */
#include "windows/buildings/deal/WindowDeal.h"

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/CostDisplay.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/Shaders.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/windows/WindowFrame.h"
#include "voyages/hints/CHintController.h"
#include "voyages/tutorial/TutorialController.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "window_deal";
const char* const kPlateTexture = "interface/window/plate_deal.png";
constexpr float kStripHeight = 45;

} // namespace

// The names are looked up once per view. Index 0 holds deal 1, which is why createDealPlate()
// reads dealNames_[deal - 1].
WindowDealView::WindowDealView()
{
    static const char* const keys[kDealCount] = {"deal_name_01", "deal_name_02", "deal_name_03",
                                                 "deal_name_04"};
    for (int i = 0; i < kDealCount; ++i) dealNames_[i] = text(keys[i], kGroup);
}

WindowDealView::~WindowDealView()
{
    // windowWillClose() stops the labels as well; this call covers a view destroyed without it.
    costLabels_.stop();
    // Takes back each registration made in addExecuteButtons(), so that the hint controller keeps
    // no handler for a window that is gone. The references in hintTargets_ keep the buttons alive
    // until here.
    for (const auto& button : hintTargets_)
        CHintController::sharedController().removeTouchHandler(button.get());
}

// In the tutorial the focus closes in on the first button the step allows, while it still does.
void WindowDealView::openAnimationEnded()
{
    if (focusButton_ && CHintController::sharedController().isTouchTarget(focusButton_.get())) {
        CFocusController& focus = CFocusController::sharedController();
        const Size size = focusButton_->getContentSize();
        focus.showFocus(kFocusModeWindows);
        // The centre is converted to world space only now, because the opening animation may still
        // move or scale the window before this call.
        focus.setFocusPos(focusButton_->convertToWorldSpace({size.width / 2, size.height / 2}));
        focus.setFocusRadius(size.width);
        // Dropping the reference makes this a one-time step: a second call would skip the block.
        focusButton_.reset();
    }
    CWindowView::openAnimationEnded();
}

Sprite* WindowDealView::getWindowDealPlate(int index) const
{
    // The index counts from 0 while deals count from 1. An index outside 0..3 gives null, and so
    // does a plate that is not built yet.
    return index >= 0 && index < kDealCount ? plates_[index].get() : nullptr;
}

// Four deal plates in two rows over the upgrade strip, in a gold-trimmed frame.
bool WindowDealView::build()
{
    // This sprite is only measured and never added to the frame; each deal plate makes its own.
    Sprite* sample = Sprite::create(kPlateTexture);
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!sample || !frame) return false;
    const Size plate = sample->getContentSize();
    // The border width is counted once and shared by both sides, as the plates start half of it
    // in. With plates 200 wide and a border width of 20 the area is 200 * 2 + 4 + 20 = 424 wide.
    const Size platesArea(plate.width * 2 + kPlateSpacing + frame->getBorderWidth(),
                          plate.height * 2 + kPlateSpacing + frame->getBottomBorderHeight());

    const WindowDealModel& deal = model();
    // Must be settled before the plates are made, since addExecuteButtons() reads it to choose
    // between the tutorial's hint and a quest's.
    tutorial_ =
        TutorialController::active() && !TutorialController::objectLocked(deal.getObjectID());
    UpgradeStripSpec strip;
    strip.textGroup = kGroup;
    strip.goldFrame = true;
    strip.width = platesArea.width;
    strip.height = kStripHeight;
    strip.objectId = deal.getObjectID();
    strip.grade = deal.getObjectGrade();
    strip.maxGrade = deal.getMaxObjectGrade();
    strip.onUpgrade = buttonAction([this] { observer().onEventExecuteUpgrade(); });
    // The upgrade is off during the whole tutorial, even for a building that the tutorial leaves
    // unlocked.
    strip.buttonEnabled = !TutorialController::active();
    // Besides returning the strip, the call fills in the cost labels and the button. Without a
    // strip the window is still built, with 0 added to its height.
    upgradePlate_ = createUpgradeStrip(strip, costLabels_, &upgradeButton_);
    pointAtUpgrade();
    const float stripHeight = upgradePlate_ ? upgradePlate_->getContentSize().height : 0;

    frame->setContentSize(Size(platesArea.width, platesArea.height + stripHeight));
    frame->setScale(windowScale());
    frame->setAnchorPoint({0.5f, 0.55f});
    createBackground(frame);
    const Size size = frame->getContentSize();
    if (upgradePlate_) {
        upgradePlate_->setAnchorPoint({0.5f, 0});
        upgradePlate_->setPosition(size.width / 2, 0);
        frame->addChild(upgradePlate_, 1);
    }

    const Vec2 start(frame->getBorderWidth() / 2, size.height - frame->getBottomBorderHeight() / 2);
    for (int i = 0; i < kDealCount; ++i) {
        Sprite* dealPlate = createDealPlate(i + 1);
        // One plate that cannot be made fails the whole window, whereas a missing strip does not.
        if (!dealPlate) return false;
        dealPlate->setAnchorPoint({0, 1});
        // i % 2 is the column and i / 2 the row: i = 2 (deal 3) gives column 0 and row 1, so it
        // sits one plate height plus the gap below deal 1.
        dealPlate->setPosition(start.x + static_cast<float>(i % 2) * (plate.width + kPlateSpacing),
                               start.y -
                                   static_cast<float>(i / 2) * (plate.height + kPlateSpacing));
        frame->addChild(dealPlate, 1);
        plates_[i] = dealPlate;
    }

    ChromeSpec chrome;
    chrome.header = kWindowHeaderTypeBig;
    chrome.title = getObjectLocalizedName(deal.getObjectID(), "");
    addChrome(*frame, chrome);
    // In the tutorial a stray tap beside the window must not dismiss it.
    setCloseByTapOutside(!TutorialController::active());
    return true;
}

void WindowDealView::pointAtUpgrade()
{
    if (!upgradePlate_ || !upgradeButton_) return;
    // The hint is looked up by the grade that the upgrade leads to: at grade 2 it asks for 3.
    const int next = model().getObjectGrade() + 1;
    if (!hintWanted({kQTaskTypeUpgrade, kQTaskTypeUpgradeStart, kQTaskTypeUpgradeSpeedup},
                    model().getObjectID(), next, false))
        return;
    // The button stands by its right edge: the arrow stands beyond its left end, pointing at it.
    const Size size = upgradeButton_->getContentSize();
    addHintArrow(*upgradePlate_,
                 {upgradeButton_->getPositionX() - size.width, upgradeButton_->getPositionY()},
                 kHintArrowLeft, false);
}

// One deal: its name, picture and yield on the left half; its cost and the button (or the grade
// it waits for) on the right.
Sprite* WindowDealView::createDealPlate(int deal)
{
    Sprite* plate = Sprite::create(kPlateTexture);
    if (!plate) return nullptr;
    const Size size = plate->getContentSize();
    const int objectId = model().getObjectID();
    // Deal n needs grade n: at grade 2, deals 1 and 2 are open while 3 and 4 are greyed out.
    const bool locked = model().getObjectGrade() < deal;
    engine::GLProgram* grey = locked ? shaders::getGrayscaleShader() : nullptr;

    LabelStyle style;
    style.size = 8;
    style.color = {67, 24, 18, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.box = Size(size.width, 0);
    if (Label* name = createLabel(dealNames_[deal - 1], style)) {
        name->setAnchorPoint({0.5f, 1});
        name->setPosition(size.width * 0.25f, size.height * 0.92f);
        if (grey) name->setGLProgram(grey);
        plate->addChild(name, 1);
    }

    const ResBundle& revenue = ManagerObject::getDealRevenue(objectId, deal);
    if (!revenue.empty()) {
        const std::string& resource =
            ManagerResources::sharedManager().getResourceAdminName(revenue.getMainResourceID());
        // The picture made for this deal is preferred: resource "wood" in deal 3 looks for the
        // frame "wood_3.png", and without it falls back to the general
        // "resources/images/wood.png".
        const std::string frameName = utils::stringWithFormat("%s_%d.png", resource.c_str(), deal);
        Sprite* picture = engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName)
                              ? Sprite::createWithSpriteFrameName(frameName)
                              : Sprite::create("resources/images/" + resource + ".png");
        if (picture) {
            picture->setPosition(size.width * 0.24f, size.height * 0.5f);
            if (grey) picture->setGLProgram(grey);
            plate->addChild(picture, 1);
        }
        displayMainRevenue(plate, revenue, Vec2(size.width * 0.24f, size.height * 0.15f), locked,
                           false);
    }

    ExpensesSpec expenses;
    expenses.caption = text("label_expenses", "window_shop");
    expenses.plate = size;
    expenses.gridHeight = 69;
    expenses.grey = locked;
    addExpenses(plate, ManagerObject::getDealCost(objectId, deal), expenses);

    // A locked plate gets neither button nor cover, so no tap on it can reach
    // onEventExecuteDeal().
    if (locked)
        addLockedNote(*plate, deal);
    else
        addExecuteButtons(*plate, deal);
    return plate;
}

void WindowDealView::addLockedNote(Sprite& plate, int deal)
{
    const Size size = plate.getContentSize();
    LabelStyle style;
    style.size = 8;
    style.color = {206, 52, 26, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.box = Size(size.width * 0.45f, 0);
    if (Label* note = createLabel(withGrade(text("label_grade_constraint", kGroup), deal), style)) {
        note->setPosition(size.width * 0.73f, 19);
        plate.addChild(note, 2);
    }
}

// The button and a clear cover over the whole plate, so that a tap anywhere on it starts the deal.
void WindowDealView::addExecuteButtons(Sprite& plate, int deal)
{
    const Size size = plate.getContentSize();
    // Button and cover share this callback, so it makes no difference which of them takes the tap.
    // The deal number is captured by value, so each plate reports its own.
    auto execute = buttonAction([this, deal] { observer().onEventExecuteDeal(deal); });
    ButtonSpec look;
    look.caption = text("button_execute", kGroup);
    look.innerWidth = size.width * 0.3f;
    look.callback = execute;
    engine::MenuItemSprite* button = createButton(look);
    engine::MenuItemSprite* cover = createMenuItemImage(
        {"interface/button/btn_opacity.png", "interface/button/btn_opacity.png", "", execute});
    std::vector<engine::MenuItem*> items;
    if (cover) {
        // Stretches the image to the plate: a 10 wide image on a 200 wide plate is scaled by 20.
        // The lower bound of 1 keeps an image of zero size from causing a division by zero.
        cover->setScaleX(size.width / std::max(1.0f, cover->getContentSize().width));
        cover->setScaleY(size.height / std::max(1.0f, cover->getContentSize().height));
        cover->setPosition(size.width / 2, size.height / 2);
        cover->setTag(deal);
        items.push_back(cover);
    }
    if (button) {
        button->setPosition(size.width * 0.735f, size.height * 0.2f);
        button->setTag(deal);
        items.push_back(button);
    }
    engine::Menu* menu = engine::Menu::create(items);
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    plate.addChild(menu, 3);
    // The cover is already in the menu, so the deal can still be started; only the hints need the
    // button.
    if (!button) return;
    // The arrow points at the button from the left, its tip on the button's rounded end, so that
    // its tail stays clear of the yield beside it.
    const Vec2 leftOfButton(button->getPositionX() - look.innerWidth / 2, button->getPositionY());
    if (tutorial_) {
        addHintArrow(plate, leftOfButton, kHintArrowLeft, true);
        CHintController::sharedController().addTouchHandler(button);
        hintTargets_.emplace_back(button);
        // Plates are built from deal 1 upwards, so the first open deal keeps the focus.
        if (!focusButton_) focusButton_ = button;
    } else if (hintWanted({kQTaskTypeDeal, kQTaskTypeDealSpeedup}, model().getObjectID(), deal,
                          true)) {
        addHintArrow(plate, leftOfButton, kHintArrowLeft, false);
    }
}

WindowDealController::WindowDealController()
    : action_(
          [this] {
              // The pending fields are read when the cost is asked for, not when the controller is
              // made.
              return ManagerObject::getActionCost(model().getObjectID(), pendingType_,
                                                  pendingNumber_);
          },
          [this] { act(); }, {true, kAfterPurchaseCheckAgain})
{
    engine::log("%s\t::\t%s", "WindowDealController", "initialized");
}

WindowDealView* WindowDealController::view(CMapObjectStatic* building)
{
    // The frames must be in the cache before the view is built, because createDealPlate() looks
    // its pictures up there.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("interface/resources_grades.plist");
    if (!building) {
        engine::log("WindowDealController: no building to show");
        return nullptr;
    }
    if (currentView() && building == target_.get()) return currentView();
    // Cancelled before the fields below change, since both lambdas of a leftover action would
    // otherwise work on the new building.
    action_.cancel();
    pendingType_ = kObjectActiveActionNone;
    pendingNumber_ = 0;
    target_ = building;
    model().setObject(building->getObjectID(), building->getObjectGrade(), building->getMaxGrade());
    return replaceView();
}

void WindowDealController::onEventExecuteDeal(int deal)
{
    // A deal tapped while an action is busy closes the window, which cancels that action; an
    // upgrade tapped then is just ignored.
    if (!target_ || action_.isBusy()) {
        closeView();
        return;
    }
    // The tutorial's step pays for the deal it asks for.
    if (TutorialController::active() && !TutorialController::objectLocked(target_->getObjectID())) {
        target_->startDeal(deal);
        closeView();
        return;
    }
    pendingType_ = kObjectActiveActionDeal;
    pendingNumber_ = deal;
    startAction();
}

void WindowDealController::onEventExecuteUpgrade()
{
    if (!target_ || action_.isBusy()) return;
    pendingType_ = kObjectActiveActionGrade;
    // The number tells the cost lambda which grade to price; act() does not pass it on.
    pendingNumber_ = target_->getObjectGrade() + 1;
    startAction();
}

void WindowDealController::startAction()
{
    if (!target_) {
        closeView();
        return;
    }
    action_.run();
}

// Nothing is missing (any more): the building takes the cost and starts, and the window goes.
void WindowDealController::act()
{
    if (target_) {
        if (pendingType_ == kObjectActiveActionGrade)
            target_->startUpgrade();
        else if (pendingType_ == kObjectActiveActionDeal)
            target_->startDeal(pendingNumber_);
    }
    closeView();
}

void WindowDealController::closeView()
{
    if (WindowDealView* shown = currentView()) shown->removeWindow();
}

void WindowDealController::removeAnimationBegan(CWindowView& view)
{
    // A view that has already been replaced must not cancel the action of the one now shown.
    if (&view == currentView()) action_.cancel();
}

void WindowDealController::removeAnimationEnded(CWindowView& view)
{
    // Compared before the base class handles the view, so the answer cannot depend on what it does
    // with the current view.
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    if (!current) return;
    pendingType_ = kObjectActiveActionNone;
    pendingNumber_ = 0;
    // Reached only for the current view: when an older one finishes leaving, the target that
    // view() has set for its successor stays.
    target_.reset();
}
