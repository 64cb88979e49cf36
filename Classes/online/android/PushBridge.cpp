// Local notifications through the Java side's com/vantor/lib/PushHelper.

#include "engine/jni/JniHelper.h"
#include "online/android/DeviceInfo.h"
#include "online/push/PushNotificationManager.h"

namespace {

constexpr const char* kPushHelper = "com/vantor/lib/PushHelper";

// Null selects the Android helper. A maker set here affects only later create() calls, and setting
// null brings the Android helper back.
std::unique_ptr<IPushNotificationHelper> (*pushMaker)() = nullptr;

} // namespace

std::unique_ptr<IPushNotificationHelper> IPushNotificationHelper::create()
{
    return pushMaker ? pushMaker() : std::make_unique<CPushNotificationHelper_android>();
}

void IPushNotificationHelper::setMaker(std::unique_ptr<IPushNotificationHelper> (*maker)())
{
    pushMaker = maker;
}

void CPushNotificationHelper_android::startServerPush()
{
    // Goes through the shared device, so a device put in place by setShared also decides how
    // server pushes start.
    CDeviceInfo::shared()->startPushInit();
}

// The Java side shows the message as both the title and the text.
void CPushNotificationHelper_android::registrationPushNotification(IPushNotification* notification)
{
    if (!notification) return;
    // The signature must agree with the arguments in order and type: two strings, then J, a 64-bit
    // Java long, for the schedule time.
    engine::JniHelper::callStaticVoid(
        kPushHelper, "nativeRegistrationPush", "(Ljava/lang/String;Ljava/lang/String;J)V",
        notification->getMessage(), notification->getMessage(), notification->getScheduleTime());
}

void CPushNotificationHelper_android::unregistrationAllPushNotification()
{
    engine::JniHelper::callStaticVoid(kPushHelper, "nativeUnregistrationAllPush", "()V");
}
