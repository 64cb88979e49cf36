/*
 * Checks the mode switch with its observers, and the mapping between map modes and object states.
 * The active mode is shared by static calls, so the first test ends by resetting it and removing
 * its own observer.
 */
#include "map/state/MapStateController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Recorder : IMapStateObserver
{
    std::vector<std::string> heard;
    void onMapStateActivated(kMapState s) override { heard.push_back("on " + std::to_string(s)); }
    void onMapStateDeactivated(kMapState s) override
    {
        heard.push_back("off " + std::to_string(s));
    }
};

} // namespace

TEST(MapStateController, SwitchingModesEndsTheOldOneFirst)
{
    Recorder recorder;
    MapStateController::addObserver(&recorder);
    // Registering twice must not double the notices: each change below is heard once.
    MapStateController::addObserver(&recorder);
    MapStateController::activateState(kMapStateMove);
    // Activating the running mode again, like resetting when none is active, adds nothing to the
    // log.
    MapStateController::activateState(kMapStateMove);
    MapStateController::activateState(kMapStateSale);
    MapStateController::resetActiveState();
    MapStateController::resetActiveState();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"on 2", "off 2", "on 4", "off 4"}));
    EXPECT_EQ(MapStateController::getActiveState(), kMapStateNone);
    MapStateController::removeObserver(&recorder);
    EXPECT_FALSE(MapStateController::observerExists(&recorder));
}

TEST(MapStateController, ObjectStatesMirrorMapStates)
{
    for (int s : {1, 2, 3, 4}) {
        EXPECT_EQ(getObjectStateForMapState(s), s);
        EXPECT_EQ(getMapStateForObjectState(s), s);
    }
    // Numbers outside 1 to 4 fall back to the none state in both directions.
    for (int s : {0, 5, -1}) {
        EXPECT_EQ(getObjectStateForMapState(s), kMapObjectStateNone);
        EXPECT_EQ(getMapStateForObjectState(s), kMapStateNone);
    }
}
