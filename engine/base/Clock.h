#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// The one source of time for the whole program. Wall time (Unix seconds) dates saves, sales and
// restores; the monotonic time drives the frame clock and never goes back. Both read the system
// until a test or the driver replaces them, so that a scenario can go away for a day in a moment.
// Safe to call from any thread.
class Clock
{
public:
    using Source = std::function<double()>;

    // Seconds since 1970-01-01 UTC, with a fraction.
    static double unixTime();
    // The same, whole seconds (rounded down).
    static int64_t unixSeconds();
    // Seconds since an arbitrary fixed start; what the director measures frames with.
    static double monotonic();

    // An empty source restores the system's.
    static void setUnixTimeSource(Source source);
    static void setMonotonicSource(Source source);
};

// A hand-driven time for tests and the driver: install() points both clocks at it, advance()
// moves them together. Uninstalls itself when destroyed.
class ManualClock
{
public:
    explicit ManualClock(double unixTime = 1.7e9, double monotonic = 1000.0);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advance(double seconds);
    void setUnixTime(double unixTime);
    double unixTime() const;
    double monotonic() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace engine
