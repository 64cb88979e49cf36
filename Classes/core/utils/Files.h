#pragma once

#include <string>
#include <sys/types.h>

// File operations on names relative to the writable folder, where the game keeps its database,
// its key-value files and the packs it downloads.
namespace utils {

// The writable folder, ending in "/".
std::string writablePath();

// A missing file is no error.
void removeFile(const std::string& name);
bool renameFile(const std::string& from, const std::string& to);
// Reads the whole source and writes it to the target; nothing is written when the source cannot
// be read or the target cannot be opened. Answers whether the whole copy reached the target.
bool copyFile(const std::string& from, const std::string& to);
// Removes the files and empty folders directly inside a folder given by its full path.
void removeAllFileInFolder(const std::string& path);
// Creates every missing folder along the path, like mkdir -p: 0, or -1 with errno set.
int mkpath(const std::string& path, mode_t mode);

} // namespace utils

int mkpath(const std::string& path, mode_t mode);
