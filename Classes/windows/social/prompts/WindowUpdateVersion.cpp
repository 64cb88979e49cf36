/*
 * Compares the installed application version with two configured ones and, when it is behind,
 * builds the prompt that leads to the store. The controller fills the model in initialize(),
 * called from its constructor, and view() compares those stored versions on request, giving no
 * window when the installed one is not lower than either. The view asks the controller, as its
 * observer, whether the version has expired, both while choosing its buttons and when something
 * tries to close it.
 */
#include "windows/social/prompts/WindowUpdateVersion.h"

#include <cstdio>

#include "core/tables/params/ManagerMainParam.h"
#include "engine/text/Label.h"
#include "interface/common/UIStyle.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/windows/WindowBody.h"
#include "online/android/DeviceInfo.h"

namespace {

const char* const kGroup = "update_version_window";

// The configured version, or the fallback when the parameter is missing, empty or unreadable.
AppVersion configuredVersion(const char* name, const AppVersion& fallback)
{
    const CParam* param = ManagerMainParam::getParam("app", name);
    AppVersion version;
    // The null test comes first, so a missing parameter is never read.
    if (param && parseAppVersionString(param->getValue(), version)) return version;
    return fallback;
}

} // namespace

bool parseAppVersionString(const std::string& text, AppVersion& version)
{
    int major = 0, minor = 0, patch = 0;
    // sscanf returns how many numbers it converted: "2.5" gives 2 and is refused, while
    // "2.5.1-beta" gives 3 and reads as 2.5.1. The output is assigned only after success, so a
    // refused text leaves the caller's version as it was.
    if (std::sscanf(text.c_str(), "%d.%d.%d", &major, &minor, &patch) != 3) return false;
    version = {major, minor, patch};
    return true;
}

int compareAppVersions(const AppVersion& a, const AppVersion& b)
{
    // The first differing part decides. For 1.10.0 against 1.9.5 the majors tie and 10 > 9 returns
    // 1, with the patches never compared.
    for (auto [x, y] : {std::pair{a.major, b.major}, {a.minor, b.minor}, {a.patch, b.patch}}) {
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

WindowUpdateVersionController::WindowUpdateVersionController()
    : WindowController({.resetEditModeOnOpen = true})
{
    initialize();
}

void WindowUpdateVersionController::initialize()
{
    WindowUpdateVersionModel& versions = model();
    // This has to come first, since both fallbacks below copy currentVersion.
    if (!parseAppVersionString(getAppVersion(), versions.currentVersion))
        engine::log("%s\t::\t%s", "WindowUpdateVersionController",
                    "unreadable application version");
    versions.latestVersion = configuredVersion("version_android", versions.currentVersion);
    versions.requiredVersion =
        configuredVersion("required_version_android", versions.currentVersion);
    // With 2.0.0 required and 1.9.0 latest, the latest becomes 2.0.0, so an expired version also
    // counts as outdated.
    if (compareAppVersions(versions.requiredVersion, versions.latestVersion) > 0)
        versions.latestVersion = versions.requiredVersion;
}

WindowUpdateVersionView* WindowUpdateVersionController::view()
{
    // A window already on screen is returned without comparing versions again.
    if (WindowUpdateVersionView* shown = currentView()) return shown;
    if (!appVersionOutdated() && !appVersionExpired()) return nullptr;
    return existingOrNewView();
}

bool WindowUpdateVersionController::appVersionOutdated() const
{
    return compareAppVersions(model().currentVersion, model().latestVersion) < 0;
}

bool WindowUpdateVersionController::appVersionExpired() const
{
    return compareAppVersions(model().currentVersion, model().requiredVersion) < 0;
}

void WindowUpdateVersionController::onWindowEventUpdateClick()
{
    CDeviceInfo::shared()->openMarket();
    if (WindowUpdateVersionView* shown = currentView(); shown && !appVersionExpired())
        shown->removeWindow();
}

bool WindowUpdateVersionView::mayClose() const
{
    // Without an observer there is nobody to ask, and closing is allowed.
    return !(getViewObserver() && getViewObserver()->appVersionExpired());
}

// The news of a newer version over "later" and "update", or over "update" alone.
bool WindowUpdateVersionView::build()
{
    // Read once, so that the close button and the choice of answers below agree.
    const bool expired = observer().appVersionExpired();
    // Made only to measure a button's height for the frame; it is not added to the window.
    const CExtendableButton* sample =
        CExtendableButton::create(false, kButtonTypeSmall, kButtonColorGreen);
    if (!sample) return false;
    FrameSpec look;
    look.innerSize = engine::Size(PromptFrame::kWidth, 60 + sample->getHeight());
    look.title = text("update_version_header", kGroup, "Доступно обновление");
    look.withClose = !expired;
    WindowFrame* frame = addWindowFrame(*this, look);
    if (!frame) return false;

    LabelStyle style;
    style.size = 8;
    style.color = {255, 240, 100, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.box = engine::Size(185, 35);
    if (engine::Label* body =
            createLabel(text("update_version_text", kGroup,
                             "Доступна новая версия игры. Обновите пожалуйста клиент"),
                        style)) {
        body->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height * 0.4f);
        frame->addChild(body, 1);
    }

    PromptButton update{text("update_version_btn_update", kGroup, "Обновить"),
                        [this] { observer().onWindowEventUpdateClick(); }};
    PromptFrame answers(*this, *frame);
    if (expired) {
        answers.addButtons({update});
    } else {
        answers.addButtons(
            {{text("update_version_btn_late", kGroup, "Позже"), [this] { removeWindow(); }},
             update});
    }
    return true;
}
