/*
 * Judges growth by the lowest count of objects outside the scene over a range of samples.
 * growth(), endLowest() and lowest() each pick a range for lowestOf(). growthFault() then weighs
 * figures from two starts of the game.
 */
#include "Growth.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace monkey {

int64_t LiveObjectWatch::lowestOf(size_t from, size_t to) const
{
    if (from >= to) return 0;
    int64_t low = INT64_MAX;
    for (size_t i = from; i < to; ++i) low = std::min(low, samples_[i].live - samples_[i].nodes);
    return low;
}

int64_t LiveObjectWatch::growth() const
{
    const size_t n = samples_.size();
    if (n < 8) return 0;
    // With 8 samples this takes the lowest of samples 6 and 7 less the lowest of 2 and 3, for
    // example 50 - 40 = 10.
    return lowestOf(n * 3 / 4, n) - lowestOf(n / 4, n / 2);
}

int64_t LiveObjectWatch::endLowest() const
{
    const size_t n = samples_.size();
    // The test keeps the unsigned subtraction from wrapping when samples are few; with 20 of them
    // the range starts at 4.
    return lowestOf(n > kEndSamples ? n - kEndSamples : 0, n);
}

int64_t LiveObjectWatch::lowest() const
{
    return lowestOf(0, samples_.size());
}

std::string LiveObjectWatch::summary() const
{
    if (samples_.empty()) return "no sample of the island on its own";
    int64_t liveLow = INT64_MAX, liveHigh = 0, outHigh = 0;
    for (const Sample& sample : samples_) {
        liveLow = std::min(liveLow, sample.live);
        liveHigh = std::max(liveHigh, sample.live);
        outHigh = std::max(outHigh, sample.live - sample.nodes);
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  "%zu samples, live %lld..%lld, outside the scene %lld..%lld, growth %lld",
                  samples_.size(), static_cast<long long>(liveLow),
                  static_cast<long long>(liveHigh), static_cast<long long>(lowest()),
                  static_cast<long long>(outHigh), static_cast<long long>(growth()));
    return text;
}

std::optional<std::string> growthFault(int64_t grew, int64_t end, int64_t fresh, int64_t bound)
{
    const int64_t above = end - fresh;
    // Both figures must pass the bound: with a bound of 100, a growth of 150 is no fault if the
    // end is 900 and the fresh start 850.
    if (grew <= bound || above <= bound) return std::nullopt;
    return "live objects outside the scene grew by " + std::to_string(grew) +
           " while windows opened and closed, and the start ended holding " +
           std::to_string(above) + " more than a fresh start on the save it left (" +
           std::to_string(fresh) + "), more than " + std::to_string(bound);
}

} // namespace monkey
