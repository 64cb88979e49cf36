#pragma once

#include "core/utils/Singleton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "interface/windows/WindowView.h"
#include "online/settings/Settings.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine
class CSlider;

// What the settings window tells its controller.
class IWindowSetupViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventClose() = 0;
    virtual void onWindowEventConnectFB() = 0;
    virtual void onWindowEventConnectTwitter() = 0;
    virtual void onWindowEventConnectGPlus() = 0;
    virtual void onWindowEventDisconnectFB() = 0;
    virtual void onWindowEventDisconnectTwitter() = 0;
    virtual void onWindowEventDisconnectGPlus() = 0;
    virtual void onWindowEventUpdateEffectsVolume(float volume) = 0;
    virtual void onWindowEventUpdateMusicVolume(float volume) = 0;
    virtual void onEventPrivacyPolicyPressed() = 0;
    virtual void onEventTermsOfServicePressed() = 0;
};

// The settings window: the music and effects volumes, a switch per social network that connects
// or disconnects it, the maker's privacy and terms pages, and the player's support number. It has
// no model; it shows what the settings hold at each change.
class WindowSetupView : public CWindowView
{
public:
    enum kNetwork : int {
        kNetworkFacebook = 0,
        kNetworkTwitter = 1,
        kNetworkGPlus = 2,
        kNetworkCount = 3,
    };

    static WindowSetupView* create(IWindowSetupViewDelegate* delegate);
    using CWindowView::init;
    bool init(IWindowSetupViewDelegate* delegate);

    IWindowSetupViewDelegate* getViewObserver() const { return observer_; }
    void setViewObserver(IWindowSetupViewDelegate* observer) { observer_ = observer; }

    // Shows the settings as they stand: a check mark and a disconnect switch for each connected
    // network, a connect switch for the others, and both volumes.
    void updateItems();

    // The slider's bar: a gutter between two end blocks signed "-" and "+", with two ropes.
    engine::Node* createSliderBackground();

    CSlider* getMusicSlider() const { return musicSlider_.get(); }
    CSlider* getEffectsSlider() const { return effectsSlider_.get(); }
    engine::MenuItem* getSwitch(kNetwork network) const { return switches_[network].get(); }
    engine::Sprite* getCheckMark(kNetwork network) const { return checkMarks_[network].get(); }
    engine::Label* getSupportLabel() const { return supportLabel_.get(); }

    // The sliders are not registered with the touch dispatcher; the window hands them its touches.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    void addButtons(engine::Node& frame, float innerWidth);
    void addSocialSwitches(engine::Node& frame);
    void addSliders(engine::Node& frame, float innerWidth);
    void addSupportLine(engine::Node& frame);
    void addCloseButton(engine::Node& frame);

    // A handler that acts only with an observer and while the window is open; a switch or the
    // close button stays disabled from its press until updateItems.
    engine::MenuCallback handler(void (IWindowSetupViewDelegate::*event)(), bool disables);

    IWindowSetupViewDelegate* observer_ = nullptr;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<CSlider> musicSlider_;
    engine::Ref<CSlider> effectsSlider_;
    engine::Ref<engine::MenuItem> switches_[kNetworkCount];
    engine::Ref<engine::Sprite> checkMarks_[kNetworkCount];
    engine::Ref<engine::Label> supportLabel_;
};

// Opens the settings window and carries out what the player changes there. It watches the
// settings for the whole run, so that the switches follow a login that ends while the window is
// open.
class WindowSetupController final : public IWindowSetupViewDelegate, public ISettingsObserver
{
public:
    static WindowSetupController& sharedController()
    {
        return processWide<WindowSetupController>();
    }
    ~WindowSetupController() override;

    // The window, built once and kept until it has closed.
    WindowSetupView* view();
    WindowSetupView* currentView() const { return view_.get(); }

    void openAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

    void onWindowEventClose() override;
    void onWindowEventConnectFB() override;
    void onWindowEventConnectTwitter() override;
    void onWindowEventConnectGPlus() override;
    void onWindowEventDisconnectFB() override;
    void onWindowEventDisconnectTwitter() override;
    void onWindowEventDisconnectGPlus() override;
    void onWindowEventUpdateEffectsVolume(float volume) override;
    void onWindowEventUpdateMusicVolume(float volume) override;
    void onEventPrivacyPolicyPressed() override;
    void onEventTermsOfServicePressed() override;

    void onEventSettingsUpdated() override;

private:
    WindowSetupController();
    friend WindowSetupController& processWide<WindowSetupController>();

    engine::Ref<WindowSetupView> view_;
};
