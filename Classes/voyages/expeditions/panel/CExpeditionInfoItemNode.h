/*
 * Declares the row item that the panel keeps for one voyage, and the interface through which the
 * item reports back. The panel gives it a voyage with initWithData, a place to retreat to with
 * setHidePos and itself as delegate, then drives it with openToPosition and hide. The item answers
 * through the delegate, and the panel counts those answers to learn when the row has come to rest.
 */
#pragma once

#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "voyages/expeditions/Expedition.h"

class CExpeditionInfoItemNode;

// Hears an item of the expedition row being tapped and its slide animations ending.
class IExpeditionInfoItemDelegate
{
public:
    virtual ~IExpeditionInfoItemDelegate() = default;
    virtual void onClickItem(CExpeditionInfoItemNode* item) = 0;
    // The panel expects one of these for each hide() it calls; while its count is above zero it
    // stays in its animating state and will not open or close the row.
    virtual void onEndHideAnimation(CExpeditionInfoItemNode* item) = 0;
    virtual void onEndShowAnimation(CExpeditionInfoItemNode* item) = 0;
};

enum kExpeditionItemState : int {
    kExpeditionItemShown = 0,
    kExpeditionItemHidden = 1,
    kExpeditionItemMoving = 2,
};

// One voyage in the row that slides out of the expedition panel: its ship and its time left, or
// "accept" once the ship is back.
class CExpeditionInfoItemNode : public engine::Node, public IExpeditionDelegate
{
public:
    static CExpeditionInfoItemNode* create();
    bool init() override;
    ~CExpeditionInfoItemNode() override;

    void initWithData(CExpedition* expedition);
    void onExpeditionTimerTick(const CExpedition* expedition) override;
    void onExpeditionEnded();
    virtual const engine::Vec2& getHidePos() const { return hidePosition_; }
    virtual void setHidePos(const engine::Vec2& position) { hidePosition_ = position; }
    virtual bool getReadyAccept() const { return readyAccept_; }
    virtual CExpedition* getCurrentData() const { return expedition_.get(); }
    virtual kExpeditionItemState getState() const { return state_; }
    virtual IExpeditionInfoItemDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(IExpeditionInfoItemDelegate* delegate) { delegate_ = delegate; }
    int getPortID() const;

    void openToPosition(const engine::Vec2& position, float delay);
    void hide();

    engine::Label* getTimeLabel() const { return timeLabel_.get(); }
    engine::Sprite* getClock() const { return clock_.get(); }
    engine::MenuItem* getTapItem() const { return tapItem_.get(); }

private:
    void unwatch();
    void onTapped();

    engine::Vec2 hidePosition_;
    // Chooses the outcome of a tap in the panel's actOn(): true leads to the port, false to the
    // chart.
    bool readyAccept_ = false;
    engine::Ref<CExpedition> expedition_;
    kExpeditionItemState state_ = kExpeditionItemHidden;
    // Plain pointer, not owned: the delegate has to outlive the item or be cleared first.
    IExpeditionInfoItemDelegate* delegate_ = nullptr;
    engine::Ref<engine::Sprite> ship_;
    engine::Ref<engine::Sprite> plate_;
    engine::Ref<engine::Sprite> clock_;
    engine::Ref<engine::Label> timeLabel_;
    engine::Ref<engine::MenuItem> tapItem_;
};
