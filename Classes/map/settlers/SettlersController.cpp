/*
 * Keeps the settlers in memory and passes each arrival and departure on to the saved table, the
 * members display, the settlers achievement and the delegates. loadData fills the list at the
 * start; after that addSettler and removeSettler are its two ways in and out, while banishResident
 * only changes flags and leaves the list as it is. A timer calls spawnMiniDeal, which offers the
 * next template of a shuffled list to the first settler that qualifies. The count of open offers
 * rises there and falls in finishMiniDeal, so an offer that ended without reaching finishMiniDeal
 * would go on filling a place under the limit.
 */
#include "map/settlers/SettlersController.h"

#include <algorithm>
#include <limits>

#include "core/common/GameFunctions.h"
#include "core/tables/island/CDTSettlers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectInfo.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "interface/controller/InterfaceController.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/tutorial/TutorialController.h"

using engine::Vec2;

namespace {

const char* const kSettlersNamespace = "settlers";
const char* const kDealNamespace = "settler_deal";
const char* const kSpawnKey = "spawn_mini_deal";

// Gives null both for a missing setting and for one of another type, so that callers can fall back
// on a default. A float passes only where the caller allows it.
const CParam* numericParam(const std::string& ns, const std::string& name, bool floatAllowed)
{
    const CParam* param = ManagerMainParam::getParam(ns, name);
    if (!param) return nullptr;
    if (param->getType() == kParamTypeInt) return param;
    if (floatAllowed && param->getType() == kParamTypeFloat) return param;
    return nullptr;
}

// A guest scores 4, 2 or 0 and a resident 5, 3 or 1 for free, busy and busy at work: the higher,
// the less it loses by leaving.
int banishScore(const ObjectLiveSettler& settler)
{
    // Stays 0 for a settler that is both busy and employed.
    int score = 0;
    if (!settler.getIsBusy())
        score = 4;
    else if (settler.getEmploymentRate() != kSettlerEmploymentEmployed)
        score = 2;
    // The extra 1 leaves guests on even scores and residents on odd ones, so a guest and a
    // resident can never tie in banishResident.
    return settler.getSettlerGuestFlag() ? score : score + 1;
}

} // namespace

SettlersController& SettlersController::sharedController()
{
    return processWide<SettlersController>();
}

SettlersController::SettlersController() = default;

SettlersController::~SettlersController()
{
    // The scheduled callback holds a pointer to this object and must be gone before the object is.
    // Key and pointer have to be the same pair that loadMiniDeals gave to schedule.
    engine::Director::shared().getScheduler().unschedule(kSpawnKey, static_cast<const void*>(this));
    removeMiniDeals();
}

void SettlersController::loadData()
{
    // Read before loadSettlers, which copies the value into each guest. Without a numeric setting
    // guestResidence_ keeps the value it had, 20 at the start.
    if (const CParam* param = numericParam(kSettlersNamespace, "max_residence_duration_s", true))
        guestResidence_ = param->asFloat();
    loadSettlersRegistration();
    loadSettlers();
    loadMiniDeals();
}

// Rebuilds the map from dwelling ID to number of settlers. A dwelling without an admin name is
// left out; one with a name but no integer setting counts as 1.
void SettlersController::loadSettlersRegistration()
{
    registration_.clear();
    std::vector<int> ids;
    ManagerObject::getObjectIDsByType(kObjectTypeDwelling, ids);
    for (int id : ids) {
        const std::string& name = ManagerObject::getObjectAdminName(id);
        if (name.empty()) continue;
        const CParam* param = numericParam(kSettlersNamespace, name, false);
        registration_[id] = param ? param->asInt() : 1;
    }
}

int SettlersController::getNumSettlersForBuild(int objectId)
{
    // Rebuilt on every call, so the answer follows the current settings at the price of a pass
    // over all dwellings. An ID that is not in the map afterwards brings 0.
    loadSettlersRegistration();
    auto found = registration_.find(objectId);
    return found == registration_.end() ? 0 : found->second;
}

int SettlersController::getNumSettlersForBuild(const std::string& adminName)
{
    if (adminName.empty()) return 0;
    return getNumSettlersForBuild(ManagerObject::getObjectID(adminName));
}

ObjectLiveSettler* SettlersController::makeSettler()
{
    return ObjectLiveSettler::create();
}

void SettlersController::loadSettlers()
{
    CDTSettlers& table = CDTSettlers::sharedInstance();
    // The loop runs over its own copy of the IDs, because addSettler saves into the same table
    // while the loop is under way.
    const std::vector<int> ids = table.getSettlerIDs();
    for (int id : ids) {
        ObjectLiveSettler* settler = makeSettler();
        if (!settler) continue;
        // The ID goes in first: loadSettlerData is handed nothing but the settler to tell which
        // record to read.
        settler->setSettlerID(id);
        table.loadSettlerData(settler);
        // The current setting replaces whatever duration the record gave the guest.
        if (settler->getSettlerGuestFlag()) settler->setMaxResidenceDuration(guestResidence_);
        addSettler(settler);
    }
}

void SettlersController::addSettler(ObjectLiveSettler* settler)
{
    if (!settler) return;
    // Duplicates are found by address, not by settler ID.
    for (const auto& listed : settlers_)
        if (listed.get() == settler) return;
    settlers_.emplace_back(settler);
    InterfaceController::sharedController()->updateMembersInfo();
    CDTSettlers::sharedInstance().saveSettlerData(settler);
    onSettlersCountChanged();
    // The delegates come last, when the list, the table and the achievement already take the
    // settler into account.
    delegates_.notify(
        [settler](ISettlersControllerDelegate* d) { d->onEventSettlerAdded(settler); });
}

void SettlersController::removeSettler(ObjectLiveSettler* settler)
{
    auto found = std::find_if(settlers_.begin(), settlers_.end(),
                              [settler](const auto& listed) { return listed.get() == settler; });
    if (found == settlers_.end()) return;
    // The list may hold the last reference. This one keeps the settler alive through the calls
    // after the erase, down to the delegates.
    engine::Ref<ObjectLiveSettler> keep = *found;
    // A settler that leaves with an offer still over its head frees its place among the offers.
    settler->removeMiniDeal();
    settlers_.erase(found);
    CDTSettlers::sharedInstance().removeSettlerData(settler->getSettlerID());
    InterfaceController::sharedController()->updateMembersInfo();
    if (CNotificationCenter* center =
            InterfaceController::sharedController()->getNotificationCenter())
        center->removeObserver(settler);
    onSettlersCountChanged();
    delegates_.notify(
        [settler](ISettlersControllerDelegate* d) { d->onEventSettlerRemoved(settler); });
}

void SettlersController::addDelegate(ISettlersControllerDelegate* delegate)
{
    if (!delegate || delegates_.contains(delegate)) return;
    // A new delegate first hears of every settler already here, as if each had just joined, so it
    // needs no pass of its own over the list. The copy keeps the loop valid if the delegate
    // changes the list meanwhile.
    const std::vector<engine::Ref<ObjectLiveSettler>> current = settlers_;
    for (const auto& settler : current) delegate->onEventSettlerAdded(settler.get());
    delegates_.add(delegate);
}

void SettlersController::removeDelegate(ISettlersControllerDelegate* delegate)
{
    delegates_.remove(delegate);
}

// Hands over the full number of residents, not a difference, so an extra call does no harm. Guests
// and banished settlers do not count, which is why a change of either flag must be followed by
// this call.
void SettlersController::onSettlersCountChanged()
{
    const int residents =
        static_cast<int>(std::count_if(settlers_.begin(), settlers_.end(), [](const auto& settler) {
            return !settler->getSettlerGuestFlag() && !settler->getSettlerBanishedFlag();
        }));
    setAchievementValue(kAchievementSettlers, residents);
}

ObjectLiveSettler* SettlersController::inviteSettler(kSettlerType type)
{
    if (type == kSettlerTypeResident) {
        // Lifts the banishment of the first banished resident in list order, one per call. The
        // null returned then means that nobody new was made, and it looks the same to the caller
        // as a failed creation.
        for (const auto& settler : settlers_) {
            if (settler->getSettlerGuestFlag() || settler->getSettlerBanishedFlag() <= 0) continue;
            settler->setSettlerBanishedFlag(0);
            CDTSettlers::sharedInstance().saveSettlerData(settler.get());
            onSettlersCountChanged();
            return nullptr;
        }
    }
    ObjectLiveSettler* settler = makeSettler();
    if (!settler) return nullptr;
    const bool guest = type == kSettlerTypeGuest;
    // Flags, duration and arrival time are set before addSettler, since that saves the settler and
    // shows it to the delegates.
    settler->setSettlerGuestFlag(guest ? 1 : 0);
    settler->setMaxResidenceDuration(guest ? guestResidence_ : 0);
    settler->setSettlerArrivalTime(getCurrentUnixTime());
    addSettler(settler);
    // Loaded settlers are set going by occupyIdlers; a newcomer looks for work (or its first
    // idle walk) at once, or it would stand unseen until the next start.
    settler->checkMapObjectsQueue();
    return settler;
}

void SettlersController::banishResident()
{
    ObjectLiveSettler* bestGuest = nullptr;
    ObjectLiveSettler* bestResident = nullptr;
    // Starting below the lowest score, 0, lets even an employed guest be picked. The strict
    // comparisons below keep the first settler in the list among equals.
    int guestScore = -1;
    int residentScore = -1;
    int residents = 0;
    for (const auto& listed : settlers_) {
        ObjectLiveSettler* settler = listed.get();
        if (settler->getSettlerBanishedFlag()) continue;
        const int score = banishScore(*settler);
        if (settler->getSettlerGuestFlag()) {
            if (score > guestScore) {
                guestScore = score;
                bestGuest = settler;
            }
        } else {
            ++residents;
            if (score > residentScore) {
                residentScore = score;
                bestResident = settler;
            }
        }
    }
    // Only residents not yet banished were counted, so repeated calls stop at one.
    if (residents <= 1 || !bestResident) return;
    CDTSettlers& table = CDTSettlers::sharedInstance();
    // A free resident (5) outranks a free guest (4) and is banished itself. A busy resident who is
    // not employed (3) loses to that guest, so the two trade places below. Either way there is one
    // resident fewer.
    if (!bestGuest || residentScore > guestScore) {
        bestResident->setSettlerBanishedFlag(1);
        table.saveSettlerData(bestResident);
    } else {
        // The free guest leaves now and the busy resident stays on for the rest of its time.
        bestResident->setSettlerGuestFlag(1);
        // The new guest takes over the old one's arrival time along with its duration, so it gets
        // only what was left of that stay and not a fresh one.
        bestResident->setMaxResidenceDuration(bestGuest->getMaxResidenceDuration());
        bestResident->setSettlerArrivalTime(bestGuest->getSettlerArrivalTime());
        bestGuest->setSettlerGuestFlag(0);
        bestGuest->setSettlerBanishedFlag(1);
        table.saveSettlerData(bestResident);
        table.saveSettlerData(bestGuest);
    }
    onSettlersCountChanged();
}

// Settlers that are busy are passed over, guests whose time is up among them. With a duration of
// 20 and an arrival at 100, a guest still looks for work at 119; at 120 its duration is set to 0
// instead.
void SettlersController::occupyIdlers()
{
    const int now = getCurrentUnixTime();
    // Iterates over a copy that holds references, so a settler joining or leaving during the calls
    // cannot upset the loop.
    const std::vector<engine::Ref<ObjectLiveSettler>> current = settlers_;
    for (const auto& settler : current) {
        if (settler->getIsBusy()) continue;
        if (!settler->getSettlerGuestFlag() ||
            now - settler->getSettlerArrivalTime() < settler->getMaxResidenceDuration())
            settler->checkMapObjectsQueue();
        else
            settler->setMaxResidenceDuration(0);
    }
}

// Counts everyone who is not employed, which includes busy settlers, guests and banished ones.
// spawnMiniDeal asks for more: not busy and exactly kSettlerEmploymentFree.
int SettlersController::getFreeSettlersCount() const
{
    return static_cast<int>(std::count_if(settlers_.begin(), settlers_.end(), [](const auto& s) {
        return s->getEmploymentRate() != kSettlerEmploymentEmployed;
    }));
}

ObjectLiveSettler* SettlersController::findNearestSettler(const Vec2& worldPoint, bool busy) const
{
    ObjectLiveSettler* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& settler : settlers_) {
        if (settler->getIsBusy() != busy) continue;
        if (settler->getEmploymentRate() == kSettlerEmploymentEmployed) continue;
        // The anchor is converted to world space because worldPoint is given there; the settler's
        // own position would be relative to its parent.
        const Vec2 anchor = settler->convertToWorldSpace(settler->getAnchorPointInPoints());
        const float distance = anchor.distance(worldPoint);
        if (distance < best) {
            best = distance;
            nearest = settler.get();
        }
    }
    return nearest;
}

// Null for an unknown ID. The trade calls below rely on it to ignore a settler that has left in
// the meantime.
ObjectLiveSettler* SettlersController::findSettler(int settlerId) const
{
    for (const auto& settler : settlers_)
        if (settler->getSettlerID() == settlerId) return settler.get();
    return nullptr;
}

// --- small trades

void SettlersController::removeMiniDeals()
{
    templates_.clear();
    nextTemplate_ = 0;
}

void SettlersController::loadMiniDeals()
{
    removeMiniDeals();
    const ObjectInfo* info = ManagerObject::getObjectInfo(std::string("settler"));
    if (!info) return;
    std::map<int, int> costs;
    std::map<int, int> revenues;
    ManagerObjectResBundles::fetchObjectResBundlesIDs(info->objectId, kObjectResBundleDeal, costs);
    ManagerObjectResBundles::fetchObjectResBundlesIDs(info->objectId, kObjectResBundleDealRevenue,
                                                      revenues);
    auto& resources = ManagerResources::sharedManager();
    // A deal needs both halves: a cost without a revenue under the same deal number is dropped.
    for (const auto& [deal, costBundleId] : costs) {
        auto revenue = revenues.find(deal);
        if (revenue == revenues.end()) continue;
        const ResBundle& bundle = ManagerObjectResources::getResBundle(costBundleId);
        int resource = bundle.getMainResourceID();
        // Without a main resource the first one known to the resource manager stands in. The
        // template asks for this single resource, whatever else the bundle contains.
        if (resource == 0) {
            for (int id : bundle.resourceIds()) {
                if (resources.getResourceInfo(id)) {
                    resource = id;
                    break;
                }
            }
        }
        if (resource == 0) continue;
        templates_.push_back({ResPack(resource, bundle.getResourceAmount(resource), 0, 100),
                              ManagerObjectResources::getResBundle(revenue->second)});
    }
    // Shuffles in place. With three templates, k = 1 swaps with index 0 or 1 and k = 2 with 0, 1
    // or 2, so an entry may also stay where it is. Lists of none or one skip the loop.
    for (size_t k = 1; k < templates_.size(); ++k)
        std::swap(templates_[k], templates_[engine::Random::next32() % (k + 1)]);

    // maxActive_ starts at 0, and while it is 0 spawnMiniDeal makes no offers.
    maxActive_ = ManagerMainParam::getInt(kDealNamespace, "max_active_count", maxActive_);
    dealDuration_ = ManagerMainParam::getInt(kDealNamespace, "deactivation_time", dealDuration_);
    spawnInterval_ = ManagerMainParam::getInt(kDealNamespace, "spawn_interval", spawnInterval_);
    cooldown_ = ManagerMainParam::getInt(kDealNamespace, "settler_cooldown", cooldown_);

    // The timer runs from here on, but spawnPaused_ starts out true, so its calls do nothing until
    // runMiniDealsSpawn.
    engine::Director::shared().getScheduler().schedule([this](float) { spawnMiniDeal(); },
                                                       static_cast<const void*>(this), kSpawnKey,
                                                       static_cast<float>(spawnInterval_));
}

void SettlersController::spawnMiniDeal()
{
    if (TutorialController::active() || spawnPaused_ || templates_.empty() ||
        activeMiniDeals_ >= maxActive_)
        return;
    const MiniDealTemplate& offer = templates_[static_cast<size_t>(nextTemplate_)];
    // Moves on before the checks below, so a template whose resource is not available loses its
    // turn instead of blocking the others. Three templates come up as 0, 1, 2, 0.
    nextTemplate_ = (nextTemplate_ + 1) % static_cast<int>(templates_.size());
    if (!ManagerResources::sharedManager().resourceAvailable(offer.cost.getResourceID())) return;

    const int now = getCurrentUnixTime();
    for (const auto& settler : settlers_) {
        // The cooldown counts from the end of the settler's last offer, the time finishMiniDeal
        // stores.
        if (settler->getIsBusy() || settler->getEmploymentRate() != kSettlerEmploymentFree ||
            settler->getMiniDeal() || now - settler->getSettlerDealTime() < cooldown_)
            continue;
        // A guest must stay longer than the offer lasts. With a stay of 100, 70 of it spent, and
        // an offer of 30, the remaining 30 is not enough.
        if (settler->getSettlerGuestFlag() &&
            settler->getMaxResidenceDuration() - settler->getResidenceTime() <= dealDuration_)
            continue;
        settler->attachMiniDeal(CSettlerDealInfo(offer.cost, offer.revenue, dealDuration_));
        CDTSettlers::sharedInstance().saveSettlerData(settler.get());
        ++activeMiniDeals_;
        return;
    }
}

// Only opens the window. The offer stays with the settler until completeMiniDeal or cancelMiniDeal
// removes it.
void SettlersController::startMiniDeal(ObjectLiveSettler* settler)
{
    if (!settler || !settler->getMiniDeal()) return;
    const CSettlerDealInfo& deal = *settler->getMiniDeal();
    InterfaceController::sharedController()->openShortDealWindow(settler->getSettlerID(),
                                                                 deal.getCost(), deal.getRevenue());
}

// Closes the books on an offer: it gives the place back, never going below zero, and starts the
// cooldown. The settler must not be null.
void SettlersController::finishMiniDeal(ObjectLiveSettler* settler)
{
    if (activeMiniDeals_ > 0) --activeMiniDeals_;
    settler->setSettlerDealTime(getCurrentUnixTime());
    CDTSettlers::sharedInstance().saveSettlerData(settler);
}

void SettlersController::completeMiniDeal(int settlerId)
{
    if (ObjectLiveSettler* settler = findSettler(settlerId)) settler->removeMiniDeal();
}

void SettlersController::cancelMiniDeal(int settlerId)
{
    if (ObjectLiveSettler* settler = findSettler(settlerId)) settler->removeMiniDeal();
}

// Spawning pauses even if the ID is unknown. The pause is a flag and not a count, so one
// runMiniDealsSpawn ends it however many pauses came before.
void SettlersController::onSettlerDealWindowOpened(int settlerId)
{
    if (ObjectLiveSettler* settler = findSettler(settlerId)) settler->halt();
    pauseMiniDealsSpawn();
}

void SettlersController::onSettlerDealWindowClosed(int settlerId)
{
    if (ObjectLiveSettler* settler = findSettler(settlerId)) settler->idle();
    runMiniDealsSpawn();
}
