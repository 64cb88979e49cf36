#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One line of diagnostics, printf-style, to stderr behind the log tag ("engine" until the
// application sets its own). A line ends with a newline whether or not the format gave one.
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

void setLogTag(std::string tag);

// Where log lines go instead of stderr; tests capture them to count the lines a fault produced.
// An empty function restores stderr. The sink gets each line without its tag or newline.
void setLogSink(std::function<void(std::string_view line)> sink);

// Things the game asked for and did not get. Each subsystem records its own kind; a scenario reads
// the lists and fails on anything in them. A name is recorded once until it is taken.
enum class MissingKind { kFile, kText };

void recordMissing(MissingKind kind, std::string_view name);
// The names recorded since the last call, in the order they were first missed.
std::vector<std::string> takeMissing(MissingKind kind);

} // namespace engine
