#pragma once

#include <string>

// The kinds of a table column, valued as stored in the schema descriptions.
enum class kCCDataType : int {
    kNone = 0,
    kInteger = 1,
    kSmallInt = 2,
    kFloat = 3,
    kText = 4,
};

// The kind whose SQL type name is exactly the given text ("integer", "smallint", "float",
// "text"), kNone for anything else. The database may report a type in upper case; callers
// lower-case it first.
kCCDataType stringToDataType(const std::string& name);
// The SQL type name of a kind, "none" for any other value.
const char* dataTypeToString(kCCDataType type);
