/*
 * Runs the settlers' rules against seeded tables: how long guests stay, who is banished, who is
 * found for work, who gets a small trade, and when applause stops. The controller is shared and
 * keeps the registry and the count of active offers, while the settlers carry their own flags and
 * clocks. Tests invite settlers, set flags on them, and let game time pass through play(), which
 * moves the shared timer and updates one settler. Results are read back from the controller, the
 * saved settler list and the settler, which the tests hold by reference so that it can still be
 * asked after it has left.
 */
#include <gtest/gtest.h>

#include "core/clock/Timer.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/island/CDTSettlers.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "interface/controller/InterfaceController.h"
#include "map/grid/CCGrid.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"
#include "map/state/MapStateController.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"

using engine::Ref;
using engine::Vec2;
using testsupport::GLTestContext;

namespace {

enum : int { kTime = 1, kHelm = 2, kWood = 3 };
// These match the idx values of the seeded objects; the deals in objectact hang on object 20.
enum : int { kHut = 10, kCottage = 11, kNameless = 12, kSettlerObject = 20 };

// Two dwellings, the settler's small trades (helms for wood) and their settings.
class Settlers : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // drawing context.
        ASSERT_TRUE(context_.ready()) << context_.error();
        seed("rec_type", dict("idx=1;name_admin=DwellingBuilds") +
                             dict("idx=2;name_admin=object_settler") +
                             dict("idx=3;name_admin=deal") + dict("idx=4;name_admin=deal_revenue") +
                             dict("idx=5;name_admin=static_resource") +
                             dict("idx=6;name_admin=produced_resource"));
        seed("resource", dict("idx=1;name_admin=time;rec_type_idx=5") +
                             dict("idx=2;name_admin=marine_helm;rec_type_idx=5") +
                             dict("idx=3;name_admin=wood;rec_type_idx=6"));
        seed("object", dict("idx=10;name_admin=hut;rec_type_idx=1;tile_x=2;tile_y=2") +
                           dict("idx=11;name_admin=cottage;rec_type_idx=1;tile_x=2;tile_y=2") +
                           dict("idx=12;name_admin=;rec_type_idx=1;tile_x=2;tile_y=2") +
                           dict("idx=20;name_admin=settler;rec_type_idx=2"));
        // Deal 1: 2 helms for 5 wood; deal 2 has a cost but no revenue and is skipped.
        seed("objectact", dict("idx=1;object_idx=20;act_num=1;rec_type_idx=3") +
                              dict("idx=2;object_idx=20;act_num=1;rec_type_idx=4") +
                              dict("idx=3;object_idx=20;act_num=2;rec_type_idx=3"));
        seed("objectact_resource", dict("objectact_idx=1;resource_idx=2;am_resource=2") +
                                       dict("objectact_idx=2;resource_idx=3;am_resource=5") +
                                       dict("objectact_idx=3;resource_idx=2;am_resource=9"));
        // The limit of one active offer and its 30 seconds are what the offer tests count with;
        // the cooldown of 0 means a settler need not wait between offers. The cottage parameter
        // has the admin name of its object, which is how the number of its settlers is found.
        seed(
            "mainparam",
            dict("namespace=settlers;var_name=cottage;var_type=I;value_text=3") +
                dict("namespace=settlers;var_name=max_residence_duration_s;var_type=I;"
                     "value_text=20") +
                dict("namespace=settler_deal;var_name=max_active_count;var_type=I;value_text=1") +
                dict("namespace=settler_deal;var_name=deactivation_time;var_type=I;value_text=30") +
                dict("namespace=settler_deal;var_name=spawn_interval;var_type=I;value_text=10") +
                dict("namespace=settler_deal;var_name=settler_cooldown;var_type=I;value_text=0"));
        createObjectTables();
        ManagerMainParam::sharedManager();
        CDTSettlers::sharedInstance();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        CCGrid::sharedGrid().generateMapGrid(engine::Size(2208, 924));
        controller().loadData();
    }

    static SettlersController& controller() { return SettlersController::sharedController(); }

    // A settler of the kind, standing still (not idle) so that only its clocks run.
    static ObjectLiveSettler* invite(kSettlerType type)
    {
        // The result is null when the controller takes a banished resident back instead of
        // bringing a new one. The busy state set here is not the flag of setIsBusy(): a settler in
        // this state still counts as free.
        ObjectLiveSettler* settler = controller().inviteSettler(type);
        if (settler) settler->setState(kMapObjectLiveStateBusy);
        return settler;
    }

    // Game time passes in frames of a second.
    void play(ObjectLiveSettler* settler, int seconds)
    {
        for (int s = 0; s < seconds; ++s) {
            // The timer moves before the update, so the settler sees the new time. Other settlers
            // are not updated, and their clocks stand still meanwhile.
            Timer::sharedTimer()->tick(now_ += 1.0);
            settler->update(1.0f);
        }
    }

    GLTestContext context_{16, 16};
    engine::ManualClock clock_;
    // Kept across calls of play(), so a test's game time goes on from where the last call left it.
    double now_ = 1000;
};

} // namespace

TEST_F(Settlers, GuestsLeaveAfterTheirStayButNotWhileEditingOrTrading)
{
    // Sets the game time before the guest arrives, so its stay is measured from 1000.
    Timer::sharedTimer()->tick(now_);
    Ref<ObjectLiveSettler> guest = invite(kSettlerTypeGuest);
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->getMaxResidenceDuration(), 20.0);
    ASSERT_EQ(CDTSettlers::sharedInstance().getSettlerIDs().size(), 1u);

    // The stay allows 20 seconds. This makes 10 of them, the two pauses of 30 add nothing, and the
    // last 10 bring it to exactly 20, which is not yet over.
    play(guest.get(), 10);
    MapStateController::activateState(kMapStateMove);
    play(guest.get(), 30); // editing: the stay does not run
    MapStateController::resetActiveState();
    guest->halt();
    play(guest.get(), 30); // its trade window is open
    // Ends the halt, after which the settler is made to stand still again as invite() left it.
    guest->idle();
    guest->setState(kMapObjectLiveStateBusy);
    play(guest.get(), 10);
    EXPECT_FALSE(guest->isLeaving());
    EXPECT_EQ(controller().getSettlersCount(), 1);

    // A second over the stay: it says goodbye (there is no farewell art here, so at once) and is
    // gone from the registry and the save.
    play(guest.get(), 1);
    EXPECT_TRUE(guest->isExpiring());
    EXPECT_EQ(controller().getSettlersCount(), 0);
    EXPECT_TRUE(CDTSettlers::sharedInstance().getSettlerIDs().empty());
}

TEST_F(Settlers, ABusySettlerLeavesOnlyWhenItIsReleased)
{
    // A second resident, so that the worker is not the last one and somebody remains to be counted
    // at the end.
    invite(kSettlerTypeResident);
    Ref<ObjectLiveSettler> worker = invite(kSettlerTypeResident);
    worker->setIsBusy(true);
    worker->setSettlerBanishedFlag(1);
    play(worker.get(), 5);
    // Leaving is decided at once, but going away waits for the busy flag to be cleared.
    EXPECT_TRUE(worker->isLeaving());
    EXPECT_FALSE(worker->isExpiring());
    worker->setIsBusy(false);
    play(worker.get(), 1);
    EXPECT_TRUE(worker->isExpiring());
    EXPECT_EQ(controller().getSettlersCount(), 1);
}

TEST_F(Settlers, TheLastResidentStaysAndTheLeastOccupiedGoes)
{
    Ref<ObjectLiveSettler> first = invite(kSettlerTypeResident);
    // Banishing must leave the island at least one resident, so this call changes nothing.
    controller().banishResident();
    EXPECT_EQ(first->getSettlerBanishedFlag(), 0); // the only resident

    // Of two residents the free one goes before the one at work.
    Ref<ObjectLiveSettler> second = invite(kSettlerTypeResident);
    // Both the busy flag and the employment make the first one more occupied, which leaves the
    // second to be chosen.
    first->setIsBusy(true);
    first->setEmploymentRate(kSettlerEmploymentEmployed);
    controller().banishResident();
    EXPECT_EQ(first->getSettlerBanishedFlag(), 0);
    EXPECT_EQ(second->getSettlerBanishedFlag(), 1);

    // Inviting a resident takes the banished one back instead of bringing a new one.
    EXPECT_EQ(controller().inviteSettler(kSettlerTypeResident), nullptr);
    EXPECT_EQ(second->getSettlerBanishedFlag(), 0);
    EXPECT_EQ(controller().getSettlersCount(), 2);

    // A free guest is less occupied than two busy residents: it takes the banishment as a
    // resident, and the busy resident takes over the guest's stay.
    second->setIsBusy(true);
    Ref<ObjectLiveSettler> guest = invite(kSettlerTypeGuest);
    // An arrival time that is easy to recognise, to show below that the guest's own stay is handed
    // on and no new one begins.
    guest->setSettlerArrivalTime(777);
    controller().banishResident();
    EXPECT_EQ(guest->getSettlerGuestFlag(), 0);
    EXPECT_EQ(guest->getSettlerBanishedFlag(), 1);
    // Both residents are equally busy, so the test accepts either as the one that took over the
    // guest's role.
    ObjectLiveSettler* takenOver = first->getSettlerGuestFlag() ? first.get() : second.get();
    EXPECT_EQ(takenOver->getSettlerGuestFlag(), 1);
    EXPECT_EQ(takenOver->getSettlerArrivalTime(), 777);
    EXPECT_EQ(takenOver->getMaxResidenceDuration(), 20.0);
}

TEST_F(Settlers, DwellingsBringTheirNumberOfSettlers)
{
    // The id is turned into an admin name, and that name is looked up among the settings. A name
    // without a setting counts as one settler, an empty name as none.
    EXPECT_EQ(controller().getNumSettlersForBuild(kCottage), 3);
    EXPECT_EQ(controller().getNumSettlersForBuild(kHut), 1);      // no parameter: one
    EXPECT_EQ(controller().getNumSettlersForBuild(kNameless), 0); // no admin name
    EXPECT_EQ(controller().getNumSettlersForBuild(std::string("cottage")), 3);
    EXPECT_EQ(controller().getNumSettlersForBuild(std::string()), 0);
}

TEST_F(Settlers, NearestFreeOrBusySettlerIsFoundAndTheEmployedAreSkipped)
{
    Ref<ObjectLiveSettler> near = invite(kSettlerTypeResident);
    Ref<ObjectLiveSettler> far = invite(kSettlerTypeResident);
    Ref<ObjectLiveSettler> busy = invite(kSettlerTypeResident);
    // The busy settler stands right on the searched point, so a search that ignored the flag would
    // return it instead of the free one 10 away.
    near->setPosition(10, 0);
    far->setPosition(300, 0);
    busy->setPosition(0, 0);
    busy->setIsBusy(true);
    EXPECT_EQ(controller().findNearestSettler(Vec2(0, 0), false), near.get());
    EXPECT_EQ(controller().findNearestSettler(Vec2(0, 0), true), busy.get());
    // Employment rules a settler out whether it is free or busy, so the free search moves on to
    // the one 300 away and the busy search finds nobody.
    near->setEmploymentRate(kSettlerEmploymentEmployed);
    busy->setEmploymentRate(kSettlerEmploymentEmployed);
    EXPECT_EQ(controller().findNearestSettler(Vec2(0, 0), false), far.get());
    EXPECT_EQ(controller().findNearestSettler(Vec2(0, 0), true), nullptr);
    // Only the far one counts: the near one is employed, and the third is both employed and busy.
    EXPECT_EQ(controller().getFreeSettlersCount(), 1);
}

TEST_F(Settlers, OffersGoToSettlersWithTimeLeftAndStayWithinTheirLimit)
{
    // Of the two seeded deals the one without revenue is left out, so a spawn has a single offer
    // to give.
    ASSERT_EQ(controller().getMiniDealTemplates().size(), 1u);
    EXPECT_EQ(controller().getMiniDealTemplates()[0].cost, ResPack(kHelm, 2));
    controller().runMiniDealsSpawn();

    // A guest whose stay ends with the offer cannot take it; with a second more it can.
    Ref<ObjectLiveSettler> guest = invite(kSettlerTypeGuest);
    // The time left must be greater than the 30 seconds of the offer: 30 is refused and 31 is
    // enough.
    guest->setMaxResidenceDuration(30);
    controller().spawnMiniDeal();
    EXPECT_EQ(guest->getMiniDeal(), nullptr);
    guest->setMaxResidenceDuration(31);
    controller().spawnMiniDeal();
    ASSERT_NE(guest->getMiniDeal(), nullptr);
    EXPECT_EQ(guest->getMiniDeal()->getDeactivationTime(), 30.0);
    EXPECT_EQ(controller().getActiveMiniDeals(), 1);

    // At the limit nobody gets one, however free.
    Ref<ObjectLiveSettler> resident = invite(kSettlerTypeResident);
    // The resident has no stay that could end, so only the limit of one active offer keeps it from
    // getting this one.
    controller().spawnMiniDeal();
    EXPECT_EQ(resident->getMiniDeal(), nullptr);

    // A closed window of a settler that left changes nothing; completing frees the place.
    controller().cancelMiniDeal(9999);
    controller().onSettlerDealWindowClosed(9999);
    EXPECT_EQ(controller().getActiveMiniDeals(), 1);
    controller().completeMiniDeal(guest->getSettlerID());
    EXPECT_EQ(controller().getActiveMiniDeals(), 0);
    // Puts the guest back below the needed time, so that the freed place can go to nobody but the
    // resident.
    guest->setMaxResidenceDuration(30);
    controller().spawnMiniDeal();
    EXPECT_NE(resident->getMiniDeal(), nullptr);

    // Leaving with an offer over its head gives the place back too.
    resident->setSettlerBanishedFlag(1);
    resident->setSettlerGuestFlag(0);
    // Banished and free, the resident goes within this second. The guest is the one settler left,
    // and the count of active offers must fall with the resident's departure.
    play(resident.get(), 1);
    EXPECT_EQ(controller().getSettlersCount(), 1);
    EXPECT_EQ(controller().getActiveMiniDeals(), 0);
}

TEST_F(Settlers, AnOfferCountsDownOnlyWhileTheSettlerIsFree)
{
    controller().runMiniDealsSpawn();
    Ref<ObjectLiveSettler> settler = invite(kSettlerTypeResident);
    controller().spawnMiniDeal();
    ASSERT_NE(settler->getMiniDeal(), nullptr);
    settler->setIsBusy(true);
    // Forty seconds is longer than the offer lasts, yet all 30 must remain because the settler is
    // busy.
    play(settler.get(), 40);
    EXPECT_EQ(settler->getMiniDealTimeLeft(), 30.0);
    settler->setIsBusy(false);
    // After 29 free seconds one is left and the offer still stands; the next second ends it and
    // gives its place back.
    play(settler.get(), 29);
    EXPECT_NE(settler->getMiniDeal(), nullptr);
    play(settler.get(), 1);
    EXPECT_EQ(settler->getMiniDeal(), nullptr);
    EXPECT_EQ(controller().getActiveMiniDeals(), 0);
    // An offer that runs out also stamps the settler's deal time, in Unix seconds rather than game
    // time.
    EXPECT_EQ(settler->getSettlerDealTime(), engine::Clock::unixSeconds());
}

TEST_F(Settlers, TheApplauseStopsOnceAfterTheLastCelebrationEnds)
{
    Ref<ObjectLiveSettler> settler = invite(kSettlerTypeResident);
    settler->onEnter();
    CNotificationCenter* hud = InterfaceController::sharedController()->getNotificationCenter();
    ASSERT_TRUE(hud);
    Ref<CNotificationCenter> other = CNotificationCenter::create();
    // The settler now listens to a second centre for the same event, so the name alone cannot tell
    // it whether the celebration is the HUD's.
    other->addObserver(ObjectLiveSettler::kEventCelebrationBegan, settler.get());
    other->notify(ObjectLiveSettler::kEventCelebrationBegan, nullptr); // not the HUD's: ignored
    EXPECT_FALSE(settler->isClapping());
    hud->notify(ObjectLiveSettler::kEventCelebrationBegan, nullptr);
    EXPECT_TRUE(settler->isClapping());
    EXPECT_EQ(settler->getActionType(), kSettlerActionClapping);
    EXPECT_EQ(settler->getClapCounter(), 1);

    // Two endings follow a single beginning. The counter must stop at 0, since at -1 the next
    // celebration would only bring it back to 0.
    hud->notify(ObjectLiveSettler::kEventCelebrationEnded, nullptr);
    hud->notify(ObjectLiveSettler::kEventCelebrationEnded, nullptr);
    EXPECT_EQ(settler->getClapCounter(), 0);
    engine::Scheduler& scheduler = engine::Director::shared().getScheduler();
    // The last ending does not stop the clapping directly but schedules the stop, so the settler
    // claps on for a while.
    EXPECT_TRUE(scheduler.isScheduled("stop_clapping", settler.get()));
    // Four seconds in frames of a sixtieth are enough for the scheduled stop to run. It is gone
    // from the scheduler afterwards, so it fires once.
    for (int frame = 0; frame < 4 * 60; ++frame) scheduler.update(1.0f / 60);
    EXPECT_FALSE(settler->isClapping());
    EXPECT_FALSE(scheduler.isScheduled("stop_clapping", settler.get()));

    // A busy settler does not join in.
    settler->setIsBusy(true);
    settler->onCelebrationEvent(ObjectLiveSettler::kEventCelebrationBegan);
    EXPECT_FALSE(settler->isClapping());

    // A settler that leaves is no longer held by the centre.
    EXPECT_TRUE(hud->isObserving(ObjectLiveSettler::kEventCelebrationBegan, settler.get()));
    // The controller drops the settler here, and the local reference keeps the object alive for
    // the checks that follow.
    controller().removeSettler(settler.get());
    EXPECT_FALSE(hud->isObserving(ObjectLiveSettler::kEventCelebrationBegan, settler.get()));
    EXPECT_FALSE(hud->isObserving(ObjectLiveSettler::kEventCelebrationEnded, settler.get()));
    // The test registered the settler with this centre itself, so it also takes it out again;
    // onExit() then pairs with the onEnter() at the start.
    other->removeObserver(settler.get());
    settler->onExit();
}
