// Answers of the game server: any body parses or fails cleanly, and the tolerant readers that the
// clients use on it never throw, whatever kinds its members have.
#include "FuzzSupport.h"

#include "core/tables/base/Cells.h"
#include "online/server/JsonRead.h"

namespace {

void readAll(const Json::Value& value, int depth)
{
    if (depth > 64) return;
    json::intMember(value, "status_code");
    json::stringMember(value, "status_msg");
    json::boolMember(value, "is_exist");
    for (const char* column : {"idx", "name", "value", "status_work", "data"}) {
        cell::getInt(value, column);
        cell::getInt64(value, column);
        cell::getDouble(value, column);
        cell::getString(value, column);
    }
    if (value.isArray()) {
        for (const Json::Value& item : value) readAll(item, depth + 1);
    } else if (value.isObject()) {
        for (const std::string& name : value.getMemberNames())
            readAll(json::member(value, name.c_str()), depth + 1);
    }
}

} // namespace

CORVANE_FUZZ_TARGET("server_answer")
{
    Json::Value body;
    const bool parsed = json::parse(std::string(reinterpret_cast<const char*>(data), size), body);
    fuzz::check(parsed || body.isNull(), "a text that is no JSON gives null");
    readAll(body, 0);
    return 0;
}
