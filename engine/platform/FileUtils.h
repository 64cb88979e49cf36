#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

// Finds and reads the game's files. A relative name is looked up along the ordered search paths,
// each tried with every resolution folder, with the package root as the last resort; an absolute
// path passes through. Zip resource files registered here are searched like folders. Misses are
// not cached: packs appear under the writable folder while the game runs. Every file opened is
// counted (Counters::fileOpens), and a name that nothing answers is recorded for the tests.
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

    // The full path of a file, or "" when it is nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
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

    // Property lists: null on a missing file or an empty name (quietly), and on a malformed one
    // (with one log line).
    Value getValueFromFile(const std::string& filename) const;
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;

    // Zip archives searched like folders, in registration order, after the plain search paths.
    bool addZipResourceFile(const std::string& archivePath);
    // Looks again at the registered archives, which may have been replaced.
    void refreshZipResourceFiles();

    // Names asked for and not found since the last call; a scenario fails on them.
    std::vector<std::string> takeMissingFiles();

private:
    FileUtils() = default;

    mutable std::mutex mutex_;
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutions_;
    std::string writablePath_;
    std::vector<std::string> zipFiles_;
    mutable std::vector<std::string> missing_;
};

} // namespace engine
