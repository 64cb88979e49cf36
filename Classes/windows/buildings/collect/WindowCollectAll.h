#pragma once

#include "core/data/ResBundle.h"
#include "core/utils/Singleton.h"
#include "interface/windows/WindowTriple.h"

// Asks whether to collect, for a crystal, the yield of every building whose deal has ended. It
// names up to four of the waiting rewards.
class WindowCollectAllModel : public WindowModel
{
public:
    static constexpr int kShownRewards = 4;

    ResBundle getWaitDealRewards() const { return rewards_; }
    void setWaitDealRewards(ResBundle rewards) { rewards_ = std::move(rewards); }
    int getPrice() const { return price_; }

    // What the window names of the island's waiting yield: every resource but experience, and of
    // more than four the four smallest.
    static ResBundle rewardsToShow(const ResBundle& ready);

private:
    ResBundle rewards_;
    int price_ = 1;
};

class WindowCollectAllViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventCollectClick() = 0;
    virtual void onEventClose() = 0;
};

class WindowCollectAllView
    : public WindowViewOf<WindowCollectAllViewDelegate, WindowCollectAllModel>
{
public:
    engine::MenuItem* getYesButton() const { return yes_; }
    engine::MenuItem* getNoButton() const { return no_; }
    engine::Node* getRewardsNode() const { return rewards_; }

protected:
    bool build() override;

private:
    void onCollectItemPressed();
    engine::Node* createRewarsNode();
    void addButtons(engine::Node& frame);

    engine::MenuItem* yes_ = nullptr;
    engine::MenuItem* no_ = nullptr;
    engine::Node* rewards_ = nullptr;
};

class WindowCollectAllController
    : public WindowController<WindowCollectAllViewDelegate, WindowCollectAllModel,
                              WindowCollectAllView>
{
public:
    static WindowCollectAllController& sharedController()
    {
        return processWide<WindowCollectAllController>();
    }

    // The window over what the island's buildings hold ready.
    WindowCollectAllView* view();
    // The window over the given waiting yield; with nothing to name (or only experience) the
    // player hears that nothing is ready and no window comes.
    WindowCollectAllView* viewFor(const ResBundle& ready);

    // Pays the crystal and collects every building's yield; short of crystals, the bank opens.
    void onWindowEventCollectClick() override;

private:
    WindowCollectAllController() = default;
    friend WindowCollectAllController& processWide<WindowCollectAllController>();
};
