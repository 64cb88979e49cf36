#include "engine/particles/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleSystem;
using engine::Ref;

// Ten particles a second, each living ten seconds, for two seconds.
engine::ParticleConfig steadyEmitter()
{
    engine::ParticleConfig config;
    config.maxParticles = 100;
    config.life = 10;
    config.emissionRate = 10;
    config.duration = 2;
    config.startSize = 4;
    config.endSize = 4;
    config.startColor = {1, 1, 1, 1};
    config.endColor = {1, 1, 1, 1};
    config.speed = 5;
    return config;
}

void run(ParticleSystem& system, float seconds, float step = 0.05f)
{
    for (float t = 0; t < seconds - 1e-4f; t += step) system.update(step);
}

TEST(ParticleSystem, EmitsAtItsRateStopsAfterItsDurationAndRemovesItself)
{
    Ref<engine::Node> parent = engine::Node::create();
    Ref<ParticleSystem> system = ParticleSystem::createWithConfig(steadyEmitter(), nullptr);
    ASSERT_TRUE(system);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);

    run(*system, 1);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 10, 1);
    run(*system, 1.5f);
    EXPECT_FALSE(system->isActive());
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 20, 1);
    run(*system, 3);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 20, 1); // nobody dies early

    run(*system, 8);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(*system, 0.5f);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 5, 1);
}

TEST(ParticleSystem, ForeverEmittersStopOnlyWhenToldAndNeverExceedTheirMaximum)
{
    engine::ParticleConfig config = steadyEmitter();
    config.duration = engine::ParticleConfig::kDurationForever;
    config.maxParticles = 30;
    Ref<ParticleSystem> system = ParticleSystem::createWithConfig(config, nullptr);
    run(*system, 60);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 30u);
    system->stopSystem();
    run(*system, 11);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->update(0); // a zero step is harmless

    config.maxParticles = 100000; // more than one batch can index
    EXPECT_EQ(ParticleSystem::createWithConfig(config, nullptr)->getTotalParticles(), 16384);
}

TEST(ParticleSystem, ReadsAPropertyListWithAnEmbeddedPicture)
{
    testsupport::SceneRenderer screen(8, 8); // the picture goes to the GPU
    ASSERT_TRUE(screen.ready()) << screen.error();
    std::string plist = testsupport::writeText("sparks.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>12</integer>
  <key>particleLifespan</key><real>1.5</real>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>0</integer>
  <key>textureFileName</key><string>missing_spark.png</string>
  <key>textureImageData</key><string>H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0ixAzMTBBiTrV9QmAyk+TxfHkIo5yT/62SQusDLIKcg/FJvbyg6UYfB09XNZ55TQBABmRKIMRwAAAA==</string>
</dict></plist>)");
    Ref<ParticleSystem> system = ParticleSystem::create(plist);
    ASSERT_TRUE(system);
    ASSERT_TRUE(system->getTexture());
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(system->getTexture()->getPixelsHigh(), 2);
    EXPECT_EQ(system->getTotalParticles(), 12);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 8);

    int lines = 0;
    engine::setLogSink([&](std::string_view) { ++lines; });
    EXPECT_EQ(ParticleSystem::create("particles/none.plist"), nullptr);
    engine::setLogSink({});
    EXPECT_EQ(lines, 1);
}

TEST(ParticleSystem, FreeParticlesStayWhereTheyWereBornGroupedOnesFollow)
{
    testsupport::SceneRenderer screen(100, 20);
    ASSERT_TRUE(screen.ready()) << screen.error();
    engine::ParticleConfig config = steadyEmitter();
    config.speed = 0;
    config.maxParticles = 1;
    config.startSize = config.endSize = 6;
    engine::Texture2D* white = engine::TextureCache::shared().addImage(
        testsupport::writeSolid("w.png", 4, 4, {255, 255, 255, 255}));

    for (auto type :
         {engine::ParticlePositionType::kFree, engine::ParticlePositionType::kGrouped}) {
        Ref<engine::Node> root = engine::Node::create();
        Ref<ParticleSystem> system = ParticleSystem::createWithConfig(config, white);
        system->setPositionType(type);
        system->setPosition(20, 10);
        root->addChild(system);
        run(*system, 0.2f);
        ASSERT_EQ(system->getParticleCount(), 1u);
        system->setPosition(80, 10);
        screen.render(*root);
        bool free = type == engine::ParticlePositionType::kFree;
        EXPECT_EQ(screen.pixel(20, 10).g, free ? 255 : 0);
        EXPECT_EQ(screen.pixel(80, 10).g, free ? 0 : 255);
    }
}

} // namespace

namespace {

TEST(ParticleSystem, RadiusEmittersCircleBetweenTheirRadii)
{
    testsupport::SceneRenderer screen(100, 100);
    ASSERT_TRUE(screen.ready()) << screen.error();
    engine::ParticleConfig config = steadyEmitter();
    config.mode = engine::EmitterMode::kRadius;
    config.maxParticles = 1;
    config.startRadius = 30;
    config.endRadius = 10;
    config.rotatePerSecond = 90;
    config.startSize = config.endSize = 4;
    config.life = 2;
    Ref<engine::Node> root = engine::Node::create();
    Ref<ParticleSystem> system = ParticleSystem::createWithConfig(
        config, engine::TextureCache::shared().addImage(
                    testsupport::writeSolid("dot.png", 4, 4, {255, 255, 255, 255})));
    system->setPositionType(engine::ParticlePositionType::kGrouped);
    system->setPosition(50, 50);
    root->addChild(system);
    // Born at angle 0 and radius 30 (left of the emitter), it turns 90 degrees a second while
    // its radius shrinks by 10: after 1.11 s it is at 99.9 degrees and radius 18.9, below.
    system->update(0.11f);
    system->update(1.0f);
    screen.render(*root);
    EXPECT_EQ(screen.pixel(53, 31).r, 255);
    EXPECT_EQ(screen.pixel(20, 50).r, 0);
    EXPECT_EQ(screen.pixel(50, 50).r, 0);
}

} // namespace
