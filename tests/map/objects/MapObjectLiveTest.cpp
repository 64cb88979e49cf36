/*
 * Checks how a walking map object follows a path, chooses its pictures, ends its animations and
 * answers touches. The fixture cuts a small texture into two-frame animations and puts them in the
 * shared cache under names that start with the walker's own, "settler", so that tests can ask for
 * short names such as "dig". They start a path or an animation, step the shared action manager
 * with run() and look at position, state and sprite. The walker's idle hook starts nothing new, so
 * the idle state stays to be inspected.
 */
#include "map/objects/live/CMapObjectLive.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrame.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Ref;
using engine::Vec2;
using namespace testsupport;

namespace {

// A walker whose idle hook only counts.
class Walker : public CMapObjectLive
{
public:
    bool canMoveBetweenCells(const CMapGridCell*, const CMapGridCell*) override { return true; }
    void processIdleState() override { ++idleCalls; }
    int idleCalls = 0;
    int ends = 0;
    // Counts the call, then passes it on so that the base class still does its own end handling.
    void onEndAnimation() override
    {
        ++ends;
        CMapObjectLive::onEndAnimation();
    }
};

class LiveObjects : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context_.ready()) << context_.error();
        engine::Texture2D* texture =
            engine::TextureCache::shared().addImage(writeQuadrants("settler.png", 16));
        ASSERT_TRUE(texture);
        // There is no left or right version: a step to the right mirrors the sprite instead. Two
        // frames of 0.1 s make one loop last 0.2 s.
        for (const char* name :
             {"settler_walk_bottom", "settler_walk_top", "settler_run_bottom", "settler_dig"}) {
            std::vector<engine::SpriteFrame*> frames;
            for (float x : {0.f, 8.f})
                frames.push_back(
                    engine::SpriteFrame::createWithTexture(texture, engine::Rect(x, 0, 8, 16)));
            engine::AnimationCache::shared().addAnimation(
                engine::Animation::createWithSpriteFrames(frames, 0.1f), name);
        }
        walker_ = CMapObjectLive::createWithName<Walker>("settler", 100.f, 200.f);
        ASSERT_TRUE(walker_);
        walker_->onEnter();
    }

    static void run(float seconds)
    {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            engine::Director::shared().getActionManager().update(1.0f / 60);
    }

    GLTestContext context_{16, 16};
    Ref<Walker> walker_;
};

} // namespace

TEST_F(LiveObjects, WalksEachPointInTurnAndFacesTheWayOfItsStep)
{
    // Down-right along one diagonal: the same mirrored walk continues from step to step.
    walker_->runWithPath({{10, -10}, {20, -20}, {30, -30}}, nullptr);
    engine::Sprite* first = walker_->getAnimationSprite();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isFlippedX());
    EXPECT_EQ(walker_->getDirection(), kDirectionDownRight);
    EXPECT_EQ(walker_->getCurrentAnimationName(), "walk_bottom");
    EXPECT_EQ(walker_->getState(), kMapObjectLiveStateBusy);
    // Each step is about 14.1 long, so the three take about 0.42 s at walk speed 100.
    run(0.6f);
    EXPECT_EQ(walker_->getAnimationSprite(), first);
    EXPECT_EQ(walker_->getPosition(), Vec2(30, -30));
    EXPECT_EQ(walker_->getState(), kMapObjectLiveStateIdle);
    EXPECT_TRUE(walker_->getPath().empty());

    // A straight step takes its missing half from the next leg: right then up-right faces
    // up-right, left then up-right faces up-left.
    struct Case
    {
        Vec2 step;
        kDirection facing;
        bool flipped;
    } cases[] = {{{50, -30}, kDirectionUpRight, true}, {{10, -30}, kDirectionUpLeft, false}};
    for (const Case& c : cases) {
        // Both cases start from the same point, so {50, -30} is a step straight right and {10,
        // -30} one straight left.
        walker_->setPosition(30, -30);
        walker_->runWithPath({c.step, c.step + Vec2(10, 10)}, nullptr);
        EXPECT_EQ(walker_->getDirection(), c.facing);
        EXPECT_EQ(walker_->getCurrentAnimationName(), "walk_top");
        EXPECT_EQ(walker_->getAnimationSprite()->isFlippedX(), c.flipped);
    }

    // Running picks the run animation and speed.
    walker_->stopAllActions();
    walker_->setPosition(0, 0);
    walker_->setIsRunning(true);
    walker_->runWithPath({{-200, -100}}, nullptr);
    EXPECT_EQ(walker_->getCurrentAnimationName(), "run_bottom");
    // The way is about 223.6 long: 1.12 s at run speed 200, but 2.24 s at walk speed 100, which
    // 1.3 s would not cover.
    run(1.3f);
    EXPECT_EQ(walker_->getPosition(), Vec2(-200, -100));
}

TEST_F(LiveObjects, WithoutSpeedEachStepTakesATenthOfASecond)
{
    Ref<Walker> still = CMapObjectLive::createWithName<Walker>("settler", 0.f, 0.f);
    still->onEnter();
    still->runWithPath({{500, 500}, {900, 100}}, nullptr);
    // Distance over speed gives no duration at speed 0, hence the tenth of a second. Half of the
    // first step puts x near 250; one frame is worth about 83, so the bounds leave room for a
    // frame either way.
    run(0.05f);
    EXPECT_GT(still->getPositionX(), 150);
    EXPECT_LT(still->getPositionX(), 350);
    run(0.2f);
    EXPECT_EQ(still->getPosition(), Vec2(900, 100));
}

TEST_F(LiveObjects, AnimationsRestartOnlyWhenTheirIdentityChanges)
{
    walker_->addAnimation("dig", false, -1, 0.03f);
    engine::Sprite* digging = walker_->getAnimationSprite();
    ASSERT_TRUE(digging);
    walker_->addAnimation("dig", false, -1, 0.03f);
    EXPECT_EQ(walker_->getAnimationSprite(), digging);
    // The delay counts as part of the identity, so 0.05 instead of 0.03 brings a new sprite.
    walker_->addAnimation("dig", false, -1, 0.05f);
    EXPECT_NE(walker_->getAnimationSprite(), digging);
    EXPECT_EQ(walker_->getAnimationSprite()->getOpacity(), 0); // fades in over the old one

    // A speed change restarts at once, on this walker's own copy only.
    engine::Sprite* before = walker_->getAnimationSprite();
    walker_->setFramesDelayFactor(0.25f);
    EXPECT_NE(walker_->getAnimationSprite(), before);
    // The cached animation is shared by name, so changing one walker's pace must leave its 0.1 s
    // delay alone.
    EXPECT_FLOAT_EQ(engine::AnimationCache::shared().getAnimation("settler_dig")->getDelayPerUnit(),
                    0.1f);
}

TEST_F(LiveObjects, FiniteAnimationsEndInIdleAndMissingOnesAtOnce)
{
    walker_->setState(kMapObjectLiveStateBusy);
    // An animation that cannot be found has no action to report its end, so it ends at once;
    // otherwise the walker would stay busy.
    walker_->addAnimation("sneezing", false, 1, 0.03f); // no such animation
    EXPECT_EQ(walker_->ends, 1);
    EXPECT_EQ(walker_->getState(), kMapObjectLiveStateIdle);
    walker_->update(0);
    EXPECT_EQ(walker_->idleCalls, 1);

    // Two loops of a 0.2 s animation with both callbacks: start, end, start, end, then idle.
    std::vector<std::string> heard;
    Ref<engine::CallFunc> start =
        engine::CallFunc::create(engine::CallFunc::Plain([&] { heard.push_back("start"); }));
    Ref<engine::CallFunc> end =
        engine::CallFunc::create(engine::CallFunc::Plain([&] { heard.push_back("end"); }));
    walker_->setState(kMapObjectLiveStateBusy);
    walker_->addAnimation("dig", false, 2, 0.03f, start.get(), end.get());
    // The loops take 0.4 s: after 0.3 s the second is under way, after 0.5 s both are over. The
    // frames keep their cached 0.1 s; at 0.03 s each, the walker would already be idle at the
    // first check.
    run(0.3f);
    EXPECT_EQ(walker_->getState(), kMapObjectLiveStateBusy);
    run(0.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "end", "start", "end"}));
    EXPECT_EQ(walker_->getState(), kMapObjectLiveStateIdle);
    // One end for the unknown animation and one for this whole run, not one per loop.
    EXPECT_EQ(walker_->ends, 2);
}

TEST_F(LiveObjects, TouchesHitTheContentOfAVisibleEnabledWalker)
{
    walker_->addAnimation("dig", false, -1, 0.03f);
    walker_->setPosition(100, 100);
    engine::Touch inside(1, {104, 110});
    engine::Touch outside(2, {120, 110});
    EXPECT_TRUE(walker_->onTouchBegan(&inside));
    EXPECT_FALSE(walker_->onTouchBegan(&outside));
    EXPECT_FALSE(walker_->onTouchBegan(nullptr));
    walker_->setTouchEnabled(false);
    EXPECT_FALSE(walker_->onTouchEnded(&inside));
    walker_->setTouchEnabled(true);
    walker_->setVisible(false);
    EXPECT_FALSE(walker_->onTouchBegan(&inside));
}
