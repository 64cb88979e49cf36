/*
 * Runs a bubble that sells the rest of a building's running action for crystals. It is built once
 * in init; after that update reads the target's timing each frame and refreshes the price, the bar
 * and the time from it. The price last shown is the one a press charges, so price_ links the two
 * paths. The bubble ends through close(), which the tutorial's speed-up steps can hold back, or
 * through a payment, which goes round that hold. Both ways share doClose, and both hold a
 * reference to the bubble, since leaving the parent may drop the last one.
 */
#include "windows/shop/speedup/WindowSpeedUp.h"

#include <algorithm>
#include <cmath>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/stats/StatTables.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ProgressTimer.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/windows/WindowFrame.h"
#include "online/statistics/StatisticsManager.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/hints/CHintController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/tutorial/TutorialController.h"
#include "windows/shop/common/ShopWindowParts.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr float kButtonWidth = 95;
// The least width of the button's row of caption, crystal and price; showPrice widens the button
// when the row needs more.
constexpr float kMinContentWidth = 65;
// The yield's picture on the bar's end is shrunk to this, so that it keeps within the frame.
constexpr float kYieldPictureSize = 34;

// The tutorial steps that speed a building up keep the bubble until the player pays.
bool tutorialHoldsBubble()
{
    if (!TutorialController::active()) return false;
    const kQTaskType task = TutorialController::sharedController().getQTaskType();
    return task == kQTaskTypeUpgradeSpeedup || task == kQTaskTypeDealSpeedup;
}

} // namespace

int WindowSpeedUp::priceFor(double secondsLeft, int crystalTime)
{
    // The clamp keeps the divisor at 1 or more. The division rounds down: at 60 seconds a crystal,
    // 150 seconds left give 2.5 and cost 2. At 60 seconds or less the comparison fails and the
    // price is 1.
    const int perCrystal = crystalTimeOf(crystalTime);
    if (secondsLeft > perCrystal) return static_cast<int>(secondsLeft / perCrystal);
    return 1;
}

WindowSpeedUp* WindowSpeedUp::create(int resourceId, CMapObjectStatic* object)
{
    return engine::createWith<WindowSpeedUp>(resourceId, object);
}

WindowSpeedUp::~WindowSpeedUp()
{
    // Takes back the registration made in pointAtButton, the one place that sets focusItem_. The
    // hint controller was given a plain pointer, so this has to happen while the item is still
    // held.
    if (focusItem_) CHintController::sharedController().removeTouchHandler(focusItem_.get());
}

void WindowSpeedUp::setSpeedUpProgress(engine::ProgressTimer* progress)
{
    progress_ = progress;
}

bool WindowSpeedUp::init(int resourceId, CMapObjectStatic* object)
{
    if (!CMapWindow::init()) return false;
    resourceId_ = resourceId;
    // A speed-up parameter of 1 means the action can still be hurried. The null test also guards
    // the later reads of the object, here and in pointAtButton.
    if (!object || object->getSpeedUpParam() != 1) return false;
    target_ = object;
    // Read once and kept, so the price falls only with the time left while the bubble is up.
    crystalTime_ = crystalTimeOf(ManagerResources::sharedManager().crystalsToTime(1));

    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!frame) return false;
    frame->setContentSize({160, 50});
    frame->setScale(windowScale());
    frame->setColor({64, 25, 16, 255});
    frame->setAnchorPoint({0.5f, 0.5f});
    // The size is the frame's own, without its scale, so the window and the frame share one set of
    // numbers but not one scale. Points passed from one to the other need converting, as
    // pointAtButton does.
    const Size size = frame->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(size.width / 2, size.height / 2);
    addChild(frame, -1);

    // The header and its title are optional: without them the bubble still opens, while a missing
    // frame or button face makes init fail.
    if (engine::Node* header = createWindowHeader(160, kWindowHeaderTypeSmall, true)) {
        header->setAnchorPoint({0.5f, 0});
        header->setPosition(size.width / 2, size.height);
        frame->addChild(header, -1);
        LabelStyle look;
        look.size = 11;
        look.color = {251, 214, 100, 255};
        look.maxWidth = windowHeaderTitleWidth(160, kWindowHeaderTypeSmall);
        if (engine::Label* title =
                createLabel(getObjectLocalizedName(object->getObjectID(), ""), look)) {
            // The header tucks behind the frame's top border; its title stands in front of it.
            const Size headerSize = header->getContentSize();
            title->setPosition(0.5f * headerSize.width,
                               size.height + windowHeaderTitleHeight(*header));
            frame->addChild(title, 4);
        }
    }

    // The bar with the time left stands in the middle of the frame, for every kind of job; what
    // the job yields, when it has a picture, sits on the bar's left end, so the bubble stays as
    // low as the bar and the button that hangs from its bottom edge.
    if (engine::Sprite* back = createSprite("interface/window/window_upgrade_progress_bkg.png")) {
        const Size barSize = back->getContentSize();
        back->setPosition(size.width / 2, size.height / 2);
        frame->addChild(back, 1);
        if (engine::Sprite* shine =
                createSprite("interface/window/window_upgrade_progress_blick.png")) {
            shine->setPosition(barSize.width / 2, barSize.height / 2);
            back->addChild(shine);
        }
        if (engine::Sprite* fill = createSprite("interface/window/window_upgrade_progress.png")) {
            progress_ = engine::ProgressTimer::create(fill);
            progress_->setType(engine::ProgressTimer::Type::kBar);
            // A midpoint at the left and a change rate of 1 across and 0 upwards make the bar grow
            // from left to right at full height.
            progress_->setMidpoint({0, 0});
            progress_->setBarChangeRate({1, 0});
            progress_->setPercentage(0);
            progress_->setAnchorPoint({0, 0});
            progress_->setPosition(0, 0);
            back->addChild(progress_, 1);
        }
        LabelStyle look;
        look.size = 8.5f;
        timeLabel_ = createLabel("", look);
        if (timeLabel_) {
            timeLabel_->setPosition(barSize.width / 2, barSize.height / 2);
            timeLabel_->enableOutline({67, 24, 18, 255}, 0.6f);
            back->addChild(timeLabel_, 10);
        }
        const std::string& name =
            ManagerResources::sharedManager().getResourceAdminName(resourceId);
        // A resource without a name gets no picture, and no path is put together for it.
        if (engine::Sprite* icon =
                name.empty() ? nullptr : createSprite("resources/images/" + name + ".png")) {
            squeezeNode(icon, {kYieldPictureSize, kYieldPictureSize});
            // A tenth of the picture hangs out to the left of the bar: at 34 wide, 3.4 lie outside
            // and 30.6 over the bar. Its order of 2 puts it above the fill and below the time.
            icon->setAnchorPoint({0.1f, 0.5f});
            icon->setPosition(0, barSize.height / 2);
            back->addChild(icon, 2);
            yieldPicture_ = icon;
        }
    }

    CExtendableButton* normal = CExtendableButton::create(false, kButtonTypeBig, kButtonColorGreen);
    CExtendableButton* pressed = CExtendableButton::create(true, kButtonTypeBig, kButtonColorGreen);
    if (!normal || !pressed) return false;
    for (CExtendableButton* face : {normal, pressed}) {
        face->setWidth(kButtonWidth);
        face->setAnchorPoint({0, 0});
    }
    // Both faces are kept because showPrice has to resize them together; otherwise the button
    // would change its width when pressed.
    normalImage_ = normal;
    pressedImage_ = pressed;
    item_ = createMenuItemSprite(
        {normal, pressed, nullptr, [this](engine::MenuItem*) { onAccelerateItemPressed(); }});
    // With the anchor at 0.6 of the height and the position at 0, a button 30 high hangs 18 below
    // the frame's bottom edge and covers 12 above it.
    item_->setAnchorPoint({0.5f, 0.6f});
    item_->setPosition(size.width / 2, 0);
    captionLabel_ =
        createLabel(text("button_speedup", "window_speedup", "Ускорить"), buttonLabelStyle(9));
    crystalIcon_ = createSprite("resources/icons/crystal.png");
    priceLabel_ = createLabel("", buttonLabelStyle(9));
    // Each part is anchored at its left middle, so showPrice can set them in a row by moving one x
    // along. A part that could not be made is left out.
    for (engine::Node* part : {static_cast<engine::Node*>(captionLabel_.get()),
                               static_cast<engine::Node*>(crystalIcon_.get()),
                               static_cast<engine::Node*>(priceLabel_.get())}) {
        if (!part) continue;
        part->setAnchorPoint({0, 0.5f});
        item_->addChild(part, 1);
    }
    // Brings the crystal to a height of 14: a picture 28 high is scaled by 0.5. The floor of 1
    // keeps an empty picture from dividing by zero.
    if (crystalIcon_)
        crystalIcon_->setScale(14 / std::max(1.0f, crystalIcon_->getContentSize().height));
    engine::Menu* menu = engine::Menu::create({item_.get()});
    menu->setTouchPriority(kTouchPriorityMapBubble - 5);
    menu->setPosition(0, 0);
    frame->addChild(menu, 2);
    addBottomDecor(*frame, size.width / 2, item_->getContentSize().width);

    // Comes after the item is in its menu and the menu in the frame, because the arrow's place is
    // worked out through those parents.
    pointAtButton();
    scheduleUpdate();
    return true;
}

// The quest hint or the tutorial step that asks for this speed-up puts an arrow on the button.
void WindowSpeedUp::pointAtButton()
{
    CHintController& hints = CHintController::sharedController();
    const int objectId = target_->getObjectID();
    const int deal = target_->getObjectActiveDeal();
    bool wanted = false;
    // An active deal of 0 means the building is being built or upgraded, so the hint is matched by
    // grade; otherwise it is matched by the deal. A hint for one kind of job thus never marks the
    // other.
    if (hints.getQTaskType() == kQTaskTypeUpgradeSpeedup && deal == 0)
        wanted = hints.needHint(objectId, target_->getObjectGrade(), true);
    else if (hints.getQTaskType() == kQTaskTypeDealSpeedup && deal != 0)
        wanted = hints.needHint(objectId, deal, true);
    const bool tutorial = tutorialHoldsBubble() && !TutorialController::objectLocked(objectId);
    if (!wanted && !tutorial) return;

    // Old hints go before the new arrow is made, so this call cannot take the new one away.
    hints.removeHintObjects();
    HintArrow* arrow = HintArrow::createWithDirection(kHintArrowLeft);
    if (!arrow) return;
    const engine::Rect box = item_->getBoundingBox();
    // The item's parent is the menu and the menu's parent is the frame. The menu stands at the
    // frame's origin, so the item's box is already in frame coordinates.
    engine::Node* frame = item_->getParent() ? item_->getParent()->getParent() : nullptr;
    Vec2 at(box.getMinX(), box.getMidY());
    // The arrow is a child of the window, which does not share the frame's scale. In a 160 by 50
    // frame scaled by 2 about its centre, the frame's point (32, 0) lies at (-16, -25) in the
    // window.
    if (frame) at = convertToNodeSpace(frame->convertToWorldSpace(at));
    arrow->setPosition(at);
    if (tutorial) {
        arrow->setBouncesCount(0);
        // Setting focusItem_ is what makes onEnter show the focus and the destructor remove the
        // touch handler; a plain quest hint gets the arrow alone.
        focusItem_ = item_.get();
        hints.addTouchHandler(item_.get());
    }
    addChild(arrow, 10);
    arrow->startAnimation();
}

void WindowSpeedUp::onEnter()
{
    CMapWindow::onEnter();
    // The focus is placed here and not in init because it needs a world position, which is only
    // right once the bubble hangs in the scene. Its radius is half the button's longer side.
    if (!focusItem_) return;
    const Size size = focusItem_->getContentSize();
    CFocusController& focus = CFocusController::sharedController();
    focus.showFocus(kFocusModeHud);
    focus.setFocusPos(focusItem_->convertToWorldSpace({size.width / 2, size.height / 2}));
    focus.scaleFocus(std::max(size.width, size.height) / 2, 0.5f);
}

void WindowSpeedUp::onExit()
{
    // Leaving the scene empties the bubble for good: init is what fills it, so a bubble that was
    // taken off cannot be put back.
    removeAllChildren(true);
    CMapWindow::onExit();
}

void WindowSpeedUp::showPrice(int price)
{
    // Stored before the widgets are tested, so the price to charge is right even when there is no
    // label to show it.
    price_ = price;
    if (!priceLabel_ || !item_) return;
    priceLabel_->setString("x" + std::to_string(price));
    const float caption = captionLabel_ ? captionLabel_->getContentSize().width : 0;
    const float icon = crystalIcon_ ? crystalIcon_->getBoundingBox().size.width : 0;
    // Widths of 40, 14 and 16 make a row of 70: the caption starts 35 left of the button's middle,
    // the crystal 5 right of it and the price 19 right of it. The crystal's width comes from its
    // bounding box, as that includes its scale.
    const float content =
        std::max(kMinContentWidth, caption + icon + priceLabel_->getContentSize().width);
    for (engine::Node* face : {normalImage_.get(), pressedImage_.get()})
        static_cast<CExtendableButton*>(face)->setInnerWidth(content);
    // The item takes over the new size of its face before the row is laid out, since the positions
    // below are measured from the item.
    item_->setContentSize(normalImage_->getContentSize());
    const Size size = item_->getContentSize();
    float x = size.width / 2 - content / 2;
    if (captionLabel_) {
        captionLabel_->setPosition(x, size.height / 2);
        x += caption;
    }
    if (crystalIcon_) {
        crystalIcon_->setPosition(x, size.height / 2);
        x += icon;
    }
    priceLabel_->setPosition(x, size.height / 2);
}

void WindowSpeedUp::update(float dt)
{
    (void)dt;
    if (!target_) return;
    const double progress = target_->getActionProgressTime();
    const double duration = target_->getActionDuration();
    // Progress past the end gives 0 and negative progress gives the full duration. The upper bound
    // is kept at 0 or more because std::clamp needs its bounds in order.
    const double left = std::clamp(duration - progress, 0.0, std::max(0.0, duration));
    const int price = priceFor(left, crystalTime_);
    // price_ starts at 0 and priceFor gives at least 1, so the first update always fills in the
    // button; later ones lay it out again only when the price changes.
    if (price != price_) showPrice(price);
    if (left <= 0) {
        engine::Ref<WindowSpeedUp> keep(this);
        // Stopped before close(), so the work per frame ends even when a tutorial step keeps the
        // bubble up.
        unscheduleUpdate();
        close();
        return;
    }
    // Time left above 0 means a duration above 0, so this division never meets zero.
    if (progress_) progress_->setPercentage(static_cast<float>(progress * 100 / duration));
    if (timeLabel_) {
        const std::string shown = secondsToString(static_cast<int>(left));
        // The text changes about once a second while update runs every frame; the comparison
        // spares the label the needless changes.
        if (timeLabel_->getString() != shown) timeLabel_->setString(shown);
    }
}

void WindowSpeedUp::close()
{
    if (tutorialHoldsBubble()) return;
    engine::Ref<WindowSpeedUp> keep(this);
    doClose();
    CMapWindow::close();
}

void WindowSpeedUp::doClose()
{
    CHintController::sharedController().removeHintObjects();
    // The focus belongs to a shared controller and not to this node, so removing the bubble would
    // not hide it.
    CFocusController::sharedController().hideFocus();
    removeFromParent(true);
}

// Pays the price and hurries the action. A press that comes after the action was hurried (a
// second one before the bubble has gone) pays nothing more.
void WindowSpeedUp::onAccelerateItemPressed()
{
    if (!target_ || target_->getSpeedUpParam() != 1) return;
    engine::Ref<WindowSpeedUp> keep(this);
    engine::Ref<CMapObjectStatic> target = target_;
    target->setTag(kMapObjectTagNormal);
    playSound(kSoundButtonPress);

    ManagerResources& resources = ManagerResources::sharedManager();
    const int crystal = resources.getCrystalResourceID();
    // Charges what the button shows. The price is worked out afresh only when a press comes before
    // the first update has set one.
    const int price = price_ > 0 ? price_ : priceFor(target->getActionTimeLeft(), crystalTime_);
    // A shortage ends the press with nothing taken and the action untouched, and the bank opens,
    // even if the tutorial makes close() leave the bubble standing.
    if (resources.getShortage(crystal, price).getResourceAmount() > 0) {
        close();
        InterfaceController::sharedController()->openBankWindow();
        return;
    }
    // Kind and time left are read before accelerateAction changes the action; the record needs the
    // time that was bought.
    const kObjectActiveAction kind = target->getActiveActionType();
    const int secondsLeft = static_cast<int>(target->getActionTimeLeft());
    resources.subtractResource(crystal, price);
    target->accelerateAction();
    advanceAchievement(kAchievementSpeedupAction, 1);

    // Only upgrades and deals are recorded; another kind of action is paid for and hurried all the
    // same.
    if (kind == kObjectActiveActionGrade || kind == kObjectActiveActionDeal) {
        SStatExchange record;
        record.source =
            kind == kObjectActiveActionGrade ? EExchangeSource::kUpgrade : EExchangeSource::kDeal;
        record.actionGrade = kind == kObjectActiveActionGrade ? target->getObjectGrade() : 1;
        record.location = "-";
        record.receiveName = ManagerObject::getObjectAdminName(target->getObjectID());
        record.spendName = "crystal";
        record.spendAmount = price;
        // The exchange is crystals for seconds: with 150 seconds left at 60 a crystal, 2 are spent
        // and 150 received. The crystal balance is the one after paying.
        record.receiveAmount = secondsLeft;
        record.balanceSpend = resources.getAmount(crystal);
        record.balanceReceive = 0;
        CStatisticsManager::sharedManager()->logSpendHardEvent(record);
    }
    // Calls doClose directly because close() would refuse during a tutorial speed-up step, and the
    // payment is what that step waits for.
    doClose();
    CMapWindow::close();
}
