// The game services of the Java side (com/vantor/lib/GooglePlusManager) and its callbacks.

#include <jni.h>

#include "engine/base/Director.h"
#include "engine/jni/JniHelper.h"
#include "online/gameservices/GameCenterManager.h"
#include "online/identity/UIDStorage.h"
#include "online/social/GPlusManager.h"

namespace {

// JNI looks a class up by this slash-separated path, so it must match the Java package and class
// exactly. The exported functions below spell the same path with underscores, and a rename has to
// change both.
constexpr const char* kGooglePlus = "com/vantor/lib/GooglePlusManager";

// The platform's screens take the whole display, so the game pauses before one opens; a method
// the Java side lacks opens nothing, and the director is left as it was.
void callPausing(const char* method)
{
    engine::Director& director = engine::Director::shared();
    // Remembers a pause that was already in force, so that a failed call undoes only the pause
    // made here: a game paused before stays paused, a running one runs again.
    const bool wasPaused = director.isPaused();
    director.pause();
    // When the call gets through, the director is still paused as this returns; in this bridge
    // nativeOnEndLogin is what resumes it.
    if (!engine::JniHelper::callStaticVoid(kGooglePlus, method, "()V") && !wasPaused)
        director.resume();
}

} // namespace

// A Java side without the question is a real platform's, where the player can sign in.
bool CDashboard_android::canSignIn()
{
    return engine::JniHelper::callStatic(kGooglePlus, "nativeCanSignIn", "()I", 1) != 0;
}

// Falls back to 0, the opposite of canSignIn: without the Java methods the player may sign in, but
// no session counts as valid.
bool CDashboard_android::isSessionValid()
{
    return engine::JniHelper::callStatic(kGooglePlus, "nativeIsSessionValid", "()I", 0) != 0;
}

void CDashboard_android::open()
{
    callPausing("nativeOpen");
}

void CDashboard_android::initDashboard()
{
    callPausing("nativeLogin");
}

void CDashboard_android::logout()
{
    callPausing("nativeLogout");
}

void CDashboard_android::openAchivents()
{
    callPausing("nativeOpenAchievement");
}

void CDashboard_android::openLeaderBoard()
{
    callPausing("nativeOpenLeaderboard");
}

// Gives an empty string when the Java side lacks the method.
std::string CDashboard_android::getCenterID()
{
    return engine::JniHelper::callStatic(kGooglePlus, "nativeGetAccountName",
                                         "()Ljava/lang/String;", "");
}

// Sends without looking at the result; the confirmation comes back separately, through
// nativeOnSendAchievement.
void CDashboard_android::sendAchievementProgress(const std::string& id, int percent)
{
    engine::JniHelper::callStaticVoid(kGooglePlus, "nativeSendAchievementProgress",
                                      "(Ljava/lang/String;I)V", id, percent);
}

void CDashboard_android::sendLeaderboardProgress(const std::string& id, int score)
{
    engine::JniHelper::callStaticVoid(kGooglePlus, "nativeSendLeaderboardProgress",
                                      "(Ljava/lang/String;I)V", id, score);
}

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_lib_GooglePlusManager_nativeOnDidLogin(JNIEnv* env, jclass, jstring accountId)
{
    // The account id is attached before the login is announced, so that whatever gpDidLogin
    // reaches already finds it in the storage.
    CUIDStorage::shared()->attachGameCenterID(engine::JniHelper::toStdString(env, accountId));
    CGPlusManager::shared()->gpDidLogin();
}

extern "C" JNIEXPORT void JNICALL Java_com_vantor_lib_GooglePlusManager_nativeOnDidLogout(JNIEnv*,
                                                                                          jclass)
{
    CGPlusManager::shared()->gpDidLogout();
}

extern "C" JNIEXPORT void JNICALL Java_com_vantor_lib_GooglePlusManager_nativeOnEndLogin(JNIEnv*,
                                                                                         jclass)
{
    // Counterpart of the pause in callPausing. The login and logout callbacks above leave the
    // director alone, so the Java side has to call this one as well.
    engine::Director::shared().resume();
}

extern "C" JNIEXPORT void JNICALL Java_com_vantor_lib_GooglePlusManager_nativeOnSendAchievement(
    JNIEnv* env, jclass, jstring achievementId, jboolean complete, jfloat progress)
{
    CGameCenterManager::sharedManager()->onAchievementSent(
        engine::JniHelper::toStdString(env, achievementId), complete != JNI_FALSE, progress);
}
