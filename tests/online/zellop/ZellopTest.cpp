/*
 * Checks when the message centre's manager passes calls to its bridge, and what it does with
 * messages coming back. A fake bridge writes each noted call with its own number, so a test sees
 * which bridge was spoken to as well as what was said. Calls made before initialize() must leave
 * no trace; after it, level changes and life cycle notices go through. In the other direction,
 * show and hide steer the director, and grants change the purse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
#include "online/zellop/ZellopManager.h"
#include "support/common/FakeDevice.h"
#include "support/common/TableFixture.h"

namespace {

// Every call that reached a bridge, with the bridge's number (1 for the first one made).
std::vector<std::string> calls;
// SetUp does not reset this, unlike the list of calls. The expected "2:" therefore counts bridges
// from the program's start, and making one more anywhere would shift it.
int bridgesMade = 0;

class FakeZellop final : public IZellopMobile
{
public:
    FakeZellop() : number_(++bridgesMade) {}
    void init(IZellopMobileDelegate*, const std::string&, const std::string&,
              const std::string& version, const std::string&, const std::string&, int level,
              const std::string& supportId) override
    {
        // Logs version, level and support id and leaves out the other arguments, so the expected
        // line is short: "init 1.0.0 4 0".
        note("init " + version + " " + std::to_string(level) + " " + supportId);
    }
    void start() override { note("start"); }
    void pause() override { note("pause"); }
    void resume() override { note("resume"); }
    void showVTCenter() override { note("show"); }
    void setPushData(const std::string&) override {}
    void setUserLevel(int level) override { note("level " + std::to_string(level)); }
    void setSupportID(const std::string& id) override { note("support " + id); }

private:
    void note(const std::string& call) { calls.push_back(std::to_string(number_) + ":" + call); }
    int number_;
};

// The purse holds gold and crystals, with no storage limit; the player is at level 4.
class ZellopTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FakeDevice::install();
        IZellopMobile::setMaker([] { return std::unique_ptr<IZellopMobile>(new FakeZellop); });
        seed("rec_type", dict("idx=22;name_admin=artefact_resource"));
        seed("resource", dict("idx=1;name_admin=gold;rec_type_idx=22") +
                             dict("idx=2;name_admin=crystal;rec_type_idx=22"));
        seed("u_resource",
             dict("resource_idx=1;am_resource=500") + dict("resource_idx=2;am_resource=100"));
        CDTMainState::shared();
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        setCurrentXPLevel(4);
        // Cleared last, so that nothing noted while the managers load or the level is set can slip
        // into a test's list.
        calls.clear();
    }
    static CZellopManager& zellop() { return *CZellopManager::shared(); }
    static int crystals() { return ManagerResources::sharedManager().getAmount("crystal"); }
};

} // namespace

TEST_F(ZellopTest, NothingReachesTheCentreBeforeTheGameIsAssembled)
{
    // This level is dropped, not kept for later: init below reports the player's own level 4, not
    // 5.
    zellop().setUserLevel(5);
    zellop().showVTCenter();
    engine::NotificationCenter::shared().postNotification("applicationDidEnterBackground");
    EXPECT_TRUE(calls.empty());

    zellop().initialize();
    // A second call must neither make a third bridge nor repeat init, so the list holds one init
    // line.
    zellop().initialize();
    zellop().setUserLevel(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"2:init 1.0.0 4 0", "2:level 6"}));
    EXPECT_TRUE(zellop().isInitialized());
}

// Bound crosswise, as the service's peer expects: background resumes, foreground pauses.
TEST_F(ZellopTest, TheLifeCycleNoticesReachTheCentreCrosswise)
{
    zellop().initialize();
    // Removes the init line, leaving just the two notices to compare.
    calls.clear();
    engine::NotificationCenter::shared().postNotification("applicationDidEnterBackground");
    engine::NotificationCenter::shared().postNotification("applicationWillEnterForeground");
    EXPECT_EQ(calls, (std::vector<std::string>{"2:resume", "2:pause"}));

    zellop().onDidShow();
    EXPECT_TRUE(engine::Director::shared().isPaused());
    // Besides being checked, this sets the shared director running again for whatever comes after.
    zellop().onDidHide();
    EXPECT_FALSE(engine::Director::shared().isPaused());
}

TEST_F(ZellopTest, GrantsCreditOnlyKnownResources)
{
    zellop().onReceiveMessage("crystal", 50);
    // The seeded 100 crystals plus 50 make 150.
    EXPECT_EQ(crystals(), 150);
    zellop().onReceiveMessage("pearls", 50);
    // Neither an unknown name nor a negative amount may change the purse; taking the -30 would
    // leave 120.
    zellop().onReceiveMessage("crystal", -30);
    EXPECT_EQ(crystals(), 150);
    EXPECT_EQ(ManagerResources::sharedManager().getAmount("gold"), 500);
}
