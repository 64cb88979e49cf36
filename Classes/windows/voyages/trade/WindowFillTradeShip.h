#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/utils/Singleton.h"
#include "engine/particles/ParticleSystem.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowTriple.h"
#include "voyages/traders/GuildTradeTutorial.h"
#include "voyages/traders/TradersModel.h"
#include "windows/voyages/trade/TradePackNodes.h"

// The trader's request while the window is open: its crates (owned here, rebuilt at each
// opening) and the bonus of a full load.
class WindowFillTradeShipModel : public WindowModel
{
public:
    static constexpr size_t kShownPacks = 9;

    std::vector<STradePack*> getTradePackArr() const;
    void setTradePackArr(std::vector<std::unique_ptr<STradePack>> packs)
    {
        packs_ = std::move(packs);
    }
    void addTradePack(std::unique_ptr<STradePack> pack) { packs_.push_back(std::move(pack)); }
    void removeAllPack() { packs_.clear(); }
    STradePack* getPack(unsigned index) const
    {
        return index < packs_.size() ? packs_[index].get() : nullptr;
    }
    size_t packCount() const { return packs_.size(); }
    const ResBundle& getRewardSendShip() const { return rewardSendShip_; }
    void setRewardSendShip(const ResBundle& reward) { rewardSendShip_ = reward; }

private:
    std::vector<std::unique_ptr<STradePack>> packs_;
    ResBundle rewardSendShip_;
};

class WindowFillTradeShipViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventCloseClick() = 0;
    virtual void onWindowEventFillPackClick(STradePack* pack, unsigned index) = 0;
    virtual void onWindowEventPackClick(STradePack* pack, unsigned index) = 0;
    virtual void onWindowEventSendShipClick() = 0;
    virtual void onEventClose() = 0;
};

class WindowFillTradeShipView
    : public WindowViewOf<WindowFillTradeShipViewDelegate, WindowFillTradeShipModel>,
      public ITradePackItemNodeDelegate,
      public ITradePackInfoNodeDelegate
{
public:
    static constexpr float kWidth = 362.5f;

    void onItemClick(STradePack* pack, unsigned index) override;
    void onLoadPackClick(STradePack* pack, unsigned index) override;

    void setTimeLeft(int seconds);
    // The crate's cell and the detail plate show it anew (a loaded crate hides the plate).
    void updatePackInfoNode(STradePack* pack, unsigned index);
    // A loaded crate's payment flies from the plate to the counters, with a burst of sparks.
    void collectTradePackDrop(const ResBundle& reward);
    // The bonus flies from the reward plate as the traders leave.
    void collectRevenue();
    void showHintByTutorStep(EGuildTutorialStep step);

    CTradePackInfoNode* getInfoNode() const { return info_.get(); }
    CTradePackItemNode* getPackCell(unsigned index) const;
    size_t getPackCellCount() const { return cells_.size(); }
    engine::MenuItem* getSendItem() const { return sendItem_.get(); }
    engine::Label* getTimerLabel() const { return timerLabel_.get(); }
    engine::Node* getRewardNode() const { return rewardNode_.get(); }
    engine::Sprite* getRewardPicture(int resourceId) const;
    HintArrow* getHintArrow() const { return hint_.getArrow(); }

protected:
    bool build() override;
    void openAnimationEnded() override;

private:
    void onSendShipItemPressed();
    engine::Node* createRewardNode();
    void createPackInfoNode(engine::Node& frame);
    void createPackCells(engine::Node& frame);
    // The focus of a tutorial step, centred on the node with the radius given.
    void focusOn(engine::Node& node, float radius);
    void playLoadEffect(size_t index, const engine::Vec2& worldPoint);

    engine::Ref<CTradePackInfoNode> info_;
    std::map<unsigned, engine::Ref<CTradePackItemNode>> cells_;
    engine::Ref<engine::MenuItem> sendItem_;
    engine::Ref<engine::Label> timerLabel_;
    engine::Sprite* clock_ = nullptr;
    engine::Ref<engine::Node> rewardNode_;
    TradeHint hint_;
    std::vector<std::pair<engine::Ref<engine::ParticleSystem>, engine::Ref<engine::ParticleSystem>>>
        effects_;
    std::map<int, engine::Ref<engine::Sprite>> rewardPictures_;
    // A focus asked for before the window stood open, shown once it does.
    engine::Node* pendingFocus_ = nullptr;
    float pendingRadius_ = 0;
};

// Loads the trader's crates one by one, each paid at once, and sends the ship off: with every
// crate loaded the traders pay their bonus, otherwise the player is asked first. The window
// follows the traders: it closes when they leave, for whatever reason.
class WindowFillTradeShipController
    : public WindowController<WindowFillTradeShipViewDelegate, WindowFillTradeShipModel,
                              WindowFillTradeShipView>,
      public ITradersObserver
{
    using Base = WindowController<WindowFillTradeShipViewDelegate, WindowFillTradeShipModel,
                                  WindowFillTradeShipView>;

public:
    static WindowFillTradeShipController& sharedController()
    {
        return processWide<WindowFillTradeShipController>();
    }

    WindowFillTradeShipView* view();
    const WindowFillTradeShipModel& getModel() const { return model(); }
    bool isBusy() const { return action_.isBusy(); }
    CPopupNoResources* getHeldDialog() const { return action_.getPendingPopup(); }

    void onWindowEventCloseClick() override { onEventClose(); }
    void onWindowEventFillPackClick(STradePack* pack, unsigned index) override;
    void onWindowEventPackClick(STradePack*, unsigned) override {}
    void onWindowEventSendShipClick() override;

    void onEventTradersArrived() override {}
    void onEventTradersDeparted() override;
    void onEventTradePackLoaded(unsigned index) override;

    void openAnimationEnded(CWindowView& view) override;
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

    // The tutorial's hint of a step, when the window is up.
    void showHintByTutorStep(EGuildTutorialStep step);
    void updateTimer();

private:
    WindowFillTradeShipController();
    friend WindowFillTradeShipController& processWide<WindowFillTradeShipController>();

    static bool tradersInPort();
    // Takes the crate's goods, pays its price and tells the traders.
    void loadPendingPack();

    CostedAction action_;
    unsigned pendingPackIndex_ = 0;
};
