/*
 * Loads the resource kinds into maps by name and by id, then runs queries, amount changes, limits
 * and conversions on them. An amount change loads a ResourceState, bounds the new value by the
 * limit or by zero, saves it and then tells the listeners of that resource. The part that did not
 * fit or was missing goes back to the caller. The bundle versions apply the single-pack versions
 * to each pack, and a lowered limit sends its surplus through the same subtract and add steps.
 */
#include "core/tables/resources/ManagerResources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/db/DataBaseManager.h"
#include "core/tables/base/Cells.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/platform/FileUtils.h"

namespace {

ManagerResourcesState& states()
{
    return ManagerResourcesState::sharedManager();
}

// Runs op on each pack in order, also where the result is then dropped for being 0. An op that
// changes amounts therefore takes effect for the whole bundle, while the result lists just the
// remainders.
ResBundle keepPositive(const ResBundle& source, const std::function<ResPack(const ResPack&)>& op)
{
    ResBundle result;
    result.setMainResourceID(source.getMainResourceID());
    for (unsigned i = 0; i < source.size(); ++i) {
        const ResPack pack = op(source[i]);
        if (pack.getResourceAmount() > 0) result.addResource(pack);
    }
    return result;
}

int roundedQuotient(double crystals, double rate)
{
    return static_cast<int>(std::round(static_cast<float>(crystals / rate)));
}

} // namespace

ManagerResources::ManagerResources()
    : CCBaseManager({"resource",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"status_work", kCCDataType::kSmallInt},
                      {"rec_type_idx", kCCDataType::kInteger},
                      {"name_admin", kCCDataType::kText},
                      {"priority_use", kCCDataType::kInteger},
                      {"locale_key_idx", kCCDataType::kInteger},
                      {"rate_crystal", kCCDataType::kFloat},
                      {"event_idx", kCCDataType::kInteger}},
                     seedPathFor("resource"),
                     kContentType::kDesign,
                     true})
{
    link();
}

ManagerResources& ManagerResources::sharedManager()
{
    return processWide<ManagerResources>();
}

bool ManagerResources::init()
{
    // A reload also drops the listeners and puts every limit back to its starting value, so
    // registrations and limits have to be made again afterwards.
    ids_.clear();
    infos_.clear();
    listeners_.clear();
    localProduction_.clear();
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;

    std::vector<std::string> filter;
    for (const engine::Value& name :
         engine::FileUtils::shared().getValueVectorFromFile("configs/actual_res_list.plist"))
        filter.push_back(name.asString());
    // The binary search below needs sorted names. An empty list switches the filter off and lets
    // all names through.
    std::sort(filter.begin(), filter.end());

    const std::pair<const char*, kResourceType> kinds[] = {
        {"dynamic_resource", kResourceTypeProduced}, {"produced_resource", kResourceTypeProduced},
        {"static_resource", kResourceTypeStatic},    {"military_resource", kResourceTypeMilitary},
        {"event_resource", kResourceTypeEvent},      {"artefact_resource", kResourceTypeArtefact},
        {"ranking_resource", kResourceTypeRanking},
    };
    for (const auto& [name, kind] : kinds) {
        // A name without a positive constant id adds no kind, and rows whose type has no kind are
        // skipped below.
        const int id = ManagerConstant::getConstantID(name);
        if (id > 0) kinds_[id] = kind;
    }

    for (const Json::Value& row : rows) {
        ResourceInfo info;
        info.id = cell::getInt(row, "idx");
        info.typeId = cell::getInt(row, "rec_type_idx");
        info.nameAdmin = cell::getString(row, "name_admin");
        const auto kind = kinds_.find(info.typeId);
        if (kind == kinds_.end() || info.nameAdmin.empty()) continue;
        if (!filter.empty() && !std::binary_search(filter.begin(), filter.end(), info.nameAdmin))
            continue;
        info.type = kind->second;
        info.priority = cell::getInt(row, "priority_use");
        info.crystalRate = static_cast<float>(cell::getDouble(row, "rate_crystal"));
        info.localeKeyId = cell::getInt(row, "locale_key_idx");
        info.eventId = cell::getInt(row, "event_idx");
        // Produced and military resources start with a limit of 0, so addResource() hands back the
        // whole amount until a limit is set. The other kinds start unlimited.
        const bool storedInBuildings =
            info.type == kResourceTypeProduced || info.type == kResourceTypeMilitary;
        info.limit = storedInBuildings ? 0 : kUnlimitedResource;
        ids_[info.nameAdmin] = info.id;
        infos_[info.id] = info;
    }

    // The numbers must run without a gap from local_production_01, since the first missing
    // parameter ends the loop: with 01, 02 and 04 defined, 04 is not reached. A parameter that is
    // not a string is passed over without ending it.
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "local_production_%02d", n);
        const CParam* param = ManagerMainParam::getParam("resources", name);
        if (!param) break;
        if (param->getType() != kParamTypeString) continue;
        const int id = getResourceID(param->getValue());
        if (id > 0) localProduction_.push_back(id);
    }
    return true;
}

// --- look-ups

const ResourceInfo* ManagerResources::getResourceInfo(int id) const
{
    const auto found = infos_.find(id);
    return found == infos_.end() ? nullptr : &found->second;
}

ResourceInfo* ManagerResources::findInfo(int id)
{
    const auto found = infos_.find(id);
    return found == infos_.end() ? nullptr : &found->second;
}

const ResourceInfo* ManagerResources::getResourceInfo(const std::string& adminName) const
{
    return getResourceInfo(getResourceID(adminName));
}

int ManagerResources::getResourceID(const std::string& adminName) const
{
    const auto found = ids_.find(adminName);
    return found == ids_.end() ? 0 : found->second;
}

const std::string& ManagerResources::getResourceAdminName(int id) const
{
    // Static because the method returns a reference, which has to outlive the call.
    static const std::string kNone;
    const ResourceInfo* info = getResourceInfo(id);
    return info ? info->nameAdmin : kNone;
}

// Looks the name up until it is found once, then answers from the cache. A failed look-up leaves 0
// there, so a call made before the table is loaded does not block later ones.
int ManagerResources::namedID(int& cache, const char* name)
{
    if (cache <= 0) cache = getResourceID(name);
    return cache;
}

int ManagerResources::getTimeResourceID()
{
    return namedID(timeId_, "time");
}
int ManagerResources::getCrystalResourceID()
{
    return namedID(crystalId_, "crystal");
}
int ManagerResources::getMemberResourceID()
{
    return namedID(memberId_, "member");
}
int ManagerResources::getGoodResourceID()
{
    return namedID(goodId_, "good");
}
int ManagerResources::getXPResourceID()
{
    return namedID(xpId_, "xp");
}
int ManagerResources::getGoldResourceID()
{
    return namedID(goldId_, "gold");
}

bool ManagerResources::isCurrency(int id)
{
    // The check for a positive id matters because an unknown name resolves to 0; without it, id 0
    // would pass as a currency whenever gold or crystal is not loaded.
    return id > 0 && (id == getGoldResourceID() || id == getCrystalResourceID());
}

kResourceType ManagerResources::typeOf(int id) const
{
    const ResourceInfo* info = getResourceInfo(id);
    return info ? info->type : kResourceTypeNone;
}

bool ManagerResources::isConsumableResource(int id) const
{
    const ResourceInfo* info = getResourceInfo(id);
    return info && info->type != kResourceTypeStatic;
}

bool ManagerResources::checkResourceType(int id, int typeId) const
{
    const ResourceInfo* info = getResourceInfo(id);
    return info && info->typeId == typeId;
}

// Produced resources need a stored state with production switched on; a resource of another kind
// is available as soon as its record is loaded.
bool ManagerResources::resourceAvailable(int id) const
{
    const ResourceInfo* info = getResourceInfo(id);
    if (!info) return false;
    if (info->type != kResourceTypeProduced) return true;
    ResourceState state(id);
    return states().loadResourceState(state) && state.getProductionState() > 0;
}

// Both priority bounds are inclusive: 2 and 4 select priorities 2, 3 and 4. The results come in id
// order, not by priority, and point into infos_, so they must not be kept across init().
bool ManagerResources::selectResourcesByType(kResourceType type,
                                             std::vector<const ResourceInfo*>& out,
                                             int lowestPriority, int highestPriority) const
{
    out.clear();
    for (const auto& [id, info] : infos_) {
        if (info.type == type && info.priority >= lowestPriority &&
            info.priority <= highestPriority)
            out.push_back(&info);
    }
    return !out.empty();
}

void ManagerResources::sortByPriority(const std::vector<int>& ids, std::vector<int>& out) const
{
    out = ids;
    auto priority = [this](int id) {
        const ResourceInfo* info = getResourceInfo(id);
        // An unknown id gets the unlimited value as its priority and so sorts behind ids with
        // smaller ones. The stable sort keeps the given order among equals.
        return info ? info->priority : kUnlimitedResource;
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](int a, int b) { return priority(a) < priority(b); });
}

const std::vector<int>& ManagerResources::getProducedResourceIDs() const
{
    return states().getProducedResourceIDs();
}

// --- amounts

int ManagerResources::getAmount(int id) const
{
    ResourceState state(id);
    // A resource without a stored state counts as 0 held, which makes the full amount a shortage
    // in getShortage().
    return states().loadResourceState(state) ? state.getAmount() : 0;
}

int ManagerResources::getExtraAmount(int id) const
{
    ResourceState state(id);
    return states().loadResourceState(state) ? state.getExtraAmount() : 0;
}

ResPack ManagerResources::getShortage(int id, int amount) const
{
    const int held = getAmount(id);
    // With 30 held, asking for 50 gives a shortage of 20 and asking for 30 gives 0.
    return ResPack(id, held < amount ? amount - held : 0);
}

ResPack ManagerResources::getShortage(const ResPack& pack) const
{
    return getShortage(pack.getResourceID(), pack.getResourceAmount());
}

ResBundle ManagerResources::getShortage(const ResBundle& bundle) const
{
    return keepPositive(bundle, [this](const ResPack& p) { return getShortage(p); });
}

ResPack ManagerResources::getOverage(int id, int amount) const
{
    const ResourceInfo* info = getResourceInfo(id);
    if (!info || info->limit == kUnlimitedResource) return ResPack(id, 0);
    // With a limit of 100 and 80 held the room is 20, so an amount of 50 has an overage of 30. If
    // more than the limit is held, the room is 0 and the whole amount is overage.
    const int room = std::max(0, info->limit - getAmount(id));
    return ResPack(id, amount > room ? amount - room : 0);
}

ResPack ManagerResources::getOverage(const ResPack& pack) const
{
    return getOverage(pack.getResourceID(), pack.getResourceAmount());
}

ResBundle ManagerResources::getOverage(const ResBundle& bundle) const
{
    return keepPositive(bundle, [this](const ResPack& p) { return getOverage(p); });
}

ResPack ManagerResources::addResource(int id, int amount)
{
    ResPack rest(id, 0);
    const ResourceInfo* info = getResourceInfo(id);
    // Unknown and static resources store nothing, yet the returned rest is 0, so a rest of 0 alone
    // does not prove that the amount was credited.
    if (!info || info->type == kResourceTypeStatic) return rest;
    ResourceState state(id);
    // The result is not checked on purpose of the flow: without a stored state the new
    // ResourceState serves as the starting point and is saved below.
    states().loadResourceState(state);
    const int old = state.getAmount();
    int add = amount;
    if (info->limit != kUnlimitedResource) {
        // With a limit of 100 and 80 held, adding 50 stores 100 and returns 30. Keeping the room
        // at 0 or more means that a stock of 120 stays at 120 instead of being cut by an addition.
        const int room = std::max(0, info->limit - old);
        if (add > room) {
            rest.setResourceAmount(add - room);
            add = room;
        }
    }
    state.setAmount(old + add);
    states().saveResourceState(state);
    // Listeners are told after the save, so a listener that queries the amount already reads the
    // new one.
    tellAmount(id, state.getAmount(), old);
    return rest;
}

ResBundle ManagerResources::addResources(const ResBundle& bundle)
{
    // The batch lives until the returned bundle is built, so the writes of all packs fall within
    // it.
    db::Transaction batch;
    return keepPositive(bundle, [this](const ResPack& p) { return addResource(p); });
}

// Takes what is there even if it is not enough: with 30 held, subtracting 50 stores 0 and returns
// 20. A caller that wants all or nothing has to ask getShortage() first. For an unknown or static
// resource nothing is taken and the missing part is 0.
ResPack ManagerResources::subtractResource(int id, int amount)
{
    ResPack missing(id, 0);
    if (!isConsumableResource(id)) return missing;
    ResourceState state(id);
    if (!states().loadResourceState(state)) {
        // Without a stored state the whole amount is missing, and there is nothing to save or to
        // tell listeners.
        missing.setResourceAmount(amount);
        return missing;
    }
    const int old = state.getAmount();
    if (old < amount) {
        missing.setResourceAmount(amount - old);
        state.setAmount(0);
    } else {
        state.setAmount(old - amount);
    }
    states().saveResourceState(state);
    tellAmount(id, state.getAmount(), old);
    return missing;
}

ResBundle ManagerResources::subtractResources(const ResBundle& bundle)
{
    db::Transaction batch;
    return keepPositive(bundle, [this](const ResPack& p) { return subtractResource(p); });
}

void ManagerResources::addExtraResource(int id, int amount)
{
    ResourceState state(id);
    if (id <= 0) return;
    states().loadResourceState(state);
    // A negative amount lowers the extra stock, but not below 0: 10 with -15 gives 0. Listeners
    // are not told, as they follow the regular amount and the limit.
    state.setExtraAmount(std::max(0, state.getExtraAmount() + amount));
    states().saveResourceState(state);
}

void ManagerResources::addExtraResource(const ResBundle& bundle)
{
    db::Transaction batch;
    for (unsigned i = 0; i < bundle.size(); ++i) addExtraResource(bundle[i]);
}

// Returns the extra amount that remains, not the part that moved. With a limit of 100, 70 held and
// 50 extra, the room is 30, so 20 is saved and returned and the caller has 30 to credit. The
// regular amount is not changed here.
int ManagerResources::useExtraResource(int id)
{
    const ResourceInfo* info = getResourceInfo(id);
    ResourceState state(id);
    if (!info || !states().loadResourceState(state)) return 0;
    const int limit = info->limit > 0 ? info->limit : kUnlimitedResource;
    const long long room = static_cast<long long>(limit) - state.getAmount();
    if (room <= 0) return state.getExtraAmount();
    // The cast to int cannot lose digits, because it is reached only when the room is no larger
    // than the extra amount.
    const int extra =
        room > state.getExtraAmount() ? 0 : state.getExtraAmount() - static_cast<int>(room);
    state.setExtraAmount(extra);
    states().saveResourceState(state);
    return extra;
}

void ManagerResources::setProductionActive(int id, bool active)
{
    if (getResourceInfo(id)) states().setProductionActive(id, active);
}

// --- limits

void ManagerResources::moveExcessToExtra(ResourceInfo& info)
{
    const int held = getAmount(info.id);
    if (held <= info.limit) return;
    db::Transaction batch;
    // The excess is fixed before the subtraction changes the held amount. With 100 held and a new
    // limit of 60, 40 moves to the extra amount and the sum of both stays the same. The new limit
    // must already be in info when this runs.
    const int excess = held - info.limit;
    subtractResource(info.id, excess);
    addExtraResource(info.id, excess);
}

void ManagerResources::increaseResourceLimit(int id, int delta)
{
    ResourceInfo* info = findInfo(id);
    if (!info) return;
    // The sum is formed in 64 bits and then clamped, so raising a limit that is already unlimited
    // leaves it unlimited instead of overflowing. Extra amounts stay parked here;
    // useExtraResource() is the step that draws on them.
    const long long raised = static_cast<long long>(info->limit) + delta;
    info->limit = static_cast<int>(std::clamp<long long>(raised, 0, kUnlimitedResource));
    tellLimit(id, info->limit);
}

void ManagerResources::decreaseResourceLimit(int id, int delta)
{
    ResourceInfo* info = findInfo(id);
    if (!info) return;
    // The limit is stored before the excess is moved, since moveExcessToExtra() compares against
    // it. Listeners hear of a changed amount first and of the limit afterwards.
    info->limit = std::max(0, info->limit - delta);
    moveExcessToExtra(*info);
    tellLimit(id, info->limit);
}

void ManagerResources::setResourceLimit(int id, int limit)
{
    ResourceInfo* info = findInfo(id);
    if (!info) return;
    // Compared before the old limit is overwritten. Only a lowered limit can create new excess, so
    // a raised one skips the move.
    const bool lowered = limit < info->limit;
    info->limit = limit;
    if (lowered) moveExcessToExtra(*info);
    tellLimit(id, info->limit);
}

// --- conversions

float ManagerResources::resourceToCrystals(int id, int amount) const
{
    const ResourceInfo* info = getResourceInfo(id);
    // The rate is the crystal value of one unit: 200 units at 0.05 are worth 10 crystals. An
    // unknown resource is worth 0.
    return info ? static_cast<float>(amount * info->crystalRate) : 0.f;
}

float ManagerResources::resourcesToCrystals(const ResBundle& bundle) const
{
    float sum = 0;
    for (unsigned i = 0; i < bundle.size(); ++i) sum += resourceToCrystals(bundle[i]);
    return sum;
}

int ManagerResources::crystalsToTime(float crystals)
{
    const ResourceInfo* time = getResourceInfo(getTimeResourceID());
    // Divides by the crystal value of one unit of time: 10 crystals at 0.05 give 200. The result
    // is 0 when the resource is not loaded or has no rate.
    return time && time->crystalRate != 0 ? roundedQuotient(crystals, time->crystalRate) : 0;
}

int ManagerResources::crystalsToGold(float crystals)
{
    const ResourceInfo* gold = getResourceInfo(getGoldResourceID());
    return gold && gold->crystalRate != 0 ? roundedQuotient(crystals, gold->crystalRate) : 0;
}

float ManagerResources::resourceToGold(int id, int amount)
{
    // Goes through crystals and multiplies by the gold for one crystal, which is a whole number:
    // at a gold rate of 0.3, 3.33 is rounded to 3, so a value of 10 crystals gives 30 gold.
    return resourceToCrystals(id, amount) * static_cast<float>(crystalsToGold(1));
}

float ManagerResources::resourcesToGold(const ResBundle& bundle)
{
    float sum = 0;
    for (unsigned i = 0; i < bundle.size(); ++i) sum += resourceToGold(bundle[i]);
    return sum;
}

float ManagerResources::goldToResource(int id, float gold)
{
    const ResourceInfo* info = getResourceInfo(id);
    const ResourceInfo* goldInfo = getResourceInfo(getGoldResourceID());
    // The resource's rate is the divisor below, so a rate of 0 or less ends here with 0. Otherwise
    // fractions are kept: 10 gold at a rate of 0.5 buy 20 units of a resource rated 0.25.
    if (!info || info->crystalRate <= 0 || !goldInfo) return 0;
    return static_cast<float>(gold * goldInfo->crystalRate / info->crystalRate);
}

// --- listeners

void ManagerResources::addListener(IResourcesListener* listener, int id)
{
    listeners_[id].add(listener);
}

void ManagerResources::addListener(IResourcesListener* listener, const ResBundle& bundle)
{
    for (int id : bundle.resourceIds()) addListener(listener, id);
}

void ManagerResources::removeListener(IResourcesListener* listener)
{
    // Goes through the lists of all resources, so a listener registered for a whole bundle is
    // removed with one call.
    for (auto& [id, list] : listeners_) list.remove(listener);
}

void ManagerResources::removeListener(IResourcesListener* listener, int id)
{
    const auto found = listeners_.find(id);
    if (found != listeners_.end()) found->second.remove(listener);
}

void ManagerResources::tellAmount(int id, int amount, int oldAmount)
{
    const auto found = listeners_.find(id);
    if (found == listeners_.end()) return;
    // The walk uses a copy, so a listener may register or unregister others during the call. The
    // check against the live list skips those removed in the meantime, and one added during the
    // walk first hears of the next change.
    const ObserverList<IResourcesListener> list = found->second;
    list.notify([&](IResourcesListener* l) {
        if (listeners_[id].contains(l)) l->onResourceAmountChanged(id, amount, oldAmount);
    });
}

void ManagerResources::tellLimit(int id, int limit)
{
    const auto found = listeners_.find(id);
    if (found == listeners_.end()) return;
    // Copied for the same reason as in tellAmount(). The new limit is already stored, so listeners
    // can query it from here.
    const ObserverList<IResourcesListener> list = found->second;
    list.notify([&](IResourcesListener* l) {
        if (listeners_[id].contains(l)) l->onResourceLimitChanged(id, limit);
    });
}

bool resourcesBundlesEqual(const ResBundle& a, const ResBundle& b)
{
    // Only the ids of a are walked below, so without this check a bundle b with one more resource
    // would pass as equal.
    if (a.size() != b.size()) return false;
    for (int id : a.resourceIds())
        if (!b.hasResource(id) || a.getResourceAmount(id) != b.getResourceAmount(id)) return false;
    return true;
}
