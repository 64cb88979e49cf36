#pragma once

#include "core/utils/Singleton.h"
#include "interface/windows/WindowTriple.h"

// The last step of the back key: asks whether to leave the game.
class WindowExitGameModel : public WindowModel
{};

class WindowExitGameViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventExitClick() = 0;
    virtual void onEventClose() = 0;
};

class WindowExitGameView : public WindowViewOf<WindowExitGameViewDelegate, WindowExitGameModel>
{
protected:
    bool build() override;
};

class WindowExitGameController
    : public WindowController<WindowExitGameViewDelegate, WindowExitGameModel, WindowExitGameView>
{
public:
    static WindowExitGameController& sharedController()
    {
        return processWide<WindowExitGameController>();
    }

    WindowExitGameView* view() { return existingOrNewView(); }
    bool isCanShow() const { return true; }

    // Leaves the game, with the local notifications scheduled as for a trip to the background.
    void onWindowEventExitClick() override;

private:
    WindowExitGameController() = default;
    friend WindowExitGameController& processWide<WindowExitGameController>();
};
