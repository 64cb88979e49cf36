/*
 * Shows a dwelling's running deal above its next grade, or above a note once the top grade is
 * reached, and starts the upgrade. The controller puts the dwelling into the model before the view
 * is built, and from then on both plates, the per-frame update() and the costed action read it
 * from there. A tap on the upgrade button goes through observer() to onUpgradeButtonPressed(),
 * which runs the action; the action asks for the cost and ends in upgradeObject(), which starts
 * the upgrade and closes the window. Closing the current view cancels an action that is still
 * waiting.
 */
#include "windows/buildings/dwelling/WindowDwelling.h"

#include <algorithm>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/CostDisplay.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowFrame.h"
#include "voyages/hints/CHintController.h"
#include "windows/buildings/common/BuildingWindowParts.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "window_dwelling";

ManagerResources& resources()
{
    return ManagerResources::sharedManager();
}

// Gives the elapsed share of the running action as 0 to 100: 30 seconds out of 120 give 25.
float progressPercent(const CMapObjectStatic& dwelling)
{
    const float duration = dwelling.getActionDuration();
    // Without a duration there is nothing to divide by, so the bar stays empty.
    if (duration <= 0) return 0;
    // The clamp holds the bar at full when the elapsed time runs past the duration.
    return std::clamp(static_cast<float>(dwelling.getActionProgressTime() / duration * 100), 0.0f,
                      100.0f);
}

} // namespace

// The running deal on top, the next grade under it, in a dark red frame.
bool WindowDwellingView::build()
{
    CMapObjectStatic* dwelling = model().getTargetObject();
    // The plate builders dereference the target without a check of their own and rely on this one.
    if (!dwelling) return false;
    // The plates come before the frame is sized, because the upgrade plate's height differs
    // between the next grade and the top grade note.
    Node* dealPlate = createDealPlate();
    Node* upgradePlate = createUpgradePlate();
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!dealPlate || !upgradePlate || !frame) return false;

    const float upgradeHeight = upgradePlate->getContentSize().height;
    frame->setColor(engine::Color4B{85, 30, 30, 255});
    frame->setInnerSize(Size(kPlateWidth, kDealPlateHeight + upgradeHeight));
    frame->setScale(windowScale());
    createBackground(frame);
    // Read only after the inner size is set, as both plates are placed by it.
    const engine::Rect inner = frame->getInnerRect();
    dealPlate->setAnchorPoint({0.5f, 1});
    dealPlate->setPosition(inner.getMidX(), inner.getMaxY());
    frame->addChild(dealPlate, 1);
    upgradePlate->setAnchorPoint({0.5f, 0.5f});
    // Centres the plate in what the deal plate leaves free. With an inner area from 10 to 210 and
    // a deal plate 80 high, the rest runs from 10 to 130 and the middle is (10 + 210 - 80) / 2 =
    // 70.
    upgradePlate->setPosition(inner.getMidX(),
                              (inner.getMinY() + inner.getMaxY() - kDealPlateHeight) / 2);
    frame->addChild(upgradePlate, 1);

    ChromeSpec chrome;
    chrome.header = kWindowHeaderTypeSmall;
    chrome.title = getObjectLocalizedName(dwelling->getObjectID(), "");
    if (Label* title = addChrome(*frame, chrome)) title->setColor({255, 244, 97});
    // Starts the calls to update(), which keep the bar and the timer moving. A build that fails
    // above never gets this far.
    scheduleUpdate();
    return true;
}

Node* WindowDwellingView::createDealPlate()
{
    const Size size(kPlateWidth, kDealPlateHeight);
    Node* plate = Node::create();
    plate->setContentSize(size);
    plate->setAnchorPoint({0.5f, 0.5f});
    if (engine::Scale9Sprite* border =
            engine::Scale9Sprite::create("interface/window/red_frame.png")) {
        border->setContentSize(size);
        border->setPosition(size.width / 2, size.height / 2);
        plate->addChild(border);
    }
    // 12 less in each direction leaves a margin of 6 on every side, as the cloth and the deal's
    // contents are both centred in the plate.
    const Size inside(size.width - 12, size.height - 12);
    if (Sprite* cloth = spriteWithRepeatableTexture(
            engine::TextureCache::shared().addImage("interface/patterns/pattern_blue.png"),
            inside)) {
        // A texture rectangle as large as the area makes the pattern repeat across it instead of
        // being stretched.
        cloth->setTextureRect(engine::Rect(0, 0, inside.width, inside.height));
        cloth->setPosition(size.width / 2, size.height / 2);
        // The negative order draws the cloth beneath the border, although the border was added
        // first.
        plate->addChild(cloth, -1);
    }
    dealInfo_ = Node::create();
    dealInfo_->setContentSize(inside);
    dealInfo_->setAnchorPoint({0.5f, 0.5f});
    dealInfo_->setPosition(size.width / 2, size.height / 2);
    // Lets an opacity set on this node carry over to the labels and pictures inside it.
    dealInfo_->setCascadeOpacityEnabled(true);
    plate->addChild(dealInfo_, 1);
    dealInfo_->setVisible(false);
    fillDealInfo();
    dealInfo_->setVisible(true);
    return plate;
}

// The bar of the running deal, its rent and the picture of what it yields.
void WindowDwellingView::fillDealInfo()
{
    // Empties the node first, so that filling it again does not stack a second set of contents on
    // the first.
    dealInfo_->removeAllChildren();
    const CMapObjectStatic& dwelling = *model().getTargetObject();
    const Size size = dealInfo_->getContentSize();
    const int objectId = dwelling.getObjectID();
    const int grade = dwelling.getObjectGrade();

    Sprite* bar = Sprite::create("interface/window/window_upgrade_progress_bkg.png");
    if (bar) {
        bar->setPosition(size.width * 0.55f, size.height * 0.4f);
        dealInfo_->addChild(bar, 1);
        const Size barSize = bar->getContentSize();
        if (Sprite* fill = Sprite::create("interface/window/window_upgrade_progress.png")) {
            progress_ = engine::ProgressTimer::create(fill);
            progress_->setType(engine::ProgressTimer::Type::kBar);
            // A midpoint at the left and a change rate of {1, 0} make the bar grow in width only,
            // from left to right.
            progress_->setMidpoint({0, 0});
            progress_->setBarChangeRate({1, 0});
            progress_->setPosition(barSize.width / 2, barSize.height / 2);
            // Set here as well as in update(), so that the bar is right before the first update.
            progress_->setPercentage(progressPercent(dwelling));
            bar->addChild(progress_, 1);
        }
        if (Sprite* shine = Sprite::create("interface/window/window_upgrade_progress_blick.png")) {
            shine->setPosition(barSize.width / 2, barSize.height / 2);
            bar->addChild(shine, 2);
        }
        LabelStyle timerStyle;
        timerStyle.size = 8;
        // The label starts empty; update() writes the remaining time into it.
        timer_ = createLabel("", timerStyle);
        if (timer_) {
            timer_->setPosition(barSize.width / 2, barSize.height / 2);
            bar->addChild(timer_, 3);
        }
    }

    LabelStyle style;
    style.size = 8;
    style.color = {255, 240, 100, 255};
    // The grade doubles as the deal number: a dwelling of grade 3 shows the revenue of deal 3.
    const ResBundle& revenue = ManagerObject::getDealRevenue(objectId, grade);
    if (Label* caption = createLabel(text("label_revenue", kGroup), style)) {
        caption->setAnchorPoint({0, 0.6f});
        caption->setPosition(size.width * 0.3f, size.height * 0.75f);
        dealInfo_->addChild(caption, 1);
        // x is the left edge of the next item. With a caption at 60 that is 40 wide, the first
        // icon stands at 105; a 20 wide icon moves x by 24 to 129 for its amount, and an amount 15
        // wide puts the next icon at 149.
        float x = caption->getPositionX() + caption->getContentSize().width + 5;
        std::vector<int> ordered;
        resources().sortByPriority(revenue.resourceIds(), ordered);
        for (int id : ordered) {
            // Resources that are not droppable are left out and take up no room in the row.
            if (!resources().isDroppableResource(id)) continue;
            Sprite* icon = resourcePicture("icons", id);
            if (!icon) continue;
            icon->setAnchorPoint({0, 0.5f});
            icon->setPosition(x, caption->getPositionY());
            dealInfo_->addChild(icon, 1);
            x += icon->getContentSize().width * 1.2f;
            Label* amount =
                createLabel(utils::stringWithFormat("%d", revenue.getResourceAmount(id)), style);
            // If the amount cannot be made, its icon stays and the row goes on from there.
            if (!amount) continue;
            amount->setAnchorPoint({0, 0.6f});
            amount->setPosition(x, caption->getPositionY());
            dealInfo_->addChild(amount, 1);
            x += amount->getContentSize().width + 5;
        }
    }
    // The picture is centred on the bar's left end, so without a bar it has no place and is left
    // out.
    if (bar && !revenue.empty()) {
        if (Sprite* picture = resourcePicture("images", revenue.getMainResourceID())) {
            picture->setPosition(bar->getPositionX() - bar->getContentSize().width / 2,
                                 size.height / 2);
            squeezeNode(picture, Size(size.height * 1.2f, size.height * 1.2f));
            dealInfo_->addChild(picture, 2);
        }
    }
    if (bar && hintWanted({kQTaskTypeDeal, kQTaskTypeCollect}, objectId, 1, true)) {
        CHintController::sharedController().removeHintObjects();
        // The arrow points down at the middle of the bar's upper edge.
        addHintArrow(*dealInfo_,
                     {bar->getPositionX(), bar->getPositionY() + bar->getContentSize().height / 2},
                     kHintArrowDown, false);
    }
}

Node* WindowDwellingView::createUpgradePlate()
{
    const CMapObjectStatic& dwelling = *model().getTargetObject();
    const int grade = dwelling.getObjectGrade();
    const int objectId = dwelling.getObjectID();
    LabelStyle style;
    // From the top grade on there is no next grade to price or picture, so a note replaces the
    // plate. upgradeButton_ is not set on this path.
    if (grade >= dwelling.getMaxGrade()) {
        style.size = 12;
        style.color = {255, 240, 100, 255};
        style.hAlignment = engine::TextHAlignment::kCenter;
        style.box = Size(kPlateWidth * 0.7f, 0);
        Label* note = createLabel(text("label_max_level", kGroup), style);
        if (!note) return nullptr;
        Node* holder = Node::create();
        // The holder takes its height from the text, and build() sizes the window by it.
        holder->setContentSize(Size(kPlateWidth, note->getContentSize().height * 1.5f));
        note->setPosition(kPlateWidth / 2, holder->getContentSize().height / 2);
        holder->addChild(note);
        return holder;
    }

    Sprite* plate = Sprite::create("interface/window/plate_upgrade.png");
    if (!plate) return nullptr;
    const Size size = plate->getContentSize();
    ButtonSpec look;
    look.caption = text("button_upgrade", kGroup);
    look.width = size.width * 0.45f;
    look.callback = buttonAction([this] { observer().onUpgradeButtonPressed(); });
    // Without a button the plate is still returned and shows the next grade, but offers no way to
    // start it.
    if (engine::MenuItemSprite* button = createButton(look)) {
        button->setPosition(size.width * 0.74f, size.height * 0.19f);
        engine::Menu* menu = engine::Menu::create({button});
        menu->setTouchPriority(kTouchPriorityWindowMenu);
        menu->setPosition(0, 0);
        plate->addChild(menu, 3);
        upgradeButton_ = button;
        if (hintWanted({kQTaskTypeUpgrade, kQTaskTypeUpgradeStart}, objectId, grade + 1, false)) {
            CHintController::sharedController().removeHintObjects();
            // Half the button's width to the left of its position is its left end, where the arrow
            // points.
            addHintArrow(*plate,
                         {button->getPositionX() - button->getContentSize().width / 2,
                          button->getPositionY()},
                         kHintArrowLeft, false);
        }
    }

    // The suffix is the same at each grade: an admin name "house" gives "house_2.png". A frame
    // that is not in the cache just leaves the picture out.
    const std::string frameName = dwelling.getAdminName() + "_2.png";
    if (engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName)) {
        Sprite* picture = Sprite::createWithSpriteFrameName(frameName);
        squeezeNode(picture, Size(size.width * 0.4f, size.height * 0.8f));
        picture->setPosition(size.width * 0.24f, size.height * 0.45f);
        plate->addChild(picture, 1);
    }
    if (Sprite* arrow = Sprite::create("interface/window/ico-upgrade.png")) {
        arrow->setPosition(size.width * 0.1f, size.height * 0.7f);
        plate->addChild(arrow, 2);
    }
    style.size = 8;
    style.color = {67, 24, 18, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.box = Size(size.width * 0.4f, 0);
    if (Label* title =
            createLabel(withGrade(text("label_upgrade_header", kGroup), grade + 1), style)) {
        title->setPosition(size.width * 0.24f, size.height * 0.88f);
        plate->addChild(title, 2);
    }
    const ResBundle& revenue = ManagerObject::getDealRevenue(objectId, grade + 1);
    // Both checks are needed to draw the yield: the bundle must hold something, and its main
    // resource must have a positive id.
    if (!revenue.empty() && revenue.getMainResourceID() > 0)
        displayMainRevenue(plate, revenue, Vec2(size.width * 0.24f, size.height * 0.15f), false,
                           true);
    ExpensesSpec expenses;
    expenses.caption = text("label_expenses", kGroup);
    expenses.plate = size;
    expenses.gridHeight = 86.75f;
    // This cost is for display. The controller asks for the cost of the same grade, current plus
    // one, on its own when the action runs.
    addExpenses(plate, ManagerObject::getGradeCost(objectId, grade + 1), expenses);
    return plate;
}

void WindowDwellingView::update(float dt)
{
    CWindowView::update(dt);
    CMapObjectStatic* dwelling = model().getTargetObject();
    // progress_ stays null when the bar's pictures could not be made, and then the timer is not
    // updated either.
    if (!dwelling || !progress_) return;
    progress_->setPercentage(progressPercent(*dwelling));
    if (timer_) {
        // The cast drops the fraction, so 90 - 30.4 = 59.6 shows as 59 seconds. Once the time is
        // overdue the difference turns negative and is shown as 0.
        const int left =
            static_cast<int>(dwelling->getActionDuration() - dwelling->getActionProgressTime());
        timer_->setString(secondsToString(std::max(0, left)));
    }
}

WindowDwellingController::WindowDwellingController()
    : WindowController({false}),
      action_(
          [this] {
              // The dwelling and its grade are looked up on each call, so the price follows the
              // grade at that moment; without a dwelling the cost is empty.
              const CMapObjectStatic* dwelling = model().getTargetObject();
              return dwelling
                         ? ManagerObject::getActionCost(dwelling->getObjectID(), kObjectActionGrade,
                                                        dwelling->getObjectGrade() + 1)
                         : ResBundle::kEmpty;
          },
          [this] { upgradeObject(); }, {true, kAfterPurchaseAct})
{}

WindowDwellingView* WindowDwellingController::view(CMapObjectStatic* dwelling)
{
    if (!dwelling) {
        engine::log("WindowDwellingController: no dwelling to show");
        return nullptr;
    }
    // Opening the same dwelling again returns the view on show and leaves a waiting action alone.
    if (currentView() && model().getTargetObject() == dwelling) return currentView();
    // Must come before the target changes: both lambdas read it from the model, so a leftover
    // action could otherwise upgrade the new dwelling.
    action_.cancel();
    model().setTargetObject(dwelling);
    return replaceView();
}

void WindowDwellingController::onUpgradeButtonPressed()
{
    // Further taps are ignored while an action is under way, so one upgrade cannot be run twice.
    if (action_.isBusy()) return;
    if (!model().getTargetObject()) {
        onEventClose();
        return;
    }
    action_.run();
}

// Everything is there (or has just been bought): the dwelling takes the cost and starts.
void WindowDwellingController::upgradeObject()
{
    // The target is checked again because the action may end later than the tap; without one the
    // window just closes.
    if (CMapObjectStatic* dwelling = model().getTargetObject()) dwelling->startUpgrade();
    onEventClose();
}

void WindowDwellingController::removeAnimationBegan(CWindowView& view)
{
    // Only the current view may cancel: one that has been replaced could otherwise stop its
    // successor's action while leaving.
    if (&view == currentView()) action_.cancel();
}
