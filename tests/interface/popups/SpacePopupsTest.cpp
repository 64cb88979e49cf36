#include <functional>

#include "engine/render/LayerColor.h"
#include "interface/popups/CPopupClearRegion.h"
#include "interface/popups/CPopupNoSpace.h"
#include "tests/interface/popups/PopupFixture.h"
#include "voyages/hints/CHintController.h"

using engine::Ref;
using interface_test::InterfaceHarness;
using interface_test::PopupTest;

namespace {

DialogsQueueController& dialogs()
{
    return DialogsQueueController::sharedController();
}

// What the island object heard: "paid:crystals" per answer.
struct Region : IPopupClearRegionDelegate
{
    void onDialogClearTerritoryClosed(bool paid, int crystals) override
    {
        answers.push_back(std::string(paid ? "paid:" : "kept:") + std::to_string(crystals));
    }
    std::vector<std::string> answers;
};

} // namespace

// The object hears exactly once however the popup goes: paid with the price when accepted,
// not paid when closed, tapped away, dropped by the queue or short of crystals (which also closes
// the window on screen).
TEST_F(PopupTest, ClearRegionAnswersItsObjectExactlyOnce)
{
    hold("crystal", 10);
    const auto show = [&](Region& region, int price) {
        Ref<CPopupClearRegion> popup = CPopupClearRegion::create(&region);
        EXPECT_TRUE(popup);
        popup->setCrystalsAmount(price);
        dialogs().addDialogToQueue(popup);
        harness().seconds(0.7f);
        EXPECT_EQ(popup->getDialogState(), kDialogStateShown);
        return popup;
    };

    Region accepted;
    Ref<CPopupClearRegion> popup = show(accepted, 4);
    screenshot("popup-clear-region");
    tapOn(*popup->getAcceptItem());
    tapOn(*popup->getAcceptItem());
    harness().seconds(0.7f);
    EXPECT_EQ(accepted.answers, std::vector<std::string>{"paid:4"});
    EXPECT_EQ(amount("crystal"), 6);
    EXPECT_TRUE(popup->isFinished());

    Region closed, tapped, dropped;
    tapOn(*show(closed, 2)->getCloseItem());
    harness().seconds(0.7f);
    show(tapped, 2);
    InterfaceHarness::tap({1000, 700});
    harness().seconds(0.7f);
    show(dropped, 2);
    EXPECT_TRUE(dialogs().removeCurrentDialog());
    for (Region* region : {&closed, &tapped, &dropped})
        EXPECT_EQ(region->answers, std::vector<std::string>{"kept:0"});

    Region poor;
    popup = show(poor, 7);
    // A window that came meanwhile closes when the bank is asked for.
    Ref<interface_test::ProbeView> window = interface_test::ProbeView::create(&windowOwner_);
    ASSERT_TRUE(window);
    WindowsQueueController::sharedController().pushWindow(window);
    harness().seconds(0.5f);
    tapOn(*popup->getAcceptItem());
    harness().seconds(0.7f);
    EXPECT_EQ(poor.answers, std::vector<std::string>{"kept:0"});
    EXPECT_EQ(amount("crystal"), 6);
    EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
}

// Both popups darken the whole screen behind them while they stand, the corner far from their
// panel included, and take the darkening away as they leave.
TEST_F(PopupTest, RisingPopupsDarkenTheScreenBehindThem)
{
    harness().scene().addChild(engine::LayerColor::create({70, 150, 160, 255}), -1);
    harness().frames(1);
    ASSERT_EQ(harness().screen().pixel(1010, 750).g, 150);
    Region region;
    const std::pair<const char*, std::function<CRisingPopup*()>> popups[] = {
        {"clear region", [&] { return CPopupClearRegion::create(&region); }},
        {"no space", [] { return CPopupNoSpace::create(kStorageTypeWarehouse); }},
    };
    for (const auto& [name, make] : popups) {
        SCOPED_TRACE(name);
        Ref<CRisingPopup> popup = make();
        ASSERT_TRUE(popup);
        dialogs().addDialogToQueue(popup);
        harness().seconds(0.8f);
        ASSERT_EQ(popup->getDialogState(), kDialogStateShown);
        const engine::Color4B shaded = harness().screen().pixel(1010, 750);
        EXPECT_NEAR(shaded.g, 75, 4);
        EXPECT_NEAR(shaded.b, 80, 4);
        popup->close();
        harness().seconds(0.8f);
        EXPECT_TRUE(popup->isFinished());
        EXPECT_EQ(harness().screen().pixel(1010, 750).g, 150);
    }
}

// The no-space popup shows over an open window, names the storage kind, and either button closes
// that window; the close button only closes the popup.
TEST_F(PopupTest, NoSpacePopupShowsOverAWindowAndItsButtonsCloseIt)
{
    EXPECT_EQ(CPopupNoSpace::create(static_cast<kStorageType>(2)), nullptr);
    for (kStorageType type : {kStorageTypeWarehouse, kStorageTypeBarracks}) {
        SCOPED_TRACE(type);
        Ref<interface_test::ProbeView> window = openWindow();
        ASSERT_TRUE(window && window->isOpen());
        ASSERT_TRUE(CPopupNoSpace::show(type));
        harness().seconds(0.7f);
        Ref<CPopupNoSpace> popup = dynamic_cast<CPopupNoSpace*>(dialogs().getCurrentDialog());
        ASSERT_TRUE(popup);
        EXPECT_EQ(
            popup->getStorageObjectID(),
            ManagerObject::getObjectID(type == kStorageTypeWarehouse ? "storage" : "barracks"));
        // Side by side around the middle of the panel, inside it.
        const engine::Rect build = popup->getBuildItem()->getBoundingBox();
        const engine::Rect upgrade = popup->getUpgradeItem()->getBoundingBox();
        EXPECT_LE(build.getMaxX(), upgrade.getMinX());
        EXPECT_GE(build.getMinX(), 0);
        EXPECT_LE(upgrade.getMaxX(), popup->getPanel()->getContentSize().width);
        if (type == kStorageTypeWarehouse) screenshot("popup-no-space");

        tapOn(type == kStorageTypeWarehouse ? *popup->getUpgradeItem() : *popup->getBuildItem());
        harness().seconds(0.7f);
        EXPECT_TRUE(popup->isFinished());
        EXPECT_FALSE(window->isOpen());
        EXPECT_EQ(window->getParent(), nullptr);
        // An arrow leads to the storage kind: its next grade, or a new one from the shop.
        const CHintController& hints = CHintController::sharedController();
        EXPECT_EQ(hints.getQTaskType(), kQTaskTypeUpgrade);
        EXPECT_EQ(hints.getHintedObjectIDs(), std::vector<int>{popup->getStorageObjectID()});
    }

    Ref<interface_test::ProbeView> window = openWindow();
    ASSERT_TRUE(CPopupNoSpace::show(kStorageTypeWarehouse));
    harness().seconds(0.7f);
    Ref<CPopupNoSpace> popup = dynamic_cast<CPopupNoSpace*>(dialogs().getCurrentDialog());
    ASSERT_TRUE(popup);
    tapOn(*popup->getCloseItem());
    harness().seconds(0.7f);
    EXPECT_TRUE(popup->isFinished());
    EXPECT_TRUE(window->isOpen());
}
