#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Reads the entries of one zip archive: resource archives that the file utilities search like
// folders. The table of contents is read once on opening; entries are inflated on demand.
// Safe to call from any thread.
class ZipReader
{
public:
    // Null when the file is missing or not a zip archive.
    static std::unique_ptr<ZipReader> open(const std::string& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::string& path() const { return path_; }
    bool contains(const std::string& name) const { return entries_.count(name) != 0; }
    // Entry names in archive order; folders end in "/".
    const std::vector<std::string>& names() const { return names_; }
    // Uncompressed size of an entry, or -1.
    long size(const std::string& name) const;
    // The whole entry; false for a missing one or a damaged archive.
    bool read(const std::string& name, std::string& out) const;

private:
    struct Entry
    {
        // Where the entry sits in the central directory, for a direct seek.
        unsigned long long directoryOffset = 0;
        unsigned long long number = 0;
        unsigned long long size = 0;
    };

    ZipReader() = default;

    std::string path_;
    void* handle_ = nullptr; // unzFile
    std::vector<std::string> names_;
    std::unordered_map<std::string, Entry> entries_;
    mutable std::mutex mutex_;
};

} // namespace engine
