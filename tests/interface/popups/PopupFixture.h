#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/db/DataBaseManager.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/constants/ManagerDialog.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/quests/ManagerPersonage.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/stats/StatTables.h"
#include "core/tables/texts/Localization.h"
#include "support/common/TableFixture.h"
#include "tests/interface/InterfaceHarness.h"
#include "tests/interface/ProbeWindow.h"

namespace interface_test {

// The game's own design tables, dialogs and texts from the baked resources, on a phone-sized
// screen with the window and dialog queues, and a player whose purse the test sets.
class PopupTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        harness_ = std::make_unique<InterfaceHarness>();
        ASSERT_TRUE(harness_->ready());
        harness_->screen().setBackground({70, 150, 160, 255}); // the sea, so shades and bars show
        ManagerConstant::sharedManager();
        ManagerMainParam::sharedManager();
        CDTLangDef::shared();
        CDTLocalization::shared();
        CDTAppEntity::shared();
        ManagerDialog::sharedManager();
        ManagerDialogData::sharedManager();
        ManagerPersonage::sharedManager();
        ManagerObject::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        CDTStatExchange::shared();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        for (const char* name : {"crystal", "wood", "board", "jewel", "furniture", "gift"})
            resources().setResourceLimit(id(name), 1000);
    }

    InterfaceHarness& harness() { return *harness_; }
    static ManagerResources& resources() { return ManagerResources::sharedManager(); }
    static int id(const char* name) { return resources().getResourceID(name); }
    static int amount(const char* name) { return resources().getAmount(id(name)); }
    // Sets the player's amount of a resource.
    static void hold(const char* name, int wanted)
    {
        const int now = amount(name);
        if (wanted > now) resources().addResource(id(name), wanted - now);
        if (wanted < now) resources().subtractResource(id(name), now - wanted);
    }
    static ResBundle bundle(std::initializer_list<std::pair<const char*, int>> packs)
    {
        ResBundle result;
        for (const auto& [name, count] : packs) result.addResource(ResPack(id(name), count));
        return result;
    }
    // The crystal spendings written for the server, as "name_receive am_receive am_spend".
    static std::vector<std::string> spendings()
    {
        Json::Value rows;
        CDataBaseManager::shared()->makeQuery(
            "SELECT name_receive, am_receive, am_spend FROM u_stat_exchange ORDER BY idx", &rows);
        std::vector<std::string> out;
        for (const Json::Value& row : rows)
            out.push_back(row["name_receive"].asString() + " " + row["am_receive"].asString() +
                          " " + row["am_spend"].asString());
        return out;
    }
    // A plain window, opened and on screen.
    engine::Ref<ProbeView> openWindow()
    {
        engine::Ref<ProbeView> window = ProbeView::create(&windowOwner_);
        WindowsQueueController::sharedController().addWindowToQueue(window);
        harness().seconds(0.5f);
        return window;
    }
    // Saves the screen as it is now into the build's screenshots.
    void screenshot(const std::string& name)
    {
        const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(harness().screen().savePng(folder + name + ".png"));
    }
    // A tap on the middle of a node as it stands on screen.
    static void tapOn(const engine::Node& node)
    {
        const engine::Size size = node.getContentSize();
        InterfaceHarness::tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    ProbeDelegate windowOwner_;
    std::unique_ptr<InterfaceHarness> harness_;
};

} // namespace interface_test
