#pragma once

#include <string>
#include <vector>

#include "core/utils/Singleton.h"
#include "interface/widgets/PriceButton.h"
#include "interface/windows/WindowTriple.h"
#include "voyages/traders/TradersModel.h"

// While the traders are away: the time until they come back, what they will ask for, and the
// crystals that bring them at once.
class WindowWaitTradeShipModel : public WindowModel
{
public:
    const std::vector<std::string>& getResourcesName() const { return resourcesName_; }
    void setResourcesName(std::vector<std::string> names) { resourcesName_ = std::move(names); }
    // Crystals the speed-up costs now.
    int getPrice() const { return price_; }
    void setPrice(int price) { price_ = price; }

    // The crystals that bring the traders, for seconds left and seconds per crystal: rounded, and
    // never below one.
    static int speedUpPrice(double secondsLeft, double crystalTime);

private:
    std::vector<std::string> resourcesName_;
    int price_ = 1;
};

class WindowWaitTradeShipViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventCloseClick() = 0;
    virtual void onWindowEventSpeedUpClick() = 0;
    virtual void onEventClose() = 0;
};

class WindowWaitTradeShipView
    : public WindowViewOf<WindowWaitTradeShipViewDelegate, WindowWaitTradeShipModel>
{
public:
    static constexpr float kWidth = 225;
    static constexpr float kMinButtonContent = 0.8f * kWidth;

    // Shows the seconds left and fits the button to the model's price; only while the window
    // opens or stands open.
    void updateTimeLabel(long seconds);

    engine::Label* getTimeLabel() const { return timeLabel_.get(); }
    const CrystalPriceButton& getSpeedUpButton() const { return speedUp_; }
    engine::Node* getResourcesNode() const { return resources_; }
    int getShownPrice() const { return speedUp_.getPrice(); }

protected:
    bool build() override;

private:
    void onSpeedUpItemPressed();
    engine::Node* createTimerNode();
    engine::Node* createResourcesNode();

    engine::Ref<engine::Label> timeLabel_;
    CrystalPriceButton speedUp_;
    engine::Node* resources_ = nullptr;
};

// Counts the traders' way home down, prices the speed-up by the second and closes as they
// arrive, however they came.
class WindowWaitTradeShipController
    : public WindowController<WindowWaitTradeShipViewDelegate, WindowWaitTradeShipModel,
                              WindowWaitTradeShipView>,
      public ITradersObserver
{
    using Base = WindowController<WindowWaitTradeShipViewDelegate, WindowWaitTradeShipModel,
                                  WindowWaitTradeShipView>;

public:
    static WindowWaitTradeShipController& sharedController()
    {
        return processWide<WindowWaitTradeShipController>();
    }

    WindowWaitTradeShipView* view();
    const WindowWaitTradeShipModel& getModel() const { return model(); }
    double getCrystalTime() const { return crystalTime_; }

    void onWindowEventCloseClick() override { onEventClose(); }
    // Pays and brings the traders, or opens the bank when crystals fall short.
    void onWindowEventSpeedUpClick() override;

    void openAnimationBegan(CWindowView& view) override;
    void openAnimationEnded(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

    void onEventTradersArrived() override { onEventClose(); }
    void onEventTradersDeparted() override {}
    void onEventTradePackLoaded(unsigned) override {}

    // One frame of the countdown.
    void updateTime();

private:
    WindowWaitTradeShipController() = default;
    friend WindowWaitTradeShipController& processWide<WindowWaitTradeShipController>();

    static bool tradersAway();

    double crystalTime_ = 0;
};
