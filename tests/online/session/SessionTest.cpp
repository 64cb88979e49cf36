#include <gtest/gtest.h>

#include "core/db/DataBaseManager.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/stats/CDTStatOffer.h"
#include "core/tables/stats/CDTSupport.h"
#include "engine/base/Clock.h"
#include "engine/platform/UserDefaults.h"
#include "online/server/ServerRequestManager.h"
#include "online/session/GameSession.h"
#include "support/common/OnlineTest.h"

namespace {

// The general statistics rows, as the game's own table declares the columns the upload reads.
class StatGenTable final : public CCBaseManager
{
public:
    StatGenTable()
        : CCBaseManager({"u_stat_gen",
                         "idx",
                         {{"idx", kCCDataType::kInteger},
                          {"event_idx", kCCDataType::kSmallInt},
                          {"t_event", kCCDataType::kInteger},
                          {"user_level", kCCDataType::kInteger}},
                         "",
                         kContentType::kPlayerState})
    {
        link();
    }
    bool init() override { return true; }
};

int rowsIn(const std::string& table)
{
    Json::Value rows;
    CDataBaseManager::shared()->makeQuery("select count(*) as n from " + table + ";", &rows);
    return rows[0]["n"].asInt();
}

class SessionTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("test.db"));
        engine::UserDefaults::shared().setStringForKey("main_key.value", "mk");
        gen_ = std::make_unique<StatGenTable>();
        CDTStatOffer::shared();
        gateway_.answer(kServerRequestLogin, [this](const Json::Value&) {
            Json::Value answer;
            answer["data"]["asess"] = ++sessions_;
            return answer;
        });
    }

    static void addRows(CCBaseManager& table, int count, int firstEvent)
    {
        Json::Value rows(Json::arrayValue);
        for (int i = 0; i < count; ++i) {
            Json::Value row;
            row["event_idx"] = firstEvent + i;
            row["t_event"] = 1700000000 + i;
            row["user_level"] = 3;
            rows.append(row);
        }
        table.insertData(rows);
    }

    CGameSession& session() { return *CGameSession::shared(); }
    bool loggedIn() { return session().getSessionID() != 0; }

    engine::ManualClock clock_{1.8e9};
    std::unique_ptr<StatGenTable> gen_;
    int sessions_ = 10;
};

TEST_F(SessionTest, UploadsTheRowsInBatchesAndDeletesWhatWasConfirmed)
{
    addRows(*gen_, 45, 1000);
    addRows(CDTStatOffer::shared(), 10, 2000);
    session().runSession();
    ASSERT_TRUE(pump([&] { return rowsIn("u_stat_gen") + rowsIn("u_stat_offer") == 0; }));
    EXPECT_EQ(session().getSessionID(), 11);

    const auto uploads = gateway_.seen(kServerRequestUploadData);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].body["data"].size(), 31u); // one more than the limit of 30
    EXPECT_EQ(uploads[1].body["data"].size(), 24u); // the other 14 and the 10 offer rows
    EXPECT_NE(uploads[0].path.find("/p.n:u_stat?uidx="), std::string::npos);
    EXPECT_EQ(uploads[0].body["pack"]["name"].asString(), "u_stat");
    const Json::Value& first = uploads[0].body["data"][0];
    EXPECT_EQ(first["event_idx"].asInt(), 1000);
    const Json::Value& row = first["elem"][0]["df"];
    EXPECT_EQ(first["elem"][0]["mode"].asString(), "I");
    EXPECT_FALSE(row.isMember("idx"));
    EXPECT_FALSE(row.isMember("event_idx"));
    EXPECT_TRUE(row.isMember("am_resource_rate"));
    EXPECT_EQ(row["t_event"].asInt(), 1700000000);
    EXPECT_EQ(uploads[1].body["data"][13]["event_idx"].asInt(), 1044);
    EXPECT_EQ(uploads[1].body["data"][14]["event_idx"].asInt(), 2000);

    // With nothing left, the next interval reports the player online instead.
    frame(60.0f);
    ASSERT_TRUE(pump([&] { return gateway_.count(kServerRequestReportOnline) == 1; }));
    EXPECT_EQ(gateway_.count(kServerRequestUploadData), 2u);
    frame(60.0f);
    ASSERT_TRUE(pump([&] { return gateway_.count(kServerRequestReportOnline) == 2; }));
}

TEST_F(SessionTest, AFailedUploadKeepsItsRowsForTheNextInterval)
{
    addRows(*gen_, 5, 1);
    Json::Value refused;
    refused["status_code"] = 503;
    refused["status_msg"] = "busy";
    gateway_.answer(kServerRequestUploadData, refused);
    session().runSession();
    ASSERT_TRUE(pump(
        [&] { return gateway_.count(kServerRequestUploadData) == 1 && !session().isUploading(); }));
    EXPECT_EQ(rowsIn("u_stat_gen"), 5);

    gateway_.answer(kServerRequestUploadData, Json::Value(Json::objectValue));
    addRows(*gen_, 1, 6); // written meanwhile; goes too
    frame(60.0f);
    ASSERT_TRUE(pump([&] { return rowsIn("u_stat_gen") == 0; }));
    const auto uploads = gateway_.seen(kServerRequestUploadData);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1].body["data"].size(), 6u);
    EXPECT_EQ(uploads[1].body["data"][0]["event_idx"], uploads[0].body["data"][0]["event_idx"]);
}

TEST_F(SessionTest, AnUploadInFlightIsNeverStartedTwice)
{
    addRows(*gen_, 3, 1);
    LoopbackGateway::Script slow;
    slow.behaviour = LoopbackGateway::Behaviour::kStall;
    slow.stallSeconds = 0.5;
    gateway_.script(kServerRequestUploadData, slow);
    session().scheduleSendStats(0);
    session().scheduleSendStats(0); // as a login answer arriving meanwhile would
    ASSERT_TRUE(pump([&] { return rowsIn("u_stat_gen") == 0; }));
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(gateway_.count(kServerRequestUploadData), 1u);
}

TEST_F(SessionTest, ALongAbsenceClosesTheSessionAndOpensANewOne)
{
    session().runSession();
    ASSERT_TRUE(pump([&] { return loggedIn(); }));
    EXPECT_EQ(gateway_.count(kServerRequestLogout), 0u);

    session().pauseSession();
    clock_.advance(900);
    session().resumeSession();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(gateway_.count(kServerRequestLogout), 0u); // exactly the time-out: kept

    session().pauseSession();
    const int pausedAt = static_cast<int>(engine::Clock::unixSeconds());
    clock_.advance(901);
    session().resumeSession();
    ASSERT_TRUE(pump([&] { return session().getSessionID() == 12; }));
    const auto logouts = gateway_.seen(kServerRequestLogout);
    ASSERT_EQ(logouts.size(), 1u);
    EXPECT_EQ(logouts[0].body["param"]["t_logout"].asInt(), pausedAt);
    EXPECT_EQ(logouts[0].body["param"]["asess"].asInt(), 11);
    EXPECT_EQ(gateway_.count(kServerRequestLogin), 2u);
}

TEST_F(SessionTest, ASessionLeftOpenByAnEarlierRunIsClosedFirst)
{
    engine::UserDefaults::shared().setIntegerForKey("session.id", 5);
    engine::UserDefaults::shared().setDoubleForKey("mTimeStartPause", 1234);
    Json::Value unknown;
    unknown["status_code"] = 404;
    unknown["status_msg"] = "no such session";
    gateway_.answer(kServerRequestLogout, unknown);
    session().runSession();
    ASSERT_TRUE(pump([&] { return session().getSessionID() == 11; }));
    const auto logouts = gateway_.seen(kServerRequestLogout);
    ASSERT_EQ(logouts.size(), 1u);
    EXPECT_EQ(logouts[0].body["param"]["t_logout"].asInt(), 1234);
    EXPECT_EQ(logouts[0].body["param"]["asess"].asInt(), 5);
    EXPECT_EQ(gateway_.seen().front().event, kServerRequestLogout); // before the login
}

TEST_F(SessionTest, TheServerConfigurationSetsLimitsAndTimeOutsWhenItHasIntegers)
{
    auto param = [](const char* name, const char* type, const char* value) {
        Json::Value row;
        row["namespace"] = "server_config";
        row["var_name"] = name;
        row["var_type"] = type;
        row["value_text"] = value;
        return row;
    };
    Json::Value rows(Json::arrayValue);
    rows.append(param("am_item_request_data", "I", "4"));
    rows.append(param("ti_event_all", "I", "120"));
    rows.append(param("session_timeout", "S", "5000")); // not an integer: 900 s holds
    rows.append(param("connect_timeout", "I", "7"));
    ManagerMainParam::sharedManager().insertData(rows);
    ASSERT_TRUE(ManagerMainParam::sharedManager().init());

    CServerRequestManager& client = *CServerRequestManager::sharedInstance();
    client.loadConfigParams();
    EXPECT_EQ(client.getConnectTimeOut(), 7.0);
    EXPECT_EQ(client.getRequestTimeOut(), 20.0); // missing: unchanged
    EXPECT_EQ(client.getRegularRequestInterval(), 120.0);

    addRows(*gen_, 12, 1);
    session().runSession();
    ASSERT_TRUE(pump([&] { return rowsIn("u_stat_gen") == 0; }));
    const auto uploads = gateway_.seen(kServerRequestUploadData);
    ASSERT_EQ(uploads.size(), 3u); // 5, 5 and 2 rows
    EXPECT_EQ(uploads[0].body["data"].size(), 5u);
    EXPECT_EQ(uploads[2].body["data"].size(), 2u);

    frame(60.0f); // the interval is 120 s now
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(gateway_.count(kServerRequestReportOnline), 0u);
    frame(60.0f);
    ASSERT_TRUE(pump([&] { return gateway_.count(kServerRequestReportOnline) == 1; }));

    session().pauseSession();
    clock_.advance(901);
    session().resumeSession();
    ASSERT_TRUE(pump([&] { return gateway_.count(kServerRequestLogout) == 1; }));
}

TEST_F(SessionTest, TheConnectionIsKnownFromTheFirstPollOn)
{
    session().runSession();
    EXPECT_FALSE(session().checkInternetConnection(true)); // no poll yet
    frame(1.0f);
    EXPECT_TRUE(session().checkInternetConnection(true));
    device_->connected = false;
    frame(1.0f);
    EXPECT_FALSE(session().checkInternetConnection(false));
}

} // namespace

namespace {

// A player with 10 crystals and one grant of player support waiting in the synchronised table.
class SupportTest : public SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        folder_.write("configs/rec_type.plist",
                      plistOfRows("<dict><key>idx</key><string>21</string><key>name_admin</key>"
                                  "<string>produced_resource</string></dict>"));
        folder_.write("configs/resource.plist",
                      plistOfRows("<dict><key>idx</key><string>2</string><key>name_admin</key>"
                                  "<string>crystal</string><key>rec_type_idx</key><string>21"
                                  "</string><key>rate_crystal</key><string>1</string></dict>"));
        folder_.write("configs/u_resource.plist",
                      plistOfRows("<dict><key>resource_idx</key><string>2</string><key>am_resource"
                                  "</key><string>10</string><key>am_extra</key><string>0</string>"
                                  "</dict>"));
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        ManagerResources::sharedManager().setResourceUnlimited(kCrystal);
        Json::Value grant;
        grant["status_support"] = CDTSupport::kStatusWaiting;
        grant["action_support"] = CDTSupport::kActionAdd;
        grant["name_admin"] = "crystal";
        grant["quantity"] = -25; // the sign is the action's
        ASSERT_GT(CDTSupport::shared().insertData(grant), 0);
    }

    // The support uploads, apart from the session's own statistics.
    std::vector<LoopbackGateway::Seen> supportUploads() const
    {
        std::vector<LoopbackGateway::Seen> found;
        for (const auto& seen : gateway_.seen(kServerRequestUploadData))
            if (seen.body["pack"]["name"].asString() == "u_stat_support") found.push_back(seen);
        return found;
    }

    // Answers the support uploads with this status, and the statistics with 200.
    void answerSupportWith(int status)
    {
        gateway_.answer(kServerRequestUploadData, [status](const Json::Value& body) {
            Json::Value answer(Json::objectValue);
            if (body["pack"]["name"].asString() != "u_stat_support") return answer;
            answer["status_code"] = status;
            answer["status_msg"] = "support";
            return answer;
        });
    }

    static int crystals() { return ManagerResources::sharedManager().getAmount(kCrystal); }

    static constexpr int kCrystal = 2;
};

} // namespace

TEST_F(SupportTest, AGrantIsPaidAtLoginAndItsConfirmationDeletesTheRow)
{
    session().runSession();
    ASSERT_TRUE(pump([&] { return rowsIn("u_stat_support_confirm") == 0; }));
    EXPECT_EQ(crystals(), 35);
    const auto uploads = supportUploads();
    ASSERT_EQ(uploads.size(), 1u);
    const Json::Value& entry = uploads[0].body["data"][0];
    EXPECT_EQ(entry["event_idx"].asInt(), 550);
    EXPECT_EQ(entry["elem"][0]["mode"].asString(), "U");
    EXPECT_EQ(entry["elem"][0]["df"]["status_support"].asInt(), CDTSupport::kStatusAdded);
    EXPECT_TRUE(entry["elem"][0]["pk"].isMember("idx"));

    // A later login pays nothing more.
    CDTSupport::shared().checkSupportTable();
    EXPECT_EQ(crystals(), 35);
}

TEST_F(SupportTest, AnUnavailableServerIsAskedAgainAfterAMinuteAndARefusalWaits)
{
    struct Case
    {
        int status;
        size_t uploadsAfterAMinute;
    };
    // The refusal first: its row stays for the next login, which then meets the busy server.
    for (const Case& c : {Case{403, 1u}, Case{503, 2u}}) {
        SCOPED_TRACE(c.status);
        answerSupportWith(c.status);
        const size_t before = supportUploads().size();
        CDTSupport::shared().checkSupportTable();
        ASSERT_TRUE(pump([&] {
            return supportUploads().size() == before + 1 && !CDTSupport::shared().isBusy();
        }));
        EXPECT_EQ(rowsIn("u_stat_support_confirm"), 1);
        answerSupportWith(200);
        frame(59.0f);
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(supportUploads().size(), before + 1) << "asked again too early";
        frame(1.0f);
        for (int i = 0; i < 30; ++i) frame();
        pump(
            [&] {
                return supportUploads().size() == before + c.uploadsAfterAMinute &&
                       !CDTSupport::shared().isBusy();
            },
            2);
        EXPECT_EQ(supportUploads().size(), before + c.uploadsAfterAMinute);
        EXPECT_EQ(rowsIn("u_stat_support_confirm"), c.uploadsAfterAMinute == 2u ? 0 : 1);
        // The grant was paid once, whatever the server said about its mark.

        EXPECT_EQ(crystals(), 35);
    }
}
