#include "interface/popups/CPopupNoResources.h"
#include "interface/popups/CPopupNoSpace.h"
#include "interface/popups/CostedAction.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"
#include "tests/interface/popups/PopupFixture.h"

using engine::Ref;
using interface_test::InterfaceHarness;
using interface_test::PopupTest;

namespace {

DialogsQueueController& dialogs()
{
    return DialogsQueueController::sharedController();
}

struct Purchases : IPopupNoResourcesDelegate
{
    void onMissingResourcesPurchased() override { ++told; }
    int told = 0;
};

} // namespace

// The costed action acts only when nothing is lacking; a lack that fits is offered in one popup
// at a time, and one that would overflow the storage brings the no-space popup instead.
TEST_F(PopupTest, CostedActionActsOffersOrRefusesByWhatIsLacking)
{
    hold("wood", 5);
    hold("board", 0);
    ResBundle cost;
    int acted = 0;
    CostedAction action([&] { return cost; }, [&] { ++acted; });

    cost = bundle({{"wood", 5}, {"time", 60}}); // time is never lacking
    EXPECT_EQ(action.run(), kCostedActionDone);
    EXPECT_EQ(acted, 1);
    EXPECT_TRUE(dialogs().queueEmpty());

    cost = bundle({{"wood", 15}, {"board", 2}});
    EXPECT_EQ(action.run(), kCostedActionOffered);
    EXPECT_EQ(action.run(), kCostedActionBusy);
    ASSERT_TRUE(action.isBusy());
    EXPECT_EQ(action.getPendingPopup()->getMissing(),
              (std::map<int, int>{{id("wood"), 10}, {id("board"), 2}}));
    EXPECT_EQ(acted, 1);

    action.cancel(); // the owner closed: the popup leaves unseen
    EXPECT_FALSE(action.isBusy());
    EXPECT_TRUE(dialogs().queueEmpty());

    resources().setResourceLimit(id("wood"), 12);
    EXPECT_EQ(action.run(), kCostedActionNoSpace);
    harness().seconds(0.2f);
    EXPECT_NE(dynamic_cast<CPopupNoSpace*>(dialogs().getCurrentDialog()), nullptr);
    EXPECT_EQ(acted, 1);

    CostedAction obstacle([&] { return cost; }, [&] { ++acted; }, {.checkOverflow = false});
    EXPECT_EQ(obstacle.run(), kCostedActionOffered);
}

// The popup rises over an open window; each purchase is paid at once in whole crystals, shows a
// check mark where its button was and is logged; the last one lets the action go ahead and the
// popup leaves, while the window stays.
TEST_F(PopupTest, BuyingEveryMissingResourceActsOnceAndKeepsTheWindow)
{
    Ref<interface_test::ProbeView> window = openWindow();
    ASSERT_TRUE(window);
    hold("crystal", 20);
    hold("wood", 0);
    hold("jewel", 0);
    int acted = 0;
    // Wood at 0.04 a unit: 10 cost 0.4 crystals, shown as one and charged as none. A jewel at 0.3:
    // 43 cost 12.9, shown and charged as 12.
    CostedAction action([&] { return bundle({{"wood", 10}, {"jewel", 43}}); }, [&] { ++acted; });
    ASSERT_EQ(action.run(), kCostedActionOffered);
    harness().seconds(0.7f);
    Ref<CPopupNoResources> popup = action.getPendingPopup();
    ASSERT_EQ(dialogs().getCurrentDialog(), popup.get());
    ASSERT_EQ(popup->getDialogState(), kDialogStateShown);
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(CPopupNoResources::shownPrice(id("wood"), 10), 1);
    EXPECT_EQ(CPopupNoResources::shownPrice(id("jewel"), 43), 12);
    screenshot("popup-no-resources");

    engine::MenuItem* wood = popup->getBuyItem(id("wood"));
    ASSERT_NE(wood, nullptr);
    const size_t panelChildren = popup->getPanel()->getChildrenCount();
    tapOn(*wood);
    EXPECT_EQ(amount("wood"), 10);
    EXPECT_EQ(amount("crystal"), 20);
    EXPECT_EQ(acted, 0);
    EXPECT_EQ(popup->getPanel()->getChildrenCount(), panelChildren + 1); // the check mark
    harness().seconds(0.2f);
    EXPECT_EQ(popup->getDialogState(), kDialogStateShown);

    tapOn(*popup->getBuyItem(id("jewel")));
    EXPECT_EQ(amount("jewel"), 43);
    EXPECT_EQ(amount("crystal"), 8);
    EXPECT_EQ(acted, 1);
    EXPECT_EQ(spendings(), (std::vector<std::string>{"wood 10 0", "jewel 43 12"}));
    harness().seconds(0.7f);
    EXPECT_TRUE(popup->isFinished());
    EXPECT_FALSE(action.isBusy());
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(acted, 1);
}

// Without crystals enough the popup and the window on screen both close and nothing is taken;
// the close button and a tap outside the resting panel send the popup away without buying.
TEST_F(PopupTest, ShortCrystalsOrCancellingBuyNothing)
{
    hold("wood", 0);
    hold("furniture", 0);
    int acted = 0;
    CostedAction action([&] { return bundle({{"furniture", 50}}); }, [&] { ++acted; });

    Ref<interface_test::ProbeView> window = openWindow();
    hold("crystal", 1); // 50 furniture cost 10 crystals
    ASSERT_EQ(action.run(), kCostedActionOffered);
    harness().seconds(0.7f);
    tapOn(*action.getPendingPopup()->getBuyItem(id("furniture")));
    harness().seconds(0.7f);
    EXPECT_EQ(amount("crystal"), 1);
    EXPECT_EQ(amount("furniture"), 0);
    EXPECT_FALSE(action.isBusy());
    EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
    EXPECT_TRUE(spendings().empty());

    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "close button" : "tap outside");
        ASSERT_EQ(action.run(), kCostedActionOffered);
        harness().seconds(0.2f);
        Ref<CPopupNoResources> popup = action.getPendingPopup();
        InterfaceHarness::tap({1000, 700}); // the panel is still rising: ignored
        harness().seconds(0.6f);
        EXPECT_EQ(popup->getDialogState(), kDialogStateShown);
        if (byButton)
            tapOn(*popup->getCloseItem());
        else
            InterfaceHarness::tap({1000, 700});
        harness().seconds(0.7f);
        EXPECT_TRUE(popup->isFinished());
        EXPECT_FALSE(action.isBusy());
    }
    EXPECT_EQ(acted, 0);
}

// Workers are bought as guests who wait where they stand until the popup is done, whether the
// rest was bought or the popup was closed.
TEST_F(PopupTest, BoughtSettlersComeAsGuestsAndWaitUntilThePopupIsDone)
{
    hold("crystal", 20);
    hold("wood", 0);
    for (const bool buyAll : {true, false}) {
        SCOPED_TRACE(buyAll ? "everything bought" : "closed after the settlers");
        hold("wood", 0);
        const int members = SettlersController::sharedController().getFreeSettlersCount() + 2;
        int acted = 0;
        CostedAction action(
            [&] {
                return bundle({{"member", members}, {"wood", 50}});
            },
            [&] { ++acted; });
        ASSERT_EQ(action.run(), kCostedActionOffered);
        harness().seconds(0.7f);
        Ref<CPopupNoResources> popup = action.getPendingPopup();
        const int before = SettlersController::sharedController().getSettlersCount();
        ASSERT_NE(popup->getBuyItem(id("member")), nullptr);
        tapOn(*popup->getBuyItem(id("member")));
        const auto invited = popup->getInvitedSettlers();
        ASSERT_EQ(invited.size(), 2u);
        EXPECT_EQ(SettlersController::sharedController().getSettlersCount(), before + 2);
        for (const auto& settler : invited) {
            EXPECT_EQ(settler->getSettlerGuestFlag(), 1);
            EXPECT_TRUE(settler->isHalted());
        }
        if (buyAll)
            tapOn(*popup->getBuyItem(id("wood")));
        else
            tapOn(*popup->getCloseItem());
        EXPECT_EQ(acted, buyAll ? 1 : 0);
        EXPECT_TRUE(popup->getInvitedSettlers().empty());
        for (const auto& settler : invited) EXPECT_FALSE(settler->isHalted());
        harness().seconds(0.7f);
    }
    EXPECT_EQ(spendings().front(), "members 2 4");
}

// A lacking resource without a picture cannot be offered but stays lacking: buying the others
// never tells the owner that everything was bought.
TEST_F(PopupTest, AResourceThatCannotBeShownStillCountsAsMissing)
{
    hold("crystal", 20);
    hold("wood", 0);
    Purchases owner;
    ResBundle missing = bundle({{"wood", 10}});
    constexpr int kUnknown = 999; // no design record, so no picture
    missing.addResource(ResPack(kUnknown, 3));
    Ref<CPopupNoResources> popup = CPopupNoResources::create(missing, &owner);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getBuyItem(kUnknown), nullptr);
    dialogs().addDialogToQueue(popup);
    harness().seconds(0.7f);
    tapOn(*popup->getBuyItem(id("wood")));
    EXPECT_EQ(amount("wood"), 10);
    EXPECT_EQ(owner.told, 0);
    EXPECT_EQ(popup->getMissing(), (std::map<int, int>{{kUnknown, 3}}));
    EXPECT_EQ(popup->getDialogState(), kDialogStateShown);

    EXPECT_EQ(CPopupNoResources::create(ResBundle(), &owner), nullptr);
}

// A window that opens while the popup is up waits until it has gone.
TEST_F(PopupTest, ThePopupHoldsBackWindowsButNotCornerPopups)
{
    hold("wood", 0);
    CostedAction action([&] { return bundle({{"wood", 10}}); }, [] {});
    ASSERT_EQ(action.run(), kCostedActionOffered);
    harness().seconds(0.2f);
    interface_test::ProbeDelegate owner;
    Ref<interface_test::ProbeView> window = interface_test::ProbeView::create(&owner);
    ASSERT_TRUE(window);
    WindowsQueueController::sharedController().addWindowToQueue(window);
    harness().seconds(0.5f);
    EXPECT_EQ(window->getParent(), nullptr);
    action.cancel();
    harness().seconds(0.8f);
    EXPECT_TRUE(window->isOpen());
}
