#pragma once

// Follows the running action of a map object: told when it starts following, on every frame of
// progress (seconds done out of the duration) and when it stops.
class IMapObjectTimerDelegate
{
public:
    virtual ~IMapObjectTimerDelegate() = default;
    virtual void onEventTimerActivated() = 0;
    virtual void onEventTimerTick(double progress, float duration) = 0;
    virtual void onEventTimerDeactivated() = 0;
};
