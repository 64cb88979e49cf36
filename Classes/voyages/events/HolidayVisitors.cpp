/*
 * Gives the island one holiday drop at a time on a stored schedule. Each initialization checks the
 * running event's name and calls start, which reads the settings, restores the last drop time and
 * schedules a one-second timer. Every tick runs updateTime, which stores the new time and calls
 * deliverDrop once the recreate time has passed. The Easter and Patrick controllers differ in who
 * receives the drop.
 */
#include "voyages/events/HolidayVisitors.h"

#include "core/common/GameFunctions.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "map/controller/MapController.h"
#include "map/objects/live/EventCharacters.h"

namespace {

constexpr float kTimerInterval = 1.0f;
constexpr int kDefaultDropAmount = 100;

const CParam* param(const std::string& ns, const std::string& name, kParamType type)
{
    // A parameter of another type counts as absent, so the caller keeps its default.
    const CParam* found = ManagerMainParam::getParam(ns, name);
    return found && found->getType() == type ? found : nullptr;
}

} // namespace

void HolidayVisitorTimer::start(const std::string& ns, const std::string& prefix,
                                const char* lastTimeKey)
{
    // The pointer is kept, not the text, so the key must outlive the controller; both callers pass
    // literals.
    lastTimeKey_ = lastTimeKey;
    if (const CParam* p = param(ns, prefix + "recreate_time", kParamTypeInt))
        recreateTime_ = static_cast<float>(p->asInt());
    if (const CParam* p = param(ns, prefix + "life_time", kParamTypeInt))
        lifeTime_ = static_cast<float>(p->asInt());
    ManagerResources& resources = ManagerResources::sharedManager();
    int resourceId = resources.getResourceID("gold");
    if (const CParam* p = param(ns, prefix + "drop_item_name", kParamTypeString))
        resourceId = resources.getResourceID(p->getValue());
    int amount = kDefaultDropAmount;
    if (const CParam* p = param(ns, prefix + "drop_item_amount", kParamTypeInt))
        amount = p->asInt();
    drop_ = ResPack(resourceId, amount, 0, 100);
    lastDropTime_ = CDTMainState::getValueForKey(lastTimeKey_);
    engine::Director::shared().getScheduler().schedule([this](float dt) { updateTime(dt); }, this,
                                                       "holiday_visitor", kTimerInterval);
}

// Because the last drop time is stored, a restart brings no drop sooner than the recreate time,
// and a long absence brings one, not many.
void HolidayVisitorTimer::updateTime(float)
{
    const int now = getCurrentUnixTime();
    timeSinceLast_ = now - lastDropTime_;
    // With a recreate time of 60 and the last drop at 1000, a tick at 1059 returns here and one at
    // 1060 goes on. A clock set back makes the difference negative, which also waits.
    if (recreateTime_ > static_cast<float>(timeSinceLast_)) return;
    timeSinceLast_ = 0;
    CDTMainState::setValueForKey(lastTimeKey_, now);
    lastDropTime_ = CDTMainState::getValueForKey(lastTimeKey_);
    deliverDrop();
}

void CEasterEventController::initialization()
{
    if (CDTEvent::getActiveEventName() != "easter_event") return;
    active_ = true;
    // The settings' namespace is event_easter although the event is named easter_event; the two
    // strings are not interchangeable.
    start("event_easter", "easter_", "last_create_time_easter");
    eventResId_ = drop_.getResourceID();
}

void CEasterEventController::deliverDrop()
{
    MapController* map = MapController::sharedController();
    if (!map) return;
    for (const auto& rabbit : map->getRabbitArr()) {
        // A rabbit that already carries a reward is passed over; the first free one takes the drop
        // and ends the search.
        if (rabbit->getStateRabbitReward() != ObjectLiveRabbit::kRewardNone) continue;
        rabbit->addEventDrop(drop_, lifeTime_);
        return;
    }
}

void CPatrickEventController::initialization()
{
    if (CDTEvent::getActiveEventName() != "patrick_event") return;
    start("patrick_event", "patrick_", "last_create_time");
}

void CPatrickEventController::deliverDrop()
{
    if (MapController* map = MapController::sharedController())
        map->createPatrick(drop_, lifeTime_);
}
