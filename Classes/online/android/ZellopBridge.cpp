// The Zellop centre of the Java side (com/vantor/lib/CZellopMobile) and its callbacks.

#include <jni.h>

#include "core/common/GameFunctions.h"
#include "engine/jni/JniHelper.h"
#include "online/zellop/ZellopManager.h"

namespace {

constexpr const char* kZellop = "com/vantor/lib/CZellopMobile";

CZellopMobile_android* registeredBridge = nullptr;
std::unique_ptr<IZellopMobile> (*zellopMaker)() = nullptr;

void call(const char* method)
{
    engine::JniHelper::callStaticVoid(kZellop, method, "()V");
}

} // namespace

std::unique_ptr<IZellopMobile> IZellopMobile::create()
{
    return zellopMaker ? zellopMaker() : std::make_unique<CZellopMobile_android>();
}

void IZellopMobile::setMaker(std::unique_ptr<IZellopMobile> (*maker)())
{
    zellopMaker = maker;
}

CZellopMobile_android::CZellopMobile_android()
{
    registeredBridge = this;
}

CZellopMobile_android::~CZellopMobile_android()
{
    if (registeredBridge == this) registeredBridge = nullptr;
}

CZellopMobile_android* CZellopMobile_android::registered()
{
    return registeredBridge;
}

void CZellopMobile_android::init(IZellopMobileDelegate* delegate, const std::string& applicationKey,
                                 const std::string& secretKey,
                                 const std::string& applicationVersion, const std::string& endpoint,
                                 const std::string& packageId, int level,
                                 const std::string& supportId)
{
    setDelegate(delegate);
    engine::JniHelper::callStaticVoid(
        kZellop, "nativeInit",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
        "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        applicationKey, secretKey, applicationVersion, endpoint, packageId, std::to_string(level),
        supportId);
}

void CZellopMobile_android::start()
{
    call("nativeStart");
}

void CZellopMobile_android::pause()
{
    call("nativePause");
}

void CZellopMobile_android::resume()
{
    call("nativeResume");
}

void CZellopMobile_android::showVTCenter()
{
    call("nativeShowVTCenter");
}

void CZellopMobile_android::setPushData(const std::string& data)
{
    engine::JniHelper::callStaticVoid(kZellop, "nativeSetPushData", "(Ljava/lang/String;)V", data);
}

void CZellopMobile_android::setUserLevel(int level)
{
    engine::JniHelper::callStaticVoid(kZellop, "nativeSetLevel", "(I)V", level);
}

void CZellopMobile_android::setSupportID(const std::string& supportId)
{
    engine::JniHelper::callStaticVoid(kZellop, "nativeSetSupportId", "(Ljava/lang/String;)V",
                                      supportId);
}

extern "C" JNIEXPORT jint JNICALL Java_com_vantor_lib_CZellopMobile_nativeGetGameId(JNIEnv*, jclass)
{
    return getCurrentXPLevel();
}

extern "C" JNIEXPORT jstring JNICALL
Java_com_vantor_lib_CZellopMobile_nativeGetUserName(JNIEnv* env, jclass)
{
    return env->NewStringUTF("");
}

// The centre's own show and hide notices change nothing in the game.
extern "C" JNIEXPORT void JNICALL Java_com_vantor_lib_CZellopMobile_onDidShow(JNIEnv*, jclass) {}

extern "C" JNIEXPORT void JNICALL Java_com_vantor_lib_CZellopMobile_onDidHide(JNIEnv*, jclass) {}

extern "C" JNIEXPORT void JNICALL Java_com_vantor_lib_CZellopMobile_onReceiveMessage(JNIEnv* env,
                                                                                     jclass,
                                                                                     jstring text,
                                                                                     jint amount)
{
    CZellopMobile_android* bridge = CZellopMobile_android::registered();
    IZellopMobileDelegate* delegate = bridge ? bridge->getDelegate() : nullptr;
    if (delegate) delegate->onReceiveMessage(engine::JniHelper::toStdString(env, text), amount);
}
