#pragma once

#include "core/utils/Singleton.h"
#include "interface/windows/WindowTriple.h"

// What the prompt needs to know of the player: from which level it counts logins, how many
// logins go by between two showings, and whether the player has rated already.
class WindowRateUsModel : public WindowModel
{
public:
    int getStartLevel() const { return startLevel_; }
    void setStartLevel(int level) { startLevel_ = level; }
    int getCountSession() const { return countSession_; }
    void setCountSession(int count) { countSession_ = count; }
    bool getIsRate() const { return isRate_; }
    void setIsRate(bool rated) { isRate_ = rated; }

private:
    int startLevel_ = 1;
    int countSession_ = 10;
    bool isRate_ = false;
};

class WindowRateUsViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventRateClick() = 0;
    virtual void onEventClose() = 0;
};

// Asks the player to rate the game in the store, or to be asked again later.
class WindowRateUsView : public WindowViewOf<WindowRateUsViewDelegate, WindowRateUsModel>
{
protected:
    bool build() override;
};

// Counts the player's logins to the game server once the player has reached the required level,
// and puts the prompt in the window queue every time the required number has gone by, until the
// player has pressed "rate" once. The counters live in the main state, so they survive restarts.
class WindowRateUsController
    : public WindowController<WindowRateUsViewDelegate, WindowRateUsModel, WindowRateUsView>
{
public:
    static WindowRateUsController& sharedController()
    {
        return processWide<WindowRateUsController>();
    }

    // One login answer has arrived.
    void updateSession();
    bool isCanShow() const;
    WindowRateUsView* view() { return existingOrNewView(); }

    // Opens the store page; the prompt never comes back, whether or not the page opened.
    void onWindowEventRateClick() override;

    static constexpr const char* kCountKey = "count_session_rate";
    static constexpr const char* kRatedKey = "is_rate";

private:
    WindowRateUsController();
    friend WindowRateUsController& processWide<WindowRateUsController>();
};
