#include <gtest/gtest.h>

#include "engine/platform/UserDefaults.h"
#include "online/identity/UIDStorage.h"
#include "online/server/ServerRequestManager.h"
#include "online/server/ServerRequests.h"
#include "support/common/OnlineTest.h"

namespace {

// Requests as the server sees them, for a player whose main key is stored.
class ServerRequestsTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        engine::UserDefaults::shared().setStringForKey("main_key.value", "main-key");
        engine::UserDefaults::shared().setStringForKey("main_key.label", "label-1");
    }

    // Sends, waits for the answer and gives the body the gateway saw.
    Json::Value sent(const std::function<void(IServerRequestDelegate*)>& send,
                     std::string* path = nullptr)
    {
        RecordingReceiver receiver;
        const size_t before = gateway_.seen().size();
        send(&receiver);
        EXPECT_TRUE(pump([&] { return !receiver.heard.empty(); }));
        const auto seen = gateway_.seen();
        if (seen.size() != before + 1) return Json::Value();
        EXPECT_TRUE(seen.back().signatureValid);
        if (path) *path = seen.back().path;
        return seen.back().body;
    }
};

TEST_F(ServerRequestsTest, OptionalMembersAreLeftOutWhenEmpty)
{
    Json::Value link = sent([](auto* r) { server::linkKey("dev-2", 50, "", 0, r); });
    EXPECT_EQ(link["ukey_type"].asInt(), 500);
    EXPECT_EQ(link["ukey_value"].asString(), "main-key");
    EXPECT_EQ(link["param"]["ukey_type"].asInt(), 50);
    EXPECT_EQ(link["param"]["ukey_value"].asString(), "dev-2");
    EXPECT_FALSE(link["param"].isMember("ukey_type_prev"));
    EXPECT_FALSE(link["param"].isMember("ukey_value_prev"));

    Json::Value relink = sent([](auto* r) { server::linkKey("dev-2", 50, "dev-1", 20, r); });
    EXPECT_EQ(relink["param"]["ukey_type_prev"].asInt(), 20);
    EXPECT_EQ(relink["param"]["ukey_value_prev"].asString(), "dev-1");

    Json::Value social = sent([](auto* r) { server::linkSocialKey("tw-1", 130, r, ""); });
    EXPECT_FALSE(social["param"].isMember("access_token"));
    Json::Value withToken = sent([](auto* r) { server::linkSocialKey("fb-1", 120, r, "tok"); });
    EXPECT_EQ(withToken["param"]["access_token"].asString(), "tok");

    Json::Value trusted =
        sent([](auto* r) { server::validateTrustedKey("fb-1", 120, r, 120, ""); });
    EXPECT_EQ(trusted["ukey_type"].asInt(), 120);
    EXPECT_FALSE(trusted.isMember("param"));
    Json::Value trustedToken =
        sent([](auto* r) { server::validateTrustedKey("fb-1", 120, r, 120, "tok"); });
    EXPECT_EQ(trustedToken["param"]["access_token"].asString(), "tok");
}

TEST_F(ServerRequestsTest, TheDeviceBlockReportsSoundAsOnOrOff)
{
    device_->volume = 0.0f;
    engine::UserDefaults::shared().setFloatForKey("music_volume", 0.3f);
    engine::UserDefaults::shared().setFloatForKey("effects_volume", 0.0f);
    const Json::Value body = sent([](auto* r) { server::registerClient(r); });
    const Json::Value& param = body["param"];
    EXPECT_EQ(body["ukey_type"].asInt(), 50); // the hardware key
    EXPECT_EQ(body["ukey_value"].asString(), "vendor-0001");
    EXPECT_EQ(param["devsound"].asInt(), 20);
    EXPECT_EQ(param["appmusic"].asInt(), 10);
    EXPECT_EQ(param["appsound"].asInt(), 20);
    EXPECT_EQ(param["devpush"].asInt(), 20);
    EXPECT_EQ(param["tz"].asString(), "UTC");
    for (const char* name : {"applocale", "syslocale", "imei", "mac", "devos", "display", "devname",
                             "devmodel", "devchr", "syschr"})
        EXPECT_TRUE(param[name].isString()) << name;
}

TEST_F(ServerRequestsTest, PackagesTravelByNameWithTheirRevisionAsANumber)
{
    std::string path;
    const Json::Value body =
        sent([](auto* r) { server::downloadPackage("u_asset", 3.1, r); }, &path);
    EXPECT_TRUE(body["pack"]["drev"].isDouble());
    EXPECT_DOUBLE_EQ(body["pack"]["drev"].asDouble(), 3.1);
    EXPECT_NE(path.find("/ev:140/p.n:u_asset?uidx="), std::string::npos);

    const Json::Value logout = sent([](auto* r) { server::logout(77, 1700000000, r); });
    EXPECT_EQ(logout["param"]["asess"].asInt(), 77);
    EXPECT_EQ(logout["param"]["t_logout"].asInt(), 1700000000);
    for (const char* metric : {"am_currency_hard", "am_currency_soft", "am_metric_resource",
                               "user_level", "am_resource_rate"})
        EXPECT_TRUE(logout["param"].isMember(metric)) << metric;
    EXPECT_EQ(logout["label"].asString(), "label-1"); // the stored label signs
}

TEST_F(ServerRequestsTest, WithoutAHardwareKeyRegistrationNeverReachesTheNetwork)
{
    device_->vendor.clear();
    RecordingReceiver receiver;
    server::registerClient(&receiver);
    ASSERT_EQ(receiver.heard.size(), 1u);
    EXPECT_EQ(receiver.heard[0].response.statusCode, 400);

    // A request without a receiver still goes; its answer is dropped.
    server::reportOnline(nullptr);
    ASSERT_TRUE(pump([&] { return gateway_.count(kServerRequestReportOnline) == 1; }));
    EXPECT_EQ(receiver.heard.size(), 1u);
    EXPECT_DOUBLE_EQ(server::getTimeout(), 40.0);
}

} // namespace
