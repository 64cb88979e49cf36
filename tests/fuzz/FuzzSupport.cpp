/*
 * Gives fuzz targets a scratch folder per process and a name-to-function list that fills before
 * main runs. A target clears the folder, writes its input there and hands the path to a reader; a
 * failed property ends in an abort.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/platform/FileUtils.h"

namespace fuzz {

const std::string& folder()
{
    static const std::string path = [] {
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("corvane-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        std::string text = made.string() + "/";
        // Set inside the one-time initialiser, so the engine's writable path changes only once
        // folder() has been called.
        engine::FileUtils::shared().setWritablePath(text);
        return text;
    }();
    return path;
}

std::string writeFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = folder() + name;
    // The temporary stream closes at the end of this statement, so the bytes can be read back once
    // the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void clearFolder()
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

namespace {
std::vector<std::pair<std::string, Target>>& targets()
{
    // Registrations run during static initialisation, in no fixed order across source files; a
    // function-local list exists whenever the first one arrives.
    static std::vector<std::pair<std::string, Target>> list;
    return list;
}
} // namespace

Registration::Registration(const char* name, Target target)
{
    targets().emplace_back(name, target);
}

Target find(const std::string& name)
{
    for (const auto& [known, target] : targets())
        if (known == name) return target;
    return nullptr;
}

Target only()
{
    if (targets().size() != 1) fail("a fuzzer is built from exactly one target");
    return targets().front().second;
}

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
