#pragma once

#include "engine/scene/Layer.h"

class CMapWindow;

// The map that shows a bubble, and removes it when it closes.
class IMapWindowObserver
{
public:
    virtual ~IMapWindowObserver() = default;
    virtual void onEventMapWindowClose(CMapWindow* window) = 0;
};

// A small bubble that stands on the island or the world map next to what it describes, outside
// the window queue: under the modal windows in touch order, over the map. While it is open the map
// beneath neither scrolls nor selects; a tap that ends outside it closes it, except during a
// tutorial step.
class CMapWindow : public engine::Layer
{
public:
    IMapWindowObserver* getDelegate() const { return delegate_; }
    void setDelegate(IMapWindowObserver* delegate) { delegate_ = delegate; }
    // Tells the map, which takes the bubble away; nothing without a map. Subclasses extend it.
    virtual void close();

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    IMapWindowObserver* delegate_ = nullptr;
};
