/*
 * Converts a JSON cell to the C++ type a caller wants by switching on the type it holds, because
 * jsoncpp's own asInt or asDouble throws on text. The lookup yields a shared null for a missing
 * cell, which the converters' default branches turn into 0 or an empty string.
 */
#include "core/tables/base/Cells.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <json/writer.h>

namespace cell {

const Json::Value& get(const Json::Value& row, const std::string& column)
{
    // jsoncpp's find asserts on an array or a scalar, so the type is checked first.
    if (!row.isObject()) return Json::Value::nullSingleton();
    const Json::Value* found = row.find(column.data(), column.data() + column.size());
    return found ? *found : Json::Value::nullSingleton();
}

long long toInt64(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue:
        return value.asInt64();
    case Json::uintValue:
        return static_cast<long long>(value.asUInt64());
    case Json::realValue: {
        // A number beyond 64 bits (a server may send one) counts as the nearest that fits.
        const double real = value.asDouble();
        // NaN fails both range comparisons below and would reach the cast, which is undefined for
        // it.
        if (std::isnan(real)) return 0;
        if (real >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
        if (real <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
        return static_cast<long long>(real);
    }
    case Json::booleanValue:
        return value.asBool() ? 1 : 0;
    case Json::stringValue:
        // Parsing stops at the first character that is no digit: "12 pcs" gives 12, "3.9" gives 3,
        // "" gives 0.
        return std::strtoll(value.asCString(), nullptr, 10);
    default:
        return 0;
    }
}

int toInt(const Json::Value& value)
{
    if (value.isString()) return static_cast<int>(std::strtol(value.asCString(), nullptr, 10));
    return static_cast<int>(toInt64(value));
}

double toDouble(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        return value.asDouble();
    case Json::booleanValue:
        return value.asBool() ? 1.0 : 0.0;
    case Json::stringValue:
        return std::strtod(value.asCString(), nullptr);
    default:
        return 0.0;
    }
}

std::string toString(const Json::Value& value)
{
    switch (value.type()) {
    case Json::stringValue:
        return value.asString();
    case Json::intValue:
        return std::to_string(value.asInt64());
    case Json::uintValue:
        return std::to_string(value.asUInt64());
    case Json::realValue:
        return Json::valueToString(value.asDouble());
    case Json::booleanValue:
        // Digits, not "true", so that toInt64 reads the text back as the same 1 or 0.
        return value.asBool() ? "1" : "0";
    default:
        return "";
    }
}

} // namespace cell
