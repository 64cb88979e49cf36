#include <algorithm>
#include <set>

#include "core/tables/design/Bank.h"
#include "tests/windows/shop/ShopFixture.h"

using shop_test::ShopTest;

namespace {

std::vector<std::string> shownBundles(const WindowBankView& view)
{
    std::vector<std::string> bundles;
    for (const auto& [bundle, container] : view.getContainers()) bundles.push_back(bundle);
    std::sort(bundles.begin(), bundles.end());
    return bundles;
}

// The store's product ids of the first six offers of a list, sorted.
std::vector<std::string> bundlesOf(const std::vector<int>& ids)
{
    std::vector<std::string> bundles;
    for (size_t i = 0; i < ids.size() && i < WindowBankView::kMaxOffers; ++i)
        bundles.push_back(CDTInAppPurchases::shared().getInApp(ids[i])->getBundle());
    std::sort(bundles.begin(), bundles.end());
    return bundles;
}

// How bright a tab's face is drawn: white when it is chosen or none is, dimmed beside another.
int tabBrightness(const WindowBankView& view, unsigned tab)
{
    const auto* face = static_cast<const engine::Node*>(view.getTabItem(tab)->getUserObject());
    return face->getDisplayedColor().r;
}

// The offers' currencies in the order they are shown, "gems" or "gold".
std::vector<std::string> currenciesOf(const std::vector<int>& ids)
{
    std::vector<std::string> shown;
    for (int id : ids)
        shown.push_back(CDTInAppPurchases::shared().getInApp(id)->getType() == kInAppTypeGold
                            ? "gold"
                            : "gems");
    return shown;
}

} // namespace

// The bank opens on the first page with no tab chosen; offers wait with counting dots and cannot
// be bought until the store prices them; a tab shows its currency's offers, and choosing the
// shown tab again rebuilds nothing.
TEST_F(ShopTest, BankWaitsForPricesAndSwitchesBetweenCurrencies)
{
    WindowBankController& bank = WindowBankController::sharedController();
    engine::Ref<WindowBankView> view = bank.view();
    ASSERT_TRUE(view);
    WindowsQueueController::sharedController().addWindowToQueue(view);
    harness().seconds(0.5f);
    ASSERT_TRUE(view->isOpen());
    EXPECT_EQ(view->getSelectedTab(), -1);
    ASSERT_FALSE(view->getModel()->getMainIds().empty());
    EXPECT_EQ(shownBundles(*view), bundlesOf(view->getModel()->getMainIds()));
    // The first page's top row is crystals and its lower row gold; neither tab is dimmed.
    EXPECT_EQ(currenciesOf(view->getModel()->getMainIds()),
              (std::vector<std::string>{"gems", "gems", "gems", "gold", "gold", "gold"}));
    EXPECT_EQ(tabBrightness(*view, 0), 255);
    EXPECT_EQ(tabBrightness(*view, 1), 255);

    // No sale runs: the tabs are 0.43 of the sub-frame and stand inside its edges.
    ASSERT_EQ(view->getModel()->getActionRate(), 1);
    const float frameWidth = view->getSubFrame()->getContentSize().width;
    EXPECT_NEAR(view->getTabItem(0)->getPositionX(), 0.05f * frameWidth, 0.5f);
    EXPECT_GE(view->getTabItem(0)->getContentSize().width, 0.43f * frameWidth - 0.5f);

    CPurchaseItemContainer& first = *view->getContainers().begin()->second;
    EXPECT_FALSE(first.getItem()->isEnabled());
    std::set<std::string> dots;
    for (int step = 0; step < 4; ++step) {
        dots.insert(first.getItemLabel()->getString());
        harness().seconds(0.5f);
    }
    EXPECT_EQ(dots, (std::set<std::string>{".", "..", "..."}));

    const std::string bundle = view->getContainers().begin()->first;
    EXPECT_TRUE(view->showPrice(bundle, "$0.99"));
    EXPECT_FALSE(view->showPrice(bundle, "$5.00")); // priced already
    harness().seconds(0.6f);
    EXPECT_TRUE(first.getItem()->isEnabled());
    EXPECT_EQ(first.getItemLabel()->getString(), "$0.99");

    view->getTabItem(1)->activate();
    EXPECT_EQ(view->getSelectedTab(), 1);
    EXPECT_EQ(shownBundles(*view), bundlesOf(view->getModel()->getGoldIds()));
    EXPECT_EQ(tabBrightness(*view, 1), 255);
    EXPECT_LT(tabBrightness(*view, 0), 200);
    EXPECT_EQ(harness().soundCount("tab_select"), 1);
    const CPurchaseItemContainer* goldFirst = view->getContainers().begin()->second.get();
    view->getTabItem(1)->activate();
    EXPECT_EQ(view->getContainers().begin()->second.get(), goldFirst);

    // While the store is asked, no tab works.
    view->setViewLocked(true);
    view->getTabItem(0)->activate();
    EXPECT_EQ(view->getSelectedTab(), 1);
    bank.onEventInAppPurchaseFailed(nullptr);
    EXPECT_FALSE(view->getViewLocked());
    view->getTabItem(0)->activate();
    EXPECT_EQ(view->getSelectedTab(), 0);
    EXPECT_EQ(shownBundles(*view), bundlesOf(view->getModel()->getGemIds()));
    EXPECT_EQ(tabBrightness(*view, 0), 255);
    EXPECT_LT(tabBrightness(*view, 1), 200);
    screenshot("window-bank-gems");
}
