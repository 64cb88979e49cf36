/*
 * Captures the map into an image, previews it in a window, and posts it or saves it to the device
 * gallery. Opening through view() arms a capture that the next after-draw notification carries
 * out, so the window is built first and receives its picture later through showPicture(). The
 * image lives in the model, where sharing and saving both read it. Which networks are ticked is
 * kept in the shared settings, and whether a first post was made is kept in the main state and
 * copied into the model on opening. The payout relies on that copy, because sharing writes the
 * main state before the view pays.
 */
#include "windows/social/screenshot/WindowScreenshot.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/windows/WindowBody.h"
#include "map/controller/MapController.h"
#include "map/icons/FloatingIconsController.h"
#include "online/android/DeviceInfo.h"
#include "online/social/FacebookManager.h"
#include "online/social/TwitterManager.h"
#include "windows/social/common/RewardCredit.h"

using engine::Size;
using engine::Vec2;

namespace {

const char* const kGroup = "window_screenshot";
// Main-state keys for the first posts. A value above 0 means the network's reward is spent: view()
// reads them and a successful share sets them to 1.
const char* const kFacebookPostedKey = "fb_screenshot_posted";
const char* const kTwitterPostedKey = "tw_screenshot_posted";
constexpr int kFacebookCrystals = 100;
constexpr int kTwitterCrystals = 50;
// The picture's place between the question and the networks' checks, in the picture's own shape.
constexpr float kPictureHeight = 84;
constexpr float kPictureGap = 4;
// Half the height of the networks' icons, over which the picture stands.
constexpr float kCheckRowHalf = 11;

ResBundle crystals(int amount)
{
    const int id = ManagerResources::sharedManager().getResourceID("crystal");
    ResBundle reward;
    reward.addResource(ResPack(id, amount));
    reward.setMainResourceID(id);
    return reward;
}

// Returns the amount of the first crystal pack found, or 0 when there is none. An already taken
// reward is stored as an empty bundle, so it comes out as 0 here.
int crystalAmount(const ResBundle& reward)
{
    const int id = ManagerResources::sharedManager().getResourceID("crystal");
    for (unsigned i = 0; i < reward.size(); ++i)
        if (reward[i].getResourceID() == id) return reward[i].getResourceAmount();
    return 0;
}

} // namespace

WindowScreenshotController::WindowScreenshotController()
    : WindowController({.resetEditModeOnOpen = true})
{
    // Both subscriptions are made once, with the controller, not per window; to get a picture
    // view() only has to set armed_.
    CSettings::shared().addObserver(this);
    engine::NotificationCenter::shared().addObserver(
        this, engine::kNotificationAfterDraw,
        [this](engine::Object*) { listenerStartScreenshoot(); });
}

WindowScreenshotView* WindowScreenshotController::view()
{
    // Returning early matters: a second request while the window is up must not hide the icons
    // again, arm another capture or clear busy_ in the middle of a share.
    if (WindowScreenshotView* shown = currentView()) return shown;
    // Hidden before the next frame is drawn, so that the captured frame lacks them;
    // makeScreenshot() brings them back.
    FloatingIconsController::sharedController().hide(true);
    // A new window may share or save once again.
    busy_ = false;
    armed_ = true;
    WindowScreenshotModel& shot = model();
    shot.setFilePath(engine::FileUtils::shared().getWritablePath());
    shot.setFileName("screenshot.png");
    // The model keeps the state as it was on opening. collectRevenue() needs this older value: by
    // the time it runs, a successful share has already set the key to 1, and reading the key there
    // would make each first post look like a repeat.
    const bool twitterTaken = CDTMainState::getValueForKey(kTwitterPostedKey) > 0;
    shot.setIsGetFirstTWReward(twitterTaken);
    shot.setRewardTw(twitterTaken ? ResBundle() : crystals(kTwitterCrystals));
    const bool facebookTaken = CDTMainState::getValueForKey(kFacebookPostedKey) > 0;
    shot.setIsGetFirstFBReward(facebookTaken);
    shot.setRewardFb(facebookTaken ? ResBundle() : crystals(kFacebookCrystals));
    return existingOrNewView();
}

// The engine posts this after every frame it draws; only an armed capture does any work.
void WindowScreenshotController::listenerStartScreenshoot()
{
    if (!armed_) return;
    // Disarmed before the capture, so one call to view() yields one picture and later frames
    // return at the test above.
    armed_ = false;
    makeScreenshot();
}

// Composed in points, delivered in pixels: the canvas is shrunk by the content scale.
void WindowScreenshotController::makeScreenshot()
{
    engine::Renderer* renderer = engine::Director::shared().getRenderer();
    // With a content scale of 2 the target measures 256 by 192 points and the canvas is drawn at
    // 0.5, so children laid out over 512 by 384 fill it exactly. With a scale of 1 both keep their
    // full size.
    const float scale = engine::Texture2D::contentScale();
    engine::Ref<engine::RenderTexture> target =
        engine::RenderTexture::create(kWidth / scale, kHeight / scale);
    if (renderer && target) {
        engine::Node* canvas = engine::Node::create();
        canvas->setScale(1 / scale);
        MapController* map = MapController::sharedController();
        // Without a map or its frame texture the island is left out and the picture still gets its
        // photo frame.
        if (engine::RenderTexture* frame = map ? map->getViewFrameTexture() : nullptr) {
            engine::Sprite* island = engine::Sprite::createWithTexture(frame->getTexture());
            const Size size = island->getContentSize();
            // Each axis is stretched on its own and never shrunk. A frame 400 wide is scaled by
            // 512 / 400 = 1.28, while one 1024 wide keeps scale 1 and its right half falls outside
            // the target, since the sprite is anchored at the lower left corner.
            island->setScaleX(std::max(1.0f, kWidth / size.width));
            island->setScaleY(std::max(1.0f, kHeight / size.height));
            // The frame texture is itself a render target with its rows stored from the bottom, so
            // it is turned upright here.
            island->setFlippedY(true);
            island->setAnchorPoint({0, 0});
            canvas->addChild(island);
        }
        if (engine::Sprite* photo = createSprite("interface/window/foto_screen.png")) {
            photo->setAnchorPoint({0, 0});
            LabelStyle style;
            style.size = 7;
            if (engine::Label* caption = createLabel(text("description", "screenshot"), style)) {
                caption->setPosition(photo->getContentSize().width / 2,
                                     photo->getContentSize().height * 0.065f);
                photo->addChild(caption);
            }
            canvas->addChild(photo, 1);
        }
        // The canvas has to be rendered before the image is read back. The image goes to the model
        // even if the window has gone meanwhile; the preview needs a window to appear in.
        target->render(*renderer, canvas);
        model().setScreenshotFrame(target->newImage());
        if (WindowScreenshotView* shown = currentView()) shown->showPicture(target->getTexture());
    } else {
        engine::log("%s\t::\t%s", "WindowScreenshotController", "no render target for the picture");
    }
    // Outside the branch on purpose of order: the icons that view() hid must return even when no
    // render target could be made.
    playSound(kSoundScreenshot);
    FloatingIconsController::sharedController().show();
}

void WindowScreenshotController::refreshChecks()
{
    if (WindowScreenshotView* shown = currentView()) shown->updateSocialItems();
}

void WindowScreenshotController::onWindowEventEnableFBSharing()
{
    model().setFacebookSharing(true);
    // The tick is stored before the login starts. Without a valid session the method leaves the
    // marks alone; onEventSettingsUpdated() redraws them later, and takes the tick away again if
    // the network is still not connected by then.
    CSettings::shared().setCheckStateFBScreenshot(true);
    if (!CFacebookManager::shared()->isSessionValid()) {
        CFacebookManager::shared()->authorize({"publish_actions"});
        return;
    }
    refreshChecks();
}

void WindowScreenshotController::onWindowEventDisableFBSharing()
{
    // Unticking only stops this picture from going to the network; the session is left as it is.
    model().setFacebookSharing(false);
    CSettings::shared().setCheckStateFBScreenshot(false);
    refreshChecks();
}

void WindowScreenshotController::onWindowEventEnableTwitterSharing()
{
    model().setTwitterSharing(true);
    CSettings::shared().setCheckStateTWScreenshot(true);
    // Same order as for Facebook: the wish is stored first, and the marks wait for a settings
    // update if a login is needed.
    if (!CTwitterManager::shared()->isSessionValid()) {
        CTwitterManager::shared()->authorize();
        return;
    }
    refreshChecks();
}

void WindowScreenshotController::onWindowEventDisableTwitterSharing()
{
    model().setTwitterSharing(false);
    CSettings::shared().setCheckStateTWScreenshot(false);
    refreshChecks();
}

// A network that is no longer connected loses its check.
void WindowScreenshotController::onEventSettingsUpdated()
{
    // This handler only takes ticks away. A network that becomes connected keeps whatever tick was
    // stored for it, and the redraw at the end shows that.
    CSettings& settings = CSettings::shared();
    if (!settings.isTwitterConnected()) {
        model().setTwitterSharing(false);
        settings.setCheckStateTWScreenshot(false);
    }
    if (!settings.isFacebookConnected()) {
        model().setFacebookSharing(false);
        settings.setCheckStateFBScreenshot(false);
    }
    refreshChecks();
}

void WindowScreenshotController::onWindowEventSaveToDevice()
{
    // The same flag guards sharing, so saving rules out a later share from this window and the
    // other way round, until view() clears it for a new one.
    if (busy_) return;
    busy_ = true;
    onEventClose();
    // The image comes from the model, not from the view, so it does not depend on the window that
    // was just told to close.
    CDeviceInfo::shared()->saveImageToGallery(model().getScreenshotFrame());
}

// With both checks one share goes to the platform for both networks; otherwise each checked
// network gets its own post. Whatever succeeded pays its first reward, and the window closes.
void WindowScreenshotController::onWindowEventShareClick()
{
    if (busy_) return;
    busy_ = true;
    CSettings& settings = CSettings::shared();
    const engine::Image& image = model().getScreenshotFrame();
    bool facebookPosted = false;
    bool twitterPosted = false;
    // One result stands for both networks here: on success both keys are set and both rewards
    // become due, on failure neither. The achievement advances by 1, not 2, for the joint share.
    if (settings.getCheckStateTWScreenshot() && settings.getCheckStateFBScreenshot()) {
        if (CDeviceInfo::shared()->postPhoto(image, true, true)) {
            CDTMainState::setValueForKey(kFacebookPostedKey, 1);
            advanceAchievement(kScreenshotAchievement, 1);
            CDTMainState::setValueForKey(kTwitterPostedKey, 1);
            facebookPosted = twitterPosted = true;
        }
    } else {
        // At most one tick is set in this branch, since the pair was handled above. The tick is
        // tested before the post, so an unticked network is never posted to. A post to Twitter
        // alone does not advance the achievement, while one to Facebook does.
        if (settings.getCheckStateTWScreenshot() &&
            CTwitterManager::shared()->postPhoto(image, nullptr)) {
            CDTMainState::setValueForKey(kTwitterPostedKey, 1);
            twitterPosted = true;
        }
        if (settings.getCheckStateFBScreenshot() &&
            CFacebookManager::shared()->postPhoto(image, nullptr)) {
            CDTMainState::setValueForKey(kFacebookPostedKey, 1);
            advanceAchievement(kScreenshotAchievement, 1);
            facebookPosted = true;
        }
    }
    // The rewards are collected before the window is removed, because their flight starts from
    // positions inside it.
    if (WindowScreenshotView* shown = currentView()) {
        shown->collectRevenue(facebookPosted, twitterPosted);
        shown->removeWindow();
    }
}

void WindowScreenshotView::updateSocialItems()
{
    const CSettings& settings = CSettings::shared();
    // The marks follow the stored settings, not the model's sharing flags. A check that could not
    // be built has no mark and is passed over.
    if (facebook_.mark) facebook_.mark->setVisible(settings.getCheckStateFBScreenshot());
    if (twitter_.mark) twitter_.mark->setVisible(settings.getCheckStateTWScreenshot());
}

void WindowScreenshotView::showPicture(engine::Texture2D* texture)
{
    if (!texture || !picturePlace_) return;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    if (!sprite) return;
    // The former picture is removed only once its replacement exists, so a failed sprite leaves
    // the old one showing.
    if (picture_) picture_->removeFromParent();
    sprite->setFlippedY(true);
    scaleToFit(sprite, picturePlace_->getContentSize(), true);
    const Size room = picturePlace_->getContentSize();
    sprite->setPosition(room.width / 2, room.height / 2);
    picturePlace_->addChild(sprite);
    picture_ = sprite;
}

void WindowScreenshotView::collectRevenue(bool facebookPosted, bool twitterPosted)
{
    const CSettings& settings = CSettings::shared();
    // Both networks go through one rule. The facebook flag also serves as the key into
    // rewardIcons_.
    const struct
    {
        bool facebook;
        bool checked;
        bool takenBefore;
        bool posted;
        ResBundle reward;
    } networks[] = {
        {true, settings.getCheckStateFBScreenshot(), model().getIsGetFirstFBReward(),
         facebookPosted, model().getRewardFb()},
        {false, settings.getCheckStateTWScreenshot(), model().getIsGetFirstTWReward(),
         twitterPosted, model().getRewardTw()},
    };
    for (const auto& network : networks) {
        // All three conditions count. If both networks are ticked and Twitter's reward was taken
        // earlier, a successful joint share pays just Facebook's 100 crystals.
        if (!network.checked || network.takenBefore || !network.posted) continue;
        // The centre of the window is the starting point when the reward has no icon, for example
        // because its sprite failed to load; the payment itself does not depend on the icon.
        Vec2 from =
            getBackground()->convertToWorldSpace({getBackground()->getContentSize().width / 2,
                                                  getBackground()->getContentSize().height / 2});
        auto icon = rewardIcons_.find(network.facebook);
        if (icon != rewardIcons_.end()) {
            const Size size = icon->second->getContentSize();
            from = icon->second->convertToWorldSpace({size.width / 2, size.height / 2});
        }
        creditRewardFrom(network.reward, from);
    }
}

void WindowScreenshotView::addRewardIcon(engine::Node& frame, bool facebook,
                                         const Vec2& networkIcon)
{
    const bool taken = facebook ? model().getIsGetFirstFBReward() : model().getIsGetFirstTWReward();
    const int amount = crystalAmount(facebook ? model().getRewardFb() : model().getRewardTw());
    // Leaving here adds no entry to rewardIcons_, so showsRewardFor() answers false for this
    // network.
    if (taken || amount <= 0) return;
    const std::string& crystal = ManagerResources::sharedManager().getResourceAdminName(
        ManagerResources::sharedManager().getResourceID("crystal"));
    engine::Sprite* icon = engine::Sprite::create("resources/icons/" + crystal + ".png");
    if (!icon) return;
    // Under the network's icon, three quarters of the way down from it to the frame's foot.
    icon->setPosition(networkIcon.x, networkIcon.y * 0.75f);
    frame.addChild(icon, 2);
    LabelStyle style;
    style.size = 8;
    if (engine::Label* label = createLabel(utils::stringWithFormat("%d", amount), style)) {
        // Anchored at its right edge, the number grows leftwards from the icon: with the icon's
        // centre at x = 100 and a width of 20, the text ends at 90.
        label->setAnchorPoint({1, 0.5f});
        label->setPosition(icon->getPositionX() - icon->getContentSize().width / 2,
                           icon->getPositionY());
        frame.addChild(label, 2);
    }
    rewardIcons_[facebook] = icon;
}

// The question over "save" and "share", with the two networks' checks and their rewards.
bool WindowScreenshotView::build()
{
    // Created only for its height, which the frame's size and the buttons' row depend on.
    const CExtendableButton* sample =
        CExtendableButton::create(false, kButtonTypeSmall, kButtonColorGreen);
    if (!sample) return false;
    const float buttonHeight = sample->getHeight();
    // The picture's row is laid over the question's prompt: below it everything keeps its place.
    const float pictureRow = kPictureHeight + kPictureGap;
    FrameSpec look;
    // The picture's row is 84 + 4 = 88, so buttons 20 high give an inner height of 60 + 40 + 88 =
    // 188.
    look.innerSize = Size(PromptFrame::kWidth, 60 + 2 * buttonHeight + pictureRow);
    look.title = text("label_header", kGroup);
    WindowFrame* frame = addWindowFrame(*this, look);
    if (!frame) return false;
    const Size size = frame->getContentSize();
    // The prompt's own height, without the picture's row.
    const float prompt = size.height - pictureRow;

    LabelStyle style;
    style.size = 8;
    style.color = {255, 240, 100, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.box = Size(185, 35);
    if (engine::Label* main = createLabel(text("label_main", kGroup), style)) {
        main->setPosition(size.width / 2, prompt * 0.8f + pictureRow);
        frame->addChild(main, 1);
    }
    picturePlace_ = engine::Node::create();
    // The casts keep the fraction: 512 / 384 is 1.33 and the place becomes 112 by 84. Integer
    // division would give 1 and a square.
    const float shape = static_cast<float>(WindowScreenshotController::kWidth) /
                        static_cast<float>(WindowScreenshotController::kHeight);
    picturePlace_->setContentSize(Size(kPictureHeight * shape, kPictureHeight));
    picturePlace_->setAnchorPoint({0.5f, 0});
    picturePlace_->setPosition(size.width / 2, prompt * 0.5f + kCheckRowHalf + kPictureGap);
    // The place stays empty for now; the member reference lets showPicture() fill it after the
    // capture.
    frame->addChild(picturePlace_.get(), 1);

    std::vector<engine::MenuItem*> items;
    const float buttonY = frame->getInnerRect().getMinY() + buttonHeight / 2;
    const std::pair<const char*, float> buttons[] = {{"button_share", 0.75f},
                                                     {"button_save", 0.25f}};
    for (const auto& [key, x] : buttons) {
        const bool share = std::string(key) == "button_share";
        ButtonSpec button;
        button.caption = text(key, kGroup);
        button.width = PromptFrame::kButtonWidth;
        button.callback = buttonAction([this, share] {
            if (share)
                observer().onWindowEventShareClick();
            else
                observer().onWindowEventSaveToDevice();
        });
        engine::MenuItemSprite* item = createButton(button);
        // A missing button fails the whole window, while missing labels, checks or reward icons
        // are simply left out.
        if (!item) return false;
        item->setPosition(size.width * x, buttonY);
        items.push_back(item);
        (share ? share_ : save_) = item;
    }

    const Vec2 facebookAt(size.width * 0.6f, prompt / 2);
    const Vec2 twitterAt(size.width * 0.4f, prompt / 2);
    facebook_ = addSocialCheck(*frame, kFacebookIcon, facebookAt, [this](engine::MenuItem*) {
        playSound(kSoundButtonPress);
        // The press is judged by the stored tick at that moment, so it reverses the current
        // setting even if that changed after the window was built.
        if (CSettings::shared().getCheckStateFBScreenshot())
            observer().onWindowEventDisableFBSharing();
        else
            observer().onWindowEventEnableFBSharing();
    });
    twitter_ = addSocialCheck(*frame, kTwitterIcon, twitterAt, [this](engine::MenuItem*) {
        playSound(kSoundButtonPress);
        if (CSettings::shared().getCheckStateTWScreenshot())
            observer().onWindowEventDisableTwitterSharing();
        else
            observer().onWindowEventEnableTwitterSharing();
    });
    for (engine::MenuItem* item : {facebook_.item, twitter_.item})
        if (item) items.push_back(item);
    addRewardIcon(*frame, true, facebookAt);
    addRewardIcon(*frame, false, twitterAt);

    // One menu holds the two buttons and the checks, so it is created after all of them have been
    // gathered.
    engine::Menu* menu = engine::Menu::create(items);
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    frame->addChild(menu, 3);
    // Ticks kept from an earlier window show from the start.
    updateSocialItems();
    return true;
}
