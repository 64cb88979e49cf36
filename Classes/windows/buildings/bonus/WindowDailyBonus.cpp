/*
 * Grants one gift per day of play, counts the streak and shows the gift in a window. A check each
 * second compares the clock with the last grant, stores the new day and an unpaid mark, and queues
 * the window. The view is built from the model that view() has just filled, and the gift is added
 * to the resources only when that window closes, which also clears the mark. The stored values
 * carry the streak and an unpaid gift from one run of the game to the next.
 */
#include "windows/buildings/bonus/WindowDailyBonus.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/NodeTree.h"
#include "core/utils/Text.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/factory/WindowParts.h"
#include "online/social/FacebookManager.h"
#include "online/social/TwitterManager.h"
#include "voyages/tutorial/TutorialController.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "daily_bonus";
// The moment of the last grant and the day of the streak it gave. update_time writes both together
// with the unpaid mark below.
const char* const kTimeKey = "daily_time_key";
const char* const kDayKey = "daily_current_day_key";
// Set while a granted gift waits for its window to be seen and closed: a game that ends before
// (the player leaves while other windows and dialogs stand in front) shows it at the next start.
const char* const kUnpaidKey = "daily_gift_unpaid_key";
const Size kPlateSize(50.5f, 55);

int now()
{
    return static_cast<int>(utils::nowTime());
}

// The zero is a fixed part of the name and not padding: day 1 gives "daily_bonus_01" and day 10
// would give "daily_bonus_010".
std::string dayNamespace(int day)
{
    return utils::stringWithFormat("daily_bonus_0%d", day);
}

} // namespace

const DailyRewardItemInfo* WindowDailyBonusModel::getSpecialItemInfo(int day) const
{
    // The pointer leads into items_, so it must not be kept beyond the next clearData.
    auto found = items_.find(day);
    return found == items_.end() ? nullptr : &found->second;
}

void WindowDailyBonusModel::clearData()
{
    // The day list and the items are filled together and have to be emptied together, or a listed
    // day would have no item.
    dayNumbers_.clear();
    items_.clear();
}

void WindowDailyBonusModel::addDailyRewardItem(int day)
{
    // A day that is already known is left as it is, so dayNumbers_ gets no duplicates.
    if (items_.count(day)) return;
    const std::string ns = dayNamespace(day);
    const CParam* amount = ManagerMainParam::getParam(ns, "resource_amount");
    const CParam* name = ManagerMainParam::getParam(ns, "resource_name");
    // Parameters that are missing or of the wrong type don't drop the day. It gets an empty name,
    // id 0 or amount 0, and still takes its place in the row.
    const bool named = name && name->getType() == kParamTypeString;
    const std::string resource = named ? name->getValue() : std::string();
    const int id = named ? ManagerResources::sharedManager().getResourceID(resource) : 0;
    const int count = amount && amount->getType() == kParamTypeInt ? amount->asInt() : 0;
    items_.emplace(day, DailyRewardItemInfo(resource, ResPack(id, count)));
    dayNumbers_.push_back(day);
}

// The gifts of the streak on a plate of two halves: the title and today's picture and number on
// top, the five days in a row below.
bool WindowDailyBonusView::build()
{
    Sprite* bottom = Sprite::create("interface/window/revenue/bg_bottom.png");
    if (!bottom) return false;
    const WindowDailyBonusModel& bonus = model();
    // The table may define more days than a streak has; the row shows no more than kStreakDays.
    const int days = std::min<int>(static_cast<int>(bonus.getSpecialItemIDs().size()),
                                   WindowDailyBonusModel::kStreakDays);
    Node* body = Node::create();
    // Without a single day to show, the window is 95 lower, which is just the height of the row.
    body->setContentSize(Size(bottom->getContentSize().width, days < 1 ? 230 : 325));
    body->setAnchorPoint({0.5f, 0.5f});
    const Size size = body->getContentSize();
    createBackground(body);
    bottom->setAnchorPoint({0.5f, 0});
    bottom->setPosition(size.width / 2, 0);
    body->addChild(bottom, -1);
    addTopSprite(*body);

    // Days 1 to 5 from left to right, the middle one at the centre of the row.
    const engine::Rect row(30, 58, bottom->getContentSize().width - 60, 95);
    const float column = row.size.width / WindowDailyBonusModel::kStreakDays;
    // A stored day of 0 is shown as day 1. view() picks the reward by the same rule, so the marked
    // plate and the credited gift agree.
    const int today = std::max(1, bonus.getCurrentDay());
    for (int i = 0; i < days; ++i) {
        const int day = bonus.getSpecialItemIDs()[i];
        const DailyRewardItemInfo* item = bonus.getSpecialItemInfo(day);
        Node* plate = item ? createDayPlate(i + 1, *item, i + 1 == today) : nullptr;
        if (!plate) continue;
        // The row is centred for any number of days: five stand at -2, -1, 0, 1 and 2 columns from
        // the middle, three at -1, 0 and 1.
        const float x = row.getMidX() + (static_cast<float>(i) - (days - 1) / 2.0f) * column;
        plate->setPosition(x, row.getMidY());
        bottom->addChild(plate, 1);
        // Kept for openAnimationEnded, which makes the plates appear; until then they have scale
        // 0.
        plates_.emplace_back(plate);
        if (i + 1 != today) continue;
        const ResBundle& reward = bonus.getDailyReward();
        for (int id : reward.resourceIds()) {
            const std::string& name = ManagerResources::sharedManager().getResourceAdminName(id);
            Sprite* icon = Sprite::create("resources/icons/" + name + ".png");
            if (!icon) continue;
            icon->setPosition(x, row.getMidY());
            // These icons are never shown here. They lie on today's plate to mark the point from
            // which collectRevenue lets the resources fly off.
            icon->setVisible(false);
            bottom->addChild(icon);
            rewardIcons_[id] = icon;
        }
    }

    shine_ = addCelebrationShine(*body, {size.width / 2, size.height / 2});
    addButtons(*body);
    return true;
}

void WindowDailyBonusView::addTopSprite(Node& body)
{
    Sprite* top = Sprite::create("interface/window/revenue/bg_top.png");
    // Without the upper art the title, the picture and the info text are left out too, but the
    // window can still be opened and closed.
    if (!top) return;
    const Size size = body.getContentSize();
    top->setAnchorPoint({0.5f, 1});
    top->setPosition(size.width / 2, size.height);
    body.addChild(top);
    const Size topSize = top->getContentSize();

    addCelebrationTitle(*top, text("label_header", kGroup), {251, 214, 100, 255});
    addCelebrationPicture(*top, std::max(1, model().getCurrentDay()));

    LabelStyle style;
    style.size = 8;
    style.color = {67, 24, 18, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.box = Size(topSize.width - 60, 0);
    if (Label* info = createLabel(text("label_info", kGroup), style)) {
        info->setPosition(topSize.width / 2, 36);
        top->addChild(info, 2);
    }
}

void WindowDailyBonusView::addButtons(Node& body)
{
    const Size size = body.getContentSize();
    // The cross and the reward button share one callback. Either of them closes the window, and it
    // is the closing that credits the gift, so the cross doesn't forfeit it.
    auto close = buttonAction([this] { observer().onEventClose(); });
    std::vector<engine::MenuItem*> items;
    engine::MenuItemSprite* closeButton = createMenuItemImage(
        {"interface/window/btnClose.png", "interface/window/btnClose-active.png", "", close});
    if (closeButton) {
        closeButton->setPosition(size.width, size.height - closeButton->getContentSize().height);
        items.push_back(closeButton);
        closeButton_ = closeButton;
    }
    ButtonSpec look;
    look.caption = text("button_reward", "window_levelup");
    look.width = 90;
    look.callback = close;
    if (engine::MenuItemSprite* reward = createButton(look)) {
        reward->setPosition(size.width / 2, 35);
        reward->setScale(1.15f);
        items.push_back(reward);
        rewardButton_ = reward;
    }
    engine::Menu* menu = engine::Menu::create(items);
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    body.addChild(menu, 5);
}

// One day: its gift's picture and amount over the ribbon that names the day; days still to come
// are dimmed.
Node* WindowDailyBonusView::createDayPlate(int day, const DailyRewardItemInfo& item, bool today)
{
    Node* plate = engine::Scale9Sprite::create("interface/window/revenue/plate.png");
    // A plain node stands in for missing art, so the day still shows its gift and its name.
    if (!plate) plate = Node::create();
    plate->setContentSize(kPlateSize);
    plate->setAnchorPoint({0.5f, 0.5f});
    // The plate's opacity has to reach its children, or the picture and texts would ignore the
    // zero set at the end.
    plate->setCascadeOpacityEnabled(true);
    const std::string frameName = item.getName() + ".png";
    // Art already loaded in a sprite sheet is preferred, and a single image file is the fallback.
    // The cache is asked first because the frame may not be there.
    Sprite* picture = engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName)
                          ? Sprite::createWithSpriteFrameName(frameName)
                          : Sprite::create("resources/images/" + item.getName() + ".png");
    if (picture) {
        squeezeNode(picture, Size(40, 24));
        picture->setPosition(kPlateSize.width / 2, kPlateSize.height * 0.68f);
        plate->addChild(picture, 1);
    }
    if (today) {
        if (Sprite* glow = Sprite::create("interface/window/revenue/shine.png")) {
            glow->setBlendFunc({770, 1});
            glow->setOpacity(128);
            glow->setPosition(kPlateSize.width / 2, kPlateSize.height / 2);
            plate->addChild(glow, 2);
        }
    }
    LabelStyle style;
    style.size = 8;
    style.color = {67, 24, 18, 255};
    if (Label* amount = createLabel(
            utils::stringWithFormat("%d", item.getReward().getResourceAmount()), style)) {
        // Above the ribbon, which covers the plate's lowest third.
        amount->setPosition(kPlateSize.width / 2, kPlateSize.height * 0.4f);
        plate->addChild(amount, 3);
    }
    // The ribbon's art is made for wider plates: it is narrowed to this one, its text is not.
    if (Sprite* ribbon = Sprite::create("interface/window/revenue/ribbon.png")) {
        const Size art = ribbon->getContentSize();
        ribbon->setAnchorPoint({0.5f, 0});
        ribbon->setPosition(kPlateSize.width / 2, 0);
        // The ribbon ends up 6 wider than the plate, 3 on each side: art 113 wide is scaled by
        // 56.5 / 113 = 0.5. Its height is limited to a third of the plate, about 18.3, and is
        // never stretched.
        ribbon->setScaleX((kPlateSize.width + 6) / art.width);
        ribbon->setScaleY(std::min(1.0f, kPlateSize.height / 3 / art.height));
        plate->addChild(ribbon, 2);
        // The same style is reused for the day's name; it may change here because the amount's
        // label has already been made.
        style.size = 7;
        style.color = {255, 240, 100, 255};
        style.shadow = true;
        if (Label* name = createLabel(
                text("day_label", kGroup) + utils::stringWithFormat(" %d", day), style)) {
            // The bounding box takes the ribbon's scale into account, where its content size would
            // give the height of the unscaled art.
            name->setPosition(kPlateSize.width / 2, ribbon->getBoundingBox().size.height / 2.5f);
            plate->addChild(name, 3);
        }
    }
    // The arrow leads on to the next day, so the last day of the streak has none.
    if (day < WindowDailyBonusModel::kStreakDays) {
        if (Sprite* arrow = Sprite::create("interface/window/revenue/arrow_left.png")) {
            arrow->setAnchorPoint({0, 0.5f});
            arrow->setPosition(kPlateSize.width, kPlateSize.height / 2);
            plate->addChild(arrow, 1);
        }
    }
    // On day 3 this dims days 4 and 5. It runs after all children have been added, since a later
    // one would keep its full colour.
    if (day > std::max(1, model().getCurrentDay()))
        utils::setColorRecursive(plate, {204, 204, 204});
    // The plate starts out invisible and is brought in after the window has opened.
    plate->setScale(0);
    plate->setOpacity(0);
    return plate;
}

void WindowDailyBonusView::openAnimationBegan()
{
    playSound(kSoundJingleBonus);
    // Other dialogs are held back while the gift is on show. removeAnimationBegan lets them
    // through again, so the two calls have to stay paired.
    DialogsQueueController::sharedController().disable();
    CWindowView::openAnimationBegan();
}

// The days pop in one after another and the shine behind the window starts to turn.
void WindowDailyBonusView::openAnimationEnded()
{
    CWindowView::openAnimationEnded();
    playCelebrationOpen(*this, plates_, shine_.get());
}

void WindowDailyBonusView::removeAnimationBegan()
{
    // The shine lies behind the window and gets a fade of its own as the window goes.
    fadeCelebrationShine(shine_.get());
    CWindowView::removeAnimationBegan();
    DialogsQueueController::sharedController().enable();
}

// The step from open to closing comes once per showing, so the gift is credited once whichever
// way the window was closed.
void WindowDailyBonusView::windowWillClose()
{
    collectRevenue();
    observer().shareDailyBonus();
}

// What fits under the limits flies to the counters and is added; the rest waits as extra.
void WindowDailyBonusView::collectRevenue()
{
    auto& resources = ManagerResources::sharedManager();
    const ResBundle& reward = model().getDailyReward();
    // If the gift is 100 and only 60 fit under the limit, overage is 40 and fits is 60. Both parts
    // are credited, so nothing of the gift is lost.
    const ResBundle overage = resources.getOverage(reward);
    const ResBundle fits = reward - overage;
    for (unsigned i = 0; i < fits.size(); ++i) {
        const ResPack& pack = fits[i];
        if (pack.getResourceAmount() <= 0) continue;
        auto icon = rewardIcons_.find(pack.getResourceID());
        // The flight is only for show. A resource without an icon is added all the same by the
        // line after this block.
        if (icon != rewardIcons_.end()) {
            const Size size = icon->second->getContentSize();
            InterfaceController::sharedController()->collectResourceDrop(
                pack, icon->second->convertToWorldSpace({size.width / 2, size.height / 2}), 0.5f);
        }
        resources.addResource(pack);
    }
    if (!overage.empty()) resources.addExtraResource(overage);
    // The mark is cleared last, once both parts have been handed over. If it stayed set,
    // update_time would bring the window back and the gift would be credited again.
    CDTMainState::setValueForKey(kUnpaidKey, 0);
}

WindowDailyBonusController::WindowDailyBonusController() : Base({false})
{
    const int stored = CDTMainState::getValueForKey(kTimeKey);
    // With no grant on record the last one is taken to be a full day ago. The first check then
    // counts one day and, from a stored day of 0, grants day 1 without any waiting.
    model().setLastBonusTime(stored != 0 ? stored : now() - kDaySeconds);
    CTwitterManager::shared()->addSessionDelegate(this);
    CFacebookManager::shared()->addSessionDelegate(this);
    engine::Director::shared().getScheduler().scheduleOnce(
        [this](float dt) { scheduleStartUpdate(dt); }, this, "daily_bonus_start", kFirstCheckDelay);
    engine::NotificationCenter::shared().addObserver(
        this, "applicationDidEnterBackground",
        [this](engine::Object*) { onApplicationWillEnterForeground(); });
}

void WindowDailyBonusController::scheduleStartUpdate(float)
{
    auto& scheduler = engine::Director::shared().getScheduler();
    // From here on the delayed start is replaced by a check every second, under a key of its own.
    scheduler.unschedule("daily_bonus_start", this);
    scheduler.schedule([this](float dt) { update_time(dt); }, this, "daily_bonus_check", 1.0f);
}

// Going to the background closes the window, which credits the gift, once the player has seen
// it: a window still waiting, opening or in its show stays and is there when the game is back.
void WindowDailyBonusController::onApplicationWillEnterForeground()
{
    if (WindowDailyBonusView* shown = currentView()) shown->closeFromOutside();
}

float WindowDailyBonusController::getNextTimeBonus() const
{
    const float left = static_cast<float>(model().getLastBonusTime() + kDaySeconds - now());
    // A bonus that is overdue reports 1 instead of a negative time.
    return left < 0 ? 1 : left;
}

void WindowDailyBonusController::update_time(float)
{
    // Nothing is granted during the tutorial. The stored time isn't touched either, so the days go
    // on counting.
    if (!TutorialController::tutorialCompleted()) return;
    if (CDTMainState::getValueForKey(kUnpaidKey) != 0) {
        // The gift granted before is still owed: its window comes again, the streak stays.
        if (currentView()) return;
        if (WindowDailyBonusView* bonus = view())
            WindowsQueueController::sharedController().addWindowToQueue(bonus);
        return;
    }
    const int time = now();
    // Whole days since the last grant, rounded down: 0.9 days give 0 and nothing happens, 1.5 give
    // 1 and continue the streak, 2.0 give 2 and break it. A clock set back to before the last
    // grant gives zero or less and also ends here.
    const int days = (time - model().getLastBonusTime()) / kDaySeconds;
    if (days <= 0) return;
    int day = 1;
    if (days == 1) {
        day = CDTMainState::getValueForKey(kDayKey) + 1;
        advanceAchievement(kLoginAchievement, 1);
        // After the last day the streak starts over: with five days, day 5 is followed by 6, which
        // becomes 1. The achievement has been advanced by then, so it keeps counting across the
        // wrap.
        if (day > WindowDailyBonusModel::kStreakDays) day = 1;
    } else {
        setAchievementValue(kLoginAchievement, 1);
    }
    // The day has to be stored before view() is called, because view() reads it from there to
    // choose the gift. With the unpaid mark stored as well, the gift outlasts a game that ends
    // before its window closes.
    CDTMainState::setValueForKey(kDayKey, day);
    CDTMainState::setValueForKey(kTimeKey, time);
    CDTMainState::setValueForKey(kUnpaidKey, 1);
    // The model's copy is what the next check compares with. Left at the old value, it would grant
    // another gift as soon as the unpaid mark was cleared.
    model().setLastBonusTime(time);
    if (WindowDailyBonusView* bonus = view())
        WindowsQueueController::sharedController().addWindowToQueue(bonus);
}

WindowDailyBonusView* WindowDailyBonusController::view()
{
    // The model is left alone while a window exists, since the reward in it is what that window
    // will credit on closing.
    if (currentView()) return currentView();
    WindowDailyBonusModel& bonus = model();
    bonus.clearData();
    bonus.setCurrentDay(CDTMainState::getValueForKey(kDayKey));
    // Days are read until the first number without parameters, so a gap ends the list: with 1, 2
    // and 4 defined, only 1 and 2 are used.
    for (int day = 1; ManagerMainParam::namespaceExists(dayNamespace(day)); ++day)
        bonus.addDailyRewardItem(day);
    ResBundle reward;
    if (const DailyRewardItemInfo* today =
            bonus.getSpecialItemInfo(std::max(1, bonus.getCurrentDay())))
        reward.addResource(today->getReward());
    // An unknown day leaves the reward empty, and closing then adds nothing. It is set before the
    // view is made because build() reads it for the icons.
    bonus.setDailyReward(reward);
    return existingOrNewView();
}

void WindowDailyBonusController::onEventClose()
{
    // Does nothing when no window is up, so a late second press on a button is harmless.
    if (WindowDailyBonusView* shown = currentView()) shown->removeWindow();
}

// The day's gift is posted to neither network: the window offers no sharing switches, and the
// flags only follow the sessions.
void WindowDailyBonusController::shareDailyBonus() {}

void WindowDailyBonusController::onWindowEventEnableFBSharing()
{
    // The flag is set before the login and doesn't wait for its outcome. The player is asked to
    // log in only when there is no valid session.
    model().setFacebookSharing(true);
    CFacebookManager* facebook = CFacebookManager::shared();
    if (!facebook->isSessionValid()) facebook->authorize({"publish_actions"});
}

void WindowDailyBonusController::onWindowEventDisableFBSharing()
{
    model().setFacebookSharing(false);
}

void WindowDailyBonusController::onWindowEventEnableTwitterSharing()
{
    model().setTwitterSharing(true);
    CTwitterManager* twitter = CTwitterManager::shared();
    if (!twitter->isSessionValid()) twitter->authorize();
}

void WindowDailyBonusController::onWindowEventDisableTwitterSharing()
{
    // Only the wish to share is withdrawn; the session itself stays open.
    model().setTwitterSharing(false);
}

void WindowDailyBonusController::removeAnimationEnded(CWindowView& view)
{
    // Read before the base call, which may let go of the current view. The day data is dropped
    // only when the closing window was the one it was loaded for.
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    if (current) model().clearData();
}
