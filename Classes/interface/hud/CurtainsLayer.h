#pragma once

#include "engine/render/LayerColor.h"
#include "engine/scene/Layer.h"

// The HUD's two black bars that slide over the top and the bottom of the screen for a scripted
// scene. While they are in, they take every touch, so that nothing under them can be used.
class CurtainsLayer : public engine::Layer
{
public:
    static CurtainsLayer* create();
    bool init() override;

    // False when already in (or out).
    bool showCurtains();
    bool hideCurtains();
    bool isShown() const { return shown_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch*) override {}

private:
    void createBars();

    bool shown_ = false;
    engine::Ref<engine::LayerColor> top_;
    engine::Ref<engine::LayerColor> bottom_;
};
