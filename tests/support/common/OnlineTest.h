#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/server/DeviceFacts.h"
#include "online/server/ServerResponse.h"
#include "support/common/DataFolder.h"
#include "support/common/LoopbackGateway.h"

// A device whose identifiers and state a test chooses.
struct TestDevice final : IDeviceFacts
{
    std::string vendor = "vendor-0001";
    std::string openUdid;
    std::string advertising;
    float volume = 1.0f;
    bool connected = true;
    std::vector<std::pair<std::string, std::string>> settings;

    std::string getIdentifierForVendor() const override { return vendor; }
    std::string getOpenUDID() const override { return openUdid; }
    std::string getIdentifierForAdvertisment() const override { return advertising; }
    std::string getAppVersion() const override { return "1.4.2"; }
    std::string getTimeZone() const override { return "UTC"; }
    float getDeviceVol() const override { return volume; }
    bool checkConnect() const override { return connected; }
    void setSettingParam(const std::string& name, const std::string& value) override
    {
        settings.emplace_back(name, value);
    }
};

// Keeps every answer it hears, copied, and whether it was a success.
class RecordingReceiver : public IServerRequestDelegate
{
public:
    struct Heard
    {
        bool success = false;
        HttpResponse response;
    };
    void onServerResponse(HttpResponse* response) override { heard.push_back({true, *response}); }
    void onServerRequestFailed(HttpResponse* response) override
    {
        heard.push_back({false, *response});
    }
    virtual ~RecordingReceiver();

    std::vector<Heard> heard;
};

// A process of the game with a data folder, a device and a loopback gateway installed. The
// frame is driven by hand: pump runs frames until the condition holds or the time is up.
class OnlineTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame: work handed over from other threads, then the scheduler's tick.
    static void frame(float dt = 1.0f / 60);
    // Runs frames until done() holds, for at most the given seconds of real time: generous, as
    // the threads it waits for crawl on a loaded machine.
    static bool pump(const std::function<bool()>& done, double seconds = 30);

    ScopedDataFolder folder_;
    LoopbackGateway gateway_;
    TestDevice* device_ = nullptr;
};
