// The library's load hook: the Java side loads libcorvane.so, and the renderer's first init then
// makes the game's application object through the factory registered here.

#include <jni.h>
#include <memory>

#include "core/startup/AppDelegate.h"
#include "engine/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JniHelper::setJavaVM(vm);
    engine::Application::setFactory([] { return std::make_unique<AppDelegate>(); });
    return JNI_VERSION_1_4;
}
