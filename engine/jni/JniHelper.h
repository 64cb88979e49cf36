#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The one way native code calls into the Java side. It keeps the Java VM, gives each thread its
// JNIEnv (attaching a native thread on first use and detaching it when the thread ends), finds
// application classes through a class loader cached on a Java thread (a native thread alone only
// sees the system's classes), and calls static methods by class, name and signature:
//
//     bool online = JniHelper::callStatic("com/example/Device", "getIsConnect", "()Z", false);
//
// Arguments convert from C++ (bool, int, int64_t, float, double, std::string or const char*,
// std::vector<std::string> for a String[], JniBytes for a byte array, and any jobject as it is);
// the result converts back to the fallback's type (void with callStaticVoid, which tells whether
// the call happened; std::string for a Java string; std::vector<uint8_t> for a byte array). A class
// or method that is not there, or a Java exception, clears the exception, logs once per method and
// gives the fallback. Every local reference made here is freed before returning.
class JniHelper
{
public:
    // Called from JNI_OnLoad (or by whoever created the VM) on a Java thread. Also caches that
    // thread's context class loader for lookups from other threads.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // Forgets the VM, its cached classes and methods; for a host that destroys the VM.
    static void reset();

    // The calling thread's environment, attaching the thread if needed; null without a VM.
    static JNIEnv* getEnv();

    // A class by its slash-separated name as a new local reference, or null (exception cleared).
    static jclass findClass(const char* className);

    static std::string toStdString(JNIEnv* env, jstring text);
    // A new local reference; null when out of memory. Invalid UTF-8 turns into U+FFFD.
    static jstring toJString(JNIEnv* env, std::string_view text);
    static std::vector<uint8_t> toBytes(JNIEnv* env, jbyteArray array);

    template <class Result, class... Args>
    static Result callStatic(const char* className, const char* method, const char* signature,
                             Result fallback, const Args&... args);

    // A text fallback makes a call that answers a Java string.
    template <class... Args>
    static std::string callStatic(const char* className, const char* method, const char* signature,
                                  const char* fallback, const Args&... args)
    {
        return callStatic<std::string>(className, method, signature, std::string(fallback),
                                       args...);
    }

    // True when the method was there and returned normally.
    template <class... Args>
    static bool callStaticVoid(const char* className, const char* method, const char* signature,
                               const Args&... args)
    {
        return callStatic<Void>(className, method, signature, Void{false}, args...).called;
    }

    // Clears a pending exception, logging it; true when there was one.
    static bool clearException(JNIEnv* env, const char* where);

private:
    struct Void
    {
        bool called = false;
    };

    // The method's id and its class (a global reference), or false after logging once.
    static bool lookUp(JNIEnv* env, const char* className, const char* method,
                       const char* signature, jclass& cls, jmethodID& id);

    // Local references made for arguments, deleted when the call is over.
    class Locals
    {
    public:
        explicit Locals(JNIEnv* env) : env_(env) {}
        ~Locals()
        {
            for (jobject object : objects_) env_->DeleteLocalRef(object);
        }
        Locals(const Locals&) = delete;
        Locals& operator=(const Locals&) = delete;
        jobject keep(jobject object)
        {
            if (object) objects_.push_back(object);
            return object;
        }

    private:
        JNIEnv* env_;
        std::vector<jobject> objects_;
    };

    template <class T>
    static jvalue convert(JNIEnv* env, Locals& locals, const T& value);

    static void call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, Void&);
    static void call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, bool& out);
    static void call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, int& out);
    static void call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, int64_t& out);
    static void call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, float& out);
    static void call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, double& out);
    static void call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, std::string& out);
    static void call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args,
                     std::vector<uint8_t>& out);
};

// A byte array argument; the bytes are copied into a new Java array for the call.
struct JniBytes
{
    const void* data = nullptr;
    size_t size = 0;
};

template <class T>
jvalue JniHelper::convert(JNIEnv* env, Locals& locals, const T& value)
{
    jvalue out{};
    if constexpr (std::is_same_v<T, bool>) {
        out.z = value ? JNI_TRUE : JNI_FALSE;
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, unsigned>) {
        out.i = static_cast<jint>(value);
    } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, long long>) {
        out.j = static_cast<jlong>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out.f = value;
    } else if constexpr (std::is_same_v<T, double>) {
        out.d = value;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out.l = locals.keep(toJString(env, std::string_view(value)));
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        jclass stringClass = env->FindClass("java/lang/String");
        jobjectArray array = stringClass ? env->NewObjectArray(static_cast<jsize>(value.size()),
                                                               stringClass, nullptr)
                                         : nullptr;
        env->DeleteLocalRef(stringClass);
        for (size_t i = 0; array && i < value.size(); ++i) {
            jstring text = toJString(env, value[i]);
            env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
            env->DeleteLocalRef(text);
        }
        out.l = locals.keep(array);
    } else if constexpr (std::is_same_v<T, JniBytes>) {
        const auto size = static_cast<jsize>(value.size);
        jbyteArray array = env->NewByteArray(size);
        if (array && size > 0)
            env->SetByteArrayRegion(array, 0, size, static_cast<const jbyte*>(value.data));
        out.l = locals.keep(array);
    } else if constexpr (std::is_convertible_v<const T&, jobject>) {
        out.l = value; // the caller's reference, not ours to free
    } else {
        static_assert(sizeof(T) == 0, "no Java form for this argument type");
    }
    return out;
}

template <class Result, class... Args>
Result JniHelper::callStatic(const char* className, const char* method, const char* signature,
                             Result fallback, const Args&... args)
{
    JNIEnv* env = getEnv();
    if (!env) return fallback;
    // No JNI call is allowed over an exception that someone else left pending.
    clearException(env, "an earlier call");
    jclass cls = nullptr;
    jmethodID id = nullptr;
    if (!lookUp(env, className, method, signature, cls, id)) return fallback;
    Locals locals(env);
    const jvalue values[sizeof...(Args) + 1] = {convert(env, locals, args)..., jvalue{}};
    Result result = fallback;
    call(env, cls, id, values, result);
    if (clearException(env, method)) return fallback;
    return result;
}

} // namespace engine
