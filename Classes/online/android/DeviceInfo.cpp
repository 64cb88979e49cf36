/*
 * Answers the game's questions about the phone and carries out its requests to the system by
 * calling static Java methods through JNI. One shared device object, created on first use, does
 * the work; the free functions and the facts adapter for server requests forward to it and keep no
 * state of their own. Text and flag queries go through two small helpers that fix the JNI
 * signature, while the other actions spell theirs out. Class names, method names and signatures
 * here must match the Java side exactly, since the compiler cannot check them.
 */
#include "online/android/DeviceInfo.h"

#include <cstdio>
#include <ctime>
#include <jni.h>

#include "core/tables/texts/Localization.h"
#include "engine/jni/JniHelper.h"
#include "engine/render/Image.h"
#include "online/server/DeviceFacts.h"
#include "online/session/GameSession.h"
#include "online/social/FacebookManager.h"
#include "online/social/TwitterManager.h"

#ifndef CORVANE_STORE_PAGE
// A build can define its own page beforehand; this one is only the default that openMarket uses.
#define CORVANE_STORE_PAGE "https://play.google.com/store/apps/details?id=com.vantor.corvane"
#endif

namespace {

// JNI wants class names with slashes instead of dots. They are looked up at run time, so a Java
// class that is renamed or moved still compiles here and fails only on the device.
constexpr const char* kDevice = "com/vantor/lib/Device";
constexpr const char* kExtension = "com/vantor/lib/VarnixActivityExtension";
constexpr const char* kBitmap = "com/vantor/lib/CorvaneBitmap";
constexpr const char* kTextGetter = "()Ljava/lang/String;";

// Serves only static Java methods that take nothing and return a String. The fallback is empty
// unless the caller gives one, as the locale ("en") and the version ("1.0.0") do.
std::string deviceText(const char* method, const char* fallback = "")
{
    return engine::JniHelper::callStatic(kDevice, method, kTextGetter, fallback);
}

// The signature asks for an int, so the Java method must return int and not boolean; any value but
// 0 counts as true.
bool deviceFlag(const char* method)
{
    return engine::JniHelper::callStatic(kDevice, method, "()I", 0) != 0;
}

// The facts the server requests read, as the shared device answers them.
class SharedDeviceFacts final : public IDeviceFacts
{
public:
    // clang-format off
    std::string getIdentifierForVendor() const override { return device().getIdentifierForVendor(); }
    std::string getOpenUDID() const override { return device().getOpenUDID(); }
    std::string getIdentifierForAdvertisment() const override { return device().getIdentifierForAdvertisment(); }
    std::string getAppVersion() const override { return device().getAppVersion(); }
    // The leading :: is needed: without it the name would find this very method and call itself
    // without end.
    std::string getAppLocale() const override { return ::getAppLocale(); }
    std::string getTimeZone() const override { return device().getTimeZone(); }
    std::string getSysLocale() const override { return device().getSysLocale(); }
    std::string getIMEI() const override { return device().getIMEI(); }
    std::string getMacAddress() const override { return device().getMacAddress(); }
    std::string getDeviceOS() const override { return device().getDeviceOS(); }
    std::string getDisplay() const override { return device().getDisplay(); }
    std::string getDeviceName() const override { return device().getDeviceName(); }
    std::string getDeviceModel() const override { return device().getDeviceModel(); }
    std::string getDeviceCharacteristics() const override { return device().getDeviceCharacteristics(); }
    std::string getSystemCharacteristics() const override { return device().getSystemCharacteristics(); }
    float getDeviceVol() const override { return device().getDeviceVol(); }
    bool checkConnect() const override { return device().checkConnect(); }
    void setSettingParam(const std::string& key, const std::string& value) override { device().setSettingParam(key, value); }
    // clang-format on

private:
    // Looked up anew on each call, so a device put in place by setShared also answers for adapters
    // installed earlier.
    static CDeviceInfo& device() { return *CDeviceInfo::shared(); }
};

// Kept for the process, like every shared service of the game.
engine::Ref<CDeviceInfo>& sharedDevice()
{
    // The holder is allocated once and never deleted, so code that still runs while the process
    // shuts down can use the device.
    static auto* device = new engine::Ref<CDeviceInfo>();
    return *device;
}

} // namespace

// The caller gets a borrowed pointer; the holder owns the object. After setShared(nullptr) the
// next call creates a fresh Android device.
CDeviceInfo* CDeviceInfo::shared()
{
    engine::Ref<CDeviceInfo>& device = sharedDevice();
    if (!device) device = engine::createWith<CDeviceInfo_android>();
    return device.get();
}

// Replaces the device for all later calls. A raw pointer taken from shared() before this does not
// keep the old device alive, so it should not be stored.
void CDeviceInfo::setShared(CDeviceInfo* device)
{
    sharedDevice() = device;
}

void CDeviceInfo::openMarket()
{
    openUrl(CORVANE_STORE_PAGE);
}

long CDeviceInfo::getDeviceTime() const
{
    return static_cast<long>(std::time(nullptr));
}

// The Java side answers "WIDTHxHEIGHT"; the box the caller gives plays no part.
engine::Size CDeviceInfo_android::calculateStringSize(const std::string& text,
                                                      const std::string& fontName,
                                                      const engine::Size&, float fontSize)
{
    // The size goes over as an int, so its fraction is cut off: 17.9 is measured as 17.
    const std::string answer = engine::JniHelper::callStatic(
        kBitmap, "calculateStringSize", "(Ljava/lang/String;Ljava/lang/String;I)Ljava/lang/String;",
        "", text, fontName, static_cast<int>(fontSize));
    float width = 0;
    float height = 0;
    // Both numbers must be read: "120x34" gives 120 by 34, while an empty or partial answer gives
    // a zero size, which callers must expect.
    if (std::sscanf(answer.c_str(), "%fx%f", &width, &height) != 2) return engine::Size::ZERO;
    return {width, height};
}

void CDeviceInfo_android::exitGame()
{
    engine::JniHelper::callStaticVoid(kExtension, "exitGame", "()V");
}

void CDeviceInfo_android::startPushInit()
{
    engine::JniHelper::callStaticVoid(kDevice, "startPushInit", "()V");
}

void CDeviceInfo_android::openUrl(const std::string& url)
{
    engine::JniHelper::callStaticVoid(kExtension, "openUrl", "(Ljava/lang/String;)V", url);
}

void CDeviceInfo_android::saveImageToGallery(const engine::Image& image)
{
    // The signature stands for a byte array and two ints, so width must come before height.
    engine::JniHelper::callStaticVoid(
        kExtension, "saveImageToGallery", "([BII)V",
        engine::JniBytes{image.getData().data(), image.getData().size()}, image.getWidth(),
        image.getHeight());
}

// Checks the connection first, then the session of each network chosen; the first failure returns
// false before Java is called. A network not asked for needs no session.
bool CDeviceInfo_android::postPhoto(const engine::Image& image, bool toFacebook, bool toTwitter)
{
    if (!CGameSession::shared()->checkInternetConnection(true)) return false;
    if (toFacebook && !CFacebookManager::shared()->isSessionValid()) return false;
    if (toTwitter && !CTwitterManager::shared()->isSessionValid()) return false;
    // The Java method returns void, so a true result cannot tell whether the photo was really
    // posted.
    return engine::JniHelper::callStaticVoid(
        kExtension, "nativePostPhoto", "([BIIIII)V",
        engine::JniBytes{image.getData().data(), image.getData().size()}, -1, image.getWidth(),
        image.getHeight(), toFacebook ? 1 : 0, toTwitter ? 1 : 0);
}

bool CDeviceInfo_android::checkConnect() const
{
    return deviceFlag("getIsConnect");
}

std::string CDeviceInfo_android::getOpenUDID() const
{
    return deviceText("getOpenUDID");
}

std::string CDeviceInfo_android::getIdentifierForAdvertisment() const
{
    return deviceText("getAdvertisingId");
}

std::string CDeviceInfo_android::getUDID() const
{
    return deviceText("getUDID");
}

std::string CDeviceInfo_android::getIDTelefonia() const
{
    return deviceText("getIDTelefonia");
}

std::string CDeviceInfo_android::getTimeZone() const
{
    return deviceText("getTimeZone");
}

std::string CDeviceInfo_android::getDeviceModel() const
{
    return deviceText("getDeviceModel");
}

std::string CDeviceInfo_android::getDeviceOS() const
{
    return deviceText("getOS");
}

std::string CDeviceInfo_android::getMacAddress() const
{
    return deviceText("getMacAddress");
}

std::string CDeviceInfo_android::getSysLocale() const
{
    return deviceText("getSysLocale", "en");
}

std::string CDeviceInfo_android::getAppVersion() const
{
    return deviceText("getAppVersion", "1.0.0");
}

bool CDeviceInfo_android::getIsObbDownloaded() const
{
    return deviceFlag("getIsObbDownloaded");
}

// clang-format off
bool getIsTablet() { return CDeviceInfo::shared()->getIsTablet(); }
// These shorthands spare callers the device class. The first one called may create the device, and
// each follows a later setShared.
bool checkConnect() { return CDeviceInfo::shared()->checkConnect(); }
std::string getOpenUDID() { return CDeviceInfo::shared()->getOpenUDID(); }
std::string getIdentifierForVendor() { return CDeviceInfo::shared()->getIdentifierForVendor(); }
std::string getIdentifierForAdvertisment() { return CDeviceInfo::shared()->getIdentifierForAdvertisment(); }
std::string getUDID() { return CDeviceInfo::shared()->getUDID(); }
std::string getIDTelefonia() { return CDeviceInfo::shared()->getIDTelefonia(); }
bool getIsPushAccepted() { return CDeviceInfo::shared()->getIsPushAccepted(); }
std::string getTimeZone() { return CDeviceInfo::shared()->getTimeZone(); }
std::string getDeviceName() { return CDeviceInfo::shared()->getDeviceName(); }
std::string getDeviceModel() { return CDeviceInfo::shared()->getDeviceModel(); }
std::string getDeviceOS() { return CDeviceInfo::shared()->getDeviceOS(); }
std::string getMacAddress() { return CDeviceInfo::shared()->getMacAddress(); }
std::string getIMEI() { return CDeviceInfo::shared()->getIMEI(); }
std::string getDisplay() { return CDeviceInfo::shared()->getDisplay(); }
std::string getDeviceCharacteristics() { return CDeviceInfo::shared()->getDeviceCharacteristics(); }
std::string getSystemCharacteristics() { return CDeviceInfo::shared()->getSystemCharacteristics(); }
std::string getSysLocale() { return CDeviceInfo::shared()->getSysLocale(); }
std::string getAppVersion() { return CDeviceInfo::shared()->getAppVersion(); }
float getDeviceVol() { return CDeviceInfo::shared()->getDeviceVol(); }
bool getIsObbDownloaded() { return CDeviceInfo::shared()->getIsObbDownloaded(); }
// clang-format on

void online::installDeviceFacts()
{
    // The adapter holds no data and does not create the device by being installed; that waits
    // until a fact is first read. Ownership passes to setDeviceFacts.
    setDeviceFacts(std::make_unique<SharedDeviceFacts>());
}

void unlockBackBtn()
{
    // This affects only the Java side; onBackKey still makes its own checks of the tutorial and
    // the map on each press.
    engine::JniHelper::callStaticVoid(kDevice, "unlockBackBtn", "()V");
}

bool utils::openExternalLink(const char* url)
{
    // A null link becomes an empty string, because building a std::string from a null pointer is
    // undefined.
    engine::JniHelper::callStaticVoid(kExtension, "openUrl", "(Ljava/lang/String;)V",
                                      std::string(url ? url : ""));
    // The result of the Java call is not looked at, so true does not prove that a page opened.
    return true;
}

// The store flavour the Java side asks about: this build is no Amazon build.
extern "C" JNIEXPORT jboolean JNICALL Java_com_vantor_lib_Constants_isAmazonDefine(JNIEnv*, jclass)
{
    // The exported function name spells out the Java package, class and method, so renaming any of
    // them in Java means renaming it here too.
    return JNI_FALSE;
}
