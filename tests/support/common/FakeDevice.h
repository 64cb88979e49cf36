#pragma once

#include <string>

#include "online/android/DeviceInfo.h"

// A device without the Java side whose language and expansion file a test chooses. Installing it
// makes it the game's device for the rest of the process.
class FakeDevice final : public CDeviceInfo
{
public:
    static FakeDevice& install()
    {
        auto* device = engine::createWith<FakeDevice>();
        CDeviceInfo::setShared(device);
        return *device;
    }
    bool init() { return true; }

    engine::Size calculateStringSize(const std::string&, const std::string&, const engine::Size&,
                                     float) override
    {
        return engine::Size::ZERO;
    }
    void startPushInit() override {}
    void openUrl(const std::string&) override {}
    std::string getSysLocale() const override { return locale; }
    bool getIsObbDownloaded() const override { return obbPresent; }

    std::string locale = "en";
    bool obbPresent = true;
};
