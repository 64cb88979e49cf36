#pragma once

#include "engine/scene/Layer.h"
#include "interface/windows/WindowFrame.h"

// Tells the player that the internet connection is missing. It is carried above every window
// rather than queued, takes every touch while it is up, and goes on a tap outside its frame, which
// is also what a tap on its header's close button amounts to.
class CWindowConnectionError : public engine::Layer
{
public:
    static CWindowConnectionError* create();
    bool init() override;

    // Takes the popup off the screen.
    virtual void close();
    void onCloseItemPressed(engine::Object* sender);
    WindowFrame* getFrame() const { return frame_; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onExit() override;

private:
    engine::Ref<WindowFrame> frame_;
};
