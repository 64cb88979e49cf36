// The entry that libFuzzer calls, in a fuzzer built from one target.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzz::Target target = fuzz::only();
    return target(data, size);
}
