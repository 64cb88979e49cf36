#pragma once

#include "core/data/ResBundle.h"
#include "core/utils/Singleton.h"
#include "interface/popups/CostedAction.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/windows/WindowTriple.h"

namespace engine {
class Sprite;
}

// One settler's small trade: what it costs, what it pays, and who offers it.
class WindowShortDealModel : public WindowModel
{
public:
    const ResPack& getCost() const { return cost_; }
    const ResBundle& getRevenue() const { return revenue_; }
    int getSettlerID() const { return settlerId_; }
    void setOffer(int settlerId, const ResPack& cost, const ResBundle& revenue)
    {
        settlerId_ = settlerId;
        cost_ = cost;
        revenue_ = revenue;
    }
    // The pack the window shows as the payment: the bundle's main resource when it has one, else
    // the first pack paid for certain (rate 100 or more), else none.
    ResPack getShownRevenue() const;

private:
    ResPack cost_;
    ResBundle revenue_;
    int settlerId_ = 0;
};

class WindowShortDealViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onEventClose() = 0;
    virtual void onWindowEventConfirmClick() = 0;
    virtual void onWindowEventClose() = 0;
};

// The settler's speech bubble: the cost and the payment with an arrow between them, what the
// player holds of the cost, and the two answers.
class WindowShortDealView : public WindowViewOf<WindowShortDealViewDelegate, WindowShortDealModel>
{
public:
    engine::MenuItem* getAcceptButton() const { return accept_; }
    engine::MenuItem* getRefuseButton() const { return refuse_; }
    // Credits the payment: what fits flies from the payment's picture to the HUD, the rest waits
    // as extra.
    void collectReward();

protected:
    bool build() override;

private:
    engine::Node* createCurrentAmountNode();
    engine::MenuItemSprite* createAnswer(const std::string& caption, kButtonColor colour,
                                         const char* icon, engine::MenuCallback callback);

    engine::Vec2 revenueAt_;
    engine::MenuItem* accept_ = nullptr;
    engine::MenuItem* refuse_ = nullptr;
};

// Shows the mini deal of the settler that was tapped and settles it with the settlers: the
// settler halts while the window is up, and the offer goes once it is paid or refused (a tap
// outside leaves it with the settler). A lack of the cost is offered for crystals once; while that
// offer is up, a further accept does nothing, and it is withdrawn when the window starts closing.
class WindowShortDealController : public WindowController<WindowShortDealViewDelegate,
                                                          WindowShortDealModel, WindowShortDealView>
{
    using Base =
        WindowController<WindowShortDealViewDelegate, WindowShortDealModel, WindowShortDealView>;

public:
    static WindowShortDealController& sharedController()
    {
        return processWide<WindowShortDealController>();
    }

    // The view held for an offer still under way, else a new one for this offer.
    WindowShortDealView* view(int settlerId, const ResPack& cost, const ResBundle& revenue);
    const WindowShortDealModel& getModel() const { return model(); }
    const CostedAction& getAction() const { return action_; }

    void onWindowEventConfirmClick() override;
    void onWindowEventClose() override;

    void openAnimationBegan(CWindowView& view) override;
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowShortDealController();
    friend WindowShortDealController& processWide<WindowShortDealController>();

    // Takes the whole cost, pays the reward and ends the offer.
    void payAndCollect();

    CostedAction action_;
};
