#pragma once

#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

// Whoever shows the traders' ship and hears it tapped.
class IObjectTradeShipDelegate
{
public:
    virtual ~IObjectTradeShipDelegate() = default;
    virtual void onTradeShipClick() = 0;
};

// The traders' ship at the island: empty as it sails in and lies at the pier, laden as it
// leaves. The island's view places, moves and fades it (the picture fades with it); a tap on it
// opens the trade.
class ObjectTradeShip : public engine::Node
{
public:
    // Null when the ship's picture is missing.
    static ObjectTradeShip* create(IObjectTradeShipDelegate* delegate);

    ObjectTradeShip() = default;
    using engine::Node::init;
    virtual bool initWithDelegate(IObjectTradeShipDelegate* delegate);

    // Both in the parent's space: a touch that begins on the ship and ends on it is a tap.
    virtual bool onTouchBegan(const engine::Vec2& point);
    virtual bool onTouchEnded(const engine::Vec2& point);

    void startArrive();
    void startLeave();

    IObjectTradeShipDelegate* getDelegate() const { return delegate_; }
    engine::Sprite* getShipSprite() const { return ship_.get(); }

private:
    bool showPicture(const char* suffix);

    IObjectTradeShipDelegate* delegate_ = nullptr;
    engine::Ref<engine::Sprite> ship_;
    bool touchStarted_ = false;
};
