/*
 * Adds an event's special item to the revenue of deals and expeditions, up to a limit for each
 * cycle of the event. Starting up reads the active event's settings and works out the current
 * cycle from the stored start time. The drop calls then turn a duration or a fixed rate into a
 * chance, roll for items and store the new count, so the limit holds across restarts. Nothing
 * drops until the start-up has succeeded.
 */
#include "voyages/events/CEventController.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/db/DataBaseManager.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Random.h"

namespace {

constexpr const char* kStartTimeKey = "event_start_time";
constexpr const char* kCyclesCountKey = "event_cycles_count";
constexpr const char* kItemsGeneratedKey = "event_items_generated";

// A setting counts only when it is stored as an integer; anything else keeps the default.
void readInt(const std::string& ns, const char* name, int& value)
{
    const CParam* param = ManagerMainParam::getParam(ns, name);
    if (param && param->getType() == kParamTypeInt) value = param->asInt();
}

// Runs the changes as one transaction.
template <class Body>
void inTransaction(Body&& body)
{
    CDataBaseManager::shared()->beginTransaction();
    body();
    CDataBaseManager::shared()->commitTransaction();
}

} // namespace

void CEventController::initialize()
{
    if (initialized_) return;
    const std::string& name = CDTEvent::getActiveEventName();
    // With no active event the stored progress is wiped, so the next event starts from nothing.
    // initialized_ stays false, which keeps drops off and lets a later call look again.
    if (name.empty()) {
        CDTMainState::removeValueForKey(kStartTimeKey);
        CDTMainState::removeValueForKey(kCyclesCountKey);
        CDTMainState::removeValueForKey(kItemsGeneratedKey);
        return;
    }
    activeEventId_ = CDTEvent::getActiveEventID();
    // Has to come before startCycle(), which needs the cycle's length.
    readParameters("event_" + name);
    inTransaction([this] { startCycle(); });
    initialized_ = true;
}

void CEventController::readParameters(const std::string& ns)
{
    readInt(ns, "max_items_per_cycle", maxItemsPerCycle_);
    int dynamic = 0;
    readInt(ns, "use_dynamic_drop_rate", dynamic);
    dynamicDropRate_ = dynamic != 0;
    readInt(ns, "max_items_per_deal", maxItemsPerDeal_);
    readInt(ns, "max_items_per_exp", maxItemsPerExpedition_);
    readInt(ns, "deals_items_drop_rate", dealsDropRate_);
    readInt(ns, "exp_items_drop_rate", expeditionsDropRate_);
    int minutes = 0;
    readInt(ns, "cycle_duration", minutes);
    // Stored in minutes and used in seconds: 90 becomes 5400. A missing setting gives 0, and
    // canDrop() then refuses.
    cycleDuration_ = minutes * 60;
    const CParam* item = ManagerMainParam::getParam(ns, "drop_item_name");
    if (item && item->getType() == kParamTypeString)
        dropItem_ = ManagerResources::sharedManager().getResourceID(item->getValue());
}

// The first start of an event stores its start; a later one finds out which cycle runs now and,
// when a new one has begun since, starts its count afresh.
void CEventController::startCycle()
{
    const int now = getCurrentUnixTime();
    startTime_ = CDTMainState::getValueForKey(kStartTimeKey);
    if (startTime_ <= 0) {
        startTime_ = now;
        CDTMainState::setValueForKey(kStartTimeKey, startTime_);
        CDTMainState::setValueForKey(kCyclesCountKey, 0);
        return;
    }
    cyclesCount_ = CDTMainState::getValueForKey(kCyclesCountKey);
    const long long elapsed = static_cast<long long>(now) - startTime_;
    // cyclesCount_ is the number of cycles already over, so the running one ends at the length
    // times the count plus one. With 3600 seconds, a count of 0 and 9000 elapsed, 9000 is past
    // 3600: the count becomes 2 and the items go back to 0. The wide type keeps the product from
    // overflowing.
    if (cycleDuration_ != 0 &&
        elapsed > static_cast<long long>(cycleDuration_) * (cyclesCount_ + 1)) {
        if (cycleDuration_ > 0) cyclesCount_ = static_cast<int>(elapsed / cycleDuration_);
        itemsGenerated_ = 0;
        CDTMainState::setValueForKey(kCyclesCountKey, cyclesCount_);
        CDTMainState::setValueForKey(kItemsGeneratedKey, itemsGenerated_);
        return;
    }
    itemsGenerated_ = CDTMainState::getValueForKey(kItemsGeneratedKey);
}

bool CEventController::canDrop() const
{
    return itemsGenerated_ < maxItemsPerCycle_ && cycleDuration_ > 0 && dropItem_ > 0 &&
           initialized_;
}

void CEventController::generateDealsDrop(int durationSeconds, ResBundle& revenue)
{
    if (!canDrop()) return;
    int chance = dealsDropRate_;
    if (dynamicDropRate_) {
        // canDrop() has made sure that the cycle's length is above 0. A deal of 1800 seconds in a
        // cycle of 7200 gives a chance of 25.
        const double share = static_cast<double>(durationSeconds) / cycleDuration_;
        chance = std::max(1, static_cast<int>(share * 100));
    }
    generateDrop(maxItemsPerDeal_, chance, revenue);
}

void CEventController::generateExpeditionsDrop(int durationSeconds, ResBundle& revenue)
{
    if (!canDrop()) return;
    int chance = expeditionsDropRate_;
    // The same share in whole numbers: 600 seconds of 7200 give 8, and anything under 1 is raised
    // to 1.
    if (dynamicDropRate_) chance = std::max(1, durationSeconds * 100 / cycleDuration_);
    generateDrop(maxItemsPerExpedition_, chance, revenue);
}

// A try succeeds when a roll of 0 to 99 is at most the chance.
void CEventController::generateDrop(int tries, int chance, ResBundle& revenue)
{
    int successes = 0;
    for (int i = 0; i < tries; ++i)
        if (static_cast<int>(engine::Random::next32() % 100) <= chance) ++successes;
    // Cuts the drop to what the cycle has left: with a limit of 10, 8 given and 5 successes, 2 are
    // paid out and the count stands at 10.
    if (itemsGenerated_ + successes > maxItemsPerCycle_) {
        successes = maxItemsPerCycle_ - itemsGenerated_;
        itemsGenerated_ = maxItemsPerCycle_;
    } else {
        itemsGenerated_ += successes;
    }
    // With no success the count hasn't changed, so nothing is stored and the revenue is left
    // alone.
    if (successes <= 0) return;
    CDTMainState::setValueForKey(kItemsGeneratedKey, itemsGenerated_);
    revenue.addResource(ResPack(dropItem_, successes, 0, 100));
}
