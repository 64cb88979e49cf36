#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/math/Geometry.h"

class CValue;

namespace engine {
class Image;
}

// The game's one window on the device: the identifiers and facts that the server and the
// statistics carry, the network state, the application's version and language, and a few actions
// handed to the system. This base answers for a device with no bridge; the shared instance asks
// the Java side. Free functions of the same names below forward to it, so that callers need not
// hold it.
class CDeviceInfo : public engine::Object
{
public:
    static CDeviceInfo* shared();
    // Puts another device in place of the Java one, for a platform without the bridge (and for
    // tests); the shared instance holds it from now on.
    static void setShared(CDeviceInfo* device);

    virtual engine::Size calculateStringSize(const std::string& text, const std::string& fontName,
                                             const engine::Size& size, float fontSize) = 0;
    // The platform's own record of the device, where it keeps one; null here.
    virtual CValue* getDeviceRawInfo() const { return nullptr; }
    virtual std::string getCurrentLocalization() const { return {}; }
    virtual void exitGame() {}
    virtual bool getIsTableDevice() const { return false; }
    virtual void startPushInit() = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void openMarket();
    virtual void openMarketWithRate() {}
    virtual void saveImageToGallery(const engine::Image&) {}
    virtual long getDeviceTime() const;
    virtual void setSettingParam(const std::string&, const std::string&) {}
    virtual bool getIsTablet() const { return true; }
    virtual bool checkConnect() const { return true; }
    virtual std::string getOpenUDID() const { return {}; }
    virtual std::string getIdentifierForVendor() const { return {}; }
    virtual std::string getIdentifierForAdvertisment() const { return {}; }
    virtual std::string getUDID() const { return {}; }
    virtual std::string getIDTelefonia() const { return {}; }
    virtual bool getIsPushAccepted() const { return true; }
    virtual std::string getTimeZone() const { return {}; }
    virtual std::string getDeviceName() const { return {}; }
    virtual std::string getDeviceModel() const { return {}; }
    virtual std::string getDeviceOS() const { return {}; }
    virtual std::string getMacAddress() const { return {}; }
    virtual std::string getIMEI() const { return {}; }
    virtual std::string getDisplay() const { return {}; }
    virtual std::string getDeviceCharacteristics() const { return {}; }
    virtual std::string getSystemCharacteristics() const { return {}; }
    virtual std::string getSysLocale() const { return {}; }
    virtual std::string getAppVersion() const { return "1.0.0"; }
    virtual float getDeviceVol() const { return 1.0f; }
    virtual bool getIsObbDownloaded() const { return true; }
    // Shares a photo to the chosen networks; true when it was handed over.
    virtual bool postPhoto(const engine::Image&, bool, bool) { return false; }

protected:
    CDeviceInfo() = default;
};

// The device as the Java classes of the application report it. A method that the Java side lacks
// gives the fallback of its getter, and an action that cannot be reached does nothing.
class CDeviceInfo_android final : public CDeviceInfo
{
public:
    engine::Size calculateStringSize(const std::string& text, const std::string& fontName,
                                     const engine::Size& size, float fontSize) override;
    void exitGame() override;
    bool getIsTableDevice() const override { return true; }
    void startPushInit() override;
    void openUrl(const std::string& url) override;
    void openMarketWithRate() override { openMarket(); }
    void saveImageToGallery(const engine::Image& image) override;
    bool checkConnect() const override;
    std::string getOpenUDID() const override;
    std::string getIdentifierForVendor() const override { return getUDID(); }
    std::string getIdentifierForAdvertisment() const override;
    std::string getUDID() const override;
    std::string getIDTelefonia() const override;
    std::string getTimeZone() const override;
    std::string getDeviceName() const override { return getDeviceModel(); }
    std::string getDeviceModel() const override;
    std::string getDeviceOS() const override;
    std::string getMacAddress() const override;
    std::string getIMEI() const override { return getIDTelefonia(); }
    std::string getSysLocale() const override;
    std::string getAppVersion() const override;
    bool getIsObbDownloaded() const override;
    // Needs a connection and a valid session with every network chosen.
    bool postPhoto(const engine::Image& image, bool toFacebook, bool toTwitter) override;

    bool init() { return true; }
};

bool getIsTablet();
bool checkConnect();
std::string getOpenUDID();
std::string getIdentifierForVendor();
std::string getIdentifierForAdvertisment();
std::string getUDID();
std::string getIDTelefonia();
bool getIsPushAccepted();
std::string getTimeZone();
std::string getDeviceName();
std::string getDeviceModel();
std::string getDeviceOS();
std::string getMacAddress();
std::string getIMEI();
std::string getDisplay();
std::string getDeviceCharacteristics();
std::string getSystemCharacteristics();
std::string getSysLocale();
std::string getAppVersion();
float getDeviceVol();
bool getIsObbDownloaded();
// Lets the Java side pass the back key to the game from now on.
void unlockBackBtn();

namespace utils {
// Opens a web page in the system's browser; true whether or not the page could be handed over.
bool openExternalLink(const char* url);
} // namespace utils

namespace online {
// Makes the shared device the one whose identifiers and network state the server requests, the
// player's identity and the session read. Until then they see a device with no network.
void installDeviceFacts();

// The device's back key: closes the topmost bubble, dialog or window, else asks whether to leave
// the game; nothing during a tutorial step or before the island is ready.
void onBackKey();
} // namespace online
