/*
 * Grows the timer progress by frame time while loading, capped at the expected duration and never
 * falling back.
 */
#include "online/loaders/LoaderProtocol.h"

#include <algorithm>

void ILoaderProtocol::update(float dt)
{
    if (state_ != kLoaderStateLoading) return;
    elapsed_ = std::min(elapsed_ + dt, expectedDuration_);
    const double candidate = expectedDuration_ > 0 ? elapsed_ / expectedDuration_ : 0;
    timerProgress_ = std::max(timerProgress_, candidate);
}
