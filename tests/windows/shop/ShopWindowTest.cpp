#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/quests/ManagerQuest.h"
#include "interface/common/UIStyle.h"
#include "interface/widgets/ShadowLayer.h"
#include "map/utils/MapUtils.h"
#include "support/common/TableFixture.h"
#include "tests/windows/shop/ShopFixture.h"
#include "voyages/hints/CHintController.h"
#include "voyages/tutorial/TutorialController.h"

using shop_test::ShopTest;

// Every window of the shop group builds, opens inside the screen and closes cleanly; a picture of
// each goes to the build's screenshots.
TEST_F(ShopTest, EveryShopWindowOpensAndCloses)
{
    struct Opener
    {
        const char* name;
        std::function<CWindowView*()> view;
    };
    const Opener openers[] = {
        {"shop", [] { return WindowShopController::sharedController().view(); }},
        {"bank", [] { return WindowBankController::sharedController().view(); }},
    };
    auto& queue = WindowsQueueController::sharedController();
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        engine::Ref<CWindowView> view = opener.view();
        ASSERT_TRUE(view);
        queue.addWindowToQueue(view);
        harness().seconds(0.5f);
        ASSERT_TRUE(view->isOpen());
        const engine::Rect body = view->getBackground()->getBoundingBox();
        EXPECT_GE(body.getMinX(), 0);
        EXPECT_LE(body.getMaxX(), 1024);
        screenshot(std::string("window-") + opener.name);
        queue.closeCurrentWindow();
        harness().seconds(0.5f);
        EXPECT_FALSE(queue.activeWindowExists());
        EXPECT_EQ(view->getParent(), nullptr);
    }
}

namespace {

// The first object the shop sells whose grade-1 cost holds a resource the player keeps in store
// (not time, not crystals), and no crystals: something the missing-resources popup can offer.
int soldObjectWithStoredCost(int& resourceId)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    WindowShopModel& catalogue = WindowShopController::sharedController().getModel();
    for (unsigned group = kShopGroupDwellings; group <= kShopGroupShips; ++group) {
        for (int objectId : catalogue.getObjectIds(group)) {
            const ResBundle& cost = ManagerObject::getGradeCost(objectId, 1);
            if (cost.hasResource(resources.getCrystalResourceID())) continue;
            for (int id : cost.resourceIds()) {
                if (id == resources.getTimeResourceID() || id == resources.getMemberResourceID())
                    continue;
                resourceId = id;
                return objectId;
            }
        }
    }
    return 0;
}

} // namespace

// Each tab holds only its own kinds, ordered by the level they need and then by id, and every
// object of a sold kind whose event runs (or that has none) is in exactly one tab.
TEST_F(ShopTest, CatalogueGroupsSoldKindsByLevelThenId)
{
    WindowShopModel& catalogue = shop().getModel();
    size_t listed = 0;
    for (unsigned group = kShopGroupDwellings; group <= kShopGroupShips; ++group) {
        SCOPED_TRACE(group);
        const std::vector<int>& ids = catalogue.getObjectIds(group);
        EXPECT_FALSE(ids.empty());
        listed += ids.size();
        for (size_t i = 0; i < ids.size(); ++i) {
            const ObjectInfo* info = ManagerObject::getObjectInfo(ids[i]);
            ASSERT_TRUE(info);
            EXPECT_EQ(WindowShopModel::groupForType(info->getType()), group) << ids[i];
            if (i == 0) continue;
            const ObjectInfo* before = ManagerObject::getObjectInfo(ids[i - 1]);
            EXPECT_TRUE(before->getUserXPLevel() < info->getUserXPLevel() ||
                        (before->getUserXPLevel() == info->getUserXPLevel() && ids[i - 1] < ids[i]))
                << ids[i - 1] << " before " << ids[i];
        }
    }
    size_t sellable = 0;
    for (const auto& [id, info] : ManagerObject::sharedManager().getObjects()) {
        const bool sold = WindowShopModel::groupForType(info.getType()) != kShopGroupNone;
        if (!sold) {
            EXPECT_FALSE(catalogue.findObjectWithID(id)) << id;
        } else if (CDTEvent::eventActive(info.getEventID())) {
            ++sellable;
            EXPECT_TRUE(catalogue.findObjectWithID(id)) << id;
        } else {
            EXPECT_FALSE(catalogue.findObjectWithID(id)) << "event object " << id;
        }
    }
    EXPECT_EQ(listed, sellable);
    EXPECT_EQ(WindowShopModel::groupForType(kObjectTypeStoneRoad), kShopGroupNone);
    EXPECT_EQ(WindowShopModel::groupForType(kObjectTypeRopeFence), kShopGroupNone);
}

// The first opening shows production; the shop then comes back to the tab and row the player
// left, and a hint's object chooses its own tab and row.
TEST_F(ShopTest, OpensOnProductionThenWhereThePlayerLeft)
{
    WindowShopView* view = openShop();
    ASSERT_TRUE(view);
    EXPECT_EQ(shop().getModel().getActiveGroupType(), kShopGroupProduction);
    EXPECT_EQ(view->getGroupNameLabel()->getString(), text("tab_production", "window_shop"));

    ASSERT_TRUE(view->getTabItem(kShopGroupShips));
    view->getTabItem(kShopGroupShips)->activate();
    EXPECT_EQ(shop().getModel().getActiveGroupType(), kShopGroupShips);
    EXPECT_EQ(view->getGroupNameLabel()->getString(), text("tab_ships", "window_shop"));
    EXPECT_EQ(harness().soundCount("tab_select"), 1);
    view->getCloseItem()->activate();
    harness().seconds(0.5f);
    EXPECT_EQ(shop().currentView(), nullptr);

    view = openShop();
    ASSERT_TRUE(view);
    EXPECT_EQ(shop().getModel().getActiveGroupType(), kShopGroupShips);
    view->getCloseItem()->activate();
    harness().seconds(0.5f);

    const std::vector<int> dwellings = shop().getModel().getObjectIds(kShopGroupDwellings);
    ASSERT_GE(dwellings.size(), 3u);
    shop().switchToObjectWithID(dwellings[2]);
    EXPECT_EQ(shop().getModel().getActiveGroupType(), kShopGroupDwellings);
    EXPECT_EQ(shop().getModel().getActiveObjectIndex(), 2);
    view = openShop();
    ASSERT_TRUE(view);
    EXPECT_EQ(shop().getModel().getActiveGroupType(), kShopGroupDwellings);
    ScrollListData rows;
    view->listNumberOfRows(view->getList(), rows);
    EXPECT_EQ(rows.rowCount, (dwellings.size() + 1) / 2);
    // An id the shop does not sell changes nothing.
    shop().switchToObjectWithID(-5);
    EXPECT_EQ(shop().getModel().getActiveGroupType(), kShopGroupDwellings);
}

// A plate shows why it cannot be built: the level it needs, or the count the player owns of the
// most allowed; otherwise it carries the build button, which a tap anywhere on it presses. Its
// cost column is never empty.
TEST_F(ShopTest, PlatesShowTheirLockOrTheBuildButton)
{
    setCurrentXPLevel(7);
    setCurrentGoodLevel(30);
    WindowShopView* view = openShop();
    ASSERT_TRUE(view);
    // A dwelling that waits for no other building.
    int objectId = 0;
    for (int id : shop().getModel().getObjectIds(kShopGroupDwellings)) {
        GradeDependency dependency;
        if (!getUncompliedGradeDependency(dependency, id, 1)) {
            objectId = id;
            break;
        }
    }
    ASSERT_GT(objectId, 0);
    ObjectInfo info = *ManagerObject::getObjectInfo(objectId);
    info.userResLevel = 0;
    const auto labels = [](engine::Node& node) {
        std::vector<std::string> found;
        std::function<void(engine::Node&)> walk = [&](engine::Node& at) {
            if (auto* label = dynamic_cast<engine::Label*>(&at))
                found.push_back(label->getString());
            for (engine::Node* child : at.getChildren()) walk(*child);
        };
        walk(node);
        return found;
    };
    const auto has = [](const std::vector<std::string>& all, const std::string& wanted) {
        return std::find(all.begin(), all.end(), wanted) != all.end();
    };

    info.userXPLevel = 8;
    info.maxCount = -1;
    engine::Ref<engine::Node> plate = view->createPlate(info);
    ASSERT_TRUE(plate);
    std::string levelText = text("level_constraint", nullptr, "Нужен уровень {level}");
    levelText.replace(levelText.find("{level}"), 7, "8");
    EXPECT_TRUE(has(labels(*plate), levelText));
    EXPECT_FALSE(has(labels(*plate), text("button_build", "window_shop")));

    info.userXPLevel = 1;
    info.maxCount = 0;
    plate = view->createPlate(info);
    EXPECT_TRUE(has(labels(*plate), "0 / 0"));
    EXPECT_FALSE(has(labels(*plate), text("button_build", "window_shop")));

    info.maxCount = -1; // no limit: never locked by count
    plate = view->createPlate(info);
    EXPECT_TRUE(has(labels(*plate), text("button_build", "window_shop")));
    EXPECT_TRUE(dynamic_cast<engine::MenuItem*>(plate->getUserObject()));
    screenshot("window-shop-unlocked");

    // An object that costs nothing says so in its cost column, which is not left empty.
    const ObjectInfo* mango = ManagerObject::getObjectInfo(ManagerObject::getObjectID("mango"));
    ASSERT_TRUE(mango);
    ASSERT_TRUE(ManagerObject::getGradeCost(mango->objectId, 1).empty());
    plate = view->createPlate(*mango);
    ASSERT_TRUE(plate);
    EXPECT_TRUE(has(labels(*plate), text("label_expenses", "window_shop")));
    EXPECT_TRUE(has(labels(*plate), text("label_free", "window_shop")));
    EXPECT_FALSE(has(labels(*view->createPlate(info)), text("label_free", "window_shop")));
}

// A shortage the popup can sell is offered once: a second press while the popup waits starts
// nothing, and closing the shop sends the popup away.
TEST_F(ShopTest, MissingResourcesAreOfferedOnceAndWithdrawnOnClose)
{
    setCurrentXPLevel(30);
    int resourceId = 0;
    const int objectId = soldObjectWithStoredCost(resourceId);
    ASSERT_GT(objectId, 0);
    resources().setResourceLimit(resourceId, 100000);
    const int have = resources().getAmount(resourceId);
    if (have > 0) resources().subtractResource(resourceId, have);
    hold("crystal", 900);

    WindowShopView* view = openShop();
    ASSERT_TRUE(view);
    shop().onBuildButtonPressed(objectId);
    ASSERT_TRUE(shop().isPopupPending());
    harness().seconds(0.5f);
    CDialogBase* popup = DialogsQueueController::sharedController().getCurrentDialog();
    ASSERT_TRUE(popup);
    shop().onBuildButtonPressed(objectId);
    harness().seconds(0.5f);
    EXPECT_EQ(DialogsQueueController::sharedController().getCurrentDialog(), popup);
    EXPECT_TRUE(DialogsQueueController::sharedController().queueEmpty());
    screenshot("window-shop-missing");

    view->removeWindow();
    harness().seconds(1.0f);
    EXPECT_FALSE(shop().isPopupPending());
    EXPECT_FALSE(DialogsQueueController::sharedController().activeDialogExists());
    EXPECT_EQ(amount("crystal"), 900); // nothing was bought
    // An id without a record is ignored.
    shop().onBuildButtonPressed(-1);
    EXPECT_FALSE(shop().isPopupPending());
}

// In the tutorial the shop's focus closes in on the step's build button and lets taps through to
// it alone. When the step lets the button go while the shop is still opening (a tap on a quest's
// fading bubble re-aims the hint), no focus may stand: it would swallow every tap on the shop.
TEST_F(ShopTest, TheTutorialFocusStandsOnlyOverAButtonTheHintLetsThrough)
{
    TableTest::loadShippedQuests();
    setCurrentXPLevel(7);
    setCurrentGoodLevel(30);
    constexpr int kBuildLumberjackQuest = 5;
    ASSERT_NO_FATAL_FAILURE(startTutorialStep(kBuildLumberjackQuest));

    CFocusController& focus = CFocusController::sharedController();
    auto& queue = WindowsQueueController::sharedController();
    for (bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "the step lets the button go" : "the step keeps the button");
        WindowShopView* view = shop().view();
        ASSERT_TRUE(view);
        queue.pushWindow(view);
        harness().frames(2);
        engine::MenuItem* button = view->getTutorialFocusButton();
        ASSERT_TRUE(button);
        ASSERT_TRUE(CHintController::sharedController().isTouchTarget(button));
        if (letGo) CHintController::sharedController().endHintChainStep(kHintTypeNone);
        harness().seconds(0.5f);
        ASSERT_TRUE(view->isOpen());
        EXPECT_EQ(focus.getActiveFocusMode(), letGo ? kFocusModeNone : kFocusModeWindows);
        focus.hideFocus();
        view->removeWindow();
        harness().seconds(0.5f);
        ASSERT_FALSE(queue.activeWindowExists());
    }
}
