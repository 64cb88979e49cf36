/*
 * Settles what a voyage or a sea battle brought home and puts the result in a window. view()
 * collects a result still shown for another id, has the model load the new one and then replaces
 * the window. load() takes the voyage or the battle path by the object's type, and the random
 * finds are rolled there, so the stored revenue is already the final outcome. The controller also
 * hides the interface as the window opens and brings it back as the window leaves.
 */
#include "windows/voyages/revenue/WindowExpeditionRevenue.h"

#include <cmath>

#include "core/tables/objects/ManagerObject.h"
#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "interface/controller/InterfaceController.h"
#include "voyages/events/CEventController.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/worldmap/EnemySpot.h"
#include "voyages/worldmap/WorldMapController.h"

namespace {

constexpr int kFindAct = 1;
constexpr int kSureRate = 99;

bool isArtefact(int resourceId)
{
    const ResourceInfo* info = ManagerResources::sharedManager().getResourceInfo(resourceId);
    // An id without resource info counts as no artefact.
    return info && info->getType() == kResourceTypeArtefact;
}

int roll()
{
    // Gives 0 to 99; the remainder is taken while the number is unsigned, so it cannot be
    // negative.
    return static_cast<int>(engine::Random::next32() % 100);
}

// A running quest that asks for an artefact from this port may have it found: the first artefact
// of the quest's reward is rolled for once, against its rate.
void rollQuestFind(int portId, ResBundle& revenue)
{
    const CQuest* quest = CQuestController::sharedController().findActiveQuest(
        kQTaskTypeFindArtefact, portId, kFindAct);
    if (!quest) return;
    const ResBundle& reward = ManagerQuestResource::sharedManager().getRevenue(quest->getQuestID());
    for (unsigned i = 0; i < reward.size(); ++i) {
        const ResPack& pack = reward[i];
        if (!isArtefact(pack.getResourceID())) continue;
        // One piece is added, whatever amount the reward names.
        if (roll() <= pack.getRate() && pack.getResourceID() > 0)
            revenue.addResource(ResPack(pack.getResourceID(), 1));
        return;
    }
}

} // namespace

bool WindowExpeditionRevenueModel::load(int id)
{
    switch (ManagerObject::getObjectType(id)) {
    case kObjectTypeExternalPort:
        return loadVoyage(id, false);
    case kObjectTypeExternalEventPort:
        return loadVoyage(id, true);
    case kObjectTypeEnemySpot:
        loadBattle(id);
        return true;
    default:
        engine::log("WindowExpeditionRevenueModel: %d is no port or enemy spot", id);
        return false;
    }
}

bool WindowExpeditionRevenueModel::loadVoyage(int portId, bool eventPort)
{
    const CExpedition* voyage = ExpeditionController::sharedController()->getExpedition(portId);
    // Checked before any field is written, so a failed load leaves the previous result whole.
    if (!voyage) {
        engine::log("WindowExpeditionRevenueModel: no voyage to port %d", portId);
        return false;
    }
    portId_ = portId;
    battle_ = false;
    enemyKind_ = 0;
    cost_ = voyage->getCost();
    // The finds below are added to this local bundle, which becomes the model's revenue only when
    // complete.
    ResBundle revenue = voyage->getRevenue();
    rollQuestFind(portId, revenue);
    // An event port's chance items are shown on its window but never rolled.
    if (!eventPort)
        CEventController::shared().generateExpeditionsDrop(
            static_cast<int>(voyage->getExpeditionDuration()), revenue);
    revenue_ = std::move(revenue);
    return true;
}

// The battle's extras each come whole when any of their rolls succeeds; the sure reward always.
void WindowExpeditionRevenueModel::loadBattle(int spotId)
{
    portId_ = spotId;
    // The rewards below are added to what the bundle holds, so the last result has to go first.
    revenue_.clear();
    battle_ = true;
    const CEnemySpot* spot = WorldMapController::sharedController()->getEnemySpotWithID(spotId);
    if (!spot) {
        engine::log("WindowExpeditionRevenueModel: no enemy spot %d", spotId);
        return;
    }
    enemyKind_ = spot->getEnemyType();
    cost_ = spot->getCost();
    const ResBundle& extras = spot->getExtraRevenue();
    for (unsigned i = 0; i < extras.size(); ++i) {
        const ResPack& pack = extras[i];
        // A rate of 100 or more wins without a roll. Otherwise the amount is also the number of
        // tries: 3 pieces at rate 20 get up to three rolls, a chance of 1 - 0.8 * 0.8 * 0.8, about
        // 49 percent, and one success brings all 3.
        bool won = pack.getRate() > kSureRate;
        for (int n = 0; !won && n < pack.getResourceAmount(); ++n) won = roll() < pack.getRate();
        if (won) revenue_.addResource(pack);
    }
    const ResBundle& sure = spot->getRevenue();
    for (unsigned i = 0; i < sure.size(); ++i) revenue_.addResource(sure[i]);
}

WindowExpeditionRevenueController::WindowExpeditionRevenueController()
    : Base(WindowOptions{false, nullptr, false})
{}

// The earlier result is paid before the model takes the new one; its window then leaves,
// withdrawn unseen when it still waits, and cannot pay again.
WindowExpeditionRevenueView* WindowExpeditionRevenueController::view(int id)
{
    if (WindowExpeditionRevenueView* shown = currentView()) {
        // The same id gets its window back without another load, which would roll the finds again.
        if (model().getPortID() == id) return shown;
        shown->collectRevenue();
    }
    // When the load fails no window is replaced, but a result shown for another id has been
    // collected by then.
    if (!model().load(id)) return nullptr;
    return replaceView();
}

void WindowExpeditionRevenueController::openAnimationBegan(CWindowView& view)
{
    Base::openAnimationBegan(view);
    // Undone in removeAnimationBegan(), so the two calls have to stay paired.
    InterfaceController::sharedController()->hideInterface(0.5f);
}

void WindowExpeditionRevenueController::removeAnimationBegan(CWindowView& view)
{
    Base::removeAnimationBegan(view);
    InterfaceController::sharedController()->showInterface(0.3f);
}
