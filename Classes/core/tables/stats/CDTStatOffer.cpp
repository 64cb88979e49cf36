/*
 * Writes offer events as rows of "u_stat_offer" through one shared table object. A call builds a
 * JSON row, takes the time and the player's metrics from attachStatColumns, adds the offer's own
 * values and inserts the result. Nothing is remembered between calls.
 */
#include "core/tables/stats/CDTStatOffer.h"

#include "core/tables/stats/StatRow.h"
#include "core/utils/Singleton.h"

namespace {

// Offer rows come from the offer screens, whose call place is 10.
constexpr int kOfferCallPlace = 10;

} // namespace

CDTStatOffer& CDTStatOffer::shared()
{
    return processWide<CDTStatOffer>();
}

CDTStatOffer::CDTStatOffer()
    : CCBaseManager({"u_stat_offer",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"t_event", kCCDataType::kInteger},
                      {"user_level", kCCDataType::kInteger},
                      {"am_currency_hard", kCCDataType::kInteger},
                      {"am_currency_soft", kCCDataType::kInteger},
                      {"event_idx", kCCDataType::kSmallInt},
                      {"call_place", kCCDataType::kSmallInt},
                      {"site_idx", kCCDataType::kSmallInt},
                      {"am_revenue", kCCDataType::kSmallInt},
                      {"asess", kCCDataType::kInteger},
                      {"am_metric_resource", kCCDataType::kInteger},
                      {"am_resource_rate", kCCDataType::kInteger}},
                     "",
                     kContentType::kDesign,
                     true})
{
    link();
}

void CDTStatOffer::logEvent(int eventNumber, int sourceKind, int amount)
{
    Json::Value row(Json::objectValue);
    // Attached first, so the values assigned below win over a shared column of the same name. The
    // names are those declared in the constructor; a renamed column has to change in both places.
    attachStatColumns(row);
    row["event_idx"] = eventNumber;
    row["call_place"] = kOfferCallPlace;
    row["site_idx"] = sourceKind;
    row["am_revenue"] = amount;
    insertData(row);
}
