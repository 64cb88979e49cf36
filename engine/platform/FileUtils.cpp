/*
 * Finds files by name across search folders, resolution folders and zip archives, reads them as
 * bytes or property lists, and writes files by replacement. Reads begin in locate(), which works
 * on a snapshot of the settings taken by layout(), so the folder search does not hold the lock.
 * The path it returns may point inside an archive; archiveFor() then splits it into a reader and
 * an entry name. The mutex guards the paths, the resolution folders and the archive list.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Counters.h"
#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/ZipReader.h"

namespace engine {

namespace {

std::string asFolder(std::string path)
{
    // An empty path stays empty: it stands for "no extra folder" in the joins, while a lone slash
    // would turn it into the file system's root.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path)
{
    struct stat info
    {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Fills the output only on success; after a failure the caller's string is unchanged.
bool readWholeFile(const std::string& path, std::string& out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    Counters::shared().fileOpens++;
    struct stat info
    {};
    // Asks the open descriptor and not the path, so the size and type belong to the very file
    // being read, even if the name is replaced meanwhile.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::string data;
    if (ok) {
        data.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok) {
            // Also reached at the ordinary end, since only a read of zero bytes proves it. A
            // 100-byte file fills the buffer, which grows to 4296; the next read returns 0 and the
            // data is cut back to 100. The added 4096 lets an empty buffer grow as well.
            if (done == data.size()) data.resize(data.size() * 2 + 4096); // the file grew
            const ssize_t got = ::read(fd, data.data() + done, data.size() - done);
            // A signal interrupted the read before any data arrived, so it is simply repeated.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) ok = false;
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
        data.resize(done);
    }
    ::close(fd);
    if (ok) out = std::move(data);
    return ok;
}

} // namespace

FileUtils& FileUtils::shared()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path)
{
    std::lock_guard lock(mutex_);
    root_ = asFolder(path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    // Relative paths are stored as given and joined to the root only in layout(), so a root set
    // later still applies to them.
    for (const std::string& path : paths) searchPaths_.push_back(asFolder(path));
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard lock(mutex_);
    std::string folder = asFolder(path);
    if (front)
        searchPaths_.insert(searchPaths_.begin(), std::move(folder));
    else
        searchPaths_.push_back(std::move(folder));
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& folders)
{
    std::lock_guard lock(mutex_);
    resolutions_.clear();
    for (const std::string& folder : folders) resolutions_.push_back(asFolder(folder));
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const
{
    std::lock_guard lock(mutex_);
    return resolutions_;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard lock(mutex_);
    writablePath_ = asFolder(path);
}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard lock(mutex_);
    return writablePath_.empty() ? "./" : writablePath_;
}

bool FileUtils::isAbsolutePath(const std::string& path) const
{
    return !path.empty() && path.front() == '/';
}

// Relative search paths hang under the package root, which is also the last place looked in.
// Every folder is tried with each resolution folder in turn, and finally as it is, so that files
// shared by all screen classes need no copy per class.
FileUtils::Layout FileUtils::layout() const
{
    std::lock_guard lock(mutex_);
    Layout layout;
    for (const std::string& path : searchPaths_) {
        std::string folder = isAbsolutePath(path) ? path : root_ + path;
        // A folder listed twice keeps its first, higher place.
        if (std::find(layout.folders.begin(), layout.folders.end(), folder) == layout.folders.end())
            layout.folders.push_back(std::move(folder));
    }
    if (std::find(layout.folders.begin(), layout.folders.end(), root_) == layout.folders.end())
        layout.folders.push_back(root_);
    layout.resolutions = resolutions_;
    // The empty entry means the folder itself: {"hd/"} becomes {"hd/", ""}. If the caller listed
    // it already, its place is kept.
    if (std::find(layout.resolutions.begin(), layout.resolutions.end(), "") ==
        layout.resolutions.end())
        layout.resolutions.emplace_back();
    layout.zips = zips_;
    return layout;
}

// Splits a full path at a known archive: with "/data/a.zip" registered, "/data/a.zip/img/x.png"
// gives the entry "img/x.png". The entry is meaningful only when a reader is returned. The shared
// pointer keeps that reader usable even if a refresh replaces it in the list.
std::shared_ptr<const ZipReader> FileUtils::archiveFor(const std::string& fullPath,
                                                       std::string& entry) const
{
    std::lock_guard lock(mutex_);
    for (const ZipResource& zip : zips_) {
        // The length test demands at least one character after the slash, and the slash test stops
        // "/data/a.zipper/x" from matching "/data/a.zip".
        if (zip.reader && fullPath.size() > zip.path.size() + 1 &&
            fullPath.compare(0, zip.path.size(), zip.path) == 0 &&
            fullPath[zip.path.size()] == '/') {
            entry = fullPath.substr(zip.path.size() + 1);
            if (zip.reader->contains(entry)) return zip.reader;
        }
    }
    return nullptr;
}

std::string FileUtils::locate(const std::string& filename) const
{
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) {
        std::string entry;
        // An absolute path is not searched for: it either names a regular file or an archive entry
        // and comes back unchanged, or the result is empty.
        return isRegularFile(filename) || archiveFor(filename, entry) ? filename : std::string();
    }
    const Layout found = layout();
    // Plain folders first, the root last; archives come between them.
    for (size_t i = 0; i < found.folders.size(); ++i) {
        const bool isRoot = i + 1 == found.folders.size();
        if (isRoot) {
            // Archives are asked in the order they were added, each with the resolution folders in
            // turn. The path returned joins archive and entry with a slash, the form that
            // archiveFor() takes apart.
            for (const ZipResource& zip : found.zips) {
                if (!zip.reader) continue;
                for (const std::string& resolution : found.resolutions)
                    if (zip.reader->contains(resolution + filename))
                        return zip.path + "/" + resolution + filename;
            }
        }
        for (const std::string& resolution : found.resolutions) {
            // With folder "/pkg/res/" and resolution "hd/", "a.png" is sought as
            // "/pkg/res/hd/a.png" and then as "/pkg/res/a.png".
            std::string path = found.folders[i] + resolution + filename;
            if (isRegularFile(path)) return path;
        }
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    std::string path = locate(filename);
    // Only this lookup records a miss. isFileExist() and getFileSize() call locate() directly, so
    // merely asking about a file leaves no record.
    if (path.empty() && !filename.empty()) recordMissing(MissingKind::kFile, filename);
    return path;
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    return !locate(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    std::error_code error;
    if (isAbsolutePath(path)) return std::filesystem::is_directory(path, error);
    // Relative names are tried in the search folders alone, without resolution folders or
    // archives.
    for (const std::string& folder : layout().folders)
        if (std::filesystem::is_directory(folder + path, error)) return true;
    return false;
}

bool FileUtils::createDirectory(const std::string& path) const
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The result is judged by whether the folder is there, because create_directories also returns
    // false when it existed before.
    return std::filesystem::is_directory(path, error);
}

bool FileUtils::removeFile(const std::string& path) const
{
    return ::unlink(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

long FileUtils::getFileSize(const std::string& filename) const
{
    const std::string path = locate(filename);
    if (path.empty()) return -1;
    std::string entry;
    // Archives come first, since an entry's path does not exist for stat.
    if (auto archive = archiveFor(path, entry)) return archive->size(entry);
    struct stat info
    {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

bool FileUtils::getContents(const std::string& filename, std::string& out) const
{
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    std::string entry;
    if (auto archive = archiveFor(path, entry)) return archive->read(entry, out);
    return readWholeFile(path, out);
}

// A missing or unreadable file and an empty one both give an empty string; use getContents to tell
// them apart.
std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::string text;
    getContents(filename, text);
    return text;
}

Value FileUtils::getValueFromFile(const std::string& filename) const
{
    const std::string path = locate(filename);
    // A missing list gives a null value without a log line; unreadable and malformed ones are
    // logged below.
    if (path.empty()) return {};
    std::string xml;
    std::string entry;
    const auto archive = archiveFor(path, entry);
    if (!(archive ? archive->read(entry, xml) : readWholeFile(path, xml))) {
        log("cannot read property list %s", path.c_str());
        return {};
    }
    std::string error;
    Value root = readPropertyList(xml, &error);
    if (root.isNull()) log("malformed property list %s: %s", path.c_str(), error.c_str());
    return root;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const
{
    Value root = getValueFromFile(filename);
    // A root of another type, like a failed read, gives an empty map.
    return root.isMap() ? std::move(root.asMap()) : ValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const
{
    Value root = getValueFromFile(filename);
    return root.isVector() ? std::move(root.asVector()) : ValueVector();
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const
{
    return writeStringToFile(writePropertyList(Value(map)), path);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) const
{
    if (path.empty()) return false;
    // The temporary file lies in the target's own folder, so the final rename stays on one file
    // system and replaces the old file in one step. Readers see either the old contents or the
    // complete new ones. mkostemp writes the chosen name over the X's in this string.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC); // created with mode 0600
    if (fd < 0) {
        log("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    Counters::shared().fileOpens++;
    bool ok = true;
    // A write may take only part of the data, so the loop continues from what was accepted.
    for (size_t done = 0; ok && done < data.size();) {
        const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0)
            ok = false;
        else
            done += static_cast<size_t>(put);
    }
    // The data is flushed before the rename, so that after a power cut the final name does not
    // refer to contents that never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // close() stands first in the expression so that the descriptor is closed even when an earlier
    // step failed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        log("cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
    }
    return ok;
}

bool FileUtils::addZipResourceFile(const std::string& archivePath)
{
    const std::string path = fullPathForFilename(archivePath);
    if (path.empty()) return false;
    std::shared_ptr<const ZipReader> reader = ZipReader::open(path);
    if (!reader) {
        log("not a zip archive: %s", path.c_str());
        return false;
    }
    std::lock_guard lock(mutex_);
    for (ZipResource& zip : zips_) {
        // Adding the same archive again swaps in the new reader and keeps its place in the search
        // order.
        if (zip.path == path) {
            zip.reader = std::move(reader);
            return true;
        }
    }
    zips_.push_back({path, std::move(reader)});
    return true;
}

void FileUtils::refreshZipResourceFiles()
{
    std::vector<std::string> paths;
    {
        std::lock_guard lock(mutex_);
        for (const ZipResource& zip : zips_) paths.push_back(zip.path);
    }
    // Open outside the lock; readers in use elsewhere stay valid until their last user lets go.
    std::vector<std::shared_ptr<const ZipReader>> readers;
    // A failed open leaves a null reader. Lookups skip it, but the path stays listed, so a later
    // refresh can bring the archive back.
    for (const std::string& path : paths) readers.push_back(ZipReader::open(path));
    std::lock_guard lock(mutex_);
    // Matched by path and not by index, because the list may have changed while the lock was
    // released; archives added meanwhile keep their readers.
    for (size_t i = 0; i < paths.size(); ++i)
        for (ZipResource& zip : zips_)
            if (zip.path == paths[i]) zip.reader = readers[i];
}

std::vector<std::string> FileUtils::takeMissingFiles()
{
    return takeMissing(MissingKind::kFile);
}

} // namespace engine
