/*
 * Joins the game's state to the HUD: changes of resources, sales, offers and celebrations arrive
 * as callbacks, go into the model and are then shown by the view, while presses go out to map
 * modes and windows. Two amounts run side by side, the real one held by ManagerResources and the
 * displayed one, which leaves out drops still in flight. Resource callbacks only set the level to
 * be reached; the per-frame update moves the current level there. The sale badge and the applause
 * are small state machines run by flags and timers, and the quest queue is paused while the badge
 * falls.
 */
#include "interface/controller/InterfaceController.h"

#include <algorithm>
#include <utility>

#include "core/common/GameFunctions.h"
#include "core/sound/SoundManager.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/hud/InterfaceModel.h"
#include "interface/hud/InterfaceView.h"
#include "interface/widgets/ProgressWidgets.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/controller/MapController.h"
#include "map/settlers/SettlersController.h"
#include "map/state/MapStateController.h"
#include "online/gameservices/GameCenterManager.h"
#include "online/offerwall/OfferwallManager.h"
#include "online/purchases/InAppPurchaseManager.h"
#include "online/zellop/ZellopManager.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/hints/CHintController.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "windows/voyages/offerwall/CWindowOfferwall.h"

InterfaceController* InterfaceController::instance_ = nullptr;

namespace {

// How long an announced sale waits before its badge may fall; once the badge is shown, the next
// value is the time between its shakes.
constexpr float kSaleArmSeconds = 3.0f;
constexpr float kSaleShakeSeconds = 60.0f;
// A sale with this many seconds left or fewer gets its badge at once, without the waiting and the
// fall.
constexpr int kSaleDropAtOnceSeconds = 60;
constexpr float kOfferwallCheckSeconds = 60.0f;
constexpr float kApplauseFadeStep = 1.0f / 60;
// The fade shrinks the volume by a fraction at a time and would never quite reach zero, so below
// this it counts as silent.
constexpr float kApplauseSilent = 0.05f;
const char* const kOfferwallKey = "hud_offerwall";
const char* const kApplauseFadeKey = "hud_applause_fade";

engine::Scheduler& scheduler()
{
    return engine::Director::shared().getScheduler();
}

ManagerResources& resources()
{
    return ManagerResources::sharedManager();
}

// The achievement that counts collected drops of a resource; 0 for none.
int collectAchievementFor(int resourceId)
{
    ManagerResources& manager = resources();
    if (resourceId == manager.getGoldResourceID()) return kAchievementCollectGold;
    if (resourceId == manager.getGoodResourceID()) return kAchievementCollectGood;
    // These resources are told apart by their admin name, gold and prosperity by the ids the
    // manager gives.
    static const std::pair<const char*, int> kByName[] = {
        {"food", kAchievementCollectFood},    {"wood", kAchievementCollectWood},
        {"board", kAchievementCollectBoards}, {"coal", kAchievementCollectCoal},
        {"ore", kAchievementCollectOre},
    };
    const std::string& name = manager.getResourceAdminName(resourceId);
    for (const auto& [admin, achievement] : kByName)
        if (name == admin) return achievement;
    return 0;
}

} // namespace

InterfaceController* InterfaceController::sharedController()
{
    if (!instance_) {
        // The pointer is set before initialize runs, so that anything started there which asks for
        // the shared controller finds this one instead of building a second.
        instance_ = new InterfaceController();
        instance_->initialize();
    }
    return instance_;
}

void InterfaceController::end()
{
    // Clearing the pointer first makes a second call of end() do nothing.
    InterfaceController* controller = std::exchange(instance_, nullptr);
    if (!controller) return;
    // The centre holds its observers; the controller leaves it before letting go of itself.
    if (controller->notificationCenter_)
        controller->notificationCenter_->removeObserver(controller);
    controller->release();
}

InterfaceController::~InterfaceController()
{
    // The scheduled lambdas hold a bare this, and the purchase and resource managers were given
    // this object as observer, so all three are detached before the members go.
    scheduler().unscheduleAllForTarget(this);
    CInAppPurchaseManager::shared()->removeSaleObserver(this);
    resources().removeListener(this);
    // The view was built on the model, so it is let go first.
    view_.reset();
    model_.reset();
}

// The HUD counts currencies, experience and prosperity without a cap; only produced and military
// resources are bounded, by the storage and the barracks.
void InterfaceController::initialize()
{
    ManagerResources& manager = resources();
    for (int id : {manager.getGoldResourceID(), manager.getGoodResourceID(),
                   manager.getXPResourceID(), manager.getCrystalResourceID()})
        if (id > 0) manager.setResourceUnlimited(id);

    setModel(InterfaceModel::create());
    // The levels and resource objects are put into the model before the view is created from it.
    model_->setCurrentLevelXP(getCurrentXPLevel());
    model_->setCurrentLevelGood(getCurrentGoodLevel());
    model_->loadResourceObjects();
    setView(InterfaceView::node(this, model_));
    CInAppPurchaseManager::shared()->addSaleObserver(this);

    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, -1);
    scheduler().schedule([this](float) { updateOfferwall(); }, this, kOfferwallKey,
                         kOfferwallCheckSeconds);
    // Sets the free gold button now instead of leaving it to the timer, which checks once a
    // minute.
    updateOfferwall();
    setNotificationCenter(CNotificationCenter::create());
    for (int event : {kNotificationCelebrationBegan, kNotificationCelebrationEnded})
        notificationCenter_->addObserver(event, this);
}

void InterfaceController::setView(InterfaceView* view)
{
    view_ = view;
}

void InterfaceController::setModel(InterfaceModel* model)
{
    model_ = model;
}

// Exactly one of three things happens each frame: a reached XP level, or a reached prosperity
// level, or (when the levels are in step) the badge and the sale badge's clock.
void InterfaceController::update(float dt)
{
    if (!model_) return;
    const int xpId = resources().getXPResourceID();
    const int goodId = resources().getGoodResourceID();
    // Several levels gained at once are taken in one step: from 4 to an expected 7, the counter
    // goes straight to 7 and one window opens, for 7. An expected level below the current one
    // changes nothing here.
    if (model_->getCurrentLevelXP() < model_->getExpectedLevelXP()) {
        const int level = model_->getExpectedLevelXP();
        model_->setCurrentLevelXP(level);
        // The counter runs from this level's amount to the next one's, so its progress starts
        // afresh at each level.
        setCounterRange(xpId, CDTGradations::levelXPToAmount(level),
                        CDTGradations::levelXPToAmount(level + 1));
        if (view_) {
            view_->updateXPLevelLabel();
            view_->updateDisplayedResourceInfo(xpId);
        }
        if (level > 1) openLevelUpWindow(level);
    } else if (model_->getCurrentLevelGood() == model_->getExpectedLevelGood()) {
        if (view_) {
            view_->updateAchievementsBadge(
                CAchievementsController::sharedController().getNewAchievementsCount());
        }
        // Reached only while both levels are in step, so a frame spent on a level does not count
        // towards the sale timer.
        stepSaleItem(dt);
    } else {
        // The test above is for equality, so this branch follows prosperity down as well as up,
        // unlike XP.
        const int level = model_->getExpectedLevelGood();
        model_->setCurrentLevelGood(level);
        setCounterRange(goodId, CDTGradations::levelGoodToAmount(level),
                        CDTGradations::levelGoodToAmount(level + 1));
        if (view_) {
            view_->updateGoodLevelLabel();
            view_->updateDisplayedResourceInfo(goodId);
        }
        setCurrentGoodLevel(level);
    }
}

void InterfaceController::setCounterRange(int resourceId, int fromLevelAmount, int toLevelAmount)
{
    model_->setDisplayedResourceMinAmount(resourceId, fromLevelAmount);
    model_->setDisplayedResourceMaxAmount(resourceId, toLevelAmount);
}

// The level a counter is heading for follows the player's real amount, not the one on display,
// so that a level is reached (and stored) once however the drops arrive.
void InterfaceController::recomputeExpectedLevel(int resourceId, int realAmount)
{
    // Only notes where the level should be; update acts on it, which keeps windows from opening in
    // the middle of a resource callback.
    if (!model_) return;
    if (resourceId == resources().getXPResourceID())
        model_->setExpectedLevelXP(CDTGradations::amountXPToLevel(realAmount));
    else if (resourceId == resources().getGoodResourceID())
        model_->setExpectedLevelGood(CDTGradations::amountGoodToLevel(realAmount));
}

void InterfaceController::refreshCounter(int resourceId)
{
    if (view_) view_->updateDisplayedResourceInfo(resourceId);
}

void InterfaceController::onResourceAmountChanged(int resourceId, int amount, int previousAmount)
{
    if (!model_) return;
    // With 100 held and 30 in the air the counter shows 70.
    int shown = amount - model_->getDroppingResourceAmount(resourceId);
    if (shown < 0) {
        // A spending can leave less than is in flight: 20 held with 30 in the air would show -10,
        // so the flying amount is cut to 20 and the counter shows 0.
        model_->setDroppingResourceAmount(resourceId, amount);
        shown = 0;
    }
    model_->setDisplayedResourceAmount(resourceId, shown);
    recomputeExpectedLevel(resourceId, amount);
    // Only a fall counts as spending: from 50 to 38 adds 12 to the achievement.
    if (amount < previousAmount && resources().getResourceAdminName(resourceId) == "food")
        advanceAchievement(kAchievementSpendFood, previousAmount - amount);
    refreshCounter(resourceId);
}

void InterfaceController::onResourceLimitChanged(int resourceId, int limit)
{
    if (!model_) return;
    model_->setDisplayedResourceMaxAmount(resourceId, limit);
    refreshCounter(resourceId);
}

// Brings a counter that comes on display up to date, in amount, bounds and expected level, and
// then listens for further changes.
void InterfaceController::onEventResourceDisplayed(int resourceId)
{
    if (!model_) return;
    model_->addDisplayedResource(resourceId);
    ManagerResources& manager = resources();
    // Settlers are counted by updateMembersInfo, not by the resource manager, so their counter
    // needs neither an amount from there nor a listener.
    if (resourceId == manager.getMemberResourceID()) return;
    const int amount = manager.getAmount(resourceId);
    model_->setDisplayedResourceAmount(
        resourceId, std::max(0, amount - model_->getDroppingResourceAmount(resourceId)));
    // A limit of 0 or less is not shown as a maximum. For XP and prosperity the level range set
    // below takes the place of any limit.
    if (const ResourceInfo* info = manager.getResourceInfo(resourceId); info && info->limit > 0)
        model_->setDisplayedResourceMaxAmount(resourceId, info->limit);
    if (resourceId == manager.getXPResourceID()) {
        const int level = model_->getCurrentLevelXP();
        setCounterRange(resourceId, CDTGradations::levelXPToAmount(level),
                        CDTGradations::levelXPToAmount(level + 1));
    } else if (resourceId == manager.getGoodResourceID()) {
        const int level = model_->getCurrentLevelGood();
        setCounterRange(resourceId, CDTGradations::levelGoodToAmount(level),
                        CDTGradations::levelGoodToAmount(level + 1));
    }
    recomputeExpectedLevel(resourceId, amount);
    manager.addListener(this, resourceId);
}

// The two halves can also be called apart, to hold an amount now and let it fly later. A held
// amount stays off the counter until it lands, so each hold needs its flight.
void InterfaceController::collectResourceDrop(const ResPack& pack, const engine::Vec2& from,
                                              float delay, const engine::Vec2& offset,
                                              bool aboveWindows)
{
    holdResourceDrop(pack);
    flyResourceDrop(pack, from, delay, offset, aboveWindows);
}

// Counts the drop for achievements and quests and marks it as in flight; the player's real amount
// is not raised here. Holding before that amount rises keeps the counter steady: with 20 held,
// going from 100 to 120 still shows 100.
void InterfaceController::holdResourceDrop(const ResPack& pack)
{
    const int id = pack.getResourceID();
    const int amount = pack.getResourceAmount();
    // Comes before the model check, so the achievement advances even when there is no HUD model.
    if (int achievement = collectAchievementFor(id)) advanceAchievement(achievement, amount);
    if (!model_) return;
    // Quests know a resource by its object id; one without such an id moves no collecting task.
    if (int objectId = model_->getResourceObjectID(id); objectId > 0)
        CQuestController::updateQuestState(kQTaskTypeCollect, objectId, 1, amount);
    model_->increaseDroppingResourceAmount(id, amount);
}

void InterfaceController::flyResourceDrop(const ResPack& pack, const engine::Vec2& from,
                                          float delay, const engine::Vec2& offset,
                                          bool aboveWindows)
{
    ResPackNode* node = model_ && view_ ? ResPackNode::create(pack) : nullptr;
    // With nothing to fly, the drop lands at once, so that the held amount is released and the
    // counter catches up.
    if (!node) {
        onEventResourceDropCollected(pack);
        return;
    }
    node->setType(kResPackNodeGained);
    ManagerResources& manager = resources();
    const int id = pack.getResourceID();
    kSoundType sound = kSoundDrop;
    if (id == manager.getCrystalResourceID())
        sound = kSoundDropGems;
    else if (id == manager.getGoldResourceID())
        sound = kSoundDropGold;
    CSoundManager::shared()->playSound(sound, false, 1);
    // A flight the view turns down is settled here as well; otherwise its amount would stay hidden
    // from the counter.
    if (!view_->collectResourceDrop(node, from, delay, offset, aboveWindows))
        onEventResourceDropCollected(pack);
}

// A landed drop shows what the player really holds less what is still in the air, so that a
// spending during the flight is never undone on arrival.
void InterfaceController::onEventResourceDropCollected(const ResPack& pack)
{
    if (!model_) return;
    const int id = pack.getResourceID();
    const int real = resources().getAmount(id);
    // The landed part is taken off before the display is worked out: with 120 held and drops of 20
    // and 10 in the air, the landing of the 20 shows 110.
    model_->reduceDroppingResourceAmount(id, pack.getResourceAmount());
    model_->setDisplayedResourceAmount(id,
                                       std::max(0, real - model_->getDroppingResourceAmount(id)));
    recomputeExpectedLevel(id, real);
    refreshCounter(id);
}

// The counter reads as free settlers out of all: 3 free of 8 gives amount 3 and maximum 8.
void InterfaceController::updateMembersInfo()
{
    if (!model_) return;
    const SettlersController& settlers = SettlersController::sharedController();
    const int member = resources().getMemberResourceID();
    model_->setDisplayedResourceAmount(member, settlers.getFreeSettlersCount());
    model_->setDisplayedResourceMaxAmount(member, settlers.getSettlersCount());
    refreshCounter(member);
}

// --- the sale badge

void InterfaceController::onInAppSaleBegan(int rate, int secondsLeft)
{
    // While a badge is up, a further announcement is ignored, its rate included.
    if (saleItemShown_) return;
    saleRate_ = rate;
    if (secondsLeft > kSaleDropAtOnceSeconds) {
        // The badge is only armed here; stepSaleItem drops it after the wait, once the screen is
        // free.
        salePending_ = true;
        saleTimer_ = kSaleArmSeconds;
    } else if (view_) {
        view_->showSaleItem(rate);
    }
}

// Queued windows and dialogs count as well as open ones, so the badge does not fall just as the
// next one is about to appear.
bool InterfaceController::screenIsBusy() const
{
    const WindowsQueueController& windows = WindowsQueueController::sharedController();
    const DialogsQueueController& dialogs = DialogsQueueController::sharedController();
    return windows.activeWindowExists() || !windows.queueEmpty() || dialogs.activeDialogExists() ||
           !dialogs.queueEmpty() || TutorialController::active();
}

// One timer serves both stages: the wait before the fall while the sale is pending, then the pause
// between shakes once the badge is shown.
void InterfaceController::stepSaleItem(float dt)
{
    if (!salePending_ && !saleItemShown_) return;
    saleTimer_ -= dt;
    if (saleTimer_ > 0) return;
    if (saleItemShown_) {
        if (view_) view_->animateSaleItem();
        saleTimer_ = kSaleShakeSeconds;
        return;
    }
    // The timer stays run out, so the question is asked again at each following step until the
    // screen is free.
    if (screenIsBusy() || !view_) return;
    // If the view refuses, the sale stays pending and is tried again at the next step. Once it
    // accepts, quests wait until the badge lands or the sale ends, and saleDropping_ records that
    // a resume is owed.
    if (view_->dropSaleItem(saleRate_)) {
        CQuestController::pauseQueueProcessing();
        salePending_ = false;
        saleDropping_ = true;
    }
}

void InterfaceController::onEventSaleItemDropped()
{
    if (!saleDropping_) return; // the sale ended while its badge was falling
    saleDropping_ = false;
    saleItemShown_ = true;
    saleTimer_ = kSaleShakeSeconds;
    CQuestController::resumeQueueProcessing();
    if (view_) view_->showSaleItem(saleRate_);
}

// A sale that ends while its badge is still falling lets the quests go on as well.
void InterfaceController::onInAppSaleEnded()
{
    salePending_ = false;
    // Resumes only when a fall had paused the queue, and does so before the view check, so that
    // quests go on even without a view.
    if (std::exchange(saleDropping_, false)) CQuestController::resumeQueueProcessing();
    if (!view_) return;
    saleItemShown_ = false;
    saleTimer_ = 0;
    view_->hideSaleItem();
}

// --- free gold and applause

void InterfaceController::updateOfferwall()
{
    if (!view_) return;
    COfferwallManager* offers = COfferwallManager::sharedManager();
    view_->setFreeGoldVisible(offers->isCanShowVideo() || offers->isCanShowOfferwall());
}

void InterfaceController::onWindowOfferwallClosed()
{
    // Letting go of the popup is what allows clickFreeGold to open another; the button is then
    // checked at once, since the offers may have changed meanwhile.
    offerwallPopup_.reset();
    updateOfferwall();
}

// One looped play of the applause is held however many celebrations overlap, and the fade's end
// lets go of exactly that play, so that the sound really stops.
void InterfaceController::handleNotification(INotificationCenter* center, int event,
                                             engine::Object*)
{
    if (center == notificationCenter_.get()) applause(event);
}

// Counts overlapping celebrations: after two beginnings, the first end leaves one and the sound
// goes on; the second brings the count to 0 and starts the fade.
void InterfaceController::applause(int event)
{
    CSoundManager& sound = *CSoundManager::shared();
    if (event == kNotificationCelebrationBegan) {
        // Taken before the fade flag is cleared: a celebration that begins during a fade finds the
        // loop still playing, so it only restores the volume and starts no second play.
        const bool playing = clapsCount_ > 0 || applauseFading_;
        if (applauseFading_) {
            scheduler().unschedule(kApplauseFadeKey, this);
            applauseFading_ = false;
        }
        sound.setSoundVolume(kSoundClaps, 1);
        if (!playing) sound.playSound(kSoundClaps, true, 1);
        ++clapsCount_;
    } else if (event == kNotificationCelebrationEnded) {
        // An end without a beginning is ignored when nothing is playing or fading.
        if (clapsCount_ <= 0 && !applauseFading_) return;
        if (--clapsCount_ > 0) return;
        // An end that arrives during the fade takes the count to -1; putting it back to 0 lets the
        // next beginning count as 1.
        clapsCount_ = 0;
        if (applauseFading_) return;
        applauseFading_ = true;
        scheduler().schedule([this](float dt) { fadeApplause(dt); }, this, kApplauseFadeKey,
                             kApplauseFadeStep);
    }
}

void InterfaceController::fadeApplause(float dt)
{
    CSoundManager& sound = *CSoundManager::shared();
    // Each step takes the fraction dt off what is left, so the sound falls quickly at first and
    // then ever more slowly; from full volume it passes 0.05 after about three seconds.
    const float volume = lerp(sound.getSoundVolume(kSoundClaps), 0, dt);
    sound.setSoundVolume(kSoundClaps, volume);
    if (volume > kApplauseSilent) return;
    sound.stopSound(kSoundClaps);
    applauseFading_ = false;
    scheduler().unschedule(kApplauseFadeKey, this);
}

// --- presses

void InterfaceController::clickMapMoveMode()
{
    MapStateController::activateState(kMapStateMove);
}

void InterfaceController::clickMapStorageMode()
{
    MapStateController::activateState(kMapStateToStorage);
}

void InterfaceController::clickMapSellMode()
{
    MapStateController::activateState(kMapStateSale);
}

void InterfaceController::onEventResetMapActionsMenu()
{
    MapStateController::resetActiveState();
}

void InterfaceController::clickHideObjects()
{
    // The map controller is asked for only once its scene is loaded, so a press before that does
    // nothing.
    if (MapController::sceneLoaded()) MapController::sharedController()->changeObjectsVisibility();
}

void InterfaceController::clickScale()
{
    engine::log("%s\t::\t%s", "CLICK Scale", "InterfaceController");
    // The world map comes first: while it is shown, the press scales it and leaves the island's
    // map alone.
    if (isWorldMapShown()) {
        WorldMapController::sharedController()->changeScale();
    } else if (MapController::sceneLoaded()) {
        MapController::sharedController()->changeScale();
    }
}

void InterfaceController::onEventOpenVTCenter()
{
    CZellopManager::shared()->showVTCenter();
}

void InterfaceController::onStorageButtonPressed()
{
    engine::log("%s\t::\t%s", "Achievements STORAGE", "InterfaceController");
    openStorageWindow(nullptr);
}

void InterfaceController::hideInfos()
{
    if (view_) view_->closeInfos();
}

void InterfaceController::clickGameCenter()
{
    CGameCenterManager* services = CGameCenterManager::sharedManager();
    // Without a session the press only starts the login; the window is not opened from here
    // afterwards, so it takes another press.
    if (services->isSessionValid())
        openGameServiceWindow();
    else
        services->login();
    hideInfos();
}

void InterfaceController::clickFreeGold()
{
    // A held popup means one is already open, and further presses do nothing until
    // onWindowOfferwallClosed lets go of it.
    if (offerwallPopup_) return;
    hideInfos();
    openOfferwallPopup();
}

void InterfaceController::clickShop()
{
    engine::log("%s\t::\t%s", "buildIsClicked", "InterfaceController");
    // Hints are taken off the screen before the shop opens over it.
    CHintController::sharedController().removeHintObjects();
    openShopWindow(0);
}

void InterfaceController::clickBank()
{
    engine::log("%s\t::\t%s", "bank button pressed", "InterfaceController");
    openBankWindow();
}

void InterfaceController::clickAchievements()
{
    openAchievementsListWindow();
}

void InterfaceController::clickExpeditionList()
{
    openExpeditionListWindow();
}
