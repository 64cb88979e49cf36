#include "online/settings/FileKeys.h"

#include <cstdlib>

#ifndef CORVANE_SETTINGS_SOCIAL_KEY
#define CORVANE_SETTINGS_SOCIAL_KEY "plorvexqutambignelfocarwistundepykz"
#endif
#ifndef CORVANE_STATISTICS_KEY
#define CORVANE_STATISTICS_KEY "Q7mRk2vXe9LpWz4TnB8sHc3JdY6fGa1uVo5KiMx0NrSbEq2tPwZhCl9j"
#endif
#ifndef CORVANE_ASSETS_KEY
#define CORVANE_ASSETS_KEY "u8jzPde0IgxLd6GncfBAepfJBd0Kh8oOOL8dKLzdocJ2isAjIhKtJ0RlgLKOmxgJTeKdNn"
#endif
#ifndef CORVANE_GOOGLE_AD_ID
#define CORVANE_GOOGLE_AD_ID ""
#endif

namespace online {
namespace {

std::string fromEnvironment(const char* name, const char* built)
{
    const char* value = std::getenv(name);
    return value ? value : built;
}

} // namespace

std::string socialSettingsKey()
{
    return fromEnvironment("CORVANE_SETTINGS_SOCIAL_KEY", CORVANE_SETTINGS_SOCIAL_KEY);
}

std::string statisticsStateKey()
{
    return fromEnvironment("CORVANE_STATISTICS_KEY", CORVANE_STATISTICS_KEY);
}

std::string assetsStateKey()
{
    return fromEnvironment("CORVANE_ASSETS_KEY", CORVANE_ASSETS_KEY);
}

std::string googleAdId()
{
    return fromEnvironment("CORVANE_GOOGLE_AD_ID", CORVANE_GOOGLE_AD_ID);
}

} // namespace online
