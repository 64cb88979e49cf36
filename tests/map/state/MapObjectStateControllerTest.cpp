/*
 * Checks that the edited map object and the map's edit mode keep in step in both directions: a
 * mode gives the chosen object its state and ends the edit when the mode changes, and an object
 * that enters a state brings up the matching mode. One recorder listens to both controllers and
 * writes to a single log, so the order of notices can be compared across them. The controllers are
 * reached through static calls and outlive a test, so the fixture clears object and mode
 * afterwards.
 */
#include "map/state/MapObjectStateController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "map/objects/static/CMapObjectStatic.h"

namespace {

// A building that may be moved or not.
class Building : public CMapObjectStatic
{
public:
    explicit Building(bool movable) { isMovable_ = movable; }
    bool canEnterState(kMapObjectState state) const override
    {
        return state != kMapObjectStateMove || isMovable_;
    }
    void onEnter() override { engine::Node::onEnter(); }
};

struct Recorder : IMapStateObserver, IMapObjectStateObserver
{
    // A reference to the fixture's log_, which is declared before recorder_ and so already exists
    // when this is bound.
    std::vector<std::string>& heard;
    explicit Recorder(std::vector<std::string>& log) : heard(log) {}
    void onMapStateActivated(kMapState s) override { heard.push_back("on " + std::to_string(s)); }
    void onMapStateDeactivated(kMapState s) override
    {
        // Asked at the moment of the notice: an edit still open would add " editing" to the entry
        // and break the comparison in the mode-switch test.
        const CMapObjectStatic* edited = MapObjectStateController::getActiveObject();
        heard.push_back("off " + std::to_string(s) + (edited ? " editing" : ""));
    }
    void onMapObjectStateUpdated() override { heard.push_back("updated"); }
};

class EditedObject : public testing::Test
{
protected:
    void SetUp() override
    {
        MapObjectStateController::sharedController(); // hears the modes first, as in the game
        MapStateController::addObserver(&recorder_);
        MapObjectStateController::addObserver(&recorder_);
    }
    void TearDown() override
    {
        // Both are cleared while the recorder still listens; it is then unregistered from both
        // controllers, so neither keeps a pointer to a member about to be destroyed.
        MapObjectStateController::setActiveObject(nullptr);
        MapStateController::resetActiveState();
        MapStateController::removeObserver(&recorder_);
        MapObjectStateController::removeObserver(&recorder_);
    }

    engine::Ref<Building> building(bool movable)
    {
        engine::Ref<Building> made(new Building(movable));
        // Gives up the reference that came with new, leaving the Ref as the only owner.
        made->release();
        return made;
    }

    std::vector<std::string> log_;
    Recorder recorder_{log_};
};

} // namespace

TEST_F(EditedObject, TakesTheStateOfTheModeOrNothingWhenItMayNot)
{
    MapStateController::activateState(kMapStateMove);
    auto fixed = building(false);
    MapObjectStateController::setActiveObject(fixed.get());
    EXPECT_EQ(MapObjectStateController::getActiveObject(), nullptr);
    EXPECT_EQ(fixed->getCurrentState(), kMapObjectStateNone);

    auto house = building(true);
    MapObjectStateController::setActiveObject(house.get());
    EXPECT_EQ(MapObjectStateController::getActiveObject(), house.get());
    EXPECT_EQ(house->getCurrentState(), kMapObjectStateMove);
    // Mode 2 is the move mode. The refused object and the accepted one together account for the
    // two updates.
    EXPECT_EQ(log_, (std::vector<std::string>{"on 2", "updated", "updated"}));
}

TEST_F(EditedObject, SwitchingModesCancelsTheEditBetweenTheirNotices)
{
    auto house = building(true);
    MapStateController::activateState(kMapStateMove);
    MapObjectStateController::setActiveObject(house.get());
    log_.clear();

    MapStateController::activateState(kMapStateSale);
    EXPECT_EQ(house->getCurrentState(), kMapObjectStateNone) << "the move was cancelled";
    EXPECT_EQ(MapObjectStateController::getActiveObject(), nullptr);
    // The object controller registered first, so the edit is already gone when others hear.
    std::erase(log_, "updated");
    EXPECT_EQ(log_, (std::vector<std::string>{"off 2", "on 4"}));
}

TEST_F(EditedObject, AnObjectAlreadyInAnEditBringsItsModeAlong)
{
    auto house = building(true);
    // No mode is active here, so the sale mode below can only come from the object itself.
    house->enterState(kMapObjectStateSale);
    EXPECT_EQ(MapStateController::getActiveState(), kMapStateSale);
    EXPECT_EQ(MapObjectStateController::getActiveObject(), house.get());

    // Choosing the same object again changes nothing and tells nobody.
    log_.clear();
    MapObjectStateController::setActiveObject(house.get());
    EXPECT_TRUE(log_.empty());

    MapObjectStateController::setStatus(true);
    MapObjectStateController::setStatusMessage("may stand here");
    MapObjectStateController::setActiveObject(nullptr);
    EXPECT_FALSE(MapObjectStateController::getStatus());
    EXPECT_EQ(MapObjectStateController::getStatusMessage(), "");
    EXPECT_EQ(house->getCurrentState(), kMapObjectStateNone);
}
