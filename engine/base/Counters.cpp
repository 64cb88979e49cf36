/*
 * Holds the one set of running counters and takes snapshots of it; subtracting an earlier snapshot
 * from a later one tells how much was done in between.
 */
#include "engine/base/Counters.h"

namespace engine {

Counters& Counters::shared()
{
    static Counters counters;
    return counters;
}

CounterSnapshot CounterSnapshot::take()
{
    const Counters& c = Counters::shared();
    // Values are matched by position, so their order must follow the snapshot's fields.
    return {c.drawCalls.load(), c.textureUploads.load(), c.textureUploadBytes.load(),
            c.fileOpens.load(), c.glyphRenders.load(),   c.sqlStatements.load(),
            c.commits.load()};
}

CounterSnapshot CounterSnapshot::operator-(const CounterSnapshot& earlier) const
{
    return {drawCalls - earlier.drawCalls,
            textureUploads - earlier.textureUploads,
            textureUploadBytes - earlier.textureUploadBytes,
            fileOpens - earlier.fileOpens,
            glyphRenders - earlier.glyphRenders,
            sqlStatements - earlier.sqlStatements,
            commits - earlier.commits};
}

} // namespace engine
