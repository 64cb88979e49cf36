#pragma once

#include <json/value.h>

#include "core/helpers/GlobalHelpers.h"

// What every statistics and support row says of the moment and the player: the time of writing,
// the server session and the player's level, purse and score.
inline void attachStatColumns(Json::Value& row)
{
    row["t_event"] = getCurrentUnixTime();
    // TODO(CGameSession): row["asess"] = CGameSession::shared()->getSessionID().
    attachUserMetrics(row);
}
