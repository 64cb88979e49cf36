/*
 * Drives the shared settings object through volume changes, saves, network logins and profile
 * answers, then checks the audio engine, the user defaults and the social file. A volume change
 * waits for a frame before observers hear of it, and for save() before it reaches the defaults.
 * Check marks go to the social file instead, and reading one also depends on whether its network
 * is connected.
 */
#include <gtest/gtest.h>

#include "core/data/DataStorage.h"
#include "core/data/Value.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefaults.h"
#include "online/settings/FileKeys.h"
#include "online/settings/Settings.h"
#include "support/common/OnlineTest.h"

namespace {

struct CountingObserver final : ISettingsObserver
{
    void onEventSettingsUpdated() override { ++told; }
    int told = 0;
};

class SettingsTest : public OnlineTest
{
protected:
    // What the social file holds on disk, read back through a store of its own.
    static int stored(const std::string& key)
    {
        // A missing key reads as -1, so a stored "off" (0) can be told from a mark that was never
        // written.
        CBaseDataStorage file(online::socialSettingsKey(), CSettings::kSocialFileName);
        return file.intForKey(key, -1);
    }
};

TEST_F(SettingsTest, ChangesReachEachObserverOncePerFrame)
{
    CSettings& settings = CSettings::shared();
    CountingObserver first, second;
    settings.addObserver(&first);
    // Registering the same observer twice must not double its notices, and a null one must do no
    // harm when the frame tells them all.
    settings.addObserver(&first);
    settings.addObserver(&second);
    settings.addObserver(nullptr);
    frame();
    // The frame before this lets any change still pending be told, so the counts below start from
    // the three setter calls alone.
    first.told = second.told = 0;

    settings.setMusicVolume(0.5f);
    settings.setEffectsVolume(0.7f);
    settings.setMusicVolume(0.1f);
    frame();
    // The second frame has nothing new to tell; a change flag left standing would raise the counts
    // to 2.
    frame();
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getEffectsVolume(), 0.7f);

    settings.removeObserver(&second);
    settings.setMusicVolume(0.1f); // unchanged: neither dirty nor told
    frame();
    EXPECT_EQ(first.told, 1);
    // The observers live on this test's stack while the settings are shared, so both must be
    // unhooked before the test returns.
    settings.removeObserver(&first);
}

TEST_F(SettingsTest, SaveWritesOnlyWhatChangedAndLoadsItBack)
{
    auto& defaults = engine::UserDefaults::shared();
    CSettings& settings = CSettings::shared();
    EXPECT_FLOAT_EQ(settings.getMusicVolume(), 0.3f);
    settings.save();
    EXPECT_FALSE(defaults.hasKey("music_volume"));

    // Setting the value already held leaves nothing to save, so the key stays absent.
    settings.setMusicVolume(0.3f);
    settings.save();
    EXPECT_FALSE(defaults.hasKey("music_volume"));

    settings.setMusicVolume(0.8f);
    settings.save();
    EXPECT_FLOAT_EQ(defaults.getFloatForKey("music_volume", 0), 0.8f);
    // One changed volume makes save() write both: effects was never touched, yet its 0.3 is now
    // stored.
    EXPECT_FLOAT_EQ(defaults.getFloatForKey("effects_volume", 0), 0.3f);

    // The intro flag is saved at once.
    settings.setSkipIntroAllowed(true);
    EXPECT_TRUE(defaults.getBoolForKey("skip_intro_allowed", false));

    // Zero is a real stored volume and must not be taken for a missing key, which would leave 0.3
    // in place.
    defaults.setFloatForKey("effects_volume", 0.0f);
    settings.loadUserDefaults();
    EXPECT_FLOAT_EQ(settings.getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getEffectsVolume(), 0.0f);
}

TEST_F(SettingsTest, CheckMarksReadOffUntilTheirNetworkConnects)
{
    CSettings& settings = CSettings::shared();
    settings.setCheckStateFBLevelUp(true);
    // The mark set above is kept but hidden; it shows as true once Facebook logs in below.
    EXPECT_FALSE(settings.getCheckStateFBLevelUp());
    EXPECT_FALSE(settings.getCheckStateFBAchievement(3));

    settings.fbDidLogin();
    EXPECT_TRUE(settings.isFacebookConnected());
    EXPECT_TRUE(settings.getCheckStateFBLevelUp());
    EXPECT_TRUE(settings.getCheckStateFBScreenshot()); // never stored
    EXPECT_FALSE(settings.getCheckStateTWLevelUp());   // Twitter still off

    settings.setCheckStateFBAchievement(false, 12);
    // The achievement number ends the key, so switching off 12 leaves 13 at its default of on.
    EXPECT_EQ(stored("fb_check_achievement_12"), 0);
    EXPECT_FALSE(settings.getCheckStateFBAchievement(12));
    EXPECT_TRUE(settings.getCheckStateFBAchievement(13));

    settings.twDidLogin();
    settings.setCheckStateTWScreenshot(false);
    EXPECT_FALSE(settings.getCheckStateTWScreenshot());
    EXPECT_EQ(stored("tw_check_screenshot"), 0);

    settings.fbDidLogout();
    EXPECT_FALSE(settings.getCheckStateFBScreenshot());
}

TEST_F(SettingsTest, ProfileWithoutIdLinksNothing)
{
    CSettings& settings = CSettings::shared();
    engine::Ref<CValue> nameless = CValue::ValueFromDictionary({{"name", "Mara"}});
    settings.fbRequestOnComplete(1, nameless);
    // The name is dropped together with the missing id, so a half-filled profile is never shown as
    // linked.
    EXPECT_EQ(settings.facebookUserName(), "");

    engine::Ref<CValue> profile = CValue::ValueFromDictionary({{"name", "Mara"}, {"id", "4711"}});
    settings.fbRequestOnComplete(1, profile);
    EXPECT_EQ(settings.facebookUserName(), "Mara");
    EXPECT_EQ(settings.facebookUserId(), "4711");
    // An answer without data must leave the earlier link as it was.
    settings.fbRequestOnComplete(1, nullptr);
    EXPECT_EQ(settings.facebookUserId(), "4711");
}

} // namespace
