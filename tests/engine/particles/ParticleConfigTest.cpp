#include "engine/particles/ParticleConfig.h"

#include <gtest/gtest.h>

namespace {

engine::ValueMap dictionary(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    engine::ValueMap map;
    for (auto [key, value] : entries) map[key] = engine::Value(value);
    return map;
}

TEST(ParticleConfig, ReadsTheDesignersKeys)
{
    engine::ParticleConfig config;
    ASSERT_TRUE(config.parse(dictionary({
        {"maxParticles", "50"},
        {"particleLifespan", "2.5"},
        {"duration", "-1"},
        {"emitterType", "1"},
        {"maxRadius", "40"},
        {"minRadius", "5"},
        {"rotatePerSecond", "90"},
        {"startColorRed", "1"},
        {"startColorAlpha", "0.5"},
        {"finishColorVarianceBlue", "0.25"},
        {"finishParticleSize", "-1"},
        {"sourcePositionVariancex", "7"},
        {"blendFuncSource", "770"},
        {"blendFuncDestination", "1"},
        {"textureFileName", "spark.png"},
        {"gravityy", "-30.5"},
    })));
    EXPECT_EQ(config.maxParticles, 50);
    EXPECT_FLOAT_EQ(config.emissionRate, 20); // maxParticles / lifespan when none is given
    EXPECT_EQ(config.duration, engine::ParticleConfig::kDurationForever);
    EXPECT_EQ(config.mode, engine::EmitterMode::kRadius);
    EXPECT_FLOAT_EQ(config.startRadius, 40);
    EXPECT_FLOAT_EQ(config.endRadius, 5);
    EXPECT_FLOAT_EQ(config.rotatePerSecond, 90);
    EXPECT_EQ(config.startColor, engine::Color4F(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(config.endColorVariance.b, 0.25f);
    EXPECT_EQ(config.endSize, engine::ParticleConfig::kEndSizeEqualsStart);
    EXPECT_EQ(config.positionVariance, engine::Vec2(7, 0));
    EXPECT_EQ(config.blend, engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(config.textureFileName, "spark.png");
    EXPECT_FLOAT_EQ(config.gravity.y, -30.5f);
}

TEST(ParticleConfig, RefusesAListWithoutParticles)
{
    engine::ParticleConfig config;
    EXPECT_FALSE(config.parse({}));
    EXPECT_FALSE(config.parse(dictionary({{"maxParticles", "0"}, {"particleLifespan", "1"}})));
}

} // namespace
