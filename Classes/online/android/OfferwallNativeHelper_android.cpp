/*
 * Forwards offerwall and video requests to a static Java helper, with the place number passed
 * through unchanged. Questions are answered at once by the Java call, while rewards arrive later
 * through the exported callback, which finds the helper through the registered instance and then
 * its delegate.
 */
#include "online/android/OfferwallNativeHelper_android.h"

#include <jni.h>

#include "engine/jni/JniHelper.h"

namespace {

constexpr const char* kHelper = "com/vantor/lib/OfferwallManager";

// Not owned; the latest helper built is the one the reward callback reaches.
COfferwallNativeHelper_android* instance = nullptr;

} // namespace

COfferwallNativeHelper_android::COfferwallNativeHelper_android()
{
    instance = this;
}

COfferwallNativeHelper_android::~COfferwallNativeHelper_android()
{
    // A helper that was already replaced by a newer one must not unregister it.
    if (instance == this) instance = nullptr;
}

COfferwallNativeHelper_android* COfferwallNativeHelper_android::registered()
{
    return instance;
}

void COfferwallNativeHelper_android::init(IOfferwallNativeHelperDelegate* delegate)
{
    // The delegate is stored before the Java side starts, so that a reward reported during the
    // start already finds it.
    delegate_ = delegate;
    engine::JniHelper::callStaticVoid(kHelper, "nativeInit", "()V");
}

void COfferwallNativeHelper_android::doShowOfferwall(int place)
{
    engine::JniHelper::callStaticVoid(kHelper, "nativeDoShowOfferwall", "(I)V", place);
}

void COfferwallNativeHelper_android::doShowVideo(int place)
{
    engine::JniHelper::callStaticVoid(kHelper, "nativeDoShowVideo", "(I)V", place);
}

bool COfferwallNativeHelper_android::isHasOfferwall(int place)
{
    return engine::JniHelper::callStatic(kHelper, "nativeIsHasOfferwall", "(I)I", 0, place) != 0;
}

bool COfferwallNativeHelper_android::isHasVideo(int place)
{
    return engine::JniHelper::callStatic(kHelper, "nativeIsHasOfferwall", "(I)I", 0, place) != 0;
}

int COfferwallNativeHelper_android::getAvailableReward(int place)
{
    return engine::JniHelper::callStatic(kHelper, "nativeGetAvailableReward", "(I)I", 0, place);
}

// Returns nothing itself; a reward reaches the game through nativeOnReceiveReward.
void COfferwallNativeHelper_android::checkReward()
{
    engine::JniHelper::callStaticVoid(kHelper, "nativeCheckReward", "()V");
}

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_lib_OfferwallManager_nativeOnReceiveReward(JNIEnv*, jclass, jint place, jint amount)
{
    COfferwallNativeHelper_android* helper = COfferwallNativeHelper_android::registered();
    if (helper && helper->getDelegate()) helper->getDelegate()->onReceiveReward(place, amount);
}
