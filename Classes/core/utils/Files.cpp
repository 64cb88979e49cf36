/*
 * Wraps the C file calls. Removing, renaming and copying a single file put the writable folder in
 * front of the names, while removeAllFileInFolder() and mkpath() use the path as given. Failures
 * come back as false or -1, except from the two removing functions, which report nothing.
 */
#include "core/utils/Files.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

#include "engine/platform/FileUtils.h"

namespace {

// Appends to out without clearing it, and a failed read can leave part of the file there.
bool readWholeFile(const std::string& path, std::string& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.append(chunk, got);
    // fread() returns 0 at the end of the file and on an error alike; only ferror() tells them
    // apart.
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

} // namespace

namespace utils {

std::string writablePath()
{
    return engine::FileUtils::shared().getWritablePath();
}

void removeFile(const std::string& name)
{
    std::remove((writablePath() + name).c_str());
}

bool renameFile(const std::string& from, const std::string& to)
{
    const std::string folder = writablePath();
    return std::rename((folder + from).c_str(), (folder + to).c_str()) == 0;
}

bool copyFile(const std::string& from, const std::string& to)
{
    const std::string folder = writablePath();
    std::string bytes;
    if (!readWholeFile(folder + from, bytes)) return false;
    std::FILE* out = std::fopen((folder + to).c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose() stands first so that the file is closed even after a short write. It also flushes
    // the last buffered bytes, so its own failure counts.
    return std::fclose(out) == 0 && written;
}

void removeAllFileInFolder(const std::string& path)
{
    DIR* folder = opendir(path.c_str());
    if (!folder) return;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        char full[256];
        std::snprintf(full, sizeof full, "%s/%s", path.c_str(), name.c_str());
        std::remove(full);
    }
    closedir(folder);
}

int mkpath(const std::string& path, mode_t mode)
{
    auto makeOne = [mode](const std::string& folder) {
        struct stat info
        {};
        if (stat(folder.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) return 0;
            errno = ENOTDIR;
            return -1;
        }
        // EEXIST is accepted because the folder may have appeared between stat() and mkdir().
        if (mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) return -1;
        return 0;
    };
    // The search starts at 1 so that a leading "/" does not yield an empty name. For "/a/b/c" the
    // loop makes "/a" and "/a/b", and the step after it makes "/a/b/c"; with a trailing slash the
    // loop makes them all.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (makeOne(path.substr(0, slash)) != 0) return -1;
    }
    if (!path.empty() && path.back() != '/') return makeOne(path);
    return 0;
}

} // namespace utils

int mkpath(const std::string& path, mode_t mode)
{
    return utils::mkpath(path, mode);
}
