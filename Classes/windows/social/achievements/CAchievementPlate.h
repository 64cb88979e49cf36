#pragma once

#include <vector>

#include "core/data/ResBundle.h"
#include "engine/scene/Node.h"
#include "windows/social/common/SocialCheck.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class ProgressTimer;
class Sprite;
} // namespace engine

class CAchievement;
class CAchievementPlate;

class IAchievementPlateDelegate
{
public:
    virtual ~IAchievementPlateDelegate() = default;
    virtual void onEventEnableFacebookPost(CAchievementPlate* plate) = 0;
    virtual void onEventEnableTwitterPost(CAchievementPlate* plate) = 0;
    virtual void onEventDisableFacebookPost(CAchievementPlate* plate) = 0;
    virtual void onEventDisableTwitterPost(CAchievementPlate* plate) = 0;
    virtual void onEventRewardItemRemoved(int achievementId) = 0;
};

// One achievement in the list: its name and current stage, the progress toward the stage's
// target or, once the stage is reached, the button that collects its crystals, the medals of the
// stages already earned, and the checks that also post the success.
class CAchievementPlate : public engine::Node
{
public:
    static CAchievementPlate* create(IAchievementPlateDelegate* delegate, int achievementId);
    using Node::init;
    bool init(IAchievementPlateDelegate* delegate, int achievementId);

    int getAchievementID() const { return achievementId_; }
    int getFbCheck() const { return facebookCheck_; }
    void setFbCheck(int check) { facebookCheck_ = check; }
    int getTwCheck() const { return twitterCheck_; }
    void setTwCheck(int check) { twitterCheck_ = check; }
    // Shows each check mark exactly while its check is on.
    void updateSocialItems();

    // Leaves the list without stopping what the plate runs.
    void removeFromParent(bool cleanup = true) override;

    engine::MenuItem* getRewardItem() const { return rewardItem_; }
    const SocialCheck& getFacebookItem() const { return facebook_; }
    const SocialCheck& getTwitterItem() const { return twitter_; }
    const ResPack& getPendingReward() const { return reward_; }
    engine::Node* getProgressNode() const { return progressNode_; }
    engine::Label* getProgressLabel() const { return progressLabel_; }
    const std::vector<engine::Ref<engine::Sprite>>& getMedals() const { return medals_; }

    static constexpr float kWidth = 388;
    static constexpr float kHeight = 82.5f;

private:
    void addBody(const CAchievement& achievement, bool ready);
    void addProgress(float left, float top);
    void addRewardButton(float left, float centreY, bool ready);
    void addRewardRow(float left, float centreY, bool done);
    void addMedals(const CAchievement& achievement, float top, bool ready);
    void addSocial(bool ready);

    void onRewardItemPressed();
    void onFacebookItemPressed();
    void onTwitterItemPressed();
    void postNewAchievementToFacebook() const;
    void postNewAchievementToTwitter() const;
    // Shows the achievement as it stands after a collection.
    void updateAchievementPlate(bool animated);
    void showProgress(int count, int target);
    void crossFade(engine::Label* label, const std::string& text, float fadeIn);

    IAchievementPlateDelegate* delegate_ = nullptr;
    int achievementId_ = 0;
    int facebookCheck_ = 0;
    int twitterCheck_ = 0;
    ResPack reward_;
    engine::Node* progressNode_ = nullptr;
    engine::Label* progressLabel_ = nullptr;
    engine::ProgressTimer* progressBar_ = nullptr;
    float progressBarWidth_ = 0;
    engine::Label* stageLabel_ = nullptr;
    engine::Label* crystalLabel_ = nullptr;
    engine::Label* rewardLabel_ = nullptr;
    engine::Sprite* crystalIcon_ = nullptr;
    engine::MenuItem* rewardItem_ = nullptr;
    engine::Menu* menu_ = nullptr;
    SocialCheck facebook_;
    SocialCheck twitter_;
    engine::Node* socialNode_ = nullptr;
    std::vector<engine::Ref<engine::Sprite>> medals_;
};
