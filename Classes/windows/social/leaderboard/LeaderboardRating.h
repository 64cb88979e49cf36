#pragma once

#include <string>
#include <vector>

namespace Json {
class Value;
}

// One row of the rating.
struct SLeaderboardItemStruct
{
    int position = 0; // 0 until numbered; below 1 shows as "-"
    int score = 0;
    int level = 0;
    std::string name;
    std::string facebookId;
};

// The world rating built from the rows the server delivered and the player's own row: rows
// without a score or with the player's own id are left out, the rest ranked by score and then by
// level. A player at the bottom of a list of two or more takes the server's rank (rateNumber,
// when above 0) and leaves the list. Answers the numbered rows; me becomes the player's row as
// numbered.
std::vector<SLeaderboardItemStruct> buildWorldRating(const Json::Value& rows,
                                                     SLeaderboardItemStruct& me, int rateNumber);

// Whether a user id from outside may name an avatar's file and address: letters and digits only.
bool isPlainUserId(const std::string& id);
