/*
 * Shows one action of one map object with its cost and a button, and starts it on the object once
 * the costed action lets it through. The controller's setters fill the model first, then view()
 * builds a window from it; while a view exists the setters do nothing, so window, cost lookup and
 * start read the same object, type and level. A press goes from the view to the controller, into
 * action_ and on to startAction(). The end of the removal animation empties the model and drops
 * the target, so the next opening needs the setters again.
 */
#include "windows/shop/action/WindowObjectAction.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/factory/CostDisplay.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/Shaders.h"
#include "interface/windows/WindowFrame.h"
#include "voyages/hints/CHintController.h"
#include "windows/buildings/common/BuildingWindowParts.h"

using engine::Label;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "window_object_action";
const Size kContentSize(187.5f, 109);
constexpr engine::Color4B kPaleGold{255, 240, 100, 255};
constexpr engine::Color4B kInk{67, 24, 18, 255};
// The highest picture number of the kinds whose picture follows the action level.
constexpr int kNewYearTreePictures = 3;
constexpr int kTradeGuildPictures = 2;

// Changes the shader of the descendants, depth first; the node passed in keeps its own. Nodes
// added after the call stay coloured.
void greySubtree(Node& node)
{
    for (Node* child : node.getChildren()) {
        child->setGLProgram(shaders::getGrayscaleShader());
        greySubtree(*child);
    }
}

// Gives the item a menu of its own at the parent's origin, so that the item can be placed in the
// parent's coordinates.
Node* addMenu(Node& parent, engine::MenuItem* item, int z)
{
    engine::Menu* menu = engine::Menu::create({item});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    parent.addChild(menu, z);
    return menu;
}

} // namespace

// Both levels are read once, when the view is made, so a level gained while the window is up does
// not lift the lock before a new view is built.
WindowObjectActionView::WindowObjectActionView()
    : xpLevel_(getCurrentXPLevel()),
      goodLevel_(getCurrentGoodLevel())
{}

bool WindowObjectActionView::build()
{
    const int objectId = model().getObjectID();
    // The steps further down use the object's info without asking again whether it exists, so an
    // unknown id has to stop the build here.
    if (!ManagerObject::getObjectInfo(objectId)) return false;
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!frame) return false;
    frame->setInnerSize(kContentSize);
    frame->setScale(windowScale());
    createBackground(frame);

    ChromeSpec chrome;
    chrome.header = kWindowHeaderTypeSmall;
    chrome.title = getObjectLocalizedName(objectId, "");
    chrome.foliage = false;
    if (Label* title = addChrome(*frame, chrome)) title->setFontSize(11);

    const Rect inner = frame->getInnerRect();
    Node* plate = createPlate(inner.size);
    if (!plate) return false;
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(inner.getMidX(), inner.getMidY());
    frame->addChild(plate, 1);
    return true;
}

// The picture and title (or yield) on a paper at the left; the cost and the button, or the level
// the action waits for, at the right.
Node* WindowObjectActionView::createPlate(const Size& size)
{
    Node* plate = Node::create();
    plate->setContentSize(size);
    if (Sprite* base = Sprite::create("interface/window/plate_red.png")) {
        scaleToFit(base, size, false);
        base->setPosition(size.width / 2, size.height / 2);
        plate->addChild(base);
    }
    const Size paperSize(size.width * 0.45f, size.height);
    Sprite* paper = Sprite::create("interface/window/paper_frame.png");
    // The red base is optional, but without the paper the plate is given up and build() fails with
    // it.
    if (!paper) return nullptr;
    scaleToFit(paper, paperSize, false);
    paper->setPosition(paperSize.width / 2, paperSize.height / 2);
    plate->addChild(paper, 1);
    // The paper's own children are laid out in its unscaled space.
    Node* sheet = Node::create();
    sheet->setContentSize(paperSize);
    plate->addChild(sheet, 2);

    // With an inner width of 187.5 the paper takes 84.375, and the right column starts at 89.875
    // and is 187.5 - 84.375 - 11 = 92.125 wide, which leaves 5.5 free on both of its sides.
    const Rect area(paperSize.width + 5.5f, 0, size.width - paperSize.width - 11, size.height);
    // Only a grade can wait for a level. The order of the test matters, since addLevelLock() adds
    // nodes and must not run for a deal.
    const bool locked = model().getActionType() == kObjectActionGrade && addLevelLock(*plate, area);
    addPicture(*sheet, locked);
    addCosts(*plate, area, locked);
    // Greyed last, when the picture and the costs are in place, so that they turn grey too. A
    // locked plate gets no action button.
    if (locked)
        greySubtree(*plate);
    else
        addActionItem(*plate, area.size.width, area.getMidX());
    return plate;
}

bool WindowObjectActionView::addLevelLock(Node& plate, const Rect& area)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(model().getObjectID());
    // XP goes first: when both levels are short the note speaks of XP alone, and the good level
    // comes up once the XP suffices. A level equal to the needed one passes, so with a need of 5,
    // level 4 locks and level 5 does not.
    const bool byXP = xpLevel_ < info->getUserXPLevel();
    const bool byGood = !byXP && goodLevel_ < info->getUserResLevel();
    if (!byXP && !byGood) return false;

    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("interface/shadow_frame.png");
    // The panel is only the visible part of the lock. Without its picture the cover is still added
    // and the answer is still true, so the plate stays locked.
    if (panel) {
        panel->setContentSize(Size(area.size.width, area.size.width));
        panel->setPosition(area.getMidX(), area.getMidY());
        plate.addChild(panel, 3);
        const Size box = panel->getContentSize();
        if (Sprite* icon =
                Sprite::create(byXP ? "resources/images/xp.png" : "resources/images/good.png")) {
            squeezeNode(icon, Size(box.width * 0.5f, box.height * 0.45f));
            icon->setPosition(box.width * 0.5f, box.height * 0.65f);
            panel->addChild(icon);
        }
        std::string note = getLocalizedText("level_constraint", nullptr, "");
        replaceAllSubStr(note, "{level}",
                         std::to_string(byXP ? info->getUserXPLevel() : info->getUserResLevel()));
        LabelStyle style;
        style.size = 10;
        style.shadow = true;
        style.hAlignment = engine::TextHAlignment::kCenter;
        style.box = Size(box.width * 0.75f, 0);
        if (Label* label = createLabel(note, style)) {
            label->enableShadow({0, 0, 0, 128}, {0.75f, -0.75f});
            label->setPosition(box.width * 0.5f, box.height * 0.25f);
            panel->addChild(label);
        }
    }
    // The cover has no picture of its own and lies above the panel (4 over 3), so a tap anywhere
    // on the locked plate is answered. byXP is captured by value, so the tap points at the same
    // level that the note names.
    engine::MenuItem* cover = engine::MenuItem::create([this, byXP](engine::MenuItem*) {
        if (byXP)
            onXPLockItemPressed();
        else
            onGoodLockItemPressed();
    });
    cover->setContentSize(plate.getContentSize());
    cover->setAnchorPoint({0.5f, 0.5f});
    cover->setPosition(plate.getContentSize().width / 2, plate.getContentSize().height / 2);
    addMenu(plate, cover, 4);
    lockItem_ = cover;
    return true;
}

void WindowObjectActionView::addPicture(Node& paper, bool locked)
{
    const int objectId = model().getObjectID();
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    const std::string& name = info->adminName;
    const int level = model().getActionLevel();
    // The name is tested first, so this object keeps its fixed picture whatever its kind. For the
    // two kinds that follow the level, a level beyond the last picture reuses that one: at level 5
    // a new-year tree gets min(5, 3) = 3 and a name ending in _3.png, a trade guild one ending in
    // _2.png.
    if (name == "poseidon")
        pictureName_ = "poseidon_1_2.png";
    else if (info->getType() == kObjectTypeNewYearTree)
        pictureName_ = utils::stringWithFormat("%s_%d.png", name.c_str(),
                                               std::min(level, kNewYearTreePictures));
    else if (info->getType() == kObjectTypeTradeGuild)
        pictureName_ = utils::stringWithFormat("%s_%d.png", name.c_str(),
                                               std::min(level, kTradeGuildPictures));
    else
        pictureName_ = name + "_2.png";

    const Size size = paper.getContentSize();
    // The picture's centre moves away from the text that shares the paper: under a grade title at
    // 0.85 of the height it sinks to 0.4, above a revenue at 0.15 it rises to 0.6, and with
    // neither it stays in the middle.
    float pictureHeight = 0.5f;
    const bool grade = model().getActionType() == kObjectActionGrade;
    // The title starts at grade 2 and skips the new-year tree. A grade without a title shows no
    // revenue either, because the other branch is for the remaining action types.
    if (grade && level >= 2 && info->getType() != kObjectTypeNewYearTree) {
        LabelStyle style;
        style.size = 8;
        style.color = kInk;
        style.hAlignment = engine::TextHAlignment::kCenter;
        style.box = Size(size.width * 0.8f, 0);
        if (Label* title = createLabel(
                withGrade(text("label_upgrade_header", "window_castle"), level), style)) {
            title->setPosition(size.width * 0.5f, size.height * 0.85f);
            paper.addChild(title, 2);
        }
        pictureHeight = 0.4f;
    } else if (!grade) {
        const ResBundle& revenue =
            ManagerObject::getActionRevenue(objectId, model().getActionType(), level);
        if (!revenue.empty()) {
            displayMainRevenue(&paper, revenue, Vec2(size.width * 0.5f, size.height * 0.15f),
                               locked, false);
            pictureHeight = 0.6f;
        }
    }

    // A frame already in the sprite cache is preferred; otherwise the same name is tried as a
    // file. When neither gives a sprite, pictureName_ still holds the name that was chosen.
    Sprite* picture = engine::SpriteFrameCache::shared().getSpriteFrameByName(pictureName_)
                          ? Sprite::createWithSpriteFrameName(pictureName_)
                          : Sprite::create("object/" + pictureName_);
    if (!picture) return;
    squeezeNode(picture, Size(size.width * 0.8f, size.height * 0.7f));
    picture->setPosition(size.width * 0.5f, size.height * pictureHeight);
    paper.addChild(picture, 1);
}

// The caption with the duration, a dotted line under it and the grid of what the action takes.
void WindowObjectActionView::addCosts(Node& plate, Rect area, bool locked)
{
    const ResBundle& cost = ManagerObject::getActionCost(
        model().getObjectID(), model().getActionType(), model().getActionLevel());
    // With an empty cost the right column holds nothing but the button or the lock.
    if (cost.empty()) return;
    LabelStyle style;
    style.size = 8;
    style.color = kPaleGold;
    const float top = area.getMaxY();
    Label* caption = createLabel(text("label_expenses", "window_shop"), style);
    // The clock and the time are lined up with the caption, so they are made only when it exists.
    if (caption) {
        caption->setAnchorPoint({0, 0.6f});
        caption->setPosition(area.getMinX(), top - 8.5f);
        plate.addChild(caption, 2);
        // The time an action takes is kept in the cost bundle like any resource; below one second
        // neither clock nor time is shown.
        const int duration =
            cost.getResourceAmount(ManagerResources::sharedManager().getTimeResourceID());
        if (duration >= 1) {
            if (Sprite* clock = Sprite::create("resources/icons/time.png")) {
                clock->setAnchorPoint({0, 0.5f});
                clock->setPosition(caption->getPositionX() + caption->getContentSize().width + 2,
                                   caption->getPositionY());
                plate.addChild(clock, 2);
            }
            if (Label* time = createLabel(secondsToString(duration), style)) {
                time->setAnchorPoint({1, 0.6f});
                time->setPosition(area.getMaxX(), caption->getPositionY());
                plate.addChild(time, 2);
            }
        }
    }
    if (Node* line = createDottedLine(area.size.width, {255, 240, 100}, 255)) {
        line->setAnchorPoint({0, 0.5f});
        line->setPosition(area.getMinX(), top - 17);
        plate.addChild(line, 2);
    }
    // The area came by value, so cutting it leaves the caller's as it was. The grid gets what lies
    // under the dotted line: from a top of 109 and a bottom of 0 that is 92. The max() keeps a
    // very low area from getting a negative height.
    area.size.height = std::max(0.0f, top - 17 - area.getMinY());
    displayActionCosts(&plate, cost, area, locked, true, 2);
}

// A deal is worded by the object's kind alone, while anything else is worded as a grade and also
// looks at the level. The tests for grades depend on their order.
std::string WindowObjectActionView::captionForAction() const
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(model().getObjectID());
    const kObjectType kind = info->getType();
    const int level = model().getActionLevel();
    if (model().getActionType() == kObjectActionDeal) {
        switch (kind) {
        case kObjectTypeBigTree:
            return text("button_tree_action", kGroup);
        case kObjectTypeBigStone:
            return text("button_stone_action", kGroup);
        case kObjectTypeAnomaly:
            return text("button_anomaly_action", kGroup);
        default:
            return text("button_deal_action", kGroup);
        }
    }
    if (kind == kObjectTypePort || kind == kObjectTypeAnomaly)
        return text("button_repair", "default");
    // A new-year tree at its last grade is used, not repaired. This must stand before the next
    // test, which takes the tree at any level.
    if (kind == kObjectTypeNewYearTree && level == info->maxGrade)
        return getLocalizedText("button_use", nullptr, "");
    // For the remaining kinds grade 1 is a repair and an upgrade starts at 2.
    if (kind == kObjectTypeNewYearTree || level < 2) return text("button_repair", "default");
    return text("button_upgrade_action", kGroup);
}

void WindowObjectActionView::addActionItem(Node& plate, float width, float x)
{
    caption_ = captionForAction();
    ButtonSpec look;
    look.caption = caption_;
    look.width = width;
    look.callback = buttonAction([this] { actionButtonClick(); });
    engine::MenuItemSprite* button = createButton(look);
    if (!button) return;
    button->setPosition(x, button->getContentSize().height / 2);
    addMenu(plate, button, 10);
    actionButton_ = button;

    CHintController& hints = CHintController::sharedController();
    // Earlier hints go even when no arrow follows; an arrow added below is cleared again in
    // removeAnimationEnded().
    hints.removeHintObjects();
    const bool deal = model().getActionType() == kObjectActionDeal;
    // A deal and a grade ask about different kinds of task, both for the object and level of this
    // window, so the arrow does not show for a task about another object.
    const bool wanted = deal ? hintWanted({kQTaskTypeDeal, kQTaskTypeDealSpeedup, kQTaskTypeCollect,
                                           kQTaskTypeFindArtefact},
                                          model().getObjectID(), model().getActionLevel(), true)
                             : hintWanted({kQTaskTypeUpgrade, kQTaskTypeUpgradeSpeedup},
                                          model().getObjectID(), model().getActionLevel(), true);
    if (wanted)
        addHintArrow(*button, {0, button->getContentSize().height / 2}, kHintArrowLeft, false);
}

void WindowObjectActionView::actionButtonClick()
{
    // A press while touches are off is dropped here, before it can reach the controller and the
    // cost check.
    if (!isTouchEnabled()) return;
    observer().onActionButtonPressed();
}

void WindowObjectActionView::onXPLockItemPressed()
{
    // Taps while the window is not open are ignored. The hint belongs to the main interface, which
    // may not exist, so that is asked first.
    if (!isOpen()) return;
    if (InterfaceController::exists()) InterfaceController::sharedController()->showHintOnLevelXP();
}

void WindowObjectActionView::onGoodLockItemPressed()
{
    if (!isOpen()) return;
    if (InterfaceController::exists())
        InterfaceController::sharedController()->showHintOnLevelGood();
}

void WindowObjectActionView::removeAnimationEnded()
{
    // The arrow stands on this view's button, so it is cleared before the base class finishes the
    // removal.
    CHintController::sharedController().removeHintObjects();
    CWindowView::removeAnimationEnded();
}

// The cost is given as a function, not as a value: the controller outlives its windows and the
// model changes between them, so the lookup has to use the object, type and level held at the
// moment of the call.
WindowObjectActionController::WindowObjectActionController()
    : action_(
          [this] {
              return ManagerObject::getActionCost(model().getObjectID(), model().getActionType(),
                                                  model().getActionLevel());
          },
          [this] { startAction(); }, {true, kAfterPurchaseAct})
{}

void WindowObjectActionController::setTargetObject(CMapObjectStatic* object)
{
    if (currentView()) return;
    target_ = object;
    // Target and id change together. A null object is accepted and gives id 0; view() then refuses
    // to build.
    model().setObjectID(object ? object->getObjectID() : 0);
}

void WindowObjectActionController::setActionType(kObjectActionType type)
{
    if (!currentView()) model().setActionType(type);
}

void WindowObjectActionController::setActionLevel(int level)
{
    if (!currentView()) model().setActionLevel(level);
}

WindowObjectActionView* WindowObjectActionController::view()
{
    // A view already built is returned as it is. A new one needs a target, and type and level must
    // be set by now, because build() reads them.
    if (currentView()) return currentView();
    if (!target_) {
        engine::log("WindowObjectActionController: no object to act on");
        return nullptr;
    }
    return existingOrNewView();
}

void WindowObjectActionController::onActionButtonPressed()
{
    // While an earlier press is still being worked on, for example behind a popup, another one
    // must not start the action again.
    if (action_.isBusy()) return;
    action_.run();
}

void WindowObjectActionController::startAction()
{
    // The level is passed on for a deal only; an upgrade starts without it. The window closes in
    // either case, and also when there is no target or the type is neither of the two.
    if (target_) {
        if (model().getActionType() == kObjectActionGrade)
            target_->startUpgrade();
        else if (model().getActionType() == kObjectActionDeal)
            target_->startDeal(model().getActionLevel());
    }
    onEventClose();
}

void WindowObjectActionController::removeAnimationBegan(CWindowView& view)
{
    // The action is cancelled as soon as the window starts to leave, not when it has gone, so that
    // a waiting purchase does not outlast the window it was asked from. The comparison keeps an
    // older view from cancelling the action of the current one.
    if (&view == currentView()) action_.cancel();
}

void WindowObjectActionController::removeAnimationEnded(CWindowView& view)
{
    // Asked before the base call, which may let go of the current view; asked afterwards, the
    // comparison could fail and the old data would stay in the model.
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    if (!current) return;
    // Model and target are emptied together, so no id is left without its object. clearData() does
    // not touch the observer pointer.
    model().clearData();
    target_.reset();
}
