/*
 * Turns JSON conditions and column maps into SQL text with "?" placeholders and a parallel list of
 * values to bind. where() looks up the column type of each condition member and has bindValue()
 * convert the value for it, with parseNumber() behind the string-to-number case. A member name
 * reaches the SQL only after it is found in the column map. createTable() spells types through
 * dataTypeToString(), and stringToDataType() searches that same function, so the type names live
 * in one switch.
 */
#include "core/tables/base/SqlText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <json/writer.h>

namespace {

// The number a string stands for, when the whole of it (spaces aside) is a decimal number.
bool parseNumber(const std::string& text, SqlValue& out)
{
    // Filters before strtod, which would also take "inf", "nan" and hex such as "0x10". "1e3"
    // passes and gives 1000.
    if (text.find_first_not_of("0123456789+-.eE \t") != std::string::npos) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Leftover text fails here: "12-3" stops at the '-'. So does overflow, since "1e999" parses to
    // infinity.
    if (*end != '\0' || !std::isfinite(number)) return false;
    // Whole numbers are bound as integers: "5.0" gives 5, while "5.5" stays a double. The bound
    // lies just under 2^63, about 9.22e18, so the cast cannot overflow.
    if (number == std::trunc(number) && std::fabs(number) < 9.2e18) {
        out = static_cast<long long>(number);
    } else {
        out = number;
    }
    return true;
}

} // namespace

namespace sqltext {

bool bindValue(const Json::Value& value, kCCDataType type, SqlValue& out)
{
    const bool text = type == kCCDataType::kText;
    switch (value.type()) {
    case Json::nullValue:
        // Null becomes the empty value of the column's kind, not an SQL null, so a "=?" comparison
        // still works on it.
        out = text ? SqlValue(std::string()) : SqlValue(0LL);
        return true;
    case Json::intValue:
        out = text ? SqlValue(std::to_string(value.asInt64())) : SqlValue(value.asInt64());
        return true;
    case Json::uintValue:
        out = text ? SqlValue(std::to_string(value.asUInt64()))
                   : SqlValue(static_cast<long long>(value.asUInt64()));
        return true;
    case Json::realValue:
        out = text ? SqlValue(Json::valueToString(value.asDouble())) : SqlValue(value.asDouble());
        return true;
    case Json::booleanValue:
        out = text ? SqlValue(std::string(value.asBool() ? "true" : "false"))
                   : SqlValue(value.asBool() ? 1LL : 0LL);
        return true;
    case Json::stringValue:
        if (text) {
            out = value.asString();
        } else if (!parseNumber(value.asString(), out)) {
            out = 0LL;
        }
        return true;
    default:
        return false;
    }
}

bool where(const Json::Value& condition, const ColumnMap& columns, std::string& sql,
           SqlParams& params)
{
    // A null, empty or non-object condition adds no clause and still succeeds, which leaves the
    // statement unrestricted.
    if (!condition.isObject() || condition.empty()) return true;
    std::string terms;
    for (const std::string& name : condition.getMemberNames()) {
        const auto column = columns.find(name);
        if (column == columns.end()) continue;
        const Json::Value& member = condition[name];
        std::string term;
        if (member.isArray()) {
            if (member.empty()) continue;
            term.push_back('(');
            // {"idx": [3, 7]} gives "(idx=? or idx=?)" with 3 and 7 appended. The parentheses keep
            // the alternatives together once " and " joins other terms.
            for (Json::ArrayIndex i = 0; i < member.size(); ++i) {
                SqlValue bound;
                if (!bindValue(member[i], column->second, bound)) return false;
                params.push_back(std::move(bound));
                if (i > 0) term += " or ";
                term += name + "=?";
            }
            term.push_back(')');
        } else {
            SqlValue bound;
            if (!bindValue(member, column->second, bound)) return false;
            params.push_back(std::move(bound));
            term.append(name).append("=?");
        }
        if (!terms.empty()) terms += " and ";
        terms += term;
    }
    // sql is written only here, so a failed bind leaves it untouched, though params may already
    // hold values from earlier terms.
    if (!terms.empty()) sql += " where " + terms;
    return true;
}

std::string createTable(const std::string& table, const ColumnMap& columns,
                        const std::string& primaryKey)
{
    std::string sql = "create table if not exists " + table + "(";
    bool first = true;
    for (const auto& [name, type] : columns) {
        if (!first) sql += ", ";
        first = false;
        sql += name + " " + dataTypeToString(type);
        // An empty primaryKey matches no named column, so the table is created without a key.
        if (name == primaryKey) sql += " primary key";
    }
    return sql + ");";
}

} // namespace sqltext

kCCDataType stringToDataType(const std::string& name)
{
    for (kCCDataType type :
         {kCCDataType::kInteger, kCCDataType::kSmallInt, kCCDataType::kFloat, kCCDataType::kText}) {
        if (name == dataTypeToString(type)) return type;
    }
    return kCCDataType::kNone;
}

const char* dataTypeToString(kCCDataType type)
{
    switch (type) {
    case kCCDataType::kInteger:
        return "integer";
    case kCCDataType::kSmallInt:
        return "smallint";
    case kCCDataType::kFloat:
        return "float";
    case kCCDataType::kText:
        return "text";
    default:
        return "none";
    }
}
