#include <functional>
#include <string>
#include <vector>

#include "core/common/GameFunctions.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "support/common/FakeDevice.h"
#include "tests/online/offerwall/FakeOffers.h"
#include "tests/windows/shop/ShopFixture.h"
#include "windows/voyages/offerwall/CWindowOfferwall.h"

using interface_test::InterfaceHarness;
using offer_test::FakeOffers;
using shop_test::ShopTest;

namespace {

// The texts of every label under a node, depth first.
void collectTexts(const engine::Node& node, std::vector<std::string>& out)
{
    if (auto* label = dynamic_cast<const engine::Label*>(&node)) out.push_back(label->getString());
    for (const engine::Node* child : node.getChildren()) collectTexts(*child, out);
}

std::vector<std::string> textsOf(const engine::Node* node)
{
    std::vector<std::string> out;
    if (node) collectTexts(*node, out);
    return out;
}

// The first menu item under a node.
engine::MenuItem* firstItem(engine::Node& node)
{
    if (auto* item = dynamic_cast<engine::MenuItem*>(&node)) return item;
    for (engine::Node* child : node.getChildren())
        if (engine::MenuItem* found = firstItem(*child)) return found;
    return nullptr;
}

// The opener: counts how often it hears the close, and what the providers had shown by then.
struct Opener final : IWindowOfferwallDelegate
{
    void onWindowOfferwallClosed() override
    {
        ++closes;
        shownAtClose = offers ? offers->shown.size() : 0;
    }
    FakeOffers* offers = nullptr;
    int closes = 0;
    size_t shownAtClose = 0;
};

class OfferwallWindowTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        offers_ = &offer_test::installFakeOffers();
        opener_.offers = offers_;
        setCurrentXPLevel(5);
    }

    // The popup as an opener shows it, once its shade has faded in.
    engine::Ref<CWindowOfferwall> open()
    {
        engine::Ref<CWindowOfferwall> popup = CWindowOfferwall::create();
        if (!popup) return popup;
        popup->setDelegate(&opener_);
        WindowsQueueController::sharedController().addPopupWindow(popup.get());
        harness().seconds(0.4f);
        return popup;
    }
    static engine::Vec2 worldCentre(const engine::Node& node)
    {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }

    FakeOffers* offers_ = nullptr;
    Opener opener_;
};

} // namespace

// Both offers: the offerwall card stands left of the frame's centre and the video card right of
// it, each with its texts and button, the title on the header, the shade half dark.
TEST_F(OfferwallWindowTest, BothCardsStandSideBySide)
{
    engine::Ref<CWindowOfferwall> popup = open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->getVideoCard());
    ASSERT_TRUE(popup->getOfferwallCard());
    EXPECT_EQ(popup->getShade()->getOpacity(), CWindowOfferwall::kShadeOpacity);
    const engine::Size frame = popup->getFrame()->getContentSize();
    const engine::Rect wall = popup->getOfferwallCard()->getBoundingBox();
    const engine::Rect video = popup->getVideoCard()->getBoundingBox();
    EXPECT_FLOAT_EQ(wall.getMaxX(), frame.width / 2);
    EXPECT_FLOAT_EQ(video.getMinX(), frame.width / 2);
    for (const engine::Rect& card : {wall, video}) {
        EXPECT_GE(card.getMinX(), 0);
        EXPECT_LE(card.getMaxX(), frame.width);
        EXPECT_GE(card.getMinY(), 0);
        EXPECT_LE(card.getMaxY(), frame.height);
    }
    EXPECT_EQ(textsOf(popup->getVideoCard()),
              (std::vector<std::string>{"Watch a short video", "Watch"}));
    EXPECT_EQ(textsOf(popup->getOfferwallCard()),
              (std::vector<std::string>{"Free crystals", "Free", "Choose"}));
    const std::vector<std::string> all = textsOf(popup->getFrame());
    EXPECT_NE(std::find(all.begin(), all.end(), "Special Offer"), all.end());
    screenshot("window-offerwall-both");
}

// With only the video there is one card, in the middle; with neither, an empty frame.
TEST_F(OfferwallWindowTest, OnlyTheAvailableCardIsShown)
{
    offers_->wall = false;
    engine::Ref<CWindowOfferwall> popup = open();
    ASSERT_TRUE(popup && popup->getVideoCard());
    EXPECT_EQ(popup->getOfferwallCard(), nullptr);
    const engine::Size frame = popup->getFrame()->getContentSize();
    EXPECT_FLOAT_EQ(popup->getVideoCard()->getBoundingBox().getMidX(), frame.width / 2);
    EXPECT_EQ(textsOf(popup->getVideoCard()).front(), "Watch a short video");
    screenshot("window-offerwall-video");
    popup->close();

    offers_->video = false;
    engine::Ref<CWindowOfferwall> empty = CWindowOfferwall::create();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getVideoCard(), nullptr);
    EXPECT_EQ(empty->getOfferwallCard(), nullptr);
}

// A drag from a card out of the frame leaves the popup; a tap outside closes it, and the
// opener hears it once; the header's close button, outside the frame, closes it the same way.
TEST_F(OfferwallWindowTest, TapOutsideTheFrameCloses)
{
    engine::Ref<CWindowOfferwall> popup = open();
    ASSERT_TRUE(popup);
    const engine::Vec2 card = worldCentre(*popup->getVideoCard());
    InterfaceHarness::drag(card, {20, 20});
    harness().frames(2);
    EXPECT_TRUE(popup->getParent());
    EXPECT_EQ(opener_.closes, 0);
    InterfaceHarness::tap(worldCentre(*popup->getFrame()));
    EXPECT_TRUE(popup->getParent());

    InterfaceHarness::tap({20, 20});
    harness().frames(2);
    EXPECT_FALSE(popup->getParent());
    EXPECT_EQ(opener_.closes, 1);
    EXPECT_TRUE(offers_->shown.empty());
    harness().seconds(0.5f); // the removed popup's fade ends without it

    engine::Ref<CWindowOfferwall> again = open();
    const engine::Size frame = again->getFrame()->getContentSize();
    // Just above the frame's top edge, on the header.
    InterfaceHarness::tap(
        again->getFrame()->convertToWorldSpace({frame.width / 2, frame.height + 4}));
    EXPECT_FALSE(again->getParent());
    EXPECT_EQ(opener_.closes, 2);
}

// Choosing a card closes the popup first and then starts the offer; the video's cooldown starts.
TEST_F(OfferwallWindowTest, ChoosingACardClosesThenStartsTheOffer)
{
    engine::Ref<CWindowOfferwall> popup = open();
    ASSERT_TRUE(popup);
    engine::MenuItem* watch = firstItem(*popup->getVideoCard());
    ASSERT_TRUE(watch);
    InterfaceHarness::tap(worldCentre(*watch));
    EXPECT_EQ(opener_.closes, 1);
    EXPECT_EQ(opener_.shownAtClose, 0u);
    EXPECT_EQ(offers_->shown, (std::vector<std::string>{"video 40"}));
    EXPECT_FALSE(popup->getParent());
    EXPECT_EQ(harness().soundCount("button"), 1);
    EXPECT_FALSE(COfferwallManager::sharedManager()->isCanShowVideo());

    engine::Ref<CWindowOfferwall> next = open();
    ASSERT_TRUE(next && next->getOfferwallCard());
    EXPECT_EQ(next->getVideoCard(), nullptr); // cooling down
    InterfaceHarness::tap(worldCentre(*firstItem(*next->getOfferwallCard())));
    EXPECT_EQ(offers_->shown.back(), "wall 30");
    EXPECT_EQ(opener_.closes, 2);
}

// The bank's offer button opens the popup above it, once; closing the bank closes the popup.
TEST_F(OfferwallWindowTest, BankOpensThePopupAndClosesItWithItself)
{
    WindowBankController& bank = WindowBankController::sharedController();
    engine::Ref<WindowBankView> view = bank.view();
    ASSERT_TRUE(view);
    WindowsQueueController::sharedController().addWindowToQueue(view);
    harness().seconds(0.5f);
    ASSERT_TRUE(view->getOfferwallMenu());
    engine::MenuItem* button = firstItem(*view->getOfferwallMenu());
    ASSERT_TRUE(button);
    InterfaceHarness::tap(worldCentre(*button));
    harness().seconds(0.4f);
    engine::Ref<CWindowOfferwall> popup = bank.getOfferwallPopup();
    ASSERT_TRUE(popup && popup->getParent());
    screenshot("window-offerwall-over-bank");
    bank.onWindowEventOfferwall();
    EXPECT_EQ(bank.getOfferwallPopup(), popup.get());

    bank.onWindowEventClose();
    harness().seconds(0.5f);
    EXPECT_FALSE(popup->getParent());
    EXPECT_EQ(bank.getOfferwallPopup(), nullptr);
}

namespace {

// The same popup for a player whose device speaks Russian.
class OfferwallWindowRussianTest : public OfferwallWindowTest
{
protected:
    void SetUp() override
    {
        FakeDevice::install().locale = "ru";
        OfferwallWindowTest::SetUp();
    }
};

// Every label stands inside its card, whose texts are the longest of the popup.
void expectLabelsInside(const engine::Node& node, const engine::Rect& card)
{
    for (const engine::Node* child : node.getChildren()) {
        if (auto* label = dynamic_cast<const engine::Label*>(child)) {
            const engine::Size size = label->getContentSize();
            const engine::Vec2 low = label->convertToWorldSpace({0, 0});
            const engine::Vec2 high = label->convertToWorldSpace({size.width, size.height});
            EXPECT_GE(low.x, card.getMinX() - 0.5f) << label->getString();
            EXPECT_LE(high.x, card.getMaxX() + 0.5f) << label->getString();
            EXPECT_LE(high.y, card.getMaxY() + 0.5f) << label->getString();
        }
        expectLabelsInside(*child, card);
    }
}

} // namespace

TEST_F(OfferwallWindowRussianTest, RussianTextsStayInsideTheirCards)
{
    engine::Ref<CWindowOfferwall> popup = open();
    ASSERT_TRUE(popup && popup->getVideoCard() && popup->getOfferwallCard());
    EXPECT_EQ(textsOf(popup->getVideoCard()).front(), "Посмотрите короткое видео");
    for (engine::Sprite* card : {popup->getVideoCard(), popup->getOfferwallCard()}) {
        const engine::Size size = card->getContentSize();
        const engine::Vec2 low = card->convertToWorldSpace({0, 0});
        const engine::Vec2 high = card->convertToWorldSpace({size.width, size.height});
        expectLabelsInside(*card, engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y));
    }
    // The video's three lines leave room for its picture.
    const engine::Node* caption = nullptr;
    const engine::Node* play = nullptr;
    for (const engine::Node* child : popup->getVideoCard()->getChildren()) {
        if (dynamic_cast<const engine::Label*>(child)) caption = child;
        if (dynamic_cast<const engine::Sprite*>(child)) play = child;
    }
    ASSERT_TRUE(caption && play);
    EXPECT_FALSE(caption->getBoundingBox().intersectsRect(play->getBoundingBox()));
    screenshot("window-offerwall-ru");
}
