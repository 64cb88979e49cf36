/*
 * Loads the bank's currency sales and store offers and picks the offers to show.
 * CDTInAppPurchaseActions keeps at most one running sale per currency, and saleRate() reads its
 * rate on each fetch, so ending a sale switches the offers without a reload. CDTInAppPurchases
 * keeps the offers by id with an index by bundle; its fetches filter by type and rate, then order
 * by priority. The sales must be loaded before a fetch, because until then both rates are 1.
 */
#include "core/tables/design/Bank.h"

#include <cstdio>

#include "core/common/GameFunctions.h"
#include "core/tables/base/Cells.h"

namespace {

constexpr int kStatusActive = 10;
// 23 * 3600 + 59 * 60 + 59: added to the start of a day, it gives that day's last second.
constexpr int kLastSecondOfDay = 86399;

// Types other than the two currencies have no sale and answer 1, the same rate as a currency
// without one.
int saleRate(kInAppType type)
{
    const auto& sales = CDTInAppPurchaseActions::shared();
    if (type == kInAppTypeCrystals) return sales.getGemsAction().rate;
    if (type == kInAppTypeGold) return sales.getGoldAction().rate;
    return 1;
}

// Ids keyed by a priority (a later offer at the same priority wins), in ascending priority.
void putInPriorityOrder(const std::map<int, int>& byPriority, std::vector<int>& out)
{
    // std::map iterates by ascending key, so priorities {5: id 12, 1: id 30} come out as 30, 12.
    for (const auto& [priority, id] : byPriority) out.push_back(id);
}

} // namespace

CDTInAppPurchaseActions::CDTInAppPurchaseActions()
    : CCBaseManager({"bank_tab",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"status_active", kCCDataType::kSmallInt},
                      {"name_admin", kCCDataType::kText},
                      {"d_begin", kCCDataType::kText},
                      {"d_end", kCCDataType::kText},
                      {"action_rate", kCCDataType::kInteger}},
                     seedPathFor("bank_tab"),
                     kContentType::kDesign,
                     true})
{
    link();
}

CDTInAppPurchaseActions& CDTInAppPurchaseActions::shared()
{
    return processWide<CDTInAppPurchaseActions>();
}

bool CDTInAppPurchaseActions::init()
{
    // Resetting first means that a failed select, or a table without a running sale, leaves both
    // currencies at rate 1 and inactive.
    gems_ = InAppSaleAction();
    gold_ = InAppSaleAction();
    Json::Value rows;
    if (!selectAll(rows)) return false;
    const int now = getCurrentUnixTime();
    for (const Json::Value& row : rows) {
        const std::string name = cell::getString(row, "name_admin");
        // Rows with any other name give null here and are skipped below.
        InAppSaleAction* sale = name == "hard" ? &gems_ : name == "soft" ? &gold_ : nullptr;
        if (!sale || cell::getInt(row, "status_active") != kStatusActive) continue;
        const int begin = static_cast<int>(timeFromDateString(cell::getString(row, "d_begin")));
        const int end =
            static_cast<int>(timeFromDateString(cell::getString(row, "d_end"))) + kLastSecondOfDay;
        // Both ends count. With begin at 1000 and the last day also starting at 1000, end is
        // 87399: a now of 87399 is still inside, 87400 is not. If several rows of one currency are
        // running, the last one read stays.
        if (end >= now && begin < end && now >= begin)
            *sale = {begin, end, cell::getInt(row, "action_rate"), true};
    }
    return true;
}

CDTInAppPurchases::CDTInAppPurchases()
    : CCBaseManager({"inapp",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"status_work", kCCDataType::kSmallInt},
                      {"name_img", kCCDataType::kText},
                      {"name_bundle", kCCDataType::kText},
                      {"am_buy_currency_hard", kCCDataType::kInteger},
                      {"am_buy_currency_soft", kCCDataType::kInteger},
                      {"am_bonus_currency_hard", kCCDataType::kInteger},
                      {"am_bonus_currency_soft", kCCDataType::kInteger},
                      {"ind_sticker", kCCDataType::kInteger},
                      {"action_rate", kCCDataType::kSmallInt},
                      {"action_rate_increase", kCCDataType::kInteger},
                      {"action_length", kCCDataType::kInteger},
                      {"price_real", kCCDataType::kFloat},
                      {"pay_currency", kCCDataType::kText},
                      {"priority_use", kCCDataType::kSmallInt},
                      {"priority_tab_main", kCCDataType::kSmallInt},
                      {"name_tab_work", kCCDataType::kText},
                      {"name_tab_main", kCCDataType::kText},
                      {"d_begin", kCCDataType::kText},
                      {"d_end", kCCDataType::kText},
                      {"repeat_period", kCCDataType::kInteger},
                      {"repeat_count", kCCDataType::kInteger},
                      {"user_level", kCCDataType::kInteger},
                      {"quest_rec_num", kCCDataType::kInteger}},
                     seedPathFor("inapp"),
                     kContentType::kDesign,
                     true})
{
    link();
}

CDTInAppPurchases& CDTInAppPurchases::shared()
{
    return processWide<CDTInAppPurchases>();
}

bool CDTInAppPurchases::init()
{
    offers_.clear();
    bundles_.clear();
    Json::Value rows;
    if (!selectAll(rows)) return false;
    for (const Json::Value& row : rows) {
        const int id = cell::getInt(row, "idx");
        // Starts as kInAppTypeNone with amount 0. A row with neither currency amount at 1 or more
        // keeps that, so the fetches for crystals, gold and the first page leave it out, while
        // getInApp() still finds it.
        CInApp offer;
        offer.setID(id);
        offer.setImageName(cell::getString(row, "name_img"));
        offer.setBundle(cell::getString(row, "name_bundle"));
        offer.setRealPrice(static_cast<float>(cell::getDouble(row, "price_real")));
        offer.setRealCurrency(cell::getString(row, "pay_currency"));
        // An offer of both currencies counts as a crystal offer.
        if (const int hard = cell::getInt(row, "am_buy_currency_hard"); hard >= 1) {
            offer.setType(kInAppTypeCrystals);
            offer.setAmount(hard);
            offer.setBonusAmount(cell::getInt(row, "am_bonus_currency_hard"));
        } else if (const int soft = cell::getInt(row, "am_buy_currency_soft"); soft >= 1) {
            offer.setType(kInAppTypeGold);
            offer.setAmount(soft);
            offer.setBonusAmount(cell::getInt(row, "am_bonus_currency_soft"));
        }
        offer.setStickerType(cell::getInt(row, "ind_sticker"));
        offer.setFlagMain(cell::getString(row, "name_tab_main") == "action");
        offer.setActionRate(cell::getInt(row, "action_rate"));
        offer.setPriorityUse(cell::getInt(row, "priority_use"));
        offer.setPriorityMain(cell::getInt(row, "priority_tab_main"));
        std::printf("inapp %s: priority_tab_main: %d\n", offer.getBundle().c_str(),
                    offer.getPriorityMain());
        // Reads the bundle before the offer is passed on by std::move. CInApp declares only copy
        // operations, so that is a copy today, but this order also holds if it gains a move. A
        // repeated bundle leads to the last row's id.
        bundles_[offer.getBundle()] = id;
        offers_[id] = std::move(offer);
    }
    return true;
}

const CInApp* CDTInAppPurchases::getInApp(int id) const
{
    const auto found = offers_.find(id);
    // The pointer aims into offers_ and is valid until init() clears the map.
    return found == offers_.end() ? nullptr : &found->second;
}

const CInApp* CDTInAppPurchases::getInApp(const std::string& bundle) const
{
    const auto found = bundles_.find(bundle);
    return found == bundles_.end() ? nullptr : getInApp(found->second);
}

bool CDTInAppPurchases::fetchInAppIDs(kInAppType type, std::vector<int>& out) const
{
    out.clear();
    const int rate = saleRate(type);
    std::map<int, int> byPriority;
    for (const auto& [id, offer] : offers_) {
        // While a crystal sale of rate 2 runs, only crystal offers with action_rate 2 pass. After
        // setGemsActionEnded() the rate is 1 and the rate-1 offers pass instead.
        if (offer.getType() == type && offer.getActionRate() == rate)
            byPriority[offer.getPriorityUse()] = id;
    }
    putInPriorityOrder(byPriority, out);
    // True even when nothing matched, so callers tell an empty page by out itself.
    return true;
}

bool CDTInAppPurchases::fetchMainInAppIDs(std::vector<int>& out) const
{
    out.clear();
    // One map serves both currencies, so a crystal and a gold offer with the same
    // priority_tab_main compete for one slot. offers_ runs in ascending id, so the higher id
    // stays.
    std::map<int, int> byPriority;
    for (const auto& [id, offer] : offers_) {
        // Needed because saleRate() answers 1 for kInAppTypeNone, which would let an offer without
        // a currency through at rate 1.
        const bool currency =
            offer.getType() == kInAppTypeCrystals || offer.getType() == kInAppTypeGold;
        // Each offer is held against its own currency's rate, so a crystal sale leaves the gold
        // offers of rate 1 on the page.
        if (offer.getFlagMain() && currency && offer.getActionRate() == saleRate(offer.getType()))
            byPriority[offer.getPriorityMain()] = id;
    }
    putInPriorityOrder(byPriority, out);
    return true;
}

bool CDTInAppPurchases::fetchInAppBundles(std::vector<std::string>& out) const
{
    for (const auto& [id, offer] : offers_) out.push_back(offer.getBundle());
    return !offers_.empty();
}
