#include <chrono>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/platform/UserDefaults.h"
#include "online/identity/UIDStorage.h"
#include "online/server/ServerRequestManager.h"
#include "online/server/ServerRequests.h"
#include "online/server/ServerSettings.h"
#include "support/common/OnlineTest.h"

namespace {

struct RecordingAuthorization final : IAuthorizationDelegate
{
    void authorizationDone(const std::string& key) override
    {
        ++calls;
        mainKey = key;
        done = true;
    }
    void authorizationFailed() override { ++calls; }
    int calls = 0;
    bool done = false;
    std::string mainKey;
};

Json::Value account(const std::string& original, const std::string& label, const std::string& key)
{
    Json::Value entry;
    entry["ukey_value_orig"] = original;
    entry["label"] = label;
    entry["ukey_value"] = key;
    return entry;
}

Json::Value issued(const std::string& key, const std::string& label, int index)
{
    Json::Value answer;
    answer["main_ukey"]["ukey_value"] = key;
    answer["main_ukey"]["label"] = label;
    answer["uidx"] = index;
    return answer;
}

class IdentityTest : public OnlineTest
{
protected:
    void TearDown() override
    {
        CUIDStorage::destroyInstance();
        OnlineTest::TearDown();
    }

    // The keys a previous run left behind.
    static void stored(const std::string& mainKey, const std::string& hardwareKey, int type)
    {
        auto& defaults = engine::UserDefaults::shared();
        defaults.setStringForKey("main_key.value", mainKey);
        defaults.setStringForKey("main_key.label", mainKey.empty() ? "" : "old-label");
        defaults.setStringForKey("hardware_key.value", hardwareKey);
        defaults.setIntegerForKey("hardware_key.type", type);
    }

    bool authorize()
    {
        CUIDStorage::shared()->authorize(&receiver_);
        return pump([&] { return receiver_.calls > 0; });
    }

    RecordingAuthorization receiver_;
};

TEST_F(IdentityTest, AFirstLaunchRegistersTheDeviceAndKeepsTheIssuedKey)
{
    Json::Value unknown;
    unknown["is_exist"] = false;
    gateway_.answer(kServerRequestValidateKey, unknown);
    gateway_.answer(kServerRequestRegisterClient, issued("mk-1", "lbl-1", 42));

    ASSERT_TRUE(authorize());
    EXPECT_TRUE(receiver_.done);
    EXPECT_EQ(receiver_.mainKey, "mk-1");
    EXPECT_EQ(receiver_.calls, 1);
    const CUIDStorage& identity = *CUIDStorage::shared();
    EXPECT_EQ(identity.authorizationState(), CUIDStorage::kAuthorizationDone);
    EXPECT_EQ(identity.hardwareKeyType(), kUidTypeVendor);
    EXPECT_EQ(identity.serverIndex(), 42);

    const auto validated = gateway_.seen(kServerRequestValidateKey);
    ASSERT_EQ(validated.size(), 1u);
    EXPECT_NE(validated[0].path.find("?ukey=50:vendor-0001"), std::string::npos);
    EXPECT_EQ(gateway_.count(kServerRequestRegisterClient), 1u);
    EXPECT_EQ(gateway_.count(kServerRequestReconnectClient), 0u);

    auto& defaults = engine::UserDefaults::shared();
    EXPECT_EQ(defaults.getStringForKey("main_key.value"), "mk-1");
    struct stat file
    {};
    ASSERT_EQ(stat(folder_.file(engine::UserDefaults::kFileName).c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 077, 0u); // the account's credential: its owner's alone
    EXPECT_EQ(defaults.getStringForKey("main_key.label"), "lbl-1");
    EXPECT_EQ(defaults.getIntegerForKey("hardware_key.type"), 50);
    EXPECT_NE(std::find(device_->settings.begin(), device_->settings.end(),
                        std::pair<std::string, std::string>("setting_bundle_support", "42")),
              device_->settings.end());

    // Requests from now on carry the issued label.
    RecordingReceiver later;
    server::getConfig(&later);
    ASSERT_TRUE(pump([&] { return !later.heard.empty(); }));
    EXPECT_EQ(gateway_.seen().back().body["label"].asString(), "lbl-1");
    EXPECT_NE(gateway_.seen().back().path.find("?uidx=42"), std::string::npos);
}

TEST_F(IdentityTest, ANewDeviceIdIsLinkedToTheAccountNamingTheOldOne)
{
    stored("mk-1", "old-vendor", 50);
    device_->vendor = "new-vendor";
    Json::Value known;
    known["is_exist"] = true;
    known["main_ukey"].append(account("old-vendor", "lbl", "mk-1"));
    known["uidx"] = 5;
    gateway_.answer(kServerRequestValidateKey, known);
    gateway_.answer(kServerRequestLinkKey, issued("mk-1", "lbl", 5));

    ASSERT_TRUE(authorize());
    EXPECT_TRUE(receiver_.done);
    const auto links = gateway_.seen(kServerRequestLinkKey);
    ASSERT_EQ(links.size(), 1u);
    const Json::Value& param = links[0].body["param"];
    EXPECT_EQ(param["ukey_value"].asString(), "new-vendor");
    EXPECT_EQ(param["ukey_value_prev"].asString(), "old-vendor");
    EXPECT_EQ(param["ukey_type_prev"].asInt(), 50);
    EXPECT_EQ(engine::UserDefaults::shared().getStringForKey("hardware_prev_key.value"),
              "old-vendor");
}

TEST_F(IdentityTest, TheDevicesOwnAccountWinsOverTheFirstListed)
{
    stored("mk-old", "vendor-0001", 50);
    Json::Value known;
    known["is_exist"] = true;
    known["main_ukey"].append(account("someone-else", "lbl-a", "mk-a"));
    known["main_ukey"].append(account("vendor-0001", "lbl-b", "mk-b"));
    known["uidx"] = 9;
    Json::Value social;
    social["ukey_type"] = 130;
    social["ukey_value"] = "tw-7";
    known["exist_ukeys"].append(social);
    gateway_.answer(kServerRequestValidateKey, known);

    ASSERT_TRUE(authorize());
    EXPECT_EQ(receiver_.mainKey, "mk-b");
    const CUIDStorage& identity = *CUIDStorage::shared();
    EXPECT_EQ(identity.mainKeyLabel(), "lbl-b");
    EXPECT_EQ(identity.serverIndex(), 9);
    EXPECT_EQ(identity.linkedTwitterID(), "tw-7");
    EXPECT_EQ(gateway_.count(kServerRequestLinkKey), 0u); // the device was already known
}

TEST_F(IdentityTest, AuthorizationEndsWhateverTheServerOrDeviceLacks)
{
    struct Case
    {
        const char* name;
        std::string mainKey;
        std::string vendor;
        Json::Value answer;
        bool done;
        size_t requests;
    } cases[] = {
        // Nothing to validate: fails inside authorize, with no request.
        {"no key at all", "", "", Json::Value(), false, 0},
        // A known main key on a device without an id: nothing to link, done.
        {"known key, no device id", "mk", "", Json::Value(), true, 1},
        // The server knows the key but lists no account.
        {"known key, no accounts", "mk", "vendor-0001", Json::Value(), false, 1},
    };
    cases[1].answer["is_exist"] = true;
    cases[1].answer["main_ukey"].append(account("elsewhere", "l", "mk"));
    cases[2].answer["is_exist"] = true;
    cases[2].answer["main_ukey"] = "not an array";

    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case is a fresh player of this process.
        CUIDStorage::destroyInstance();
        stored(each.mainKey, "", 0);
        device_->vendor = each.vendor;
        gateway_.answer(kServerRequestValidateKey, each.answer);
        const size_t before = gateway_.seen().size();
        receiver_ = RecordingAuthorization();
        ASSERT_TRUE(authorize());
        EXPECT_EQ(receiver_.done, each.done);
        EXPECT_EQ(receiver_.calls, 1);
        EXPECT_EQ(gateway_.seen().size() - before, each.requests);
        EXPECT_EQ(CUIDStorage::shared()->authorizationState(),
                  each.done ? CUIDStorage::kAuthorizationDone : CUIDStorage::kAuthorizationFailed);
    }
}

TEST_F(IdentityTest, ARefusedMainKeyFallsBackToTheDeviceAndALostServerFails)
{
    stored("mk-stale", "vendor-0001", 50);
    gateway_.answer(kServerRequestValidateKey, [](const Json::Value& body) {
        Json::Value answer;
        if (body["ukey_type"].asInt() == 500) {
            answer["status_code"] = 404;
            answer["status_msg"] = "no such key";
        } else {
            answer["is_exist"] = true;
        }
        return answer;
    });
    gateway_.answer(kServerRequestReconnectClient, issued("mk-new", "lbl", 3));
    ASSERT_TRUE(authorize());
    EXPECT_EQ(receiver_.mainKey, "mk-new");
    EXPECT_EQ(gateway_.count(kServerRequestValidateKey), 2u);
    EXPECT_EQ(gateway_.count(kServerRequestReconnectClient), 1u);

    // Next run the server is gone mid-answer: the authorization fails and the key is kept.
    CUIDStorage::destroyInstance();
    LoopbackGateway::Script dropped;
    dropped.behaviour = LoopbackGateway::Behaviour::kDrop;
    gateway_.script(kServerRequestValidateKey, dropped);
    receiver_ = RecordingAuthorization();
    ASSERT_TRUE(authorize());
    EXPECT_FALSE(receiver_.done);
    EXPECT_EQ(CUIDStorage::shared()->mainKeyValue(), "mk-new");
}

TEST_F(IdentityTest, SocialIdsAreLinkedOnceAndEmptyOnesIgnored)
{
    stored("mk", "vendor-0001", 50);
    CUIDStorage& identity = *CUIDStorage::shared();
    engine::UserDefaults::shared().flush();
    const std::string before = folder_.read(engine::UserDefaults::kFileName);
    identity.attachTwitterID("");
    EXPECT_EQ(folder_.read(engine::UserDefaults::kFileName), before);
    EXPECT_TRUE(identity.twitterID().empty());

    gateway_.answer(kServerRequestLinkKey, issued("mk", "lbl", 1));
    identity.attachGameCenterID("gc-1");
    identity.attachGameCenterID("gc-2");
    ASSERT_TRUE(pump([&] { return !identity.linkedGameCenterID().empty(); }));
    for (int i = 0; i < 30; ++i) frame();
    const auto links = gateway_.seen(kServerRequestLinkKey);
    ASSERT_EQ(links.size(), 1u); // the success emptied the queue
    EXPECT_EQ(links[0].body["param"]["ukey_value"].asString(), "gc-1");
    EXPECT_EQ(identity.linkedGameCenterID(), "gc-1");
    EXPECT_EQ(identity.gameCenterID(), "gc-2");
    EXPECT_EQ(engine::UserDefaults::shared().getStringForKey("linked_gamecenter_id"), "gc-1");
}

TEST_F(IdentityTest, WithNoGatewaySetTheGamePlaysOfflineAtOnce)
{
    unsetenv("CORVANE_GATEWAY_URL");
    online::reloadServerSettings();
    stored("mk", "vendor-0001", 50);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(authorize());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(receiver_.done);
    EXPECT_EQ(CUIDStorage::shared()->mainKeyValue(), "mk"); // kept for a later start
    EXPECT_TRUE(gateway_.seen().empty());
}

TEST_F(IdentityTest, NoKeyOrRequestBodyReachesTheLog)
{
    std::vector<std::string> lines;
    engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    stored("secret-main-key", "vendor-0001", 50);
    Json::Value broken;
    broken["is_exist"] = true;
    gateway_.answer(kServerRequestValidateKey, broken);
    ASSERT_TRUE(authorize());
    engine::setLogSink({});
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("secret-main-key"), std::string::npos) << line;
        EXPECT_EQ(line.find("old-label"), std::string::npos) << line;
    }
}

} // namespace
