#include "online/server/JsonRead.h"

#include <climits>
#include <memory>

#include <json/reader.h>

namespace json {

const Json::Value& member(const Json::Value& object, const char* name)
{
    static const Json::Value none;
    if (!object.isObject()) return none;
    const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
    return found ? *found : none;
}

int intMember(const Json::Value& object, const char* name, int fallback)
{
    const Json::Value& value = member(object, name);
    if (value.isInt()) return value.asInt();
    if (value.isDouble()) {
        double real = value.asDouble();
        if (real >= INT_MIN && real <= INT_MAX) return static_cast<int>(real);
    }
    if (value.isString()) {
        // Some servers quote their numbers; only a whole decimal text counts.
        const std::string text = value.asString();
        char* end = nullptr;
        long parsed = std::strtol(text.c_str(), &end, 10);
        if (!text.empty() && end && *end == '\0' && parsed >= INT_MIN && parsed <= INT_MAX)
            return static_cast<int>(parsed);
    }
    return fallback;
}

bool boolMember(const Json::Value& object, const char* name, bool fallback)
{
    const Json::Value& value = member(object, name);
    if (value.isBool()) return value.asBool();
    if (value.isIntegral()) return value.asLargestInt() != 0;
    return fallback;
}

std::string stringMember(const Json::Value& object, const char* name, const std::string& fallback)
{
    const Json::Value& value = member(object, name);
    return value.isString() ? value.asString() : fallback;
}

bool parse(const std::string& text, Json::Value& value)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    value = Json::Value();
    if (text.empty()) return false;
    // The reader throws rather than fail on some texts (nesting beyond its stack limit): those
    // are no JSON either, and nothing may throw out of the library.
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &value, nullptr);
    } catch (const Json::Exception&) {
        parsed = false;
    }
    if (!parsed) value = Json::Value();
    return parsed;
}

} // namespace json
