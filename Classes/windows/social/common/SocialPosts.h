#pragma once

#include <string>

// What the game posts to the social networks about the player's progress. The Open Graph pages
// live on the maker's social host and the tweets carry the game's short link; both are settings
// (online::socialPagesHost, online::socialShortLink) that default to a reserved example domain,
// so that no build points at a real host by accident.

// The page a Facebook action points at: the object kind ("level", "achievement"), the revisions
// of the data packages the texts came from, the language and the object's name.
std::string openGraphObjectPage(const std::string& kind, const std::string& name);

// A tweet of the message with the game's short link and tags.
std::string socialTweet(const std::string& message);

// The message of the "twitter_post" text, with "{app_name}" and the given field filled in.
std::string tweetMessage(const char* key, const char* field, const std::string& value);
