// Key-value files as found on disk: a damaged, cut or foreign file loads as something or as
// nothing, never crashes, and a save after it leaves a file that loads to the same values.
#include "FuzzSupport.h"

#include "core/data/DataStorage.h"
#include "engine/base/ReleasePool.h"

namespace {
const char* kKey = "fuzzing-key-text-0123456789";
const char* kName = "fuzz_storage.data";
} // namespace

CORVANE_FUZZ_TARGET("data_storage")
{
    fuzz::clearFolder();
    fuzz::writeFile(kName, data, size);
    {
        CBaseDataStorage storage(kKey, kName);
        const std::string before =
            CValue::ValueFromDictionary(storage.getDictionary())->stringJsonRepresentation();
        storage.setObject("fuzz", 1);
        fuzz::check(storage.save(), "a save succeeds");
        CBaseDataStorage reloaded(kKey, kName);
        fuzz::check(reloaded.intForKey("fuzz", 0) == 1, "the saved value loads");
        reloaded.getDictionary()->removeObjectForKey("fuzz");
        const std::string after =
            CValue::ValueFromDictionary(reloaded.getDictionary())->stringJsonRepresentation();
        fuzz::check(before == after, "what loaded survives a save");
    }
    engine::ReleasePool::current().drain();
    return 0;
}
