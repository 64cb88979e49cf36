/*
 * Checks a running game for negative resource amounts and prints its progress. Each check() call
 * looks at the resources first, then at the level and the tutorial, and reachLevel() prints new
 * levels and restarts the per-level clocks.
 */
#include "Watch.h"

#include <climits>
#include <cstdio>
#include <vector>

#include "core/tables/design/DesignTables.h"
#include "core/tables/resources/ManagerResources.h"
#include "voyages/tutorial/TutorialController.h"

namespace soak {

// Members initialize in declaration order, so levelRealStart_ must be declared before realStart_,
// which copies it.
Watch::Watch(double gameStart)
    : gameStart_(gameStart),
      levelGameStart_(gameStart),
      levelRealStart_(std::chrono::steady_clock::now()),
      realStart_(levelRealStart_)
{}

std::string Watch::clockText(double seconds)
{
    // Negative time counts as 0 and fractions are cut: 3725.9 becomes 3725 and prints as 1:02:05.
    // Hours don't wrap into days.
    const long whole = seconds < 0 ? 0 : static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

// Every kind of resource, the held and the parked (extra) amount alike.
bool Watch::check(double gameNow, std::string& error)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    for (kResourceType kind : {kResourceTypeProduced, kResourceTypeArtefact, kResourceTypeStatic,
                               kResourceTypeMilitary, kResourceTypeEvent, kResourceTypeRanking}) {
        std::vector<const ResourceInfo*> infos;
        resources.selectResourcesByType(kind, infos, INT_MIN, INT_MAX);
        for (const ResourceInfo* info : infos) {
            const int amount = resources.getAmount(info->getID());
            const int extra = resources.getExtraAmount(info->getID());
            // Zero is valid; the first negative amount fills error and ends the check, so level
            // and tutorial are not looked at in that call.
            if (amount >= 0 && extra >= 0) continue;
            error = "the player holds " + std::to_string(amount) + " " + info->getNameAdmin() +
                    " (and " + std::to_string(extra) + " parked)";
            return false;
        }
    }
    const int level = CDTGradations::amountXPToLevel(resources.getAmount("xp"));
    // Only a rise above the highest level reported so far counts, so a drop in XP prints nothing.
    if (level > level_) reachLevel(level, gameNow);
    // The flag keeps the completion line from being printed again on later calls.
    if (!tutorialDone_ && TutorialController::tutorialCompleted()) {
        tutorialDone_ = true;
        std::printf("tutorial completed  %s\n", clockText(gameNow - gameStart_).c_str());
        std::fflush(stdout);
    }
    return true;
}

// "level N  H:MM:SS" of game time since the start, then the game time and the real time that
// the level before it took.
void Watch::reachLevel(int level, double gameNow)
{
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - levelRealStart_).count();
    const double total = std::chrono::duration<double>(now - realStart_).count();
    // One check can find several new levels: going from 3 to 5 prints lines for 4 and 5, both with
    // the same times.
    for (int reached = level_ + 1; reached <= level; ++reached)
        std::printf("level %-2d  %s  (this level %s of play, %.1f s real; %.0f s real in all)\n",
                    reached, clockText(gameNow - gameStart_).c_str(),
                    clockText(gameNow - levelGameStart_).c_str(), real, total);
    std::fflush(stdout);
    level_ = level;
    // Only the per-level starts move, and only after printing; gameStart_ and realStart_ stay put
    // for the totals.
    levelGameStart_ = gameNow;
    levelRealStart_ = now;
}

} // namespace soak
