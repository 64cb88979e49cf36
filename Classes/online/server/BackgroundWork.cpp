#include "online/server/BackgroundWork.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace online {
namespace {

// A transfer notices within about a second that the process leaves; one stuck elsewhere is not
// waited for longer than this.
constexpr auto kLongestExitWait = std::chrono::seconds(5);

// Plain and never destroyed, so that a thread may read it however late it runs.
std::atomic<bool> leaving{false};

class BackgroundThreads
{
public:
    // Made on first use, after the libraries and singletons the threads use, so that it is
    // destroyed, and waits, before they are.
    static BackgroundThreads& shared()
    {
        static BackgroundThreads threads;
        return threads;
    }

    ~BackgroundThreads()
    {
        leaving = true;
        std::unique_lock lock(mutex_);
        ended_.wait_for(lock, kLongestExitWait, [this] { return running_ == 0; });
    }

    void start(std::function<void()> work)
    {
        {
            std::lock_guard lock(mutex_);
            ++running_;
        }
        std::thread([this, work = std::move(work)]() mutable {
            work();
            work = nullptr; // what it holds goes before the exit may go on
            std::lock_guard lock(mutex_);
            --running_;
            ended_.notify_all();
        }).detach();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    int running_ = 0;
};

} // namespace

void runInBackground(std::function<void()> work)
{
    BackgroundThreads::shared().start(std::move(work));
}

bool leavingProcess()
{
    return leaving;
}

} // namespace online
