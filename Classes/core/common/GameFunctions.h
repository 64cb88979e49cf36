#pragma once

#include <string>

#include <json/value.h>

#include "engine/math/Geometry.h"

// Free functions used across the whole game: the player's levels and flags kept in the main-state
// table, achievement reports, and the number and time formats of timers, buttons and the bank.

// --- main-state values
int getCurrentXPLevel();
void setCurrentXPLevel(int level);
int getCurrentGoodLevel();
void setCurrentGoodLevel(int level);
// Whether the island's intro has been played.
bool introPassed();
void setIntroPassed(bool passed);
// Stored inverted: the world map is locked until "wm_unlocked" holds a non-zero value.
bool worldMapLocked();
void setWorldMapLocked(bool locked);

// --- achievements and the support service
void advanceAchievement(int achievementID, int amount);
void setAchievementValue(int achievementID, int value);
void onSupportIDChanged(int supportID);
// Sets the row's "user_level" to the player's level.
void attachUserLevel(Json::Value& row);

// --- numbers and time
int getCurrentUnixTime();
const char* getDefaultAppLocale();
float lerp(float a, float b, float t);
// The ceiling of x + 0.5: 2.0 and 2.4 both give 3.
int roundUp(double x);
// "1:02:05", "10:00", "00:59"; whole hours only from one hour on.
std::string secondsToString(int seconds);
// "1,500", "2,000,000"; nothing for 0 or less.
std::string amountToStringWithCommas(int amount);

// A scene point in the device frame's pixels, origin at the bottom-left, as shaders that cut
// holes in the screen need it. Without a surface the point comes back as it is.
engine::Vec2 convertToScreenSpace(const engine::Vec2& point);
