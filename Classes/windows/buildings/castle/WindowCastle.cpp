/*
 * Shows the castle's upgrade window and starts the upgrade from it. The controller's
 * setTargetObject has to come first: it fills the model with the castle's id, grade and the
 * requirement for the next grade, and view() then opens the window on that model. The view builds
 * its plate from the model and sends the button press back to the controller, which either runs
 * the paid action or queues a dialog about the unmet requirement. A change of the model's complied
 * flag reaches the view as a recolouring of the requirement labels. When the window has gone, the
 * controller clears the model and the target, so the next opening needs a new target.
 */
#include "windows/buildings/castle/WindowCastle.h"

#include <algorithm>
#include <climits>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowFrame.h"

using engine::Label;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "window_castle";
// Height of one row in the right part, measured down from its top: the caption is centred at half
// a row (8.75), the dotted line lies at 17.5, the first cost row at 26.25 and the second at 43.75.
constexpr float kRowHeight = 17.5f;
constexpr float kDependencyHeight = 30;
constexpr engine::Color4B kPaleGold{255, 240, 100, 255};

} // namespace

// Needs objectId_ and grade_ to be set already, since it looks up the grade after the current one.
// Only the first relation is kept; with none, a default GradeDependency replaces the one of the
// previous object. The flag is reset without telling the observer, so the requirement has to be
// evaluated again afterwards.
void WindowCastleModel::setupGradeDependency()
{
    const ObjectRelations& all =
        ManagerObjectRelations::getGradeDependencies(objectId_, grade_ + 1);
    dependency_ = all.empty() ? GradeDependency() : all.front();
    complied_ = false;
}

// The observer hears of real changes only. A view built after the flag was set therefore gets no
// call and has to colour its labels itself.
void WindowCastleModel::setGradeDependencyComplied(bool complied)
{
    if (complied == complied_) return;
    complied_ = complied;
    if (observer_) observer_->onGradeDependencyUpdated();
}

bool WindowCastleView::build()
{
    // Each check here returns false before anything is added to the window. The frame is sized
    // from the plate, so the plate must exist and have a real area first.
    if (!ManagerObject::getObjectInfo(model().getObjectID())) return false;
    Node* plate = createUpgradePlate();
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!plate || !frame) return false;
    const Size size = plate->getContentSize();
    if (size.width <= 0 || size.height <= 0) return false;
    frame->setInnerSize(size);
    frame->setScale(windowScale());
    createBackground(frame);
    const Rect inner = frame->getInnerRect();
    // Anchored at its bottom centre, the plate stands on the lower edge of the frame's inner area.
    plate->setAnchorPoint({0.5f, 0});
    plate->setPosition(inner.getMidX(), inner.getMinY());
    frame->addChild(plate, 1);

    ChromeSpec chrome;
    chrome.header = kWindowHeaderTypeSmall;
    chrome.title = getObjectLocalizedName(std::string("castle"), "");
    chrome.foliage = false;
    addChrome(*frame, chrome);
    return true;
}

// Reached from the model when the flag changes and from createDependencyNode once its labels
// exist. Without a requirement the list is empty and nothing happens.
void WindowCastleView::onGradeDependencyUpdated()
{
    const engine::Color4B colour =
        model().getCompliedFlag() ? kUpgradeCostColours.enough : kUpgradeCostColours.lacking;
    for (const auto& label : dependencyLabels_) label->setTextColor(colour);
}

// Gives either a short note for a castle at its top grade or the full plate with paper, button and
// details. A null result makes build() fail.
Node* WindowCastleView::createUpgradePlate()
{
    Sprite* art = Sprite::create("interface/window/plate_red.png");
    const ObjectInfo* info = ManagerObject::getObjectInfo(model().getObjectID());
    if (!art || !info) return nullptr;
    const Size size = art->getContentSize();
    const int grade = model().getObjectGrade();
    // At the top grade there is no next grade to price, so the plate picture serves only as a
    // measure. With a picture 200 wide, the holder is 170 wide and the text box 119; the height
    // follows the note, times 1.5.
    if (grade >= info->maxGrade) {
        LabelStyle style;
        style.size = 12;
        style.color = kPaleGold;
        style.hAlignment = engine::TextHAlignment::kCenter;
        style.box = Size(size.width * 0.85f * 0.7f, 0);
        Label* note = createLabel(text("label_max_level", "window_dwelling"), style);
        if (!note) return nullptr;
        Node* holder = Node::create();
        holder->setContentSize(Size(size.width * 0.85f, note->getContentSize().height * 1.5f));
        note->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(note);
        return holder;
    }

    Node* plate = Node::create();
    plate->setContentSize(size);
    art->setPosition(size.width / 2, size.height / 2);
    plate->addChild(art);

    Sprite* paper = Sprite::create("interface/window/paper_frame.png");
    // Stays 0 if the paper picture is missing; the details then spread over the whole plate, and
    // there is no upgrade button.
    float paperWidth = 0;
    if (paper) {
        const Size fs = paper->getContentSize();
        paperWidth = fs.width;
        paper->setAnchorPoint({0, 0.5f});
        paper->setPosition(0, size.height / 2);
        plate->addChild(paper, 1);
        // The picture shows the present grade, while the title below names the grade to be
        // reached.
        if (Sprite* icon = Sprite::create(
                utils::stringWithFormat("interface/window/castle/castle_icon_%d.png", grade))) {
            icon->setAnchorPoint({0.5f, 1});
            icon->setPosition(fs.width * 0.5f, fs.height * 0.7f);
            squeezeNode(icon, Size(fs.width * 0.8f, fs.height * 0.45f));
            paper->addChild(icon, 1);
        }
        if (Sprite* arrow = Sprite::create("interface/window/castle/arrow_up.png")) {
            arrow->setPosition(fs.width * 0.8f, fs.height * 0.7f);
            paper->addChild(arrow, 2);
        }
        LabelStyle style;
        style.size = 8;
        style.color = {67, 24, 18, 255};
        style.hAlignment = engine::TextHAlignment::kCenter;
        style.box = Size(fs.width * 0.7f, 0);
        if (Label* title =
                createLabel(withGrade(text("label_upgrade_header", kGroup), grade + 1), style)) {
            title->setPosition(fs.width * 0.5f, fs.height * 0.9f);
            paper->addChild(title, 2);
        }
        ButtonSpec look;
        look.caption = text("button_execute", kGroup);
        look.callback = buttonAction([this] { observer().onUpgradeItemPressed(); });
        if (engine::MenuItemSprite* button = createButton(look)) {
            button->setPosition(fs.width * 0.5f, button->getContentSize().height * 0.6f);
            engine::Menu* menu = engine::Menu::create({button});
            menu->setTouchPriority(kTouchPriorityWindowMenu);
            menu->setPosition(0, 0);
            paper->addChild(menu, 3);
            executeButton_ = button;
            if (hintWanted({kQTaskTypeUpgradeSpeedup, kQTaskTypeUpgrade, kQTaskTypeUpgradeStart},
                           model().getObjectID(), 1, true)) {
                // The arrow's point is the middle of the button's right edge, in the paper's
                // coordinates, because both button and arrow are placed inside the paper.
                addHintArrow(*paper,
                             {button->getPositionX() + button->getContentSize().width / 2,
                              button->getPositionY()},
                             kHintArrowLeft, false);
            }
        }
    }
    // The details keep a margin of 5% of the free width on either side. With a plate 300 wide and
    // a paper of 100, 200 are free, and the area runs from 110 to 290.
    const float free = size.width - paperWidth;
    addDetails(*plate, Rect(paperWidth + free * 0.05f, 0, free * 0.9f, size.height));
    return plate;
}

// The right part: the caption and the duration, a dotted line, the cost and the requirement.
void WindowCastleView::addDetails(Node& plate, const Rect& area)
{
    auto& resources = ManagerResources::sharedManager();
    const int objectId = model().getObjectID();
    const int next = model().getObjectGrade() + 1;
    const ResBundle& cost =
        ManagerObjectResBundles::getResBundle(objectId, kObjectResBundleGrade, next);
    const float top = area.getMaxY() - 6;
    LabelStyle style;
    style.size = 8.5f;
    style.color = kPaleGold;
    if (Label* caption = createLabel(text("label_upgrade", kGroup), style)) {
        caption->setAnchorPoint({0, 0.5f});
        caption->setPosition(area.getMinX(), top - 8.75f);
        plate.addChild(caption, 2);
    }
    // The duration is stored in the cost bundle as an amount of the time resource, so it is read
    // from there and shown on the caption row.
    const int duration = cost.getResourceAmount(resources.getTimeResourceID());
    if (Label* time = createLabel(secondsToString(duration), style)) {
        time->setAnchorPoint({1, 0.5f});
        time->setPosition(area.getMaxX(), top - 8.75f);
        plate.addChild(time, 2);
        if (Sprite* clock = Sprite::create("resources/icons/time.png")) {
            clock->setAnchorPoint({1, 0.5f});
            // The time label is anchored at its right end, so its width is subtracted to put the
            // clock just left of the text, whatever its length.
            clock->setPosition(time->getPositionX() - time->getContentSize().width - 2,
                               time->getPositionY());
            plate.addChild(clock, 2);
        }
    }
    if (Node* line = createDottedLine(area.size.width, {255, 240, 100}, 255)) {
        line->setAnchorPoint({0, 0.5f});
        line->setPosition(area.getMinX(), top - kRowHeight);
        plate.addChild(line, 2);
    }

    std::vector<int> ordered;
    resources.sortByPriority(cost.resourceIds(), ordered);
    const float column = area.size.width / 3;
    int cell = 0;
    for (int id : ordered) {
        // Of the bundle, only consumable resources and the member resource get a cell.
        if (!resources.isConsumableResource(id) && id != resources.getMemberResourceID()) continue;
        // Cells fill three columns, row by row. Cell 4 falls in the second column of the second
        // row: 4 % 3 = 1 and 4 / 3 = 1, which puts y at 43.75 below the top. The division must
        // stay an integer one, or the rows would slope.
        const float x = area.getMinX() + column * static_cast<float>(cell % 3);
        const float y = top - kRowHeight * (1.5f + static_cast<float>(cell / 3));
        Sprite* icon = resourcePicture("icons", id);
        // Leaving before the counter is raised means a resource without a picture leaves no gap in
        // the grid.
        if (!icon) continue;
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(x, y);
        plate.addChild(icon, 2);
        const int amount = cost.getResourceAmount(id);
        Label* label = createLabel(utils::stringWithFormat("%d", amount), style);
        if (label) {
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(x + icon->getContentSize().width + 2, y);
            plate.addChild(label, 2);
            costLabels_.add(id, amount, label, true);
        }
        ++cell;
    }
    if (model().hasGradeDependency()) {
        if (Node* requirement = createDependencyNode(area.size.width)) {
            requirement->setPosition(area.getMinX(), area.getMinY() + 6);
            plate.addChild(requirement, 2);
        }
    }
}

// "Needs grade 3", the picture of the kind with its name, and how many.
Node* WindowCastleView::createDependencyNode(float width)
{
    const GradeDependency& dependency = model().getGradeDependency();
    const ObjectInfo* info = ManagerObject::getObjectInfo(dependency.getObjectID());
    Node* node = Node::create();
    node->setContentSize(Size(width, kDependencyHeight));
    const float middle = kDependencyHeight / 2;
    LabelStyle style;
    style.size = 8;
    style.color = kPaleGold;
    style.box = Size(width / 2, 0);
    Label* grade = createLabel(
        withGrade(text("label_grade_constraint", kGroup), dependency.getParam1()), style);
    // Marks where the grade text ends, so the picture can be centred in what remains; without that
    // text the picture may start at the left edge.
    float left = 0;
    if (grade) {
        grade->setAnchorPoint({0, 0.5f});
        grade->setPosition(0, middle);
        node->addChild(grade);
        left = grade->getContentSize().width;
    }
    // An unknown kind has no name or picture to show, so only the grade text remains. That label
    // is never recoloured.
    if (!info) return node;

    const std::string name = getObjectLocalizedName(dependency.getObjectID(), "");
    const std::string frameName = utils::stringWithFormat("%s_%i.png", info->adminName.c_str(), 2);
    // A frame already in the sprite cache is preferred, and a separate file is the fallback. For
    // an adminName of "barn" that means "barn_2.png", then "object/barn_2.png"; the 2 is fixed and
    // does not follow the required grade.
    Sprite* picture = engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName)
                          ? Sprite::createWithSpriteFrameName(frameName)
                          : Sprite::create("object/" + frameName);
    style.size = 8.5f;
    // Drops the half-width box of the grade text, since the same style object is used again for
    // the count and the name.
    style.box = Size::ZERO;
    style.hAlignment = engine::TextHAlignment::kRight;
    std::vector<Label*> coloured;
    if (picture) {
        Label* count = createLabel(utils::stringWithFormat("x%d", dependency.getParam2()), style);
        float right = width;
        if (count) {
            count->setAnchorPoint({1, 0.5f});
            count->setPosition(width, middle);
            node->addChild(count);
            coloured.push_back(count);
            right -= count->getContentSize().width;
        }
        // With a width of 180, a grade text of 60 and a count of 20, the room is 100 and the
        // picture is centred at 110. The lower bound of 1 keeps the size positive when the texts
        // already fill the row.
        const float room = std::max(1.0f, right - left);
        squeezeNode(picture, Size(room, kDependencyHeight));
        picture->setPosition(left + room / 2, middle);
        node->addChild(picture);
        style.vAlignment = engine::TextVAlignment::kBottom;
        if (Label* title = createLabel(name, style)) {
            title->setAnchorPoint({0.5f, 0});
            // Measured after the picture was squeezed, so the name sits on the top edge of the
            // picture as drawn.
            title->setPosition(left + room / 2, middle + picture->getBoundingBox().size.height / 2);
            node->addChild(title);
            coloured.push_back(title);
        }
    } else if (Label* both = createLabel(
                   utils::stringWithFormat("%s x%d", name.c_str(), dependency.getParam2()),
                   style)) {
        both->setAnchorPoint({1, 0.5f});
        both->setPosition(width, middle);
        node->addChild(both);
        coloured.push_back(both);
    }
    for (Label* label : coloured) dependencyLabels_.emplace_back(label);
    // The flag was usually settled before these labels existed, and the model reports only
    // changes, so the present colour has to be applied here.
    onGradeDependencyUpdated();
    return node;
}

// Both functions read the model or the target when they are called, not when the controller is
// made, so one action_ serves whichever castle is set later.
WindowCastleController::WindowCastleController()
    : action_(
          [this] {
              return ManagerObject::getActionCost(model().getObjectID(), kObjectActionGrade,
                                                  model().getObjectGrade() + 1);
          },
          [this] { upgrade(); }, {true, kAfterPurchaseAct})
{}

// The order matters: setObject supplies the id and grade that setupGradeDependency looks up, and
// that call resets the flag which updateDependency then works out. A null castle only empties the
// target and leaves the model as it was, so view() will not open a new window.
void WindowCastleController::setTargetObject(CMapObjectStatic* castle)
{
    target_ = castle;
    if (!castle) return;
    model().setObject(castle->getObjectID(), castle->getObjectGrade());
    model().setupGradeDependency();
    updateDependency();
}

WindowCastleView* WindowCastleController::view()
{
    if (currentView()) return currentView();
    if (!target_) {
        engine::log("WindowCastleController: no castle to show");
        return nullptr;
    }
    // Object changes matter only if there is a requirement to recheck. The tracking_ flag keeps
    // the controller from registering twice and tells removeAnimationEnded whether there is a
    // registration to undo.
    if (model().hasGradeDependency() && !tracking_) {
        ManagerMapObjectState::sharedManager().addTracker(this);
        tracking_ = true;
    }
    return existingOrNewView();
}

void WindowCastleController::updateDependency()
{
    if (!model().hasGradeDependency()) return;
    const GradeDependency& dependency = model().getGradeDependency();
    // Counts objects of the required kind from the grade in getParam1() with no upper limit, so
    // higher grades count too. If two are needed, a count of 1 leaves the flag false and a count
    // of 2 sets it.
    const int count = ManagerMapObjectState::sharedManager().getObjectsCount(
        dependency.getObjectID(), dependency.getParam1(), INT_MAX);
    model().setGradeDependencyComplied(count >= dependency.getParam2());
}

void WindowCastleController::onUpgradeItemPressed()
{
    // A press is ignored while a dialog is pending, so repeated taps do not stack dialogs or start
    // the action again.
    if (hasPendingDialog()) return;
    if (!model().hasGradeDependency() || model().getCompliedFlag()) {
        action_.run();
        return;
    }
    // The dialog is kept in a member so that it can be withdrawn if the window closes first.
    dependencyDialog_ = CDialogBase::create("info_dependency_failed", this);
    if (dependencyDialog_)
        DialogsQueueController::sharedController().addDialogToQueue(dependencyDialog_);
}

// Runs as the final step of action_. The target is used before the window is closed, because the
// end of closing clears it; the window closes even when there is no target.
void WindowCastleController::upgrade()
{
    if (target_) target_->startUpgrade();
    onEventClose();
}

void WindowCastleController::dropDependencyDialog()
{
    if (!dependencyDialog_) return;
    // Moving the dialog into a local empties the member before hideDialog runs and keeps the
    // dialog alive until the end of this function. The delegate is removed first so that hiding
    // does not call back into this controller.
    engine::Ref<CDialogBase> dialog = std::move(dependencyDialog_);
    dialog->setDelegate(nullptr);
    dialog->hideDialog();
}

// As soon as the current window starts to leave, the action under way and the dialog are dropped,
// so neither can act for a window that is going. Another view's animation changes nothing.
void WindowCastleController::removeAnimationBegan(CWindowView& view)
{
    if (&view != currentView()) return;
    action_.cancel();
    dropDependencyDialog();
}

void WindowCastleController::removeAnimationEnded(CWindowView& view)
{
    // Worked out before the base class handles the view, because the comparison is needed again
    // after that call.
    const bool current = &view == currentView();
    if (current && tracking_) {
        ManagerMapObjectState::sharedManager().removeTracker(this);
        tracking_ = false;
    }
    Base::removeAnimationEnded(view);
    // A view that is no longer the current one must not wipe the model and target that now belong
    // to its successor.
    if (!current) return;
    model().clearData();
    target_.reset();
}
