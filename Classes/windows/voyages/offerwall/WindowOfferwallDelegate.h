#pragma once

// Whoever opened the free-crystals popup hears once when it closes.
class IWindowOfferwallDelegate
{
public:
    virtual ~IWindowOfferwallDelegate() = default;
    virtual void onWindowOfferwallClosed() = 0;
};
