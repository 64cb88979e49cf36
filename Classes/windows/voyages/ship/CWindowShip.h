#pragma once

#include "core/data/ResBundle.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowFrame.h"

// Whoever opened the ship popup hears when it has gone, so it can let go of it.
class IWindowShipDelegate
{
public:
    virtual ~IWindowShipDelegate() = default;
    virtual void onWindowShipClosed() = 0;
};

// The small popup that builds a new ship of a kind or repairs one broken ship: the ship's
// picture and name, what it costs and how long it takes, and one button. It stands above the
// window that opened it, takes every touch, and closes on a tap outside its frame. The cost is
// checked and offered for crystals like any costed action, and taken only once the fleet has
// accepted the build or as the repair starts.
class CWindowShip : public engine::Layer
{
public:
    // A unique id above 0 repairs that ship; 0 builds a new one of the kind. Null when the kind
    // has no record or the plate's art is missing.
    static CWindowShip* create(int shipObjectId, int uniqueId);
    using Layer::init;
    virtual bool init(int shipObjectId, int uniqueId);

    virtual IWindowShipDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(IWindowShipDelegate* delegate) { delegate_ = delegate; }
    // Tells the delegate, forgets it, and leaves the screen.
    virtual void close();

    bool isRepair() const { return uniqueId_ > 0; }
    int getShipObjectID() const { return shipObjectId_; }
    int getUniqueID() const { return uniqueId_; }
    const ResBundle& getPendingCost() const { return pendingCost_; }
    engine::MenuItem* getExecuteItem() const { return executeItem_.get(); }
    WindowFrame* getFrame() const { return frame_.get(); }
    engine::Node* getHintArrow() const { return hintArrow_; }
    // The missing-resources popup this one waits for.
    bool isWaitingForPurchase() const { return action_.isBusy(); }

    void onExecuteItemPressed();

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    CWindowShip();

protected:
    ~CWindowShip() override;

private:
    engine::Node* createShipFrame();
    void addHeader();
    // Builds or repairs, paying only for what was done; then the popup goes.
    void act();

    IWindowShipDelegate* delegate_ = nullptr;
    int shipObjectId_ = 0;
    int uniqueId_ = 0;
    ResBundle pendingCost_;
    CostedAction action_;
    engine::Ref<engine::MenuItem> executeItem_;
    engine::Ref<WindowFrame> frame_;
    engine::Ref<engine::LayerColor> shade_;
    engine::Node* hintArrow_ = nullptr;
    bool acted_ = false;
};
