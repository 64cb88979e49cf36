/*
 * Indexes a zip archive when it is opened and later inflates single entries by name through
 * minizip. Opening walks the central directory once and records each entry's position and size, so
 * a read can seek straight to it. That index does not change afterwards and is consulted without a
 * lock, while the one handle, which has a single current entry, is used by one reading thread at a
 * time.
 */
#include "engine/platform/ZipReader.h"

#include <minizip/unzip.h>

#include <algorithm>

#include "engine/base/Counters.h"

namespace engine {

std::unique_ptr<ZipReader> ZipReader::open(const std::string& path)
{
    unzFile handle = unzOpen64(path.c_str());
    if (!handle) return nullptr;
    Counters::shared().fileOpens++;
    std::unique_ptr<ZipReader> reader(new ZipReader());
    reader->path_ = path;
    // Owned by the reader from here on, so the early return below also closes it.
    reader->handle_ = handle;
    for (int status = unzGoToFirstFile(handle); status == UNZ_OK;
         status = unzGoToNextFile(handle)) {
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(handle, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            return nullptr;
        unz64_file_pos position{};
        unzGetFilePos64(handle, &position);
        Entry entry{position.pos_in_zip_directory, position.num_of_file, info.uncompressed_size};
        // When a name occurs twice the first entry wins, and names_ lists it once.
        if (reader->entries_.emplace(name, entry).second) reader->names_.emplace_back(name);
    }
    return reader;
}

ZipReader::~ZipReader()
{
    if (handle_) unzClose(handle_);
}

long ZipReader::size(const std::string& name) const
{
    auto it = entries_.find(name);
    return it == entries_.end() ? -1 : static_cast<long>(it->second.size);
}

bool ZipReader::read(const std::string& name, std::string& out) const
{
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    // Seek, open, read and close all act on the handle's current entry and must not interleave
    // with another thread's.
    std::lock_guard lock(mutex_);
    const unz64_file_pos position{it->second.directoryOffset, it->second.number};
    if (unzGoToFilePos64(handle_, &position) != UNZ_OK) return false;
    if (unzOpenCurrentFile(handle_) != UNZ_OK) return false;
    Counters::shared().fileOpens++;
    out.resize(it->second.size);
    size_t done = 0;
    bool ok = true;
    while (done < out.size()) {
        // At most 1 MiB per call, well within the unsigned length and the int result of minizip.
        // An entry of 2.5 MiB takes at least three rounds; an empty one takes none.
        const unsigned chunk = static_cast<unsigned>(std::min<size_t>(out.size() - done, 1u << 20));
        const int got = unzReadCurrentFile(handle_, out.data() + done, chunk);
        // Zero here means the data ended before the size given in the directory, which is as much
        // a failure as a negative error code.
        if (got <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(got);
    }
    // Closing checks the CRC of a fully read entry.
    if (unzCloseCurrentFile(handle_) != UNZ_OK) ok = false;
    // A failed read hands back no partial data, though the early returns above leave out as it
    // was.
    if (!ok) out.clear();
    return ok;
}

} // namespace engine
