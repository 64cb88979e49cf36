#pragma once

#include "engine/base/Object.h"
#include "interface/widgets/PriceButton.h"
#include "interface/windows/CMapWindow.h"
#include "voyages/expeditions/Expedition.h"

namespace engine {
class Label;
class LayerColor;
class MenuItemSprite;
class ProgressTimer;
class Sprite;
} // namespace engine
class WindowFrame;

// The bubble the chart shows over a voyage still under way: the port, the ship kind, what the
// voyage brings home, how far it has come, and a button that buys the rest of the way in crystals.
// It follows its voyage's timer while it is in the scene and closes itself when the voyage ends.
class CWindowExpeditionProgress : public CMapWindow, public IExpeditionDelegate
{
public:
    // Null when the bubble cannot be built.
    static CWindowExpeditionProgress* create(int portID);
    ~CWindowExpeditionProgress() override;

    void close() override;
    using Layer::init;
    virtual bool init(int portID);
    void onExpeditionTimerTick(const CExpedition* expedition) override;
    void onEnter() override;
    void onExit() override;

    // Pays for the rest of the voyage, or sends a player short of crystals to the bank.
    void onSpeedupItemPressed();

    int getPortID() const { return portID_; }
    int getPrice() const { return price_; }
    int getCrystalTime() const { return crystalTime_; }
    engine::MenuItemSprite* getSpeedupItem() const { return speedup_.getItem(); }
    engine::ProgressTimer* getProgressBar() const { return progressBar_.get(); }
    engine::Label* getPriceLabel() const { return speedup_.getPriceLabel(); }
    engine::Label* getTimeLabel() const { return timeLabel_.get(); }

    // Crystals for the seconds left: one per whole crystalTime, never below one. A rate that buys
    // no time at all prices the rest at one crystal.
    static int speedupPrice(double secondsLeft, int crystalTime);
    // The button's content never narrows below this, however short the price.
    static constexpr float kMinButtonContentWidth = 65;

private:
    void buildProgressBar(WindowFrame* frame);
    void buildRevenueRow(WindowFrame* frame);
    void buildSpeedupButton(engine::Node* frame);
    void logSpending(int price, double secondsLeft) const;

    int portID_ = 0;
    engine::Ref<engine::ProgressTimer> progressBar_;
    // The price stays blank until the voyage's timer first names it.
    CrystalPriceButton speedup_;
    engine::Ref<engine::Label> timeLabel_;
    int price_ = 0;
    int crystalTime_ = 0;
    engine::Ref<engine::LayerColor> shade_;
    engine::Ref<engine::Node> hintArrow_;
    bool touchTargetRegistered_ = false;
    bool closing_ = false;
};
