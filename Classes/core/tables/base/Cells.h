#pragma once

#include <string>

#include <json/value.h>

// Reads the cells of a row as the database or a server package hands them over. A cell may come
// as a number, as text (a NULL cell is ""), as a boolean or not at all; each reader takes any of
// these and never throws: text counts by its leading number, and anything else is 0 or "".
namespace cell {

// The member of a row, or null when the row is no object or lacks it.
const Json::Value& get(const Json::Value& row, const std::string& column);

long long toInt64(const Json::Value& value);
int toInt(const Json::Value& value);
double toDouble(const Json::Value& value);
std::string toString(const Json::Value& value);

inline int getInt(const Json::Value& row, const std::string& column)
{
    return toInt(get(row, column));
}
inline long long getInt64(const Json::Value& row, const std::string& column)
{
    return toInt64(get(row, column));
}
inline double getDouble(const Json::Value& row, const std::string& column)
{
    return toDouble(get(row, column));
}
inline std::string getString(const Json::Value& row, const std::string& column)
{
    return toString(get(row, column));
}

} // namespace cell
