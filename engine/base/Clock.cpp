/*
 * Answers time queries from a replaceable source, or from the system clock when none is set.
 * Readers copy the shared pointer to the source under a lock and call it after unlocking, so a
 * source can be swapped while another thread is still using the old one. ManualClock plugs into
 * this by installing two sources that read its own locked state.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Sources
{
    std::mutex mutex;
    std::shared_ptr<const Clock::Source> unix;
    std::shared_ptr<const Clock::Source> monotonic;
};

Sources& sources()
{
    static Sources instance;
    return instance;
}

// Copy the source out under the lock and call it outside, so that a source may read the clock.
std::shared_ptr<const Clock::Source> current(std::shared_ptr<const Clock::Source> Sources::*which)
{
    Sources& all = sources();
    std::lock_guard lock(all.mutex);
    return all.*which;
}

void replace(std::shared_ptr<const Clock::Source> Sources::*which, Clock::Source source)
{
    Sources& all = sources();
    // An empty function becomes a null pointer, which the readers take as the sign to use the
    // system clock.
    auto shared = source ? std::make_shared<const Clock::Source>(std::move(source)) : nullptr;
    std::lock_guard lock(all.mutex);
    all.*which = std::move(shared);
}

} // namespace

double Clock::unixTime()
{
    if (auto source = current(&Sources::unix)) return (*source)();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::unixSeconds()
{
    // floor rather than a plain cast, which would round towards zero: -0.5 gives -1, not 0.
    return static_cast<int64_t>(std::floor(unixTime()));
}

double Clock::monotonic()
{
    if (auto source = current(&Sources::monotonic)) return (*source)();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::setUnixTimeSource(Source source)
{
    replace(&Sources::unix, std::move(source));
}

void Clock::setMonotonicSource(Source source)
{
    replace(&Sources::monotonic, std::move(source));
}

// Shared by the ManualClock and the two sources it installs. The mutex guards both times, which
// any thread may read through Clock.
struct ManualClock::State
{
    std::mutex mutex;
    double unix = 0;
    double monotonic = 0;
};

ManualClock::ManualClock(double unixTime, double monotonic) : state_(std::make_shared<State>())
{
    state_->unix = unixTime;
    state_->monotonic = monotonic;
    // The sources hold the state too, so a reader racing the destructor still finds it alive.
    Clock::setUnixTimeSource([state = state_] {
        std::lock_guard lock(state->mutex);
        return state->unix;
    });
    Clock::setMonotonicSource([state = state_] {
        std::lock_guard lock(state->mutex);
        return state->monotonic;
    });
}

ManualClock::~ManualClock()
{
    // Goes back to the system clocks, not to whatever sources were set before, so ManualClocks do
    // not nest.
    Clock::setUnixTimeSource(nullptr);
    Clock::setMonotonicSource(nullptr);
}

void ManualClock::advance(double seconds)
{
    std::lock_guard lock(state_->mutex);
    state_->unix += seconds;
    state_->monotonic += seconds;
}

// Moves wall time alone, in either direction; monotonic time stays put and so never goes back.
void ManualClock::setUnixTime(double unixTime)
{
    std::lock_guard lock(state_->mutex);
    state_->unix = unixTime;
}

double ManualClock::unixTime() const
{
    std::lock_guard lock(state_->mutex);
    return state_->unix;
}

double ManualClock::monotonic() const
{
    std::lock_guard lock(state_->mutex);
    return state_->monotonic;
}

} // namespace engine
