#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/ReleasePool.h"

namespace {

// Under the leak checker, the video subsystem and the GL library stay loaded for the whole test
// process. A fixture that takes its window down would otherwise unload the GL driver before the
// check at exit, and the driver's own allocations would show up as leaks of an unknown module,
// which no suppression can name.
void keepGraphicsLoaded()
{
#if defined(__SANITIZE_ADDRESS__)
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_LoadLibrary(nullptr);
#endif
}

// Drops what a test handed to the release pool, as the end of a frame would, so that objects a
// test created and let go are freed (and the leak checker sees only real leaks).
class DrainReleasePool : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override { engine::ReleasePool::current().drain(); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    keepGraphicsLoaded();
    testing::UnitTest::GetInstance()->listeners().Append(new DrainReleasePool);
    return RUN_ALL_TESTS();
}
