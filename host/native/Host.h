#pragma once

#include <string>

#include "host/native/JavaRuntime.h"
#include "host/native/Options.h"

struct SDL_Window;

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

class GameView;
class InputMapper;

// How the JVM starts for the game: the class path and the properties the Java side reads (the
// library, the resources, the data folder, the language, the version, the store's environment).
JavaRuntime::Settings javaSettings(const LaunchOptions& options, const GamePaths& paths,
                                   const std::string& dataFolder);

// Registers the natives of com/vantor/lib/CorvaneHost; false (with error set) when the jar lacks
// it.
bool registerHostNatives(JavaRuntime& java, std::string& error);

// Whether the game (or SIGTERM, SIGINT) asked the host to leave.
bool stopWasRequested();

// Keeps the letterbox of the game's view and of the input in step with the window.
void followWindowSize(SDL_Window* window, int frameWidth, int frameHeight, InputMapper& input,
                      GameView& game);

// Runs the game until the window closes, the game ends or SIGTERM arrives, and shuts it down in
// order. Returns the process's exit code; every failure prints one line on stderr first.
int runHost(const LaunchOptions& options, const GamePaths& paths);

} // namespace host
