#pragma once

#include <string>

// Keys of the game's small encrypted files and the fixed ids that the statistics carry. Each is a
// build setting that an environment variable of the same name overrides at start
// (docs/settings.md).
namespace online {

// CORVANE_SETTINGS_SOCIAL_KEY: key text of "settings_social.data".
std::string socialSettingsKey();
// CORVANE_STATISTICS_KEY: key text of "statistics_info.data".
std::string statisticsStateKey();
// CORVANE_GOOGLE_AD_ID: the advertising account that the device event names.
std::string googleAdId();
// CORVANE_PUSH_STORAGE_KEY: key text of "push_storage.data".
std::string pushStorageKey();
// CORVANE_ACHIEVEMENTS_KEY: key text of "achivent_complate.dat".
std::string achievementsStoreKey();

// Ids of the game at the outside services, and their addresses. Empty ids leave a service
// unconfigured; the platform's side then answers that it is unavailable.
std::string facebookAppId();         // CORVANE_FACEBOOK_APP_ID
std::string twitterConsumerKey();    // CORVANE_TWITTER_CONSUMER_KEY
std::string twitterConsumerSecret(); // CORVANE_TWITTER_CONSUMER_SECRET
std::string zellopAppKey();          // CORVANE_ZELLOP_APP_KEY
std::string zellopSecretKey();       // CORVANE_ZELLOP_SECRET_KEY
std::string zellopEndpoint();        // CORVANE_ZELLOP_ENDPOINT
std::string packageId();             // CORVANE_PACKAGE_ID
std::string leaderboardId();         // CORVANE_LEADERBOARD_ID
// CORVANE_AVATAR_HOST: scheme and host of the public profile pictures, no trailing "/".
std::string avatarHost();

} // namespace online
