#pragma once

#include "engine/render/LayerColor.h"
#include "engine/scene/Layer.h"
#include "interface/windows/WindowFrame.h"

// A small popup carried above every window rather than queued: a frame in the middle of a shade
// that darkens the screen as it enters and lightens as it leaves. It takes every touch, so that
// nothing beneath reacts, and a tap that neither begins nor ends on the frame closes it (which is
// also what a tap on a header standing above the frame amounts to). The popup's own buttons sit
// in menus of kMenuTouchPriority, which come before it.
class CShadedPopup : public engine::Layer
{
public:
    static constexpr int kTouchPriority = -178;
    static constexpr int kMenuTouchPriority = -179;
    static constexpr float kShadeSeconds = 0.3f;
    static constexpr uint8_t kShadeOpacity = 128;

    // Takes the popup off the screen.
    virtual void close();

    WindowFrame* getFrame() const { return frame_.get(); }
    engine::LayerColor* getShade() const { return shade_.get(); }

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    // The layer with a frame of that inner size at its centre and the clear shade beneath.
    bool initWithFrame(kWindowFrameType type, const engine::Size& innerSize);

private:
    engine::Ref<WindowFrame> frame_;
    engine::Ref<engine::LayerColor> shade_;
};
