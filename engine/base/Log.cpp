/*
 * Formats log lines and hands them to a sink or stderr, and separately collects the names of
 * things that were asked for and not found. Each half keeps its state in one object that is never
 * destroyed and guards it with its own mutex, so both may be used from several threads.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

struct LogState
{
    std::mutex mutex;
    std::string tag = "engine";
    std::function<void(std::string_view)> sink;
};

// Never destroyed: destructors of other statics may still log at exit.
LogState& logState()
{
    static LogState* state = new LogState;
    return *state;
}

// One list per kind, with a set beside it so that a name asked for every frame is kept once.
struct MissingList
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
};

struct MissingState
{
    std::mutex mutex;
    MissingList lists[2];

    MissingList& of(MissingKind kind) { return lists[kind == MissingKind::kFile ? 0 : 1]; }
};

MissingState& missingState()
{
    static MissingState* state = new MissingState;
    return *state;
}

} // namespace

void log(const char* format, ...)
{
    char stackBuffer[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass over a long line needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    std::string line;
    if (length < 0) {
        // A formatting error still logs something: the raw format string.
        line = format;
    } else if (static_cast<size_t>(length) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(length));
    } else {
        // A length of 511 fits the stack buffer with its terminator, 512 does not. The extra byte
        // is for that terminator and is cut off again afterwards.
        line.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data(), line.size(), format, again);
        line.resize(static_cast<size_t>(length));
    }
    va_end(again);
    while (!line.empty() && line.back() == '\n') line.pop_back();

    LogState& state = logState();
    // Held while the sink runs, so lines arrive one at a time; a sink must not call log itself, as
    // this mutex is not recursive.
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        state.sink(line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", state.tag.c_str(), line.c_str());
}

void setLogTag(std::string tag)
{
    LogState& state = logState();
    std::lock_guard lock(state.mutex);
    state.tag = std::move(tag);
}

void setLogSink(std::function<void(std::string_view line)> sink)
{
    LogState& state = logState();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

void recordMissing(MissingKind kind, std::string_view name)
{
    MissingState& state = missingState();
    std::lock_guard lock(state.mutex);
    MissingList& list = state.of(kind);
    if (list.seen.emplace(name).second) list.names.emplace_back(name);
}

std::vector<std::string> takeMissing(MissingKind kind)
{
    MissingState& state = missingState();
    std::lock_guard lock(state.mutex);
    MissingList& list = state.of(kind);
    // Forgetting the seen names lets one that is missed again be recorded again.
    list.seen.clear();
    return std::exchange(list.names, {});
}

} // namespace engine
