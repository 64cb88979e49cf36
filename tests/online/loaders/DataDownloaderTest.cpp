#include <gtest/gtest.h>

#include "core/db/DataBaseManager.h"
#include "core/tables/packages/ManagerPackages.h"
#include "engine/platform/UserDefaults.h"
#include "online/loaders/DataDownloader.h"
#include "online/server/ServerRequestType.h"
#include "support/common/OnlineTest.h"

namespace {

// A table of the kind the data packages may fill, declared the way the game declares its own.
class ItemTable final : public CCBaseManager
{
public:
    ItemTable(const char* name, kContentType kind, bool sync)
        : CCBaseManager({name,
                         "idx",
                         {{"idx", kCCDataType::kInteger},
                          {"name_admin", kCCDataType::kText},
                          {"amount", kCCDataType::kInteger}},
                         "",
                         kind,
                         sync})
    {
        link();
    }
    bool init() override { return true; }

    std::vector<std::string> names() const
    {
        Json::Value rows;
        selectAll(rows);
        std::vector<std::string> out;
        for (const Json::Value& row : rows) out.push_back(row["name_admin"].asString());
        return out;
    }
};

Json::Value listing(std::initializer_list<Json::Value> packages)
{
    Json::Value answer;
    answer["packages"] = Json::Value(Json::arrayValue);
    for (const Json::Value& entry : packages) answer["packages"].append(entry);
    return answer;
}

Json::Value entry(const char* name, int check, const char* revision, const char* reference = "")
{
    Json::Value value;
    value["name"] = name;
    value["ind_check_drev"] = check;
    value["drev"] = revision;
    value["name_admin_ref"] = reference;
    return value;
}

// One row as a package carries it.
Json::Value row(const char* name, int work = 10)
{
    Json::Value value;
    value["status_work"] = work;
    value["df"]["name_admin"] = name;
    value["df"]["amount"] = 1;
    return value;
}

Json::Value package(const char* name, const char* revision, int use,
                    std::initializer_list<std::pair<const char*, Json::Value>> objects)
{
    Json::Value answer;
    answer["pack"]["name"] = name;
    answer["pack"]["drev"] = revision;
    answer["status_use"] = use;
    answer["data"] = Json::Value(Json::arrayValue);
    for (const auto& [object, rows] : objects) {
        Json::Value element;
        element["object"] = object;
        element["elem"] = rows;
        answer["data"].append(element);
    }
    return answer;
}

Json::Value rows(std::initializer_list<Json::Value> list)
{
    Json::Value out(Json::arrayValue);
    for (const Json::Value& value : list) out.append(value);
    return out;
}

class DataDownloaderTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("test.db"));
        engine::UserDefaults::shared().setStringForKey("main_key.value", "mk");
        ManagerPackageObjects::sharedManager();
        packages().init();
        items_ = std::make_unique<ItemTable>("c_item", kContentType::kDesign, true);
        state_ = std::make_unique<ItemTable>("u_item", kContentType::kPlayerState, true);
        local_ = std::make_unique<ItemTable>("c_local", kContentType::kDesign, false);
        for (ItemTable* table : {items_.get(), state_.get(), local_.get()})
            table->insertData(row("old")["df"]);
    }
    void TearDown() override
    {
        loader_.reset();
        OnlineTest::TearDown();
    }

    static ManagerPackages& packages() { return ManagerPackages::sharedManager(); }
    // The loader as the loading screen runs it, until it has ended.
    kLoaderState run()
    {
        loader_ = std::make_unique<CDataDownloader>();
        loader_->init();
        loader_->startLoading();
        pump([this] {
            const kLoaderState state = loader_->getLoaderState();
            return state == kLoaderStateCompleted || state == kLoaderStateFailed;
        });
        loader_->joinWorker();
        return loader_->getLoaderState();
    }
    // The packages asked for, as "name revision".
    std::vector<std::string> asked() const
    {
        std::vector<std::string> out;
        for (const auto& seen : gateway_.seen(kServerRequestDownloadPackage)) {
            const Json::Value& pack = seen.body["pack"];
            char revision[16];
            std::snprintf(revision, sizeof revision, "%g", pack["drev"].asDouble());
            out.push_back(pack["name"].asString() + " " + revision);
        }
        return out;
    }

    std::unique_ptr<CDataDownloader> loader_;
    std::unique_ptr<ItemTable> items_, state_, local_;
};

} // namespace

TEST(DataRevisions, CompareByMajorThenMinor)
{
    const struct
    {
        const char* stored;
        const char* offered;
        int order;
    } cases[] = {{"2.5", "2.5", 0}, {"2.5", "2.10", -1}, {"3.0", "2.9", 1},
                 {"2", "2.0", 0},   {"", "0.1", -1},     {"1.10", "1.9", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CDataDownloader::compareRevisions(c.stored, c.offered), c.order)
            << c.stored << " against " << c.offered;
}

// Equal revisions are skipped, an older one is sent as its number, a newer one or an unchecked
// package asks for everything, the asset package always comes whole, and a package listed in both
// answers under its own reference is asked for once.
TEST_F(DataDownloaderTest, AsksOnlyForPackagesWhoseRevisionDiffers)
{
    packages().setPackageRevision("same", "2.5");
    packages().setPackageRevision("older", "2.5");
    packages().setPackageRevision("newer", "3.0");
    packages().setPackageRevision("u_asset", "7.1");
    gateway_.answer(kServerRequestGetUserState,
                    listing({entry("same", 10, "2.5"), entry("older", 10, "2.10"),
                             entry("newer", 10, "2.9"), entry("u_asset", 10, "7.1"),
                             entry("twice", 10, "1.0", "twice"), entry("", 10, "1.0")}));
    gateway_.answer(kServerRequestGetConfig,
                    listing({entry("twice", 10, "1.0", "twice"), entry("plain", 20, "4.4")}));
    gateway_.answer(kServerRequestDownloadPackage, [](const Json::Value& body) {
        return package(body["pack"]["name"].asCString(), "9.9", 20, {});
    });
    EXPECT_EQ(run(), kLoaderStateCompleted);
    EXPECT_EQ(asked(), (std::vector<std::string>{"older 2.5", "newer 0", "u_asset 0", "twice 0",
                                                 "plain 0"}));
    EXPECT_EQ(loader_->getRequestsSent(), 5);
    EXPECT_EQ(gateway_.count(kServerRequestGetConfig), 1u);
    // Nothing was applied row by row, so no revision moved.
    EXPECT_EQ(packages().fetchPackageRevision("older"), "2.5");
}

// A replacing package empties a synchronised design table and inserts its rows in use; rows not
// in use count for the progress only. Player-state and local tables stay as they were. A second
// package that reseeds the same table leaves the rows, and stores no revision.
TEST_F(DataDownloaderTest, AppliesPackagesToSynchronisedDesignTablesOnly)
{
    gateway_.answer(kServerRequestGetUserState, listing({entry("c_generic", 10, "1.2")}));
    gateway_.answer(kServerRequestGetConfig, listing({entry("c_more", 10, "3.1")}));
    gateway_.answer(kServerRequestDownloadPackage, [](const Json::Value& body) {
        if (body["pack"]["name"].asString() == "c_more")
            return package("c_more", "3.1", 20, {{"c_item", rows({row("ignored")})}});
        Json::Value answer =
            package("c_generic", "1.2", 10,
                    {{"c_item", rows({row("sword"), row("retired", 20), row("shield")})},
                     {"u_item", rows({row("cheat")})},
                     {"c_local", rows({row("foreign")})}});
        answer["pack"]["req_name"] = "c_locale";
        answer["pack"]["req_drev"] = "0.4";
        return answer;
    });
    EXPECT_EQ(run(), kLoaderStateCompleted);
    EXPECT_EQ(items_->names(), (std::vector<std::string>{"sword", "shield"}));
    EXPECT_TRUE(items_->isSeeded());
    EXPECT_EQ(state_->names(), (std::vector<std::string>{"old"}));
    EXPECT_EQ(local_->names(), (std::vector<std::string>{"old"}));
    EXPECT_DOUBLE_EQ(loader_->getLoadingProgress(), 1.0);
    EXPECT_EQ(packages().fetchPackageRevision("c_generic"), "1.2");
    EXPECT_EQ(packages().fetchPackageRevision("c_locale"), "0.4");
    EXPECT_EQ(packages().fetchPackageRevision("c_more"), "0.0");
    Json::Value objects;
    CDataBaseManager::shared()->makeQuery(
        "SELECT object_name FROM config_dataobject ORDER BY rowid", &objects);
    ASSERT_EQ(objects.size(), 4u); // the second package names c_item as well
    EXPECT_EQ(objects[0]["object_name"].asString(), "c_item");
    EXPECT_EQ(objects[2]["object_name"].asString(), "c_local");
}

// A row the database refuses rolls the whole apply back: the emptied table gets its rows again,
// no revision is stored and the table is not marked filled, so the next start asks again.
TEST_F(DataDownloaderTest, ADatabaseErrorRollsEveryPackageBack)
{
    packages().setPackageRevision("c_generic", "1.0");
    gateway_.answer(kServerRequestGetUserState, listing({entry("c_generic", 10, "1.2")}));
    gateway_.answer(kServerRequestDownloadPackage, [](const Json::Value&) {
        Json::Value broken = row("broken");
        broken["df"]["idx"] = 1; // the primary key of the first row again
        return package("c_generic", "1.2", 10, {{"c_item", rows({row("a"), broken, row("b")})}});
    });
    items_->insertData(row("older")["df"]);
    Json::Value first;
    items_->selectAll(first);
    ASSERT_EQ(first[0]["idx"].asInt(), 1);
    EXPECT_EQ(run(), kLoaderStateFailed);
    EXPECT_EQ(items_->names(), (std::vector<std::string>{"old", "older"}));
    EXPECT_FALSE(items_->isSeeded());
    EXPECT_EQ(packages().fetchPackageRevision("c_generic"), "1.0");
}

// A failed user-state request still lets the configuration go out; a failed configuration or
// package request, or a package without data, fails the loader; nothing to fetch completes it.
TEST_F(DataDownloaderTest, FailuresEndTheLoaderAndNothingToFetchCompletesIt)
{
    gateway_.script(kServerRequestGetUserState, {LoopbackGateway::Behaviour::kDrop, {}, 0});
    gateway_.answer(kServerRequestGetConfig, listing({}));
    EXPECT_EQ(run(), kLoaderStateCompleted);
    EXPECT_EQ(gateway_.count(kServerRequestGetConfig), 1u);

    gateway_.script(kServerRequestGetConfig, {LoopbackGateway::Behaviour::kRubbish, {}, 0});
    EXPECT_EQ(run(), kLoaderStateFailed);

    gateway_.answer(kServerRequestGetConfig, listing({entry("c_generic", 20, "1.0")}));
    gateway_.answer(kServerRequestDownloadPackage, Json::Value(Json::objectValue));
    EXPECT_EQ(run(), kLoaderStateFailed);
    EXPECT_EQ(items_->names(), (std::vector<std::string>{"old"}));
}
