/*
 * Builds the settings window and ties its controls to the shared settings and the social network
 * managers. Controls call the delegate, which is the controller, and the controller changes a
 * setting or starts a login or logout without touching the marks itself. The view catches up when
 * the settings notify the controller: onEventSettingsUpdated() calls updateItems(), which sets
 * marks, switch callbacks and sliders afresh. Inside init() the order matters, because the
 * background and the menu must exist before the helpers that use them. Volumes take effect in the
 * settings at once but are saved when the window has finished closing.
 */
#include <tuple>

#include "windows/social/setup/WindowSetup.h"

#include "core/utils/Text.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/Slider.h"
#include "interface/windows/WindowBody.h"
#include "interface/windows/WindowFrame.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/state/MapStateController.h"
#include "online/android/DeviceInfo.h"
#include "online/identity/UIDStorage.h"
#include "online/social/FacebookManager.h"
#include "online/social/GPlusManager.h"
#include "online/social/TwitterManager.h"
#include "online/statistics/StatisticsManager.h"
#include "windows/social/setup/WebAddresses.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "window_settings";
const engine::Color4B kSliderTextColour{255, 240, 100, 255};

// One network's switch. The handlers are pointers to members of the delegate interface, so the
// table needs no instance and handler() applies them to the current observer.
struct NetworkLook
{
    const char* icon;
    float x; // share of the frame's width
    void (IWindowSetupViewDelegate::*connect)();
    void (IWindowSetupViewDelegate::*disconnect)();
};

// Indexed by the same network numbers that isConnected() tests, so the rows must keep that order;
// otherwise a switch would show one network's state and act on another.
const NetworkLook kNetworks[WindowSetupView::kNetworkCount] = {
    {"interface/window/options/fb_icon.png", 0.25f,
     &IWindowSetupViewDelegate::onWindowEventConnectFB,
     &IWindowSetupViewDelegate::onWindowEventDisconnectFB},
    {"interface/window/options/twitter_icon.png", 0.5f,
     &IWindowSetupViewDelegate::onWindowEventConnectTwitter,
     &IWindowSetupViewDelegate::onWindowEventDisconnectTwitter},
    {"interface/window/options/gplus_icon.png", 0.75f,
     &IWindowSetupViewDelegate::onWindowEventConnectGPlus,
     &IWindowSetupViewDelegate::onWindowEventDisconnectGPlus},
};

bool isConnected(int network)
{
    const CSettings& settings = CSettings::shared();
    switch (network) {
    case WindowSetupView::kNetworkFacebook:
        return settings.isFacebookConnected();
    case WindowSetupView::kNetworkTwitter:
        return settings.isTwitterConnected();
    // Any number other than the first two is answered for Google Plus, so callers must stay below
    // kNetworkCount, as the loops here do.
    default:
        return settings.isGPlusConnected();
    }
}

// A picture that repeats across the width, with smooth filtering, as tall as its art.
Sprite* repeatedStrip(const char* file, float width)
{
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(file);
    if (!texture) return nullptr;
    // The filtering is set on the texture itself, not on the sprite made from it.
    texture->setAntiAliasTexParameters();
    return spriteWithRepeatableTexture(texture, Size(width, texture->getContentSize().height));
}

} // namespace

WindowSetupView* WindowSetupView::create(IWindowSetupViewDelegate* delegate)
{
    return engine::createWith<WindowSetupView>(delegate);
}

// Two volume sliders over the two page buttons and the social switches, on red cloth.
bool WindowSetupView::init(IWindowSetupViewDelegate* delegate)
{
    if (!CWindowView::init(delegate)) return false;
    setTouchEnabled(true);
    observer_ = delegate;

    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!frame) return false;
    frame->setContentSize(Size(195, 202.5f));
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setScale(windowScale());
    frame->fillWithTexture(
        engine::TextureCache::shared().addImage("interface/patterns/pattern_red.png"));
    // Needed before addSliders(), because createSliderBackground() gets the frame back through
    // getBackground() to measure it.
    createBackground(frame);
    const Size size = frame->getContentSize();

    Node* header = createWindowHeader(size.width, kWindowHeaderTypeSmall, true);
    if (!header) return false;
    header->setAnchorPoint({0.5f, 0});
    header->setPosition(size.width / 2, size.height);
    // Drawn behind the frame, standing on its top edge.
    frame->addChild(header, -1);
    LabelStyle titleStyle;
    titleStyle.size = 12;
    titleStyle.color = {251, 214, 100, 255};
    // In front of the frame's top border, which the header tucks behind.
    if (Label* title = createLabel(text("label_header", kGroup), titleStyle)) {
        title->setPosition(size.width / 2, size.height + windowHeaderTitleHeight(*header));
        frame->addChild(title, 4);
    }

    // Created before the helpers below, which put the page buttons, the switches and the close
    // button into it.
    menu_ = engine::Menu::create();
    menu_->setTouchPriority(kTouchPriorityWindowMenu);
    menu_->setPosition(0, 0);
    frame->addChild(menu_.get(), 1);

    const float innerWidth = frame->getInnerRect().size.width;
    addButtons(*frame, innerWidth);
    addSocialSwitches(*frame);
    addSliders(*frame, innerWidth);
    // addSliders() returns early when art is missing and leaves a slider null. The window is
    // refused then, since the touch methods use both sliders without a test.
    if (!musicSlider_ || !effectsSlider_) return false;
    addSupportLine(*frame);
    addCloseButton(*frame);

    // The switches have no callback until this call, which also gives the marks and sliders their
    // first values.
    updateItems();
    addFoliageCorners(*frame);
    engine::log("%s\t::\t%s", "WindowSetupView", "initialized");
    return true;
}

engine::MenuCallback WindowSetupView::handler(void (IWindowSetupViewDelegate::*event)(),
                                              bool disables)
{
    return [this, event, disables](engine::MenuItem* item) {
        // A press counts only while the window is fully open, so taps during the opening or
        // closing animation do nothing.
        if (!observer_ || getWindowState() != kWindowStateOpen) return;
        // Disabled before the event goes out, so a second tap cannot send it again. For a network
        // switch, updateItems() enables it once more; the close button stays disabled as the
        // window goes away.
        if (disables && item) item->setEnabled(false);
        playSound(kSoundButtonPress);
        (observer_->*event)();
    };
}

void WindowSetupView::addButtons(Node& frame, float innerWidth)
{
    const Size size = frame.getContentSize();
    // Centred on the frame's inner rectangle, while the heights are shares of the whole frame.
    const float centre = static_cast<WindowFrame&>(frame).getInnerRect().getMidX();
    struct Page
    {
        const char* caption;
        float y;
        void (IWindowSetupViewDelegate::*event)();
    };
    for (const Page& page :
         {Page{"Privacy Policy", 0.45f, &IWindowSetupViewDelegate::onEventPrivacyPolicyPressed},
          Page{"Terms of Service", 0.3f,
               &IWindowSetupViewDelegate::onEventTermsOfServicePressed}}) {
        ButtonSpec look;
        look.caption = page.caption;
        look.width = innerWidth / 2;
        // These buttons are not disabled by a press, so a page can be opened again while the
        // window stays up.
        look.callback = handler(page.event, false);
        if (engine::MenuItemSprite* item = createButton(look)) {
            item->setPosition(centre, size.height * page.y);
            menu_->addChild(item);
        }
    }
}

void WindowSetupView::addSocialSwitches(Node& frame)
{
    const Size size = frame.getContentSize();
    for (int network = 0; network < kNetworkCount; ++network) {
        Sprite* icon = createSprite(kNetworks[network].icon);
        Sprite* box = createSprite("interface/window/options/checkbox.png");
        Sprite* check = createSprite("interface/window/options/check.png");
        // If any of the three sprites is missing the network gets neither switch nor mark, and
        // both array entries stay empty.
        if (!icon || !box || !check) continue;
        icon->setPosition(size.width * kNetworks[network].x, size.height * 0.16f);
        frame.addChild(icon);
        const engine::Rect iconBox = icon->getBoundingBox();

        // An anchor of 1.3 lies beyond the box's right edge and so leaves a gap before the icon: a
        // box 10 wide reaches from 13 to 3 left of it.
        box->setAnchorPoint({1.3f, 0.5f});
        box->setPosition(iconBox.getMinX(), iconBox.getMidY());
        frame.addChild(box);
        // This anchor is left of and below the tick's middle, so the tick sits slightly right of
        // and above the box's centre.
        check->setAnchorPoint({0.45f, 0.3f});
        check->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
        box->addChild(check);
        checkMarks_[network] = check;

        // The switch is a bare touch area over the box and the icon.
        const float widened = box->getContentSize().width * 1.3f;
        engine::MenuItem* area = engine::MenuItem::create();
        area->setAnchorPoint({0, 0});
        area->setContentSize(Size(iconBox.size.width + widened, iconBox.size.height));
        area->setPosition(iconBox.getMinX() - widened, iconBox.getMinY());
        area->setUserObject(icon); // what the switch stands for
        menu_->addChild(area);
        switches_[network] = area;
    }
}

// Builds the bar a slider's knob runs along: a block with a sign at either end, a gutter and two
// ropes between them. Each call makes new nodes, so both sliders get a bar of their own. Without
// the blocks there is no bar and null is returned; a missing gutter or rope is only left out.
Node* WindowSetupView::createSliderBackground()
{
    Sprite* leftBlock = createSprite("interface/slider/block.png");
    Sprite* rightBlock = createSprite("interface/slider/block.png");
    if (!leftBlock || !rightBlock) return nullptr;
    auto* frame = static_cast<WindowFrame*>(getBackground());
    const float width = frame->getInnerRect().size.width * 0.8f;
    const float height = leftBlock->getContentSize().height;

    Node* bar = Node::create();
    bar->setContentSize(Size(width, height));
    bar->setAnchorPoint({0.5f, 0.5f});
    LabelStyle signStyle;
    signStyle.size = 12;
    signStyle.color = kSliderTextColour;
    for (auto [block, x, sign] : {std::tuple{leftBlock, 0.0f, "-"}, {rightBlock, width, "+"}}) {
        block->setPosition(x, height / 2);
        bar->addChild(block, 2);
        if (Label* label = createLabel(sign, signStyle)) {
            label->setAnchorPoint({0.5f, 0.2f});
            label->setPosition(block->getContentSize().width / 2, block->getContentSize().height);
            block->addChild(label);
        }
    }
    if (Sprite* gutter = repeatedStrip("interface/slider/gutter.png", width)) {
        gutter->setPosition(width / 2, height / 2);
        bar->addChild(gutter);
    }
    // Two strands, near the top and the bottom of the bar, drawn over the gutter and under the end
    // blocks.
    for (float y : {0.8f, 0.15f}) {
        if (Sprite* rope = repeatedStrip("interface/slider/rope.png", width)) {
            rope->setPosition(width / 2, height * y);
            bar->addChild(rope, 1);
        }
    }
    return bar;
}

void WindowSetupView::addSliders(Node& frame, float innerWidth)
{
    (void)innerWidth;
    const Size size = frame.getContentSize();
    LabelStyle style;
    style.size = 10;
    style.color = kSliderTextColour;
    struct Volume
    {
        // A reference to the member itself, so the loop can store the finished slider straight
        // into musicSlider_ or effectsSlider_.
        engine::Ref<CSlider>& slider;
        float y;
        const char* caption;
        void (IWindowSetupViewDelegate::*event)(float);
    };
    for (const Volume& volume :
         {Volume{musicSlider_, 0.82f, "label_music",
                 &IWindowSetupViewDelegate::onWindowEventUpdateMusicVolume},
          Volume{effectsSlider_, 0.6f, "label_sound",
                 &IWindowSetupViewDelegate::onWindowEventUpdateEffectsVolume}}) {
        Node* bar = createSliderBackground();
        Sprite* knob = createSprite("interface/slider/slider_knob.png");
        // Leaving here keeps this slider's member null, which init() takes as failure.
        if (!bar || !knob) return;
        CSlider* slider = CSlider::create(bar, knob, kSliderModeHorizontal);
        if (!slider) return;
        slider->setPosition(size.width / 2, size.height * volume.y);
        frame.addChild(slider, 1);
        if (Label* label = createLabel(text(volume.caption, kGroup), style)) {
            // The negative anchor lifts the caption clear of the slider: its foot stands 0.4 of
            // its own height above the top edge, so 4 for a label 10 high.
            label->setAnchorPoint({0.5f, -0.4f});
            label->setPosition(slider->getContentSize().width / 2, slider->getContentSize().height);
            slider->addChild(label);
        }
        volume.slider = slider;
    }
    // The callbacks come last, so that building the window reports no change.
    musicSlider_->setOnProgressFunc([this](float value) {
        if (observer_) observer_->onWindowEventUpdateMusicVolume(value);
    });
    effectsSlider_->setOnProgressFunc([this](float value) {
        if (observer_) observer_->onWindowEventUpdateEffectsVolume(value);
    });
}

void WindowSetupView::addSupportLine(Node& frame)
{
    const int index = CUIDStorage::shared()->serverIndex();
    // Without a positive index there is no number to show, and the line is left out altogether.
    if (index <= 0) return;
    LabelStyle style;
    style.size = 10;
    style.hAlignment = engine::TextHAlignment::kCenter;
    Label* label = createLabel(
        text("label_support", kGroup) + " " + utils::stringWithFormat("%d", index), style);
    if (!label) return;
    label->setPosition(frame.getContentSize().width / 2, frame.getContentSize().height * 0.06f);
    frame.addChild(label, 1);
    supportLabel_ = label;
}

void WindowSetupView::addCloseButton(Node& frame)
{
    ButtonSpec look;
    look.caption = text("button_close", kGroup);
    look.width = 87.5f;
    // Passing true makes the button good for one press, so closing is not requested twice.
    look.callback = handler(&IWindowSetupViewDelegate::onWindowEventClose, true);
    engine::MenuItemSprite* item = createButton(look);
    if (!item) return;
    // Placed on the lower edge of the frame's outer rectangle, below the support line.
    item->setPosition(frame.getContentSize().width / 2,
                      static_cast<WindowFrame&>(frame).getOuterRect().getMinY());
    menu_->addChild(item);
}

void WindowSetupView::updateItems()
{
    for (int network = 0; network < kNetworkCount; ++network) {
        // The mark and the switch are stored in the same pass of addSocialSwitches(), so this one
        // test also covers the mark used below.
        if (!switches_[network]) continue;
        const bool connected = isConnected(network);
        checkMarks_[network]->setVisible(connected);
        // Undoes the disabling done by handler() when the switch was pressed. Until a settings
        // update leads here, a pressed switch stays off while its login or logout runs.
        switches_[network]->setEnabled(true);
        // The callback is replaced along with the state: a connected network's next press
        // disconnects it, and an unconnected one's connects it.
        switches_[network]->setCallback(
            handler(connected ? kNetworks[network].disconnect : kNetworks[network].connect, true));
    }
    if (effectsSlider_) effectsSlider_->setProgress(CSettings::shared().getEffectsVolume());
    if (musicSlider_) musicSlider_->setProgress(CSettings::shared().getMusicVolume());
}

bool WindowSetupView::onTouchBegan(engine::Touch* touch)
{
    if (!CWindowView::onTouchBegan(touch)) return false;
    // The music slider has the first claim, and the effects slider is offered the touch only if it
    // declines, so one finger never drags both. True is returned even when neither takes it,
    // because the window itself has accepted the touch.
    if (!musicSlider_->onTouchBegan(touch)) effectsSlider_->onTouchBegan(touch);
    return true;
}

void WindowSetupView::onTouchMoved(engine::Touch* touch)
{
    if (!musicSlider_->onTouchMoved(touch)) effectsSlider_->onTouchMoved(touch);
}

void WindowSetupView::onTouchEnded(engine::Touch* touch)
{
    // Both results are stored before they are tested, so both sliders hear that the touch ended;
    // joining the calls with || would skip the second whenever the first took it. The base class
    // gets the touch only if neither slider did, so the end of a drag is not also handled as a
    // touch on the window.
    const bool music = musicSlider_->onTouchEnded(touch);
    const bool effects = effectsSlider_->onTouchEnded(touch);
    if (!music && !effects) CWindowView::onTouchEnded(touch);
}

WindowSetupController::WindowSetupController()
{
    CSettings::shared().addObserver(this);
}

WindowSetupController::~WindowSetupController()
{
    // The view has this controller as its observer, so the controller's hold on it is given up
    // first.
    view_.reset();
    CSettings::shared().removeObserver(this);
}

WindowSetupView* WindowSetupController::view()
{
    // Built on first demand and kept until removeAnimationEnded() drops it, so repeated calls
    // share one window and the next opening starts with a new one.
    if (!view_) view_ = WindowSetupView::create(this);
    return view_.get();
}

void WindowSetupController::openAnimationBegan(CWindowView& view)
{
    (void)view;
    MapStateController::resetActiveState();
    CStatisticsManager::sharedManager()->logScreen("screen_setup_open");
}

void WindowSetupController::removeAnimationEnded(CWindowView& view)
{
    // Holds the window through this method. view_ may be the last other reference, and without
    // this one resetting it could destroy the view that the queue is still to be given below.
    engine::Ref<CWindowView> closing(&view);
    // Another view's removal must not drop the one currently kept.
    if (&view == view_.get()) view_.reset();
    // The volumes reach the user defaults once the player is done with them.
    CSettings::shared().save();
    WindowsQueueController::sharedController().removeWindow(&view);
    CStatisticsManager::sharedManager()->logScreen("screen_setup_close");
}

void WindowSetupController::onWindowEventClose()
{
    // This starts the removal; view_ itself is cleared later, when the closing animation has
    // ended.
    if (view_) view_->removeWindow();
}

void WindowSetupController::onWindowEventConnectFB()
{
    // Starts the login and returns. No mark is changed here: that follows from the connection
    // state read in updateItems().
    CFacebookManager::shared()->authorize({"publish_actions"});
}

void WindowSetupController::onWindowEventDisconnectFB()
{
    CFacebookManager::shared()->logout();
}

void WindowSetupController::onWindowEventConnectTwitter()
{
    CTwitterManager::shared()->authorize();
}

void WindowSetupController::onWindowEventDisconnectTwitter()
{
    CTwitterManager::shared()->logout();
}

void WindowSetupController::onWindowEventConnectGPlus()
{
    CGPlusManager::shared()->login();
}

void WindowSetupController::onWindowEventDisconnectGPlus()
{
    CGPlusManager::shared()->logout();
}

void WindowSetupController::onWindowEventUpdateMusicVolume(float volume)
{
    // Runs as the slider moves, so it changes the setting without saving it.
    CSettings::shared().setMusicVolume(volume);
}

void WindowSetupController::onWindowEventUpdateEffectsVolume(float volume)
{
    CSettings::shared().setEffectsVolume(volume);
}

void WindowSetupController::onEventPrivacyPolicyPressed()
{
    // The temporary string lives until the end of the full statement, so the pointer from c_str()
    // is valid throughout the call.
    utils::openExternalLink(makerPage("/en/site/privacypolicy").c_str());
}

void WindowSetupController::onEventTermsOfServicePressed()
{
    utils::openExternalLink(makerPage("/en/site/terms").c_str());
}

void WindowSetupController::onEventSettingsUpdated()
{
    // The controller observes the settings for its whole life, so updates also arrive while no
    // window exists.
    if (view_) view_->updateItems();
}
