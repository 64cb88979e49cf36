// The natives of the Java helpers that the game calls for sound and text: on a phone these would
// be served by the platform's media players and text layout; here they come back to the engine,
// so that the game's calls go through Java exactly as they would there.

#include <jni.h>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/jni/JniHelper.h"
#include "engine/text/Label.h"

namespace {

// Looked up anew on each call, so nothing here holds a pointer to the engine's audio and a native
// call needs no set-up first.
engine::AudioEngine& audio()
{
    return engine::AudioEngine::shared();
}

// A null Java string arrives as an empty std::string, so the natives below hand the engine an
// empty path or text instead of crashing.
std::string text(JNIEnv* env, jstring value)
{
    return engine::JniHelper::toStdString(env, value);
}

} // namespace

extern "C" {

// The VM binds a native by its exported name, which spells out package, class and method. Renaming
// either side alone makes the Java call fail with an UnsatisfiedLinkError. The jclass parameter
// means that the Java method is static.
JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneSound_nativePreloadAmbiance(JNIEnv* env, jclass,
                                                                              jstring path)
{
    audio().preloadAmbianceMusic(text(env, path));
}

// The engine's int answer goes back to Java unchanged. The natives below take such an id and pass
// it on unchecked, so a stale or unknown id is for the engine to handle.
JNIEXPORT jint JNICALL Java_com_vantor_lib_CorvaneSound_nativePlayAmbiance(JNIEnv* env, jclass,
                                                                           jstring path,
                                                                           jboolean loop,
                                                                           jfloat volume)
{
    return audio().playAmbianceMusic(text(env, path), loop == JNI_TRUE, volume);
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneSound_nativeStopAmbiance(JNIEnv*, jclass, jint id)
{
    audio().stopAmbianceMusic(id);
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneSound_nativePauseAmbiance(JNIEnv*, jclass,
                                                                            jint id)
{
    audio().pauseAmbianceMusic(id);
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneSound_nativeResumeAmbiance(JNIEnv*, jclass,
                                                                             jint id)
{
    audio().resumeAmbianceMusic(id);
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneSound_nativeRewindAmbiance(JNIEnv*, jclass,
                                                                             jint id)
{
    audio().rewindAmbianceMusic(id);
}

JNIEXPORT jboolean JNICALL Java_com_vantor_lib_CorvaneSound_nativeIsAmbiancePlaying(JNIEnv*, jclass,
                                                                                    jint id)
{
    // Converted explicitly because jboolean is an integer type with two defined values, not a C++
    // bool.
    return audio().isAmbianceMusicPlaying(id) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jfloat JNICALL Java_com_vantor_lib_CorvaneSound_nativeGetAmbianceVolume(JNIEnv*, jclass,
                                                                                  jint id)
{
    return audio().getAmbianceMusicVolume(id);
}

JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneSound_nativeSetAmbianceVolume(JNIEnv*, jclass,
                                                                                jint id,
                                                                                jfloat volume)
{
    audio().setAmbianceMusicVolume(id, volume);
}

// Works on an effect, not on ambiance music. None of the natives here starts an effect, so the id
// has to come from elsewhere.
JNIEXPORT void JNICALL Java_com_vantor_lib_CorvaneSound_nativeSetEffectVolume(JNIEnv*, jclass,
                                                                              jint id,
                                                                              jfloat volume)
{
    audio().setEffectVolume(id, volume);
}

// The drawn size of a text in points, as {width, height}.
JNIEXPORT jfloatArray JNICALL Java_com_vantor_lib_CorvaneBitmap_nativeMeasureText(
    JNIEnv* env, jclass, jstring value, jstring fontName, jint fontSize)
{
    // Both strings are copied to C++ before measuring, so no Java string stays pinned during the
    // layout.
    engine::Size size =
        engine::measureText(text(env, value), text(env, fontName), static_cast<float>(fontSize));
    jfloatArray result = env->NewFloatArray(2);
    // A failed allocation leaves an OutOfMemoryError pending. Returning at once lets Java throw
    // it, as no further array call may be made over it.
    if (!result) return nullptr;
    // Java reads the result by position: width at 0, height at 1. The braces also refuse
    // narrowing, so Size must keep float members for this to compile.
    const jfloat values[2] = {size.width, size.height};
    env->SetFloatArrayRegion(result, 0, 2, values);
    return result;
}

} // extern "C"
