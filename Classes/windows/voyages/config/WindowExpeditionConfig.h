#pragma once

#include <array>
#include <map>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/utils/Singleton.h"
#include "interface/dialogs/CDialogBase.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowTriple.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/hints/HintChain.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/ships/plate/CShipFrame.h"
#include "windows/voyages/ship/CWindowShip.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

class WindowExpeditionConfigModelDelegate
{
public:
    virtual ~WindowExpeditionConfigModelDelegate() = default;
    virtual void onExpeditionCostChanged(const ResBundle& cost) = 0;
    virtual void onExpeditionRevenueChanged(const ResBundle& revenue) = 0;
};

// A voyage being prepared: the port, the ship kind it asks for, the player's ships of that kind,
// the ones picked, and what the picked ships would cost and bring.
class WindowExpeditionConfigModel : public WindowModel
{
public:
    static constexpr size_t kMaxShips = 4;

    WindowExpeditionConfigModelDelegate* getObserver() const { return observer_; }
    void setObserver(WindowExpeditionConfigModelDelegate* observer) { observer_ = observer; }
    int getTargetPortID() const { return targetPortId_; }
    int getShipObjectID() const { return shipObjectId_; }
    int getExpeditionTime() const { return expeditionTime_; }
    int getMaxResourceAmount() const { return maxResourceAmount_; }
    const ResBundle& getExpeditionCost() const { return cost_; }
    const ResBundle& getExpeditionRevenue() const { return revenue_; }
    int getExpeditionWeight() const { return weight_; }

    // Reads the port; an id that is not on the chart leaves the port data at zero.
    void setPort(int portId);
    void clearData();
    // Every stored ship of the port's kind, in ascending unique id.
    void reloadShips();
    void addShip(int shipKind, int uniqueId);
    void addShipToExpedition(int uniqueId);
    void removeShipFromExpedition(int uniqueId);
    void setExpeditionCost(const ResBundle& cost);
    void setExpeditionRevenue(const ResBundle& revenue);
    bool isSelected(int uniqueId) const;

    std::vector<int> ships;
    std::vector<int> selectedShips;

private:
    WindowExpeditionConfigModelDelegate* observer_ = nullptr;
    int targetPortId_ = 0;
    int shipObjectId_ = 0;
    int expeditionTime_ = 0;
    int maxResourceAmount_ = 0;
    ResBundle cost_;
    ResBundle revenue_;
    int weight_ = 0;
};

class WindowExpeditionConfigViewDelegate : public IWindowViewDelegate, public IShipFrameEventHandler
{
public:
    virtual void onEventRunExpedition() = 0;
    virtual void onEventClose() = 0;
};

// The sea with four places for the ships picked, the four ship plates of the port's kind, the
// voyage's duration, cost and revenue hanging at its left, and the button that sends the ships.
class WindowExpeditionConfigView
    : public WindowViewOf<WindowExpeditionConfigViewDelegate, WindowExpeditionConfigModel>,
      public WindowExpeditionConfigModelDelegate,
      public IHintChainObserver,
      public IShipControllerDelegate,
      public ExpeditionControllerDelegate
{
public:
    // One ship plate below the sea.
    struct ShipItem
    {
        engine::Ref<CShipFrame> frame;
        int uniqueId = 0;
        int shipId = 0;
    };
    // One place on the sea for a picked ship, with its cancel button.
    struct ShipSlot
    {
        engine::Ref<engine::Sprite> image;
        engine::Ref<engine::Sprite> baseImage;
        engine::Ref<engine::MenuItem> menuItem;
        int uniqueId = 0;
        int shipId = 0;
    };

    void selectShip(int uniqueId);
    void unselectShip(int uniqueId);

    const std::array<ShipItem, 4>& getShipItems() const { return items_; }
    const std::array<ShipSlot, 4>& getShipSlots() const { return slots_; }
    engine::MenuItem* getRunItem() const { return runItem_; }
    engine::Label* getAmountLabel(int resourceId, bool revenue) const;

    void onExpeditionCostChanged(const ResBundle& cost) override;
    void onExpeditionRevenueChanged(const ResBundle& revenue) override;
    void onHintChainAdvanced(const CHintChainStep& step) override;
    void onEventShipBuildStarted(int shipID, int uniqueID) override;
    void onEventShipRepairStarted(int shipID, int uniqueID) override;
    void onEventShipBuildEnded(int shipID, int uniqueID) override;
    void onEventShipRepairEnded(int shipID, int uniqueID) override;
    void onEventShipActionAccelerated(int shipID, int uniqueID) override;
    void onExpeditionStarted(const CExpedition*) override {}
    void onExpeditionEnded(int portID) override;
    void onExpeditionCompleted(int) override {}
    void onExpeditionAccelerated(int portID) override;
    void onExpeditionsReordered(const std::vector<CExpedition*>&) override {}

    void onEnter() override;
    void onExit() override;

protected:
    ~WindowExpeditionConfigView() override;
    bool build() override;
    void openAnimationEnded() override;

private:
    void createInfoFrame(engine::Node& body);
    void createShipFrames(engine::Node& lower);
    void createButtons(engine::Node& body);
    void addSlots(engine::Node& sea);
    void onShipSlotMenuItemPressed(size_t slot);
    void refreshShip(int uniqueId);
    void refreshRunItem();
    void hintOn(engine::Node& target, const engine::Vec2& at);
    void showCosts(const ResBundle& bundle, bool revenue);

    std::array<ShipItem, 4> items_;
    std::array<ShipSlot, 4> slots_;
    engine::MenuItem* runItem_ = nullptr;
    engine::Ref<engine::Node> hinted_;
    std::map<int, engine::Ref<engine::Label>> costLabels_;
    std::map<int, engine::Ref<engine::Label>> revenueLabels_;
};

// Picks the ships of a voyage to a port, sends them, and builds, repairs or speeds up the ships
// of the port's kind from their plates. While a dialog of its own is up it ignores every plate
// and the run, so nothing is started twice.
class WindowExpeditionConfigController
    : public WindowController<WindowExpeditionConfigViewDelegate, WindowExpeditionConfigModel,
                              WindowExpeditionConfigView>,
      private IDialogBaseDelegate,
      private IWindowShipDelegate
{
    using Base = WindowController<WindowExpeditionConfigViewDelegate, WindowExpeditionConfigModel,
                                  WindowExpeditionConfigView>;

public:
    static WindowExpeditionConfigController& sharedController()
    {
        return processWide<WindowExpeditionConfigController>();
    }

    // The window for the port; a window already built keeps its own port. The port refresh is
    // paused while it is up, so that the cost shown is the one charged.
    WindowExpeditionConfigView* view(int portId);
    const WindowExpeditionConfigModel& getModel() const { return model(); }
    bool isBusy() const;
    // The build or repair popup open over the window, if any.
    CWindowShip* getShipPopup() const { return shipPopup_.get(); }

    void onEventRunExpedition() override;
    void onEventRepairShip(int shipID, int uniqueID) override;
    void onEventBuildShip(int shipID) override;
    void onEventSelectShip(int uniqueID) override;
    void onEventUnselectShip(int uniqueID) override;
    void onEventAcceptShip(int portID) override;
    void onEventSpeedupExpedition(int portID, int price) override;
    void onEventSpeedupShipAction(int uniqueID, int price) override;
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowExpeditionConfigController();
    friend WindowExpeditionConfigController& processWide<WindowExpeditionConfigController>();

    void recalculate();
    void performRun();
    void buildShip(int shipKind);
    void repairShip(int uniqueId);
    void dropDialog();
    void onDialogShown(int) override {}
    void onDialogHidden(int) override { dialog_.reset(); }
    void onWindowShipClosed() override { shipPopup_.reset(); }
    // Opens the popup that builds or repairs; false when it cannot be made.
    bool openShipPopup(int shipID, int uniqueID);

    engine::Ref<CDialogBase> dialog_;
    engine::Ref<CWindowShip> shipPopup_;
    CostedAction run_;
    CostedAction buildAction_;
    CostedAction repairAction_;
    int pendingBuildShipId_ = 0;
    int pendingRepairShipId_ = 0;
};
