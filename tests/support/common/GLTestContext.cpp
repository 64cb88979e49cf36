#include "support/common/GLTestContext.h"

#include <SDL2/SDL.h>

#include <GLES2/gl2.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/ReleasePool.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/FontCache.h"

namespace testsupport {

namespace {

// Keeps the GL driver's libraries loaded to the end of the process, so that the leak report can
// name the frames of what the driver keeps for good (see lsan.supp) instead of finding unmapped
// addresses there.
void pinGLDriver()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "mesa") ||
                         std::strstr(name, "LLVM")))
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace

GLTestContext::GLTestContext(int width, int height) : width_(width), height_(height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    pinGLDriver();
}

// GL objects belong to their context: the caches let go of theirs while it is still current, so
// that a later context in the same process starts clean.
GLTestContext::~GLTestContext()
{
    if (context_) {
        engine::ReleasePool::current().drain();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::AnimationCache::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
        engine::GLProgramCache::shared().clear();
        engine::GLStateCache::invalidate();
    }
    // The context, its window and the video subsystem stay until the process ends (each test runs
    // in a process of its own): tearing them down unloads the GL driver, and the leak checker
    // could then no longer tell the driver's own allocations from ours.
}

OffscreenView::OffscreenView(const GLTestContext& context) : ready_(context.ready())
{
    setFrameSize(static_cast<float>(context.width()), static_cast<float>(context.height()));
}

SceneRenderer::SceneRenderer(int width, int height) : context_(width, height) {}

void SceneRenderer::attachToDirector()
{
    auto& director = engine::Director::shared();
    director.setOpenGLView(&view_);
    director.setRenderer(&renderer_);
}

void SceneRenderer::runScene(engine::Scene& scene, int frames, float dt)
{
    auto& director = engine::Director::shared();
    attachToDirector();
    if (director.getRunningScene() != &scene) {
        if (director.getRunningScene())
            director.replaceScene(&scene);
        else
            director.runWithScene(&scene);
    }
    for (int i = 0; i < frames; ++i) director.mainLoop(dt);
    glFinish();
}

void SceneRenderer::render(engine::Node& root, int frames)
{
    const auto w = static_cast<float>(context_.width());
    const auto h = static_cast<float>(context_.height());
    for (int i = 0; i < frames; ++i) {
        engine::TextureCache::shared().update();
        engine::FontCache::shared().updateTextures();
        renderer_.beginFrame({w, h}, {0, 0, w, h});
        renderer_.clear(engine::Color4F(background_));
        root.visit(renderer_, glm::mat4(1.0f), engine::kTransformDirty | engine::kColorDirty);
        renderer_.endFrame();
        glFinish();
        engine::ReleasePool::current().drain();
    }
}

engine::Color4B SceneRenderer::pixel(int x, int y) const
{
    engine::Color4B colour(0, 0, 0, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &colour);
    return colour;
}

bool SceneRenderer::savePng(const std::string& path) const
{
    const int w = context_.width();
    const int h = context_.height();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    engine::Image image;
    return image.initWithRawData(bottomUp.data(), w, h, false) && image.saveToFile(path, true);
}

bool nearWithin(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance)
{
    return std::abs(actual.r - expected.r) <= tolerance &&
           std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance &&
           std::abs(actual.a - expected.a) <= tolerance;
}

std::string describe(const engine::Color4B& colour)
{
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ", " + std::to_string(colour.a) + ")";
}

} // namespace testsupport
