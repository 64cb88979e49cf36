#pragma once

#include <string>

#include <json/value.h>

// Tolerant readers for JSON that came from outside: the server's answers and the parameters that
// callers hand in. A member that is missing or of the wrong kind reads as the fallback, so that no
// answer, however malformed, can throw out of the library.
namespace json {

const Json::Value& member(const Json::Value& object, const char* name);
int intMember(const Json::Value& object, const char* name, int fallback = 0);
bool boolMember(const Json::Value& object, const char* name, bool fallback = false);
std::string stringMember(const Json::Value& object, const char* name,
                         const std::string& fallback = {});
// Parses a text into value; false (and value null) for anything that is not JSON.
bool parse(const std::string& text, Json::Value& value);

} // namespace json
