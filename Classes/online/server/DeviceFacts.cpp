#include "online/server/DeviceFacts.h"

#ifndef CORVANE_VERSION
#define CORVANE_VERSION "0.0.0"
#endif

std::string IDeviceFacts::getAppVersion() const
{
    return CORVANE_VERSION;
}

namespace {
std::unique_ptr<IDeviceFacts>& installed()
{
    static auto* facts = new std::unique_ptr<IDeviceFacts>(std::make_unique<IDeviceFacts>());
    return *facts;
}
} // namespace

const IDeviceFacts& deviceFacts()
{
    return *installed();
}

IDeviceFacts& mutableDeviceFacts()
{
    return *installed();
}

void setDeviceFacts(std::unique_ptr<IDeviceFacts> facts)
{
    installed() = facts ? std::move(facts) : std::make_unique<IDeviceFacts>();
}
