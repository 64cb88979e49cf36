/*
 * Finds, creates and locks the player's data folder. Opening goes through its checks in order,
 * from an absolute path to the lock, and a failure at one of them sets the error text and returns
 * null. The lock lives with the open descriptor, which the object owns and closes at its end.
 */
#include "host/native/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

// The file stays on disk after a run; the lock on it, not its presence, marks the folder as in
// use.
constexpr const char* kLockName = ".corvane.lock";

// mkdir -p with owner-only folders; existing folders are left as they are.
bool makeFolders(const std::filesystem::path& path, std::string& reason)
{
    std::filesystem::path built;
    for (const auto& part : path) {
        built /= part;
        // Tries each prefix in turn: /, /a, then /a/b. EEXIST also comes back for a plain file,
        // hence the stat below.
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = std::strerror(errno);
            return false;
        }
    }
    struct stat info
    {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        reason = "not a folder";
        return false;
    }
    return true;
}

} // namespace

std::string DataFolder::defaultPath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, as the XDG base directory rules ask.
    if (xdg && *xdg == '/') return std::string(xdg) + "/corvane";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/corvane";
}

std::unique_ptr<DataFolder> DataFolder::open(const std::string& path, std::string& error)
{
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    if (ec) {
        error = "cannot use data folder " + path + ": " + ec.message();
        return nullptr;
    }
    std::string reason;
    if (!makeFolders(absolute, reason)) {
        error = "cannot create data folder " + absolute.string() + ": " + reason;
        return nullptr;
    }
    if (::access(absolute.c_str(), W_OK | X_OK) != 0) {
        error = "data folder " + absolute.string() + " is not writable";
        return nullptr;
    }
    std::string lockPath = (absolute / kLockName).string();
    // Close-on-exec keeps a program started from here from inheriting the descriptor and holding
    // the lock on.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "data folder " + absolute.string() + " is not writable: " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        int code = errno;
        ::close(fd);
        error = code == EWOULDBLOCK
                    ? "Corvane is already running with data folder " + absolute.string()
                    : "cannot lock data folder " + absolute.string() + ": " + std::strerror(code);
        return nullptr;
    }
    std::string folder = absolute.string();
    // Lets callers append a file name directly; the root folder already ends in a slash.
    if (folder.back() != '/') folder += '/';
    return std::unique_ptr<DataFolder>(new DataFolder(std::move(folder), fd));
}

DataFolder::~DataFolder()
{
    ::close(lockFd_);
}

} // namespace host
