/*
 * Starts the game inside the benchmark process and steps it frame by frame on a manual clock.
 * start builds folder, window, Java runtime, game and input in that order, giving up at the first
 * failure, and the destructor releases them in reverse. After that, runUntil, tap and back advance
 * the game through frame, which moves the clock and then draws. goAway moves the clock itself,
 * because it has to jump while the game is paused.
 */
#include "GameRun.h"

#include <SDL.h>

#include "../support/common/SyntheticInput.h"
#include "engine/base/Director.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "host/native/DataFolder.h"
#include "host/native/GameView.h"
#include "host/native/Host.h"
#include "host/native/InputMapper.h"
#include "host/native/JavaRuntime.h"
#include "host/native/Window.h"

namespace bench {

std::unique_ptr<GameRun> GameRun::start(const std::string& dataFolder, int width, int height,
                                        std::string& error, double unixTime)
{
    std::unique_ptr<GameRun> run(new GameRun);
    run->clock_.setUnixTime(unixTime);
    host::LaunchOptions options;
    options.width = width;
    options.height = height;
    options.language = "en";
    options.dataFolder = dataFolder;
    run->folder_ = host::DataFolder::open(options.dataFolder, error);
    if (!run->folder_) return nullptr;
    // Must come before Window::open initialises SDL, which would otherwise install its own
    // handlers for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    run->window_ = host::Window::open(options.width, options.height, false, error);
    if (!run->window_) return nullptr;
    host::GamePaths paths = host::findGamePaths();
    run->java_ =
        host::JavaRuntime::start(host::javaSettings(options, paths, run->folder_->path()), error);
    if (!run->java_) return nullptr;
    run->game_ = std::make_unique<host::GameView>();
    if (!run->game_->bind(*run->java_, error) || !host::registerHostNatives(*run->java_, error))
        return nullptr;
    engine::DesktopGLView::setHostWindow(run->window_->sdlWindow());
    // Takes the drawable size in pixels, which can exceed the requested width and height on a
    // high-density screen.
    if (!run->game_->surfaceCreated(run->window_->frameWidth(), run->window_->frameHeight())) {
        error = "the game did not start (see the lines above)";
        return nullptr;
    }
    run->input_ = std::make_unique<host::InputMapper>(*run->game_);
    host::followWindowSize(run->window_->sdlWindow(), run->window_->frameWidth(),
                           run->window_->frameHeight(), *run->input_, *run->game_);
    // A caller gets a run only after one whole frame has succeeded, so the clock has already moved
    // by 1/60 s.
    if (!run->frame()) {
        error = "the game stopped in its first frame";
        return nullptr;
    }
    return run;
}

GameRun::~GameRun()
{
    // A start that failed early destroys its half-built run here, so the game may not exist yet.
    if (game_) {
        game_->destroy();
        engine::DesktopGLView::setHostWindow(nullptr);
    }
    input_.reset();
    game_.reset();
    java_.reset();
    window_.reset();
    folder_.reset();
}

bool GameRun::frame(double seconds)
{
    clock_.advance(seconds);
    return game_->drawFrame() && game_->healthy() && !engine::Director::shared().isEnded() &&
           !host::stopWasRequested();
}

bool GameRun::runUntil(const std::function<bool()>& test, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (test()) return true;
        if (!frame()) return false;
    }
    // The last frame drawn has not been tested yet. With a limit of 3 there are at most three
    // frames and four tests.
    return test();
}

bool GameRun::goAway(double seconds)
{
    if (!game_->pause() || !game_->drawFrame()) return false;
    // The whole absence passes in one step between two frames drawn after the pause, not as a long
    // run of frames.
    clock_.advance(seconds);
    return game_->drawFrame();
}

bool GameRun::comeBack()
{
    return game_->resume();
}

bool GameRun::tap(engine::Vec2 point)
{
    input_->handle(synthetic::mouseEvent(SDL_MOUSEBUTTONDOWN, point));
    if (!frame()) return false;
    input_->handle(synthetic::mouseEvent(SDL_MOUSEBUTTONUP, point));
    return frame();
}

bool GameRun::back()
{
    input_->handle(synthetic::backKeyEvent(SDL_KEYDOWN));
    input_->handle(synthetic::backKeyEvent(SDL_KEYUP));
    return frame();
}

} // namespace bench
