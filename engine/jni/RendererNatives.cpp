// The library's entry from the Java side: the natives of com.vantor.lib.CorvaneRenderer, called on
// the frame thread exactly as a phone's GL view calls its renderer. The first init makes the view
// and launches the game's application; everything after that is frames, touches, keys, and the
// application going to the background and coming back.

#include <jni.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace {

// Android's key codes, which the Java side passes on unchanged.
enum AndroidKey : jint { kKeyBack = 4, kKeyMenu = 82 };

// The surface and the renderer that draws on it live from the first init to the shutdown.
std::unique_ptr<engine::DesktopGLView>& view()
{
    static std::unique_ptr<engine::DesktopGLView> shared;
    return shared;
}

std::unique_ptr<engine::Renderer>& renderer()
{
    static std::unique_ptr<engine::Renderer> shared;
    return shared;
}

using TouchesHandler = void (engine::GLView::*)(const std::vector<int>&,
                                                const std::vector<engine::Vec2>&);

// Hands touches that come as parallel Java arrays of ids and coordinates to one of the view's
// handlers; a length mismatch keeps the common part. Nothing happens before the view exists.
void forwardTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys,
                    TouchesHandler handle)
{
    if (!view()) return;
    jsize count =
        std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    std::vector<jint> idValues(static_cast<size_t>(count));
    std::vector<jfloat> xValues(static_cast<size_t>(count));
    std::vector<jfloat> yValues(static_cast<size_t>(count));
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, xValues.data());
    env->GetFloatArrayRegion(ys, 0, count, yValues.data());
    const std::vector<int> touchIds(idValues.begin(), idValues.end());
    std::vector<engine::Vec2> points;
    for (jsize i = 0; i < count; ++i)
        points.emplace_back(xValues[static_cast<size_t>(i)], yValues[static_cast<size_t>(i)]);
    (view().get()->*handle)(touchIds, points);
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeSetLanguage(JNIEnv* env, jclass,
                                                                             jstring code)
{
    engine::Application::setLanguageCode(engine::JniHelper::toStdString(env, code));
}

// Where the package's files are and where the game may write; empty leaves a path as it is.
JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                          jstring resources,
                                                                          jstring writable)
{
    engine::FileUtils& files = engine::FileUtils::shared();
    std::string root = engine::JniHelper::toStdString(env, resources);
    std::string data = engine::JniHelper::toStdString(env, writable);
    if (!root.empty()) files.setDefaultResourceRootPath(root);
    if (!data.empty()) files.setWritablePath(data);
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeInit(JNIEnv* env, jclass,
                                                                      jint width, jint height)
{
    engine::Director& director = engine::Director::shared();
    if (director.getOpenGLView()) return;
    // The game's JNI_OnLoad normally hands over the VM; a library without one still gets it.
    if (!engine::JniHelper::getJavaVM()) {
        JavaVM* vm = nullptr;
        if (env->GetJavaVM(&vm) == JNI_OK) engine::JniHelper::setJavaVM(vm);
    }
    view() = std::make_unique<engine::DesktopGLView>(
        engine::DesktopGLView::getHostWindow(),
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    renderer() = std::make_unique<engine::Renderer>();
    director.setOpenGLView(view().get());
    director.setRenderer(renderer().get());
    // A game that cannot launch fails the init, and the host stops with an error.
    if (!engine::Application::launch()) {
        director.end();
        if (jclass failure = env->FindClass("java/lang/IllegalStateException"))
            env->ThrowNew(failure, "the game did not launch");
    }
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeOnSurfaceChanged(JNIEnv*, jclass,
                                                                                  jint width,
                                                                                  jint height)
{
    if (view())
        view()->setWindowSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeRender(JNIEnv*, jclass)
{
    if (view()) engine::Director::shared().mainLoop();
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                              jint id, jfloat x,
                                                                              jfloat y)
{
    if (view()) view()->handleTouchesBegin({id}, {engine::Vec2(x, y)});
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeTouchesEnd(JNIEnv*, jclass,
                                                                            jint id, jfloat x,
                                                                            jfloat y)
{
    if (view()) view()->handleTouchesEnd({id}, {engine::Vec2(x, y)});
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeTouchesMove(JNIEnv* env, jclass,
                                                                             jintArray ids,
                                                                             jfloatArray xs,
                                                                             jfloatArray ys)
{
    forwardTouches(env, ids, xs, ys, &engine::GLView::handleTouchesMove);
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                               jintArray ids,
                                                                               jfloatArray xs,
                                                                               jfloatArray ys)
{
    forwardTouches(env, ids, xs, ys, &engine::GLView::handleTouchesCancel);
}

JNIEXPORT jboolean JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                             jint keyCode)
{
    if (!view()) return JNI_FALSE;
    engine::KeypadDispatcher& keys = engine::Director::shared().getKeypadDispatcher();
    switch (keyCode) {
    case kKeyBack:
        return keys.dispatchKey(engine::KeypadKey::kBack) ? JNI_TRUE : JNI_FALSE;
    case kKeyMenu:
        return keys.dispatchKey(engine::KeypadKey::kMenu) ? JNI_TRUE : JNI_FALSE;
    default:
        return JNI_FALSE;
    }
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeOnPause(JNIEnv*, jclass)
{
    if (!view()) return;
    if (auto* application = engine::Application::getInstance())
        application->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeOnResume(JNIEnv*, jclass)
{
    if (!view()) return;
    if (auto* application = engine::Application::getInstance())
        application->applicationWillEnterForeground();
}

// The desktop's ordered shutdown, after the application went to the background: the scenes
// leave and are released while the game's objects still exist, then the application goes, then
// what the engine keeps on the GPU while the context is still current, and the view last.
JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneRenderer_nativeOnDestroy(JNIEnv*, jclass)
{
    if (!view()) return;
    engine::Director& director = engine::Director::shared();
    if (!director.isEnded()) {
        director.end();
        director.mainLoop(0);
    }
    engine::Application::shutdown();
    engine::AnimationCache::shared().removeAll();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::GLProgramCache::shared().clear();
    director.setRenderer(nullptr);
    renderer().reset();
    director.setOpenGLView(nullptr);
    view().reset();
    // The host destroys the VM next.
    engine::JniHelper::reset();
}

} // extern "C"
