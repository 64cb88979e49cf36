#pragma once

#include <map>
#include <string>

#include "core/data/ResBundle.h"
#include "core/utils/Singleton.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "interface/windows/WindowTriple.h"
#include "online/settings/Settings.h"
#include "windows/social/common/SocialCheck.h"

// One picture of the island and what sharing it pays: the first post to each network earns
// crystals once per player.
class WindowScreenshotModel : public WindowModel
{
public:
    bool getIsGetFirstFBReward() const { return firstFacebookTaken_; }
    void setIsGetFirstFBReward(bool taken) { firstFacebookTaken_ = taken; }
    bool getIsGetFirstTWReward() const { return firstTwitterTaken_; }
    void setIsGetFirstTWReward(bool taken) { firstTwitterTaken_ = taken; }
    ResBundle getRewardFb() const { return facebookReward_; }
    void setRewardFb(const ResBundle& reward) { facebookReward_ = reward; }
    ResBundle getRewardTw() const { return twitterReward_; }
    void setRewardTw(const ResBundle& reward) { twitterReward_ = reward; }
    const engine::Image& getScreenshotFrame() const { return image_; }
    void setScreenshotFrame(engine::Image image) { image_ = std::move(image); }
    const std::string& getFilePath() const { return filePath_; }
    void setFilePath(const std::string& path) { filePath_ = path; }
    const std::string& getFileName() const { return fileName_; }
    void setFileName(const std::string& name) { fileName_ = name; }
    bool getFacebookSharing() const { return facebookSharing_; }
    void setFacebookSharing(bool on) { facebookSharing_ = on; }
    bool getTwitterSharing() const { return twitterSharing_; }
    void setTwitterSharing(bool on) { twitterSharing_ = on; }

private:
    bool firstFacebookTaken_ = false;
    bool firstTwitterTaken_ = false;
    ResBundle facebookReward_;
    ResBundle twitterReward_;
    engine::Image image_;
    std::string filePath_;
    std::string fileName_;
    bool facebookSharing_ = false;
    bool twitterSharing_ = false;
};

class WindowScreenshotViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventDisableFBSharing() = 0;
    virtual void onWindowEventEnableFBSharing() = 0;
    virtual void onWindowEventDisableTwitterSharing() = 0;
    virtual void onWindowEventEnableTwitterSharing() = 0;
    virtual void onWindowEventShareClick() = 0;
    virtual void onWindowEventSaveToDevice() = 0;
    virtual void onEventClose() = 0;
};

// Shows the picture just taken, small, and offers to share it or to keep it in the gallery. Beside
// each network's check stands the crystals its first post still pays.
class WindowScreenshotView
    : public WindowViewOf<WindowScreenshotViewDelegate, WindowScreenshotModel>
{
public:
    void updateSocialItems();
    // The picture appears in its place once the capture, a frame after the window is built, has
    // drawn it; the texture holds its rows from the bottom, as a render target's does.
    void showPicture(engine::Texture2D* picture);
    engine::Node* getPicture() const { return picture_.get(); }
    // Pays each first-post reward that the share has earned, flying from its icon.
    void collectRevenue(bool facebookPosted, bool twitterPosted);

    engine::MenuItem* getShareButton() const { return share_; }
    engine::MenuItem* getSaveButton() const { return save_; }
    const SocialCheck& getFacebookCheck() const { return facebook_; }
    const SocialCheck& getTwitterCheck() const { return twitter_; }
    bool showsRewardFor(bool facebook) const { return rewardIcons_.count(facebook) != 0; }

protected:
    bool build() override;

private:
    void addRewardIcon(engine::Node& frame, bool facebook, const engine::Vec2& networkIcon);

    engine::MenuItem* share_ = nullptr;
    engine::MenuItem* save_ = nullptr;
    SocialCheck facebook_;
    SocialCheck twitter_;
    std::map<bool, engine::Ref<engine::Node>> rewardIcons_; // by "is Facebook"
    engine::Ref<engine::Node> picturePlace_;
    engine::Ref<engine::Node> picture_;
};

// Takes a picture of the island as it was last drawn (without the floating icons), framed as a
// photo with the game's caption, and hands it to the platform to share or to keep. The first
// successful post to each network pays its crystals.
class WindowScreenshotController
    : public WindowController<WindowScreenshotViewDelegate, WindowScreenshotModel,
                              WindowScreenshotView>,
      public ISettingsObserver
{
public:
    static WindowScreenshotController& sharedController()
    {
        return processWide<WindowScreenshotController>();
    }

    // Hides the floating icons and arms the capture for the end of the next frame drawn.
    WindowScreenshotView* view();

    void onWindowEventDisableFBSharing() override;
    void onWindowEventEnableFBSharing() override;
    void onWindowEventDisableTwitterSharing() override;
    void onWindowEventEnableTwitterSharing() override;
    // A window shares or saves once: a second press does nothing.
    void onWindowEventShareClick() override;
    void onWindowEventSaveToDevice() override;
    void onEventSettingsUpdated() override;

    // Draws the picture now: 512 by 384 pixels of the island's last frame under the photo frame.
    void makeScreenshot();
    bool isCaptureArmed() const { return armed_; }
    const WindowScreenshotModel& getModel() const { return model(); }
    bool isBusy() const { return busy_; }

    static constexpr int kScreenshotAchievement = 29;
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 384;

private:
    WindowScreenshotController();
    friend WindowScreenshotController& processWide<WindowScreenshotController>();

    void listenerStartScreenshoot();
    void refreshChecks();

    bool busy_ = false;
    bool armed_ = false;
};
