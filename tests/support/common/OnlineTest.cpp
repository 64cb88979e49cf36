/*
 * Installs the fake device and gateway before each test and runs the client's frames on the test's
 * own thread. Work handed over from other threads waits until a test calls frame or pump.
 */
#include "support/common/OnlineTest.h"

#include <chrono>
#include <thread>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "online/server/ServerRequestManager.h"

RecordingReceiver::~RecordingReceiver()
{
    if (CServerRequestManager* client = CServerRequestManager::getInstance())
        client->removeRequestDelegate(this);
}

void OnlineTest::SetUp()
{
    auto device = std::make_unique<TestDevice>();
    // Taken before ownership is handed on, so that a test can still change the facts later.
    device_ = device.get();
    setDeviceFacts(std::move(device));
    gateway_.install();
}

void OnlineTest::TearDown()
{
    CServerRequestManager::end();
}

void OnlineTest::frame(float dt)
{
    engine::Scheduler& scheduler = engine::Director::shared().getScheduler();
    scheduler.runFunctionsFromOtherThreads();
    scheduler.update(dt);
}

bool OnlineTest::pump(const std::function<bool()>& done, double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Tested before the clock: a condition that already holds returns true without a frame, even
    // with zero seconds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
