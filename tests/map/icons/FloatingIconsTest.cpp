/*
 * Checks the icons that float over the map: the bobbing and scale that a controller hands out, the
 * bubble with its picture and timer plates, and the cloud. The fixture fills the tables and writes
 * plain pictures before any test body runs. No main loop turns here, so time passes by hand along
 * two paths: run() steps the shared action manager, which drives fades and other actions, while
 * controllers, icons and clouds get direct update() calls. Two tests use controllers of their own,
 * whereas the bubble takes its scale from the shared one, so that one must be showing icons when
 * taps are tested.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Counters.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "interface/common/UIStyle.h"
#include "map/icons/CMapObjectLiveCloud.h"
#include "map/icons/FloatingIcon.h"
#include "map/icons/FloatingIconsController.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"
#include "support/common/TestPictures.h"

using engine::Ref;
using engine::Vec2;
using namespace testsupport;

namespace {

class FloatingIcons : public TableTest
{
protected:
    void SetUp() override
    {
        // The table fixture has to be up before seed() is used, and the rows have to be seeded
        // before the managers load them. Both resource rows point at resource type 1, so that row
        // is seeded first.
        TableTest::SetUp();
        ASSERT_TRUE(context_.ready()) << context_.error();
        seed("rec_type", dict("idx=1;name_admin=produced_resource"));
        seed("resource", dict("idx=1;name_admin=wood;rec_type_idx=1") +
                             dict("idx=2;name_admin=;rec_type_idx=1"));
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        engine::FileUtils::shared().addSearchPath(scratchFolder(), true);
        // The folders are made first because the pictures written below go into them.
        for (const char* folder : {"interface/icons", "interface/settler_deal", "resources/icons"})
            std::filesystem::create_directories(scratchFolder() + folder);
        for (const char* picture :
             {FloatingIcon::kBackground, FloatingIcon::kBackgroundInvalid, FloatingIcon::kDealPlate,
              FloatingIcon::kTimerPlate, FloatingIcon::kTimerFill, "interface/icons/gear_icon.png",
              "interface/icons/build_icon.png", "resources/icons/wood.png",
              CMapObjectLiveCloud::kCloudPicture})
            writeSolid(picture, 20, 20, {200, 100, 50, 255});
    }

    // Advances actions only: no icon's or controller's update() is called from here. The loop
    // takes at least one step for a positive time; run(1.0f / 60) takes exactly one, since t then
    // equals the limit.
    static void run(float seconds)
    {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            engine::Director::shared().getActionManager().update(1.0f / 60);
    }

    // As a member it is constructed before SetUp() runs, so readiness can be checked there ahead
    // of all the picture work.
    GLTestContext context_{16, 16};
};

} // namespace

TEST_F(FloatingIcons, AllIconsBobTogetherBetweenTheirTwoHeights)
{
    FloatingIconsController controller;
    // Both bounds start beyond the opposite end of the range, so the first sample replaces them.
    float low = 10, high = -10;
    // A negative value means the top has not been reached yet; only the first arrival is recorded.
    float firstTop = -1;
    for (int step = 1; step <= 300; ++step) {
        controller.update(0.01f);
        const float y = controller.getFloatingOffset().y;
        low = std::min(low, y);
        high = std::max(high, y);
        if (firstTop < 0 && y >= 0.75f - 1e-4f) firstTop = step * 0.01f;
    }
    EXPECT_FLOAT_EQ(controller.getFloatingOffset().x, 0);
    // The heights are 1.5 * (cosine - 0.5): the top is 1.5 * 0.5 = 0.75 and the bottom 1.5 * -1.5
    // = -2.25, so the swing is centred on -0.75 and not on zero. The 3 seconds sampled must touch
    // both ends.
    EXPECT_NEAR(high, 1.5f * 0.5f, 1e-4f);
    EXPECT_NEAR(low, 1.5f * -1.5f, 1e-4f);
    EXPECT_NEAR(firstTop, 0.5f, 0.011f); // from the middle down to the top of the cosine
}

TEST_F(FloatingIcons, EditModesHideTheIconsAndAReversalStartsWhereTheyStand)
{
    FloatingIconsController controller;
    // The map state is global, so a controller follows it without being told. Icons count as
    // inactive at once, before any update has shrunk them.
    MapStateController::activateState(kMapStateBuild);
    EXPECT_FALSE(controller.iconsActive());
    controller.update(0.15f);
    // After 0.15 s the hide is half done, and the scale follows a quarter cosine: cos(0.5 * pi /
    // 2) is about 0.707. A second 0.15 s completes it at 0.
    EXPECT_NEAR(controller.getScale(), std::cos(0.5f * 3.14159265f / 2), 1e-4f);
    controller.update(0.15f);
    EXPECT_EQ(controller.getVisibility(), FloatingIconsController::kVisibilityHidden);
    EXPECT_FLOAT_EQ(controller.getScale(), 0);

    // Leaving the edit mode starts the show. It also clears the global state for whatever runs
    // next in this process.
    MapStateController::resetActiveState();
    controller.update(0.1f);
    const float halfShown = controller.getScale();
    EXPECT_GT(halfShown, 0);
    controller.hide(false); // picks up from the scale reached, not from fully shown
    // A zero step recomputes the scale without moving time on, so the value checked is the hide's
    // starting point.
    controller.update(0);
    // The hide starts with 1 - halfShown of its course already behind it. A hide begun from the
    // fully shown state would give cos(0) = 1, which the 0.99 bound below rules out.
    EXPECT_NEAR(controller.getScale(), std::cos((1 - halfShown) * 3.14159265f / 2), 1e-4f);
    EXPECT_LT(controller.getScale(), 0.99f);

    // The factor multiplies the finished scale: fully shown now means 1 * 0.5. The one-second
    // update is longer than the whole show.
    controller.setScaleFactor(0.5f);
    controller.show();
    controller.update(1.0f);
    EXPECT_TRUE(controller.iconsActive());
    EXPECT_FLOAT_EQ(controller.getScale(), 0.5f);
    // The immediate form needs no update() to take effect, unlike hide(false) above.
    controller.hide(true); // within the same frame
    EXPECT_FLOAT_EQ(controller.getScale(), 0);
    EXPECT_FALSE(controller.iconsActive());
}

TEST_F(FloatingIcons, AnIconShowsItsPictureAndTheRunningActionsTimer)
{
    EXPECT_EQ(FloatingIcon::pictureFor(kFloatingIconBuild, 0), "interface/icons/build_icon.png");
    EXPECT_EQ(FloatingIcon::pictureFor(kFloatingIconShovel, 0), "interface/icons/icon_shovel.png");
    EXPECT_EQ(FloatingIcon::pictureFor(kFloatingIconResource, 1), "resources/icons/wood.png");
    // Resource 2 yields no picture of its own and falls back to the gear, as does the unknown type
    // 9.
    EXPECT_EQ(FloatingIcon::pictureFor(kFloatingIconResource, 2), "interface/icons/gear_icon.png");
    EXPECT_EQ(FloatingIcon::pictureFor(9, 0), "interface/icons/gear_icon.png");

    Ref<FloatingIcon> icon = FloatingIcon::create();
    ASSERT_TRUE(icon);
    // The icon belongs to no running scene, so entering and leaving are called by hand and must
    // stay paired with onExit() at the end.
    icon->onEnter();
    icon->setIconType(kFloatingIconResource, 1);
    // The type is only a request until the next update(), which makes the sprite; a zero step is
    // enough.
    icon->update(0);
    ASSERT_TRUE(icon->getIconSprite());
    EXPECT_EQ(icon->getIconSprite()->getParent(), icon->getBackground());
    EXPECT_FLOAT_EQ(icon->getBackground()->getScale(),
                    FloatingIconsController::sharedController().getScale() * windowScale());

    // Keeping the pointer lets the test tell a kept sprite from one that was built again for the
    // same type and resource.
    engine::Sprite* first = icon->getIconSprite();
    icon->setIconType(kFloatingIconResource, 1); // unchanged: no new picture
    icon->update(0);
    EXPECT_EQ(icon->getIconSprite(), first);

    icon->onEventTimerActivated();
    EXPECT_FALSE(icon->getBackground()->isVisible());
    EXPECT_TRUE(icon->getDealPlate()->isVisible());
    // The arguments are time passed and total time: 70 - 10 leaves 60 seconds, shown as 01:00, and
    // the bar stands at 10 / 70, about 14.3 percent.
    icon->onEventTimerTick(10, 70);
    EXPECT_EQ(icon->getTimerLabel()->getString(), "01:00");
    EXPECT_FLOAT_EQ(icon->getTimerBar()->getPercentage(), 100.f / 7);
    // A marker text shows whether the label is written again. A tick with the same time left must
    // not touch it, and neither must a tick after the timer has been switched off.
    icon->getTimerLabel()->setString("kept");
    icon->onEventTimerTick(10, 70); // the same time left: left alone
    EXPECT_EQ(icon->getTimerLabel()->getString(), "kept");
    icon->onEventTimerDeactivated();
    EXPECT_TRUE(icon->getBackground()->isVisible());
    EXPECT_FALSE(icon->getDealPlate()->isVisible());
    icon->onEventTimerTick(20, 70); // no timer: nothing
    EXPECT_EQ(icon->getTimerLabel()->getString(), "kept");

    icon->setInvalid(true);
    EXPECT_TRUE(icon->isInvalid());
    icon->onExit();
}

// A building's bubble fades in, and its picture is made on the first frame, while it is still
// faint.
TEST_F(FloatingIcons, APictureMadeWhileTheBubbleFadesInEndsFullyShown)
{
    Ref<FloatingIcon> icon = FloatingIcon::create();
    ASSERT_TRUE(icon);
    icon->onEnter();
    icon->setIconType(kFloatingIconResource, 1);
    icon->setOpacity(0);
    icon->runAction(engine::FadeTo::create(0.3f, 255));
    // One step leaves the fade near its beginning, so the update() that follows builds the picture
    // under a nearly transparent bubble.
    run(1.0f / 60);
    icon->update(0);
    ASSERT_TRUE(icon->getIconSprite());
    run(0.5f);
    // The displayed opacity takes the parents into account. A picture that had taken on the faint
    // value as its own would still fall short of 255 here, after the 0.3 s fade has ended.
    EXPECT_EQ(icon->getIconSprite()->getDisplayedOpacity(), 255);
    icon->onEventTimerActivated();
    run(0.5f);
    // More than one child is required so that the loop below really covers the parts put on the
    // plate.
    ASSERT_GT(icon->getDealPlate()->getChildrenCount(), 1u); // the timer and the small picture
    for (engine::Node* child : icon->getDealPlate()->getChildren())
        EXPECT_EQ(child->getDisplayedOpacity(), 255);
    icon->onExit();
}

// A bubble stands among the island's objects, so it must come from one sheet whatever it shows:
// each texture it changes to splits the batch of the objects drawn around it. Normal and red
// backgrounds are frames of the sheet (telling them apart by colour), and so are the plates of a
// running timer.
TEST_F(FloatingIcons, ABubbleOfPackedPicturesDrawsInOneBatch)
{
    SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    writeQuadrants("bubble_sheet.png", 64);
    struct Region
    {
        const char* picture;
        const char* rect;
    };
    // All regions lie in one 64 x 64 texture. The two backgrounds take different quadrants so a
    // pixel can tell them apart; the two plates may share one, since only their draw calls are
    // counted.
    const Region regions[] = {
        {FloatingIcon::kBackground, "{{0,0},{32,32}}"},         // red
        {FloatingIcon::kBackgroundInvalid, "{{32,0},{32,32}}"}, // green
        {FloatingIcon::kDealPlate, "{{0,32},{32,32}}"},
        {FloatingIcon::kTimerPlate, "{{0,32},{32,32}}"},
        {FloatingIcon::kTimerFill, "{{32,32},{16,16}}"},
        {"resources/icons/wood.png", "{{40,40},{16,16}}"},
    };
    std::string frames, pictures;
    const std::string sheet = scratchFolder() + "bubble_sheet.plist";
    for (const Region& region : regions) {
        frames += std::string("<key>") + region.picture + "</key><dict><key>frame</key><string>" +
                  region.rect + "</string></dict>";
        // The index maps a picture's path to the sheet that holds it, so the paths must be spelled
        // exactly as the icon asks for them.
        pictures += std::string("<key>") + region.picture + "</key><string>" + sheet + "</string>";
    }
    writeText("bubble_sheet.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                  frames +
                  "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                  "<key>textureFileName</key><string>bubble_sheet.png</string></dict></dict>"
                  "</plist>");
    // Registered before the icon is created, because SetUp() has also written loose files under
    // these same names.
    ASSERT_TRUE(engine::SpriteFrameCache::shared().addPictureIndex(
        writeText("bubble_index.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>pictures</key><dict>" +
                      pictures + "</dict></dict></plist>")));

    Ref<FloatingIcon> icon = FloatingIcon::create();
    ASSERT_TRUE(icon);
    Ref<engine::Node> root = engine::Node::create();
    root->addChild(icon.get());
    icon->setPosition(32, 32);
    icon->onEnter();
    icon->setIconType(kFloatingIconResource, 1);
    icon->update(0);
    // The counters keep adding up, so the cost of one render is the difference between two
    // snapshots.
    const auto drawCalls = [&] {
        const engine::CounterSnapshot before = engine::CounterSnapshot::take();
        scene.render(*root);
        return (engine::CounterSnapshot::take() - before).drawCalls;
    };
    // Left of the picture, on the background.
    const auto background = [&] { return scene.pixel(18, 32); };

    EXPECT_EQ(drawCalls(), 1u) << "background and picture";
    EXPECT_TRUE(near(background(), kTopLeft));
    icon->setInvalid(true);
    EXPECT_EQ(drawCalls(), 1u) << "the red background";
    EXPECT_TRUE(near(background(), kTopRight));
    icon->setInvalid(false);
    // Called for its render alone: background() reads the pixels left by the last render, which
    // would still show the invalid background.
    drawCalls();
    EXPECT_TRUE(near(background(), kTopLeft)) << "back to the normal background";
    icon->onEventTimerActivated();
    run(0.5f);
    EXPECT_EQ(drawCalls(), 1u) << "the round plate, its picture, the timer plate and its bar";
    icon->onExit();
}

// A player taps the round plate or the timer of a running action as readily as the bubble.
TEST_F(FloatingIcons, WhileTheTimerRunsItsPlatesTakeTheTapsToo)
{
    // The shared controller outlives a single test, so this confirms that its icons are showing
    // before any tap is judged.
    ASSERT_TRUE(FloatingIconsController::sharedController().iconsActive());
    Ref<FloatingIcon> icon = FloatingIcon::create();
    ASSERT_TRUE(icon);
    icon->onEnter();
    // Aims at the middle of a node, converted to world space as it stands at the moment of the
    // call.
    const auto tapAt = [](engine::Node* node) {
        const engine::Size size = node->getContentSize();
        engine::Touch touch(1, node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
        return touch;
    };
    engine::Touch onBubble = tapAt(icon.get());
    // Taken while the plate is hidden and reused through all three stages, so the answers differ
    // by the timer's state and not by the point tapped.
    engine::Touch onPlate = tapAt(icon->getDealPlate());
    EXPECT_TRUE(icon->onTouchBegan(&onBubble));
    EXPECT_FALSE(icon->onTouchBegan(&onPlate)); // hidden beside the bubble, no timer

    icon->onEventTimerActivated();
    // Half a second of actions lets the plates settle before the timer plate's position is read.
    run(0.5f);
    engine::Touch onTimer = tapAt(icon->getTimerPlate());
    EXPECT_TRUE(icon->onTouchBegan(&onPlate));
    EXPECT_TRUE(icon->onTouchEnded(&onPlate));
    EXPECT_TRUE(icon->onTouchBegan(&onTimer));
    engine::Touch away(1, icon->convertToWorldSpace(Vec2(-200, -200)));
    EXPECT_FALSE(icon->onTouchBegan(&away));

    icon->onEventTimerDeactivated();
    run(0.5f);
    EXPECT_FALSE(icon->onTouchBegan(&onPlate));
    icon->onExit();
}

TEST_F(FloatingIcons, ACloudTakesTouchesOnlyWhenShownAndCanBeHiddenWhileAppearing)
{
    Ref<CMapObjectLiveCloud> cloud = CMapObjectLiveCloud::create();
    ASSERT_TRUE(cloud);
    cloud->onEnter();
    engine::Touch touch(1, cloud->convertToWorldSpace(Vec2(10, 10)));
    EXPECT_FALSE(cloud->onTouchBegan(&touch)); // hidden

    cloud->show();
    EXPECT_EQ(cloud->getState(), CMapObjectLiveCloud::kStateAppearing);
    // No time has passed since show(), so this interrupts the appearing cloud; it must still end
    // up hidden, without the first action finishing later and showing it again.
    cloud->hide(false);
    EXPECT_EQ(cloud->getState(), CMapObjectLiveCloud::kStateDisappearing);
    run(0.5f);
    EXPECT_EQ(cloud->getState(), CMapObjectLiveCloud::kStateHidden);
    EXPECT_FALSE(cloud->isVisible());

    cloud->setIconType(kCloudIconResource, 1);
    cloud->show();
    run(0.5f);
    EXPECT_EQ(cloud->getState(), CMapObjectLiveCloud::kStateShown);
    // Built anew because the cloud's transform may have changed since the first touch was
    // converted.
    touch = engine::Touch(1, cloud->convertToWorldSpace(Vec2(10, 10)));
    EXPECT_TRUE(cloud->onTouchBegan(&touch));
    EXPECT_FALSE(cloud->onTouchMoved(&touch));
    cloud->update(0);
    ASSERT_TRUE(cloud->getIconSprite());
    EXPECT_EQ(cloud->getIconSprite()->getParent(), cloud->getCloudSprite());

    // Asked to go for good, it leaves its parent once it has shrunk.
    Ref<engine::Node> parent = engine::Node::create();
    // The test's own reference keeps the cloud alive when the parent lets go of it, so getParent()
    // can still be asked afterwards.
    parent->addChild(cloud.get());
    cloud->hide(true);
    EXPECT_EQ(cloud->getState(), CMapObjectLiveCloud::kStateRemoving);
    run(0.5f);
    EXPECT_EQ(cloud->getParent(), nullptr);
    cloud->onExit();
}
