#include <algorithm>

#include "interface/windows/WindowTriple.h"
#include "online/statistics/StatisticsManager.h"
#include "support/common/RecordingAnalytics.h"
#include "tests/interface/InterfaceHarness.h"
#include "tests/interface/ProbeWindow.h"

using engine::Ref;
using interface_test::InterfaceHarness;

namespace {

class PlateViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onEventClose() = 0;
};

class PlateView;

// A window about one numbered object, whose model knows the view that shows it.
class PlateModel : public WindowModel
{
public:
    void setObserver(PlateView* view) { observer_ = view; }
    PlateView* getObserver() const { return observer_; }
    int subject = 0;

private:
    PlateView* observer_ = nullptr;
};

class PlateView : public WindowViewOf<PlateViewDelegate, PlateModel>
{
public:
    int shows = 0;

protected:
    bool build() override
    {
        engine::Node* body = engine::Node::create();
        body->setContentSize({100, 100});
        body->setAnchorPoint({0.5f, 0.5f});
        createBackground(body);
        return true;
    }
    void openAnimationBegan() override
    {
        CWindowView::openAnimationBegan();
        ++shows;
    }
};

class PlateController : public WindowController<PlateViewDelegate, PlateModel, PlateView>
{
public:
    PlateController() = default;
    explicit PlateController(WindowOptions options) : WindowController(options) {}
    PlateView* view(int subject)
    {
        const bool other = subject != model().subject;
        model().subject = subject;
        return other ? replaceView() : existingOrNewView();
    }
    PlateModel& data() { return model(); }
};

} // namespace

// Asked about another object, the controller lets the old view go without it ever acting on the
// new one: an unshown view leaves the queue, an opening one closes once open, and its end releases
// only itself.
TEST(WindowTriple, AViewForAnotherObjectReplacesTheOldOneCleanly)
{
    InterfaceHarness harness;
    auto& queue = WindowsQueueController::sharedController();
    interface_test::ProbeDelegate otherDelegate;
    Ref<interface_test::ProbeView> other = interface_test::ProbeView::create(&otherDelegate);
    queue.addWindowToQueue(other);
    harness.seconds(0.4f);

    PlateController plates;
    Ref<PlateView> first = plates.view(1);
    EXPECT_EQ(plates.view(1), first.get());
    queue.addWindowToQueue(first);
    Ref<PlateView> second = plates.view(2);
    EXPECT_NE(second, first);
    EXPECT_EQ(plates.data().getObserver(), second.get());
    queue.addWindowToQueue(second);
    queue.closeCurrentWindow();
    harness.frames(20); // the other window closes; the second view starts opening
    EXPECT_EQ(first->shows, 0);
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_EQ(second->getWindowState(), kWindowStateOpening);

    Ref<PlateView> third = plates.view(3);
    queue.addWindowToQueue(third);
    harness.seconds(1.0f);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(plates.currentView(), third.get());
    EXPECT_EQ(plates.data().getObserver(), third.get());
    EXPECT_TRUE(third->isOpen());
    EXPECT_EQ(third->shows, 1);

    plates.onEventClose();
    harness.seconds(0.4f);
    EXPECT_EQ(plates.currentView(), nullptr);
    EXPECT_EQ(plates.data().getObserver(), nullptr);
    EXPECT_EQ(third->referenceCount(), 1u);
}

// A window with a statistics name reports its screen as it opens (or once open) and as it has
// closed; one without sends nothing.
TEST(WindowTriple, ScreenStatisticsFollowTheWindowsOptions)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    auto analytics = std::make_unique<testsupport::RecordingAnalytics>();
    testsupport::RecordingAnalytics& heard = *analytics;
    CStatisticsManager::sharedManager()->setNativeHelper(std::move(analytics));
    heard.heard.clear();

    PlateController plain;
    PlateController rate({.screenName = "rateus"});
    PlateController shop({.screenName = "shop", .screenOpenWhenShown = true});
    for (PlateController* controller : {&plain, &rate, &shop}) {
        Ref<PlateView> view = controller->view(1);
        ASSERT_TRUE(view);
        WindowsQueueController::sharedController().addWindowToQueue(view);
        harness.seconds(0.15f);
        if (controller == &shop) { // still opening: the shop speaks only once it stands open
            EXPECT_EQ(std::count(heard.heard.begin(), heard.heard.end(), "screen screen_shop_open"),
                      0);
        }
        harness.seconds(0.3f);
        controller->onEventClose();
        harness.seconds(0.4f);
        EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
    }
    EXPECT_EQ(heard.heard,
              (std::vector<std::string>{"screen screen_rateus_open", "screen screen_rateus_close",
                                        "screen screen_shop_open", "screen screen_shop_close"}));
}
