// Downloaded packs and resource archives: any bytes open or fail cleanly, and extraction never
// writes outside the folder it was given.
#include "FuzzSupport.h"

#include <filesystem>

#include "core/utils/ZipArchive.h"
#include "engine/platform/ZipReader.h"

namespace {

class Listener : public CUnzipListener
{
public:
    void progress(int, int) override {}
    void unzipEndSuccess() override { ++successes; }
    void unzipFail(const char*) override { ++failures; }
    int successes = 0;
    int failures = 0;
};

// The pack unpacks three folders down, so that a name that climbs out lands where it is seen.
const char* kInside = "a/b/c/";

// Answers whether every level above the destination holds only the way down (and the archive).
bool nothingOutside(const std::string& folder)
{
    std::string level = folder;
    for (const char* down : {"a", "b", "c", "pack"}) {
        for (const auto& entry : std::filesystem::directory_iterator(level)) {
            const std::string name = entry.path().filename().string();
            if (name != down && name != "pack.zip") return false;
        }
        level += std::string(down) + "/";
    }
    return true;
}

} // namespace

CORVANE_FUZZ_TARGET("zip")
{
    fuzz::clearFolder();
    const std::string path = fuzz::writeFile("pack.zip", data, size);
    if (auto reader = engine::ZipReader::open(path)) {
        std::string content;
        for (const std::string& name : reader->names()) {
            if (reader->size(name) > (1 << 20)) continue; // a bomb is no finding
            reader->read(name, content);
        }
    }
    CZipArchive archive;
    if (archive.unzipOpenFile(path)) {
        Listener listener;
        const std::string destination = fuzz::folder() + kInside + "pack/";
        std::filesystem::create_directories(destination);
        const bool done = archive.unzipFileTo(destination, true, &listener);
        archive.unzipCloseFile();
        fuzz::check(listener.successes + listener.failures == 1, "one report per extraction");
        fuzz::check(done == (listener.successes == 1), "the result agrees with the report");
        fuzz::check(nothingOutside(fuzz::folder()), "nothing is written outside the folder");
    }
    return 0;
}
