/*
 * Celebrates a new player level in a window, pays its reward and records the level once the window
 * is gone. The controller keeps one view at a time: it fills the model and then asks for the view,
 * whose build reads that model, while levels reached in the meantime wait in pending_. On closing,
 * windowWillClose shares the level and credits the reward, the view's removeAnimationEnded stores
 * the level, and the controller then clears the model and starts the next waiting level. The
 * sharing checks follow the stored settings, which both the clicks and the networks' login
 * callbacks change.
 */
#include "windows/social/levelup/WindowLevelUp.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/factory/WindowParts.h"
#include "interface/notifications/CNotificationCenter.h"
#include "online/settings/Settings.h"
#include "online/social/FacebookManager.h"
#include "online/social/TwitterManager.h"
#include "online/statistics/StatisticsManager.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/events/CEventController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "windows/social/common/RewardCredit.h"
#include "windows/social/common/SocialPosts.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "window_levelup";
// The window's height with unlocked objects and without them. The difference of 95 is the height
// of the row in which addItemPlates centres its plates.
constexpr float kTallHeight = 350;
constexpr float kShortHeight = 255;
const Size kPlateSize(68, 80);
// The paper's edge that no name or picture covers.
constexpr float kPlateMargin = 6.5f;

// Posts the celebration's start or end to the HUD's notification centre (the applause).
void notifyHud(kNotificationEvent event)
{
    // Without a notification centre the event is dropped.
    if (CNotificationCenter* centre =
            InterfaceController::sharedController()->getNotificationCenter())
        centre->notify(event, nullptr);
}

// An object's picture for a plate: its second-stage frame, else the file of that name.
Sprite* objectPicture(const std::string& adminName)
{
    // For the name "bench" this asks the frame cache for "bench_2.png" and, when it isn't there,
    // loads "object/bench_2.png". The result is tested by the caller.
    const std::string frame = adminName + "_2.png";
    if (engine::SpriteFrameCache::shared().getSpriteFrameByName(frame))
        return Sprite::createWithSpriteFrameName(frame);
    return Sprite::create("object/" + frame);
}

} // namespace

// Null for an object that wasn't added. The pointer leads into items_, so it must not be kept past
// clearData.
const WindowLevelUpModel::SpecialItemInfo*
WindowLevelUpModel::getSpecialItemInfo(int objectId) const
{
    auto found = items_.find(objectId);
    return found == items_.end() ? nullptr : &found->second;
}

// Unknown objects and repeated ids are ignored, so each object gets at most one plate. itemIds_
// keeps the order of adding, which the plates follow, while items_ serves the lookup by id; both
// must change together.
void WindowLevelUpModel::addSpecialItem(int objectId)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    if (!info || items_.count(objectId)) return;
    items_.emplace(objectId, SpecialItemInfo(objectId, info->adminName,
                                             getLocalizedText(info->getLocaleKeyID(), "")));
    itemIds_.push_back(objectId);
}

// A price for an object that isn't in the list is ignored.
void WindowLevelUpModel::setSpecialItemPrice(int objectId, const ResPack& price)
{
    auto found = items_.find(objectId);
    if (found != items_.end()) found->second.setPrice(price);
}

// Empties both item containers and the reward. The level stays as it was; buildFor sets it right
// after clearing.
void WindowLevelUpModel::clearData()
{
    itemIds_.clear();
    items_.clear();
    reward_.clear();
}

// Top half: title, picture, level and greeting; the unlocked objects across the middle; the
// reward row, the reward button and the sharing checks on the bottom half.
bool WindowLevelUpView::build()
{
    // This picture gives the window its width, so without it there is no window. The other
    // pictures are optional.
    Sprite* bottom = Sprite::create("interface/window/revenue/bg_bottom.png");
    if (!bottom) return false;
    // The view keeps its own copies of the level and the reward, and the steps on closing work
    // with these.
    level_ = model().getLevelXP();
    reward_ = model().getLevelReward();
    const bool withItems = !model().getSpecialItemIDs().empty();

    Node* body = Node::create();
    body->setContentSize(
        Size(bottom->getContentSize().width, withItems ? kTallHeight : kShortHeight));
    body->setAnchorPoint({0.5f, 0.5f});
    body->setScale(windowScale());
    const Size size = body->getContentSize();
    createBackground(body);
    bottom->setAnchorPoint({0.5f, 0});
    bottom->setPosition(size.width / 2, 0);
    // Behind the body's other children. The reward row is attached to this picture, but the
    // buttons are placed on the body.
    body->addChild(bottom, -1);
    addTopPart(*body, withItems);
    addItemPlates(*body);
    addRewardRow(*bottom);
    addControls(*body);

    shine_ = addCelebrationShine(*body, {size.width / 2, size.height / 2});
    // Must follow addControls, which creates the marks that are switched here.
    updateSocialItems();
    return true;
}

// Title, picture and greeting are children of the top picture and use its coordinates. If it can't
// be loaded they are left out and the window still opens.
void WindowLevelUpView::addTopPart(Node& body, bool withItems)
{
    Sprite* top = Sprite::create("interface/window/revenue/bg_top.png");
    if (!top) return;
    const Size size = body.getContentSize();
    top->setAnchorPoint({0.5f, 1});
    top->setPosition(size.width / 2, size.height);
    body.addChild(top);
    const Size topSize = top->getContentSize();

    addCelebrationTitle(*top, text("label_header", kGroup), {236, 187, 20, 255});
    addCelebrationPicture(*top, level_);

    std::string greeting = text("label_great", kGroup);
    // The sentence about the bonus is added only when there are unlocked objects to show.
    if (withItems) greeting += " " + text("label_bonus", kGroup);
    LabelStyle style;
    style.size = 10;
    style.color = {67, 24, 18, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    // Leaves a margin of 30 on either side of the greeting.
    style.box = Size(topSize.width - 60, 0);
    if (Label* great = createLabel(greeting, style)) {
        great->setPosition(topSize.width / 2, 36);
        top->addChild(great, 2);
    }
}

// Up to four plates from the middle out: the first on the centre (half a slot to its left for an
// even count), then one slot further right, one further left, and so on.
void WindowLevelUpView::addItemPlates(Node& body)
{
    const std::vector<int>& ids = model().getSpecialItemIDs();
    // Objects beyond the limit stay in the model but get no plate.
    const int count = std::min<int>(static_cast<int>(ids.size()), kMaxPlates);
    if (count < 1) return;
    const engine::Rect row(35, 83, body.getContentSize().width - 70, 95);
    // A slot is a fixed share of the row whatever the count, so few plates stand close to the
    // middle instead of spreading out.
    const float slot = row.size.width / kMaxPlates;
    const float first = row.getMidX() - (count % 2 == 0 ? slot / 2 : 0);
    for (int k = 0; k < count; ++k) {
        const WindowLevelUpModel::SpecialItemInfo* item = model().getSpecialItemInfo(ids[k]);
        if (!item) continue;
        Node* plate = fillSpecialPlate(*item);
        if (!plate) continue;
        // With four plates, k = 0 to 3 gives 0, 1, 1 and 2 steps. Odd k goes right and even k
        // left, so measured from the row's middle the plates stand at -0.5, +0.5, -1.5 and +1.5
        // slots. With three they stand at 0, +1 and -1.
        const float steps = static_cast<float>((k + 1) / 2);
        plate->setPosition(first + (k % 2 == 1 ? steps : -steps) * slot, row.getMidY());
        body.addChild(plate, 1);
        // Kept in order of creation for the opening animation, which receives this list in
        // openAnimationEnded.
        plates_.emplace_back(plate);
    }
}

// Builds the plate without placing it or adding it to a parent; the caller does both. Null when
// the paper frame can't be loaded.
Node* WindowLevelUpView::fillSpecialPlate(const WindowLevelUpModel::SpecialItemInfo& item)
{
    engine::Scale9Sprite* plate = engine::Scale9Sprite::create("interface/window/paper_frame.png");
    if (!plate) return nullptr;
    plate->setContentSize(kPlateSize);
    plate->setAnchorPoint({0.5f, 0.5f});
    // Lets the plate's opacity act on its name and picture too, so that they fade together with
    // the paper.
    plate->setCascadeOpacityEnabled(true);

    LabelStyle style;
    style.size = 8;
    style.color = {67, 24, 18, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.box = Size(kPlateSize.width * 0.8f, 0);
    // A long name takes a second line; the picture then stands in what the name leaves below.
    float pictureTop = kPlateSize.height - kPlateMargin;
    // The name hangs from 73.5. If it comes out 20 high, the picture's top drops to 51.5 and its
    // room is 45 high; a name 10 high leaves the full 55. The scaled height is subtracted because
    // the label itself may be scaled.
    if (Label* name = createLabel(item.getName(), style)) {
        name->setAnchorPoint({0.5f, 1});
        name->setPosition(kPlateSize.width / 2, kPlateSize.height - kPlateMargin);
        plate->addChild(name, 2);
        pictureTop -= name->getContentSize().height * name->getScaleY() + 2;
    }
    const Size pictureRoom(kPlateSize.width - 8, std::min(55.0f, pictureTop - kPlateMargin));
    // The middle of the room left for the picture, measured up from the lower margin: a room of 55
    // gives 34. The glow uses the same point and so stays behind the picture.
    const Vec2 centre(kPlateSize.width * 0.5f, kPlateMargin + pictureRoom.height / 2);
    if (Sprite* glow = Sprite::create("interface/window/revenue/shine.png")) {
        glow->setBlendFunc({770, 1});
        glow->setOpacity(128);
        glow->setPosition(centre);
        plate->addChild(glow, 0);
    }
    if (Sprite* picture = objectPicture(item.getAdminName())) {
        // Fitted into the room computed above, so a tall picture doesn't run into the name.
        squeezeNode(picture, pictureRoom);
        picture->setPosition(centre);
        plate->addChild(picture, 1);
    }
    // The plate starts at zero size and fully transparent, and is brought in only after the window
    // has opened.
    plate->setScale(0);
    plate->setOpacity(0);
    return plate;
}

// "Reward:" and each pack's icon and amount, centred on a rounded strip.
void WindowLevelUpView::addRewardRow(Node& bottom)
{
    engine::Scale9Sprite* strip =
        engine::Scale9Sprite::create("interface/window/revenue/rounded_rect.png");
    if (!strip) return;
    const Size stripSize(292, 18);
    strip->setContentSize(stripSize);
    strip->setAnchorPoint({0.5f, 0.5f});
    strip->setPosition(bottom.getContentSize().width / 2, 69);
    bottom.addChild(strip, 1);

    // The row is laid out from x = 0 and shifted afterwards, because its width is known only once
    // all parts are placed.
    Node* row = Node::create();
    LabelStyle style;
    style.size = 8;
    float x = 0;
    // Puts a node at the running x, by its left edge and centred in height, then moves x on by the
    // node's scaled width and the gap.
    auto place = [&](Node* node, float gapAfter) {
        node->setAnchorPoint({0, 0.5f});
        node->setPosition(x, 0);
        row->addChild(node);
        x += node->getContentSize().width * node->getScaleX() + gapAfter;
    };
    if (Label* label = createLabel(text("label_reward", kGroup), style)) place(label, 12.5f);
    auto& resources = ManagerResources::sharedManager();
    for (unsigned i = 0; i < reward_.size(); ++i) {
        const ResPack& pack = reward_[i];
        const std::string& name = resources.getResourceAdminName(pack.getResourceID());
        if (Sprite* icon = Sprite::create("resources/icons/" + name + ".png")) {
            place(icon, 3);
            // Remembered by resource id, because creditReward gets these icons when the window
            // closes. A resource without an icon file still shows its amount.
            rewardIcons_[pack.getResourceID()] = icon;
        }
        if (Label* amount =
                createLabel(utils::stringWithFormat("%d", pack.getResourceAmount()), style))
            place(amount, 5);
    }
    if (x > 5) x -= 5; // no gap after the last amount
    // Centres the finished row on the strip: a width of 200 starts at 146 - 100 = 46.
    row->setPosition(stripSize.width / 2 - x / 2, stripSize.height / 2);
    strip->addChild(row);
}

void WindowLevelUpView::addControls(Node& body)
{
    const Size size = body.getContentSize();
    std::vector<engine::MenuItem*> items;
    ButtonSpec look;
    look.caption = text("button_reward", kGroup);
    look.width = 95;
    // The button only asks for the window to close. The reward itself is paid in windowWillClose,
    // so it doesn't depend on this button.
    look.callback = [this](engine::MenuItem*) {
        playSound(kSoundButtonPress);
        observer().onEventClose();
    };
    if (engine::MenuItemSprite* reward = createButton(look)) {
        reward->setAnchorPoint({0.5f, 0.5f});
        reward->setPosition(size.width * 0.65f, 35);
        items.push_back(reward);
        rewardButton_ = reward;
    }
    facebook_ =
        addSocialCheck(body, kFacebookIcon, {size.width * 0.25f, 35}, [this](engine::MenuItem*) {
            playSound(kSoundButtonPress);
            // The stored setting at the moment of the click decides between on and off. The mark
            // isn't touched here: the controller moves it through updateSocialItems, which after a
            // login may be some time later.
            if (CSettings::shared().getCheckStateFBLevelUp())
                observer().onWindowEventDisableFBSharing();
            else
                observer().onWindowEventEnableFBSharing();
        });
    twitter_ =
        addSocialCheck(body, kTwitterIcon, {size.width * 0.4f, 35}, [this](engine::MenuItem*) {
            playSound(kSoundButtonPress);
            if (CSettings::shared().getCheckStateTWLevelUp())
                observer().onWindowEventDisableTwitterSharing();
            else
                observer().onWindowEventEnableTwitterSharing();
        });
    // A check without a clickable item is left out of the menu.
    for (engine::MenuItem* item : {facebook_.item, twitter_.item})
        if (item) items.push_back(item);
    engine::Menu* menu = engine::Menu::create(items);
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    body.addChild(menu, 5);
}

// The marks show the stored settings, not the sharing flags in the model. Either mark may be
// absent.
void WindowLevelUpView::updateSocialItems()
{
    if (facebook_.mark) facebook_.mark->setVisible(CSettings::shared().getCheckStateFBLevelUp());
    if (twitter_.mark) twitter_.mark->setVisible(CSettings::shared().getCheckStateTWLevelUp());
}

void WindowLevelUpView::openAnimationBegan()
{
    playSound(kSoundJingleLevelNew);
    // Holds the dialogs queue while the celebration is up. removeAnimationBegan enables it again,
    // so the two calls must stay paired.
    DialogsQueueController::sharedController().disable();
    CWindowView::openAnimationBegan();
}

// The plates pop in one after another and the shine behind the window starts to turn.
void WindowLevelUpView::openAnimationEnded()
{
    playCelebrationOpen(*this, plates_, shine_.get());
    CWindowView::openAnimationEnded();
}

// Dialogs are released as the window starts to leave, after the base has handled the step.
void WindowLevelUpView::removeAnimationBegan()
{
    fadeCelebrationShine(shine_.get());
    CWindowView::removeAnimationBegan();
    DialogsQueueController::sharedController().enable();
}

// The step from open to closing comes once per showing, whichever way the window is closed, so
// the level is shared and the reward paid exactly once.
void WindowLevelUpView::windowWillClose()
{
    // Sharing reads the level from the model, which is still filled here because the controller
    // clears it only after the remove animation. The reward comes from the view's own copy.
    observer().shareNewLevel();
    creditReward(reward_, rewardIcons_);
}

// The new level counts only once the window is gone; the base then tells the controller, which
// may let this view go, so it comes last.
void WindowLevelUpView::removeAnimationEnded()
{
    // Without a valid level of its own the view falls back to the player's current one: with
    // level_ at 0 and a current level of 5, 5 is stored again and nothing is lowered.
    const int level = level_ > 0 ? level_ : getCurrentXPLevel();
    setCurrentXPLevel(level);
    WorldMapController::sharedController()->unlockSpotsForLevel(level);
    // The achievement is about raising the level, so level 1 doesn't count towards it.
    if (level > 1) setAchievementValue(kAchievementRaiseLevel, level);
    CStatisticsManager::sharedManager()->logLevelUpEvent(level);
    CWindowView::removeAnimationEnded();
}

// Registers for the session callbacks of both networks. They can arrive at any time, also when no
// window is shown, and so the handlers below must cope without a view.
WindowLevelUpController::WindowLevelUpController() : Base({false})
{
    CTwitterManager::shared()->addSessionDelegate(this);
    CFacebookManager::shared()->addSessionDelegate(this);
}

// Picks the kinds of object that earn a plate. A kind missing from the list is still unlocked by
// its level but isn't announced, so a new kind has to be added here to appear.
bool WindowLevelUpController::isAnnouncedKind(kObjectType type)
{
    switch (type) {
    case kObjectTypeDwelling:
    case kObjectTypeRoad:
    case kObjectTypeStoneRoad:
    case kObjectTypeDecoration:
    case kObjectTypeLantern:
    case kObjectTypeBench:
    case kObjectTypeStorage:
    case kObjectTypeProduction:
    case kObjectTypeMilitary:
    case kObjectTypeBarrack:
    case kObjectTypeFence:
    case kObjectTypeStoneFence:
        return true;
    default:
        return false;
    }
}

// Returns a window only when none is held; null means that the level is already on show or
// waiting, and the caller has nothing to display. With level 5 shown, asking for 6 queues it, and
// asking for 6 again changes nothing.
WindowLevelUpView* WindowLevelUpController::view(int level)
{
    if (WindowLevelUpView* held = currentView()) {
        const bool known = held->getLevel() == level ||
                           std::find(pending_.begin(), pending_.end(), level) != pending_.end();
        if (!known) pending_.push_back(level);
        return nullptr;
    }
    return buildFor(level);
}

// Fills the model for the level and returns the view. Clearing comes first, so that no objects of
// an earlier level are carried over.
WindowLevelUpView* WindowLevelUpController::buildFor(int level)
{
    WindowLevelUpModel& levelUp = model();
    levelUp.clearData();
    levelUp.setLevelXP(level);
    const int activeEvent = CEventController::shared().getActiveEventID();
    for (const auto& [id, info] : ManagerObject::sharedManager().getObjects()) {
        if (info.getUserXPLevel() != level || !isAnnouncedKind(info.getType())) continue;
        // An event id below 1 marks an ordinary object, which passes. An object of event 3 passes
        // only while event 3 is the active one.
        if (info.getEventID() >= 1 && info.getEventID() != activeEvent) continue;
        levelUp.addSpecialItem(id);
    }
    auto& resources = ManagerResources::sharedManager();
    // The reward is the same for every level: 20 gold, 10 xp and 1 crystal.
    ResBundle reward;
    reward.addResource(ResPack(resources.getResourceID("gold"), 20));
    reward.addResource(ResPack(resources.getResourceID("xp"), 10));
    reward.addResource(ResPack(resources.getResourceID("crystal"), 1));
    levelUp.setLevelReward(reward);
    // Asked for last, because the view reads its height, plates and reward from the model while it
    // is being built.
    return existingOrNewView();
}

// Does nothing when no window is held, so the login callbacks may call it freely.
void WindowLevelUpController::refreshChecks()
{
    if (WindowLevelUpView* shown = currentView()) shown->updateSocialItems();
}

// The setting is stored before the login starts, because fbDidLogin looks at it to decide whether
// to refresh. Without a valid session the mark isn't refreshed here; it appears after the login,
// and a failed login takes the setting back in loginEnded.
void WindowLevelUpController::onWindowEventEnableFBSharing()
{
    model().setFacebookSharing(true);
    CSettings::shared().setCheckStateFBLevelUp(true);
    if (!CFacebookManager::shared()->isSessionValid()) {
        CFacebookManager::shared()->authorize({"publish_actions"});
        return;
    }
    refreshChecks();
}

// Switches off only the sharing of levels; the session stays logged in.
void WindowLevelUpController::onWindowEventDisableFBSharing()
{
    model().setFacebookSharing(false);
    CSettings::shared().setCheckStateFBLevelUp(false);
    refreshChecks();
}

// Takes the same path as the Facebook check, with twDidLogin as the step that shows the mark after
// a login.
void WindowLevelUpController::onWindowEventEnableTwitterSharing()
{
    model().setTwitterSharing(true);
    CSettings::shared().setCheckStateTWLevelUp(true);
    if (!CTwitterManager::shared()->isSessionValid()) {
        CTwitterManager::shared()->authorize();
        return;
    }
    refreshChecks();
}

void WindowLevelUpController::onWindowEventDisableTwitterSharing()
{
    model().setTwitterSharing(false);
    CSettings::shared().setCheckStateTWLevelUp(false);
    refreshChecks();
}

// Called by the view as it closes. The stored settings decide, each network on its own, so one,
// both or neither may get a post.
void WindowLevelUpController::shareNewLevel()
{
    const std::string level = std::to_string(model().getLevelXP());
    if (CSettings::shared().getCheckStateFBLevelUp()) {
        CFacebookManager::shared()->postOpenGraphAction(
            {"level", "reach", openGraphObjectPage("level", level)});
    }
    if (CSettings::shared().getCheckStateTWLevelUp()) {
        CTwitterManager::shared()->postMessage(
            socialTweet(tweetMessage("level_up", "{level}", level)), nullptr);
    }
}

void WindowLevelUpController::fbDidLogin()
{
    // The login may have been started elsewhere, so the marks are refreshed only if level sharing
    // is switched on.
    if (CSettings::shared().getCheckStateFBLevelUp()) refreshChecks();
}

void WindowLevelUpController::twDidLogin()
{
    if (CSettings::shared().getCheckStateTWLevelUp()) refreshChecks();
}

// A login that failed or ended takes the network's check away.
void WindowLevelUpController::loginEnded(bool facebook)
{
    CSettings& settings = CSettings::shared();
    // If sharing was already off there is nothing to take back. Past this point the flag in the
    // model and the stored setting are cleared together, before the marks are redrawn from the
    // setting.
    if (facebook ? !settings.getCheckStateFBLevelUp() : !settings.getCheckStateTWLevelUp()) return;
    if (facebook) {
        model().setFacebookSharing(false);
        settings.setCheckStateFBLevelUp(false);
    } else {
        model().setTwitterSharing(false);
        settings.setCheckStateTWLevelUp(false);
    }
    refreshChecks();
}

// The flag is ignored: whatever the reason, a login that didn't succeed switches the check off.
void WindowLevelUpController::fbDidNotLogin(bool)
{
    loginEnded(true);
}

void WindowLevelUpController::fbDidLogout()
{
    loginEnded(true);
}

void WindowLevelUpController::twDidNotLogin(bool)
{
    loginEnded(false);
}

// After a logout there is no session to post with, so this is handled like a failed login.
void WindowLevelUpController::twDidLogout()
{
    loginEnded(false);
}

// Once a window has gone, the next level waiting in line gets its own.
void WindowLevelUpController::removeAnimationEnded(CWindowView& view)
{
    // Compared before the base call, which may let the view go; afterwards the comparison could no
    // longer tell whether it was the current one.
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    // The end of any other view leaves the model, the celebration and the waiting levels alone.
    if (!current) return;
    model().clearData();
    notifyHud(kNotificationCelebrationEnded);
    if (pending_.empty()) return;
    // Levels are taken in the order they were reached. With 6 and 7 waiting, 6 gets its window now
    // and 7 follows when that one has gone.
    const int next = pending_.front();
    pending_.pop_front();
    // The window is put into the queue here because, unlike in view, there is no caller waiting to
    // show it.
    if (WindowLevelUpView* following = buildFor(next))
        WindowsQueueController::sharedController().addWindowToQueue(following);
}
