#pragma once

#include <memory>
#include <string>

namespace host {

// The player's writable folder: the save, the settings and downloaded packs. One copy of the game
// at a time may use it, so the folder is held by an exclusive lock on a file inside it for as long
// as this object lives. Nothing else in the folder is touched here.
class DataFolder
{
public:
    // The folder named by XDG_DATA_HOME (or ~/.local/share) with "corvane" appended.
    static std::string defaultPath();

    // Creates the folder if needed (owner only), checks that it is writable and takes its lock.
    // On failure returns null and sets error to one line for the player.
    static std::unique_ptr<DataFolder> open(const std::string& path, std::string& error);

    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // The absolute path, ending in "/".
    const std::string& path() const { return path_; }

private:
    DataFolder(std::string path, int lockFd) : path_(std::move(path)), lockFd_(lockFd) {}

    std::string path_;
    int lockFd_;
};

} // namespace host
