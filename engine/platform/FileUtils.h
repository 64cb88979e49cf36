#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class ZipReader;

// Finds and reads the game's files. A relative name is looked up along the ordered search paths,
// each tried with every resolution folder, with the package root as the last resort; an absolute
// path passes through. Zip resource files registered here are searched like folders: an entry's
// full path is the archive's path, "/", and the entry's name. Misses are not cached: packs appear
// under the writable folder while the game runs. Every file opened is counted
// (Counters::fileOpens), and a name that nothing answers is recorded as a missing file (Log.h);
// isFileExist is the quiet question for files that may well be absent.
//
// Safe to call from any thread.
class FileUtils
{
public:
    static FileUtils& shared();

    // The package root: where the baked resources live.
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return root_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    void setSearchResolutionsOrder(const std::vector<std::string>& folders);
    std::vector<std::string> getSearchResolutionsOrder() const;

    // The writable folder, always ending in "/".
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // The full path of a file, or "" when it is nowhere (recorded as missing).
    std::string fullPathForFilename(const std::string& filename) const;
    // Whether fullPathForFilename would find the file; records nothing.
    bool isFileExist(const std::string& filename) const;
    bool isAbsolutePath(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    long getFileSize(const std::string& filename) const;

    // The whole file, or false when it is missing or unreadable.
    bool getContents(const std::string& filename, std::string& out) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Property lists: null on a missing file or an empty name (quietly: neither logged nor
    // recorded, since tables probe for optional extension lists), and on a malformed one (with one
    // log line).
    Value getValueFromFile(const std::string& filename) const;
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    // Replaces the file at path in one step (a temporary file renamed over it), readable by the
    // owner only. A crash leaves either the old file or the new one, never a torn one.
    bool writeStringToFile(const std::string& data, const std::string& path) const;

    // Zip archives searched like folders, in registration order, after the plain search paths.
    bool addZipResourceFile(const std::string& archivePath);
    // Looks again at the registered archives, which may have been replaced.
    void refreshZipResourceFiles();

    // Names asked for and not found since the last call; a scenario fails on them.
    std::vector<std::string> takeMissingFiles();

private:
    // A registered archive; the reader is null while the file is missing or damaged.
    struct ZipResource
    {
        std::string path;
        std::shared_ptr<const ZipReader> reader;
    };
    // What a lookup needs, copied under the lock so that the search itself runs without it.
    struct Layout
    {
        std::vector<std::string> folders; // search paths, then the root
        std::vector<std::string> resolutions;
        std::vector<ZipResource> zips;
    };

    FileUtils() = default;
    Layout layout() const;
    std::string locate(const std::string& filename) const;
    // The archive that holds a full path, and the entry name inside it.
    std::shared_ptr<const ZipReader> archiveFor(const std::string& fullPath,
                                                std::string& entry) const;

    mutable std::mutex mutex_;
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutions_;
    std::string writablePath_;
    std::vector<ZipResource> zips_;
};

} // namespace engine
