#include "engine/base/Random.h"

#include <memory>
#include <mutex>
#include <random>

namespace engine {

namespace {

// A permuted congruential generator (32-bit output, 64-bit state): small, fast and with no bias
// that a game could show.
class Pcg32
{
public:
    void seed(uint64_t seed)
    {
        state_ = 0;
        next();
        state_ += seed;
        next();
    }

    uint32_t next()
    {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    }

private:
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t state_ = 0;
};

struct RandomState
{
    std::mutex mutex;
    Pcg32 generator;
    std::shared_ptr<const Random::Source> source;

    RandomState()
    {
        std::random_device device;
        generator.seed((uint64_t{device()} << 32) | device());
    }
};

RandomState& state()
{
    static RandomState instance;
    return instance;
}

} // namespace

uint32_t Random::next32()
{
    RandomState& random = state();
    std::shared_ptr<const Source> source;
    {
        std::lock_guard lock(random.mutex);
        if (!random.source) return random.generator.next();
        source = random.source;
    }
    return (*source)();
}

int Random::range(int low, int high)
{
    if (high <= low) return low;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    // Multiply and shift: the top bits pick the value. The bias is below span / 2^32, far under
    // anything a game can show, and a replaced source that always answers the same maps to the
    // same value instead of being rejected for ever.
    const uint64_t product = uint64_t{next32()} * span;
    return static_cast<int>(static_cast<int64_t>(low) + static_cast<int64_t>(product >> 32));
}

float Random::unit()
{
    return static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f);
}

void Random::seed(uint64_t seed)
{
    RandomState& random = state();
    std::lock_guard lock(random.mutex);
    random.generator.seed(seed);
}

void Random::setSource(Source source)
{
    RandomState& random = state();
    auto shared = source ? std::make_shared<const Source>(std::move(source)) : nullptr;
    std::lock_guard lock(random.mutex);
    random.source = std::move(shared);
}

} // namespace engine
