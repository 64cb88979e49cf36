#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "voyages/expeditions/Expedition.h"
#include "voyages/hints/HintArrow.h"

// The round button of the HUD's expedition panel: the ship of the voyage that arrives first over
// a plate with its time left, and, once that ship is back, "accept" with a mark that flares every
// few seconds.
class ExpeditionMenuItem : public engine::MenuItemSprite,
                           public IExpeditionDelegate,
                           public HintArrowObserver
{
public:
    static ExpeditionMenuItem* create(int portID, engine::MenuCallback callback);
    using MenuItemSprite::init;
    // Also points a live button at another port.
    bool initWithPortID(int portID);

    virtual int getPortID() const { return portId_; }
    virtual void onExpeditionEnded();
    void onExpeditionTimerTick(const CExpedition* expedition) override;
    void onEndHintArrowAnimation(HintArrow* arrow) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    void showHint(bool tutorial);

    engine::Label* getTimeLabel() const { return timeLabel_.get(); }
    engine::Label* getAcceptLabel() const { return acceptLabel_.get(); }
    HintArrow* getHintArrow() const { return hintArrow_.get(); }
    float getMarkInterval() const { return markInterval_; }

private:
    void bind();
    void unbind();

    int portId_ = 0;
    bool bound_ = false;
    engine::Ref<engine::Sprite> timerBackground_;
    engine::Ref<engine::Sprite> normalCircle_;
    engine::Ref<engine::Sprite> selectedCircle_;
    engine::Ref<engine::Label> timeLabel_;
    engine::Ref<engine::Label> acceptLabel_;
    engine::Ref<engine::ParticleSystem> mark_;
    float markTimer_ = 0;
    float markInterval_ = 0;
    engine::Ref<HintArrow> hintArrow_;
};

// The picture of the ship that sails to a port: the frame of the ship kind of the port's least
// ship class; null when the port or its ship kind is unknown.
engine::Sprite* createPortShipSprite(int portID);
