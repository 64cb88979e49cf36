// JSON that the Java side hands to the game's callbacks, carried as values: any text becomes a
// value or nothing, and a value's JSON form reads back as the same value.
#include "FuzzSupport.h"

#include "core/data/Value.h"
#include "engine/base/ReleasePool.h"
#include "online/server/JsonRead.h"

CORVANE_FUZZ_TARGET("java_json")
{
    Json::Value json;
    if (json::parse(std::string(reinterpret_cast<const char*>(data), size), json)) {
        if (CValue* value = CValue::ValueFromJson(json)) {
            const std::string text = value->stringJsonRepresentation();
            Json::Value again;
            fuzz::check(json::parse(text, again), "a value's JSON form parses");
            CValue* copy = CValue::ValueFromJson(again);
            fuzz::check(copy && copy->stringJsonRepresentation() == text,
                        "a value's JSON form reads back as the same value");
        }
    }
    engine::ReleasePool::current().drain();
    return 0;
}
