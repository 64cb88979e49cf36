#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// Work that a steady frame should not do. Each subsystem bumps its counter where the work happens;
// tests and the benchmark read the difference across a frame.
struct Counters
{
    std::atomic<uint64_t> drawCalls{0};
    std::atomic<uint64_t> textureUploads{0};
    std::atomic<uint64_t> textureUploadBytes{0}; // of pixels handed to GL
    std::atomic<uint64_t> fileOpens{0};
    std::atomic<uint64_t> glyphRenders{0};
    std::atomic<uint64_t> sqlStatements{0};
    std::atomic<uint64_t> commits{0}; // of the game database, each reaching the file

    static Counters& shared();
};

// A plain copy, for taking differences.
struct CounterSnapshot
{
    uint64_t drawCalls = 0;
    uint64_t textureUploads = 0;
    uint64_t textureUploadBytes = 0;
    uint64_t fileOpens = 0;
    uint64_t glyphRenders = 0;
    uint64_t sqlStatements = 0;
    uint64_t commits = 0;

    static CounterSnapshot take();
    CounterSnapshot operator-(const CounterSnapshot& earlier) const;
};

} // namespace engine
