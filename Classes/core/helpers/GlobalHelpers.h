#pragma once

#include <string>

#include <json/value.h>

#include "core/common/GameFunctions.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/resources/ResourceInfo.h"

// The look-ups that every window, icon and statistics row needs: texts by key, the names of
// object kinds and resources in the player's language, the figures that describe the player to
// the server, and a resource's kind. They read the design tables and never fail: a missing key or
// record gives the fallback, 0 or an empty text. The level, flag and format functions live beside
// them in GameFunctions.h.

// The text of a named key in a namespace (null or empty: "default"); the fallback when the key or
// its text is missing.
const char* getLocalizedText(const char* key, const char* ns, const char* fallback);
// The text of a locale key id in the player's language, or the fallback.
const char* getLocalizedText(int localeKeyId, const char* fallback);

const char* getObjectLocalizedName(int objectId, const char* fallback);
const char* getObjectLocalizedName(const std::string& objectName, const char* fallback);
const char* getResourceLocalizedName(int resourceId, const char* fallback);
const char* getResourceLocalizedName(const std::string& resourceName, const char* fallback);

// The message shown when an upgrade first needs other buildings: "{name}", "{grade}" and, for a
// count of two or more, "{count}" filled in.
void generateGradeDependencyText(const GradeDependency& dependency, std::string& out);

// The leaderboard's score: the player's amount of "marine_helm".
int getRankingScore();
// Sets "am_resource_rate" to the ranking score.
void attachRankingScore(Json::Value& row);
// Sets the player's purse, experience, level and score on a statistics row.
void attachUserMetrics(Json::Value& row);

// The resource's kind, kResourceTypeNone for an unknown id.
kResourceType getResourceType(int resourceId);
