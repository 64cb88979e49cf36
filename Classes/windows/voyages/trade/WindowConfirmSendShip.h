#pragma once

#include "core/utils/Singleton.h"
#include "interface/windows/WindowTriple.h"

// Asks before the traders' ship is sent off with crates still empty: the delivery then counts as
// unfinished and earns no bonus.
class WindowConfirmSendShipModel : public WindowModel
{};

class WindowConfirmSendShipViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventSendClick() = 0;
    virtual void onEventClose() = 0;
};

class WindowConfirmSendShipView
    : public WindowViewOf<WindowConfirmSendShipViewDelegate, WindowConfirmSendShipModel>
{
public:
    engine::MenuItem* getYesButton() const { return yes_; }
    engine::MenuItem* getNoButton() const { return no_; }

protected:
    bool build() override;

private:
    void onSendItemPressed();
    void onCloseItemPressed();

    engine::MenuItem* yes_ = nullptr;
    engine::MenuItem* no_ = nullptr;
};

class WindowConfirmSendShipController
    : public WindowController<WindowConfirmSendShipViewDelegate, WindowConfirmSendShipModel,
                              WindowConfirmSendShipView>
{
public:
    static WindowConfirmSendShipController& sharedController()
    {
        return processWide<WindowConfirmSendShipController>();
    }

    WindowConfirmSendShipView* view() { return existingOrNewView(); }

    // Closes the question and sends the traders off as they are.
    void onWindowEventSendClick() override;

private:
    WindowConfirmSendShipController() = default;
    friend WindowConfirmSendShipController& processWide<WindowConfirmSendShipController>();
};
