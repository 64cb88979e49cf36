/*
 * Checks which social calls get through the managers to the platform, and which login results and
 * profile requests come back. Fakes installed by the fixture stand in for the Facebook and Twitter
 * bridges and write one line per recorded call into a shared list, which the tests compare in
 * order. Connection and session state are switched from outside, through the test device and
 * static flags. The managers are shared objects, so listeners living on a test's stack have to be
 * unhooked again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "online/android/SocialBridges.h"
#include "online/session/GameSession.h"
#include "online/settings/Settings.h"
#include "online/social/DelegateAdapters.h"
#include "online/social/FacebookManager.h"
#include "online/social/GPlusManager.h"
#include "online/social/TwitterManager.h"
#include "support/common/OnlineTest.h"

namespace {

// What reached the platform's side, one line a call.
std::vector<std::string> calls;

// The maker hands each instance straight to the code under test, so a test never holds one. That
// is why the session flag and the last delegate are static: they can be set and read without an
// object.
class FakeFacebook final : public IFacebook
{
public:
    void initWithSesionDelegate(const std::string&, IFBSessionDelegate*) override {}
    void authorize(const std::vector<std::string>& permissions) override
    {
        // Just the first permission is logged, which is enough for the single one the tests pass.
        calls.push_back("fb.authorize " + (permissions.empty() ? "" : permissions[0]));
    }
    void logout() override { calls.push_back("fb.logout"); }
    bool isSessionValid() override { return sessionValid; }
    using IFacebook::requestWithGraphPath;
    int requestWithGraphPath(const std::string& path, IFBRequestDelegate* delegate) override
    {
        calls.push_back("fb.request " + path);
        // Kept so that a test can see who would receive the answer; the fake itself never calls
        // the delegate.
        lastRequestDelegate = delegate;
        return 1;
    }
    void postOpenGraphAction(const FBOpenGraphActionInfo& action) override
    {
        calls.push_back("fb.openGraph " + action.actionName);
    }
    std::string getToken() override { return "token-1"; }
    void logEvent(FBEventType, CValue*) override {}
    void postPhoto(const engine::Image& image, IFBRequestDelegate*) override
    {
        // The width goes into the line to show that the image itself arrived: the 4 pixel wide
        // test photo gives "fb.photo 4".
        calls.push_back("fb.photo " + std::to_string(image.getWidth()));
    }

    static inline bool sessionValid = false;
    static inline IFBRequestDelegate* lastRequestDelegate = nullptr;
};

class FakeTwitter final : public ITwitter
{
public:
    std::string getCachedAccountIdentifier() override { return {}; }
    void initWithSessionDelegate(const std::string&, const std::string&,
                                 ITwitterSessionDelegate*) override
    {}
    void authorize() override { calls.push_back("tw.authorize"); }
    void logout() override {}
    bool isSessionValid() override { return sessionValid; }
    void doMeRequest(ITwitterRequestDelegate*) override {}
    void postMessage(const std::string& text, ITwitterRequestDelegate*) override
    {
        calls.push_back("tw.message " + text);
    }
    void postPhoto(const engine::Image&, ITwitterRequestDelegate*) override
    {
        calls.push_back("tw.photo");
    }

    // Static for the same reason as in FakeFacebook, but a separate flag, so the two networks can
    // differ.
    static inline bool sessionValid = false;
};

// Listens to both networks with one list, so the order of results across them can be checked too.
// The cancelled flag picks the word, which keeps a cancelled login apart from a failed one.
struct LoginLog final : IFBSessionDelegate, ITwitterSessionDelegate
{
    void fbDidLogin() override { heard.push_back("fb.login"); }
    void fbDidNotLogin(bool cancelled) override
    {
        heard.push_back(cancelled ? "fb.cancelled" : "fb.failed");
    }
    void fbDidLogout() override {}
    void fbSessionInvalidated() override {}
    void twDidLogin() override {}
    void twDidNotLogin(bool cancelled) override
    {
        heard.push_back(cancelled ? "tw.cancelled" : "tw.failed");
    }
    void twDidLogout() override {}
    std::vector<std::string> heard;
};

// The social managers over fakes of the platform, with a device whose connection the test sets.
class SocialTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto device = std::make_unique<TestDevice>();
        // The raw pointer is taken before ownership moves away in the next line; it stays usable
        // only as long as that device is the installed one.
        device_ = device.get();
        setDeviceFacts(std::move(device));
        // The makers are set before a test body asks for a manager, so that the bridges made from
        // then on are the fakes.
        IFacebookFactory::setMaker([] { return std::unique_ptr<IFacebook>(new FakeFacebook); });
        ITwitterFactory::setMaker([] { return std::unique_ptr<ITwitter>(new FakeTwitter); });
        calls.clear();
    }
    void setOnline(bool online)
    {
        device_->connected = online;
        // Changing the device flag is followed by a connection check with zero delay, because the
        // tests call the managers next without running a frame in between.
        CGameSession::shared()->scheduleCheckConnection(0);
    }

    ScopedDataFolder folder_;
    TestDevice* device_ = nullptr;
    engine::Image photo_;
};

} // namespace

TEST_F(SocialTest, OfflineLoginsFailAtOnceWithoutReachingThePlatform)
{
    LoginLog first, second;
    CFacebookManager* facebook = CFacebookManager::shared();
    CTwitterManager* twitter = CTwitterManager::shared();
    facebook->addSessionDelegate(&first);
    facebook->addSessionDelegate(&second);
    // Added twice on purpose: the list heard by this listener must still hold one entry.
    facebook->addSessionDelegate(&second);
    twitter->addSessionDelegate(&first);
    setOnline(false);
    facebook->authorize({"publish_actions"});
    twitter->authorize();
    // Offline, the managers answer by themselves. The listeners hear "cancelled", not "failed",
    // though no platform dialog was opened.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(first.heard, (std::vector<std::string>{"fb.cancelled", "tw.cancelled"}));
    EXPECT_EQ(second.heard, (std::vector<std::string>{"fb.cancelled"}));

    setOnline(true);
    facebook->authorize({"publish_actions"});
    twitter->authorize();
    EXPECT_EQ(calls, (std::vector<std::string>{"fb.authorize publish_actions", "tw.authorize"}));
    // Both logs are local variables, and the shared managers would otherwise keep pointers to them
    // after the test ends.
    facebook->removeSessionDelegate(&first);
    facebook->removeSessionDelegate(&second);
    twitter->removeSessionDelegate(&first);
}

// Each post needs what its network needs: Facebook a session and a connection, a tweet a
// session, a Twitter photo a connection.
TEST_F(SocialTest, PostsAreSentOnlyWhenTheirNetworkAllows)
{
    // A 4 by 4 picture at 4 bytes a pixel takes 64 bytes. The temporary vector lives until the
    // whole statement ends, so its data pointer is valid during the call.
    ASSERT_TRUE(photo_.initWithRawData(std::vector<uint8_t>(4 * 4 * 4, 255).data(), 4, 4, false));
    CFacebookManager* facebook = CFacebookManager::shared();
    CTwitterManager* twitter = CTwitterManager::shared();
    struct Case
    {
        bool online, session;
        bool facebookSent, twitterPhotoSent;
        std::vector<std::string> calls;
    };
    // Online without a session, the Twitter photo alone goes out. Offline with a session, both
    // photos are held back while the open graph action and the tweet still pass. With both, all
    // four calls arrive, in the order the loop makes them.
    const Case cases[] = {
        {true, false, false, true, {"tw.photo"}},
        {false, true, false, false, {"fb.openGraph receive", "tw.message hello"}},
        {true,
         true,
         true,
         true,
         {"fb.photo 4", "fb.openGraph receive", "tw.message hello", "tw.photo"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        setOnline(c.online);
        // Both networks get the same session state, so a case varies in just two things,
        // connection and session.
        FakeFacebook::sessionValid = c.session;
        FakeTwitter::sessionValid = c.session;
        // The result says whether the photo was passed on, and is checked apart from the recorded
        // calls so that the two cannot disagree unnoticed.
        EXPECT_EQ(facebook->postPhoto(photo_, nullptr), c.facebookSent);
        facebook->postOpenGraphAction({"achievement", "receive", "https://example.invalid/a"});
        twitter->postMessage("hello", nullptr);
        EXPECT_EQ(twitter->postPhoto(photo_, nullptr), c.twitterPhotoSent);
        EXPECT_EQ(calls, c.calls) << "online " << c.online << ", session " << c.session;
    }
}

// A fresh login asks for the player's profile, whose id and the session's token link the
// account; the manager answers unheard requests itself.
TEST_F(SocialTest, TheSettingsLinkTheProfileOfANewLogin)
{
    CSettings& settings = CSettings::shared();
    CFacebookManager* facebook = CFacebookManager::shared();
    // The test registers no listener here: the manager has to bring the login to the settings
    // itself, and the profile request "me" follows from it.
    facebook->fbDidLogin();
    EXPECT_TRUE(settings.isFacebookConnected());
    ASSERT_EQ(calls, (std::vector<std::string>{"fb.request me"}));
    EXPECT_EQ(FakeFacebook::lastRequestDelegate, static_cast<IFBRequestDelegate*>(&settings));

    facebook->requestMeInfo(nullptr);
    // With no delegate given, the manager puts itself in, so the answer still has a receiver.
    EXPECT_EQ(FakeFacebook::lastRequestDelegate, static_cast<IFBRequestDelegate*>(facebook));

    facebook->fbDidLogout();
    EXPECT_FALSE(settings.isFacebookConnected());
}

TEST_F(SocialTest, DelegateNumbersCountUpAndFailedRequestsLeaveNoEntry)
{
    LoginLog log;
    const int first = FBRequestDelegateAdapter::initRequestDelegate(CFacebookManager::shared());
    const int second = FBRequestDelegateAdapter::initRequestDelegate(CFacebookManager::shared());
    // Compared with the number before it, since earlier requests may already have moved the count.
    EXPECT_EQ(second, first + 1);
    // Here the number is absolute: the check needs this to be the first Twitter session delegate
    // numbered.
    EXPECT_EQ(CTWSessionDelegateAdapter::initSessionDelegate(&log), 1);
    EXPECT_EQ(CTWSessionDelegateAdapter::getDelegate(1), &log);
    EXPECT_EQ(CTWSessionDelegateAdapter::getDelegate(2), nullptr);
    FBRequestDelegateAdapter::removeDelegate(first);
    EXPECT_EQ(FBRequestDelegateAdapter::getDelegate(first), nullptr);

    // Without the Java side a request cannot be sent, and its number is not kept waiting.
    const size_t before = FBRequestDelegateAdapter::size();
    // The size was taken just before because the entry for the second number is still registered;
    // the check is that the failed request adds nothing to it.
    CFacebook_android bridge;
    EXPECT_EQ(bridge.requestWithGraphPath("me", CFacebookManager::shared()), -1);
    EXPECT_EQ(FBRequestDelegateAdapter::size(), before);
    EXPECT_FALSE(bridge.isSessionValid());
    EXPECT_EQ(bridge.getToken(), "");
}

TEST_F(SocialTest, TheGooglePlusSignInReachesItsOneListener)
{
    struct Listener final : IGPlusSessionDelegate
    {
        void gpDidLogin() override { ++logins; }
        void gpDidNotLogin(bool) override {}
        void gpDidLogout() override {}
        int logins = 0;
    } listener;
    CGPlusManager* plus = CGPlusManager::shared();
    plus->initWithDelegate(&listener);
    plus->gpDidLogin();
    EXPECT_EQ(listener.logins, 1);
    // Passing null unhooks the local listener. The login that follows must neither reach it nor
    // fail for want of one.
    plus->initWithDelegate(nullptr);
    plus->gpDidLogin();
    EXPECT_EQ(listener.logins, 1);
}
