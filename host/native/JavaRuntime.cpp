#include "host/native/JavaRuntime.h"

namespace host {

std::unique_ptr<JavaRuntime> JavaRuntime::start(const Settings& settings, std::string& error)
{
    std::vector<std::string> texts = {
        "-Djava.class.path=" + settings.classPath,
        // The host owns the process's signals: SIGTERM and SIGINT shut the game down in order.
        "-Xrs",
        "-XX:+UseSerialGC",
        "-Xshare:auto",
        // The Java side is a few small classes: a heap that starts small and grows as it must,
        // the quick compiler alone and no statistics file keep its memory and start-up low.
        "-Xms8m",
        "-XX:TieredStopAtLevel=1",
        "-XX:-UsePerfData",
    };
    if (settings.checkJni) texts.emplace_back("-Xcheck:jni");
    for (const auto& property : settings.properties) texts.push_back("-D" + property);

    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;

    std::unique_ptr<JavaRuntime> runtime(new JavaRuntime());
    void* env = nullptr;
    jint result = JNI_CreateJavaVM(&runtime->vm_, &env, &args);
    if (result != JNI_OK) {
        error = "cannot start the Java runtime (error " + std::to_string(result) + ")";
        runtime->vm_ = nullptr;
        return nullptr;
    }
    runtime->env_ = static_cast<JNIEnv*>(env);
    return runtime;
}

JavaRuntime::~JavaRuntime()
{
    if (!vm_) return;
    for (jclass held : classes_) env_->DeleteGlobalRef(held);
    vm_->DestroyJavaVM();
}

jclass JavaRuntime::findClass(const char* name)
{
    jclass local = env_->FindClass(name);
    if (!local) {
        takeException();
        return nullptr;
    }
    auto held = static_cast<jclass>(env_->NewGlobalRef(local));
    env_->DeleteLocalRef(local);
    classes_.push_back(held);
    return held;
}

bool JavaRuntime::takeException()
{
    if (!env_->ExceptionCheck()) return false;
    env_->ExceptionDescribe();
    env_->ExceptionClear();
    return true;
}

} // namespace host
