/*
 * Connects native threads to the Java VM and resolves, calls and converts for the static Java
 * methods that the engine uses. setJavaVM has to run first, since getEnv answers null until a VM
 * is stored. A call then goes through getEnv, lookUp (with findClass behind it on a first use) and
 * the call overload for its result type. The VM, class loader and caches sit in one state object
 * behind a mutex, while the record of an attachment belongs to each thread. Strings are converted
 * here between UTF-8 and UTF-16 in both directions.
 */
#include "engine/jni/JniHelper.h"

#include <mutex>
#include <unordered_map>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct JniState
{
    // Guards all the fields below. It is not recursive, and getEnv takes it too, so neither getEnv
    // nor anything that calls it may run while it is held.
    std::mutex mutex;
    // Null before setJavaVM and after reset; getEnv then answers null and callers get their
    // fallbacks.
    JavaVM* vm = nullptr;
    jobject classLoader = nullptr; // global reference
    jmethodID loadClass = nullptr;
    // Global references by class name; null for a class known to be missing.
    std::unordered_map<std::string, jclass> classes;
    // Method ids by "class.method signature"; null for a method known to be missing.
    std::unordered_map<std::string, jmethodID> methods;
};

// Never destroyed: native threads may still detach while statics are torn down at exit.
JniState& state()
{
    static JniState* instance = new JniState;
    return *instance;
}

// Detaches a thread that getEnv attached, when the thread ends.
struct Attachment
{
    JavaVM* vm = nullptr;
    ~Attachment()
    {
        JniState& jni = state();
        std::lock_guard lock(jni.mutex);
        // A thread may outlive reset, so its VM is detached only if it is still the current one.
        // Holding the lock keeps reset from dropping the VM between the test and the detach.
        if (vm && vm == jni.vm) vm->DetachCurrentThread();
    }
};

// Its vm stays null on threads that Java created or someone else attached, so those are not
// detached from here.
thread_local Attachment attachment;

// Appends one code point as one to four bytes. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80
// | 0x02, 0x80 | 0x2C, which gives E2 82 AC. Surrogates are not filtered here; toStdString
// replaces lone ones before calling.
void appendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Java's strings are UTF-16; the JNI's own "UTF" calls use a modified UTF-8 that mangles
// characters outside the basic plane and rejects ill-formed input, so convert here.
std::u16string utf8ToUtf16(std::string_view text)
{
    constexpr char16_t kReplacement = 0xFFFD;
    std::u16string out;
    // Enough for any input: each byte yields at most one UTF-16 unit, and a four-byte sequence
    // yields two.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80                   ? 1
                     : lead >= 0xF0 && lead < 0xF5 ? 4
                     : lead >= 0xE0                ? 3
                     : lead >= 0xC2 && lead < 0xE0 ? 2
                                                   : 0;
        // A sequence cut off by the end of the text is replaced byte by byte: a final E2 82 gives
        // two replacement characters, and nothing is read past the end.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out += kReplacement;
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four. For C3 A9 that is 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length && valid; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. It catches overlong
        // forms: E0 80 80 decodes to 0, below 0x800, and is replaced.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || code < kSmallest[length] || code > 0x10FFFF ||
            (code >= 0xD800 && code < 0xE000)) {
            out += kReplacement;
            // Only the lead byte is skipped, so a good character that starts right after it is
            // still decoded.
            ++i;
            continue;
        }
        // Beyond the basic plane a surrogate pair is needed. U+1F600 less 0x10000 is 0xF600; its
        // upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += static_cast<size_t>(length);
    }
    return out;
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm)
{
    JniState& jni = state();
    JNIEnv* env = nullptr;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    // GetEnv succeeds only on a thread already attached. On any other the VM is still stored, but
    // without a loader, and findClass then relies on FindClass alone.
    if (vm && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        // The context class loader of a Java thread sees the application's classes.
        jclass threadClass = env->FindClass("java/lang/Thread");
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        if (threadClass && loaderClass) {
            jmethodID currentThread =
                env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
            jmethodID getLoader =
                env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
            loadClass =
                env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            jobject thread = env->CallStaticObjectMethod(threadClass, currentThread);
            if (env->ExceptionCheck()) env->ExceptionClear();
            jobject local = thread ? env->CallObjectMethod(thread, getLoader) : nullptr;
            if (env->ExceptionCheck()) env->ExceptionClear();
            // A local reference is valid only on this thread and until the native call returns;
            // other threads need a global one.
            if (local) loader = env->NewGlobalRef(local);
            env->DeleteLocalRef(local);
            env->DeleteLocalRef(thread);
        }
        env->DeleteLocalRef(threadClass);
        env->DeleteLocalRef(loaderClass);
        clearException(env, "setJavaVM");
    }
    // Locked only now, after the Java calls, so that no Java code runs while the mutex is held.
    std::lock_guard lock(jni.mutex);
    jni.vm = vm;
    jni.classLoader = loader;
    jni.loadClass = loader ? loadClass : nullptr;
}

JavaVM* JniHelper::getJavaVM()
{
    JniState& jni = state();
    std::lock_guard lock(jni.mutex);
    return jni.vm;
}

void JniHelper::reset()
{
    // Fetched before locking because getEnv locks the same mutex. It may attach this thread just
    // to free the references.
    JNIEnv* env = getEnv();
    JniState& jni = state();
    std::lock_guard lock(jni.mutex);
    if (env) {
        for (auto& [name, cls] : jni.classes)
            if (cls) env->DeleteGlobalRef(cls);
        if (jni.classLoader) env->DeleteGlobalRef(jni.classLoader);
    }
    // True only if getEnv attached this thread, perhaps just above. The detach comes after the
    // deletions, which need env, and clearing the record keeps the thread's end from detaching
    // again.
    if (attachment.vm == jni.vm && jni.vm) {
        jni.vm->DetachCurrentThread();
        attachment.vm = nullptr;
    }
    jni.classes.clear();
    jni.methods.clear();
    jni.classLoader = nullptr;
    jni.loadClass = nullptr;
    jni.vm = nullptr;
}

JNIEnv* JniHelper::getEnv()
{
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; other statuses, such as an unsupported
    // version, give null.
    if (status != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("cannot attach a thread to the Java VM");
        return nullptr;
    }
    // Marks the thread as attached here, so that Attachment detaches it when it ends.
    attachment.vm = vm;
    return env;
}

jclass JniHelper::findClass(const char* className)
{
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        JniState& jni = state();
        std::lock_guard lock(jni.mutex);
        loader = jni.classLoader;
        loadClass = jni.loadClass;
    }
    // Loader first, since it sees the application's classes from any thread. If it throws or finds
    // nothing, FindClass below gets its turn.
    if (loader) {
        std::string dotted = className;
        // loadClass expects dots where FindClass expects slashes: "java/lang/String" becomes
        // "java.lang.String".
        for (char& c : dotted)
            if (c == '/') c = '.';
        jstring name = toJString(env, dotted);
        auto cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
        env->DeleteLocalRef(name);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            cls = nullptr;
        }
        if (cls) return cls;
    }
    jclass cls = env->FindClass(className);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        cls = nullptr;
    }
    return cls;
}

bool JniHelper::lookUp(JNIEnv* env, const char* className, const char* method,
                       const char* signature, jclass& cls, jmethodID& id)
{
    JniState& jni = state();
    // The signature is part of the key, so overloads of one method are cached apart, as in
    // "a/B.run ()V" and "a/B.run (I)V".
    const std::string key = std::string(className) + '.' + method + ' ' + signature;
    {
        std::lock_guard lock(jni.mutex);
        auto known = jni.methods.find(key);
        // A method cached as null counts as known too: it answers false at once, without another
        // search or log line.
        if (known != jni.methods.end()) {
            auto cached = jni.classes.find(className);
            cls = cached == jni.classes.end() ? nullptr : cached->second;
            id = known->second;
            return id != nullptr && cls != nullptr;
        }
    }
    // First call of this method: find the class and method outside the lock (class loading may
    // run Java code that calls back into native code).
    jclass global = nullptr;
    bool classKnown = false;
    {
        std::lock_guard lock(jni.mutex);
        auto it = jni.classes.find(className);
        if (it != jni.classes.end()) {
            classKnown = true;
            global = it->second;
        }
    }
    if (!classKnown) {
        jclass local = findClass(className);
        // The global reference also keeps the class from being unloaded, which would invalidate
        // the cached method ids.
        global = local ? static_cast<jclass>(env->NewGlobalRef(local)) : nullptr;
        env->DeleteLocalRef(local);
    }
    jmethodID found = global ? env->GetStaticMethodID(global, method, signature) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        found = nullptr;
    }
    if (!found)
        log("Java %s %s.%s%s is missing; using the fallback", global ? "method" : "class",
            className, method, signature);
    std::lock_guard lock(jni.mutex);
    // emplace leaves an existing entry alone, so when two threads resolve a class at once, the
    // first reference stays and the later thread drops its own and uses the stored one.
    auto [slot, inserted] = jni.classes.emplace(className, global);
    if (!inserted && slot->second != global && global) env->DeleteGlobalRef(global); // lost a race
    jni.methods.emplace(key, found);
    cls = slot->second;
    id = found;
    return found != nullptr && cls != nullptr;
}

bool JniHelper::clearException(JNIEnv* env, const char* where)
{
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the description is fetched, because FindClass and the calls after it are not
    // allowed while an exception is pending.
    env->ExceptionClear();
    std::string text = "(unknown)";
    if (jclass throwable = env->FindClass("java/lang/Throwable")) {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        auto message =
            toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
        // toString is Java code and may throw as well; that second exception is dropped and the
        // text stays "(unknown)".
        if (env->ExceptionCheck())
            env->ExceptionClear();
        else if (message)
            text = toStdString(env, message);
        env->DeleteLocalRef(message);
        env->DeleteLocalRef(throwable);
    }
    env->DeleteLocalRef(thrown);
    log("Java exception in %s: %s", where, text.c_str());
    return true;
}

std::string JniHelper::toStdString(JNIEnv* env, jstring text)
{
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) return {};
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        uint32_t code = chars[i];
        // The bound is tested before the next unit is read. D83D DE00 combines to 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600, and the extra step skips the second half.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < length && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (chars[i + 1] - 0xDC00u);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD; // a lone surrogate
        }
        appendUtf8(out, code);
    }
    env->ReleaseStringChars(text, chars);
    return out;
}

jstring JniHelper::toJString(JNIEnv* env, std::string_view text)
{
    if (!env) return nullptr;
    const std::u16string utf16 = utf8ToUtf16(text);
    jstring out = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                 static_cast<jsize>(utf16.size()));
    // A failed NewString leaves an OutOfMemoryError pending; it is cleared here, so null is the
    // caller's only sign.
    if (env->ExceptionCheck()) env->ExceptionClear();
    return out;
}

std::vector<uint8_t> JniHelper::toBytes(JNIEnv* env, jbyteArray array)
{
    if (!env || !array) return {};
    std::vector<uint8_t> out(static_cast<size_t>(env->GetArrayLength(array)));
    if (!out.empty())
        env->GetByteArrayRegion(array, 0, static_cast<jsize>(out.size()),
                                reinterpret_cast<jbyte*>(out.data()));
    return out;
}

// callStatic picks among these overloads by its result type. None clears an exception: callStatic
// does so afterwards and then returns the fallback, discarding out. So called may be set here even
// if the method threw.
void JniHelper::call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, Void& out)
{
    env->CallStaticVoidMethodA(cls, id, args);
    out.called = true;
}

void JniHelper::call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, bool& out)
{
    out = env->CallStaticBooleanMethodA(cls, id, args) == JNI_TRUE;
}

void JniHelper::call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, int& out)
{
    out = env->CallStaticIntMethodA(cls, id, args);
}

void JniHelper::call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, int64_t& out)
{
    out = env->CallStaticLongMethodA(cls, id, args);
}

void JniHelper::call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, float& out)
{
    out = env->CallStaticFloatMethodA(cls, id, args);
}

void JniHelper::call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, double& out)
{
    out = env->CallStaticDoubleMethodA(cls, id, args);
}

void JniHelper::call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, std::string& out)
{
    auto text = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, args));
    // The exception stays pending for callStatic to log. Without one, a null Java string becomes
    // an empty string, not the fallback.
    if (env->ExceptionCheck()) return;
    out = text ? toStdString(env, text) : std::string();
    env->DeleteLocalRef(text);
}

void JniHelper::call(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args,
                     std::vector<uint8_t>& out)
{
    auto array = static_cast<jbyteArray>(env->CallStaticObjectMethodA(cls, id, args));
    // As for strings, a null array without an exception gives an empty vector, not the fallback.
    if (env->ExceptionCheck()) return;
    out = toBytes(env, array);
    env->DeleteLocalRef(array);
}

} // namespace engine
