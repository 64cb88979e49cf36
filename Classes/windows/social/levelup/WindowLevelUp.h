#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/tables/objects/ObjectTypes.h"
#include "core/utils/Singleton.h"
#include "interface/windows/WindowTriple.h"
#include "online/social/SocialDelegates.h"
#include "windows/social/common/Celebration.h"
#include "windows/social/common/SocialCheck.h"

namespace engine {
class Sprite;
}

// The congratulation on a new experience level: the objects it unlocks, a fixed reward paid as
// the window closes, and whether to tell the social networks.
class WindowLevelUpModel : public WindowModel
{
public:
    // One object the level unlocks, as its plate shows it.
    class SpecialItemInfo
    {
    public:
        SpecialItemInfo(int objectId, std::string adminName, std::string name)
            : objectId_(objectId),
              adminName_(std::move(adminName)),
              name_(std::move(name))
        {}
        int getObjectID() const { return objectId_; }
        const std::string& getAdminName() const { return adminName_; }
        const std::string& getName() const { return name_; }
        const ResPack& getPrice() const { return price_; }
        void setPrice(const ResPack& price) { price_ = price; }

    private:
        int objectId_;
        std::string adminName_;
        std::string name_;
        ResPack price_;
    };

    int getLevelXP() const { return level_; }
    void setLevelXP(int level) { level_ = level; }
    bool getFacebookSharing() const { return facebookSharing_; }
    void setFacebookSharing(bool on) { facebookSharing_ = on; }
    bool getTwitterSharing() const { return twitterSharing_; }
    void setTwitterSharing(bool on) { twitterSharing_ = on; }

    const std::vector<int>& getSpecialItemIDs() const { return itemIds_; }
    const SpecialItemInfo* getSpecialItemInfo(int objectId) const;
    // Takes the object's names from its design record; an unknown object or one already held is
    // left out.
    void addSpecialItem(int objectId);
    void setSpecialItemPrice(int objectId, const ResPack& price);

    const ResBundle& getLevelReward() const { return reward_; }
    void setLevelReward(const ResBundle& reward) { reward_ = reward; }
    void clearData();

private:
    int level_ = 0;
    bool facebookSharing_ = false;
    bool twitterSharing_ = false;
    std::vector<int> itemIds_;
    std::map<int, SpecialItemInfo> items_;
    ResBundle reward_;
};

class WindowLevelUpViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onEventClose() = 0;
    virtual void onWindowEventEnableFBSharing() = 0;
    virtual void onWindowEventDisableFBSharing() = 0;
    virtual void onWindowEventEnableTwitterSharing() = 0;
    virtual void onWindowEventDisableTwitterSharing() = 0;
    virtual void shareNewLevel() = 0;
};

// The level's number over a picture, up to four unlocked objects that pop in one by one, the
// reward row and the sharing checks. It keeps its own level and reward, so that a second level
// reached while it is on screen cannot change what this one pays or stores.
class WindowLevelUpView : public WindowViewOf<WindowLevelUpViewDelegate, WindowLevelUpModel>
{
public:
    static constexpr int kMaxPlates = 4;

    int getLevel() const { return level_; }
    const std::vector<engine::Ref<engine::Node>>& getPlates() const { return plates_; }
    engine::MenuItem* getRewardButton() const { return rewardButton_; }
    engine::MenuItem* getFacebookItem() const { return facebook_.item; }
    engine::MenuItem* getTwitterItem() const { return twitter_.item; }
    // Shows each check mark while its stored check is on.
    void updateSocialItems();

protected:
    bool build() override;
    void openAnimationBegan() override;
    void openAnimationEnded() override;
    void removeAnimationBegan() override;
    void removeAnimationEnded() override;
    void windowWillClose() override;

private:
    void addTopPart(engine::Node& body, bool withItems);
    void addItemPlates(engine::Node& body);
    void addRewardRow(engine::Node& bottom);
    void addControls(engine::Node& body);
    engine::Node* fillSpecialPlate(const WindowLevelUpModel::SpecialItemInfo& item);

    int level_ = 0;
    ResBundle reward_;
    std::vector<engine::Ref<engine::Node>> plates_;
    std::map<int, engine::Ref<engine::Node>> rewardIcons_;
    engine::Ref<engine::Sprite> shine_;
    engine::MenuItem* rewardButton_ = nullptr;
    SocialCheck facebook_;
    SocialCheck twitter_;
};

// Builds one level-up window at a time. Levels reached while a window is waiting, open or closing
// wait in line, and each gets its own window once the one before has closed.
class WindowLevelUpController : public CelebrationController<WindowLevelUpViewDelegate,
                                                             WindowLevelUpModel, WindowLevelUpView>,
                                public IFBSessionDelegate,
                                public ITwitterSessionDelegate
{
    using Base =
        CelebrationController<WindowLevelUpViewDelegate, WindowLevelUpModel, WindowLevelUpView>;

public:
    static WindowLevelUpController& sharedController()
    {
        return processWide<WindowLevelUpController>();
    }

    // The window for the level, or null when another level's window is still under way; that
    // level then gets its window, queued, as soon as the earlier one has closed.
    WindowLevelUpView* view(int level);
    const std::deque<int>& getPendingLevels() const { return pending_; }
    const WindowLevelUpModel& getModel() const { return model(); }

    void onWindowEventEnableFBSharing() override;
    void onWindowEventDisableFBSharing() override;
    void onWindowEventEnableTwitterSharing() override;
    void onWindowEventDisableTwitterSharing() override;
    void shareNewLevel() override;

    void fbDidLogin() override;
    void fbDidNotLogin(bool cancelled) override;
    void fbDidLogout() override;
    void fbSessionInvalidated() override {}
    void twDidLogin() override;
    void twDidNotLogin(bool cancelled) override;
    void twDidLogout() override;

    void removeAnimationEnded(CWindowView& view) override;

    // The kinds of object a new level announces.
    static bool isAnnouncedKind(kObjectType type);

private:
    WindowLevelUpController();
    friend WindowLevelUpController& processWide<WindowLevelUpController>();

    WindowLevelUpView* buildFor(int level);
    void refreshChecks();
    void loginEnded(bool facebook);

    std::deque<int> pending_;
};
