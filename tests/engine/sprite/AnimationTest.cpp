/*
 * Tests how animations are read from a plist and played on a sprite. For each test the fixture
 * writes a small sprite sheet and an animation file, loads both into the shared caches and creates
 * a sprite showing the first frame. Playback is checked through the origin of the sprite's texture
 * rectangle, which differs for each of the three frames.
 */
#include <gtest/gtest.h>

#include "engine/sprite/Animate.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Animation;
using engine::Rect;
using engine::Ref;
using namespace testsupport;

namespace {

class Animations : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context_.ready()) << context_.error();
        const std::string plist = writeText("walk.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>walk_0</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>
<key>walk_1</key><dict><key>frame</key><string>{{8,0},{8,8}}</string></dict>
<key>walk_2</key><dict><key>frame</key><string>{{0,8},{8,8}}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)");
        // The sheet's plist names no texture, so the picture has to sit beside it under the same
        // base name, and must be written before the sheet is loaded.
        writeQuadrants("walk.png", 16);
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(plist));
        writeText("animations.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict><key>animations</key><dict>
<key>walk</key><dict><key>frames</key><array><string>walk_0</string><string>walk_1</string>
<string>walk_2</string></array><key>delay</key><real>0.1</real></dict>
<key>limp</key><dict><key>frames</key><array>
<dict><key>spriteframe</key><string>walk_0</string><key>delayUnits</key><integer>2</integer></dict>
<dict><key>spriteframe</key><string>walk_1</string><key>delayUnits</key><integer>1</integer></dict>
</array><key>delayPerUnit</key><real>0.5</real><key>loops</key><integer>2</integer></dict>
<key>ghost</key><dict><key>frames</key><array><string>absent</string></array></dict>
</dict></dict></plist>)");
        ASSERT_TRUE(cache_.addAnimationsWithFile(scratchFolder() + "animations.plist"));
        sprite_ = engine::Sprite::createWithSpriteFrameName("walk_0");
        ASSERT_TRUE(sprite_);
    }

    // The x of the frame the sprite shows.
    float shownX() const { return sprite_->getTextureRect().origin.x; }
    // The frames start at (0, 0), (8, 0) and (0, 8): x = 8 singles out walk_1 and y = 8 singles
    // out walk_2.
    float shownY() const { return sprite_->getTextureRect().origin.y; }

    GLTestContext context_{16, 16};
    engine::AnimationCache& cache_ = engine::AnimationCache::shared();
    Ref<engine::Sprite> sprite_;
};

TEST_F(Animations, ReadsBothFileFormsAndSkipsAnimationsWithoutFrames)
{
    Animation* walk = cache_.getAnimation("walk");
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->getFrames().size(), 3u);
    // A bare list of names gives each frame one unit: 3 * 0.1 s.
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.3f);
    Animation* limp = cache_.getAnimation("limp");
    ASSERT_TRUE(limp);
    EXPECT_FLOAT_EQ(limp->getTotalDelayUnits(), 3);
    // The units add up to 2 + 1 = 3, at 0.5 s each; the duration of the animation covers one loop,
    // not both.
    EXPECT_FLOAT_EQ(limp->getDuration(), 1.5f);
    EXPECT_EQ(limp->getLoops(), 2u);
    // Its only frame is unknown, so the animation is left out while the file as a whole still
    // loads.
    EXPECT_EQ(cache_.getAnimation("ghost"), nullptr);
    EXPECT_FALSE(cache_.addAnimationsWithFile(scratchFolder() + "none.plist"));
}

TEST_F(Animations, AnimateShowsEachFrameForItsShareAndLoops)
{
    Ref<engine::Animate> animate = engine::Animate::create(cache_.getAnimation("limp"));
    ASSERT_TRUE(animate);
    // Unlike the animation's own duration this counts the loops: 2 * 1.5 s.
    EXPECT_FLOAT_EQ(animate->getDuration(), 3.0f);
    animate->startWithTarget(sprite_.get());
    struct Step
    {
        float dt;
        float x;
    };
    // Two units of walk_0 (1 s), one of walk_1 (0.5 s), then the second loop.
    for (const Step& s : {Step{0.01f, 0}, Step{0.9f, 0}, Step{0.2f, 8}, Step{0.5f, 0},
                          Step{1.1f, 8}, Step{0.5f, 8}}) {
        // The time runs to about 0.9, 1.1, 1.6, 2.7 and 3.2 s. At 1.6 the second loop has just
        // begun, so walk_0 is back; 2.7 is 1.2 s into that loop, past the 1 s of walk_0; 3.2 is
        // beyond the end and the last frame stays.
        animate->step(s.dt);
        EXPECT_FLOAT_EQ(shownX(), s.x) << animate->getElapsed();
    }
    EXPECT_TRUE(animate->isDone());
}

TEST_F(Animations, ClonesAreIndependentAndTheOriginalFrameCanComeBack)
{
    Animation* walk = cache_.getAnimation("walk");
    Ref<Animation> copy = walk->clone();
    copy->setDelayPerUnit(1);
    copy->setRestoreOriginalFrame(true);
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.1f);
    EXPECT_FLOAT_EQ(copy->getDuration(), 3);

    // Set before the action starts, so this is the frame to be restored; walk_2 differs from the
    // frame showing when the action is stopped.
    sprite_->setSpriteFrame("walk_2");
    Ref<engine::Animate> animate = engine::Animate::create(copy.get());
    animate->startWithTarget(sprite_.get());
    animate->step(0.01f);
    // At 1 s per frame, 1.5 s falls in walk_1.
    animate->step(1.5f);
    EXPECT_FLOAT_EQ(shownX(), 8);
    animate->stop();
    EXPECT_FLOAT_EQ(shownY(), 8) << "walk_2 again";

    Ref<engine::Animate> again = animate->clone();
    // Cloning the action clones its animation too, so the copies share no settings.
    EXPECT_NE(again->getAnimation(), copy.get());
    EXPECT_FLOAT_EQ(again->getDuration(), 3);
    EXPECT_EQ(engine::Animate::create(nullptr), nullptr);
}

} // namespace
