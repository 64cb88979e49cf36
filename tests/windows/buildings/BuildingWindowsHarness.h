#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/db/DataBaseManager.h"
#include "core/tables/base/BaseManager.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "support/common/DataFolder.h"
#include "tests/interface/InterfaceHarness.h"

#include <gtest/gtest.h>

namespace windows_test {

// The shipped game's tables on a fresh save, and a phone-sized GL screen with the window and
// dialog queues: what a building window needs to be built, opened and pressed.
class ShippedGameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(screen_.ready());
        ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("corvane_config.db"));
        prepareDataTables();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
    }

    // A building of the named kind at a grade, as the island would hold it (not placed).
    static engine::Ref<CMapObjectStatic> building(const char* name, int grade)
    {
        engine::Ref<CMapObjectStatic> made =
            CMapObjectStatic::create(ManagerObject::getObjectID(std::string(name)));
        if (made) made->setObjectGrade(grade);
        return made;
    }

    static ManagerResources& resources() { return ManagerResources::sharedManager(); }
    // Sets the stock of a resource, whatever the limit.
    static void setStock(const char* name, int amount)
    {
        const int id = resources().getResourceID(std::string(name));
        resources().setResourceUnlimited(id);
        const int held = resources().getAmount(id);
        if (held > amount) resources().subtractResource(id, held - amount);
        if (held < amount) resources().addResource(id, amount - held);
    }

    // Queues the window and runs frames until it has opened.
    void open(CWindowView* view)
    {
        ASSERT_TRUE(view);
        WindowsQueueController::sharedController().addWindowToQueue(view);
        screen_.seconds(0.5f);
        ASSERT_TRUE(view->isOpen());
    }

    // The window's body lies inside the screen.
    static void expectInsideTheScreen(const CWindowView& view)
    {
        const engine::Rect body = view.getBackground()->getBoundingBox();
        const engine::Size screen = engine::Director::shared().getWinSize();
        EXPECT_GE(body.getMinX(), 0);
        EXPECT_LE(body.getMaxX(), screen.width);
        EXPECT_GE(body.getMinY(), 0);
        EXPECT_LE(body.getMaxY(), screen.height);
    }

    // The last frame goes to the build folder's screenshots as "window-NAME.png".
    void saveScreenshot(const std::string& name)
    {
        const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(screen_.screen().savePng(folder + "window-" + name + ".png"));
    }

    // Queues the window and runs frames for the given seconds, after which it is open with its
    // body inside the screen; then its picture is saved.
    void showInsideTheScreen(CWindowView* view, const std::string& name, float seconds)
    {
        ASSERT_TRUE(view);
        WindowsQueueController::sharedController().addWindowToQueue(view);
        screen_.seconds(seconds);
        ASSERT_TRUE(view->isOpen());
        expectInsideTheScreen(*view);
        saveScreenshot(name);
    }

    // Closes the shown window; once the given seconds have run, no window is open and nothing
    // but the caller holds the view.
    void closeLeavingNothing(CWindowView* view, float seconds)
    {
        auto& queue = WindowsQueueController::sharedController();
        queue.closeCurrentWindow();
        screen_.seconds(seconds);
        EXPECT_FALSE(queue.activeWindowExists());
        EXPECT_EQ(view->getParent(), nullptr);
        EXPECT_EQ(view->referenceCount(), 1u);
    }

    ScopedDataFolder folder_;
    interface_test::InterfaceHarness screen_;
};

inline void walk(engine::Node* node, const std::function<void(engine::Node*)>& visit)
{
    for (engine::Node* child : node->getChildren()) {
        visit(child);
        walk(child, visit);
    }
}

// Every label under the node showing exactly this text.
inline std::vector<engine::Label*> labelsShowing(engine::Node* root, const std::string& text)
{
    std::vector<engine::Label*> found;
    walk(root, [&](engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        if (label && label->getString() == text) found.push_back(label);
    });
    return found;
}

inline std::vector<engine::MenuItem*> menuItems(engine::Node* root)
{
    std::vector<engine::MenuItem*> found;
    walk(root, [&](engine::Node* node) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(node)) found.push_back(item);
    });
    return found;
}

inline int menuItemCount(engine::Node* root)
{
    int count = 0;
    walk(root,
         [&](engine::Node* node) { count += dynamic_cast<engine::MenuItem*>(node) != nullptr; });
    return count;
}

inline bool sameColour(const engine::Color4B& a, const engine::Color4B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

} // namespace windows_test
