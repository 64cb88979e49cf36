/*
 * Ties the audio volumes, the intro flag and the social connections to their storage, and to the
 * observers that hear of changes. Volumes and the intro flag come from the user defaults when
 * shared() first runs and go back through save(), which dirty_ guards; check marks skip that path
 * and reach their own file as soon as they are set. The social managers call back on login and
 * logout, which moves the connection flags and, for Facebook and Twitter, links or unlinks the
 * account in CUIDStorage. changed() only raises a flag, and update() turns it into one notice.
 */
#include "online/settings/Settings.h"

#include <cstdio>

#include "core/data/DataStorage.h"
#include "core/data/Value.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/UserDefaults.h"
#include "online/identity/UIDStorage.h"
#include "online/settings/FileKeys.h"
#include "online/social/FacebookManager.h"
#include "online/social/GPlusManager.h"
#include "online/social/TwitterManager.h"

namespace {

constexpr const char* kEffectsVolume = "effects_volume";
constexpr const char* kMusicVolume = "music_volume";
constexpr const char* kSkipIntro = "skip_intro_allowed";

// Builds one key per network and achievement: "fb" and 12 give "fb_check_achievement_12". With a
// two-letter network and the longest int the text has 32 characters, so it fits the buffer; a much
// longer network name would be cut and could make two ids share a key.
std::string achievementKey(const char* network, int achievementId)
{
    char key[64];
    std::snprintf(key, sizeof key, "%s_check_achievement_%d", network, achievementId);
    return key;
}

engine::Scheduler& scheduler()
{
    return engine::Director::shared().getScheduler();
}

} // namespace

CSettings& CSettings::shared()
{
    // The object is made and loaded inside the static's initialiser, so nothing that the
    // constructor or loadUserDefaults() calls may call shared() again. The holder is never
    // deleted, which keeps the settings alive until the process ends.
    static engine::Ref<CSettings>* settings = [] {
        auto* made = new engine::Ref<CSettings>(engine::createWith<CSettings>());
        (*made)->loadUserDefaults();
        return made;
    }();
    return **settings;
}

// The connection flags stay false here; a login callback, updateSessionState() or
// loadSocialNetworksState() sets them later.
CSettings::CSettings()
    : socialStore_(std::make_unique<CBaseDataStorage>(online::socialSettingsKey(), kSocialFileName))
{
    CFacebookManager::shared()->addSessionDelegate(this);
    CTwitterManager::shared()->addSessionDelegate(this);
    CGPlusManager::shared()->initWithDelegate(this);
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0);
}

// The managers and the scheduled update hold plain pointers to this object, so each registration
// of the constructor has to be undone here.
CSettings::~CSettings()
{
    CFacebookManager::shared()->removeSessionDelegate(this);
    CTwitterManager::shared()->removeSessionDelegate(this);
    CGPlusManager::shared()->initWithDelegate(nullptr);
    scheduler().unscheduleUpdate(this);
}

// The setters ignore an unchanged value, so a stored 0.3 leaves the audio engine's own start
// volume as it is.
void CSettings::loadUserDefaults()
{
    auto& defaults = engine::UserDefaults::shared();
    // A stored volume other than the default passes through the setter, so it also marks the
    // settings dirty and the next save() writes it back.
    setEffectsVolume(defaults.getFloatForKey(kEffectsVolume, kDefaultVolume));
    setMusicVolume(defaults.getFloatForKey(kMusicVolume, kDefaultVolume));
    // Set directly, because setSkipIntroAllowed() would call save() in the middle of loading.
    skipIntroAllowed_ = defaults.getBoolForKey(kSkipIntro, false);
}

// Applies the volume at once but leaves storing it to a later save(), so a run of small changes
// costs no write for each step.
void CSettings::setEffectsVolume(float volume)
{
    if (volume == effectsVolume_) return;
    effectsVolume_ = volume;
    dirty_ = true;
    changed();
    engine::AudioEngine::shared().setEffectsVolume(volume);
}

void CSettings::setMusicVolume(float volume)
{
    if (volume == musicVolume_) return;
    musicVolume_ = volume;
    dirty_ = true;
    changed();
    engine::AudioEngine::shared().setBackgroundMusicVolume(volume);
}

void CSettings::setSkipIntroAllowed(bool allowed)
{
    if (allowed == skipIntroAllowed_) return;
    skipIntroAllowed_ = allowed;
    dirty_ = true;
    // Saves at once, and takes along any volume change still waiting, since save() writes all
    // three values.
    save();
}

void CSettings::save()
{
    if (!dirty_) return;
    dirty_ = false;
    auto& defaults = engine::UserDefaults::shared();
    defaults.setFloatForKey(kEffectsVolume, effectsVolume_);
    defaults.setFloatForKey(kMusicVolume, musicVolume_);
    defaults.setBoolForKey(kSkipIntro, skipIntroAllowed_);
    defaults.flush();
}

// Refreshes two flags without the work of a login: no profile is requested and no account is
// linked. A later fbDidLogin() or twDidLogin() then finds its flag already set and returns early,
// so the order of this call and loadSocialNetworksState() matters.
void CSettings::updateSessionState()
{
    facebookConnected_ = CFacebookManager::shared()->isSessionValid();
    twitterConnected_ = CTwitterManager::shared()->isSessionValid();
    changed();
}

// Replays the present state of each network through the same callbacks that a live login or logout
// uses, so linking and unlinking accounts happens here too.
void CSettings::loadSocialNetworksState()
{
    if (CFacebookManager::shared()->isSessionValid())
        fbDidLogin();
    else
        fbDidLogout();
    if (CTwitterManager::shared()->isSessionValid())
        twDidLogin();
    else
        twDidLogout();
    if (CGPlusManager::shared()->isSessionValid())
        gpDidLogin();
    else
        gpDidLogout();
}

// A mark that was never stored counts as on, because the default is 1. Connected with no entry
// gives true, connected with a stored 0 gives false, and disconnected gives false whatever is
// stored.
bool CSettings::checkState(bool connected, const std::string& key) const
{
    return connected && socialStore_->intForKey(key, 1) != 0;
}

// Stores the mark whether or not the network is connected; it shows again in checkState() once the
// connection is back.
void CSettings::setCheckState(bool on, const std::string& key)
{
    socialStore_->setObject(key, on ? 1 : 0);
    socialStore_->save();
}

// clang-format off
bool CSettings::getCheckStateFBLevelUp() const { return checkState(facebookConnected_, "fb_check_level_up"); }
bool CSettings::getCheckStateTWLevelUp() const { return checkState(twitterConnected_, "tw_check_level_up"); }
bool CSettings::getCheckStateFBScreenshot() const { return checkState(facebookConnected_, "fb_check_screenshot"); }
bool CSettings::getCheckStateTWScreenshot() const { return checkState(twitterConnected_, "tw_check_screenshot"); }
void CSettings::setCheckStateFBLevelUp(bool on) { setCheckState(on, "fb_check_level_up"); }
void CSettings::setCheckStateTWLevelUp(bool on) { setCheckState(on, "tw_check_level_up"); }
void CSettings::setCheckStateFBScreenshot(bool on) { setCheckState(on, "fb_check_screenshot"); }
void CSettings::setCheckStateTWScreenshot(bool on) { setCheckState(on, "tw_check_screenshot"); }
// clang-format on

bool CSettings::getCheckStateFBAchievement(int achievementId) const
{
    return checkState(facebookConnected_, achievementKey("fb", achievementId));
}

bool CSettings::getCheckStateTWAchievement(int achievementId) const
{
    return checkState(twitterConnected_, achievementKey("tw", achievementId));
}

void CSettings::setCheckStateFBAchievement(bool on, int achievementId)
{
    setCheckState(on, achievementKey("fb", achievementId));
}

void CSettings::setCheckStateTWAchievement(bool on, int achievementId)
{
    setCheckState(on, achievementKey("tw", achievementId));
}

void CSettings::update(float)
{
    if (!changed_) return;
    // Cleared before the observers run, so a setting that one of them changes during the notice
    // raises the flag again and is told on the next frame.
    changed_ = false;
    observers_.notify([](ISettingsObserver* observer) { observer->onEventSettingsUpdated(); });
}

void CSettings::fbDidLogin()
{
    // A repeated login report stops here, so the profile is requested once per connection.
    if (facebookConnected_) return;
    facebookConnected_ = true;
    changed();
    CFacebookManager::shared()->requestMeInfo(this);
}

// The player's own profile: its id links the Facebook account to the player.
void CSettings::fbRequestOnComplete(unsigned, CValue* result)
{
    CValueDictionary* profile = result ? result->toDictionary() : nullptr;
    CValue* id = profile ? profile->objectForKey("id") : nullptr;
    // A null result, one that is not a dictionary, or one without an id leaves the stored name, id
    // and link as they were. A missing name alone does not stop the linking.
    if (!id) return;
    if (CValue* name = profile->objectForKey("name")) facebookUserName_ = name->toString();
    facebookUserId_ = id->toString();
    CUIDStorage::shared()->attachFacebookID(facebookUserId_,
                                            CFacebookManager::shared()->getToken());
}

// Drops the account link only; the network still counts as connected.
void CSettings::fbRequestOnFail(unsigned, const std::string&)
{
    CUIDStorage::shared()->resetFacebookID();
}

void CSettings::fbDidLogout()
{
    // Comes before the early return, so that a logout reported while the flag is already false, as
    // loadSocialNetworksState() does at a start without a session, still clears the link.
    CUIDStorage::shared()->resetFacebookID();
    if (!facebookConnected_) return;
    facebookConnected_ = false;
    changed();
}

void CSettings::twDidLogin()
{
    if (twitterConnected_) return;
    twitterConnected_ = true;
    changed();
    // Unlike Facebook, no request is needed: the identifier is read from the platform's cache
    // within the callback.
    CUIDStorage::shared()->attachTwitterID(CTwitterManager::shared()->getIdentifier());
}

void CSettings::twDidLogout()
{
    CUIDStorage::shared()->resetTwitterID();
    if (!twitterConnected_) return;
    twitterConnected_ = false;
    changed();
}

// Only the flag follows this network; CUIDStorage is not involved.
void CSettings::gpDidLogin()
{
    if (gplusConnected_) return;
    gplusConnected_ = true;
    changed();
}

void CSettings::gpDidLogout()
{
    if (!gplusConnected_) return;
    gplusConnected_ = false;
    changed();
}
