/*
 * Defines two statistics tables, one for crystal spendings and one for numbered game events. Both
 * take their common columns from statColumns and the matching values from attachStatColumns, so a
 * new shared metric concerns both helpers. Each logEvent builds a complete row and inserts it at
 * once, with no state held between calls.
 */
#include "core/tables/stats/StatTables.h"

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/stats/StatRow.h"

namespace {

constexpr kCCDataType kInt = kCCDataType::kInteger;
constexpr kCCDataType kText = kCCDataType::kText;

// Columns of every statistics row: its key, the moment and the player's metrics.
ColumnMap statColumns(ColumnMap own)
{
    // Assigned over the table's own columns, so a shared name passed in by a table loses its type
    // to the one set here.
    for (const char* name : {"idx", "t_event", "user_level", "am_currency_hard", "am_currency_soft",
                             "asess", "am_metric_resource", "am_resource_rate"})
        own[name] = kInt;
    own["event_idx"] = kCCDataType::kSmallInt;
    return own;
}

} // namespace

CDTStatExchange::CDTStatExchange()
    : CCBaseManager({"u_stat_exchange", "idx",
                     statColumns({{"location", kText},
                                  {"name_spend", kText},
                                  {"name_receive", kText},
                                  {"am_spend", kInt},
                                  {"am_receive", kInt},
                                  {"balance_spend", kInt},
                                  {"balance_receive", kInt},
                                  {"rec_type_idx", kInt},
                                  {"action_grade", kInt}}),
                     "", kContentType::kDesign, true})
{
    link();
}

CDTStatExchange& CDTStatExchange::shared()
{
    return processWide<CDTStatExchange>();
}

bool CDTStatExchange::init()
{
    // The rows are read and dropped and the result is not checked, so init reports success even
    // when the select fails.
    Json::Value rows;
    selectAll(rows);
    return true;
}

const char* CDTStatExchange::getLocationBySource(EExchangeSource source)
{
    // Indexed by the enum's value, so the order has to follow EExchangeSource: kResourceExchange
    // is 4 and finds "event_res_exchange". A new source needs its name at the same position.
    static const char* const kNames[] = {
        "event_upgrade",      "event_deal",        "event_repair",     "event_expedition",
        "event_res_exchange", "event_unlock_area", "event_clear_area", "event_invite_settler"};
    // As unsigned, a negative value turns into a very large one, so the single comparison below
    // catches both ends of the range.
    const auto index = static_cast<unsigned>(source);
    return index < std::size(kNames) ? kNames[index] : "";
}

void CDTStatExchange::logEvent(const SStatExchange& exchange)
{
    Json::Value row(Json::objectValue);
    attachStatColumns(row);
    row["name_spend"] = exchange.spendName;
    row["name_receive"] = exchange.receiveName;
    row["am_spend"] = exchange.spendAmount;
    row["am_receive"] = exchange.receiveAmount;
    row["location"] = exchange.location;
    row["balance_spend"] = exchange.balanceSpend;
    row["balance_receive"] = exchange.balanceReceive;
    row["event_idx"] = kEventNumber;
    // The source is stored as the id of the constant that bears its name, whereas the location
    // column above takes the caller's text unchanged.
    row["rec_type_idx"] = ManagerConstant::getConstantID(getLocationBySource(exchange.source));
    row["action_grade"] = exchange.actionGrade;
    insertData(row);
}

CDTStatGen::CDTStatGen()
    : CCBaseManager(
          {"u_stat_gen", "idx", statColumns({{"param1i", kInt}}), "", kContentType::kDesign, true})
{
    link();
}

CDTStatGen& CDTStatGen::shared()
{
    return processWide<CDTStatGen>();
}

bool CDTStatGen::init()
{
    Json::Value rows;
    selectAll(rows);
    return true;
}

void CDTStatGen::logEvent(int eventNumber, int value)
{
    Json::Value row(Json::objectValue);
    attachStatColumns(row);
    // Set after the shared columns; logEvent(400, 12) gives a row with event_idx 400 and param1i
    // 12.
    row["event_idx"] = eventNumber;
    row["param1i"] = value;
    insertData(row);
}
