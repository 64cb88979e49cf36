/*
 * Supplies the keys, ids and hosts that other code asks for by function, each from an environment
 * variable or else from a macro of the same name fixed at build time. Nothing is cached: a call
 * reads the environment again, so a changed variable shows at the next call without a reload.
 */
#include "online/settings/FileKeys.h"

#include <cstdlib>

#ifndef CORVANE_SETTINGS_SOCIAL_KEY
// The guards let the build define its own value, which must be a quoted string literal because it
// is passed on as a const char*.
#define CORVANE_SETTINGS_SOCIAL_KEY "plorvexqutambignelfocarwistundepykz"
#endif
#ifndef CORVANE_STATISTICS_KEY
#define CORVANE_STATISTICS_KEY "Q7mRk2vXe9LpWz4TnB8sHc3JdY6fGa1uVo5KiMx0NrSbEq2tPwZhCl9j"
#endif
#ifndef CORVANE_GOOGLE_AD_ID
#define CORVANE_GOOGLE_AD_ID ""
#endif
#ifndef CORVANE_PUSH_STORAGE_KEY
#define CORVANE_PUSH_STORAGE_KEY "vbnmrtqwplkzxgcyehaoiusdnfbvqwpezxlor"
#endif
#ifndef CORVANE_ACHIEVEMENTS_KEY
#define CORVANE_ACHIEVEMENTS_KEY "Kp4$zR7!nQ2^vB9&"
#endif
#ifndef CORVANE_FACEBOOK_APP_ID
#define CORVANE_FACEBOOK_APP_ID ""
#endif
#ifndef CORVANE_TWITTER_CONSUMER_KEY
#define CORVANE_TWITTER_CONSUMER_KEY ""
#endif
#ifndef CORVANE_TWITTER_CONSUMER_SECRET
#define CORVANE_TWITTER_CONSUMER_SECRET ""
#endif
#ifndef CORVANE_ZELLOP_APP_KEY
#define CORVANE_ZELLOP_APP_KEY ""
#endif
#ifndef CORVANE_ZELLOP_SECRET_KEY
#define CORVANE_ZELLOP_SECRET_KEY ""
#endif
#ifndef CORVANE_ZELLOP_ENDPOINT
#define CORVANE_ZELLOP_ENDPOINT ""
#endif
#ifndef CORVANE_PACKAGE_ID
#define CORVANE_PACKAGE_ID "com.vantor.corvane"
#endif
#ifndef CORVANE_LEADERBOARD_ID
#define CORVANE_LEADERBOARD_ID "CgkIcorvaneXPboard"
#endif
#ifndef CORVANE_AVATAR_HOST
#define CORVANE_AVATAR_HOST "https://avatars.invalid"
#endif

namespace online {
namespace {

// Only an unset variable falls back to the built value; one set to an empty text yields that empty
// text. The result is a copy, so it stays as it was when the environment changes later.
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

std::string googleAdId()
{
    return fromEnvironment("CORVANE_GOOGLE_AD_ID", CORVANE_GOOGLE_AD_ID);
}

std::string pushStorageKey()
{
    return fromEnvironment("CORVANE_PUSH_STORAGE_KEY", CORVANE_PUSH_STORAGE_KEY);
}

std::string achievementsStoreKey()
{
    return fromEnvironment("CORVANE_ACHIEVEMENTS_KEY", CORVANE_ACHIEVEMENTS_KEY);
}

std::string facebookAppId()
{
    return fromEnvironment("CORVANE_FACEBOOK_APP_ID", CORVANE_FACEBOOK_APP_ID);
}

// Key and secret are separate reads: overriding one in the environment leaves the other at its
// built value, so change them as a pair.
std::string twitterConsumerKey()
{
    return fromEnvironment("CORVANE_TWITTER_CONSUMER_KEY", CORVANE_TWITTER_CONSUMER_KEY);
}

std::string twitterConsumerSecret()
{
    return fromEnvironment("CORVANE_TWITTER_CONSUMER_SECRET", CORVANE_TWITTER_CONSUMER_SECRET);
}

// The same holds for these three values; no check here tells whether they belong together.
std::string zellopAppKey()
{
    return fromEnvironment("CORVANE_ZELLOP_APP_KEY", CORVANE_ZELLOP_APP_KEY);
}

std::string zellopSecretKey()
{
    return fromEnvironment("CORVANE_ZELLOP_SECRET_KEY", CORVANE_ZELLOP_SECRET_KEY);
}

std::string zellopEndpoint()
{
    return fromEnvironment("CORVANE_ZELLOP_ENDPOINT", CORVANE_ZELLOP_ENDPOINT);
}

std::string packageId()
{
    return fromEnvironment("CORVANE_PACKAGE_ID", CORVANE_PACKAGE_ID);
}

std::string leaderboardId()
{
    return fromEnvironment("CORVANE_LEADERBOARD_ID", CORVANE_LEADERBOARD_ID);
}

// Returned exactly as given: unlike gatewayBaseUrl, it keeps a trailing slash, which matters to
// code that appends a path.
std::string avatarHost()
{
    return fromEnvironment("CORVANE_AVATAR_HOST", CORVANE_AVATAR_HOST);
}

} // namespace online
