/*
 * Holds the one application object, the factory that makes it and the interface language in a
 * single shared state. launch() builds the object through the factory and lets it start;
 * shutdown() destroys it.
 */
#include "engine/platform/Application.h"

#include <mutex>

#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

struct ApplicationState
{
    std::mutex mutex;
    Application::Factory factory;
    std::unique_ptr<Application> instance;
    std::string language = "en";
};

ApplicationState& state()
{
    // Built on first use, so a factory can be registered while libraries are still loading.
    static ApplicationState shared;
    return shared;
}

} // namespace

Application::~Application() = default;

void Application::setAnimationInterval(double interval)
{
    animationInterval_ = interval;
    Director::shared().setAnimationInterval(interval);
}

std::string Application::getCurrentLanguageCode() const
{
    std::lock_guard lock(state().mutex);
    return state().language;
}

void Application::setLanguageCode(std::string code)
{
    std::lock_guard lock(state().mutex);
    state().language = code.empty() ? "en" : std::move(code);
}

void Application::setFactory(Factory factory)
{
    std::lock_guard lock(state().mutex);
    state().factory = std::move(factory);
}

Application* Application::getInstance()
{
    return state().instance.get();
}

bool Application::launch()
{
    if (state().instance) return true;
    Factory factory;
    {
        std::lock_guard lock(state().mutex);
        // The copy is called after the lock is released, so a factory may itself read or set the
        // language without deadlocking.
        factory = state().factory;
    }
    if (!factory) {
        log("the library registered no application");
        return false;
    }
    state().instance = factory();
    if (!state().instance) return false;
    // The object is stored before this call, so getInstance() already works inside it.
    return state().instance->applicationDidFinishLaunching();
}

void Application::shutdown()
{
    state().instance.reset();
}

} // namespace engine
