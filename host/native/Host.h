#pragma once

#include <string>

#include "host/native/Options.h"

namespace host {

// Where the host finds the game: the library the Java side loads and the jar of its classes.
struct GamePaths
{
    std::string library;
    std::string classPath;
    std::string resources;
};

// The paths beside the running program (build/libcorvane.so, build/java/corvane.jar,
// build/resources); CORVANE_LIBRARY names another library to load in place of the game.
GamePaths findGamePaths();

// Runs the game until the window closes, the game ends or SIGTERM arrives, and shuts it down in
// order. Returns the process's exit code; every failure prints one line on stderr first.
int runHost(const LaunchOptions& options, const GamePaths& paths);

} // namespace host
