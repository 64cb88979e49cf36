/*
 * Runs the traders' cycle between sea and port and keeps its state in step with the main-state
 * store. initialize() reads design, tutorial flags, durations, request and stage, then schedules
 * update(), which counts timer_ down and switches stage when it runs out. Each departure settles
 * the bonus, tells the observers and draws the next request, so a request is ready before the
 * following arrival. While the tutorial runs, update() does not count time and only hands control
 * to the tutorial controller once the traders are in port.
 */
#include "voyages/traders/TradersModel.h"

#include <algorithm>
#include <string>

#include "core/clock/Timer.h"
#include "core/common/GameFunctions.h"
#include "core/db/DataBaseManager.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"

namespace {

const char* const kStateKey = "traders_state";
const char* const kTimeKey = "traders_time";
const char* const kTutorialStartedKey = "traders_tutorial_started";
const char* const kTutorialCompletedKey = "traders_tutorial_completed";

std::string slotKey(const char* format, int slot)
{
    return utils::stringWithFormat(format, slot);
}

int readKey(const std::string& key)
{
    return CDTMainState::getValueForKey(key.c_str());
}

void storeKey(const std::string& key, int value)
{
    CDTMainState::setValueForKey(key.c_str(), value);
}

double durationParam(const char* name)
{
    const double seconds = ManagerMainParam::getInt("traders", name, 0);
    // A missing parameter reads as 0 and is raised to kMinDuration, so a stage lasts at least 60
    // seconds and the cycle cannot flip on every frame.
    return std::max(seconds, CTradersModel::kMinDuration);
}

ManagerResources& resources()
{
    return ManagerResources::sharedManager();
}

} // namespace

CTradersModel* CTradersModel::shared()
{
    static CTradersModel* model = new CTradersModel();
    return model;
}

int CTradersModel::pickWeighted(const std::vector<int>& weights, uint32_t r)
{
    // Each index owns as many draws as its weight. With weights {2, 0, 3}, draws 0 and 1 give
    // index 0 and draws 2 to 4 give index 2; a zero weight is never picked. The sum is kept in 64
    // bits so that large weights do not overflow it.
    long long cumulative = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        cumulative += weights[i];
        if (cumulative - 1 >= static_cast<long long>(r)) return static_cast<int>(i);
    }
    return -1;
}

void CTradersModel::initialize()
{
    if (initialized_) return;
    loadDesign();
    tutorialStarted_ = CDTMainState::getValueForKey(kTutorialStartedKey) != 0;
    tutorialCompleted_ = CDTMainState::getValueForKey(kTutorialCompletedKey) != 0;
    if (!tutorialStarted_) {
        // Every player meets the traders first through the guild's tutorial.
        tutorialStarted_ = true;
        CDTMainState::setValueForKey(kTutorialStartedKey, 1);
    }
    // The order matters from here: loadRequest needs the tutorial flags read above, and loadState
    // subtracts the elapsed time from these durations.
    enrouteDuration_ = durationParam("enroute_duration");
    requestDuration_ = durationParam("request_duration");
    loadRequest();
    loadState();
    initialized_ = true;
    engine::Director::shared().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this,
                                                             kUpdatePriority);
}

// What the trade ship's design offers: every pack of its trade bundles, in the order of their act
// numbers, gives its resource a weight and one more (amount, price) option.
void CTradersModel::loadDesign()
{
    tradeResources_.clear();
    const int shipId = ManagerObject::getObjectID(std::string("trade_ship"));
    if (shipId <= 0) engine::log("CTradersModel: the game has no trade ship; nothing to trade");
    std::map<int, int> bundles;
    ManagerObjectResBundles::fetchObjectResBundlesIDs(shipId, kObjectResBundleTrade, bundles);
    for (const auto& [act, bundleId] : bundles) {
        (void)act;
        const ResBundle& bundle = ManagerObjectResources::getResBundle(bundleId);
        for (unsigned i = 0; i < bundle.size(); ++i) {
            const ResPack& pack = bundle[i];
            TradeResource& resource = tradeResources_[pack.getResourceID()];
            resource.resourceId = pack.getResourceID();
            // The rate of the last pack read for a resource stands as its weight, while its
            // options add up. Two packs with rates 10 and 20 leave weight 20 and two options.
            resource.weight = pack.getRate();
            resource.options.emplace_back(pack.getResourceAmount(), pack.getResourceAmountDest());
        }
    }
    baseReward_ = ManagerObjectResBundles::getResBundle(shipId, kObjectResBundleDealRevenue, 1);
    // reward_ is the working copy: a departure replaces it with what was really paid, and the next
    // request sets it back to baseReward_.
    reward_ = baseReward_;
}

// The stored request. While the tutorial runs only its first crate counts.
void CTradersModel::loadRequest()
{
    packs_.clear();
    const int gold = resources().getGoldResourceID();
    size_t loadedCount = 0;
    for (int slot = 0; slot < kResourceSlots; ++slot) {
        const int id = readKey(slotKey("trade_resource%d_id", slot));
        if (id <= 0) continue;
        const int amount = readKey(slotKey("trade_resource%d_am", slot));
        const int price = readKey(slotKey("trade_resource%d_price", slot));
        // Crates are numbered across the slots, so slot 1 owns crates 3 to 5. Generated requests
        // fill slots from the front, which keeps an index in packs_ equal to the number in the
        // crate's key; setResPackLoaded relies on that.
        for (int pack = slot * kPacksPerResource; pack < (slot + 1) * kPacksPerResource; ++pack) {
            if (tutorialRunning() && !packs_.empty()) break;
            const bool loaded = readKey(slotKey("trade_pack%d_loaded", pack)) >= 1;
            packs_.push_back({id, amount, gold, price, loaded});
            loadedCount += loaded ? 1 : 0;
        }
    }
    allLoaded_ = loadedCount >= packs_.size();
}

// The stage and how much of it is left by the clock since it began.
void CTradersModel::loadState()
{
    const int stored = CDTMainState::getValueForKey(kStateKey);
    // A value outside the enum is not cast; the traders then count as never started, and
    // startTraders can begin the cycle afresh.
    if (stored < kTradersStateNeverStarted || stored > kTradersStateInPort) {
        engine::log("CTradersModel: unknown stored state %d, taken as never started", stored);
        state_ = kTradersStateNeverStarted;
        timer_ = 0;
        return;
    }
    state_ = static_cast<kTradersState>(stored);
    // Time spent with the game closed counts too. With 3600 seconds in port and 4000 elapsed the
    // timer is 0, and the first counting update switches the stage. The new stage then gets its
    // full duration, so a long absence moves the cycle on by one stage, not several.
    const double elapsed = getCurrentUnixTime() - CDTMainState::getValueForKey(kTimeKey);
    if (state_ == kTradersStateOnTheWay) timer_ = std::max(0.0, enrouteDuration_ - elapsed);
    if (state_ == kTradersStateInPort) timer_ = std::max(0.0, requestDuration_ - elapsed);
}

void CTradersModel::startTraders()
{
    initialize();
    if (state_ != kTradersStateNeverStarted) return;
    // Leaving the game during the tutorial takes the player back to before it.
    if (tutorialRunning()) db::makeSnapshot();
    // The request is drawn before the arrival is announced, so observers that fetch the crates
    // find the new ones.
    generateTradeRequest(tutorialRunning());
    onTradersArrived();
}

// Draws up to three different produced resources by weight, each with one of its options, and
// stores the request with every crate unloaded. The tutorial keeps only the first crate and gives
// the player its goods.
void CTradersModel::generateTradeRequest(bool tutorial)
{
    packs_.clear();
    allLoaded_ = false;
    // Only resources that are both in the ship's design and currently produced can be asked for.
    // The pointers stay valid because tradeResources_ is not changed while they are in use.
    const std::vector<int>& produced = resources().getProducedResourceIDs();
    std::vector<const TradeResource*> candidates;
    for (const auto& [id, resource] : tradeResources_) {
        if (std::find(produced.begin(), produced.end(), id) != produced.end())
            candidates.push_back(&resource);
    }
    const int gold = resources().getGoldResourceID();
    CDataBaseManager& database = *CDataBaseManager::shared();
    // One transaction covers all slots and the tutorial's goods, so the stored request is written
    // as a unit.
    database.beginTransaction();
    for (int slot = 0; slot < kResourceSlots; ++slot) {
        int id = 0, amount = 0, price = 0;
        std::vector<int> weights;
        long long sum = 0;
        for (const TradeResource* candidate : candidates) {
            weights.push_back(candidate->weight);
            sum += candidate->weight;
        }
        // With no candidates or no weight left, the slot keeps zeros. These are stored as well, to
        // overwrite what the previous request had there.
        if (sum > 0) {
            const uint32_t r = engine::Random::next32() % static_cast<uint32_t>(sum);
            const int chosen = pickWeighted(weights, r);
            if (chosen >= 0) {
                const TradeResource& resource = *candidates[chosen];
                if (!resource.options.empty()) {
                    const auto& option =
                        resource.options[engine::Random::next32() % resource.options.size()];
                    id = resource.resourceId;
                    amount = option.first;
                    price = option.second;
                }
                // The chosen resource leaves the list, so a later slot cannot draw it again.
                candidates.erase(candidates.begin() + chosen);
            }
        }
        if (tutorial && slot > 0) id = amount = price = 0;
        storeKey(slotKey("trade_resource%d_id", slot), id);
        storeKey(slotKey("trade_resource%d_am", slot), amount);
        storeKey(slotKey("trade_resource%d_price", slot), price);
        for (int pack = slot * kPacksPerResource; pack < (slot + 1) * kPacksPerResource; ++pack) {
            storeKey(slotKey("trade_pack%d_loaded", pack), 0);
            // The loaded flag above is cleared for every crate number, even for crates that are
            // not part of the request, so no old flag survives.
            if (id <= 0 || (tutorial && !packs_.empty())) continue;
            packs_.push_back({id, amount, gold, price, false});
            if (tutorial) resources().addResource(id, amount);
        }
    }
    database.commitTransaction();
    reward_ = baseReward_;
}

void CTradersModel::setState(kTradersState state, double timer)
{
    state_ = state;
    timer_ = timer;
    CDTMainState::setValueForKey(kStateKey, state);
    // The store keeps the moment the stage began, not the seconds left; loadState works the rest
    // out from it.
    CDTMainState::setValueForKey(kTimeKey, getCurrentUnixTime());
}

void CTradersModel::onTradersArrived()
{
    if (state_ == kTradersStateInPort) return;
    setState(kTradersStateInPort, requestDuration_);
    observers_.notify([](ITradersObserver* observer) { observer->onEventTradersArrived(); });
}

ResBundle CTradersModel::rollReward(const ResBundle& reward, const ResBundle& overage)
{
    ResBundle paid;
    paid.setMainResourceID(reward.getMainResourceID());
    for (unsigned i = 0; i < reward.size(); ++i) {
        const ResPack& pack = reward[i];
        // Only the part that fits is rolled for: a reward of 10 with 4 over leaves 6. A pack with
        // nothing left is dropped even when its roll wins.
        const int rest = pack.getResourceAmount() - overage.getResourceAmount(pack.getResourceID());
        const bool won = static_cast<int>(engine::Random::next32() % 100) <= pack.getRate();
        if (won && rest > 0)
            paid.addResource(ResPack(pack.getResourceID(), rest, 0, pack.getRate()));
    }
    return paid;
}

ResBundle CTradersModel::settleReward()
{
    // Measured before anything is added, since both the rolled part and the part sent to the
    // warehouse are cut from this one figure.
    const ResBundle overage = resources().getOverage(reward_);
    ResBundle paid = rollReward(reward_, overage);
    if (!overage.empty()) resources().addExtraResource(overage);
    return paid;
}

void CTradersModel::onTradersDeparted()
{
    if (state_ == kTradersStateOnTheWay) return;
    // Observers are told while the old state and crates still stand, and getReward() gives them
    // the amount actually paid. The new request must come last, because it replaces the crates and
    // resets reward_ and allLoaded_.
    reward_ = allLoaded_ ? settleReward() : ResBundle();
    observers_.notify([](ITradersObserver* observer) { observer->onEventTradersDeparted(); });
    resources().addResources(reward_);
    setState(kTradersStateOnTheWay, enrouteDuration_);
    generateTradeRequest(false);
}

void CTradersModel::setResPackLoaded(unsigned index)
{
    if (allLoaded_) return;
    if (index >= packs_.size()) {
        engine::log("CTradersModel: no trade pack %u of %zu to load", index, packs_.size());
        return;
    }
    packs_[index].loaded = true;
    storeKey(slotKey("trade_pack%d_loaded", static_cast<int>(index)), 1);
    // allLoaded_ is worked out after this call, so an observer hearing of the last crate still
    // gets false from isAllLoaded().
    observers_.notify(
        [index](ITradersObserver* observer) { observer->onEventTradePackLoaded(index); });
    allLoaded_ = std::all_of(packs_.begin(), packs_.end(),
                             [](const CTradePack& pack) { return pack.loaded; });
}

void CTradersModel::completeTradeRequest()
{
    if (state_ != kTradersStateInPort) return;
    onTradersDeparted();
}

void CTradersModel::accelerate()
{
    if (state_ == kTradersStateOnTheWay) onTradersArrived();
}

void CTradersModel::completeTutorial()
{
    tutorialCompleted_ = true;
    // Lets update() count again. timer_ stood still during the tutorial, so the current stage goes
    // on with the time it had.
    waitingForTutorial_ = false;
    CDTMainState::setValueForKey(kTutorialCompletedKey, 1);
    if (tutorialController_) tutorialController_->onEventTradersTutorialCompleted();
    db::removeSnapshot();
}

void CTradersModel::startTutorial()
{
    if (tutorialStarted_) CDTMainState::setValueForKey(kTutorialStartedKey, 1);
}

void CTradersModel::update(float)
{
    if (waitingForTutorial_ || state_ == kTradersStateNeverStarted) return;
    if (tutorialRunning()) {
        if (state_ == kTradersStateInPort && tutorialController_) {
            // Raised before the call, so the controller is started once and not on each frame.
            // Until a controller is registered this branch just tries again on the next frame.
            waitingForTutorial_ = true;
            tutorialController_->onEventTradersTutorialStarted();
        }
        return;
    }
    if (timer_ <= 0) {
        timer_ = 0;
        if (state_ == kTradersStateOnTheWay)
            onTradersArrived();
        else
            onTradersDeparted();
    }
    // A stage change above has already set a full duration, so the frame that switches also takes
    // its time from the new stage.
    timer_ -= Timer::getElapsedTime();
}
