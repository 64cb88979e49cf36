#pragma once

#include "core/utils/Singleton.h"
#include "interface/windows/WindowTriple.h"

// The way to the platform's game services: its achievements screen and its leaderboards. Each
// button hands over to the platform's own screen and closes the window.
class WindowGameServiceModel : public WindowModel
{};

class WindowGameServiceViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventLeaderboardClick() = 0;
    virtual void onWindowEventAchievementClick() = 0;
    virtual void onEventClose() = 0;
};

class WindowGameServiceView
    : public WindowViewOf<WindowGameServiceViewDelegate, WindowGameServiceModel>
{
protected:
    bool build() override;
};

class WindowGameServiceController
    : public WindowController<WindowGameServiceViewDelegate, WindowGameServiceModel,
                              WindowGameServiceView>
{
public:
    static WindowGameServiceController& sharedController()
    {
        return processWide<WindowGameServiceController>();
    }

    WindowGameServiceView* view() { return existingOrNewView(); }

    void onWindowEventLeaderboardClick() override;
    void onWindowEventAchievementClick() override;

private:
    WindowGameServiceController() = default;
    friend WindowGameServiceController& processWide<WindowGameServiceController>();
};

// Invites a signed-out player to sign in to the game services, after a newly reached achievement
// stage has been announced. It does not come while signed in, nor while offline.
class WindowAchievementGameServiceModel : public WindowModel
{};

class WindowAchievementGameServiceViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventLoginClick() = 0;
    virtual void onEventClose() = 0;
};

class WindowAchievementGameServiceView
    : public WindowViewOf<WindowAchievementGameServiceViewDelegate,
                          WindowAchievementGameServiceModel>
{
protected:
    bool build() override;
};

class WindowAchievementGameServiceController
    : public WindowController<WindowAchievementGameServiceViewDelegate,
                              WindowAchievementGameServiceModel, WindowAchievementGameServiceView>
{
public:
    static WindowAchievementGameServiceController& sharedController()
    {
        return processWide<WindowAchievementGameServiceController>();
    }

    // None while offline (and no connection-error window for it) or already signed in.
    WindowAchievementGameServiceView* view();

    void onWindowEventLoginClick() override;

private:
    WindowAchievementGameServiceController() = default;
    friend WindowAchievementGameServiceController&
    processWide<WindowAchievementGameServiceController>();
};
