#pragma once

#include <string>

#include "core/utils/Singleton.h"
#include "interface/windows/WindowTriple.h"

// A version of the application: major, minor and patch.
struct AppVersion
{
    int major = 0;
    int minor = 0;
    int patch = 0;
};

// True when the text reads as three integers separated by dots, which are stored.
bool parseAppVersionString(const std::string& text, AppVersion& version);
// 1 when a is higher, -1 when lower, 0 when equal, comparing major, then minor, then patch.
int compareAppVersions(const AppVersion& a, const AppVersion& b);

// The installed version and the two the server announces: the latest, and the oldest that may
// still play.
class WindowUpdateVersionModel : public WindowModel
{
public:
    AppVersion currentVersion;
    AppVersion requiredVersion;
    AppVersion latestVersion;
};

class WindowUpdateVersionViewDelegate : public IWindowViewDelegate
{
public:
    virtual bool appVersionExpired() const = 0;
    virtual bool appVersionOutdated() const = 0;
    virtual void onWindowEventUpdateClick() = 0;
    virtual void onEventClose() = 0;
};

// Announces a newer version of the game. An outdated one offers "update" and "later"; an expired
// one offers only "update" and will not close, so the old client cannot be played.
class WindowUpdateVersionView
    : public WindowViewOf<WindowUpdateVersionViewDelegate, WindowUpdateVersionModel>
{
protected:
    bool build() override;
    // Refused while the version has expired, whoever asks: the close button, a tap outside, the
    // back key or the update button.
    bool mayClose() const override;
};

class WindowUpdateVersionController
    : public WindowController<WindowUpdateVersionViewDelegate, WindowUpdateVersionModel,
                              WindowUpdateVersionView>
{
public:
    static WindowUpdateVersionController& sharedController()
    {
        return processWide<WindowUpdateVersionController>();
    }

    // Reads the installed version and the configured ones. The latest and the required version
    // fall back to the installed one when missing or unreadable, and the latest is never below
    // the required.
    void initialize();

    // The window, or none when the installed version is up to date.
    WindowUpdateVersionView* view();

    bool appVersionOutdated() const override;
    bool appVersionExpired() const override;
    // Opens the store page; the window then closes unless the version has expired.
    void onWindowEventUpdateClick() override;

private:
    WindowUpdateVersionController();
    friend WindowUpdateVersionController& processWide<WindowUpdateVersionController>();
};
