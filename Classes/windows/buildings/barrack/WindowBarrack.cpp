/*
 * Builds the barrack's window and runs its upgrade. The controller stores the barrack in the model
 * before the view is built, since build() reads its id and grades from there. A press on the
 * upgrade button goes from the view to the controller, which hands it to a costed action; that
 * action works out the price and in the end calls upgradeBarrack. Closing cancels the action first
 * and lets go of the barrack last, so the one shared controller can serve the next building.
 */
#include "windows/buildings/barrack/WindowBarrack.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowFrame.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "window_barrack";

// "12 / 40" for a troop with a limit, the amount alone for one without.
std::string stockText(int amount, int limit)
{
    // A limit below 1 or equal to INT_MAX counts as no limit: 12 troops with limit 0 give "12",
    // not "12 / 0".
    if (limit >= 1 && limit < INT_MAX) return utils::stringWithFormat("%d / %d", amount, limit);
    return utils::stringWithFormat("%d", amount);
}

} // namespace

Label* WindowBarrackView::getStockLabel(int slot) const
{
    // Null also comes back for a valid slot that has no troop, so callers have to check the result
    // even for 0 to 4.
    return slot >= 0 && slot < kSlotCount ? stock_[slot] : nullptr;
}

// Five troop slots over the upgrade strip, on dark red cloth inside the wooden frame.
bool WindowBarrackView::build()
{
    auto& textures = engine::TextureCache::shared();
    slotFrame_ = textures.addImage("interface/window/picture_frame_2.png");
    slotBackground_ = textures.addImage("interface/window/picture_frame_bg.png");
    CMapObjectStatic* barrack = model().getTargetObject();
    // Everything below needs the frame's size and the barrack's grades, so the build gives up
    // before any node is made.
    if (!slotFrame_ || !slotBackground_ || !barrack) return false;

    Size size(kWidth, slotFrame_->getContentSize().height + 11.25f);
    // The troops' rectangle is a little smaller than the window, which leaves a margin for the
    // frame around it.
    engine::Rect troops(1.25f, 2, size.width - 2.5f, size.height - 5);

    UpgradeStripSpec plan;
    plan.textGroup = kGroup;
    plan.pattern = "interface/patterns/pattern_dark_blue.png";
    plan.width = kWidth;
    plan.height = kStripHeight;
    plan.objectId = barrack->getObjectID();
    plan.grade = barrack->getObjectGrade();
    plan.maxGrade = barrack->getMaxGrade();
    plan.costRow = {3, 3, 8.5f};
    plan.onUpgrade = buttonAction([this] { observer().onUpgradeButtonPressed(); });
    Node* strip = createUpgradeStrip(plan, costLabels_, &upgradeButton_);
    // The strip is put under the troops, so the window grows and the troops move up by its height:
    // a strip 50 high takes troops.origin.y from 2 to 52. Without a strip the window holds the
    // troops alone.
    if (strip) {
        const float grown = strip->getContentSize().height;
        size.height += grown;
        troops.origin.y += grown;
    }
    // The tasks ask for the grade to be reached, hence plan.grade + 1: at grade 3 the hint belongs
    // to a task for grade 4.
    if (strip && upgradeButton_ &&
        hintWanted({kQTaskTypeUpgrade, kQTaskTypeUpgradeStart, kQTaskTypeUpgradeSpeedup},
                   plan.objectId, plan.grade + 1, false)) {
        // The button stands by its right edge: the arrow stands beyond its left end, pointing
        // at it.
        addHintArrow(*strip,
                     {upgradeButton_->getPositionX() - upgradeButton_->getContentSize().width,
                      upgradeButton_->getPositionY()},
                     kHintArrowLeft, false);
    }

    Sprite* cloth = spriteWithRepeatableTexture(
        textures.addImage("interface/patterns/pattern_dark_red.png"), size);
    WindowFrame* chrome = WindowFrame::create(kWindowFrameTypeDefault);
    if (!cloth || !chrome) return false;
    cloth->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    cloth->setScale(windowScale());
    cloth->setAnchorPoint({0.5f, 0.55f});
    createBackground(cloth);
    if (strip) {
        strip->setAnchorPoint({0, 0});
        strip->setPosition(0, 0);
        // The z-orders build the window up in layers: the troop plate at 1, the frame over its
        // edges at 2, the strip at 3 and the close button's menu at 4. The ornaments have negative
        // orders and lie behind the cloth.
        cloth->addChild(strip, 3);
    }
    chrome->disableBackground();
    chrome->setContentSize(size);
    chrome->setAnchorPoint({0.5f, 0.5f});
    chrome->setPosition(size.width / 2, size.height / 2);
    cloth->addChild(chrome, 2);

    Node* plate = createMilitaryPlate(troops.size);
    if (!plate) return false;
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(troops.getMidX(), troops.getMidY());
    cloth->addChild(plate, 1);

    for (bool mirrored : {false, true}) {
        Sprite* decor = Sprite::create("interface/window/side_decor.png");
        if (!decor) break;
        // Ornaments taller than the window are shrunk to it, and smaller ones are not enlarged:
        // art 200 high beside a window of 120 gets 0.6.
        decor->setScale(std::min(1.0f, size.height / decor->getContentSize().height));
        decor->setFlippedX(mirrored);
        // The anchors mirror each other, so on both sides 0.8 of the ornament's width sticks out
        // past the window's edge.
        decor->setAnchorPoint(mirrored ? Vec2{0.2f, 0.5f} : Vec2{0.8f, 0.5f});
        decor->setPosition(mirrored ? size.width : 0, size.height / 2);
        cloth->addChild(decor, -2);
    }
    addCloseButton(*cloth);

    ChromeSpec header;
    header.header = kWindowHeaderTypeBig;
    header.title = getObjectLocalizedName(std::string("barracks"), "");
    header.foliage = false;
    addChrome(*cloth, header);
    return true;
}

void WindowBarrackView::addCloseButton(Node& body)
{
    const Size size = body.getContentSize();
    ButtonSpec look;
    look.caption = text("button_close", kGroup);
    look.width = size.width * 0.3f;
    look.callback = buttonAction([this] { removeWindow(); });
    engine::MenuItemSprite* button = createButton(look);
    if (!button) return;
    const float height = button->getContentSize().height;
    // The button hangs on the lower edge: at a height of 40 its position is 12 below the body.
    button->setPosition(size.width / 2, -0.3f * height);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    body.addChild(menu, 4);
    // The two ornaments start 0.4 of the button's width from the middle, partly under the button,
    // and reach outwards. For a button 100 wide that is 40 to either side.
    const float offset = button->getContentSize().width * 0.4f;
    for (bool mirrored : {false, true}) {
        Sprite* decor = Sprite::create("interface/window/bottom_decor.png");
        if (!decor) break;
        decor->setFlippedX(mirrored);
        decor->setAnchorPoint(mirrored ? Vec2{0, 0.8f} : Vec2{1, 0.8f});
        decor->setPosition(size.width / 2 + (mirrored ? offset : -offset), 0);
        body.addChild(decor, -1);
    }
}

// One slot per military resource, the first five by id; the stock is what it was on opening.
Node* WindowBarrackView::createMilitaryPlate(const Size& size)
{
    auto& resources = ManagerResources::sharedManager();
    std::vector<const ResourceInfo*> troops;
    resources.selectResourcesByType(kResourceTypeMilitary, troops, 0, INT_MAX);
    // Sorting by id gives each troop a fixed slot, whatever order the table hands them out in.
    std::sort(troops.begin(), troops.end(),
              [](const ResourceInfo* a, const ResourceInfo* b) { return a->getID() < b->getID(); });

    Node* plate = Node::create();
    plate->setContentSize(size);
    LabelStyle style;
    style.size = 7;
    style.color = {255, 240, 100, 255};
    style.shadow = true;
    for (int i = 0; i < kSlotCount; ++i) {
        Sprite* slot = Sprite::createWithTexture(slotFrame_);
        Sprite* back = Sprite::createWithTexture(slotBackground_);
        if (!slot || !back) return nullptr;
        const Size slotSize = slot->getContentSize();
        // The slot centres lie at 1, 3, 5, 7 and 9 tenths of the width. On a plate 337.5 wide the
        // first is at 33.75 and the last at 303.75, with equal gaps between them.
        slot->setPosition(size.width * (2 * i + 1) / 10, size.height / 2);
        back->setPosition(slotSize.width / 2, slotSize.height / 2);
        slot->addChild(back, -1);
        plate->addChild(slot);
        // With fewer than five troops the remaining slots stay as empty frames, and their stock_
        // entries stay null.
        if (i >= static_cast<int>(troops.size())) continue;

        const ResourceInfo& troop = *troops[i];
        // The picture is optional: a troop without an admin name, or without art, still gets its
        // stock and its name.
        if (!troop.getNameAdmin().empty()) {
            if (Sprite* picture = resourcePicture("images", troop.getID())) {
                picture->setPosition(slotSize.width / 2, slotSize.height / 2);
                slot->addChild(picture, 1);
            }
        }
        stock_[i] =
            createLabel(stockText(resources.getAmount(troop.getID()), troop.getLimit()), style);
        if (stock_[i]) {
            stock_[i]->setPosition(slotSize.width / 2, slotSize.height * 0.11f);
            slot->addChild(stock_[i], 2);
        }
        if (Label* name = createLabel(getLocalizedText(troop.getLocaleKeyID(), ""), style)) {
            name->setPosition(slotSize.width / 2, slotSize.height * 0.89f);
            slot->addChild(name, 2);
        }
    }
    return plate;
}

// Both callbacks fetch the barrack from the model when they run, not when the controller is made,
// because one controller serves every barrack in turn. The cost is that of the next grade: a
// barrack at grade 3 is priced for grade 4.
WindowBarrackController::WindowBarrackController()
    : action_(
          [this] {
              const CMapObjectStatic* barrack = model().getTargetObject();
              return barrack
                         ? ManagerObject::getActionCost(barrack->getObjectID(), kObjectActionGrade,
                                                        barrack->getObjectGrade() + 1)
                         : ResBundle::kEmpty;
          },
          [this] { upgradeBarrack(); }, {true, kAfterPurchaseCheckAgain})
{}

WindowBarrackView* WindowBarrackController::view(CMapObjectStatic* barrack)
{
    // While a window is up the target is left alone, so the upgrade can't switch to another
    // barrack than the one on screen.
    if (currentView()) return currentView();
    if (!barrack) {
        engine::log("WindowBarrackController: no barrack to show");
        return nullptr;
    }
    // The target has to be set before the view is made, because build() fails without one.
    model().setTargetObject(barrack);
    return existingOrNewView();
}

void WindowBarrackController::onUpgradeButtonPressed()
{
    // A second press while the costs are being checked or bought is ignored, so one upgrade can't
    // be started twice.
    if (action_.isBusy()) return;
    const CMapObjectStatic* barrack = model().getTargetObject();
    // Past the highest grade there is no cost to check and nothing to start.
    if (!barrack || barrack->getObjectGrade() >= barrack->getMaxGrade()) {
        onEventClose();
        return;
    }
    action_.run();
}

void WindowBarrackController::upgradeBarrack()
{
    // The window closes whether or not there is still a barrack to upgrade.
    if (CMapObjectStatic* barrack = model().getTargetObject()) barrack->startUpgrade();
    onEventClose();
}

void WindowBarrackController::removeAnimationBegan(CWindowView& view)
{
    // Cancelling as the closing begins keeps a purchase that is still pending from starting the
    // upgrade behind a closed window. A view that isn't the current one has no say in the action.
    if (&view == currentView()) action_.cancel();
}

void WindowBarrackController::removeAnimationEnded(CWindowView& view)
{
    // Compared before the base call, which may let go of the current view; afterwards the test
    // could fail for the right window.
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    if (current) model().setTargetObject(nullptr);
}
