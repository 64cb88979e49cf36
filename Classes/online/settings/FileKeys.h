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
// CORVANE_ASSETS_KEY: key text of "manager_assets.data".
std::string assetsStateKey();
// CORVANE_GOOGLE_AD_ID: the advertising account that the device event names.
std::string googleAdId();

} // namespace online
