#include "engine/base/Director.h"
#include "interface/common/UIStyle.h"
#include "interface/notifications/CNotificationCenter.h"
#include "interface/windows/CMapWindow.h"
#include "interface/windows/CWindowConnectionError.h"
#include "tests/interface/InterfaceHarness.h"
#include "tests/interface/ProbeWindow.h"

using engine::Ref;
using interface_test::InterfaceHarness;

namespace {

// A counted observer that records the events it heard.
struct Listener : engine::Object, INotificationObserver
{
    bool init() { return true; }
    void handleNotification(INotificationCenter*, int event, engine::Object*) override
    {
        heard.push_back(event);
    }
    std::vector<int> heard;
};

// A plain observer that leaves the centre while it is being told, and takes another with it.
struct Leaver : INotificationObserver
{
    void handleNotification(INotificationCenter* center, int event, engine::Object*) override
    {
        ++calls;
        center->removeObserver(this);
        if (other) center->removeObserver(event, other);
    }
    INotificationObserver* other = nullptr;
    int calls = 0;
};

} // namespace

// Each observer is told once per event, in the order it came, and is held once per event it
// listens to; leaving releases exactly those holds, also while an event is being told.
TEST(NotificationCenter, TellsEachObserverOnceAndHoldsItPerEvent)
{
    Ref<CNotificationCenter> center = CNotificationCenter::create();
    Ref<Listener> a = engine::createWith<Listener>();
    Ref<Listener> b = engine::createWith<Listener>();
    ASSERT_TRUE(a && b);
    const auto base = a->referenceCount();
    center->addObserver(kNotificationCelebrationBegan, b);
    center->addObserver(kNotificationCelebrationBegan, a);
    center->addObserver(kNotificationCelebrationBegan, a);
    center->addObserver(kNotificationCelebrationEnded, a);
    EXPECT_EQ(a->referenceCount(), base + 2);
    center->notify(kNotificationCelebrationBegan, nullptr);
    center->notify(7, nullptr); // nobody listens
    EXPECT_EQ(a->heard, std::vector<int>{0});
    EXPECT_EQ(b->heard, std::vector<int>{0});

    center->removeObserver(a.get());
    EXPECT_EQ(a->referenceCount(), base);
    EXPECT_FALSE(center->isObserving(kNotificationCelebrationBegan, a));
    EXPECT_EQ(center->observerCount(kNotificationCelebrationEnded), 0u);

    Leaver first, second;
    first.other = &second;
    center->addObserver(kNotificationCelebrationEnded, &first);
    center->addObserver(kNotificationCelebrationEnded, &second);
    center->addObserver(kNotificationCelebrationEnded, b);
    center->notify(kNotificationCelebrationEnded, nullptr);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0); // it left before its turn
    EXPECT_EQ(b->heard, (std::vector<int>{0, 1}));

    center->removeAllObserver();
    EXPECT_EQ(b->referenceCount(), base);
}

namespace {

struct Map : IMapWindowObserver
{
    void onEventMapWindowClose(CMapWindow* window) override
    {
        ++closed;
        window->removeFromParent(true);
    }
    int closed = 0;
};

} // namespace

// A bubble takes every touch; one that ends inside it keeps it, one that ends outside closes it;
// without a map to tell, closing does nothing.
TEST(MapWindow, ClosesOnATapThatEndsOutside)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    Map map;
    Ref<CMapWindow> bubble = engine::createWith<CMapWindow>();
    ASSERT_TRUE(bubble);
    bubble->setContentSize({100, 60});
    bubble->setAnchorPoint({0.5f, 0.5f});
    bubble->setPosition(300, 300);
    bubble->setDelegate(&map);
    WindowsQueueController::sharedController().getView()->addChild(bubble);
    harness.frames(1);
    EXPECT_EQ(bubble->getBoundingBox().getMinX(), 250); // placed by its anchor

    InterfaceHarness::drag({600, 600}, {310, 290});
    EXPECT_EQ(map.closed, 0);
    InterfaceHarness::tap({600, 600});
    EXPECT_EQ(map.closed, 1);
    EXPECT_EQ(bubble->getParent(), nullptr);

    bubble->setDelegate(nullptr);
    bubble->close();
    EXPECT_EQ(map.closed, 1);
}

// The popup swallows every touch while it is up, closes only on a tap that begins and ends outside
// its frame, and is drawn at the window scale of the screen.
TEST(ConnectionError, SwallowsTouchesAndClosesOnATapOutside)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    for (const auto& [height, scale] : {std::pair{768.0f, 1.2f}, {1536.0f, 1.0f}, {2048.0f, 1.0f}})
        EXPECT_FLOAT_EQ(windowScaleForFrameHeight(height), scale);

    interface_test::ProbeDelegate owner;
    Ref<interface_test::ProbeView> window = interface_test::ProbeView::create(&owner);
    ASSERT_TRUE(window);
    auto& queue = WindowsQueueController::sharedController();
    queue.addWindowToQueue(window);
    harness.seconds(0.5f);
    Ref<CWindowConnectionError> popup = CWindowConnectionError::create();
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->getFrame()->getScale(), 1.2f);
    ASSERT_TRUE(queue.addPopupWindow(popup));
    harness.frames(2);
    harness.screen().savePng(std::string(CORVANE_BUILD_DIR) +
                             "/screenshots/popup-connection-error.png");

    InterfaceHarness::drag({512, 384}, {20, 20}); // from inside to outside
    EXPECT_NE(popup->getParent(), nullptr);
    InterfaceHarness::tap({20, 20});
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(window->isOpen()); // the tap never reached the window beneath
    EXPECT_EQ(window->closings, 0);
}
