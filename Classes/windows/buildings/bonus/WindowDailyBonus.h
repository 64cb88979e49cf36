#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/utils/Singleton.h"
#include "interface/windows/WindowTriple.h"
#include "online/social/SocialDelegates.h"
#include "windows/social/common/Celebration.h"

namespace engine {
class Sprite;
}

// A gift of one day of the streak, from its parameter namespace.
class DailyRewardItemInfo
{
public:
    DailyRewardItemInfo() = default;
    DailyRewardItemInfo(std::string name, const ResPack& reward)
        : name_(std::move(name)),
          reward_(reward)
    {}
    int getObjectID() const { return 0; }
    const std::string& getName() const { return name_; }
    const ResPack& getReward() const { return reward_; }

private:
    std::string name_;
    ResPack reward_;
};

// The streak (days 1 to 5), when the last gift came, the gifts of every day and the one of today.
class WindowDailyBonusModel : public WindowModel
{
public:
    static constexpr int kStreakDays = 5;

    int getCurrentDay() const { return currentDay_; }
    void setCurrentDay(int day) { currentDay_ = day; }
    int getLastBonusTime() const { return lastBonusTime_; }
    void setLastBonusTime(int time) { lastBonusTime_ = time; }
    const std::vector<int>& getSpecialItemIDs() const { return dayNumbers_; }
    const DailyRewardItemInfo* getSpecialItemInfo(int day) const;
    const ResBundle& getDailyReward() const { return dailyReward_; }
    void setDailyReward(const ResBundle& reward) { dailyReward_ = reward; }
    bool getFacebookSharing() const { return facebookSharing_; }
    void setFacebookSharing(bool on) { facebookSharing_ = on; }
    bool getTwitterSharing() const { return twitterSharing_; }
    void setTwitterSharing(bool on) { twitterSharing_ = on; }

    void clearData();
    // Reads the day's namespace "daily_bonus_0N"; a day already loaded is left as it is.
    void addDailyRewardItem(int day);

private:
    bool facebookSharing_ = false;
    bool twitterSharing_ = false;
    int currentDay_ = 0;
    int lastBonusTime_ = 0;
    std::vector<int> dayNumbers_;
    std::map<int, DailyRewardItemInfo> items_;
    ResBundle dailyReward_;
};

class WindowDailyBonusViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onEventClose() = 0;
    virtual void shareDailyBonus() = 0;
};

// The five days with their gifts, today's lit; closing it, by either button or from outside,
// credits today's gift once.
class WindowDailyBonusView
    : public WindowViewOf<WindowDailyBonusViewDelegate, WindowDailyBonusModel>
{
public:
    const std::vector<engine::Ref<engine::Node>>& getDayPlates() const { return plates_; }
    engine::MenuItem* getRewardButton() const { return rewardButton_; }
    engine::MenuItem* getCloseButton() const { return closeButton_; }

protected:
    bool build() override;
    void openAnimationBegan() override;
    void openAnimationEnded() override;
    void removeAnimationBegan() override;
    void windowWillClose() override;

private:
    engine::Node* createDayPlate(int day, const DailyRewardItemInfo& item, bool today);
    void addTopSprite(engine::Node& body);
    void addButtons(engine::Node& body);
    void collectRevenue();

    std::vector<engine::Ref<engine::Node>> plates_;
    std::map<int, engine::Ref<engine::Node>> rewardIcons_;
    engine::Ref<engine::Sprite> shine_;
    engine::MenuItem* rewardButton_ = nullptr;
    engine::MenuItem* closeButton_ = nullptr;
};

// Runs for the whole game: once a second (after the first minute) it checks whether a day has
// passed since the last gift, advances or restarts the streak, stores it and queues the window.
class WindowDailyBonusController
    : public CelebrationController<WindowDailyBonusViewDelegate, WindowDailyBonusModel,
                                   WindowDailyBonusView>,
      public ITwitterSessionDelegate,
      public IFBSessionDelegate
{
    using Base = CelebrationController<WindowDailyBonusViewDelegate, WindowDailyBonusModel,
                                       WindowDailyBonusView>;

public:
    static constexpr int kDaySeconds = 86400;
    static constexpr float kFirstCheckDelay = 60;
    static constexpr int kLoginAchievement = 25;

    static WindowDailyBonusController& sharedController()
    {
        return processWide<WindowDailyBonusController>();
    }

    // Seconds until the next gift is due; 1 once it is overdue.
    float getNextTimeBonus() const;
    WindowDailyBonusView* view();
    void update_time(float dt);
    const WindowDailyBonusModel& getModel() const { return model(); }

    void onEventClose() override;
    void shareDailyBonus() override;
    void onWindowEventEnableFBSharing();
    void onWindowEventDisableFBSharing();
    void onWindowEventEnableTwitterSharing();
    void onWindowEventDisableTwitterSharing();
    void removeAnimationEnded(CWindowView& view) override;

    // A login that ends, or never happened, turns its sharing off; this window shows no toggle
    // of its own to refresh.
    void twDidLogin() override {}
    void twDidNotLogin(bool) override { model().setTwitterSharing(false); }
    void twDidLogout() override { model().setTwitterSharing(false); }
    void fbDidLogin() override {}
    void fbDidNotLogin(bool) override { model().setFacebookSharing(false); }
    void fbDidLogout() override { model().setFacebookSharing(false); }
    void fbSessionInvalidated() override {}

private:
    WindowDailyBonusController();
    friend WindowDailyBonusController& processWide<WindowDailyBonusController>();

    void scheduleStartUpdate(float dt);
    void onApplicationWillEnterForeground();
};
