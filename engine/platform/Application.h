#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The game's side of the application's life. The engine owns the one instance: the renderer's
// first init makes it through the factory that the game registered (from its JNI_OnLoad) and
// launches it; the host's pause and resume reach it as background and foreground. The game never
// sees the host: the same calls arrive in the same order on a phone.
class Application
{
public:
    using Factory = std::function<std::unique_ptr<Application>()>;

    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Builds the first scene. Called once, after the director has its view; false fails the
    // renderer's init, which ends the run with an error.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Not sent by a phone's host, nor by ours; here for platforms that do.
    virtual void applicationWillResignActive() {}
    virtual void applicationDidBecomeActive() {}

    // Seconds between frames.
    virtual void setAnimationInterval(double interval);
    double getAnimationInterval() const { return animationInterval_; }
    // The interface language as a lower-case code ("en", "ru"), as the host reports it.
    std::string getCurrentLanguageCode() const;

    // The hook through which the game supplies its application object. Registering again
    // replaces the factory; an application already made stays.
    static void setFactory(Factory factory);
    // The application, or null before the first init.
    static Application* getInstance();
    // Makes the application through the factory and launches it; does nothing when it exists.
    // False when no factory is registered or the launch refused.
    static bool launch();
    // Destroys the application (the host's ordered shutdown).
    static void shutdown();

    static void setLanguageCode(std::string code);

protected:
    Application() = default;

private:
    double animationInterval_ = 1.0 / 60;
};

} // namespace engine
