#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/expeditions/panel/CExpeditionInfoItemNode.h"
#include "voyages/expeditions/panel/ExpeditionMenuItem.h"
#include "voyages/hints/HintChain.h"

enum kExpeditionPanelState : int {
    kExpeditionPanelAnimating = 0,
    kExpeditionPanelOpen = 1,
    kExpeditionPanelClosed = 2,
};

// The HUD's round button for the running voyages. It shows the voyage that arrives first; with
// one voyage a tap acts on it, with several the tap slides out a row of up to five, one per
// voyage. A tap on a ship that is back brings it into the island's port; a tap on one still at sea
// opens its progress on the world map, or points at it there.
class CExpeditionInfoPanel : public engine::Node,
                             public ExpeditionControllerDelegate,
                             public IHintChainObserver,
                             public IExpeditionInfoItemDelegate
{
public:
    // At most this many items slide out.
    static constexpr size_t kMaxOpenItems = 5;

    static CExpeditionInfoPanel* create();
    bool init() override;

    void onExpeditionStarted(const CExpedition* expedition) override;
    void onExpeditionEnded(int portID) override;
    void onExpeditionCompleted(int portID) override;
    void onExpeditionAccelerated(int portID) override;
    void onExpeditionsReordered(const std::vector<CExpedition*>& expeditions) override;
    void onClickItem(CExpeditionInfoItemNode* item) override;
    void onHintChainAdvanced(const CHintChainStep& step) override;
    virtual kExpeditionPanelState getState() const { return state_; }
    void onEndHideAnimation(CExpeditionInfoItemNode* item) override;
    void onEndShowAnimation(CExpeditionInfoItemNode* item) override;

    void onEnter() override;
    void onExit() override;

    void openItems();
    void hideItems();
    void onButtonPressed();

    ExpeditionMenuItem* getButton() const { return button_.get(); }
    engine::Sprite* getMoreSprite() const { return more_.get(); }
    const std::vector<engine::Ref<CExpeditionInfoItemNode>>& getItems() const { return items_; }

private:
    void addNode(CExpedition* expedition);
    void updateShipItem();
    CExpeditionInfoItemNode* findItem(int portID) const;
    void actOn(CExpeditionInfoItemNode* item);

    kExpeditionPanelState state_ = kExpeditionPanelClosed;
    int runningAnimations_ = 0;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<ExpeditionMenuItem> button_;
    engine::Ref<CExpedition> watched_;
    engine::Ref<engine::Sprite> more_;
    std::vector<engine::Ref<CExpeditionInfoItemNode>> items_;
};
