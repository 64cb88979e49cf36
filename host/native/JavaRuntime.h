#pragma once

#include <jni.h>
#include <memory>
#include <string>
#include <vector>

namespace host {

// The Java virtual machine inside this process, as the phone's application runtime would be. It is
// created once on the frame thread, which stays attached to it, and destroyed last.
class JavaRuntime
{
public:
    struct Settings
    {
        std::string classPath;
        // Extra -D system properties as name=value.
        std::vector<std::string> properties;
        // Checks every JNI call (slow); the tests turn it on.
        bool checkJni = false;
    };

    // Starts the machine; on failure returns null and sets error to one line.
    static std::unique_ptr<JavaRuntime> start(const Settings& settings, std::string& error);
    ~JavaRuntime();
    JavaRuntime(const JavaRuntime&) = delete;
    JavaRuntime& operator=(const JavaRuntime&) = delete;

    JavaVM* vm() const { return vm_; }
    // The frame thread's environment.
    JNIEnv* env() const { return env_; }

    // A class by its slashed name, held for the life of the machine; null (with the exception
    // printed and cleared) when it is missing.
    jclass findClass(const char* name);

    // Prints and clears a pending exception; true when there was one.
    bool takeException();

private:
    JavaRuntime() = default;

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    std::vector<jclass> classes_;
};

} // namespace host
