// JSON that the Java side hands to the game's callbacks, carried as values: any text becomes a
// value or nothing, and a value's JSON form reads back as the same value. Java hands over valid
// UTF-8 only; the JSON writer replaces what is not, so only valid text must come back the same.
#include "FuzzSupport.h"

#include "core/data/Value.h"
#include "engine/base/ReleasePool.h"
#include "online/server/JsonRead.h"

namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool validUtf8(const uint8_t* data, size_t size)
{
    for (size_t i = 0; i < size;) {
        const uint8_t lead = data[i];
        size_t length = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xe0) == 0xc0) {
            length = 2;
            code = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            code = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > size) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((data[i + k] & 0xc0) != 0x80) return false;
            code = (code << 6) | (data[i + k] & 0x3f);
        }
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

} // namespace

CORVANE_FUZZ_TARGET("java_json")
{
    Json::Value json;
    if (json::parse(std::string(reinterpret_cast<const char*>(data), size), json)) {
        CValue* value = CValue::ValueFromJson(json);
        if (value && validUtf8(data, size)) {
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
