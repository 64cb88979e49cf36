#pragma once

#include <memory>
#include <string>

// What the server requests and the player's identity read of the device: its identifiers, the
// facts of the device block, the application's version and the network state. The device layer
// installs its own; until then the device has no identifiers and no network, so that the game
// plays offline. The getters carry the device layer's names, so that its adapter is one line each.
class IDeviceFacts
{
public:
    virtual ~IDeviceFacts() = default;

    virtual std::string getIdentifierForVendor() const { return {}; }
    virtual std::string getOpenUDID() const { return {}; }
    virtual std::string getIdentifierForAdvertisment() const { return {}; }
    virtual std::string getAppVersion() const;
    virtual std::string getAppLocale() const { return "en"; }
    virtual std::string getTimeZone() const { return {}; }
    virtual std::string getSysLocale() const { return {}; }
    virtual std::string getIMEI() const { return {}; }
    virtual std::string getMacAddress() const { return {}; }
    virtual std::string getDeviceOS() const { return {}; }
    virtual std::string getDisplay() const { return {}; }
    virtual std::string getDeviceName() const { return {}; }
    virtual std::string getDeviceModel() const { return {}; }
    virtual std::string getDeviceCharacteristics() const { return {}; }
    virtual std::string getSystemCharacteristics() const { return {}; }
    virtual float getDeviceVol() const { return 0.0f; }
    virtual bool checkConnect() const { return false; }
    virtual void setSettingParam(const std::string&, const std::string&) {}
};

// The installed device, or the offline one. Install before the first request.
const IDeviceFacts& deviceFacts();
IDeviceFacts& mutableDeviceFacts();
void setDeviceFacts(std::unique_ptr<IDeviceFacts> facts);
