#pragma once

#include <string>

#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "interface/common/ITouchHandler.h"
#include "voyages/expeditions/Expedition.h"
#include "voyages/ships/Ship.h"

// Whoever owns ship plates hears what the player asks of one; the plate never acts itself.
class IShipFrameEventHandler
{
public:
    virtual ~IShipFrameEventHandler() = default;
    virtual void onEventRepairShip(int shipID, int uniqueID) = 0;
    virtual void onEventBuildShip(int shipID) = 0;
    virtual void onEventSelectShip(int uniqueID) = 0;
    virtual void onEventUnselectShip(int uniqueID) = 0;
    virtual void onEventAcceptShip(int expeditionID) = 0;
    virtual void onEventSpeedupExpedition(int expeditionID, int price) = 0;
    virtual void onEventSpeedupShipAction(int uniqueID, int price) = 0;
};

// The one action a plate offers, from what its ship and the ship's voyage are doing.
enum kShipFrameEvent : int {
    kShipFrameEventNone = 0,
    kShipFrameEventSelect = 1,
    kShipFrameEventSelectLocked = 2,
    kShipFrameEventUnselect = 3,
    kShipFrameEventBuild = 4,
    kShipFrameEventRepair = 5,
    kShipFrameEventAccept = 6,
    kShipFrameEventSpeedupExpedition = 7,
    kShipFrameEventSpeedupBuild = 8,
    kShipFrameEventSpeedupRepair = 9,
};

// The paper plate of one ship slot of a ship kind: the ship's picture, a title that says what the
// ship is doing, one button for the action that makes sense now, and, while a timer runs, the time
// left and the crystals that would end it. A kind above the player's level or still waiting for a
// building is shown in grey with what it waits for.
class CShipFrame : public engine::Node,
                   public IShipDelegate,
                   public IExpeditionDelegate,
                   public ITouchHandler
{
public:
    static CShipFrame* create(int shipID, int uniqueID);
    using Node::init;
    virtual bool init(int shipID, int uniqueID);
    ~CShipFrame() override;

    virtual int getShipID() const { return shipId_; }
    virtual int getUniqueShipID() const { return uniqueId_; }
    virtual int getExpeditionID() const { return expeditionId_; }
    virtual bool getLoadedFlag() const { return loaded_; }
    virtual void setLoadedFlag(bool loaded) { loaded_ = loaded; }
    virtual IShipFrameEventHandler* getEventHandler() const { return handler_; }
    virtual void setEventHandler(IShipFrameEventHandler* handler) { handler_ = handler; }
    virtual kShipFrameEvent getFrameEvent() const { return event_; }
    virtual void onMenuItemPressed();
    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;
    void onExpeditionTimerTick(const CExpedition* expedition) override;
    void onEventShipTimerTick(const CShip* ship) override;

    void setShipUniqueID(int uniqueID);
    // Rebuilds the title, the button and the timer plate from the ship's state.
    void updateContent();
    void showHintArrow(bool endless);
    void onEnter() override;
    void onExit() override;

    bool isLocked() const { return locked_; }
    const std::string& getLockText() const { return lockText_; }
    engine::Label* getTitleLabel() const { return title_.get(); }
    engine::Label* getTimerLabel() const { return timerLabel_.get(); }
    engine::Label* getPriceLabel() const { return priceLabel_.get(); }
    engine::MenuItem* getButton() const { return button_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    int getShownPrice() const { return shownPrice_; }

private:
    void selectAccessibleEvent();
    bool addLock();
    void watchShip();
    void unwatchShip();
    void watchExpedition(int portID);
    void unwatchExpedition();
    void showPrice(int price);
    void showTimer(double secondsLeft);
    bool containsTouch(engine::Touch* touch) const;

    int shipId_ = 0;
    int uniqueId_ = 0;
    int expeditionId_ = 0;
    int watchedExpedition_ = 0;
    bool watchingShip_ = false;
    bool loaded_ = false;
    bool locked_ = false;
    bool greyed_ = false;
    bool buttonEnabled_ = false;
    IShipFrameEventHandler* handler_ = nullptr;
    kShipFrameEvent event_ = kShipFrameEventNone;
    int requiredLevel_ = 0;
    std::string lockText_;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<engine::MenuItemSprite> button_;
    engine::Ref<engine::MenuItem> plateItem_;
    engine::Ref<engine::Sprite> paper_;
    engine::Ref<engine::Sprite> picture_;
    engine::Ref<engine::Label> title_;
    engine::Ref<engine::Label> lockLabel_;
    engine::Ref<engine::Sprite> timerPlate_;
    engine::Ref<engine::Label> timerLabel_;
    int priceResource_ = 0;
    int shownPrice_ = -1;
    engine::Ref<engine::Label> caption_;
    engine::Ref<engine::Label> priceLabel_;
    engine::Ref<engine::Sprite> priceIcon_;
};
