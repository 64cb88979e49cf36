/*
 * Merges the server's rows with the player's own row into one ranked list, and checks the form of
 * user ids.
 */
#include "windows/social/leaderboard/LeaderboardRating.h"

#include <algorithm>
#include <cctype>
#include <json/json.h>

#include "online/server/JsonRead.h"

std::vector<SLeaderboardItemStruct> buildWorldRating(const Json::Value& rows,
                                                     SLeaderboardItemStruct& me, int rateNumber)
{
    std::vector<SLeaderboardItemStruct> rating;
    if (rows.isArray()) {
        for (const Json::Value& row : rows) {
            SLeaderboardItemStruct item;
            item.score = json::intMember(row, "am_resource_rate");
            item.level = json::intMember(row, "user_level");
            item.facebookId = json::stringMember(row, "fb_id");
            item.name = json::stringMember(row, "name_user");
            // The player's row is added once below from the caller's data, so the server's copy of
            // it must not enter the list.
            if (item.facebookId != me.facebookId && item.score > 0) rating.push_back(item);
        }
    }
    me.position = 0;
    rating.push_back(me);
    // Rows equal in score and level keep their order, and the player, added last, ranks behind
    // such equals.
    std::stable_sort(rating.begin(), rating.end(), [](const auto& a, const auto& b) {
        return a.score != b.score ? a.score > b.score : a.level > b.level;
    });
    // With scores 50 and 40 against the player's 10 and a rateNumber of 812, the list keeps ranks
    // 1 and 2 and me gets 812.
    if (rating.size() >= 2 && rating.back().facebookId == me.facebookId && rateNumber > 0) {
        me = rating.back();
        me.position = rateNumber;
        rating.pop_back();
    }
    int position = 0;
    for (SLeaderboardItemStruct& item : rating) {
        // Ranks run on without gaps or sharing, even between equal rows.
        item.position = ++position;
        if (item.facebookId == me.facebookId) me = item;
    }
    return rating;
}

bool isPlainUserId(const std::string& id)
{
    // The character is taken as unsigned because isalnum is undefined for negative values.
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}
