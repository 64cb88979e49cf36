#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// What the readers under test share: a writable folder of their own (for the readers that take
// a file) and a plain check that stops the run with a message when a property fails.
namespace fuzz {

// The folder, ending in "/", made on first use and set as the game's writable folder.
const std::string& folder();
// Writes the bytes to a file of the folder and answers its full path.
std::string writeFile(const std::string& name, const uint8_t* data, size_t size);
// Removes everything inside the folder.
void clearFolder();

[[noreturn]] void fail(const char* what);
inline void check(bool holds, const char* what)
{
    if (!holds) fail(what);
}

} // namespace fuzz

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

// Targets register under their name: a fuzzer is built from one of them, the replay test runs
// them all over the kept cases.
struct Registration
{
    Registration(const char* name, Target target);
};
Target find(const std::string& name);
// The only target of a fuzzer's build.
Target only();

} // namespace fuzz

#define CORVANE_FUZZ_TARGET(name)                                                                  \
    static int fuzzTarget(const uint8_t* data, size_t size);                                       \
    static const fuzz::Registration fuzzRegistration(name, &fuzzTarget);                           \
    static int fuzzTarget(const uint8_t* data, size_t size)
