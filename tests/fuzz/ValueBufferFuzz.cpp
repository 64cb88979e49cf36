// Binary values as the key-value files hold them: any bytes read without a crash, and a value that
// reads whole writes back to bytes that read as the same value.
#include "FuzzSupport.h"

#include "core/data/Value.h"
#include "engine/base/ReleasePool.h"

CORVANE_FUZZ_TARGET("value_buffer")
{
    {
        CBufferReader reader(data, size);
        bool intact = false;
        CValue* value = CValue::ValueFromBuffer(&reader, &intact);
        fuzz::check(value != nullptr, "a value comes back for any bytes");
        if (intact) {
            CBufferWriter first;
            value->saveToBuffer(&first);
            CBufferReader again(first.data(), first.position());
            bool whole = false;
            CValue* copy = CValue::ValueFromBuffer(&again, &whole);
            fuzz::check(whole, "what a value writes reads whole");
            CBufferWriter second;
            copy->saveToBuffer(&second);
            fuzz::check(
                first.position() == second.position() &&
                    std::equal(first.data(), first.data() + first.position(), second.data()),
                "a value read back writes the same bytes");
        }
    }
    engine::ReleasePool::current().drain();
    return 0;
}
