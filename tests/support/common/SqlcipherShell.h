#pragma once

#include <string>

namespace testsupport {

// Runs statements through the sqlcipher shell on a database file, the way another program (or a
// new start of the game) opens the save, and returns all that the shell prints, errors included.
std::string sqlcipherShell(const std::string& path, const std::string& sql);

// The same on a connection keyed as the game keys its save.
std::string sqlcipherKeyed(const std::string& path, const std::string& sql);

} // namespace testsupport
