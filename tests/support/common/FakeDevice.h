#pragma once

#include <string>

#include "online/android/DeviceInfo.h"

// A device without the Java side: it measures no text, starts no push service and opens no page.
// A test's own device overrides what the test watches.
class QuietDevice : public CDeviceInfo
{
public:
    bool init() { return true; }
    engine::Size calculateStringSize(const std::string&, const std::string&, const engine::Size&,
                                     float) override
    {
        return engine::Size::ZERO;
    }
    void startPushInit() override {}
    void openUrl(const std::string&) override {}
};

// A device whose language and expansion file a test chooses. Installing it makes it the game's
// device for the rest of the process.
class FakeDevice final : public QuietDevice
{
public:
    static FakeDevice& install()
    {
        auto* device = engine::createWith<FakeDevice>();
        CDeviceInfo::setShared(device);
        return *device;
    }
    std::string getSysLocale() const override { return locale; }
    bool getIsObbDownloaded() const override { return obbPresent; }

    std::string locale = "en";
    bool obbPresent = true;
};
