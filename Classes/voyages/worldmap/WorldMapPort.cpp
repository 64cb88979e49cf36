/*
 * Builds a port from its configuration and stored state, and works out what a voyage there costs
 * and brings home. Stock and demand are drawn by refreshPort, and the cost and revenue
 * calculations read whatever was drawn last, so their results go stale with the next refresh.
 * Changes made here raise a flag; update then saves and tells the observers. An event port follows
 * the same path with fixed goods and no drawn demand.
 */
#include "voyages/worldmap/WorldMapPort.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/voyages/ManagerExpedition.h"
#include "engine/base/Random.h"
#include "voyages/ships/ShipsController.h"

namespace {

// Rates at or above this are sure packs; below, the rate is a percent chance.
constexpr int kSureRate = 100;

} // namespace

CWorldMapPort* CWorldMapPort::create(int objectId)
{
    return create(ManagerObject::getObjectInfo(objectId));
}

CWorldMapPort* CWorldMapPort::create(const ObjectInfo* info)
{
    return info ? engine::createWith<CWorldMapPort>(info) : nullptr;
}

// The order matters: loadState falls back on initialGrade_ and userLevel_, and refreshPort needs
// the ship capacity, the goods list and, for an event port, eventCost_. Setting changed_ makes the
// first update save and report even if nothing else happened.
bool CWorldMapPort::init(const ObjectInfo* info)
{
    if (!info) return false;
    objectId_ = info->objectId;
    const ObjectPortConfig* config = ManagerObjectPort::getPortInfo(objectId_);
    if (!config) return false;
    eventPort_ = info->getType() == kObjectTypeExternalEventPort;
    capacityMin_ = config->getCapacityMin();
    capacityMax_ = config->getCapacityMax();
    if (capacityMax_ < capacityMin_) std::swap(capacityMin_, capacityMax_);
    userLevel_ = info->getUserXPLevel();
    shipClass_ = config->getMinShipClassNum();
    duration_ = config->getExpeditionDuration();
    gradeLifetime_ = config->getRepGradeLifetime();
    riseChance_ = config->getRepGradeUpChance();
    foodPerShip_ = config->getFoodRate();
    xpPerShip_ = config->getXPRevenue();
    adminName_ = info->adminName;
    resources_ = ManagerObjectResBundles::getResBundle(objectId_, kObjectResBundlePortExport, 1);
    // A class without a capacity (a data package can lack it) counts as a hold of 100, both for
    // the stock and for the price.
    shipCapacity_ = CShipsController::sharedController()->getShipCapacity(shipClass_);
    if (shipCapacity_ < 1) shipCapacity_ = CShipsController::kDefaultCapacity;
    initialGrade_ = config->getRepGradeInitial();
    changed_ = true;
    loadState();

    const ResBundle& revenue =
        ManagerObjectResBundles::getResBundle(objectId_, kObjectResBundleDealRevenue, 1);
    // Sure packs are what calculateRevenue pays per ship at an event port; chance packs stay apart
    // for getExtraRevenue. A rate of 100 goes to the first, 99 to the second.
    for (unsigned i = 0; i < revenue.size(); ++i)
        (revenue[i].getRate() >= kSureRate ? eventRevenue_ : extraRevenue_).addResource(revenue[i]);
    eventRevenue_.setMainResourceID(revenue.getMainResourceID());
    eventCost_ = ManagerObjectResBundles::getResBundle(objectId_, kObjectResBundleDeal, 1);
    // A save from before the port's goods changed may ask for a good it no longer buys, which
    // would bring no gold home: such a port draws a new demand as if it had none.
    const bool unknownDemand =
        !eventPort_ && resourceId_ > 0 && resources_.getResourceAmount(resourceId_) <= 0;
    if (resourceId_ <= 0 || unknownDemand) refreshPort();
    return true;
}

void CWorldMapPort::loadState()
{
    // The defaults below apply when no state was loaded. A port that requires level 12 then starts
    // locked at level 11 and open at level 12.
    if (ManagerObjectPortState::sharedManager().loadPortState(this)) return;
    grade_ = initialGrade_;
    locked_ = userLevel_ > getCurrentXPLevel();
}

void CWorldMapPort::save()
{
    ManagerObjectPortState::sharedManager().savePortState(this);
}

void CWorldMapPort::update()
{
    if (!changed_) return;
    // Cleared before the callbacks run, so a change an observer makes to the port raises the flag
    // again and is saved by the next update.
    changed_ = false;
    save();
    observers_.notify(
        [this](IWorldMapPortObserver* observer) { observer->onWorldMapPortUpdated(*this); });
}

bool CWorldMapPort::isBusy() const
{
    return ManagerExpedition::sharedManager().getExpeditionState(objectId_) != nullptr;
}

void CWorldMapPort::setIsLocked(bool locked)
{
    if (locked == locked_) return;
    locked_ = locked;
    changed_ = true;
}

void CWorldMapPort::deactivatePort()
{
    if (deactivated_ != 0) return;
    deactivated_ = 1;
    changed_ = true;
}

void CWorldMapPort::subtractResource(int amount)
{
    amountLeft_ = std::max(0, amountLeft_ - amount);
    refreshPort();
}

// Every multiple of a shipload from the least to the greatest deal is equally likely.
void CWorldMapPort::drawStock()
{
    const int c = shipCapacity_;
    // Both bounds are cut down to whole shiploads, though not below one, and the getters report
    // the cut values from then on. With a hold of 100, 250 to 480 becomes 200 to 400, and 50
    // becomes 100.
    capacityMin_ = c * std::max(1, capacityMin_ / c);
    capacityMax_ = c * std::max(1, capacityMax_ / c);
    // The two ends go in first and the loop adds what lies between: 200, 400, then 300.
    std::vector<int> candidates{capacityMin_, capacityMax_};
    const int steps = (capacityMax_ - capacityMin_) / c;
    for (int i = 1; i < steps; ++i) candidates.push_back(capacityMin_ + i * c);
    amountTotal_ = candidates[engine::Random::next32() % candidates.size()];
    amountLeft_ = amountTotal_;
}

// Food is never demanded, nor a resource the island does not make; with nothing left, wood.
void CWorldMapPort::chooseDemand()
{
    ManagerResources& resources = ManagerResources::sharedManager();
    const std::vector<int>& produced = resources.getProducedResourceIDs();
    const int food = resources.getResourceID("food");
    // A weighted draw in which each good stores the last number of its own range. Weights 30 and
    // 50 give bounds 29 and 79 with a total of 80, so 0 to 29 picks the first good and 30 to 79
    // the second.
    std::vector<std::pair<int, unsigned>> bounds;
    unsigned total = 0;
    for (unsigned i = 0; i < resources_.size(); ++i) {
        const int id = resources_[i].getResourceID();
        const int weight = resources_[i].getRate();
        // A weight of 0 could never be drawn, and would wrap the bound below.
        if (id == food || weight < 1 ||
            std::find(produced.begin(), produced.end(), id) == produced.end())
            continue;
        bounds.emplace_back(id, total + static_cast<unsigned>(weight) - 1);
        total += static_cast<unsigned>(weight);
    }
    // The total must not be zero, since the random number is divided by it; wood then covers the
    // whole range from 0 to 99.
    if (bounds.empty()) {
        bounds.emplace_back(resources.getResourceID("wood"), 100);
        total = 100;
    }
    const unsigned r = engine::Random::next32() % total;
    resourceId_ = 0;
    // The bounds rise, so the first one not below r owns it. The last bound is at least total - 1,
    // so a good is found on every draw.
    for (const auto& [id, bound] : bounds) {
        if (bound >= r) {
            resourceId_ = id;
            break;
        }
    }
}

void CWorldMapPort::refreshPort()
{
    if (eventPort_) {
        amountLeft_ = amountTotal_ = eventCost_.getResourceAmount(eventCost_.getMainResourceID());
    } else {
        drawStock();
    }
    lastRefresh_ = getCurrentUnixTime();
    changed_ = true;
    if (!eventPort_) chooseDemand();
}

void CWorldMapPort::addMilitaryGoods(ResBundle& cost, int ships) const
{
    // The amount is per voyage, not per ship: three ships carry as much as one. With no ships the
    // goods are still listed, with amount 0.
    const ResBundle& military =
        ManagerObjectResBundles::getResBundle(objectId_, kObjectResBundlePortMilitary, grade_);
    for (unsigned i = 0; i < military.size(); ++i)
        cost.addResource(ResPack(military[i].getResourceID(),
                                 ships != 0 ? military[i].getResourceAmount() : 0, 0, 100));
}

ResBundle CWorldMapPort::calculateCost(int ships) const
{
    ResBundle cost;
    if (eventPort_) {
        for (unsigned i = 0; i < eventCost_.size(); ++i)
            cost.addResource(ResPack(eventCost_[i].getResourceID(),
                                     eventCost_[i].getResourceAmount() * ships, 0, 100));
        cost.setMainResourceID(eventCost_.getMainResourceID());
    } else {
        // The stock caps the cargo: three ships of 100 at a port with 200 left load 200.
        cost.addResource(
            ResPack(resourceId_, std::min(shipCapacity_ * ships, amountLeft_), 0, 100));
        cost.setMainResourceID(resourceId_);
        const int food = ManagerResources::sharedManager().getResourceID("food");
        // Fractions are dropped after multiplying, so 2.5 food per ship makes 7 for three ships.
        cost.addResource(
            ResPack(food, static_cast<int>(static_cast<float>(ships) * foodPerShip_), 0, 100));
    }
    addMilitaryGoods(cost, ships);
    return cost;
}

ResBundle CWorldMapPort::calculateRevenue(int ships) const
{
    ResBundle revenue;
    ManagerResources& resources = ManagerResources::sharedManager();
    if (eventPort_) {
        for (unsigned i = 0; i < eventRevenue_.size(); ++i)
            revenue.addResource(ResPack(eventRevenue_[i].getResourceID(),
                                        eventRevenue_[i].getResourceAmount() * ships, 0, 100));
        revenue.setMainResourceID(eventRevenue_.getMainResourceID());
    } else {
        // The amount listed with a good in resources_ is the gold for one ship, not a quantity of
        // the good: 40 listed and three ships bring 120.
        const int gold = resources.getResourceID("gold");
        revenue.addResource(
            ResPack(gold, resources_.getResourceAmount(resourceId_) * ships, 0, 100));
        revenue.setMainResourceID(gold);
    }
    if (xpPerShip_ > 0)
        revenue.addResource(ResPack(resources.getXPResourceID(), ships * xpPerShip_, 0, 100));
    return revenue;
}
