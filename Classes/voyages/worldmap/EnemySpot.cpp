/*
 * Builds an enemy spot from its design data, lays the saved state over it and then runs its life
 * between battles. The changes made here only set a flag, and update() turns that flag into one
 * save and one report to the observers, however many changes came before. A beaten enemy leaves an
 * empty type and a deactivation time, and refresh() undoes both.
 */
#include "voyages/worldmap/EnemySpot.h"

#include "core/common/GameFunctions.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "engine/base/Random.h"

namespace {

// Rates at or above this are sure packs; below, the rate is a percent chance.
constexpr int kSureRate = 100;

} // namespace

CEnemySpot* CEnemySpot::create(int objectId)
{
    return create(ManagerObject::getObjectInfo(objectId));
}

CEnemySpot* CEnemySpot::create(const ObjectInfo* info)
{
    return info ? engine::createWith<CEnemySpot>(info) : nullptr;
}

bool CEnemySpot::init(const ObjectInfo* info)
{
    if (!info) return false;
    objectId_ = info->objectId;
    const ObjectPortConfig* config = ManagerObjectPort::getPortInfo(objectId_);
    if (!config) return false;
    userLevel_ = info->getUserXPLevel();
    shipClass_ = config->getMinShipClassNum();
    timeRequired_ = config->getExpeditionDuration();
    cooldown_ = config->getRepGradeLifetime();
    adminName_ = info->adminName;
    const ResBundle& rewards =
        ManagerObjectResBundles::getResBundle(objectId_, kObjectResBundleDealRevenue, 1);
    // A reward with rate 100 or more goes to the sure revenue, one with rate 99 to the extra
    // revenue.
    for (unsigned i = 0; i < rewards.size(); ++i)
        (rewards[i].getRate() < kSureRate ? extraRevenue_ : revenue_).addResource(rewards[i]);
    cost_ = ManagerObjectResBundles::getResBundle(objectId_, kObjectResBundleDeal, 1);
    changed_ = true;
    loadState();
    // A fresh spot, or one stored empty without a cooldown, gets its enemy now.
    if (type_ == kEnemyTypeNone && deactivationTime_ <= 0) refresh();
    return true;
}

void CEnemySpot::loadState()
{
    if (CDTWorldMapSpotState::sharedManager().loadState(this)) return;
    // Without stored state the player's level decides: a spot for level 5 is locked at level 4 and
    // open at level 5.
    locked_ = userLevel_ > getCurrentXPLevel();
}

void CEnemySpot::save()
{
    CDTWorldMapSpotState::sharedManager().saveState(this);
}

void CEnemySpot::refresh()
{
    // The random bit is 0 or 1, so the sum is 1 or 2, pirates or navy fleet.
    type_ = static_cast<int>(engine::Random::next32() & 1u) + kEnemyTypePirates;
    deactivationTime_ = 0;
    changed_ = true;
}

void CEnemySpot::completeBattle()
{
    type_ = kEnemyTypeNone;
    deactivationTime_ = getCurrentUnixTime();
    changed_ = true;
}

void CEnemySpot::update()
{
    if (!changed_) return;
    // Cleared before the reports go out, so a change that an observer makes meanwhile is kept for
    // the next update.
    changed_ = false;
    save();
    observers_.notify(
        [this](IEnemySpotObserver* observer) { observer->onEnemySpotUpdated(*this); });
}

void CEnemySpot::setType(int type)
{
    type_ = type;
    changed_ = true;
}

void CEnemySpot::setIsLocked(bool locked)
{
    if (locked == locked_) return;
    locked_ = locked;
    changed_ = true;
}
