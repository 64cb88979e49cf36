#pragma once

#include <string>

#include <json/value.h>

#include "core/db/DataBaseManager.h"
#include "core/tables/base/BaseManager.h"

// The statements of the table base, written with "?" for every value. Each function appends the
// values it refers to, in order, to params; a value that has no column form (an array or an
// object) makes it answer false.
namespace sqltext {

// A JSON value as it is bound for a column of the given kind: a text column stores text; other
// columns store numbers, where a string counts by its number when it is one and as 0 otherwise.
bool bindValue(const Json::Value& value, kCCDataType type, SqlValue& out);

// " where ..." or "" when the condition has no terms.
bool where(const Json::Value& condition, const ColumnMap& columns, std::string& sql,
           SqlParams& params);

std::string createTable(const std::string& table, const ColumnMap& columns,
                        const std::string& primaryKey);

} // namespace sqltext
