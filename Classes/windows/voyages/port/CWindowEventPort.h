#pragma once

#include "core/utils/Singleton.h"
#include "interface/windows/WindowTriple.h"

class CWorldMapPort;

// A port that is there only during a timed event, shown before the player sends ships to it: the
// ship class it needs, what it may bring, and the cost and yield of a voyage with one ship.
class CWindowEventPortModel : public WindowModel
{
public:
    CWorldMapPort* getPort() const { return port_; }
    void setPort(CWorldMapPort* port) { port_ = port; }

private:
    CWorldMapPort* port_ = nullptr; // the world map's
};

class IWindowEventPortViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onEventRunExpedition() = 0;
    virtual void onEventClose() = 0;
};

class CWindowEventPortView
    : public WindowViewOf<IWindowEventPortViewDelegate, CWindowEventPortModel>
{
public:
    static constexpr float kWidth = 340;

    engine::MenuItem* getMainButton() const { return mainButton_; }

protected:
    bool build() override;
    void openAnimationEnded() override;

private:
    void addMainButton(engine::Node& body);

    engine::MenuItem* mainButton_ = nullptr;
};

// Leads on to the voyage's configuration for the event port.
class CWindowEventPortController
    : public WindowController<IWindowEventPortViewDelegate, CWindowEventPortModel,
                              CWindowEventPortView>
{
public:
    static CWindowEventPortController& sharedController()
    {
        return processWide<CWindowEventPortController>();
    }

    // The window of the world map's port of that id; null for a port the map does not know.
    CWindowEventPortView* view(int portId);

    void onEventRunExpedition() override;
    void removeAnimationBegan(CWindowView& view) override;

private:
    CWindowEventPortController() : WindowController({false}) {}
    friend CWindowEventPortController& processWide<CWindowEventPortController>();
};
