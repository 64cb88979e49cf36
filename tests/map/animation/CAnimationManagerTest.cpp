#include "map/animation/CAnimationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::SpriteFrameCache;
using engine::TextureCache;
using namespace testsupport;

namespace {

struct Entry
{
    std::string name, file, prefix, delay, preload;
};

// A sheet of 8 x 8 frames named "<prefix>_<number>.png" for the given numbers.
void writeSheet(const std::string& file, const std::string& prefix, const std::vector<int>& numbers)
{
    std::string frames;
    char name[64];
    for (int number : numbers) {
        std::snprintf(name, sizeof name, "%s_%05d.png", prefix.c_str(), number);
        frames += std::string("<key>") + name +
                  "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key>"
                  "<string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>";
    }
    writeText(file + ".plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                  frames +
                  "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                  "</dict></dict></plist>");
    writeSolid(file + ".png", 32, 32, {200, 100, 50, 255});
}

void writeConfig(const std::vector<Entry>& entries)
{
    std::string body;
    for (const Entry& e : entries)
        body += "<dict><key>name_admin</key><string>" + e.name +
                "</string><key>name_file</key><string>" + e.file +
                "</string><key>prefix_name</key><string>" + e.prefix +
                "</string><key>delay_frame</key><string>" + e.delay +
                "</string><key>preload</key><string>" + e.preload + "</string></dict>";
    writeText("configs/object_animations.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>" + body + "</array></plist>");
}

class RecordingDelegate : public IAnimationManagerDelegate
{
public:
    void onDidUnloadAnimation(const std::string& name) override { events.push_back("-" + name); }
    void onDidLoadAnimation(const std::string& name) override { events.push_back("+" + name); }
    void onErrorLoadAnimation(const std::string& name) override { events.push_back("!" + name); }
    std::vector<std::string> events;
};

// The island's sheets: a working sawmill of twelve frames, a lantern whose numbering has a gap at
// 5, a walker sheet that is preloaded, a decoration whose sheet was never shipped and one whose
// sheet holds none of its frames.
class AnimationManager : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context_.ready()) << context_.error();
        std::filesystem::create_directories(scratchFolder() + "configs");
        std::filesystem::create_directories(scratchFolder() + "anim");
        engine::FileUtils::shared().addSearchPath(scratchFolder(), true);
        writeSheet("anim/sawmill", "saw", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        writeSheet("anim/lantern", "lamp", {0, 1, 2, 3, 4, 6, 7});
        writeSheet("anim/people", "walk", {0, 1, 2});
        writeSheet("anim/cypress", "tree", {0, 1});
        writeConfig({{"sawmill", "anim/sawmill", "saw", "0.1", "0"},
                     {"lantern", "anim/lantern", "lamp", "0.25", "0"},
                     {"settler_walk", "anim/people", "walk", "0.05", "1"},
                     {"sawmill", "anim/people", "walk", "9", "1"},
                     {"oasis", "anim/oasis", "oasis", "0.1", "0"},
                     {"cypress", "anim/cypress", "cypress", "0.1", "0"}});
    }

    GLTestContext context_{16, 16};
};

} // namespace

TEST_F(AnimationManager, ReadsTheListAndBuildsFramesUpToTheFirstGap)
{
    CAnimationManager& manager = CAnimationManager::sharedManager();

    // The first entry of a name wins; only the preloaded sheet is in the caches at start.
    const auto* sawmill = manager.findInfo("sawmill");
    ASSERT_NE(sawmill, nullptr);
    EXPECT_EQ(sawmill->fileName, "anim/sawmill");
    EXPECT_FLOAT_EQ(sawmill->frameDelay, 0.1f);
    EXPECT_FALSE(sawmill->loaded);
    EXPECT_TRUE(manager.findInfo("settler_walk")->loaded);
    EXPECT_NE(TextureCache::shared().getTextureForKey("anim/people.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().getTextureForKey("anim/sawmill.png"), nullptr);

    struct Case
    {
        const char* name;
        size_t frames;
        float delay;
    };
    for (const Case& c :
         {Case{"sawmill", 12, 0.1f}, Case{"lantern", 5, 0.25f}, Case{"settler_walk", 3, 0.05f}}) {
        engine::Animation* animation = manager.getAnimation(c.name);
        ASSERT_NE(animation, nullptr) << c.name;
        EXPECT_EQ(animation->getFrames().size(), c.frames) << c.name;
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), c.delay) << c.name;
    }
    EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("saw_00011.png"),
              manager.getAnimation("sawmill")->getFrames().back().spriteFrame.get());
}

// A caller that slows its own copy leaves the kept animation, and every later copy, at its speed.
TEST_F(AnimationManager, HandsOutTheKeptAnimationFirstAndCopiesAfterwards)
{
    CAnimationManager& manager = CAnimationManager::sharedManager();
    engine::Ref<engine::Animation> first = manager.getAnimation("sawmill");
    engine::Ref<engine::Animation> second = manager.getAnimation("sawmill");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(manager.isCached("sawmill"));

    second->setDelayPerUnit(second->getDelayPerUnit() * 4);
    EXPECT_FLOAT_EQ(first->getDelayPerUnit(), 0.1f);
    EXPECT_FLOAT_EQ(manager.getAnimation("sawmill")->getDelayPerUnit(), 0.1f);

    // Without the cache argument nothing is kept.
    ASSERT_NE(manager.getAnimation("lantern", false), nullptr);
    EXPECT_FALSE(manager.isCached("lantern"));
}

TEST_F(AnimationManager, MissingSheetsAndUnknownNamesGiveNothing)
{
    CAnimationManager& manager = CAnimationManager::sharedManager();
    EXPECT_FALSE(manager.loadAnimation("oasis"));
    EXPECT_FALSE(manager.loadAnimation("no_such"));
    EXPECT_EQ(manager.getAnimation("oasis"), nullptr);
    EXPECT_EQ(manager.getAnimation("no_such"), nullptr);
    EXPECT_FALSE(manager.isCached("oasis"));
    // A sheet that holds none of the animation's frames gives nothing either.
    EXPECT_TRUE(manager.loadAnimation("cypress"));
    EXPECT_EQ(manager.getAnimation("cypress"), nullptr);
    EXPECT_FALSE(manager.isCached("cypress"));

    // The delegate hears of the missing sheet as loaded and finds no animation; an unknown name
    // reaches it not at all.
    RecordingDelegate delegate;
    manager.asynsLoadAnimation("oasis", &delegate);
    manager.asynsLoadAnimation("no_such", &delegate);
    manager.asynsLoadAnimation("lantern", &delegate);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"+oasis", "+lantern"}));
    EXPECT_TRUE(manager.findInfo("lantern")->loaded);

    delegate.events.clear();
    manager.asynsLoadAllAnimations(&delegate);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"+cypress", "+lantern", "+oasis",
                                                         "+sawmill", "+settler_walk"}));
}

TEST_F(AnimationManager, UnloadingDropsTheSheetAndTheKeptAnimation)
{
    CAnimationManager& manager = CAnimationManager::sharedManager();
    engine::Ref<engine::Animation> running = manager.getAnimation("sawmill");
    ASSERT_TRUE(running);

    // Dropping only the kept animation leaves the sheet in the caches.
    manager.asynsUnloadAnimation("sawmill", nullptr);
    EXPECT_FALSE(manager.isCached("sawmill"));
    EXPECT_TRUE(manager.findInfo("sawmill")->loaded);
    EXPECT_NE(SpriteFrameCache::shared().getSpriteFrameByName("saw_00000.png"), nullptr);

    ASSERT_NE(manager.getAnimation("sawmill"), nullptr);
    manager.unloadAnimation("sawmill");
    EXPECT_FALSE(manager.isCached("sawmill"));
    EXPECT_FALSE(manager.findInfo("sawmill")->loaded);
    EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("saw_00000.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().getTextureForKey("anim/sawmill.png"), nullptr);
    EXPECT_EQ(running->getFrames().size(), 12u); // a running copy keeps its frames

    // A name never loaded only loses its kept animation; the walker sheet stays.
    manager.unloadAnimation("lantern");
    EXPECT_NE(TextureCache::shared().getTextureForKey("anim/people.png"), nullptr);

    // The next use loads the sheet again.
    engine::Animation* again = manager.getAnimation("sawmill");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getFrames().size(), 12u);
    EXPECT_TRUE(manager.findInfo("sawmill")->loaded);
}
