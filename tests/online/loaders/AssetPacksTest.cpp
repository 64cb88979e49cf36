#include <filesystem>

#include <gtest/gtest.h>

#include "core/db/DataBaseManager.h"
#include "core/tables/design/DesignTables.h"
#include "core/utils/Sha256.h"
#include "core/utils/ZipArchive.h"
#include "online/loaders/AssetsLoader.h"
#include "support/common/OnlineTest.h"

namespace {

// Hears how the asset work ended.
struct Receiver final : IAssetsInitializationDelegate
{
    void onFinishInitialization(bool success) override { heard.push_back(success); }
    std::vector<bool> heard;
};

class AssetPacksTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("test.db"));
        CDTAssetBase::shared();
        CDTAssetPack::shared();
        setPack("pack_a");
    }

    void setPack(const char* name)
    {
        CDTAssetBase::shared().deleteData(Json::Value());
        Json::Value base;
        base["name_admin"] = name;
        base["webroot"] = gateway_.url() + "/assets/";
        CDTAssetBase::shared().insertData(base);
    }

    // An archive of the given entries, served under its name; its row lists it with a size and
    // digest that match unless told otherwise.
    void addAsset(const std::string& name, int priority,
                  std::initializer_list<std::pair<std::string, std::string>> entries,
                  bool honest = true)
    {
        const std::string zipPath = folder_.file("build-" + name + ".zip");
        CZipArchive zip;
        ASSERT_TRUE(zip.createZipFile2(zipPath));
        for (const auto& [entry, content] : entries) {
            folder_.write("src/entry", content);
            ASSERT_TRUE(zip.addFileToZip(folder_.file("src/entry"), entry));
        }
        ASSERT_TRUE(zip.closeZipFile2());
        const std::string bytes = folder_.read("build-" + name + ".zip");
        std::filesystem::remove(zipPath);
        std::filesystem::remove_all(folder_.file("src"));
        gateway_.serveFile("/assets/sd/" + name + ".zip", bytes);
        Json::Value files;
        files["sd"]["url"] = "sd/" + name + ".zip";
        files["sd"]["size"] = static_cast<int>(bytes.size());
        files["sd"]["sha256"] = honest ? toSHA256(bytes) : toSHA256("something else");
        Json::Value row;
        row["name_admin"] = name;
        row["priority_use"] = priority;
        row["files"] = files;
        CDTAssetPack::shared().insertData(row);
    }

    // Runs the manager until it reports; what it reported.
    std::vector<bool> runAssets(bool expectWork = true)
    {
        Receiver receiver;
        EXPECT_EQ(manager().startInitializationAssets(&receiver), expectWork);
        if (expectWork) pump([&] { return !receiver.heard.empty(); });
        manager().forgetReceiver(&receiver);
        return receiver.heard;
    }
    std::vector<std::string> fetched() const
    {
        std::vector<std::string> out;
        for (const auto& [path, query] : gateway_.plainRequests()) out.push_back(path);
        return out;
    }
    static CManagerAssets& manager() { return *CManagerAssets::shared(); }
};

} // namespace

TEST(AssetScreenClass, WiderThan1920PixelsTakesTheHdArchives)
{
    EXPECT_EQ(assetsTypeForWidth(2048), 1);
    EXPECT_EQ(assetsTypeForWidth(1920), 0);
    EXPECT_EQ(assetsTypeForWidth(1024), 0);
}

// Archives come in ascending priority, an asset listed twice is fetched once, each is unpacked
// under "external/" and deleted; a second start finds nothing to do. A changed priority alone
// fetches that asset again.
TEST_F(AssetPacksTest, DownloadsInPriorityOrderUnpacksAndRemembers)
{
    addAsset("later", 5, {{"art/b.txt", "bee"}});
    addAsset("first", 1, {{"art/a.txt", "ay"}, {"art/deep/c.txt", "sea"}});
    addAsset("first", 1, {{"art/a.txt", "ay"}, {"art/deep/c.txt", "sea"}});
    EXPECT_EQ(runAssets(), (std::vector<bool>{true}));
    EXPECT_EQ(fetched(),
              (std::vector<std::string>{"/assets/sd/first.zip", "/assets/sd/later.zip"}));
    EXPECT_EQ(folder_.read("external/art/a.txt"), "ay");
    EXPECT_EQ(folder_.read("external/art/deep/c.txt"), "sea");
    EXPECT_EQ(folder_.read("external/art/b.txt"), "bee");
    EXPECT_FALSE(folder_.exists("external/first.zip"));
    EXPECT_FALSE(folder_.exists("external/later.zip"));
    EXPECT_FLOAT_EQ(manager().getCurrentProgress(), 1.0f);

    EXPECT_EQ(runAssets(false), (std::vector<bool>{}));
    EXPECT_EQ(fetched().size(), 2u);

    Json::Value priority;
    priority["priority_use"] = 6;
    Json::Value which;
    which["name_admin"] = "later";
    CDTAssetPack::shared().updateData(which, priority);
    EXPECT_EQ(runAssets(), (std::vector<bool>{true}));
    EXPECT_EQ(fetched().back(), "/assets/sd/later.zip");
    EXPECT_EQ(fetched().size(), 3u);
}

// An archive that is not the one listed fails the download and is not kept; one that would write
// outside its folder fails the install, writes nothing outside and is fetched again next time.
// Each failure is reported once.
TEST_F(AssetPacksTest, DamagedOrEscapingArchivesFailAndAreFetchedAgain)
{
    addAsset("forged", 1, {{"art/x.txt", "x"}}, false);
    EXPECT_EQ(runAssets(), (std::vector<bool>{false}));
    EXPECT_FALSE(folder_.exists("external/forged.zip"));
    EXPECT_FALSE(folder_.exists("external/art/x.txt"));

    CDTAssetPack::shared().deleteData(Json::Value());
    addAsset("escape", 1, {{"../outside.txt", "bad"}, {"art/ok.txt", "ok"}});
    EXPECT_EQ(runAssets(), (std::vector<bool>{false}));
    EXPECT_FALSE(folder_.exists("outside.txt"));
    EXPECT_FALSE(folder_.exists("external/escape.zip"));
    const size_t before = fetched().size();
    EXPECT_EQ(runAssets(), (std::vector<bool>{false}));
    EXPECT_EQ(fetched().size(), before + 1); // downloaded again, not only unpacked
}

// Another pack name empties "external" first, sub-folders included; the asset loader shows the
// megabytes while downloading and ends with the manager.
TEST_F(AssetPacksTest, ANewPackEmptiesTheFolderAndTheLoaderFollowsTheManager)
{
    addAsset("first", 1, {{"art/a.txt", "ay"}});
    EXPECT_EQ(runAssets(), (std::vector<bool>{true}));
    folder_.write("external/stale/old.png", "old");
    setPack("pack_b");

    CAssetsLoader loader;
    loader.startLoading();
    EXPECT_EQ(loader.getLoaderState(), kLoaderStateLoading);
    EXPECT_FALSE(folder_.exists("external/stale/old.png"));
    loader.getLoadingProgress();
    EXPECT_EQ(loader.getProgressString().rfind("Loading 0.00mb / 0.00mb", 0), 0u);
    ASSERT_TRUE(pump([&] { return loader.getLoaderState() != kLoaderStateLoading; }));
    EXPECT_EQ(loader.getLoaderState(), kLoaderStateCompleted);
    EXPECT_EQ(folder_.read("external/art/a.txt"), "ay");

    CDTAssetBase::shared().deleteData(Json::Value());
    CAssetsLoader idle;
    idle.startLoading();
    EXPECT_EQ(idle.getLoaderState(), kLoaderStateCompleted); // no file server: nothing to do
}
