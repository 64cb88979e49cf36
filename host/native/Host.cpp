/*
 * Resolves the game's paths, starts the JVM and runs the frame loop that drives the game until
 * something asks it to stop. runHost opens the data folder, the window and the Java runtime in
 * that order, each step needing no later one, then hands SDL events to InputMapper and window
 * changes to GameView. The one piece of shared state is stopRequested, set by the signal handler
 * and by the Java side's native call and read once per turn of the loop. Failures before the loop
 * return through fail(), while a failure inside it shows up as healthy() turning false.
 */
#include "host/native/Host.h"

#include <SDL.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Director.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "host/native/DataFolder.h"
#include "host/native/GameView.h"
#include "host/native/InputMapper.h"
#include "host/native/JavaRuntime.h"
#include "host/native/Window.h"

namespace host {
namespace {

// Longest sleep in the background when no event arrives, so a stop request is still noticed within
// about 50 ms and the loop turns about 20 times a second.
constexpr Uint32 kBackgroundWaitMs = 50;

// Atomic because a signal can interrupt the frame thread at any instruction. Nothing here sets it
// back to false, so a request holds until the process ends.
std::atomic<bool> stopRequested{false};

// Only sets the flag: a handler may do very little, so the shutdown itself is left to the loop in
// runHost.
void onStopSignal(int)
{
    stopRequested = true;
}

void installStopSignals()
{
    // The struct keyword is needed because the function sigaction hides the type of the same name.
    // The empty braces zero the remaining fields.
    struct sigaction action
    {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are restarted where the kernel allows it, so other
    // code rarely sees EINTR; the loop finds the flag on its next turn.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The Java side asks to leave the game (the exit window's "yes").
void JNICALL requestExit(JNIEnv*, jclass)
{
    stopRequested = true;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "corvane: %s\n", message.c_str());
    return 1;
}

} // namespace

// Closing the window sets only the local quit in runHost, so this stays false in that case.
bool stopWasRequested()
{
    return stopRequested;
}

bool registerHostNatives(JavaRuntime& java, std::string& error)
{
    jclass hostClass = java.findClass("com/vantor/lib/CorvaneHost");
    if (!hostClass) {
        error = "the game's Java classes are missing (com/vantor/lib/CorvaneHost)";
        return false;
    }
    // "()V" is the JNI signature for no arguments and no result. The count passed to
    // RegisterNatives below must match the entries here.
    JNINativeMethod methods[] = {
        {const_cast<char*>("nativeRequestExit"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&requestExit)},
    };
    if (java.env()->RegisterNatives(hostClass, methods, 1) != JNI_OK) {
        // A failed registration leaves a Java exception pending, which has to be cleared before
        // further JNI calls.
        java.takeException();
        error = "cannot register the host's natives";
        return false;
    }
    return true;
}

void followWindowSize(SDL_Window* window, int frameWidth, int frameHeight, InputMapper& input,
                      GameView& game)
{
    // Drawable sizes are pixels and window sizes are points; they differ on high-density screens.
    // A window 1280 points wide with a 2560 pixel drawable gives 2 pixels per point. A width of 0
    // falls back to 1 instead of dividing by zero.
    int drawableWidth = 0, drawableHeight = 0, pointsWidth = 0, pointsHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    SDL_GetWindowSize(window, &pointsWidth, &pointsHeight);
    engine::Letterbox box{
        engine::Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight)),
        engine::Size(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight))};
    float pixelsPerPoint =
        pointsWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(pointsWidth) : 1;
    input.setLetterbox(box, pixelsPerPoint);
    game.surfaceChanged(drawableWidth, drawableHeight);
}

GamePaths findGamePaths()
{
    std::error_code ec;
    // The link names the running program whatever the working directory is; the working directory
    // serves only when the link can't be read.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path folder = ec ? std::filesystem::current_path() : program.parent_path();
    GamePaths paths;
    paths.library = (folder / "libcorvane.so").string();
    paths.classPath = (folder / "java" / "corvane.jar").string();
    paths.resources = (folder / "resources").string();
    // An empty variable counts as unset. A relative path is resolved against the working
    // directory, and the jar and resources stay beside the program.
    if (const char* library = std::getenv("CORVANE_LIBRARY"); library && *library)
        paths.library = std::filesystem::absolute(library, ec).string();
    return paths;
}

JavaRuntime::Settings javaSettings(const LaunchOptions& options, const GamePaths& paths,
                                   const std::string& dataFolder)
{
    JavaRuntime::Settings settings;
    settings.classPath = paths.classPath;
    // Presence alone counts: even CORVANE_CHECK_JNI=0 turns the checks on.
    settings.checkJni = std::getenv("CORVANE_CHECK_JNI") != nullptr;
    // Plain name=value pairs; JavaRuntime::start puts the -D in front of each.
    settings.properties = {
        "corvane.library=" + paths.library,
        "corvane.resources=" + paths.resources,
        "corvane.dataDir=" + dataFolder,
        "corvane.lang=" + chooseLanguage(options),
        "corvane.version=" + std::string(CORVANE_VERSION),
        std::string("corvane.sandbox=") + (options.sandbox ? "true" : "false"),
    };
    return settings;
}

int runHost(const LaunchOptions& options, const GamePaths& paths)
{
    std::string error;
    std::string folderPath =
        options.dataFolder.empty() ? DataFolder::defaultPath() : options.dataFolder;
    auto folder = DataFolder::open(folderPath, error);
    if (!folder) return fail(error);

    // Without this hint SDL would install its own SIGINT and SIGTERM handlers and turn them into
    // SDL_QUIT. It has to be set before SDL starts; the JVM is kept off the same signals by -Xrs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    installStopSignals();
    auto window = Window::open(options.width, options.height, options.fullscreen, error);
    if (!window) return fail(error);

    JavaRuntime::Settings settings = javaSettings(options, paths, folder->path());
    auto java = JavaRuntime::start(settings, error);
    if (!java) return fail(error);

    int exitCode = 0;
    {
        // input refers to game and game points at the Java runtime, so this block ends both before
        // java.reset() destroys the machine.
        GameView game;
        if (!game.bind(*java, error) || !registerHostNatives(*java, error)) return fail(error);
        InputMapper input(game);
        engine::DesktopGLView::setHostWindow(window->sdlWindow());
        if (!game.surfaceCreated(window->frameWidth(), window->frameHeight()))
            return fail("the game did not start (see the lines above)");
        followWindowSize(window->sdlWindow(), window->frameWidth(), window->frameHeight(), input,
                         game);

        bool background = false;
        bool quit = false;
        Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 nextFrame = SDL_GetPerformanceCounter();
        while (!quit && game.healthy()) {
            SDL_Event event;
            // In front the poll returns at once so frames keep coming; in the background the wait
            // stands in for the frame pacing below.
            bool got = background ? SDL_WaitEventTimeout(&event, kBackgroundWaitMs) != 0
                                  : SDL_PollEvent(&event) != 0;
            while (got) {
                if (event.type == SDL_QUIT) quit = true;
                if (event.type == SDL_WINDOWEVENT) {
                    switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // Minimising can send both HIDDEN and MINIMIZED. The flag lets only the
                        // first one pause, so pause and resume stay paired. Touches are cancelled
                        // while the game is still running.
                        if (!background) {
                            input.cancelAll();
                            game.pause();
                            background = true;
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (background) {
                            game.resume();
                            background = false;
                        }
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        followWindowSize(window->sdlWindow(), window->frameWidth(),
                                         window->frameHeight(), input, game);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Losing focus drops the touches, as their release may go to another
                        // window, but the game keeps drawing.
                        input.cancelAll();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        quit = true;
                        break;
                    default:
                        break;
                    }
                } else {
                    input.handle(event);
                }
                // The queue is emptied before drawing, so one frame takes in all input that has
                // arrived.
                got = SDL_PollEvent(&event) != 0;
            }
            if (stopRequested) quit = true;
            if (quit) break;

            // The result isn't read here: a failed call also clears healthy(), which ends the
            // loop.
            game.drawFrame();
            if (background) continue;
            // vsync paces most screens; this keeps a virtual one from spinning.
            double interval = engine::Director::shared().getAnimationInterval();
            // The deadline advances from the previous deadline, not from now, so small sleep
            // errors don't add up. With an interval of 1/60 s and a frequency of 1,000,000,000 it
            // moves 16,666,666 ticks; if 10 ms are already used, the delay is 6 ms. A late frame,
            // or a return from the background, resets it to now instead of rushing to catch up.
            nextFrame += static_cast<Uint64>(interval * static_cast<double>(frequency));
            Uint64 now = SDL_GetPerformanceCounter();
            if (nextFrame > now)
                SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / frequency));
            else
                nextFrame = now;
        }
        if (!game.healthy()) exitCode = fail("the game stopped on an error (see the lines above)");
        // To the background first, then down in order: the game, the Java side, the window.
        game.destroy();
        engine::DesktopGLView::setHostWindow(nullptr);
    }
    // The early returns above get this same order from the declarations, since java is declared
    // after window and so is destroyed first.
    java.reset();
    window.reset();
    return exitCode;
}

} // namespace host
