// The bridges to the services of the Java side, against the desktop's own Java classes run as
// --sandbox runs them: each call crosses to Java, and each answer comes back on a later frame
// through the frame queue to the native callback of its name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/data/Value.h"
#include "engine/base/Director.h"
#include "engine/jni/JniHelper.h"
#include "host/native/JavaRuntime.h"
#include "online/android/DeviceInfo.h"
#include "online/gameservices/GameCenterManager.h"
#include "online/push/PushNotificationManager.h"
#include "online/session/GameSession.h"
#include "online/social/DelegateAdapters.h"
#include "online/social/FacebookManager.h"
#include "online/social/TwitterManager.h"
#include "online/zellop/ZellopManager.h"
#include "support/common/DataFolder.h"

extern "C" JNIEXPORT void JNICALL Java_com_vantor_facebook_FBDialogDelegate_nativeFbDidComplete(
    JNIEnv* env, jclass, jobjectArray keysAndValues, jint dialog);

namespace {

struct Heard final : IFBSessionDelegate,
                     IFBRequestDelegate,
                     ITwitterSessionDelegate,
                     IFBDialogDelegate,
                     IZellopMobileDelegate
{
    void fbDidLogin() override { lines.push_back("fb.login"); }
    void fbDidNotLogin(bool cancelled) override
    {
        lines.push_back(cancelled ? "fb.cancelled" : "fb.failed");
    }
    void fbDidLogout() override { lines.push_back("fb.logout"); }
    void fbSessionInvalidated() override {}
    void fbRequestOnComplete(unsigned, CValue* result) override
    {
        CValueDictionary* profile = result ? result->toDictionary() : nullptr;
        CValue* id = profile ? profile->objectForKey("id") : nullptr;
        lines.push_back("fb.profile " + (id ? id->toString() : std::string("?")));
    }
    void fbRequestOnFail(unsigned, const std::string& error) override
    {
        lines.push_back("fb.requestFailed " + error);
    }
    void twDidLogin() override { lines.push_back("tw.login"); }
    void twDidNotLogin(bool) override { lines.push_back("tw.failed"); }
    void twDidLogout() override {}
    void fbDidComplete(const std::map<std::string, std::string>& values, FBPostType) override
    {
        for (const auto& [key, value] : values) lines.push_back("dialog " + key + "=" + value);
    }
    void fbDialogOnCancel(FBPostType) override {}
    void fbDialogOnFail(const std::string&, FBPostType) override {}
    void onReceiveMessage(const std::string& text, int amount) override
    {
        lines.push_back("zellop " + text + " " + std::to_string(amount));
    }
    std::vector<std::string> lines;
};

class ServiceBridges : public testing::Test
{
protected:
    void SetUp() override
    {
        host::JavaRuntime::Settings settings;
        settings.classPath = CORVANE_BUILD_DIR "/java/corvane.jar";
        settings.checkJni = true;
        settings.properties = {"corvane.library=" CORVANE_BUILD_DIR "/libcorvane.so",
                               "corvane.sandbox=true", "corvane.dataDir=" + folder_.path()};
        std::string error;
        java_ = host::JavaRuntime::start(settings, error);
        ASSERT_TRUE(java_) << error;
        // Loading the renderer class loads the library, whose natives the callbacks reach.
        ASSERT_TRUE(java_->findClass("com/vantor/lib/CorvaneRenderer"));
        queue_ = java_->findClass("com/vantor/lib/FrameQueue");
        ASSERT_TRUE(queue_);
        if (!engine::JniHelper::getJavaVM()) engine::JniHelper::setJavaVM(java_->vm());
        online::installDeviceFacts();
        CGameSession::shared()->scheduleCheckConnection(0); // the device says it is online
    }

    // Runs frames of the frame queue only, as the host does before each frame.
    void frames(int count)
    {
        JNIEnv* env = java_->env();
        jmethodID drain = env->GetStaticMethodID(queue_, "drain", "()V");
        ASSERT_TRUE(drain);
        for (int i = 0; i < count; ++i) {
            env->CallStaticVoidMethod(queue_, drain);
            ASSERT_FALSE(java_->takeException());
        }
    }

    ScopedDataFolder folder_;
    std::unique_ptr<host::JavaRuntime> java_;
    jclass queue_ = nullptr;
    Heard heard_;
};

} // namespace

TEST_F(ServiceBridges, SocialLoginsAndTheProfileComeBackToTheirDelegates)
{
    CFacebookManager* facebook = CFacebookManager::shared();
    CTwitterManager* twitter = CTwitterManager::shared();
    facebook->addSessionDelegate(&heard_);
    twitter->addSessionDelegate(&heard_);
    facebook->requestMeInfo(&heard_); // not logged in yet
    facebook->authorize({"publish_actions"});
    twitter->authorize();
    EXPECT_TRUE(heard_.lines.empty()); // never inside the call
    frames(40);
    EXPECT_EQ(heard_.lines,
              (std::vector<std::string>{"fb.requestFailed not available", "fb.login", "tw.login"}));
    EXPECT_TRUE(facebook->isSessionValid());
    EXPECT_EQ(facebook->getToken(), "sandbox-token");

    heard_.lines.clear();
    facebook->requestMeInfo(&heard_);
    frames(40);
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"fb.profile 100000001"}));
    facebook->logout();
    frames(2);
    EXPECT_EQ(heard_.lines.back(), "fb.logout");
    facebook->removeSessionDelegate(&heard_);
    twitter->removeSessionDelegate(&heard_);
}

// Keys and values come as one array; the first of two equal keys wins.
TEST_F(ServiceBridges, ADialogsValuesKeepTheFirstOfEqualKeys)
{
    JNIEnv* env = java_->env();
    jclass text = env->FindClass("java/lang/String");
    jobjectArray values = env->NewObjectArray(4, text, nullptr);
    const char* items[] = {"a", "1", "a", "2"};
    for (int i = 0; i < 4; ++i) {
        jstring item = env->NewStringUTF(items[i]);
        env->SetObjectArrayElement(values, i, item);
        env->DeleteLocalRef(item);
    }
    const int dialog = FBDialogDelegateAdapter::initDialogDelegate(&heard_);
    Java_com_vantor_facebook_FBDialogDelegate_nativeFbDidComplete(env, nullptr, values, dialog);
    Java_com_vantor_facebook_FBDialogDelegate_nativeFbDidComplete(env, nullptr, values, dialog);
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"dialog a=1"}));
    env->DeleteLocalRef(values);
    env->DeleteLocalRef(text);
}

// The sign-in pauses the game until the Java side lets it go; the queue then goes out, and the
// platform's confirmation is kept.
TEST_F(ServiceBridges, GameServicesSignInPausesAndConfirmsAchievements)
{
    CGameCenterManager* services = CGameCenterManager::sharedManager();
    services->addAchivent("ach_first_ship", 100);
    services->login();
    EXPECT_TRUE(engine::Director::shared().isPaused());
    frames(40);
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_TRUE(services->isSessionValid());
    EXPECT_EQ(services->getCenterID(), "sandbox.player");
    services->trySend();
    EXPECT_TRUE(services->queue().empty());
    frames(40);
    EXPECT_TRUE(services->isAchiventComplete("ach_first_ship"));

    services->openLeaderBoard();
    EXPECT_TRUE(engine::Director::shared().isPaused());
    frames(1);
    EXPECT_FALSE(engine::Director::shared().isPaused());
}

TEST_F(ServiceBridges, LocalNotificationsAndTheSupportCentreReachJava)
{
    jclass push = java_->findClass("com/vantor/lib/PushHelper");
    ASSERT_TRUE(push);
    JNIEnv* env = java_->env();
    jmethodID scheduled = env->GetStaticMethodID(push, "scheduled", "()[Ljava/lang/String;");
    auto count = [&] {
        auto list = static_cast<jobjectArray>(env->CallStaticObjectMethod(push, scheduled));
        const jsize size = env->GetArrayLength(list);
        env->DeleteLocalRef(list);
        return size;
    };
    CPushNotificationHelper_android helper;
    engine::Ref<CPushNotification> notification = [] {
        SPushData data;
        data.setMessage("The harvest is in.");
        data.setScheduleTime(600);
        return engine::Ref<CPushNotification>(CPushNotification::create(data));
    }();
    helper.registrationPushNotification(notification.get());
    helper.registrationPushNotification(notification.get());
    EXPECT_EQ(count(), 2);
    helper.unregistrationAllPushNotification();
    EXPECT_EQ(count(), 0);

    CZellopMobile_android zellop;
    zellop.init(&heard_, "", "", "1.0.0", "", "com.vantor.corvane", 3, "0");
    zellop.showVTCenter();
    frames(40);
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"zellop crystal 5"}));
}
