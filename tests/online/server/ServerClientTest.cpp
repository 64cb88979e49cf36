#include <chrono>
#include <set>
#include <thread>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "online/server/ServerRequestManager.h"
#include "online/server/ServerSettings.h"
#include "support/common/OnlineTest.h"

namespace {

using ServerClientTest = OnlineTest;

Json::Value keyed(int type, const std::string& value)
{
    Json::Value params(Json::objectValue);
    params["ukey_type"] = type;
    params["ukey_value"] = value;
    return params;
}

CServerRequestManager& client()
{
    return *CServerRequestManager::sharedInstance();
}

TEST_F(ServerClientTest, RefusesARequestWithoutAPlayerKeyBeforeSending)
{
    RecordingReceiver receiver;
    client().sendRequest(kServerRequestGetConfig, keyed(500, ""), &receiver, 7);
    client().sendRequest(kServerRequestGetConfig, keyed(0, "key"), &receiver, -1);

    ASSERT_EQ(receiver.heard.size(), 2u); // both before sendRequest returned
    for (const auto& heard : receiver.heard) {
        EXPECT_FALSE(heard.success);
        EXPECT_EQ(heard.response.statusCode, 400);
        EXPECT_EQ(heard.response.statusMessage, "Client error! Check request format");
        EXPECT_EQ(heard.response.requestType, kServerRequestGetConfig);
    }
    EXPECT_EQ(receiver.heard[0].response.tag, 7);
    EXPECT_EQ(receiver.heard[1].response.tag, -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(receiver.heard.size(), 2u);
    EXPECT_TRUE(gateway_.seen().empty());
}

TEST_F(ServerClientTest, SignsEveryRequestAndAddressesItByNumber)
{
    Json::Value withPack = keyed(500, "main-key");
    withPack["pack"]["name"] = "u_asset";
    struct Case
    {
        kServerRequestType type;
        Json::Value params;
        std::string tail;
    } cases[] = {
        {kServerRequestValidateKey, keyed(50, "dev ice/1"), "/ev:55?ukey=50:dev%20ice%2F1"},
        {kServerRequestRegisterClient, keyed(20, "udid"), "/ev:5?ukey=20:udid"},
        {kServerRequestDownloadPackage, withPack, "/ev:140/p.n:u_asset?uidx=0"},
        {kServerRequestGetConfig, withPack, "/ev:146?uidx=0"},
        {kServerRequestLogin, keyed(500, "main-key"), "/ev:150?uidx=0"},
    };
    RecordingReceiver receiver;
    for (const Case& c : cases) client().sendRequest(c.type, c.params, &receiver, -1);
    ASSERT_TRUE(pump([&] { return receiver.heard.size() == std::size(cases); }));

    const auto seen = gateway_.seen();
    ASSERT_EQ(seen.size(), std::size(cases));
    std::set<std::string> labels;
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].tail);
        EXPECT_TRUE(receiver.heard[i].success); // in the order sent
        EXPECT_EQ(seen[i].path, "/trafgw_api_inc.php/cl.pl:A/cl.b:1.4.2" + cases[i].tail);
        EXPECT_TRUE(seen[i].signatureValid);
        const Json::Value& body = seen[i].body;
        EXPECT_EQ(body["event"].asInt(), static_cast<int>(cases[i].type));
        EXPECT_EQ(body["ukey_value"], cases[i].params["ukey_value"]);
        EXPECT_EQ(body["retry"].asInt(), 0);
        EXPECT_NEAR(body["t_event"].asDouble(), static_cast<double>(time(nullptr)), 30);
        EXPECT_EQ(body["client"]["app"].asString(), "corvaneapplication");
        EXPECT_EQ(body["client"]["build"].asString(), "1.4.2");
        EXPECT_EQ(body["client"]["platform"].asString(), "A");
        const std::string label = body["label"].asString();
        EXPECT_EQ(label.size(), 32u);
        EXPECT_EQ(label.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"),
                  std::string::npos);
        labels.insert(label);
        EXPECT_NE(seen[i].acceptEncoding.find("gzip"), std::string::npos);
        EXPECT_EQ(seen[i].responseEncodingHeader, "gzip");
    }
    EXPECT_EQ(labels.size(), seen.size()); // a fresh label per request while none is stored
}

TEST_F(ServerClientTest, HandsEachAnswerToSuccessOrFailureByItsStatus)
{
    Json::Value ok;
    ok["packages"] = Json::arrayValue;
    gateway_.answer(kServerRequestGetConfig, ok);
    Json::Value refused;
    refused["status_code"] = 404;
    refused["status_msg"] = "unknown key";
    gateway_.answer(kServerRequestGetUserState, refused);
    LoopbackGateway::Script rubbish;
    rubbish.behaviour = LoopbackGateway::Behaviour::kRubbish;
    gateway_.script(kServerRequestReportOnline, rubbish);
    LoopbackGateway::Script dropped;
    dropped.behaviour = LoopbackGateway::Behaviour::kDrop;
    gateway_.script(kServerRequestLogout, dropped);

    RecordingReceiver receiver;
    for (auto type : {kServerRequestGetConfig, kServerRequestGetUserState,
                      kServerRequestReportOnline, kServerRequestLogout})
        client().sendRequest(type, keyed(500, "main-key"), &receiver, 3);
    ASSERT_TRUE(pump([&] { return receiver.heard.size() == 4; }));

    const auto& config = receiver.heard[0];
    EXPECT_TRUE(config.success);
    EXPECT_EQ(config.response.statusCode, 200);
    EXPECT_TRUE(config.response.body["packages"].isArray());
    EXPECT_GT(config.response.duration, 0.0);
    EXPECT_EQ(config.response.tag, 3);
    EXPECT_EQ(config.response.owner, "RecordingReceiver");

    EXPECT_FALSE(receiver.heard[1].success);
    EXPECT_EQ(receiver.heard[1].response.statusCode, 404);
    EXPECT_EQ(receiver.heard[1].response.statusMessage, "unknown key");

    EXPECT_FALSE(receiver.heard[2].success); // not JSON: no status
    EXPECT_EQ(receiver.heard[2].response.statusCode, 0);
    EXPECT_TRUE(receiver.heard[2].response.body.isNull());

    EXPECT_FALSE(receiver.heard[3].success); // the peer hung up mid-answer
    EXPECT_NE(receiver.heard[3].response.statusCode, 200);
    EXPECT_NE(receiver.heard[3].response.statusCode, 0);
    EXPECT_FALSE(receiver.heard[3].response.statusMessage.empty());
    EXPECT_EQ(receiver.heard[3].response.duration, 0.0);
}

TEST_F(ServerClientTest, DeliversOneAnswerPerFrameInOrder)
{
    RecordingReceiver receiver;
    for (int tag = 0; tag < 3; ++tag)
        client().sendRequest(kServerRequestGetConfig, keyed(500, "k"), &receiver, tag);
    const auto start = std::chrono::steady_clock::now();
    while (gateway_.seen().size() < 3 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the last answer is queued
    for (size_t expected = 1; expected <= 3; ++expected) {
        frame();
        ASSERT_EQ(receiver.heard.size(), expected);
        EXPECT_EQ(receiver.heard.back().response.tag, static_cast<int>(expected) - 1);
    }
}

TEST_F(ServerClientTest, TheLastObjectOfAClassToSendHearsEveryAnswer)
{
    RecordingReceiver first, second;
    client().sendRequest(kServerRequestGetConfig, keyed(500, "k"), &first, 1);
    client().sendRequest(kServerRequestGetConfig, keyed(500, "k"), &second, 2);
    ASSERT_TRUE(pump([&] { return second.heard.size() == 2; }));
    EXPECT_TRUE(first.heard.empty());

    // Once removed, nobody hears the class's answers.
    client().removeRequestDelegate(&second);
    client().sendRequest(kServerRequestGetConfig, keyed(500, "k"), nullptr, 3);
    ASSERT_TRUE(pump([&] { return gateway_.seen().size() == 3; }));
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(second.heard.size(), 2u);
}

// Takes its answers over and frees them itself.
class KeepingReceiver final : public IServerRequestDelegate
{
public:
    void onServerResponse(HttpResponse* response) override { keep(response); }
    void onServerRequestFailed(HttpResponse* response) override { keep(response); }
    virtual ~KeepingReceiver()
    {
        CServerRequestManager::sharedInstance()->removeRequestDelegate(this);
    }
    std::vector<std::unique_ptr<HttpResponse>> kept;

private:
    void keep(HttpResponse* response)
    {
        response->keep = true;
        kept.emplace_back(response);
    }
};

TEST_F(ServerClientTest, AnAnswerKeptByItsReceiverOutlivesTheCallback)
{
    KeepingReceiver receiver;
    client().sendRequest(kServerRequestGetConfig, keyed(500, ""), &receiver, 1);  // refused
    client().sendRequest(kServerRequestGetConfig, keyed(500, "k"), &receiver, 2); // answered
    ASSERT_TRUE(pump([&] { return receiver.kept.size() == 2; }));
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(receiver.kept[0]->statusCode, 400);
    EXPECT_EQ(receiver.kept[1]->statusCode, 200);
}

TEST_F(ServerClientTest, TransportFailuresReachTheReceiverWithTheTransferCode)
{
    struct Case
    {
        const char* name;
        std::string gateway;
        bool trustRunCertificate;
        int code;
    } cases[] = {
        {"nothing listens", "https://localhost:" + std::to_string(closedLoopbackPort()), true,
         CURLE_COULDNT_CONNECT},
        {"certificate of no known authority", gateway_.url(), false,
         CURLE_PEER_FAILED_VERIFICATION},
        {"name the certificate does not carry", gateway_.urlByAddress(), true,
         CURLE_PEER_FAILED_VERIFICATION},
        {"no gateway set", "", true, CURLE_URL_MALFORMAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("CORVANE_GATEWAY_URL", c.gateway.c_str(), 1);
        if (c.trustRunCertificate)
            setenv("CORVANE_TRUSTED_CERTIFICATES", gateway_.certificateFile().c_str(), 1);
        else
            unsetenv("CORVANE_TRUSTED_CERTIFICATES");
        online::reloadServerSettings();
        RecordingReceiver receiver;
        client().sendRequest(kServerRequestGetConfig, keyed(500, "k"), &receiver, -1);
        ASSERT_TRUE(pump([&] { return !receiver.heard.empty(); }));
        EXPECT_FALSE(receiver.heard[0].success);
        EXPECT_EQ(receiver.heard[0].response.statusCode, c.code);
        EXPECT_FALSE(receiver.heard[0].response.statusMessage.empty());
    }
    EXPECT_TRUE(gateway_.seen().empty()); // no request got through
}

TEST_F(ServerClientTest, TimeOutsAreGivenInWholeSecondsWithFloors)
{
    EXPECT_EQ(client().getRequestTimeOut(), 20.0); // before the configuration is read
    EXPECT_EQ(client().getConnectTimeOut(), 20.0);
    EXPECT_EQ(CServerRequestManager::transferTimeOut(1.0), 2);
    EXPECT_EQ(CServerRequestManager::transferTimeOut(20.0), 20);
    EXPECT_EQ(CServerRequestManager::transferTimeOut(2.7), 2);
    EXPECT_EQ(CServerRequestManager::transferConnectTimeOut(0.5), 1);
    EXPECT_EQ(CServerRequestManager::transferConnectTimeOut(0.0), 1);
    EXPECT_EQ(CServerRequestManager::transferConnectTimeOut(20.0), 20);
}

TEST_F(ServerClientTest, AStalledServerTimesOutAndTheNextRequestStillGoes)
{
    LoopbackGateway::Script stall;
    stall.behaviour = LoopbackGateway::Behaviour::kStall;
    stall.stallSeconds = 8;
    gateway_.script(kServerRequestGetUserState, stall);
    client().setRequestTimeOut(1.0);

    RecordingReceiver receiver;
    const auto start = std::chrono::steady_clock::now();
    client().sendRequest(kServerRequestGetUserState, keyed(500, "k"), &receiver, 1);
    client().sendRequest(kServerRequestGetConfig, keyed(500, "k"), &receiver, 2);
    ASSERT_TRUE(pump([&] { return receiver.heard.size() == 2; }));
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(receiver.heard[0].response.statusCode, CURLE_OPERATION_TIMEDOUT);
    EXPECT_TRUE(receiver.heard[1].success);
    EXPECT_GE(waited, 1.9); // a 1 s time-out is given as 2 s
    EXPECT_LT(waited, 6.0);
}

} // namespace
