#pragma once

#include <memory>
#include <string>

#include "core/utils/ObserverList.h"
#include "engine/base/Object.h"
#include "online/social/SocialDelegates.h"

class CBaseDataStorage;
class CValue;

// Told, at most once a frame, that a setting changed.
class ISettingsObserver
{
public:
    virtual ~ISettingsObserver() = default;
    virtual void onEventSettingsUpdated() = 0;
};

// What the player sets outside the game itself: the two volumes and the intro flag (kept in the
// user defaults), the connections to the social networks, and for each kind of social post
// whether its check mark is on (kept in "settings_social.data"). Changes reach the observers on
// the next frame, however many there were in between.
class CSettings : public engine::Object,
                  public IFBSessionDelegate,
                  public IFBRequestDelegate,
                  public ITwitterSessionDelegate,
                  public IGPlusSessionDelegate
{
public:
    static CSettings& shared();

    CSettings();
    ~CSettings() override;
    bool init() { return true; }

    virtual float getEffectsVolume() const { return effectsVolume_; }
    virtual float getMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    void setMusicVolume(float volume);

    bool getSkipIntroAllowed() const { return skipIntroAllowed_; }
    void setSkipIntroAllowed(bool allowed);

    // Writes the user-default values when one changed since the last save.
    void save();
    void loadUserDefaults();
    void updateSessionState();
    void loadSocialNetworksState();

    bool isFacebookConnected() const { return facebookConnected_; }
    bool isTwitterConnected() const { return twitterConnected_; }
    bool isGPlusConnected() const { return gplusConnected_; }
    const std::string& facebookUserName() const { return facebookUserName_; }
    const std::string& facebookUserId() const { return facebookUserId_; }

    bool getCheckStateFBLevelUp() const;
    bool getCheckStateTWLevelUp() const;
    bool getCheckStateFBScreenshot() const;
    bool getCheckStateTWScreenshot() const;
    bool getCheckStateFBAchievement(int achievementId) const;
    bool getCheckStateTWAchievement(int achievementId) const;
    void setCheckStateFBLevelUp(bool on);
    void setCheckStateTWLevelUp(bool on);
    void setCheckStateFBScreenshot(bool on);
    void setCheckStateTWScreenshot(bool on);
    void setCheckStateFBAchievement(bool on, int achievementId);
    void setCheckStateTWAchievement(bool on, int achievementId);

    void addObserver(ISettingsObserver* observer) { observers_.add(observer); }
    void removeObserver(ISettingsObserver* observer) { observers_.remove(observer); }

    // Tells the observers of the changes since the last frame.
    void update(float dt);

    // Answers of the social managers.
    void fbDidLogin() override;
    void fbDidNotLogin(bool) override {}
    void fbDidLogout() override;
    void fbSessionInvalidated() override {}
    void fbRequestOnComplete(unsigned requestId, CValue* result) override;
    void fbRequestOnFail(unsigned requestId, const std::string& error) override;
    void twDidLogin() override;
    void twDidNotLogin(bool) override {}
    void twDidLogout() override;
    void gpDidLogin() override;
    void gpDidNotLogin(bool) override {}
    void gpDidLogout() override;

    static constexpr const char* kSocialFileName = "settings_social.data";
    static constexpr float kDefaultVolume = 0.3f;

private:
    bool checkState(bool connected, const std::string& key) const;
    void setCheckState(bool on, const std::string& key);
    void changed() { changed_ = true; }

    float effectsVolume_ = kDefaultVolume;
    float musicVolume_ = kDefaultVolume;
    bool facebookConnected_ = false;
    bool twitterConnected_ = false;
    bool gplusConnected_ = false;
    bool changed_ = false;
    bool dirty_ = false;
    ObserverList<ISettingsObserver> observers_;
    bool skipIntroAllowed_ = false;
    std::unique_ptr<CBaseDataStorage> socialStore_;
    std::string facebookUserName_;
    std::string facebookUserId_;
};
